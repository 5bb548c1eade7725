#pragma once
// Places the main window and the four tool windows that keep their places between sessions (frames
// inspector, object inspector, GIF export dialog, palette window). On a first start the main window fills
// the screen's work area inside its frame and the tool windows take default places worked out from their
// real sizes; later starts restore what the last session stored. Every place is a client position, the same
// as the main window's stored geometry, so that start, exit, start gives the same place whatever frame the
// window manager draws; a place restored from the settings is kept on the screen with its title bar
// reachable.
//
// A window manager frames a window only after it first shows: until then the frame is assumed, and once the
// real frame is known (within a moment of the first showing) a first start's places are worked out again.

#include "model/stored_settings.h"
#include "model/tool_window_placement.h"

#include <QObject>
#include <QSet>
#include <optional>

class QMainWindow;
class QWidget;

namespace morlo {

struct PlacedWindows {
    QWidget* framesInspector = nullptr;
    QWidget* objectInspector = nullptr;
    QWidget* gifExport = nullptr;
    QWidget* palette = nullptr;
    // The main window's bars, which the tool windows leave free.
    QWidget* topToolbar = nullptr;
    QWidget* leftToolbar = nullptr;
};

class ToolWindowPlacer : public QObject {
    Q_OBJECT
public:
    ToolWindowPlacer(QMainWindow& main, PlacedWindows windows);

    // The places read from the settings; nullopt on a first start.
    void restore(const std::optional<WindowSettings>& stored);
    // The main window shows for the first time: on a first start it is placed on the work area.
    void mainWindowShown();
    // The places to store: the main window's normal geometry and every tool window's client position
    // (the default or restored one for a window that never showed).
    QRect mainWindowGeometry() const;
    ToolWindowPositions positions() const;
    // The places the tool windows take (or took) when they first show.
    const ToolWindowPositions& plannedPositions() const { return planned_; }
    bool firstStart() const { return firstStart_; }

    // The frame a window manager draws around a window's client area: the main window's real one once it
    // is known, else the one stored by the last session, else an assumed one; none without a window
    // manager (offscreen).
    QMargins windowFrame() const;
    // The frame as measured on the main window (or stored by the last session); none while unknown.
    std::optional<QMargins> knownFrame() const;

signals:
    // A placed tool window moved or changed its size after it took its place.
    void placeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect workArea() const;
    ToolWindowLayout measure() const;
    void placeMainWindow();
    // Moves `window` to its planned client position, kept on the work area (which the plan then records).
    void place(QWidget* window);
    // The entry of `positions` that belongs to `window`.
    QPoint* slotFor(ToolWindowPositions& positions, const QObject* window) const;
    void arrangeInspectors();
    void settle(int attemptsLeft);

    QMainWindow& main_;
    PlacedWindows windows_;
    ToolWindowPositions planned_;
    bool firstStart_ = false;
    std::optional<QMargins> storedFrame_;
    QRect placedMain_; // where a first start put the main window
    QSet<QObject*> placed_;
};

} // namespace morlo
