/*
 * Implements the progress window, whose label, bar and button sit at fixed pixel positions in a
 * fixed-size client area. start clears the bar and status, sets running_, enables Cancel and
 * centres the window before showing it. requestCancel disables Cancel and emits cancelRequested at
 * most once per run. finish clears running_ and hides the window. The close box and Escape both go
 * through requestCancel, so while a run goes on they cancel it rather than close the window.
 */
#include "widgets/progress_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace morlo {

namespace {
// Client area and child geometry in pixels; children are placed by setGeometry, not by a layout.
constexpr int kClientWidth = 277;
constexpr int kClientHeight = 118;
constexpr int kStatusTop = 6;
constexpr int kStatusHeight = 18;
constexpr int kBarLeft = 41;
constexpr int kBarTop = 28;
constexpr int kBarHeight = 23;
constexpr int kButtonWidth = 91;
constexpr int kButtonTop = 68;
constexpr int kButtonHeight = 28;
} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmProgress"));
    setFixedSize(kClientWidth, kClientHeight);
    // The run goes on a worker thread while the event loop keeps the windows painted; the project must not
    // change under it, so the main window and the windows it owns wait until the run ends or is cancelled.
    setWindowModality(Qt::WindowModal);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblProgressStatus"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setTextFormat(Qt::PlainText);
    // The label spans the width less 8 pixels on each side.
    status_->setGeometry(8, kStatusTop, kClientWidth - 16, kStatusHeight);
    status_->setAccessibleDescription(QStringLiteral("Status"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("RzProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    // The bar is centred: 277 - 2 * 41 gives a width of 195.
    bar_->setGeometry(kBarLeft, kBarTop, kClientWidth - 2 * kBarLeft, kBarHeight);
    // progressName_ already holds "Progress" from its member initialiser when the body runs.
    bar_->setAccessibleName(progressName_);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("btnCancel"));
    cancel_->setAccessibleName(cancel_->text());
    // (277 - 91) / 2 puts the button's left edge at 93, centring it.
    cancel_->setGeometry((kClientWidth - kButtonWidth) / 2, kButtonTop, kButtonWidth, kButtonHeight);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::requestCancel);
}

void ProgressWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
    // An empty caption hands the bar's name back to progressName_.
    bar_->setAccessibleName(caption.isEmpty() ? progressName_ : caption);
}

void ProgressWindow::setTexts(const QString& progressName, const QString& cancelCaption) {
    progressName_ = progressName;
    // A caption, when set, stays the bar's name; the new name shows only while there is none.
    if (windowTitle().isEmpty())
        bar_->setAccessibleName(progressName_);
    cancel_->setText(cancelCaption);
    cancel_->setAccessibleName(cancelCaption);
}

void ProgressWindow::setPercent(int percent) {
    // Out-of-range values are held at the ends: 130 shows 100 and -5 shows 0.
    bar_->setValue(std::clamp(percent, 0, 100));
}

int ProgressWindow::percent() const {
    return bar_->value();
}

void ProgressWindow::setStatus(const QString& status) {
    status_->setText(status);
    // The line shows a changing value: screen readers hear the value as its name.
    status_->setAccessibleName(status);
}

QString ProgressWindow::status() const {
    return status_->text();
}

void ProgressWindow::start(const QString& caption) {
    setCaption(caption);
    setPercent(0);
    setStatus(QString());
    running_ = true;
    cancel_->setEnabled(true);
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // Centres on the owner's window, else on the available area of the primary screen, else on an
    // empty rectangle.
    const QRect over = owner ? owner->geometry() : screen ? screen->availableGeometry() : QRect();
    QRect placed(QPoint(), size());
    placed.moveCenter(over.center());
    setGeometry(placed);
    show();
    raise();
    activateWindow();
    // Keyboard focus starts on Cancel.
    cancel_->setFocus();
}

void ProgressWindow::finish() {
    running_ = false;
    hide();
}

void ProgressWindow::requestCancel() {
    // Ignored outside a run and after a first request, so repeated clicks or Escapes emit only
    // once per run.
    if (!running_ || !cancel_->isEnabled())
        return;
    cancel_->setEnabled(false);
    emit cancelRequested();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    // The close box of a running window cancels the run; the window goes when the run has stopped.
    if (running_) {
        // Ignoring the event keeps the window open.
        event->ignore();
        requestCancel();
        return;
    }
    QWidget::closeEvent(event);
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
    // Escape always goes to requestCancel instead of the base handler; outside a run it does
    // nothing.
    if (event->key() == Qt::Key_Escape) {
        requestCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace morlo
