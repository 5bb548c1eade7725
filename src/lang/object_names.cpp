/*
 * Turns object kind words into their names in the current language. The names are taken once from
 * a ShownTexts into an ObjectNameTexts, and the object list entries and the status readout are
 * then formatted from them.
 */
#include "lang/object_names.h"

#include "lang/shown_texts.h"
#include "model/object_line.h"

#include <utility>

namespace morlo {

// Each field is replaced by the shown text of its id. Every one of these ids is in the text table,
// so no field falls back to the id itself.
ObjectNameTexts ObjectNameTextsFor(const ShownTexts& shown) {
    ObjectNameTexts texts;
    texts.object = shown["objObject"];
    texts.mainBackground = shown["objMainBackgr"];
    texts.text = shown["objText"];
    texts.ellipse = shown["objEllipse"];
    texts.rectangle = shown["objRect"];
    texts.roundedRectangle = shown["objRndRect"];
    texts.polygon = shown["objPolygon"];
    texts.picture = shown["objPicture"];
    return texts;
}

QString TranslateObjectName(const QString& kind, const ObjectNameTexts& texts) {
    const QString word = kind.trimmed();
    const std::pair<const char*, const QString*> names[] = {{"Text", &texts.text},
                                                            {"Picture", &texts.picture},
                                                            {"Ellipse", &texts.ellipse},
                                                            {"Rectangle", &texts.rectangle},
                                                            {"Rounded Rectangle", &texts.roundedRectangle},
                                                            {"Polygon", &texts.polygon},
                                                            {"Main Background", &texts.mainBackground}};
    for (const auto& [name, text] : names) {
        // The comparison is case-sensitive after trimming, so "ellipse" matches nothing.
        if (word == QLatin1String(name))
            return *text;
    }
    return {};
}

QString ObjectListEntry(int index, const QString& line, const ObjectNameTexts& texts) {
    // An unknown kind still gives the index and the separator, e.g. "4 - " with nothing after it.
    return QStringLiteral("%1 - %2").arg(index).arg(TranslateObjectName(DecodeStr(line, QString()), texts));
}

QString ObjectReadout(int index, const QString& line, const ObjectNameTexts& texts) {
    // The readout is the list entry with the object word and a space in front, so the two always
    // agree.
    return texts.object + QLatin1Char(' ') + ObjectListEntry(index, line, texts);
}

} // namespace morlo
