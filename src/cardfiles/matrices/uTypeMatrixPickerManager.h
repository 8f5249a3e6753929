#pragma once

#include "matrices/uIMatrix.h"
#include "matrices/uMatrixType.h"

#include <QMutex>

#include <map>
#include <memory>

// Finds the builder of a matrix type by its class name, creates it once and reuses it.
// A pick sets the builder's screen and runs it under one lock, so jobs on two threads
// never hand each other their screens.
class TypeMatrixPickerManager
{
public:
    static TypeMatrixPickerManager &Instance();

    TypeMatrixPickerManager() = default;
    TypeMatrixPickerManager(const TypeMatrixPickerManager &) = delete;
    TypeMatrixPickerManager &operator=(const TypeMatrixPickerManager &) = delete;

    std::unique_ptr<BinaryMatrixInfo> Pick(MatrixType type, const IMatrixSubject &subject,
                                           int planeCount, const TLedRect &area,
                                           const TMatrixContext &context);
    IMatrix &GetMatrix(MatrixType type);
    // Forgets the cached builders (a test that registered its own builders).
    void Clear();

private:
    IMatrix &GetMatrixLocked(MatrixType type);

    QMutex m_lock;
    std::map<MatrixType, std::unique_ptr<IMatrix>> m_matrices;
};
