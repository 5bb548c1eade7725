/*
 * A stay-on-top window that plays a GifImage through a GifPlayer, with four status panes under the
 * picture. ShowGIF loads the player, sizes and colours the picture area, draws the first frame and
 * fills the status figures. After that a single-shot timer advances one frame at a time, started
 * again with each frame's shown delay while the window is visible. FormResize lays out the area,
 * centres the picture and splits the status row; it runs on every resize and show and after each
 * status update. Hiding stops the timer and showing starts it again.
 */
#include "preview/gif_preview_window.h"

#include "document/color_rules.h"
#include "gif/gif_writer.h"
#include "model/message_text.h"
#include "render/color_ref.h"
#include "widgets/command_icons.h"
#include "widgets/plain_text.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace morlo {
namespace {

// Room beside a status text, for the pane's sunken frame and a little air.
constexpr int kPanePadding = 12;

} // namespace

// Image1: shows the player's canvas at its own size; pixels no frame covers let the desktop colour of the
// area behind it show.
class GifView : public QWidget {
public:
    explicit GifView(QWidget* parent) : QWidget(parent) {}
    void setFrame(const QImage& frame) {
        frame_ = frame;
        // The view takes the frame's size, so FormResize can centre it in the area.
        if (frame_.size() != size())
            resize(frame_.size());
        update();
    }
    const QImage& frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent*) override {
        // Before any frame the view paints nothing, and the area's background shows.
        if (frame_.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, frame_);
    }

private:
    QImage frame_;
};

GifPreviewWindow::GifPreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmGIF"));
    setWindowIcon(CommandIcon(QStringLiteral("create_gif")));
    setMinimumSize(kMinPictureAreaWidth, kMinPictureAreaHeight + kStatusHeight);
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("PictureArea"));
    area_->setAutoFillBackground(true);
    image_ = new GifView(area_);
    image_->setObjectName(QStringLiteral("Image1"));
    status_ = new QWidget(this);
    status_->setObjectName(QStringLiteral("RzStatus"));
    // Four panes, filled by showStatus with the size, file size, frame count and colour count.
    for (int i = 0; i < 4; ++i) {
        auto* pane = new QLabel(status_);
        pane->setObjectName(QStringLiteral("Status%1").arg(i + 1));
        pane->setTextFormat(Qt::PlainText);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panes_[static_cast<std::size_t>(i)] = pane;
    }
    timer_.setSingleShot(true);
    // Each timeout starts the next one only after a successful advance, so each frame gets its own
    // delay; once nextFrame returns false the timer is not started again and the current frame
    // stays.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (nextFrame())
            scheduleNext();
    });
    // Sets the title and accessible name from the default texts; showStatus does nothing until
    // figures exist.
    setTexts(texts_);

    // In the middle of the screen, until an animation gives it its size.
    resize(460, 204);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

GifPreviewWindow::~GifPreviewWindow() = default;

void GifPreviewWindow::setTexts(const GifWindowTexts& texts) {
    texts_ = texts;
    setWindowTitle(texts_.frmGIFPreview);
    image_->setAccessibleName(texts_.accAnimation);
    showStatus();
}

QWidget* GifPreviewWindow::picture() const {
    return image_;
}

QString GifPreviewWindow::statusText(int pane) const {
    // Panes are numbered 1 to 4 here; any other number gives an empty string.
    return pane >= 1 && pane <= 4 ? panes_[static_cast<std::size_t>(pane - 1)]->text() : QString();
}

void GifPreviewWindow::ShowGIF(const gif::GifImage& image, int desktopColor) {
    player_ = GifPlayer(TakeAnimation(image));
    // With -1 the window keeps its size and background and is not shown by this call; only the
    // animation and the status change.
    if (desktopColor != -1) {
        // The animation's size plus margins, where the window still fits on the screen; otherwise that side
        // keeps its size.
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
        const int width = image.width() + 40;
        const int height = image.height() + 80;
        QSize size = this->size();
        // Example: a window at x 1500 on a screen whose right edge is 1919 and an animation 400
        // wide give a width of 440; 1940 is not below 1920, so the width stays as it was.
        if (screen.isEmpty() || x() + width < screen.right() + 1)
            size.setWidth(width);
        if (screen.isEmpty() || y() + height < screen.bottom() + 1)
            size.setHeight(height);
        resize(size);
        QPalette palette = area_->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(RgbFromColorRef(ResolveColor(desktopColor))));
        area_->setPalette(palette);
    }
    timer_.stop();
    image_->setFrame(player_.canvas()); // blank until the first frame, and when there is nothing to play
    // Draws the first frame straight away, so the window never waits one delay before showing
    // anything.
    nextFrame();
    FormResize();
    fillStatus(image);
    if (desktopColor != -1)
        show();
    // A hidden window does not start the timer; showEvent starts it when the window appears.
    if (isVisible())
        scheduleNext();
}

bool GifPreviewWindow::nextFrame() {
    if (!player_.advance())
        return false;
    image_->setFrame(player_.canvas());
    return true;
}

void GifPreviewWindow::scheduleNext() {
    // A single frame, or the last frame of the last pass, stays as it is.
    if (player_.frameCount() > 1 && isVisible())
        timer_.start(player_.shownDelayMs());
}

void GifPreviewWindow::fillStatus(const gif::GifImage& image) {
    // The file size is what WriteGIF produces for the animation as it is now.
    StatusFigures figures;
    try {
        // The bytes are produced only to be counted and are not kept.
        figures.fileSize = QString::number(gif::WriteGIF(image).size());
    } catch (const gif::GIFError& error) {
        figures.fileSize = QStringLiteral("?");
        // The error text goes to the file-size pane's tool tip, while the pane shows "?" as the
        // size.
        panes_[1]->setToolTip(PlainToolTip(QString::fromStdString(error.what())));
    }
    figures.width = image.width();
    figures.height = image.height();
    figures.frames = image.frameCount();
    figures.colors = image.globalColorMap().count();
    // A negative quality adds nothing to the size pane.
    figures.quality = chosenQuality_;
    figures_ = figures;
    showStatus();
}

void GifPreviewWindow::showStatus() {
    if (!figures_)
        return;
    const StatusFigures& f = *figures_;
    panes_[0]->setText(QStringLiteral("%1 x %2 %3").arg(f.width).arg(f.height).arg(texts_.lblPixels));
    QString size = texts_.lblFileSize + f.fileSize + QLatin1Char(' ') + texts_.lblBytes;
    if (f.quality >= 0)
        size += QStringLiteral(", ") +
                ReplaceFirst(texts_.lblQualityChosen, QStringLiteral("%f1"), QString::number(f.quality));
    panes_[1]->setText(size);
    panes_[2]->setText(texts_.lblFrames + QString::number(f.frames));
    panes_[3]->setText(QStringLiteral("%1 %2").arg(texts_.msgColors).arg(f.colors));
    // The window is never so narrow that a status text is cut (a longer language, a large file).
    const std::array<int, 4> widths = paneWidths();
    // The fourth pane is measured by its own hint, because paneWidths gives it only what is left
    // of the window.
    const int needed = widths[0] + widths[1] + widths[2] + panes_[3]->sizeHint().width() + kPanePadding;
    setMinimumWidth(std::max(kMinPictureAreaWidth, needed));
    FormResize();
}

std::array<int, 4> GifPreviewWindow::paneWidths() const {
    // Usual widths of the first three panes; each grows to fit its text plus padding, and the
    // fourth takes the rest.
    const int usual[] = {150, 150, 81};
    std::array<int, 4> widths{};
    int used = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        widths[i] = std::max(usual[i], panes_[i]->sizeHint().width() + kPanePadding);
        used += widths[i];
    }
    // Example: a 460-pixel window with widths of 150, 150 and 81 leaves 79 for the colours pane;
    // the result is never negative.
    widths[3] = std::max(width() - used, 0);
    return widths;
}

void GifPreviewWindow::FormResize() {
    const int areaHeight = height() - kStatusHeight;
    area_->setGeometry(0, 0, width(), areaHeight);
    // The offsets are halved with integer division; a picture larger than the area gets a negative
    // offset and is cut on both sides.
    image_->move((width() - image_->width()) / 2, (areaHeight - image_->height()) / 2);
    status_->setGeometry(0, areaHeight, width(), kStatusHeight);
    const std::array<int, 4> widths = paneWidths();
    int left = 0;
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        panes_[i]->setGeometry(left, 0, widths[i], kStatusHeight);
        left += widths[i];
    }
}

void GifPreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void GifPreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormResize();
    // Only shows asked for by the program emit shown; a show caused by the window system does not.
    if (!event->spontaneous())
        emit shown();
    // Resumes playback on show when a frame is current and no timer runs, taking up where hiding
    // stopped it.
    if (!timer_.isActive() && player_.current() >= 0)
        scheduleNext();
}

void GifPreviewWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Stops playback while hidden, so no frames are drawn off screen.
    timer_.stop();
    if (!event->spontaneous())
        emit closed();
}

} // namespace morlo
