#pragma once
// Font names as projects store them and as fonts are drawn. A project names the font it was made with
// ("Arial"); fontconfig draws a metric-compatible substitute ("Liberation Sans") that is what a font
// dialog can show and select. Choosing the drawn family again in a dialog keeps the stored name, so that
// OK without a change leaves a text's line as it was.

#include <QString>

namespace morlo {

// The family that text layers draw for the stored font name `name` (the name itself when it is installed).
QString DrawnFontFamily(const QString& name);

// The font name to store after the user chose `chosenFamily` for a text whose line names `storedName`:
// the stored name when the choice is the family drawn for it, else the chosen family.
QString ChosenFontName(const QString& storedName, const QString& chosenFamily);

} // namespace morlo
