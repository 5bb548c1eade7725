// The main window's clipboard commands: objects and frames travel as text, also between running copies.

#include "app/main_window.h"

#include "app/project_window.h"
#include "document/clipboard_operations.h"
#include "model/clipboard_texts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace morlo {
namespace {

QString clipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void setClipboardText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace

void MainWindow::CheckClipboard() {
    const ProjectWindow* window = activeProjectWindow();
    const QString text = window ? clipboardText() : QString();
    actions_.value(QStringLiteral("mnuCopyObj"))->setEnabled(window && CanCopyObject(window->project()));
    actions_.value(QStringLiteral("mnuPasteObj"))->setEnabled(window && HasObjectTag(text));
    actions_.value(QStringLiteral("mnuPasteFrame"))->setEnabled(window && HasFrameTag(text));
}

void MainWindow::mnuCopyObjClick() {
    if (const ProjectWindow* window = activeProjectWindow()) {
        const QString text = CopyObjectText(window->project());
        if (!text.isEmpty())
            setClipboardText(text);
    }
    CheckClipboard();
}

void MainWindow::mnuCopyFrameClick() {
    if (const ProjectWindow* window = activeProjectWindow())
        setClipboardText(CopyFrameText(window->project()));
    CheckClipboard();
}

void MainWindow::mnuPasteObjClick() {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    // The object lands at the top-left corner of the part of the frame that the window shows.
    window->SetMinMaxXY();
    QString error;
    const int index = PasteObjectText(window->project(), clipboardText(), &error);
    if (index < 0) {
        prompts_.error(texts_.shown["msgPasteObjectFailed"], error);
        CheckClipboard();
        return;
    }
    objectsChanged(*window, index);
}

void MainWindow::mnuPasteFrameClick() {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    QString error;
    if (!PasteFrameText(window->project(), clipboardText(), &error)) {
        prompts_.error(texts_.shown["msgPasteFrameFailed"], error);
        CheckClipboard();
        return;
    }
    objectsChanged(*window, window->project().IE1().currentLayer());
}

} // namespace morlo
