#pragma once

#include <QStringList>

#include <memory>

class TFormSpalsh;

// The editor's program: one copy at a time, a splash while the main window and the
// project database are made, then the event loop until the main window closes. The first
// argument, when given, is a project file to open in place of the last project.
int RunPavix(int argc, char **argv);

// The exit status of a start whose configuration or card models cannot be read.
inline constexpr int kStartFailed = 1;

// The part of the program after its application is made: the process-wide services, the
// main window over them (arguments as the program's) and the event loop; the splash goes
// when the window shows. kStartFailed, after the warning that says why, when the services
// cannot start.
int RunEditor(const QStringList &arguments, std::unique_ptr<TFormSpalsh> splash);
