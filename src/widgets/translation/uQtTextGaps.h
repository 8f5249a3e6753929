#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

// The texts of Qt's own windows that Qt's catalogue of a language lacks, from the language
// file (Messages, group "QtTexts"). Debian's Chinese catalogues predate the context Qt 6
// gives the kinds of files, so a Chinese file dialog would call a folder "Folder". The
// texts are read when it is made: Qt asks from its file-gathering thread too.
class TQtTextGaps : public QTranslator
{
public:
    // Reads the texts from the global language handler; none without one.
    TQtTextGaps();

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    // "context|source text" -> the text in the chosen language.
    QHash<QByteArray, QString> m_texts;
};
