#pragma once
// What the benchmarks that drive the editor share: a main window whose folders lie in a temporary folder
// and whose messages go to standard error, and mouse events sent straight to a widget.

#include "app/main_window.h"

#include <QEvent>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>

namespace morlo::bench {

// Options of a main window that opens `arguments` and keeps its temporary, sample, document and recovery
// folders in `dir`. A benchmark has nobody to answer a message box: messages go to standard error.
MainWindowOptions EditorOptions(const QTemporaryDir& dir, const QStringList& arguments = {});

// A press or release of the left button, or a move with `buttons` held, at `at` in `widget`.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons);

} // namespace morlo::bench
