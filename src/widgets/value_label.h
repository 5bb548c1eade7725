#pragma once
// Labels that show a changing value (a status pane, a size readout). Screen readers read a label's name,
// so such a label keeps no fixed name of its own: its shown text is its name, and each new text is
// announced as a name change. What the label is for goes into its description.

class QLabel;
class QString;

namespace morlo {

// Makes `label` expose its text as its accessible name and `purpose` as its description.
void ShowValueTo(QLabel* label, const QString& purpose);

} // namespace morlo
