#pragma once

#include "document/uProjectTexts.h"

#include <QString>
#include <QStringList>

class TLedFactory;
class TLedFactoryList;
class TProgramInfo;

// The names the editor gives what it adds and copies: none of them is carried by a sibling
// (the other screens, the programs of the same screen, the regions of the same program).
// The siblings are read from the model, whatever a view shows of them.
class TProjectNames
{
public:
    explicit TProjectNames(const TProjectTexts &texts) : m_texts(texts) {}

    // Pattern filled with Number when no sibling carries that; otherwise the first of the
    // pattern filled with 1, 2, 3, ... that none carries. A pattern without a number
    // ("节目") is followed by one instead: 节目2, 节目3, ...
    static QString MakeUnique(const QString &pattern, int number, const QStringList &taken);
    // "复件 " + Name, else "复件 (2) " + Name, "复件 (3) " + Name, ...
    QString MakeClone(const QString &name, const QStringList &taken) const;

    QString NewScreen(const TLedFactoryList &screens) const;
    QString NewProgram(const TLedFactory &screen) const;
    // Numbered by the regions of the same kind the program holds already.
    QString NewRegion(const TProgramInfo &program, int kind) const;

    static QStringList NamesOf(const TLedFactoryList &screens);
    static QStringList NamesOf(const TLedFactory &screen);
    static QStringList NamesOf(const TProgramInfo &program);

private:
    TProjectTexts m_texts;
};
