#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QTemporaryDir;

// What a Word-to-RTF conversion gave: the RTF file (in a folder of its own that goes away
// with the last copy of the result), or why there is none.
struct TWordToRtfResult
{
    QString RtfFile;
    QString Message;
    std::shared_ptr<QTemporaryDir> Folder;

    bool Ok() const { return !RtfFile.isEmpty(); }
};

// Turns a Word document into RTF through the office import. On screens that are not full
// colour (ColorMode != 2) every drawn table border turns red; tables wider than TextWidth
// (the region's text width in pixels, when there is one) are narrowed to it, as the
// region's Word pages narrow them. The conversion can take
// seconds, so Start runs it on a thread of the pool and tells Finished on the thread that
// started it; a conversion that is abandoned (a later Start, Abandon, or the object going
// away) has its result dropped and its file removed.
class TWordToRtf : public QObject
{
    Q_OBJECT
public:
    explicit TWordToRtf(QObject *parent = nullptr);
    ~TWordToRtf() override;

    // Runs the conversion where it is called and waits for it (any thread). Target empty:
    // a folder of its own holds the RTF file.
    static TWordToRtfResult Convert(const QString &source, const QString &target, int colorMode, int textWidth = 0);

    void Start(const QString &source, int colorMode, int textWidth = 0);
    void Abandon();
    bool Running() const { return m_running; }

Q_SIGNALS:
    void Finished(const TWordToRtfResult &result);

private:
    quint64 m_generation = 0;
    bool m_running = false;
};
