#pragma once
// The table of every user-visible text of the editor: its language key, its English text and how a value
// from a language file is shown. The English texts are built in; a language file replaces them key by key.

#include <QString>
#include <span>

namespace morlo {

// How a language file's value v is shown; the English text already has this form.
enum class Shown {
    Value,         // v
    LeadingSpace,  // " " v (window titles)
    Padded,        // " " v " " (group titles)
    Colon,         // v ":"
    ColonSpace,    // v ": "
    Ellipsis,      // v "..."
    Chevrons,      // v " >>"
    ProductSuffix, // v " Morlo GIF Creator"
};

struct TextEntry {
    // Names the place where the text is shown; equal to the key except where one key is shown in two
    // forms (the key "lblTransp" labels the inspectors' rows and, as "lblTransp.export", a check box).
    const char* id;
    const char* key;     // the language file's key; case-sensitive
    const char* english; // what is shown without a language file
    Shown shown;
};

// Every entry, grouped by window. Ids are unique; a key may serve several ids.
std::span<const TextEntry> TextTable();
const TextEntry* FindTextEntry(const QString& id);

// The displayed text for a file's value.
QString ComposeShown(Shown shown, const QString& value);
// The value a language file gives to show the English text: the English text without what the
// composition adds ("Left:" gives "Left"). The translation template holds these values.
QString EnglishValue(const TextEntry& entry);

} // namespace morlo
