#pragma once
// The editor's start, in the module that holds every window (libmorlo-editor.so). The morlo executable
// itself links no widget code: it runs the headless commands on its own and loads this module only when
// the editor starts, so that an export never loads the widget libraries.

#include <QStringList>

// The name main.cpp looks the entry up by.
#define MORLO_EDITOR_ENTRY "morlo_run_editor"

extern "C" {
// Runs the editor with `projects` (each opened in its own window, or a new project when empty) on the
// display and returns the exit status of its event loop. `argc` and `argv` are the program's, for Qt.
// Called once, with a display set.
using MorloRunEditor = int (*)(int& argc, char** argv, const QStringList& projects);
__attribute__((visibility("default"))) int morlo_run_editor(int& argc, char** argv,
                                                            const QStringList& projects);
}
