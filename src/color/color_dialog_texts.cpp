/*
 * Fills the dialog's and the picker's text structs from a ShownTexts table, looking up each field
 * by its own key. ColorDialogTexts passes the same table on to its picker member, so both come
 * from one language. errorTitle is not looked up and keeps its default.
 */
#include "color/color_dialog_texts.h"

namespace morlo {

ColorPickerTexts::ColorPickerTexts(const ShownTexts& shown)
    : red(shown["accRed"]), green(shown["accGreen"]), blue(shown["accBlue"]), redShort(shown["lblRedShort"]),
      greenShort(shown["lblGreenShort"]), blueShort(shown["lblBlueShort"]), hue(shown["accHue"]),
      field(shown["accSaturationBrightness"]) {}

ColorDialogTexts::ColorDialogTexts(const ShownTexts& shown)
    : caption(shown["frmSelectColor"]), calculator(shown["btnCalc"]), storeColors(shown["btnStoreColors"]),
      startColor(shown["lblStartColor"]), endColor(shown["lblEndColor"]), ok(shown["msgOK"]),
      cancel(shown["msgCancel"]), invalidHex(shown["msgInvalidHex"]), hexField(shown["accHexField"]),
      currentColor(shown["accChosenColor"]), fixedColors(shown["accFixedColors"]),
      gradientColors(shown["accGradientColors"]), picker(shown) {}

} // namespace morlo
