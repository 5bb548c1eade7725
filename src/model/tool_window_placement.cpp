#include "model/tool_window_placement.h"

namespace morlo {

ToolWindowPositions DefaultToolWindowPositions(const MainWindowMetrics& m) {
    const int b = m.borderWidth;
    // A thick window frame (eight pixels) leaves less room around the docked bars; the offsets make up for
    // it so that the windows still line up with the main window's edges.
    const bool thickFrame = b == 8;
    const int a = thickFrame ? 7 : 2;
    const int c = thickFrame ? 14 : 0;
    const int d = thickFrame ? 10 : 0;
    const int e = thickFrame ? 2 : 0;
    const int left = m.frame.left();
    const int top = m.frame.top();
    const int width = m.frame.width();
    const int height = m.frame.height();

    ToolWindowPositions p;
    p.framesInspector = QPoint(left + width + e - 3 * b - m.inspectorWidth,
                               height + top + m.menuDockHeight + a - m.clientHeight - b);
    p.objectInspector = QPoint(p.framesInspector.x(), p.framesInspector.y() + 6 * b - c + 162);
    p.gifExport = QPoint(left + b + a, m.workAreaBottom + d - m.statusBarHeight - 8 * b - 226);
    p.palette = QPoint(p.gifExport.x() + 2 * b + 180, p.gifExport.y());
    return p;
}

} // namespace morlo
