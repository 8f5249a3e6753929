// Generates the stored card-model table from its readable source.
//   pavix_cardmodelgen SOURCE OUTPUT          write the stored table
//   pavix_cardmodelgen --check SOURCE STORED  exit 1 unless STORED is what SOURCE generates
#include "config/uCardModelTable.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace {

int Fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    const bool check = argc == 4 && QByteArray(argv[1]) == "--check";
    if (argc != 3 && !check)
        return Fail(QStringLiteral("usage: pavix_cardmodelgen [--check] SOURCE OUTPUT"));
    const QString source = QString::fromLocal8Bit(argv[check ? 2 : 1]);
    const QString target = QString::fromLocal8Bit(argv[check ? 3 : 2]);

    QByteArray stored;
    QString error;
    if (!TCardModelTable::Generate(source, stored, error))
        return Fail(error);

    if (check) {
        QFile file(target);
        if (!file.open(QIODevice::ReadOnly))
            return Fail(target + QStringLiteral(": ") + file.errorString());
        if (file.readAll() != stored)
            return Fail(target + QStringLiteral(" is not the table generated from ") + source);
        return 0;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(stored) != stored.size() || !file.commit())
        return Fail(target + QStringLiteral(": ") + file.errorString());
    return 0;
}
