// The main window's clipboard commands: objects and frames travel as text, also between running copies.

#include "app/main_window.h"

#include "app/project_window.h"
#include "canvas/canvas_widget.h"
#include "document/clipboard_operations.h"
#include "model/clipboard_texts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace morlo {
namespace {

// Returns an empty text when the application has no clipboard, so the tag checks and pastes below
// find nothing to use.
QString clipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

// Does nothing without a clipboard, and callers are not told whether the text was stored.
void setClipboardText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace

// With no active project window the clipboard is not read and all three commands are disabled;
// otherwise the paste commands depend only on whether the text carries an object or frame tag.
void MainWindow::updatePasteCommands() {
    const ProjectWindow* window = activeProjectWindow();
    const QString text = window ? clipboardText() : QString();
    actions_.value(QStringLiteral("mnuCopyObj"))->setEnabled(window && CanCopyObject(window->project()));
    actions_.value(QStringLiteral("mnuPasteObj"))->setEnabled(window && HasObjectTag(text));
    actions_.value(QStringLiteral("mnuPasteFrame"))->setEnabled(window && HasFrameTag(text));
}

void MainWindow::copyObject() {
    if (ProjectWindow* window = activeProjectWindow()) {
        // Several selected objects travel together.
        const std::vector<int>& selected = window->canvas().selection();
        // With no selected object or only one, the text comes from the project alone through
        // CopyObjectText.
        const QString text = selected.size() > 1 ? CopyObjectsText(window->project(), selected)
                                                 : CopyObjectText(window->project());
        // An empty text leaves whatever the clipboard held, so a failed copy does not wipe an
        // earlier one.
        if (!text.isEmpty())
            setClipboardText(text);
    }
    // Runs even without a window, so the paste commands follow what was just copied.
    updatePasteCommands();
}

void MainWindow::copyFrame() {
    if (const ProjectWindow* window = activeProjectWindow())
        setClipboardText(CopyFrameText(window->project()));
    updatePasteCommands();
}

void MainWindow::pasteObject() {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    // The object lands at the top-left corner of the part of the frame that the window shows.
    window->SetMinMaxXY();
    QString error;
    const int index =
        window->editor().PasteObject(commandCaption(QStringLiteral("mnuPasteObj")), clipboardText(), &error);
    // A negative index means the paste was refused; the reason from PasteObject is shown and the
    // commands are checked again against the clipboard.
    if (index < 0) {
        prompts_.error(texts_.shown["msgPasteObjectFailed"], error);
        updatePasteCommands();
        return;
    }
    // The pasted objects lie from `index` up to the border; all of them are selected.
    std::vector<int> pasted;
    // For example, with index 3 and a live frame of 7 layers, objects 3, 4 and 5 are collected;
    // the last layer is never included.
    for (int object = index; object < window->project().LiveFrame().count() - 1; ++object)
        pasted.push_back(object);
    objectsChanged(*window, pasted);
}

void MainWindow::pasteFrame() {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    QString error;
    if (!window->editor().PasteFrame(commandCaption(QStringLiteral("mnuPasteFrame")), clipboardText(),
                                     &error)) {
        prompts_.error(texts_.shown["msgPasteFrameFailed"], error);
        updatePasteCommands();
        return;
    }
    // After a frame paste the current layer is selected again, so the canvas selection, pop-up
    // menu, object list and properties refresh.
    objectsChanged(*window, window->project().LiveFrame().currentLayer());
}

} // namespace morlo
