#include "uInterfaceFont.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QStringList>

void TInterfaceFont::Install()
{
    QFont font = QApplication::font();
    // The platform's family is often an alias ("Sans Serif") that only the system's fallback
    // resolves: in a list of families Qt would pass it over for the CJK face, Latin letters
    // and line heights included. The list names the face the alias stands for.
    QStringList families{QFontInfo(font).family()};
    const QString cjk = QString::fromLatin1(CjkFace);
    if (!families.contains(cjk))
        families << cjk;
    if (font.families() == families)
        return;
    font.setFamilies(families);
    QApplication::setFont(font);
}
