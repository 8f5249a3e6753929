#pragma once

#include "files/uBinaryFileBase.h"
#include "matrices/uBinaryMatrixInfo.h"
#include "uCardContent.h"

#include <memory>

// The program file "s_p<i>.pcf": region count, the program's flash border and the names
// of its region files. Making it runs the program's matrix builder.
class PCFBinaryFile : public BinaryFileBase
{
public:
    PCFBinaryFile(TCardProgram &program, int programIndex, const TCardScreen &screen);
    ~PCFBinaryFile() override;

    static QString RegionFileName(int programIndex, int regionIndex);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;
    void ReadBody(TCardFileBuffer &) override { ThrowNotImplemented("NotImplemented"); }

private:
    TCardProgram &m_program;
    int m_programIndex;
    std::unique_ptr<BinaryMatrixInfo> m_matrix;
};
