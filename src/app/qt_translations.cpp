/*
 * Installs Qt's own translation for the editor's language, with at most one such translator
 * installed at a time.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace morlo {

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations() {
    // Removing the installed translator before the unique_ptr deletes it leaves the application no
    // pointer to a deleted translator.
    use(QLocale::English);
}

bool QtTranslations::use(QLocale::Language language) {
    // The previous translator is always removed first, so a failed load leaves Qt's built-in
    // English.
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    if (language == QLocale::English || language == QLocale::AnyLanguage || language == QLocale::C)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // "qt_<lang>" gathers the translations of every Qt module the program uses.
    if (!translator->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The translator is installed before ownership moves to translator_; the object itself stays
    // where it is.
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    return true;
}

} // namespace morlo
