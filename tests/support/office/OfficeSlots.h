#pragma once

#include "office/convert/uOfficeTurns.h"

#include <QList>
#include <QString>

#include <functional>
#include <mutex>

// The turns the test programs take at LibreOffice. Under ctest, ctest itself hands out the
// office slots (the tests that convert hold one while they run), so a test never waits for
// another's conversions inside its own time. A test program run by hand, beside others,
// waits for one of the machine's slots (the folder PAVIX_SOFFICE_QUEUE, as the wrapper in
// front of soffice does): the wait stands outside its conversion's time limit.
// Every run is printed as it ends, and once more with the others of its test when the test
// fails; PAVIX_SOFFICE_RECORDS names a file that gathers them for the whole test run.
class TOfficeSlots : public IOfficeTurns
{
public:
    std::shared_ptr<void> Take(const TOfficeCancel &cancel) override;
    QStringList Environment() const override;
    void Ran(const TOfficeRunRecord &record) override;

    // The machine's slots (PAVIX_SOFFICE_SLOTS, or half the cores this process may use).
    static int Count();
    // Whether ctest gave this test one of its office slots.
    static bool GivenByCtest();
    // The runs of this process since Mark (as lines).
    int Mark() const;
    QStringList Since(int mark) const;

    // Waits for a free slot of Folder until Stop; the descriptor that holds its lock, or -1.
    static int TakeSlot(const QString &folder, int slots, const std::function<bool()> &stop);

private:
    mutable std::mutex m_lock;
    QStringList m_records;
};
