#pragma once
// A tool window that belongs to the open projects (the inspectors, the GIF export dialog): it refuses to
// close while a project is open and closes with the last of them, and it knows whether it was ever shown,
// since before that its fields hold nothing a change could be taken from.

#include <QWidget>

namespace morlo {

class ProjectToolWindow : public QWidget {
    Q_OBJECT
public:
    // A stay-on-top tool window of `parent` (the main window).
    explicit ProjectToolWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {}

    bool NotShownYet() const { return notShownYet_; }
    // Whether a project is open now; the window closes only when none is.
    void setProjectOpen(bool open) { projectOpen_ = open; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool notShownYet_ = true;
    bool projectOpen_ = false;
};

} // namespace morlo
