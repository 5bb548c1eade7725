#pragma once
// The names of object kinds as the user reads them, in the current language.

#include <QString>

namespace morlo {

class ShownTexts;

struct ObjectNameTexts {
    QString object = QStringLiteral("Object"); // the word in the status readout
    QString mainBackground = QStringLiteral("Main Background");
    QString text = QStringLiteral("Text");
    QString ellipse = QStringLiteral("Ellipse");
    QString rectangle = QStringLiteral("Rectangle");
    QString roundedRectangle = QStringLiteral("Rounded Rectangle");
    QString polygon = QStringLiteral("Polygon");
    QString picture = QStringLiteral("Picture");
};

// The names in the texts of a language.
ObjectNameTexts ObjectNameTextsFor(const ShownTexts& shown);

// The displayed name of a kind word ("Ellipse", "Main Background"; surrounding spaces ignored); empty for
// any other kind, the border among them.
QString TranslateObjectName(const QString& kind, const ObjectNameTexts& texts);

// The object list entry and the status readout of the object at `index` whose line is `line`:
// "3 - Ellipse" and "Object 3 - Ellipse".
QString ObjectListEntry(int index, const QString& line, const ObjectNameTexts& texts);
QString ObjectReadout(int index, const QString& line, const ObjectNameTexts& texts);

} // namespace morlo
