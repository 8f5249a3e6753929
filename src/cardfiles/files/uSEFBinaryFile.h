#pragma once

#include "files/uBinaryFileBase.h"

#include <QByteArray>
#include <QString>

// A user scan set's scan-parameter file as sent to a card ("ALL.SEF"): the wizard's file
// under a fresh header. The file is read once, when the object is made, and must be whole.
class SEFBinaryFile : public BinaryFileBase
{
public:
    explicit SEFBinaryFile(const QString &sefPath);
    // From bytes already read.
    explicit SEFBinaryFile(const QByteArray &sefBytes);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;
    void ReadBody(TCardFileBuffer &) override {}

private:
    QByteArray m_bytes;
};
