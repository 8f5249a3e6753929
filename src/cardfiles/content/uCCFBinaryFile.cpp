/*
 * Writes the list of programs: a count, then for each program its schedule and two file names. The
 * names are made from the program's index and also stored in the program, where the later build
 * steps read them. This list must therefore be written before the program and background files are
 * added.
 */
#include "content/uCCFBinaryFile.h"

#include "uCardFieldCheck.h"
#include "uCardFileTexts.h"

// Two bytes hold the count and 52 each entry, so three programs give 2 + 156 = 158. The number of
// programs must not change between construction and writing.
CCFBinaryFile::CCFBinaryFile(TCardScreen &screen)
    : BinaryFileBase("CCF", 2 + 52 * static_cast<std::int64_t>(screen.Programs.size())), m_screen(screen)
{
}

QString CCFBinaryFile::ProgramFileName(int programIndex)
{
    return QStringLiteral("s_p%1.pcf").arg(programIndex);
}

QString CCFBinaryFile::BackgroundFileName(int programIndex)
{
    return QStringLiteral("s_p%1_b.bcf").arg(programIndex);
}

TCardSchedule CCFBinaryFile::ScheduleOf(const TCardProgram &program)
{
    TCardSchedule schedule;
    // Mode 0 leaves the schedule at its defaults, mode 1 carries only HeartInterval, and each
    // other mode is timed by start and end.
    schedule.Timed = program.PlayMode != 0 && program.PlayMode != 1;
    if (schedule.Timed) {
        // Keeps the low seven bits, one per weekday: 0xFF becomes 0x7F.
        const std::uint8_t days = program.PlayWeekDays & 0x7F;
        for (auto [record, value] : {std::pair{&schedule.Start, program.StartDateTime},
                                     std::pair{&schedule.End, program.EndDateTime}}) {
            // A time that is not set counts as midnight, for the start and the end alike.
            const QTime time = value.time().isValid() ? value.time() : QTime(0, 0);
            InitDateTimeRecord(*record, days, value.date(), time);
        }
    } else if (program.PlayMode == 1) {
        schedule.PlayValue = program.HeartInterval;
    }
    return schedule;
}

void CCFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    buffer.PutUInt16(CheckedUInt16(static_cast<std::int64_t>(m_screen.Programs.size()),
                                   CardFileTexts::ScreenField.Text({m_screen.Name, CardFileTexts::Field::ProgramCount.Text()})));
    for (std::size_t i = 0; i < m_screen.Programs.size(); ++i)
        WriteProgramEntry(buffer, m_screen.Programs[i], static_cast<int>(i));
}

void CCFBinaryFile::WriteProgramEntry(TCardFileBuffer &buffer, TCardProgram &program, int index) const
{
    DataStructBinaryWriter::WriteSchedule(buffer, ScheduleOf(program));
    program.CardFileName = ProgramFileName(index);
    DataStructBinaryWriter::WriteName16(buffer, program.CardFileName);
    // The background name is assigned and written even for a program without a background file.
    program.BackgroundCardFileName = BackgroundFileName(index);
    DataStructBinaryWriter::WriteName16(buffer, program.BackgroundCardFileName);
}
