#pragma once

#include "files/uBinaryFileBase.h"
#include "uCardContent.h"
#include "files/uDataStructBinaryWriter.h"

// The program list "ALL.ccf": the play schedule of every program and the names of its
// program and background files, which writing it assigns to the programs.
class CCFBinaryFile : public BinaryFileBase
{
public:
    explicit CCFBinaryFile(TCardScreen &screen);

    static QString ProgramFileName(int programIndex);
    static QString BackgroundFileName(int programIndex);
    static TCardSchedule ScheduleOf(const TCardProgram &program);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;
    void ReadBody(TCardFileBuffer &) override { ThrowNotImplemented("System.NotImplemented"); }

private:
    void WriteProgramEntry(TCardFileBuffer &buffer, TCardProgram &program, int index) const;

    TCardScreen &m_screen;
};
