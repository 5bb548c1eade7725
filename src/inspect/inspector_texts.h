#pragma once
// The texts of the object inspector, English by default and named like the keys of the language table, so
// that a language can replace them. The last few have no key there yet: they name controls without a
// caption for screen readers.

#include <QString>

namespace morlo {

struct InspectorTexts {
    QString frmObjectInsp = QStringLiteral(" Object Inspector");
    QString propEllipse = QStringLiteral(" Ellipse ");
    QString propRect = QStringLiteral(" Rectangle ");
    QString propRndRect = QStringLiteral(" Rounded Rectangle ");
    QString propPolygon = QStringLiteral(" Polygon ");
    QString propText = QStringLiteral(" Text Layer ");
    QString propPicture = QStringLiteral(" Picture Layer ");
    QString lblBackGround = QStringLiteral(" Background ");
    QString lblFrameBorders = QStringLiteral(" Frame borders ");
    QString msgLeft = QStringLiteral("Left:");
    QString msgTop = QStringLiteral("Top:");
    QString msgWidth = QStringLiteral("Width:");
    QString msgHeight = QStringLiteral("Height:");
    QString lblAngle = QStringLiteral("Angle:");
    QString lblTransp = QStringLiteral("Transparency:");
    QString lblBackCol = QStringLiteral("Background color:");
    QString lblFill = QStringLiteral("Fill:");
    QString lblBorder = QStringLiteral("Border:");
    QString lblGradCol1 = QStringLiteral("Gradient color 1:");
    QString lblGradCol2 = QStringLiteral("Gradient color 2:");
    QString lblRadius = QStringLiteral("Radius:");
    QString lblPoints = QStringLiteral("Points:");
    QString lblFont = QStringLiteral("Font...");
    QString lblText = QStringLiteral("Text:");
    QString lblSpacing = QStringLiteral("Spacing:");
    QString lblAutoSize = QStringLiteral("Auto size");
    QString lblAntialiasing = QStringLiteral("Antialiasing");
    QString lblVisible = QStringLiteral("Visible");
    QString lblLoad = QStringLiteral("Load...");
    QString msgColor = QStringLiteral("Color:");
    QString lblGrad = QStringLiteral("Gradient:");
    QString lblAddGrad = QStringLiteral("Add gradient");
    QString lblAddBorders = QStringLiteral("Add borders");
    QString lblBevel = QStringLiteral("Bevel:");
    QString lblHighLight = QStringLiteral("Highlight:");
    QString lblShadow = QStringLiteral("Shadow:");
    QString lblInnerStyle = QStringLiteral("Inner style:");
    QString lblOuterStyle = QStringLiteral("Outer style:");
    QString lblNone = QStringLiteral("None");
    QString lblInset = QStringLiteral("Inset");
    QString lblRaised = QStringLiteral("Raised");
    QString lblSolid = QStringLiteral("Solid");
    QString lblGradH = QStringLiteral("Gradient H");
    QString lblGradV = QStringLiteral("Gradient V");
    QString lblGrad2H = QStringLiteral("Gradient2 H");
    QString lblGrad2V = QStringLiteral("Gradient2 V");
    QString lblHorizontal = QStringLiteral("Horizontal");
    QString lblVertical = QStringLiteral("Vertical");
    QString lblHorizCenter = QStringLiteral("Horiz.Center");
    QString lblVertCenter = QStringLiteral("Vert.Center");
    QString lblApplyToAll = QStringLiteral("Apply to all frames");
    QString msgAllGraphics = QStringLiteral("All graphics");
    QString objMainBackgr = QStringLiteral("Main Background");
    QString objText = QStringLiteral("Text");
    QString objEllipse = QStringLiteral("Ellipse");
    QString objRect = QStringLiteral("Rectangle");
    QString objRndRect = QStringLiteral("Rounded Rectangle");
    QString objPolygon = QStringLiteral("Polygon");
    QString objPicture = QStringLiteral("Picture");

    // The last fill choice is the renderer's own word, not a language text.
    QString transparentFill = QStringLiteral("Transparent");
    // Names for screen readers of controls that have no caption of their own.
    QString accObjects = QStringLiteral("Objects");
    QString accBorderColor = QStringLiteral("Border color");
    QString accFontSize = QStringLiteral("Font size");
    QString accFontColor = QStringLiteral("Font color");
    QString accIncrease = QStringLiteral("Increase");
    QString accDecrease = QStringLiteral("Decrease");
};

} // namespace morlo
