#pragma once
// Which text of the object inspector stands on which of its controls, as data, and the one function that
// puts the texts of a language on them.

#include "inspect/inspector_texts.h"

class QWidget;

namespace morlo {

// Puts `texts` on the labels, check boxes, buttons and titles of the inspector `inspector` and names its
// rows for screen readers again. The shape group's title and radius label follow the shown object and are
// set when it is shown; the lists are filled there too.
void RelabelObjectInspector(QWidget* inspector, const InspectorTexts& texts);

} // namespace morlo
