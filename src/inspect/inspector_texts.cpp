/*
 * Builds the inspector's texts from a table of shown texts. Each field is looked up under the key
 * of the same name, except transparentFill, whose key is "lblTransparentFill". The struct has no
 * other code: every window that shows these texts reads the fields directly, and a language change
 * means building a new InspectorTexts and handing it on, as ObjectInspector::setTexts does.
 */
#include "inspect/inspector_texts.h"

namespace morlo {

// The initialisers follow the fields' order in the header, which is the order C++ runs them in
// anyway. A new text needs both a field there and an entry here, or it stays empty. The argument
// is only read through its index operator and is not kept after construction, so the texts are
// copies that stay put when the table later changes.
InspectorTexts::InspectorTexts(const ShownTexts& shown)
    : frmObjectInsp(shown["frmObjectInsp"]), propEllipse(shown["propEllipse"]), propRect(shown["propRect"]),
      propRndRect(shown["propRndRect"]), propPolygon(shown["propPolygon"]), propText(shown["propText"]),
      propPicture(shown["propPicture"]), lblBackGround(shown["lblBackGround"]),
      lblFrameBorders(shown["lblFrameBorders"]), msgLeft(shown["msgLeft"]), msgTop(shown["msgTop"]),
      msgWidth(shown["msgWidth"]), msgHeight(shown["msgHeight"]), lblAngle(shown["lblAngle"]),
      lblTransp(shown["lblTransp"]), lblBackCol(shown["lblBackCol"]), lblFill(shown["lblFill"]),
      lblBorder(shown["lblBorder"]), lblGradCol1(shown["lblGradCol1"]), lblGradCol2(shown["lblGradCol2"]),
      lblRadius(shown["lblRadius"]), lblPoints(shown["lblPoints"]), lblFont(shown["lblFont"]),
      lblText(shown["lblText"]), lblSpacing(shown["lblSpacing"]), lblAutoSize(shown["lblAutoSize"]),
      lblAntialiasing(shown["lblAntialiasing"]), lblVisible(shown["lblVisible"]), lblLoad(shown["lblLoad"]),
      msgColor(shown["msgColor"]), lblGrad(shown["lblGrad"]), lblAddGrad(shown["lblAddGrad"]),
      lblAddBorders(shown["lblAddBorders"]), lblBevel(shown["lblBevel"]), lblHighLight(shown["lblHighLight"]),
      lblShadow(shown["lblShadow"]), lblInnerStyle(shown["lblInnerStyle"]),
      lblOuterStyle(shown["lblOuterStyle"]), lblNone(shown["lblNone"]), lblInset(shown["lblInset"]),
      lblRaised(shown["lblRaised"]), lblSolid(shown["lblSolid"]), lblGradH(shown["lblGradH"]),
      lblGradV(shown["lblGradV"]), lblGrad2H(shown["lblGrad2H"]), lblGrad2V(shown["lblGrad2V"]),
      lblHorizontal(shown["lblHorizontal"]), lblVertical(shown["lblVertical"]),
      lblHorizCenter(shown["lblHorizCenter"]), lblVertCenter(shown["lblVertCenter"]),
      lblApplyToAll(shown["lblApplyToAll"]), msgAllGraphics(shown["msgAllGraphics"]),
      objMainBackgr(shown["objMainBackgr"]), objText(shown["objText"]), objEllipse(shown["objEllipse"]),
      objRect(shown["objRect"]), objRndRect(shown["objRndRect"]), objPolygon(shown["objPolygon"]),
      objPicture(shown["objPicture"]), transparentFill(shown["lblTransparentFill"]),
      accObjects(shown["accObjects"]), accBorderColor(shown["accBorderColor"]),
      accFontSize(shown["accFontSize"]), accFontColor(shown["accFontColor"]),
      accIncrease(shown["accIncrease"]), accDecrease(shown["accDecrease"]) {}

} // namespace morlo
