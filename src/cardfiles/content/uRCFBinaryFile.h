#pragma once

#include "files/uBinaryFileBase.h"
#include "uCardContent.h"
#include "matrices/uMatrixType.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// The content of one screen compiled in one step: the program list, then per program its
// program file, its background file and one region file per region. The members stay
// available one by one (uploads send each under its name); the container itself is the
// file written to removable drives.
class RCFBinaryFile : public BinaryFileBase
{
public:
    struct Member
    {
        QString Name;
        QByteArray Bytes;       // big-endian pixel words with MakeSecondCopy
        QByteArray SecondBytes; // little-endian pixel words, with MakeSecondCopy only
    };

    // Builds every member at once; an error of any member ends the build.
    RCFBinaryFile(TCardScreen &screen, const TCardFileOptions &options);

    const std::vector<Member> &Members() const { return m_members; }
    QStringList MemberNames() const;
    // The members' bytes, without the container's header and directory.
    std::int64_t GetContentSize() const;
    // With MakeSecondCopy: write the little-endian members instead.
    void SetWriteSecondCopy(bool second) { m_writeSecondCopy = second; }

    static MatrixType MatrixTypeOfKind(int kind);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;
    void ReadBody(TCardFileBuffer &) override { ThrowNotImplemented("NotImplemented"); }

private:
    void BuildMembers(TCardScreen &screen);
    void BuildBackground(TCardScreen &screen, TCardProgram &program);
    void BuildRegion(TCardScreen &screen, TCardRegion &region);
    void AddMember(BinaryFileBase &file, const QString &name);

    TCardFileOptions m_options;
    std::vector<Member> m_members;
    bool m_writeSecondCopy = false;
};
