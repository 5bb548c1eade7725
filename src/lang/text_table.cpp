/*
 * Holds the table of every text the editor shows, and the rules that turn a bare value into the
 * shown text. Each entry has a text id, the key a language file is asked for, the English text and
 * a Shown kind. An id is what FindTextEntry and ShownTexts look up; it can differ from the key
 * where one key serves two ids, as "lblTransp" does for "lblTransp.export". Affix gives the
 * characters a kind adds before and after the value. ComposeShown adds them to a translated value,
 * and EnglishValue strips them from an English text. For English texts that start and end with
 * their affixes, the two functions undo each other.
 */
#include "lang/text_table.h"

namespace morlo {
namespace {

using enum Shown;

// clang-format off
const TextEntry kTable[] = {
    // Main window: menus, toolbars and the canvas menu.
    {"frmMain", "frmMain", "Morlo GIF Creator v.2.1 - Velmoran", Value},
    {"mnuFile", "mnuFile", "File", Value},
    {"mnuNew", "mnuNew", "New Project", Value},
    {"mnuOpen", "mnuOpen", "Open Project...", Value},
    {"mnuSave", "mnuSave", "Save", Value},
    {"mnuSaveAs", "mnuSaveAs", "Save Project As...", Value},
    {"mnuImportGIF", "mnuImportGIF", "Import Animated GIF...", Ellipsis},
    {"lblGifFiles", "lblGifFiles", "GIF images", Value},
    {"msgImportGifAppend", "msgImportGifAppend",
     "Append the frames of %f to the active project? No makes a new project of them.", Value},
    {"msgImportGifFailed", "msgImportGifFailed", "Could not import %f.", Value},
    {"msgImportGifDone", "msgImportGifDone", "%f frames imported", Value},
    {"mnuClose", "mnuClose", "Close", Value},
    {"mnuCloseAll", "mnuCloseAll", "Close All", Value},
    {"mnuRecentFiles", "mnuRecentFiles", "Recent Files", Value},
    {"mnuExit", "mnuExit", "Exit", Value},
    {"mnuEdit", "mnuEdit", "Edit", Value},
    {"mnuUndo", "mnuUndo", "Undo", Value},
    {"mnuRedo", "mnuRedo", "Redo", Value},
    {"msgUndoStep", "msgUndoStep", "Undo %f", Value},
    {"msgRedoStep", "msgRedoStep", "Redo %f", Value},
    {"mnuCopyObj", "mnuCopyObj", "Copy", Value},
    {"mnuPasteObj", "mnuPasteObj", "Paste", Value},
    {"mnuCopyFrame", "mnuCopyFrame", "Copy Frame", Value},
    {"mnuPasteFrame", "mnuPasteFrame", "Paste Frame", Value},
    {"mnuInsert", "mnuInsert", "Add a New Frame", Value},
    {"mnuRemove", "mnuRemove", "Remove the Current Frame", Value},
    {"mnuReverse", "mnuReverse", "Reverse Frame Order", Value},
    {"mnuDuplicateFrames", "mnuDuplicateFrames", "Duplicate Frames", Value},
    {"mnuRemoveFrames", "mnuRemoveFrames", "Remove Selected Frames", Value},
    {"mnuFrameDelay", "mnuFrameDelay", "Set Delay...", Ellipsis},
    {"mnuTween", "mnuTween", "Tween Frames...", Ellipsis},
    {"mnuView", "mnuView", "View", Value},
    {"mnuNext", "mnuNext", "Next Frame", Value},
    {"mnuPrev", "mnuPrev", "Previous Frame", Value},
    {"mnuFirst", "mnuFirst", "First Frame", Value},
    {"mnuLast", "mnuLast", "Last Frame", Value},
    {"mnuZoom", "mnuZoom", "Zoom", Value},
    {"mnuZoomIn", "mnuZoomIn", "Zoom In", Value},
    {"mnuZoomOut", "mnuZoomOut", "Zoom Out", Value},
    {"mnuZoom100", "mnuZoom100", "Actual Size (100 %)", Value},
    {"mnuZoomFit", "mnuZoomFit", "Fit to Window", Value},
    {"mnuShowGrid", "mnuShowGrid", "Show Grid", Value},
    {"mnuSnapToGrid", "mnuSnapToGrid", "Snap to Grid", Value},
    {"mnuGridSize", "mnuGridSize", "Grid Size...", Value},
    {"mnuSnapToObjects", "mnuSnapToObjects", "Snap to Frame and Objects", Value},
    {"msgGridSize", "msgGridSize", "Grid size in pixels:", Value},
    {"accZoom", "accZoom", "Zoom", Value},
    {"accCanvasScrollX", "accCanvasScrollX", "Scroll the frame sideways", Value},
    {"accCanvasScrollY", "accCanvasScrollY", "Scroll the frame up and down", Value},
    {"mnuSelectAll", "mnuSelectAll", "Select All", Value},
    {"msgObjectsSelected", "msgObjectsSelected", "%f objects selected", Value},
    {"accSelection", "accSelection", "Selection", Value},
    {"mnuArrange", "mnuArrange", "Arrange", Value},
    {"lblArrangeToolbar", "lblArrangeToolbar", "Arrange toolbar", Value},
    {"mnuAlignLeft", "mnuAlignLeft", "Align Left", Value},
    {"mnuAlignCentre", "mnuAlignCentre", "Align Centre", Value},
    {"mnuAlignRight", "mnuAlignRight", "Align Right", Value},
    {"mnuAlignTop", "mnuAlignTop", "Align Top", Value},
    {"mnuAlignMiddle", "mnuAlignMiddle", "Align Middle", Value},
    {"mnuAlignBottom", "mnuAlignBottom", "Align Bottom", Value},
    {"mnuDistributeH", "mnuDistributeH", "Distribute Horizontally", Value},
    {"mnuDistributeV", "mnuDistributeV", "Distribute Vertically", Value},
    {"mnuPlay", "mnuPlay", "Play / Pause", Value},
    {"mnuOnionSkin", "mnuOnionSkin", "Onion Skin", Value},
    {"mnuOnionSkinNext", "mnuOnionSkinNext", "Onion Skin: Next Frame Too", Value},
    {"mnuOnionStrength", "mnuOnionStrength", "Onion Skin Strength", Value},
    {"mnuOnionFaint", "mnuOnionFaint", "Faint", Value},
    {"mnuOnionMedium", "mnuOnionMedium", "Medium", Value},
    {"mnuOnionStrong", "mnuOnionStrong", "Strong", Value},
    {"mnuCreateGIF", "mnuCreateGIF", "Create GIF", Value},
    {"mnuLanguage", "mnuLanguage", "Select Language", Value},
    {"mnuWindow", "mnuWindow", "Window", Value},
    {"mnuCascade", "mnuCascade", "Cascade", Value},
    {"mnuTile", "mnuTile", "Tile", Value},
    {"mnuMinimizeAll", "mnuMinimizeAll", "Minimize All", Value},
    {"mnuHelp", "mnuHelp", "Help", Value},
    {"mnuAbout", "mnuAbout", "About Morlo GIF Creator", ProductSuffix},
    {"mnuSaveAsBMP", "mnuSaveAsBMP", "Export Frame to BMP File...", Value},
    {"mnuSaveAsBMPs", "mnuSaveAsBMPs", "Export all Frames to Set of BMP Files...", Value},
    {"popDelete", "popDelete", "Delete", Value},
    {"popFront", "popFront", "Bring to front", Value},
    {"popBack", "popBack", "Send to back", Value},
    {"btnRectangle", "btnRectangle", "Add new Rectangle", Value},
    {"btnRndRect", "btnRndRect", "Add new Rounded Rectangle", Value},
    {"btnEllipse", "btnEllipse", "Add new Ellipse", Value},
    {"btnPolygon", "btnPolygon", "Add new Polygon", Value},
    {"btnText", "btnText", "Add new Text", Value},
    {"btnPicture", "btnPicture", "Add new Picture", Value},
    {"lblMainToolbar", "lblMainToolbar", "Main toolbar", Value},
    {"lblObjectToolbar", "lblObjectToolbar", "Object toolbar", Value},
    {"accFrameNumber", "accFrameNumber", "Frame number", Value},
    {"hintFrameNumber", "hintFrameNumber", "Frame number: type a number and press Enter to go to that frame", Value},
    {"accProjectWindows", "accProjectWindows", "Project windows", Value},
    {"accFrameCanvas", "accFrameCanvas", "Frame canvas", Value},
    {"accStatus", "accStatus", "Status", Value},
    {"accObjectUnderPointer", "accObjectUnderPointer", "Object under the pointer", Value},
    {"accInformation", "accInformation", "Information", Value},
    {"accFramePosition", "accFramePosition", "Frame position", Value},
    {"msgStatusOK", "msgStatusOK", "OK", Value},
    {"msgStepMove", "msgStepMove", "Move", Value},
    {"msgStepResize", "msgStepResize", "Resize", Value},

    // Frame strip and its delay dialog.
    {"accFrameStrip", "accFrameStrip", "Frames", Value},
    {"accStripFrame", "accStripFrame", "Frame %n, delay %d ms", Value},
    {"lblStripDelay", "lblStripDelay", "%d ms", Value},
    {"msgStepMoveFrames", "msgStepMoveFrames", "Move Frames", Value},
    {"frmFrameDelay", "frmFrameDelay", "Set Delay", Value},
    {"lblFrameDelay", "lblFrameDelay", "Delay (ms):", Colon},

    // Tween dialog.
    {"frmTween", "frmTween", "Tween Frames", Value},
    {"lblTweenStart", "lblTweenStart", "Start frame:", Colon},
    {"lblTweenEnd", "lblTweenEnd", "End frame:", Colon},
    {"lblTweenCount", "lblTweenCount", "In-between frames:", Colon},
    {"lblTweenFill", "lblTweenFill", "Fill the frames between", Value},
    {"lblTweenEasing", "lblTweenEasing", "Easing:", Colon},
    {"lblEaseLinear", "lblEaseLinear", "Linear", Value},
    {"lblEaseIn", "lblEaseIn", "Ease in", Value},
    {"lblEaseOut", "lblEaseOut", "Ease out", Value},
    {"lblEaseInOut", "lblEaseInOut", "Ease in and out", Value},
    {"msgTweenDone", "msgTweenDone", "Tween: %f frames and %k keys written", Value},

    // Object inspector.
    {"frmObjectInsp", "frmObjectInsp", " Object Inspector", LeadingSpace},
    {"accObjects", "accObjects", "Objects", Value},
    {"propEllipse", "propEllipse", " Ellipse ", Padded},
    {"propRect", "propRect", " Rectangle ", Padded},
    {"propRndRect", "propRndRect", " Rounded Rectangle ", Padded},
    {"propPolygon", "propPolygon", " Polygon ", Padded},
    {"propText", "propText", " Text Layer ", Padded},
    {"propPicture", "propPicture", " Picture Layer ", Padded},
    {"lblBackGround", "lblBackGround", " Background ", Padded},
    {"lblFrameBorders", "lblFrameBorders", " Frame borders ", Padded},
    {"msgLeft", "msgLeft", "Left:", Colon},
    {"msgTop", "msgTop", "Top:", Colon},
    {"msgWidth", "msgWidth", "Width:", Colon},
    {"msgHeight", "msgHeight", "Height:", Colon},
    {"lblAngle", "lblAngle", "Angle:", Colon},
    {"lblTransp", "lblTransp", "Transparency:", Colon},
    {"lblBackCol", "lblBackCol", "Background color:", Colon},
    {"lblFill", "lblFill", "Fill:", Colon},
    {"lblBorder", "lblBorder", "Border:", Colon},
    {"accBorderColor", "accBorderColor", "Border color", Value},
    {"lblGradCol1", "lblGradCol1", "Gradient color 1:", Colon},
    {"lblGradCol2", "lblGradCol2", "Gradient color 2:", Colon},
    {"lblRadius", "lblRadius", "Radius:", Colon},
    {"lblPoints", "lblPoints", "Points:", Colon},
    {"lblFont", "lblFont", "Font...", Value},
    {"accFontSize", "accFontSize", "Font size", Value},
    {"accFontColor", "accFontColor", "Font color", Value},
    {"lblText", "lblText", "Text:", Colon},
    {"lblSpacing", "lblSpacing", "Spacing:", Colon},
    {"lblAutoSize", "lblAutoSize", "Auto size", Value},
    {"lblAntialiasing", "lblAntialiasing", "Antialiasing", Value},
    {"lblVisible", "lblVisible", "Visible", Value},
    {"lblLoad", "lblLoad", "Load...", Ellipsis},
    {"msgColor", "msgColor", "Color:", Colon},
    {"lblGrad", "lblGrad", "Gradient:", Colon},
    {"lblAddGrad", "lblAddGrad", "Add gradient", Value},
    {"lblAddBorders", "lblAddBorders", "Add borders", Value},
    {"lblBevel", "lblBevel", "Bevel:", Colon},
    {"lblHighLight", "lblHighLight", "Highlight:", Colon},
    {"lblShadow", "lblShadow", "Shadow:", Colon},
    {"lblInnerStyle", "lblInnerStyle", "Inner style:", Colon},
    {"lblOuterStyle", "lblOuterStyle", "Outer style:", Colon},
    {"lblNone", "lblNone", "None", Value},
    {"lblInset", "lblInset", "Inset", Value},
    {"lblRaised", "lblRaised", "Raised", Value},
    {"lblSolid", "lblSolid", "Solid", Value},
    {"lblGradH", "lblGradH", "Gradient H", Value},
    {"lblGradV", "lblGradV", "Gradient V", Value},
    {"lblGrad2H", "lblGrad2H", "Gradient2 H", Value},
    {"lblGrad2V", "lblGrad2V", "Gradient2 V", Value},
    {"lblTransparentFill", "lblTransparentFill", "Transparent", Value},
    {"lblHorizontal", "lblHorizontal", "Horizontal", Value},
    {"lblVertical", "lblVertical", "Vertical", Value},
    {"lblHorizCenter", "lblHorizCenter", "Horiz.Center", Value},
    {"lblVertCenter", "lblVertCenter", "Vert.Center", Value},
    {"lblApplyToAll", "lblApplyToAll", "Apply to all frames", Value},
    {"accIncrease", "accIncrease", "Increase", Value},
    {"accDecrease", "accDecrease", "Decrease", Value},
    {"msgAllGraphics", "msgAllGraphics", "All graphics", Value},
    {"dlgLoadPicture", "dlgLoadPicture", "Load Picture", Value},
    {"msgCouldNotLoadPicture", "msgCouldNotLoadPicture", "Could not load the picture %f", Value},

    // Object kinds and the status readout.
    {"objObject", "objObject", "Object", Value},
    {"objMainBackgr", "objMainBackgr", "Main Background", Value},
    {"objText", "objText", "Text", Value},
    {"objEllipse", "objEllipse", "Ellipse", Value},
    {"objRect", "objRect", "Rectangle", Value},
    {"objRndRect", "objRndRect", "Rounded Rectangle", Value},
    {"objPolygon", "objPolygon", "Polygon", Value},
    {"objPicture", "objPicture", "Picture", Value},

    // Frames inspector.
    {"frmFramesInspector", "frmFramesInspector", " Frames Inspector", LeadingSpace},
    {"grFramesInspector", "grFramesInspector", " Frame properties ", Padded},
    {"lblDelay", "lblDelay", "Delay, ms.:", Colon},
    {"lblDesktop", "lblDesktop", "Desktop color:", Colon},
    {"lblFrame", "lblFrame", "Frame", Value},
    {"msgFrameOf", "msgFrameOf", "Frame %f1 of %f2", Value},
    {"accFrames", "accFrames", "Frames", Value},
    {"msgFramesSkipped", "msgFramesSkipped", "%f frame(s) left unchanged: they do not hold this object", Value},

    // GIF export dialog, preview and palette windows, frame export.
    {"frmGIFExport", "frmGIFExport", " GIF Export", LeadingSpace},
    {"grColors", "grColors", " Colors per Frame ", Padded},
    {"rb256", "rb256", "256 colors", Value},
    {"rb128", "rb128", "128 colors", Value},
    {"rb64", "rb64", "64 colors", Value},
    {"rb32", "rb32", "32 colors", Value},
    {"rb16", "rb16", "16 colors", Value},
    {"rb8", "rb8", "8 colors", Value},
    {"lblLoop", "lblLoop", "Loop", Value},
    {"btnSaveGIF", "btnSaveGIF", "Save GIF...", Value},
    {"lblTransp.export", "lblTransp", "Transparent", Value},
    {"lblTranspCol", "lblTranspCol", "Transparent color", Value},
    {"lblSmallerFile", "lblSmallerFile", "Smaller file", Value},
    {"lblQuality", "lblQuality", "Quality", Value},
    {"lblFitUnder", "lblFitUnder", "Fit under", Value},
    {"lblFitUnderOff", "lblFitUnderOff", "off", Value},
    {"lblQualityChosen", "lblQualityChosen", "quality %f1", Value},
    {"frmGIFPalette", "frmGIFPalette", " GIF Palette", LeadingSpace},
    {"popEditColor", "popEditColor", "Edit color...", Ellipsis},
    {"popDeleteColor", "popDeleteColor", "Delete color", Value},
    {"accPaletteCell", "accPaletteCell", "Palette color %f1: %f2", Value},
    {"frmGIFPreview", "frmGIFPreview", "GIF Preview", Value},
    {"accAnimation", "accAnimation", "Animation", Value},
    {"lblFileSize", "lblFileSize", "File size: ", ColonSpace},
    {"lblFrames", "lblFrames", "Frames: ", ColonSpace},
    {"msgColors", "msgColors", "Colors:", Colon},
    {"lblPixels", "lblPixels", "pixels", Value},
    {"lblBytes", "lblBytes", "bytes", Value},
    {"dlgSaveGIF", "dlgSaveGIF", "Save GIF", Value},
    {"dlgGifFilter", "dlgGifFilter", "GIF", Value},
    {"msgCouldNotSaveGIF", "msgCouldNotSaveGIF", "The file %f1 could not be written.", Value},
    {"btnSaveWebP", "btnSaveWebP", "Save as WebP...", Value},
    {"btnSaveAPNG", "btnSaveAPNG", "Save as APNG...", Value},
    {"dlgSaveWebP", "dlgSaveWebP", "Save WebP", Value},
    {"dlgSaveAPNG", "dlgSaveAPNG", "Save APNG", Value},
    {"dlgWebpFilter", "dlgWebpFilter", "Animated WebP", Value},
    {"dlgApngFilter", "dlgApngFilter", "Animated PNG", Value},
    {"frmSaveAnimation", "frmSaveAnimation", "Writing the animation", Value},
    {"frmCalcPreview", "frmCalcPreview", "Calculating preview", Value},
    {"msgBMPExport", "msgBMPExport", "BMP Exporting", Value},
    {"accProgress", "accProgress", "Progress", Value},
    {"msgTryingQuality", "msgTryingQuality", "Trying quality %f1 (%f2 of %f3)", Value},
    {"msgFileCreated", "msgFileCreated", "The file %f1 has been successfully created!", Value},
    {"msgSelectFolder", "msgSelectFolder", "Select folder:", Colon},
    {"msgCouldNotWrite", "msgCouldNotWrite", "Could not write file to output folder %f . Check permissions or remove write protection.", Value},
    {"dlgBmpFilter", "dlgBmpFilter", "BMP", Value},
    {"msgNoTempFolder", "msgNoTempFolder", "The frames cannot be built without the temporary folder.", Value},

    // Colour dialog.
    {"frmSelectColor", "frmSelectColor", " Select Color", LeadingSpace},
    {"btnCalc", "btnCalc", "Gradient Calculator >>", Chevrons},
    {"btnStoreColors", "btnStoreColors", "Store Gradient Colors", Value},
    {"lblStartColor", "lblStartColor", "Start Color:", Colon},
    {"lblEndColor", "lblEndColor", "End Color:", Colon},
    {"msgOK", "msgOK", "OK", Value},
    {"msgCancel", "msgCancel", "Cancel", Value},
    {"msgInvalidHex", "msgInvalidHex", "%f is not a valid color value. Enter a HEX value (#RRGGBB).", Value},
    {"accHexField", "accHexField", "Color as #RRGGBB", Value},
    {"accChosenColor", "accChosenColor", "Chosen color", Value},
    {"accFixedColors", "accFixedColors", "Fixed colors", Value},
    {"accGradientColors", "accGradientColors", "Gradient colors", Value},
    {"accRed", "accRed", "Red", Value},
    {"accGreen", "accGreen", "Green", Value},
    {"accBlue", "accBlue", "Blue", Value},
    {"lblRedShort", "lblRedShort", "R:", Colon},
    {"lblGreenShort", "lblGreenShort", "G:", Colon},
    {"lblBlueShort", "lblBlueShort", "B:", Colon},
    {"accHue", "accHue", "Hue", Value},
    {"accSaturationBrightness", "accSaturationBrightness", "Saturation and brightness", Value},

    // Projects: files, dialogs and messages.
    {"msgCouldNotOpen", "msgCouldNotOpen", "Could not open the file %f", Value},
    {"msgSaveChanges", "msgSaveChanges", "Save changes to %f before closing?", Value},
    {"msgWait", "msgWait", "Please wait...", Ellipsis},
    {"msgCouldNotSave", "msgCouldNotSave", "Could not save %f", Value},
    {"msgSampleKept", "msgSampleKept", "%f is one of the samples that come with Morlo, which stay as they are.", Value},
    {"msgFileReadOnly", "msgFileReadOnly", "The file %f is read-only.", Value},
    {"msgFolderReadOnly", "msgFolderReadOnly", "The folder %f does not let you add or replace files.", Value},
    {"msgSaveElsewhere", "msgSaveElsewhere", "Save the project under another name?", Value},
    {"msgPasteObjectFailed", "msgPasteObjectFailed", "The clipboard's object could not be pasted.", Value},
    {"msgPasteFrameFailed", "msgPasteFrameFailed", "The clipboard's frame could not be pasted.", Value},
    {"dlgOpenProject", "dlgOpenProject", "Open Project", Value},
    {"dlgSaveProjectAs", "dlgSaveProjectAs", "Save Project As", Value},
    {"dlgExportFrame", "dlgExportFrame", "Export Frame to BMP File", Value},
    {"dlgProjectFilter", "dlgProjectFilter", "Morlo project files", Value},
    {"accProjectPreview", "accProjectPreview", "Project preview", Value},
    {"accFirstFramePreview", "accFirstFramePreview", "Preview of the first frame", Value},
    {"accFrameSize", "accFrameSize", "Frame size", Value},
    {"msgFrameTooHeavy", "msgFrameTooHeavy",
     "Some objects of this frame are not shown: drawing all of them would need more than 384 MiB of memory "
     "or more than a few seconds. Hide, shrink or remove some of them.", Value},
    {"msgChangedOnDisk", "msgChangedOnDisk",
     "%f was changed on disk since it was opened or last saved here. Replace it with this window's project?",
     Value},
    // Recovery of unsaved work after a crash.
    {"frmRecovery", "frmRecovery", "Recover Unsaved Work", Value},
    {"lblRecovery", "lblRecovery",
     "Morlo ended without saving these projects. Restore them to go on where you left off.", Value},
    {"colRecoveryProject", "colRecoveryProject", "Project", Value},
    {"colRecoveryTime", "colRecoveryTime", "Last change", Value},
    {"colRecoveryPath", "colRecoveryPath", "Path", Value},
    {"btnRestore", "btnRestore", "&Restore", Value},
    {"btnDiscardRecovery", "btnDiscardRecovery", "&Discard", Value},
    {"accRecoveryList", "accRecoveryList", "Unsaved projects", Value},

    // Help window and about box.
    {"frmHelp", "frmHelp", "Morlo Help", Value},
    {"btnHelpBack", "btnHelpBack", "< &Back", Value},
    {"btnHelpForward", "btnHelpForward", "&Forward >", Value},
    {"btnHelpContents", "btnHelpContents", "&Contents", Value},
    {"accHelpBack", "accHelpBack", "Back", Value},
    {"accHelpForward", "accHelpForward", "Forward", Value},
    {"accHelpContents", "accHelpContents", "Contents", Value},
    {"accHelpPage", "accHelpPage", "Help page", Value},
    {"lblVersion", "lblVersion", "Version %f", Value},
    {"lblDescription", "lblDescription", "An editor for small animated GIF images such as web banners.", Value},
    {"lblQtVersion", "lblQtVersion", "Built with Qt %f1, running on Qt %f2", Value},
    {"accAppIcon", "accAppIcon", "Morlo GIF Creator icon", Value},
};
// clang-format on

QString Affix(Shown shown, bool leading) {
    // Each kind has a leading and a trailing affix, and `leading` picks which one to return.
    // Padded is the only kind with a space on both sides, and LeadingSpace has only a leading one.
    // Colon, ColonSpace, Ellipsis, Chevrons and ProductSuffix have only trailing ones.
    switch (shown) {
    case LeadingSpace:
        // Example: the value "Object Inspector" is shown as " Object Inspector".
        return leading ? QStringLiteral(" ") : QString();
    case Padded:
        // Group box captions: "Ellipse" is shown as " Ellipse ".
        return QStringLiteral(" ");
    case Colon:
        // Example: "Left" is shown as "Left:".
        return leading ? QString() : QStringLiteral(":");
    case ColonSpace:
        // The trailing space is part of the shown text: "Frames" becomes "Frames: ".
        return leading ? QString() : QStringLiteral(": ");
    case Ellipsis:
        // Example: "Load" becomes "Load...".
        return leading ? QString() : QStringLiteral("...");
    case Chevrons:
        // The affix starts with a space: "Gradient Calculator" becomes "Gradient Calculator >>".
        return leading ? QString() : QStringLiteral(" >>");
    case ProductSuffix:
        // The product name, with a space in front, is appended to the value, so the value of the
        // About entry holds only the words before the name.
        return leading ? QString() : QStringLiteral(" Morlo GIF Creator");
    case Value:
        // Value adds nothing on either side, and leaving the switch reaches the empty return.
        break;
    }
    // The same empty result covers any Shown value the switch does not list.
    return {};
}

} // namespace

// The span covers the whole static array in table order, the order both ShownTexts constructors
// walk.
std::span<const TextEntry> TextTable() {
    return kTable;
}

// Linear search on the id field only, case-sensitive. A key such as "lblTransp" finds its own
// entry and never "lblTransp.export". The first matching entry wins, and an unknown id gives
// nullptr.
const TextEntry* FindTextEntry(const QString& id) {
    // Each call walks the table from its start, and nothing caches the result.
    for (const TextEntry& entry : kTable) {
        if (id == QLatin1String(entry.id))
            return &entry;
    }
    return nullptr;
}

// ShownTexts passes each translated value through here, so the kind's spaces and punctuation are
// added whatever the value holds.
QString ComposeShown(Shown shown, const QString& value) {
    // Example: Colon with "Width" gives "Width:", and Padded with an empty value gives two spaces.
    return Affix(shown, true) + value + Affix(shown, false);
}

// Recovers from the English text the bare value that ComposeShown would need. The kind's affixes
// are stripped only when both are present.
QString EnglishValue(const TextEntry& entry) {
    const QString english = QString::fromUtf8(entry.english);
    // For Value both affixes are empty, so the test below always passes and the whole text is
    // kept.
    const QString lead = Affix(entry.shown, true);
    const QString tail = Affix(entry.shown, false);
    // The size check stops one character from serving both affixes. A Padded text of a single
    // space starts and ends with " " but is shorter than two characters, so it comes back whole.
    if (english.startsWith(lead) && english.endsWith(tail) && english.size() >= lead.size() + tail.size())
        return english.mid(lead.size(), english.size() - lead.size() - tail.size());
    // Reached when the English text lacks one of its kind's affixes; the text is then returned
    // unchanged.
    return english;
}

} // namespace morlo
