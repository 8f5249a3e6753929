#pragma once

#include <QStringList>

// What an installed program finds of its shipped data: the language files (read as a
// Chinese system would), the card-model table and the picture library. Run by each of the
// three programs with "--check-install", so an install can be checked without a window.
class TInstallCheck
{
public:
    // True when the command line asks for the check.
    static bool Asked(int argc, char **argv);

    // One line per kind of data; complete is false when any of them is missing.
    static QStringList Report(bool &complete);

    // Prints the report on standard output; the exit code: 0 when complete, else 1.
    // Needs a QCoreApplication (the data is found beside the executable).
    static int Run();
};
