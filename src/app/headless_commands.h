#pragma once
// The export commands of the command line: the same project and GIF code as the editor, without a window.
// Each returns the process exit status: 0 success, 1 failure (one line on standard error naming the file
// and the reason).

#include <QString>
#include <optional>

namespace morlo {

// `smallerFile` overrides the project's choice of the smaller animation (--optimize, --exact).
int ExportGifCommand(const QString& gifPath, const QString& projectPath,
                     std::optional<bool> smallerFile = std::nullopt);
int ExportBmpCommand(const QString& folder, const QString& projectPath);
int ExportFrameCommand(int frameNumber, const QString& bmpPath, const QString& projectPath);
int InfoCommand(const QString& projectPath);

} // namespace morlo
