#pragma once
// Where the four placed tool windows (frames inspector, object inspector, GIF export dialog, palette window)
// go on a first start: both inspectors at the right edge of the main window, the object inspector below the
// frames inspector; the export dialog and the palette window side by side near the bottom left.

#include <QPoint>
#include <QRect>

namespace morlo {

struct ToolWindowPositions {
    QPoint framesInspector;
    QPoint objectInspector;
    QPoint gifExport;
    QPoint palette;
};

// The main window as placed on the work area, measured after it was placed.
struct MainWindowMetrics {
    QRect frame;              // left, top, width and height of the window with its frame
    int clientHeight = 0;     // height inside the frame
    int borderWidth = 0;      // (frame width - client width) div 2
    int menuDockHeight = 0;   // height of the menu bar and toolbars above the work space
    int statusBarHeight = 0;  // height of the status bar
    int workAreaBottom = 0;   // bottom edge of the desktop's work area
    int inspectorWidth = 182; // width of the inspectors, which stand flush with the right edge
};

ToolWindowPositions DefaultToolWindowPositions(const MainWindowMetrics& metrics);

} // namespace morlo
