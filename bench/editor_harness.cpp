/*
 * Builds main-window options that keep every folder inside one temporary directory and print
 * errors instead of prompting, and delivers synthetic mouse events to a widget at once, without
 * going through the event queue.
 */
#include "editor_harness.h"

#include <QApplication>
#include <QMouseEvent>
#include <cstdio>

namespace morlo::bench {

MainWindowOptions EditorOptions(const QTemporaryDir& dir, const QStringList& arguments) {
    MainWindowOptions options;
    options.arguments = arguments;
    options.tempBase = dir.path();
    options.samplesFolder = dir.path();
    options.documentsFolder = dir.path();
    options.recoveryFolder = dir.filePath("recovery");
    options.prompts.error = [](const QString& message, const QString& details) {
        std::fprintf(stderr, "%s %s\n", qPrintable(message), qPrintable(details));
    };
    return options;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // A press or release names the left button as the one that changed, while a move names none
    // and carries `buttons` as the held state, matching how Qt describes each kind.
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace morlo::bench
