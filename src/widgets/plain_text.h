#pragma once
// Texts of language files and of users are text, not markup: a label or message box that shows one in
// Qt's automatic mode would lay out any HTML it holds (nested tables that take minutes, pictures loaded
// from anywhere, live links). These helpers show such texts as they stand.

#include <QString>

namespace morlo {

// Message boxes show their texts as plain text: see ShowMessage (widgets/modal_dialogs.h).

// A tool tip that shows `text` as it stands: tool tips have no text format of their own and take a text
// that looks like markup for rich text, so such a text is given escaped.
QString PlainToolTip(const QString& text);

} // namespace morlo
