#pragma once
// The canvas's editor settings: snapping to the frame and the objects, the grid (shown, snapped to, its
// size). Stored with the program's other settings, never in a project.

class QSettings;

namespace morlo {

constexpr int kDefaultGridSize = 10;
constexpr int kMinGridSize = 2;
constexpr int kMaxGridSize = 500;

struct CanvasSettings {
    bool snapToObjects = true;
    bool showGrid = false;
    bool snapToGrid = false;
    int gridSize = kDefaultGridSize; // frame pixels, kMinGridSize to kMaxGridSize
    bool operator==(const CanvasSettings&) const = default;
};

// Keys SnapToObjects, ShowGrid, SnapToGrid and GridSize of the settings group; what is missing or cannot be
// read takes the default, a grid size out of range the nearest limit.
CanvasSettings ReadCanvasSettings(QSettings& settings);
void WriteCanvasSettings(QSettings& settings, const CanvasSettings& values);

} // namespace morlo
