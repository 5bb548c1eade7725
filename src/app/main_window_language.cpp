// The main window's languages: the Language menu, finding the language files, the choice kept in the
// settings, and relabelling every window in the chosen language.

#include "app/command_table.h"
#include "app/main_window.h"
#include "app/program_folders.h"
#include "app/project_window.h"
#include "app/tool_windows.h"
#include "app/translate_dialog.h"
#include "canvas/canvas_widget.h"
#include "canvas/frame_strip.h"
#include "color/color_dialog.h"
#include "inspect/frames_inspector.h"
#include "inspect/object_inspector.h"
#include "lang/language_file.h"
#include "lang/language_search.h"
#include "lang/language_settings.h"
#include "lang/language_table.h"
#include "lang/translation_template.h"
#include "model/frame_texts.h"
#include "model/message_text.h"
#include "model/stored_settings.h"
#include "widgets/plain_text.h"
#include "widgets/value_label.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QSettings>
#include <QToolBar>
#include <QUndoGroup>
#include <algorithm>

namespace morlo {

// Builds the Language submenu: an English-only translate offer and separator, then one checkable
// item per language table entry. Each item is registered in actions_ by object name and in
// languageItems_ by id. Only English starts visible, and check marks are set when the menu opens.
void MainWindow::buildLanguageMenu(QMenu* menu) {
    languageMenu_ = menu->addMenu(texts_.shown["mnuLanguage"]);
    languageMenu_->setObjectName(QStringLiteral("mnuLanguageMenu"));
    languageMenu_->menuAction()->setObjectName(QStringLiteral("mnuLanguage"));
    actions_.insert(QStringLiteral("mnuLanguage"), languageMenu_->menuAction());
    // Its texts stay English: a user who cannot read the present language finds it all the same.
    QAction* translate = languageMenu_->addAction(QStringLiteral("Translate to your language..."));
    translate->setObjectName(QStringLiteral("tbTranslate"));
    actions_.insert(translate->objectName(), translate);
    connect(translate, &QAction::triggered, this, [this] { guarded([this] { startTranslation(); }); });
    QAction* separator = languageMenu_->addSeparator();
    separator->setObjectName(QStringLiteral("tbTranslate2"));
    actions_.insert(separator->objectName(), separator);

    // The table is copied so that sorting changes only the menu order.
    std::vector<LanguageInfo> sorted(LanguageTable().begin(), LanguageTable().end());
    std::sort(sorted.begin(), sorted.end(), [](const LanguageInfo& a, const LanguageInfo& b) {
        // Compares captions without regard to case, so capitalisation does not move a language in
        // the menu.
        return QString::fromLatin1(a.caption).compare(QLatin1String(b.caption), Qt::CaseInsensitive) < 0;
    });
    for (const LanguageInfo& language : sorted) {
        // Language names are never translated.
        QAction* item = languageMenu_->addAction(QString::fromLatin1(language.caption));
        item->setObjectName(QString::fromLatin1(language.itemName));
        item->setCheckable(true);
        // The other languages stay hidden until SearchLanguages finds a file for them.
        item->setVisible(language.id == kEnglish);
        const int id = language.id;
        // The id is captured by value, so each item chooses its own language.
        connect(item, &QAction::triggered, this, [this, id] { guarded([this, id] { chooseLanguage(id); }); });
        languageItems_.insert(id, item);
        actions_.insert(item->objectName(), item);
    }
    // Check marks and the translate offer are worked out each time the menu opens rather than on
    // every change.
    connect(languageMenu_, &QMenu::aboutToShow, this, &MainWindow::fillLanguageMenu);
}

QString MainWindow::languagesFolder() const {
    // An empty configured folder falls back to the program's own Languages folder.
    return options_.languagesFolder.isEmpty() ? ProgramFolder(QStringLiteral("Languages"))
                                              : options_.languagesFolder;
}

void MainWindow::SearchLanguages() {
    // languageFiles_ is keyed by language id, and SetLanguage looks files up there. If this has
    // not run yet, every language other than English falls back to English.
    languageFiles_ = morlo::SearchLanguages(languagesFolder());
    for (auto it = languageItems_.cbegin(); it != languageItems_.cend(); ++it)
        it.value()->setVisible(it.key() == kEnglish || languageFiles_.contains(it.key()));
}

void MainWindow::chooseSystemLanguage() {
    std::unique_ptr<QSettings> user = OpenUserSettings();
    std::unique_ptr<QSettings> machine = OpenMachineSettings();
    // The result goes to language_, the language to show, and is drawn from both user and machine
    // settings.
    language_ = morlo::chooseSystemLanguage(*user, *machine);
}

void MainWindow::SetLanguage() {
    // English is built in, also when a file declares its id; a file that has gone or is refused now
    // leaves English too.
    if (language_ != kEnglish && languageFiles_.contains(language_)) {
        // When the file cannot be read or is refused, control falls through to the English texts
        // below.
        if (const std::optional<QStringList> lines = ReadLanguageFile(languageFiles_.value(language_))) {
            // Qt's own texts follow the locale that matches the chosen language.
            qtTexts_.use(LocaleLanguage(language_));
            applyTexts(ShownTexts(LanguageEntries(*lines)));
            return;
        }
    }
    qtTexts_.use(QLocale::English);
    applyTexts(EnglishTexts());
}

void MainWindow::chooseLanguage(int id) {
    std::unique_ptr<QSettings> user = OpenUserSettings();
    // When the choice cannot be stored, the shown language stays as it was.
    if (!StoreLanguage(*user, id))
        return;
    // The language is read back from the settings the same way as at start instead of being set to
    // id directly, so what is shown matches what was stored.
    chooseSystemLanguage();
    SetLanguage();
}

void MainWindow::fillLanguageMenu() {
    QAction* current = languageItems_.value(language_);
    // A language whose file was not found has a hidden item. English is checked instead, just as
    // SetLanguage then shows English.
    if (!current || !current->isVisible())
        current = languageItems_.value(kEnglish);
    // Only the item of the language being shown stays checked; all others are cleared.
    for (QAction* item : std::as_const(languageItems_))
        item->setChecked(item == current);
    const QAction* system = languageItems_.value(systemLanguage_);
    // The system language counts as translated when its item is visible. English is always
    // visible, so an English system never sees the translate offer.
    const bool translated = system && system->isVisible();
    actions_.value(QStringLiteral("tbTranslate"))->setVisible(!translated);
    actions_.value(QStringLiteral("tbTranslate2"))->setVisible(!translated);
}

void MainWindow::startTranslation() {
    const TranslatePrompt prompt = PrepareTranslation(languagesFolder(), systemLanguage_);
    // An empty name means PrepareTranslation found nothing to offer, so no dialog opens.
    if (!prompt.name.isEmpty())
        translateDialog_->showPrompt(prompt);
}

void MainWindow::applyTexts(const ShownTexts& shown) {
    // texts_ must be set first, because relabel and the project windows below read it.
    texts_ = EditorTexts(shown);
    relabel();
    objectInspector_->setTexts(InspectorTexts(shown));
    framesInspector_->setTexts(FramesInspectorTexts(shown));
    colorDialog_->setTexts(ColorDialogTexts(shown));
    gifWindows_->setTexts(GifWindowTexts(shown));
    tools_->setTexts(shown);
    // Both inspectors stay as wide, whatever the language's texts need.
    framesInspector_->setFixedWidth(
        std::max(framesInspector_->layout()->sizeHint().width(),
                 std::max(objectInspector_->width(), objectInspector_->sizeHint().width())));
    for (ProjectWindow* window : projectWindows()) {
        window->project().SetTexts(texts_.project);
        window->setSaveChangesText(texts_.saveChanges);
        window->setMoveFramesStepName(shown["msgStepMoveFrames"]);
        window->frameStrip().setTexts(FrameStripTexts(shown));
        window->canvas().setAccessibleName(shown["accFrameCanvas"]);
    }
    // The frame list is rebuilt because its entries use the frame word of the new language.
    if (ProjectWindow* window = activeProjectWindow()) {
        const Project& project = window->project();
        framesInspector_->setFrameList(FrameListEntries(project.FrameCount(), texts_.project.frameWord),
                                       project.CurrentFrame());
        activeProjectChanged();
    }
}

void MainWindow::relabel() {
    const ShownTexts& shown = texts_.shown;
    setWindowTitle(texts_.mainCaption);
    for (const MenuSpec& menu : Menus()) {
        // A menu whose action is missing from actions_ is skipped.
        if (auto* item = actions_.value(QStringLiteral("mnu") + menu.word))
            item->setText(MenuTitle(menu, shown));
    }
    for (const CommandSpec& command : Commands()) {
        // A command is looked up first as a menu item and then as a toolbar button; a command with
        // neither is skipped.
        QAction* item = actions_.value(QStringLiteral("mnu") + command.word);
        if (!item)
            item = actions_.value(QStringLiteral("btn") + command.word);
        if (!item)
            continue;
        // A toolbar button's hint is its menu item's caption.
        const QString caption = CommandCaption(command, shown);
        item->setText(caption);
        item->setToolTip(PlainToolTip(caption));
        item->setStatusTip(caption);
        for (QToolBar* bar : {mainToolbar_, objectToolbar_, arrangeToolbar_}) {
            // Only buttons on these three toolbars get the caption as their accessible name.
            if (QWidget* button = bar->widgetForAction(item))
                button->setAccessibleName(caption);
        }
    }
    relabelUndo();
    actions_.value(QStringLiteral("mnuRecentFiles"))->setText(shown["mnuRecentFiles"]);
    actions_.value(QStringLiteral("mnuLanguage"))->setText(shown["mnuLanguage"]);
    actions_.value(QStringLiteral("mnuOnionStrength"))->setText(shown["mnuOnionStrength"]);
    frameMenu_->setAccessibleName(shown["accFrameStrip"]);
    for (const OnionStrength& strength : OnionStrengths())
        actions_.value(QLatin1String(strength.textId))->setText(shown[strength.textId]);
    for (const char* name : {"popFront", "popBack", "popDelete"})
        actions_.value(QLatin1String(name))->setText(shown[name]);
    mainToolbar_->setWindowTitle(shown["lblMainToolbar"]);
    objectToolbar_->setWindowTitle(shown["lblObjectToolbar"]);
    frameNumberBox_->setAccessibleName(shown["accFrameNumber"]);
    frameNumberBox_->setToolTip(PlainToolTip(shown["hintFrameNumber"]));
    // The box is wide enough for frame 9999 in the current frame word plus 16 pixels, and never
    // narrower than 70 pixels.
    frameNumberBox_->setFixedWidth(std::max(70, frameNumberBox_->fontMetrics().horizontalAdvance(
                                                    FrameNumberBoxText(texts_.project.frameWord, 9999)) +
                                                    16));
    mdi_->setAccessibleName(shown["accProjectWindows"]);
    const char* const paneNames[4] = {"accStatus", "accObjectUnderPointer", "accInformation",
                                      "accFramePosition"};
    // The four panes are labelled in order: status, object under the pointer, information, frame
    // position.
    for (int i = 0; i < 4; ++i)
        ShowValueTo(panes_[i], shown[paneNames[i]]);
    relabelCanvasControls();
}

void MainWindow::relabelUndo() {
    const ShownTexts& shown = texts_.shown;
    // With no step to undo or redo, the plain menu caption is used; otherwise the first "%f" in
    // the step text is replaced by the step's name.
    const auto caption = [&shown](const char* plain, const char* withStep, const QString& step) {
        return step.isEmpty() ? shown[plain] : ReplaceFirst(shown[withStep], QStringLiteral("%f"), step);
    };
    actions_.value(QStringLiteral("mnuUndo"))
        ->setText(caption("mnuUndo", "msgUndoStep", undoGroup_->undoText()));
    actions_.value(QStringLiteral("mnuRedo"))
        ->setText(caption("mnuRedo", "msgRedoStep", undoGroup_->redoText()));
}

} // namespace morlo
