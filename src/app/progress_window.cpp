/*
 * Builds the fixed-size progress tool window with its single 0–100 bar and keeps the bar's
 * screen-reader name in step with it: the caption when there is one, otherwise the name from
 * setTexts. setPercent is the one call that repaints at once, pumping events but no user input.
 */
#include "app/progress_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <algorithm>

namespace morlo {

namespace {
constexpr int kClientWidth = 277;
constexpr int kClientHeight = 95;
constexpr int kBarLeft = 41;
constexpr int kBarTop = 36;
constexpr int kBarHeight = 23; // centred vertically: 36 + 23 / 2 is half of 95
} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmProgress"));
    setFixedSize(kClientWidth, kClientHeight);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("RzProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    // The bar keeps equal side margins, so it is 277 − 2 × 41 = 195 wide.
    bar_->setGeometry(kBarLeft, kBarTop, kClientWidth - 2 * kBarLeft, kBarHeight);
    bar_->setAccessibleName(progressName_);
}

void ProgressWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
    bar_->setAccessibleName(caption.isEmpty() ? progressName_ : caption);
}

void ProgressWindow::setTexts(const QString& progressName) {
    progressName_ = progressName;
    // A caption that is already set keeps priority over the progress name.
    if (windowTitle().isEmpty())
        bar_->setAccessibleName(progressName_);
}

void ProgressWindow::setPercent(int percent) {
    bar_->setValue(std::clamp(percent, 0, 100));
    // A hidden window only stores the value.
    if (!isVisible())
        return;
    repaint();
    // Lets the window system's expose and paint requests through, but no user input: the user cannot
    // start another command while this one runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

int ProgressWindow::percent() const {
    return bar_->value();
}

} // namespace morlo
