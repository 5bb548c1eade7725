#pragma once
// The settings the program keeps between runs, under organisation "Velmoran", application "Morlo", group
// "2.1": the main window's bounds, the positions of the four placed tool windows, the Open dialog's folder
// and the recent-files list.

#include "model/tool_window_placement.h"

#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

namespace morlo {

struct WindowSettings {
    QRect mainWindow; // L, T, W, H: the client area
    ToolWindowPositions toolWindows;
    QString lastDir;
    // The frame the window manager drew around the main window (FrameLeft, FrameTop, FrameRight,
    // FrameBottom); none when unknown. The next start takes it for the windows it has not framed yet.
    std::optional<QMargins> frame;
};

// The settings of the current user, opened on the group "2.1".
std::unique_ptr<QSettings> OpenUserSettings();

// The stored window settings, or nullopt when there are none (no "L") or any of them cannot be read as a
// number: the caller then computes the defaults for all of them.
std::optional<WindowSettings> ReadWindowSettings(QSettings& settings);
void WriteWindowSettings(QSettings& settings, const WindowSettings& values);

// MRUD1 to MRUD5; a missing value is an empty slot. Always five entries.
QStringList ReadRecentFiles(QSettings& settings);
void WriteRecentFiles(QSettings& settings, const QStringList& recent);

} // namespace morlo
