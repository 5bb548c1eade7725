#include "render/font_names.h"

#include "render/text_layer.h"

#include <QFontInfo>

namespace morlo {

QString DrawnFontFamily(const QString& name) {
    if (name.isEmpty())
        return name;
    // The font as text layers ask for it, so that the family found is the one they draw.
    const QFontInfo drawn(TextLayerFont(name, 16, false, false, false, false));
    return drawn.family().isEmpty() ? name : drawn.family();
}

QString ChosenFontName(const QString& storedName, const QString& chosenFamily) {
    if (chosenFamily.compare(storedName, Qt::CaseInsensitive) == 0 ||
        chosenFamily.compare(DrawnFontFamily(storedName), Qt::CaseInsensitive) == 0)
        return storedName;
    return chosenFamily;
}

} // namespace morlo
