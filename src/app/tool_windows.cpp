/*
 * Builds the help window, the about box and the progress window once, as children of the main
 * window, and keeps them in a private struct behind a unique pointer. Relabelling and showing are
 * then forwarded to them: the about box runs modally over its parent, while help only shows its
 * contents.
 */
#include "app/tool_windows.h"

#include "app/about_box.h"
#include "app/help_window.h"
#include "app/program_folders.h"
#include "widgets/progress_window.h"
#include "lang/shown_texts.h"
#include "widgets/modal_dialogs.h"

namespace morlo {

struct ToolWindows::Windows {
    AboutBox* about = nullptr;
    HelpWindow* help = nullptr;
    ProgressWindow* progress = nullptr;
};

ToolWindows::ToolWindows(QWidget* mainWindow) : windows_(std::make_unique<Windows>()) {
    // Created once, owned by the main window, and only shown and hidden afterwards.
    windows_->about = new AboutBox(mainWindow);
    windows_->help = new HelpWindow(ProgramFolder(QStringLiteral("help")), mainWindow);
    windows_->progress = new ProgressWindow(mainWindow);
}

// Defined here, where Windows is complete, so that the unique_ptr can delete it.
ToolWindows::~ToolWindows() = default;

void ToolWindows::setTexts(const ShownTexts& texts) {
    windows_->about->setTexts(texts);
    windows_->help->setTexts(texts);
    // The progress window takes two chosen texts, where the other two windows take the whole text
    // set.
    windows_->progress->setTexts(texts["accProgress"], texts["msgCancel"]);
}

void ToolWindows::showHelp() {
    windows_->help->showContents();
}

void ToolWindows::showAbout() {
    ExecModal(*windows_->about, DialogOpener(windows_->about->parentWidget()));
}

ProgressWindow& ToolWindows::progressWindow() const {
    return *windows_->progress;
}

} // namespace morlo
