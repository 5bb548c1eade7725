#include "app/tool_window_placer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

namespace morlo {
namespace {

// How long a first start waits for the window manager to frame the main window: 100 looks 50 ms apart
// (a window manager that starts with the session may take seconds).
constexpr int kSettleAttempts = 100;
constexpr int kSettleIntervalMs = 50;

// The window's frame as the platform knows it now (a widget's own frame geometry is refreshed only when
// the window moves or resizes).
QMargins frameOf(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle())
        return handle->frameMargins();
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// Whether the window manager has framed `window`: it has a frame of a believable size.
bool framed(const QWidget& window) {
    const QMargins frame = frameOf(window);
    return !frame.isNull() && IsBelievableWindowFrame(frame);
}

} // namespace

ToolWindowPlacer::ToolWindowPlacer(QMainWindow& main, PlacedWindows windows)
    : QObject(&main), main_(main), windows_(windows) {
    for (QWidget* window :
         {windows_.framesInspector, windows_.objectInspector, windows_.gifExport, windows_.palette})
        window->installEventFilter(this);
}

QMargins ToolWindowPlacer::windowFrame() const {
    if (framed(main_))
        return frameOf(main_);
    if (storedFrame_)
        return *storedFrame_;
    // Without a window manager nothing is framed.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return QMargins();
    return kAssumedWindowFrame;
}

std::optional<QMargins> ToolWindowPlacer::knownFrame() const {
    if (framed(main_))
        return frameOf(main_);
    return storedFrame_;
}

QRect ToolWindowPlacer::workArea() const {
    const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void ToolWindowPlacer::restore(const std::optional<WindowSettings>& stored) {
    firstStart_ = !stored;
    if (!stored)
        return;
    storedFrame_ = stored->frame;
    // A geometry from a larger screen, or with its title bar off the screen, is brought back whole.
    const QRect work = workArea();
    const QMargins frame = windowFrame();
    QSize size = stored->mainWindow.size();
    if (!work.isEmpty())
        size = size.boundedTo(work.marginsRemoved(frame).size());
    size = size.expandedTo(main_.minimumSize());
    main_.setGeometry(QRect(KeepOnWorkArea(stored->mainWindow.topLeft(), size, frame, work), size));
    planned_ = stored->toolWindows;
}

void ToolWindowPlacer::mainWindowShown() {
    if (!firstStart_)
        return;
    placeMainWindow();
    planned_ = DefaultToolWindowPositions(measure());
    settle(kSettleAttempts);
}

void ToolWindowPlacer::placeMainWindow() {
    const QRect work = workArea();
    placedMain_ = work.marginsRemoved(windowFrame());
    if (!work.isEmpty())
        main_.setGeometry(placedMain_);
}

ToolWindowLayout ToolWindowPlacer::measure() const {
    ToolWindowLayout l;
    l.workArea = workArea();
    l.frame = windowFrame();
    l.mainClient = main_.geometry();
    // Heights and widths the bars take, from their size hints: the main window may not have laid them
    // out at its new size yet.
    const auto height = [](const QWidget* w) {
        return w ? std::max(w->height(), w->sizeHint().height()) : 0;
    };
    l.barsBottom = l.mainClient.top() + height(main_.menuBar()) + height(windows_.topToolbar);
    l.statusBarTop = l.mainClient.bottom() + 1 - height(main_.statusBar());
    l.leftToolbarRight =
        l.mainClient.left() + (windows_.leftToolbar ? std::max(windows_.leftToolbar->width(),
                                                               windows_.leftToolbar->sizeHint().width())
                                                    : 0);
    const auto size = [](const QWidget* w) {
        return w->isVisible() ? w->size() : w->sizeHint().expandedTo(w->minimumSize());
    };
    l.framesInspector = size(windows_.framesInspector);
    l.objectInspector = size(windows_.objectInspector);
    l.gifExport = size(windows_.gifExport);
    l.palette = size(windows_.palette);
    return l;
}

void ToolWindowPlacer::place(QWidget* window) {
    QPoint& planned = *slotFor(planned_, window);
    planned = KeepOnWorkArea(planned, window->size(), windowFrame(), workArea());
    window->setGeometry(QRect(planned, window->size()));
}

QPoint* ToolWindowPlacer::slotFor(ToolWindowPositions& positions, const QObject* window) const {
    if (window == windows_.framesInspector)
        return &positions.framesInspector;
    if (window == windows_.objectInspector)
        return &positions.objectInspector;
    if (window == windows_.gifExport)
        return &positions.gifExport;
    return &positions.palette;
}

bool ToolWindowPlacer::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && placed_.contains(watched))
        emit placeChanged();
    if (event->type() != QEvent::Show || placed_.contains(watched))
        return QObject::eventFilter(watched, event);
    placed_.insert(watched);
    if (watched == windows_.framesInspector || watched == windows_.objectInspector) {
        // The inspectors are placed once both have shown, when their real sizes are known.
        if (placed_.contains(windows_.framesInspector) && placed_.contains(windows_.objectInspector))
            QTimer::singleShot(0, this, [this] { arrangeInspectors(); });
        return QObject::eventFilter(watched, event);
    }
    // Later the user's moves stay: only the first showing places the window.
    auto* window = static_cast<QWidget*>(watched);
    if (firstStart_) {
        ToolWindowPositions defaults = DefaultToolWindowPositions(measure());
        *slotFor(planned_, window) = *slotFor(defaults, window);
    }
    place(window);
    return QObject::eventFilter(watched, event);
}

void ToolWindowPlacer::arrangeInspectors() {
    // Both inspectors are as wide, so that they line up; the frames inspector is as high as its rows need.
    QWidget* frames = windows_.framesInspector;
    const int width = std::max(windows_.objectInspector->width(), frames->width());
    if (frames->layout()) {
        frames->layout()->setSizeConstraint(QLayout::SetMinimumSize);
        frames->setFixedSize(width, std::max(frames->height(), frames->layout()->sizeHint().height()));
    }
    if (firstStart_) {
        const ToolWindowPositions defaults = DefaultToolWindowPositions(measure());
        planned_.framesInspector = defaults.framesInspector;
        planned_.objectInspector = defaults.objectInspector;
    }
    place(windows_.framesInspector);
    place(windows_.objectInspector);
}

void ToolWindowPlacer::settle(int attemptsLeft) {
    if (!framed(main_) && attemptsLeft > 0) {
        QTimer::singleShot(kSettleIntervalMs, this, [this, attemptsLeft] { settle(attemptsLeft - 1); });
        return;
    }
    if (!framed(main_) || frameOf(main_) == kAssumedWindowFrame)
        return;
    // The real frame differs from the assumed one: the first start's places are worked out again for the
    // windows the user has not moved meanwhile.
    if (main_.geometry() != placedMain_)
        return;
    placeMainWindow();
    ToolWindowPositions defaults = DefaultToolWindowPositions(measure());
    for (QWidget* window :
         {windows_.framesInspector, windows_.objectInspector, windows_.gifExport, windows_.palette}) {
        QPoint* planned = slotFor(planned_, window);
        const bool stillThere = window->isVisible() && window->geometry().topLeft() == *planned;
        *planned = *slotFor(defaults, window);
        if (stillThere)
            place(window);
    }
}

QRect ToolWindowPlacer::mainWindowGeometry() const {
    return main_.normalGeometry().isValid() ? main_.normalGeometry() : main_.geometry();
}

ToolWindowPositions ToolWindowPlacer::positions() const {
    ToolWindowPositions positions = planned_;
    for (QWidget* window :
         {windows_.framesInspector, windows_.objectInspector, windows_.gifExport, windows_.palette}) {
        if (placed_.contains(window))
            *slotFor(positions, window) = window->geometry().topLeft();
    }
    return positions;
}

} // namespace morlo
