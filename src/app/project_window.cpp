/*
 * Builds a project window from a Project, a canvas showing its live frame and a frame strip. It
 * reacts to the project through the ProjectObserver overrides, which pause playback, refresh the
 * canvas and strip, and pass status, navigation and errors on as signals. Playback is a
 * single-shot timer that steps through composed frames, restarted with each frame's own delay. An
 * onion-skin underlay is composed from neighbouring frames' lines and recomposed only when those
 * lines or the frame size change. Closing goes through FormCloseQuery unless closeForExit already
 * agreed.
 */
#include "app/project_window.h"

#include "canvas/canvas_area.h"
#include "canvas/canvas_widget.h"
#include "canvas/frame_strip.h"
#include "model/message_text.h"
#include "model/object_line.h"
#include "model/untitled_name.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QVBoxLayout>

namespace morlo {

ProjectWindow::ProjectWindow(const ProjectWindowHost& host, const RenderContext& context, QWidget* parent)
    : QMdiSubWindow(parent), host_(host), project_(this) {
    setObjectName(QStringLiteral("frmChild"));
    // Qt deletes the window once a close is accepted, so pointers to it must be dropped on the
    // closed signal.
    setAttribute(Qt::WA_DeleteOnClose);
    project_.SetRenderContext(context);
    // The canvas over the frame strip; the canvas takes what the window grows by.
    auto* content = new QWidget(this);
    canvas_ = new CanvasWidget(project_.LiveFrame());
    area_ = new CanvasArea(canvas_, content);
    strip_ = new FrameStrip(project_, content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area_, 1);
    layout->addWidget(strip_);
    setWidget(content);
    // Grows the window by its frame and title decoration, the gap between size() and
    // contentsRect(), so the content gets its full size hint.
    resize(content->sizeHint() + (size() - contentsRect().size()));
    connect(strip_, &FrameStrip::frameChosen, this, [this](int frame) { project_.ChangeFrame(frame); });
    connect(strip_, &FrameStrip::framesDropped, this, [this](const std::vector<int>& frames, int before) {
        editor().MoveFrames(host_.moveFramesStepName, frames, before);
    });
    connect(strip_, &FrameStrip::menuRequested, this,
            [this](const QPoint& at, bool fromKeyboard) { emit frameMenuRequested(this, at, fromKeyboard); });
    // The top-left corner of what the canvas shows follows its size, zoom and scroll position.
    connect(canvas_, &CanvasWidget::viewChanged, this, [this] { storeVisibleCorner(); });
    connect(canvas_, &CanvasWidget::resized, this, [this] { storeVisibleCorner(); });
    playbackTimer_ = new QTimer(this);
    playbackTimer_->setSingleShot(true);
    // Each timeout picks the next frame from the frame count, the frame on show and the background
    // layer's "Loop" value. A result of 0 ends playback; otherwise that frame is shown and the
    // timer restarts.
    connect(playbackTimer_, &QTimer::timeout, this, [this] {
        const QString& background = project_.LiveFrame().layer(0).name;
        const int next = NextPlaybackFrame(project_.FrameCount(), playingFrame_,
                                           DecodeInt(background, QStringLiteral("Loop")) == 1);
        if (next == 0)
            pause();
        else
            showPlayingFrame(next);
    });
    connect(canvas_, &CanvasWidget::playToggleRequested, this, [this] { togglePlayback(); });
    // Key presses anywhere in the window reach the window first (Escape closes it).
    canvas_->installEventFilter(this);
    strip_->installEventFilter(this);
    installEventFilter(this);
    // The window's own menu binds Ctrl+W (and others) to its items a second time beside the main window's
    // commands, which makes both keys dead once the canvas has the focus. The items keep their captions;
    // the main window's Close closes the active project.
    if (QMenu* menu = systemMenu()) {
        for (QAction* item : menu->actions())
            item->setShortcuts({});
    }
}

ProjectWindow::~ProjectWindow() = default;

void ProjectWindow::SetMinMaxXY() {
    canvas_->updateView();
    storeVisibleCorner();
}

void ProjectWindow::storeVisibleCorner() {
    const QPoint corner = canvas_->origin();
    project_.SetMinX(corner.x());
    project_.SetMinY(corner.y());
}

bool ProjectWindow::FormCloseQuery() {
    if (!project_.Modified())
        return true;
    const QString question =
        ReplaceFirst(host_.saveChangesText, QStringLiteral("%f"), FileNameWithoutFolder(project_.FileName()));
    // Without an askSaveChanges callback the answer counts as Cancel, so a modified window then
    // refuses to close.
    const int answer = host_.askSaveChanges ? host_.askSaveChanges(question) : QMessageBox::Cancel;
    if (answer == QMessageBox::Cancel)
        return false;
    // Yes closes only when a save callback exists and reports success; a failed save keeps the
    // window open.
    if (answer == QMessageBox::Yes)
        return host_.save && host_.save(*this);
    return true;
}

void ProjectWindow::closeForExit() {
    // closeAgreed_ makes closeEvent skip the question once. recordOnClose_ off keeps closeEvent
    // from recording the file in the recent list again.
    closeAgreed_ = true;
    recordOnClose_ = false;
    close();
}

void ProjectWindow::closeEvent(QCloseEvent* event) {
    // closeAgreed_ is reset right away, so a later close of a window that stayed open asks again.
    if (!closeAgreed_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    closeAgreed_ = false;
    closing_ = true;
    // A project that was never saved has no file to record.
    if (recordOnClose_ && !project_.IsNew() && host_.recordRecentFile)
        host_.recordRecentFile(project_.FileName());
    emit closed(this);
    QMdiSubWindow::closeEvent(event);
}

bool ProjectWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a plain Escape closes; Shift+Escape or Ctrl+Escape go on to the watched widget.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void ProjectWindow::frameShowStarted(int frame) {
    (void)frame;
    pause();
    // Nothing moves to another frame while this one is built, and the canvas keeps its present picture
    // until the new one is complete.
    emit navigationEnabledChanged(false);
    emit statusTextChanged(project_.Texts().waitText);
    canvas_->freeze();
}

void ProjectWindow::frameShown(int frame) {
    (void)frame;
    // The frame size may have changed with the frame: keep it centred, then show the new picture.
    SetMinMaxXY();
    canvas_->thaw();
    updateOnionSkin();
    emit statusTextChanged(project_.Texts().shownText);
    emit navigationEnabledChanged(true);
}

void ProjectWindow::play() {
    // Frames are numbered from 1 here, and playingFrame_ 0 means stopped, so a current frame below
    // 1 cannot start playback.
    if (playing() || project_.CurrentFrame() < 1)
        return;
    // The current frame is stored before playback reads its lines from Frames().
    project_.StoreCurrentFrame();
    showPlayingFrame(project_.CurrentFrame());
}

void ProjectWindow::pause() {
    if (!playing())
        return;
    // Resetting playingFrame_ first makes playing() false. The strip marks the edited frame again,
    // and a null picture returns the canvas to the live frame.
    playingFrame_ = 0;
    playbackTimer_->stop();
    strip_->markFrame(project_.CurrentFrame());
    canvas_->setPlaybackPicture(QImage());
}

void ProjectWindow::showPlayingFrame(int frame) {
    // The picture is composed at the background layer's effective size, so every played frame
    // matches the live frame's size.
    const QStringList& lines = project_.Frames()[size_t(frame)];
    const Layer& background = project_.LiveFrame().layer(0);
    const QSize size(background.effectiveWidth(), background.effectiveHeight());
    const QImage& picture = playbackFrames_.frame(frame, lines, project_.GetRenderContext(), size);
    playingFrame_ = frame;
    strip_->markFrame(frame);
    if (picture.isNull()) {
        // A frame beyond the drawing bounds plays as an empty frame.
        QImage empty(size, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        canvas_->setPlaybackPicture(empty);
    } else {
        canvas_->setPlaybackPicture(picture);
    }
    // The single-shot timer is restarted with this frame's own delay, read from its lines.
    playbackTimer_->start(PlaybackDelayMs(lines));
}

void ProjectWindow::setOnionSkin(const OnionSkinSettings& settings) {
    if (settings == onion_)
        return;
    onion_ = settings;
    onionLines_.clear(); // compose again at the new settings
    updateOnionSkin();
}

void ProjectWindow::updateOnionSkin() {
    const QList<int> frames =
        onion_.enabled ? OnionFrames(project_.FrameCount(), project_.CurrentFrame(), onion_.nextToo)
                       : QList<int>();
    QList<QStringList> lines;
    for (const int frame : frames)
        lines << project_.Frames()[size_t(frame)];
    const LayerStack& live = project_.LiveFrame();
    const QSize size =
        live.count() > 0 ? QSize(live.layer(0).effectiveWidth(), live.layer(0).effectiveHeight()) : QSize();
    // The early return needs non-empty lines. With the onion skin off, the list is empty, so the
    // underlay is always reset to a null picture and handed to the canvas again.
    if (lines == onionLines_ && size == onionSize_ && !lines.isEmpty())
        return;
    onionLines_ = lines;
    onionSize_ = size;
    onionPicture_ = QImage();
    // Frames whose objects compose to nothing are skipped. The first picture found becomes the
    // base, and later frames are painted over it.
    for (const QStringList& frame : lines) {
        const QImage objects = ComposeFrameObjects(frame, project_.GetRenderContext(), size);
        if (objects.isNull())
            continue;
        if (onionPicture_.isNull()) {
            onionPicture_ = objects;
        } else {
            QPainter painter(&onionPicture_);
            painter.drawImage(0, 0, objects);
        }
    }
    canvas_->setUnderlay(onionPicture_, onion_.opacity);
}

void ProjectWindow::frameAreaChanged(const QRect& area) {
    // Any drawn change stops playback. Only the changed area of the canvas is redrawn; the strip
    // refreshes later.
    pause();
    canvas_->refreshArea(area);
    strip_->scheduleRefresh();
}

void ProjectWindow::frameListChanged() {
    strip_->scheduleRefresh();
}

void ProjectWindow::currentObjectChanged() {
    pause();
    emit propertiesRefreshRequested(this);
}

void ProjectWindow::captionChanged(const QString& caption) {
    setWindowTitle(caption);
}

void ProjectWindow::problemReported(const QString& message) {
    emit errorRaised(message);
}

} // namespace morlo
