/*
 * Reads and writes the canvas settings through QSettings, one key at a time. Each key falls back
 * to its own CanvasSettings default, and the grid size is clamped to its limits.
 */
#include "document/canvas_settings.h"

#include <QSettings>
#include <algorithm>

namespace morlo {

CanvasSettings ReadCanvasSettings(QSettings& settings) {
    CanvasSettings values;
    const auto flag = [&settings](const char* key, bool fallback) {
        const QVariant stored = settings.value(QLatin1String(key));
        // A value that is missing or cannot convert to bool keeps the default instead of reading
        // as false.
        return stored.isValid() && stored.canConvert<bool>() ? stored.toBool() : fallback;
    };
    values.snapToObjects = flag("SnapToObjects", values.snapToObjects);
    values.showGrid = flag("ShowGrid", values.showGrid);
    values.snapToGrid = flag("SnapToGrid", values.snapToGrid);
    bool ok = false;
    const int size = settings.value(QStringLiteral("GridSize")).toInt(&ok);
    // A missing or non-numeric GridSize keeps the default. A stored 1 becomes 2 and 900 becomes
    // 500.
    if (ok)
        values.gridSize = std::clamp(size, kMinGridSize, kMaxGridSize);
    return values;
}

void WriteCanvasSettings(QSettings& settings, const CanvasSettings& values) {
    settings.setValue(QStringLiteral("SnapToObjects"), values.snapToObjects);
    settings.setValue(QStringLiteral("ShowGrid"), values.showGrid);
    settings.setValue(QStringLiteral("SnapToGrid"), values.snapToGrid);
    // The size is clamped on write too, so the file never holds a size that reading would change.
    settings.setValue(QStringLiteral("GridSize"), std::clamp(values.gridSize, kMinGridSize, kMaxGridSize));
}

} // namespace morlo
