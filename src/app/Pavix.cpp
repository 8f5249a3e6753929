/*
 * Passes the command line to RunPavix, whose result becomes the exit status.
 */
#include "uProgramEntry.h"

int main(int argc, char **argv)
{
    return RunPavix(argc, argv);
}
