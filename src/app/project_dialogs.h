#pragma once
// The file dialogs of the project and export commands: Open and Save As with a preview of the selected
// project file, the save dialog of one exported frame and the folder browser of the frame set.
//
// Each Get... function shows its dialog modally and returns the chosen path, or an empty text when the
// user cancels. Titles and filters are in the texts of `texts`. The Make... functions build the same dialogs
// without showing them, so that tests can drive them; the caller owns the dialog.

#include "lang/shown_texts.h"

#include <QString>

class QFileDialog;
class QWidget;

namespace morlo {

class ProjectPreview;
class TempFolder;
struct RenderContext;

// Open: project files (*.mrp, *.lbl) that exist, starting in `startFolder`, with the preview panel.
QFileDialog* MakeOpenProjectDialog(QWidget* parent, const QString& startFolder, TempFolder& temp,
                                   const RenderContext& context, const ShownTexts& texts = EnglishTexts());
QString GetOpenProjectPath(QWidget* parent, const QString& startFolder, TempFolder& temp,
                           const RenderContext& context, const ShownTexts& texts = EnglishTexts());

// Save As: proposes `proposedPath` (folder and name), asks before overwriting, appends ".mrp" to a name
// typed without a suffix, with the preview panel.
QFileDialog* MakeSaveProjectDialog(QWidget* parent, const QString& proposedPath, TempFolder& temp,
                                   const RenderContext& context, const ShownTexts& texts = EnglishTexts());
QString GetSaveProjectPath(QWidget* parent, const QString& proposedPath, TempFolder& temp,
                           const RenderContext& context, const ShownTexts& texts = EnglishTexts());

// Export of one frame: proposes `proposedPath`, asks before overwriting, needs an existing folder, appends
// ".bmp" to a name typed without a suffix (the file is always written as BMP).
QFileDialog* MakeBmpSaveDialog(QWidget* parent, const QString& proposedPath,
                               const ShownTexts& texts = EnglishTexts());
QString GetBmpSavePath(QWidget* parent, const QString& proposedPath,
                       const ShownTexts& texts = EnglishTexts());

// Export of every frame: an existing folder, starting in `startFolder`.
QFileDialog* MakeExportFolderDialog(QWidget* parent, const QString& startFolder,
                                    const ShownTexts& texts = EnglishTexts());
QString GetExportFolder(QWidget* parent, const QString& startFolder,
                        const ShownTexts& texts = EnglishTexts());

// The preview panel of a dialog made above; null for the dialogs without one.
ProjectPreview* PreviewOf(const QFileDialog* dialog);

} // namespace morlo
