// The main window's handling of objects: the object toolbar, the canvas's reports, the canvas menu.

#include "app/main_window.h"

#include "app/project_window.h"
#include "canvas/canvas_widget.h"
#include "document/object_operations.h"
#include "inspect/object_inspector.h"
#include "lang/object_names.h"
#include "model/message_text.h"
#include "render/image_loading.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

namespace morlo {

void MainWindow::buildPopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("TBPopupMenu1"));
    const auto item = [this](const char* name, const QString& caption, auto handler) {
        QAction* action = popupMenu_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        actions_.insert(action->objectName(), action);
        connect(action, &QAction::triggered, this,
                [this, action, handler] { asStep(action->text(), handler); });
        return action;
    };
    item("popFront", texts_.popFront, [this] { ObjectMove(true); });
    item("popBack", texts_.popBack, [this] { ObjectMove(false); });
    popupMenu_->addSeparator();
    QAction* remove = item("popDelete", texts_.popDelete, [this] { DeleteSelectedObject(); });
    remove->setShortcut(QKeySequence::Delete);
    // Del works in the main window while an object is selected; fields of the window take their own Del.
    addAction(remove);
    DetachPopUpMenu();
}

void MainWindow::SetPopUpMenu(int index) {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    popupTag_ = index;
    popupAttached_ = true;
    // The menu is named after the object it acts on, as the status bar names the object under the pointer.
    popupMenu_->setAccessibleName(
        ObjectReadout(index, window->project().IE1().layer(index).name, texts_.objectNames));
    actions_.value(QStringLiteral("popBack"))->setEnabled(CanSendBack(window->project(), index));
    actions_.value(QStringLiteral("popFront"))->setEnabled(CanBringFront(window->project(), index));
    actions_.value(QStringLiteral("popDelete"))->setEnabled(true);
}

void MainWindow::DetachPopUpMenu() {
    popupAttached_ = false;
    for (const char* name : {"popFront", "popBack", "popDelete"})
        actions_.value(QLatin1String(name))->setEnabled(false);
}

void MainWindow::updatePopUpMenu() {
    ProjectWindow* window = activeProjectWindow();
    const int current = window ? window->project().IE1().currentLayer() : 0;
    if (window && current > 0 && current < window->project().IE1().count() - 1)
        SetPopUpMenu(current);
    else
        DetachPopUpMenu();
}

void MainWindow::objectsChanged(ProjectWindow& window, int select) {
    LayerStack& view = window.project().IE1();
    view.setCurrentLayer(select);
    window.canvas().updateSelection();
    panes_[1]->clear();
    updatePopUpMenu();
    objectInspector_->FillObjectList();
    ShowProperties();
}

void MainWindow::ObjectButtonClick(ObjectKind kind) {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    const int index = AddObject(window->project(), kind);
    if (index < 0)
        return;
    objectsChanged(*window, index);
    // A new text is typed at once.
    QWidget* field = objectInspector_->textField();
    if (kind == ObjectKind::Text && field && field->isEnabled() && field->isVisible()) {
        objectInspector_->activateWindow();
        field->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::PictureButtonClick() {
    ProjectWindow* window = activeProjectWindow();
    if (!window || !temp_)
        return;
    const QString path = prompts_.openPicturePath(lastPictureDir_.isEmpty() ? lastDir_ : lastPictureDir_);
    if (path.isEmpty())
        return;
    lastPictureDir_ = QFileInfo(path).absolutePath();
    const int index = addPictureObject(*window, path, std::nullopt);
    if (index >= 0)
        objectsChanged(*window, index);
}

int MainWindow::addPictureObject(ProjectWindow& window, const QString& path,
                                 std::optional<QPoint> framePoint) {
    if (!temp_)
        return -1;
    // The picture is read and checked before anything is kept: a file that is not a picture we can show
    // adds nothing and leaves nothing behind.
    QString error;
    const std::optional<QImage> image = ReadImageSafely(path, &error);
    QFile file(path);
    if (!image || !file.open(QIODevice::ReadOnly)) {
        prompts_.error(ReplaceFirst(texts_.shown["msgCouldNotLoadPicture"], QStringLiteral("%f"),
                                    QFileInfo(path).fileName()),
                       image ? file.errorString() : error);
        return -1;
    }
    const QString stored = temp_->StorePicture(QFileInfo(path).fileName(), file.readAll(), &error);
    if (stored.isEmpty()) {
        prompts_.error(ReplaceFirst(texts_.shown["msgCouldNotLoadPicture"], QStringLiteral("%f"),
                                    QFileInfo(path).fileName()),
                       error);
        return -1;
    }
    return framePoint ? AddPictureObjectAt(window.project(), image->size(), stored, *framePoint)
                      : AddPictureObject(window.project(), image->size(), stored);
}

void MainWindow::IE1LayerNotify(ProjectWindow* window, int index, LayerEvent event) {
    if (window != activeProjectWindow())
        return;
    Project& project = window->project();
    // One drag or resize is one step of the history, however many mouse moves it takes.
    const QString dragKey = QStringLiteral("canvas:%1").arg(index);
    if (event == LayerEvent::Moving || event == LayerEvent::Moved)
        window->nameNextStep(texts_.shown["msgStepMove"], dragKey);
    if (event == LayerEvent::Resizing || event == LayerEvent::Resized)
        window->nameNextStep(texts_.shown["msgStepResize"], dragKey);
    switch (event) {
    case LayerEvent::Selected:
        window->history().SetBoundary();
        if (index > 0 && index < project.IE1().count() - 1)
            SetPopUpMenu(index);
        else
            DetachPopUpMenu();
        window->SetMinMaxXY();
        break;
    case LayerEvent::Moving:
    case LayerEvent::Moved:
    case LayerEvent::Resizing:
    case LayerEvent::Resized:
        if (!objectInspector_->NotShownYet()) {
            // The placement passes through the inspector's fields and their ranges into the line.
            objectInspector_->LayerNotify(index, event);
        } else if (event != LayerEvent::Resizing) {
            // Before the inspector was ever shown its fields take nothing: the placement goes straight
            // into the line, so that a drag is never lost.
            WritePlacementToLine(project, index, event == LayerEvent::Resized);
            if (event != LayerEvent::Moving)
                project.ChildChanged(true);
        }
        break;
    }
    window->canvas().updateSelection();
    if (event != LayerEvent::Moving && event != LayerEvent::Resizing)
        ShowProperties();
    if (event == LayerEvent::Moved || event == LayerEvent::Resized) {
        window->recordChanges();
        window->history().SetBoundary();
        window->commandEnded();
    }
}

void MainWindow::ObjectChange(int index) {
    ProjectWindow* window = activeProjectWindow();
    if (!window || index < 0 || index >= window->project().IE1().count())
        return;
    window->project().IE1().setCurrentLayer(index);
    IE1LayerNotify(window, index, LayerEvent::Selected);
}

void MainWindow::IE1MouseMove(ProjectWindow* window, QPoint framePoint) {
    const LayerStack& view = window->project().IE1();
    const int index = view.hitTest(framePoint);
    panes_[1]->setText(index < 0 ? QString()
                                 : ObjectReadout(index, view.layer(index).name, texts_.objectNames));
}

void MainWindow::ObjectMove(bool toFront) {
    ProjectWindow* window = activeProjectWindow();
    if (!window || !popupAttached_)
        return;
    const int moved =
        toFront ? BringFront(window->project(), popupTag_) : SendBack(window->project(), popupTag_);
    if (moved >= 0)
        objectsChanged(*window, moved);
}

void MainWindow::DeleteSelectedObject() {
    ProjectWindow* window = activeProjectWindow();
    if (!window || !popupAttached_)
        return;
    const int index = popupTag_;
    if (DeleteObject(window->project(), index))
        objectsChanged(*window, index - 1);
}

} // namespace morlo
