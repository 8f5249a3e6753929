/*
 * Passes each request to a cached builder, created on first use through the registry. One lock
 * covers the lookup, the setting of the context and the build, since the shared builder keeps its
 * context between calls.
 */
#include "matrices/uTypeMatrixPickerManager.h"

#include "matrices/uMatrixRegistry.h"

TypeMatrixPickerManager &TypeMatrixPickerManager::Instance()
{
    static TypeMatrixPickerManager picker;
    return picker;
}

std::unique_ptr<BinaryMatrixInfo> TypeMatrixPickerManager::Pick(MatrixType type,
                                                                const IMatrixSubject &subject,
                                                                int planeCount,
                                                                const TLedRect &area,
                                                                const TMatrixContext &context)
{
    QMutexLocker lock(&m_lock);
    IMatrix &matrix = GetMatrixLocked(type);
    matrix.SetParameters(context);
    return matrix.Make(subject, planeCount, area);
}

// The reference is valid until Clear destroys the builder; the lock covers only the lookup.
IMatrix &TypeMatrixPickerManager::GetMatrix(MatrixType type)
{
    QMutexLocker lock(&m_lock);
    return GetMatrixLocked(type);
}

// The caller must hold m_lock. It is not recursive, so Pick calls this and not GetMatrix.
IMatrix &TypeMatrixPickerManager::GetMatrixLocked(MatrixType type)
{
    auto found = m_matrices.find(type);
    if (found != m_matrices.end())
        return *found->second;
    // An unregistered name throws here, before anything is cached, so a later call tries again.
    std::unique_ptr<IMatrix> matrix = TMatrixRegistry::Instance().Create(MatrixClassName(type));
    // Taken before the move: ownership passes to the map, but the builder keeps its address.
    IMatrix &result = *matrix;
    m_matrices.emplace(type, std::move(matrix));
    return result;
}

void TypeMatrixPickerManager::Clear()
{
    QMutexLocker lock(&m_lock);
    m_matrices.clear();
}
