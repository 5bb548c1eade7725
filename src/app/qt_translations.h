#pragma once
// Qt's own texts (the buttons of message boxes, key names in menus, the standard file, font and colour
// dialogs) in the language the editor's texts are shown in. They come from Qt's translation files
// (Debian's qt6-translations-l10n), found where Qt's installation keeps them.

#include <QLocale>
#include <memory>

class QTranslator;

namespace morlo {

class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();

    // Shows Qt's texts in `language`: English, AnyLanguage or a language Qt has no translation for brings
    // back Qt's built-in English texts. Returns whether a translation is in use.
    bool use(QLocale::Language language);

private:
    std::unique_ptr<QTranslator> translator_;
};

} // namespace morlo
