#pragma once

// The editor's program: one copy at a time, a splash while the main window and the
// project database are made, then the event loop until the main window closes. The first
// argument, when given, is a project file to open in place of the last project.
int RunPavix(int argc, char **argv);
