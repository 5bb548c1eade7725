#pragma once
// Where the four placed tool windows (frames inspector, object inspector, GIF export dialog, palette window)
// go on a first start, worked out from the real sizes of the windows as they show in the chosen language:
// both inspectors at the right edge of the main window's work space, the frames inspector on top and the
// object inspector below it; the export dialog and the palette window side by side at the bottom left,
// above the status bar and right of the object toolbar. And how a window restored from the settings is
// kept where its title bar can be grabbed.
//
// Positions are those of the windows' client areas (inside the frame a window manager draws), the same as
// the main window's stored geometry, so that storing and restoring them gives the same place whatever the
// frame is like.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace morlo {

struct ToolWindowPositions {
    QPoint framesInspector;
    QPoint objectInspector;
    QPoint gifExport;
    QPoint palette;
};

// The main window as placed on the screen, and the client sizes of the tool windows.
struct ToolWindowLayout {
    QRect workArea;           // the screen's available area
    QRect mainClient;         // the main window's client area, in screen coordinates
    QMargins frame;           // the frame around a window's client area (its title bar on top)
    int barsBottom = 0;       // screen y just below the menu bar and the toolbar
    int statusBarTop = 0;     // screen y of the status bar's top edge
    int leftToolbarRight = 0; // screen x just right of the object toolbar at the left edge
    QSize framesInspector;
    QSize objectInspector;
    QSize gifExport;
    QSize palette;
};

// Client positions of the four tool windows on a first start.
ToolWindowPositions DefaultToolWindowPositions(const ToolWindowLayout& layout);

// The client position nearest to `client` at which a window of `clientSize` in `frame` lies on `workArea`
// whole; a window larger than the work area keeps its frame's top-left corner (the title bar) on it.
QPoint KeepOnWorkArea(QPoint client, QSize clientSize, const QMargins& frame, const QRect& workArea);

// Where a stay-on-top window with the frame `window` goes so that it covers none of `keepVisible` (the
// windows it would hide): where it is when it covers none; else just above them, or just right of them,
// whichever lies on `workArea` whole; else above them as far as the work area allows. Frame rectangles.
QRect PlaceClearOf(const QRect& window, const QList<QRect>& keepVisible, const QRect& workArea);

// Whether `frame` could be one a window manager draws: no side negative or wider than 200 pixels (a wider
// one is a passing state of the framing, or a value that did not come from a frame).
bool IsBelievableWindowFrame(const QMargins& frame);

// A frame as a window manager of the usual kind draws it, for a window it has not framed yet.
inline constexpr QMargins kAssumedWindowFrame{4, 28, 4, 4};

} // namespace morlo
