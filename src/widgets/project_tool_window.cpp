/*
 * Records the first showing and refuses to close while setProjectOpen(true) holds; otherwise it
 * closes as usual.
 */
#include "widgets/project_tool_window.h"

#include <QCloseEvent>

namespace morlo {

void ProjectToolWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Cleared after the base handler, on every show.
    notShownYet_ = false;
}

void ProjectToolWindow::closeEvent(QCloseEvent* event) {
    if (projectOpen_)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

} // namespace morlo
