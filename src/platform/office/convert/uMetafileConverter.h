#pragma once

#include <QByteArray>
#include <QString>

// Windows metafile pictures (WMF, EMF), as documents carry them, drawn as SVG by the
// converters Debian ships: libwmf's wmf2svg (package libwmf-bin) and emf2svg-conv (package
// emf2svg). They parse outside data, so they run as the office converter runs: behind the
// network fence where the system has one, in a process group of their own that is killed
// when it runs past its time, with its memory and CPU time bounded, its input and output
// bounded in size. The same metafile is converted once per process.
class TMetafileConverter
{
public:
    enum class TKind {
        Wmf,
        Emf,
    };

    static constexpr int TimeLimitMs = 10000;
    static constexpr qint64 MaxInputBytes = qint64(16) << 20;
    static constexpr qint64 MaxOutputBytes = qint64(32) << 20;
    static constexpr qint64 MemoryLimitBytes = qint64(512) << 20;

    // The SVG drawing of Metafile; empty, with Why saying so, when no converter serves (not
    // installed, cut off, failed) or the metafile is larger than is converted.
    static QByteArray ToSvg(TKind kind, const QByteArray &metafile, QString *why = nullptr);
    // The converter of Kind on PATH or in the system folders; empty when not installed.
    static QString FindProgram(TKind kind);
};
