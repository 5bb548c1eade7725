/*
 * Holds one QString per text of the object inspector's windows, all filled once by the constructor
 * from a shown-texts table, with English as the default table. The struct is a plain value: it is
 * copied into each window that uses it, and ObjectInspector::setTexts replaces its copy wholesale
 * before relabelling and refilling the window.
 */
#pragma once
// The texts of the object inspector, named like their keys in the language table.

#include "lang/shown_texts.h"
#include <QString>

namespace morlo {

struct InspectorTexts {
    // The texts of `shown` (English by default).
    explicit InspectorTexts(const ShownTexts& shown = EnglishTexts());

    // The object inspector's window title.
    QString frmObjectInsp;
    QString propEllipse;
    QString propRect;
    QString propRndRect;
    QString propPolygon;
    QString propText;
    QString propPicture;
    QString lblBackGround;
    QString lblFrameBorders;
    QString msgLeft;
    QString msgTop;
    QString msgWidth;
    QString msgHeight;
    QString lblAngle;
    QString lblTransp;
    QString lblBackCol;
    QString lblFill;
    QString lblBorder;
    QString lblGradCol1;
    QString lblGradCol2;
    QString lblRadius;
    QString lblPoints;
    QString lblFont;
    QString lblText;
    QString lblSpacing;
    QString lblAutoSize;
    QString lblAntialiasing;
    QString lblVisible;
    QString lblLoad;
    QString msgColor;
    QString lblGrad;
    QString lblAddGrad;
    QString lblAddBorders;
    QString lblBevel;
    QString lblHighLight;
    QString lblShadow;
    QString lblInnerStyle;
    QString lblOuterStyle;
    // lblNone, lblInset and lblRaised are, in that order, the items of both CB_InnerStyle4 and
    // CB_OuterStyle4.
    QString lblNone;
    QString lblInset;
    QString lblRaised;
    // lblSolid to lblGrad2V are the items of CB_Fill2 in this order; CB_Fill1 has the same five
    // plus transparentFill as a sixth.
    QString lblSolid;
    QString lblGradH;
    QString lblGradV;
    QString lblGrad2H;
    QString lblGrad2V;
    // lblHorizontal to lblVertCenter are, in this order, the items of CB_Gradient4.
    QString lblHorizontal;
    QString lblVertical;
    QString lblHorizCenter;
    QString lblVertCenter;
    // The arrows' caption, which applyToAllCaption hands on to name the history step of applying a
    // row to all frames.
    QString lblApplyToAll;
    QString msgAllGraphics;
    // The obj* texts replace the kind words of layer lines in the CB_Objects entries.
    QString objMainBackgr;
    QString objText;
    QString objEllipse;
    QString objRect;
    QString objRndRect;
    QString objPolygon;
    QString objPicture;
    // The only field whose key differs from its name.
    QString transparentFill;
    // Names for screen readers; accObjects names CB_Objects.
    QString accObjects;
    QString accBorderColor;
    QString accFontSize;
    QString accFontColor;
    QString accIncrease;
    QString accDecrease;
};

} // namespace morlo
