/*
 * Supplies the texts of buffer errors. The three exception classes bring their own fixed text,
 * while a plain BufferException is thrown with one picked from BufferTexts.
 */
#include "buffers/uBufferExceptions.h"

BufferReadOnlyException::BufferReadOnlyException()
    : BufferException(QStringLiteral("Buffer ReadOnly"))
{
}

BufferReleasedException::BufferReleasedException()
    : BufferException(QStringLiteral("BufferReleasedException"))
{
}

BufferInvalidMarkException::BufferInvalidMarkException()
    : BufferException(QStringLiteral("BufferInvalidMarkException"))
{
}

namespace BufferTexts {

// Shared by failed get and put checks, a capacity beyond the storage and a bad source range in
// PutBytes.
QString OutOfRange()
{
    return QStringLiteral("指定的相对位置或长度超出可用容量范围。");
}

QString SourceOutOfRange()
{
    return QStringLiteral("IndexOutofRange");
}

QString NegativeCapacity()
{
    return QStringLiteral("Capacity容量应该大于零。");
}

QString SizeOutOfRange()
{
    return QStringLiteral("Capacity,最大可读内容应该大于等于零且小于其容量。");
}

QString PositionOutOfRange()
{
    return QStringLiteral("Fposition,读写位置应该大于等于零且小于等于其可读内容。");
}

QString AllocateNotPositive()
{
    return QStringLiteral("size,分配的缓冲容量必须大于0。");
}

QString AllocateTooLarge(qint64 requested, qint64 limit)
{
    // The order of the arguments matters: the first fills %1, the requested bytes, the second %2,
    // the limit.
    return QStringLiteral("分配缓冲容量 %1 字节超过所允许最大缓冲长度 %2 字节。")
        .arg(requested)
        .arg(limit);
}

} // namespace BufferTexts
