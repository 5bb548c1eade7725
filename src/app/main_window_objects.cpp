// The main window's handling of objects: the object toolbar, the canvas's reports, the canvas menu.

#include "app/main_window.h"

#include "app/project_window.h"
#include "canvas/canvas_widget.h"
#include "document/object_operations.h"
#include "document/picture_import.h"
#include "inspect/object_inspector.h"
#include "lang/object_names.h"
#include "model/message_text.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <algorithm>

namespace morlo {
namespace {

// The objects a command of the canvas menu acts on: the selection when the menu's object is one of several
// selected, otherwise the menu's object alone.
std::vector<int> menuObjects(const std::vector<int>& selection, int tag) {
    return std::find(selection.begin(), selection.end(), tag) != selection.end() && selection.size() > 1
               ? selection
               : std::vector<int>{tag};
}

} // namespace

void MainWindow::buildPopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("TBPopupMenu1"));
    const auto item = [this](const char* name, const QString& caption, auto handler) {
        QAction* action = popupMenu_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        actions_.insert(action->objectName(), action);
        connect(action, &QAction::triggered, this, [this, handler] { guarded(handler); });
        return action;
    };
    item("popFront", texts_.popFront, [this] { restackObject(true); });
    item("popBack", texts_.popBack, [this] { restackObject(false); });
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
        ObjectReadout(index, window->project().LiveFrame().layer(index).name, texts_.objectNames));
    // With several objects selected, a restack is possible while any of them can move.
    bool back = false;
    bool front = false;
    for (int object : menuObjects(window->canvas().selection(), index)) {
        back = back || CanSendBack(window->project(), object);
        front = front || CanBringFront(window->project(), object);
    }
    actions_.value(QStringLiteral("popBack"))->setEnabled(back);
    actions_.value(QStringLiteral("popFront"))->setEnabled(front);
    actions_.value(QStringLiteral("popDelete"))->setEnabled(true);
}

void MainWindow::DetachPopUpMenu() {
    popupAttached_ = false;
    for (const char* name : {"popFront", "popBack", "popDelete"})
        actions_.value(QLatin1String(name))->setEnabled(false);
}

void MainWindow::updatePopUpMenu() {
    ProjectWindow* window = activeProjectWindow();
    const int current = window ? window->project().LiveFrame().currentLayer() : 0;
    if (window && current > 0 && current < window->project().LiveFrame().count() - 1)
        SetPopUpMenu(current);
    else
        DetachPopUpMenu();
}

void MainWindow::objectsChanged(ProjectWindow& window, int select) {
    LayerStack& view = window.project().LiveFrame();
    view.setCurrentLayer(select);
    window.canvas().updateSelection();
    panes_[1]->clear();
    updatePopUpMenu();
    objectInspector_->FillObjectList();
    ShowProperties();
}

void MainWindow::objectsChanged(ProjectWindow& window, const std::vector<int>& select) {
    if (select.empty())
        return;
    objectsChanged(window, select.front());
    window.canvas().setSelection(select);
}

void MainWindow::addObject(ObjectKind kind) {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    const QString command = kind == ObjectKind::Rectangle          ? QStringLiteral("btnRectangle")
                            : kind == ObjectKind::RoundedRectangle ? QStringLiteral("btnRndRect")
                            : kind == ObjectKind::Ellipse          ? QStringLiteral("btnEllipse")
                            : kind == ObjectKind::Polygon          ? QStringLiteral("btnPolygon")
                                                                   : QStringLiteral("btnText");
    const int index = window->editor().AddObject(commandCaption(command), kind);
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

void MainWindow::addPicture() {
    ProjectWindow* window = activeProjectWindow();
    if (!window || !temp_)
        return;
    const QString path =
        prompts_.openPicturePath(lastPictureDir_.isEmpty() ? files_->lastDir() : lastPictureDir_);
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
    const std::optional<ImportedPicture> picture = ImportPicture(path, *temp_, &error);
    if (!picture) {
        prompts_.error(ReplaceFirst(texts_.shown["msgCouldNotLoadPicture"], QStringLiteral("%f"),
                                    QFileInfo(path).fileName()),
                       error);
        return -1;
    }
    return window.editor().AddPicture(commandCaption(QStringLiteral("btnPicture")), *picture, framePoint);
}

void MainWindow::liveLayerChanged(ProjectWindow* window, int index, LayerEvent event) {
    if (window != activeProjectWindow())
        return;
    Project& project = window->project();
    ProjectEditor editor = window->editor();
    if (event == LayerEvent::Selected) {
        // A press on an object starts a new drag: its moves do not join the drag before.
        editor.StartFreshStep();
        if (index > 0 && index < project.LiveFrame().count() - 1)
            SetPopUpMenu(index);
        else
            DetachPopUpMenu();
        window->SetMinMaxXY();
        window->canvas().updateSelection();
        ShowProperties();
        return;
    }
    // One drag or resize is one step of the history, however many mouse moves it takes.
    const bool moving = event == LayerEvent::Moving || event == LayerEvent::Moved;
    const EditStep step{texts_.shown[moving ? "msgStepMove" : "msgStepResize"], MergeKey::Drag(index)};
    {
        EditScope scope(project, step);
        if (!objectInspector_->NotShownYet()) {
            // The placement passes through the inspector's fields and their ranges into the line.
            objectInspector_->LayerNotify(index, event);
        } else if (event != LayerEvent::Resizing) {
            // Before the inspector was ever shown its fields take nothing: the placement goes straight
            // into the line, so that a drag is never lost.
            editor.WritePlacement(step, index, event == LayerEvent::Resized, event != LayerEvent::Moving);
        }
    }
    window->canvas().updateSelection();
    if (event != LayerEvent::Moving && event != LayerEvent::Resizing)
        ShowProperties();
    if (event == LayerEvent::Moved || event == LayerEvent::Resized)
        editor.StartFreshStep();
}

void MainWindow::selectObject(int index) {
    ProjectWindow* window = activeProjectWindow();
    if (!window || index < 0 || index >= window->project().LiveFrame().count())
        return;
    window->project().LiveFrame().setCurrentLayer(index);
    liveLayerChanged(window, index, LayerEvent::Selected);
}

void MainWindow::canvasPointerMoved(ProjectWindow* window, QPoint framePoint) {
    const LayerStack& view = window->project().LiveFrame();
    const int index = view.hitTest(framePoint);
    panes_[1]->setText(index < 0 ? QString()
                                 : ObjectReadout(index, view.layer(index).name, texts_.objectNames));
}

void MainWindow::restackObject(bool toFront) {
    ProjectWindow* window = activeProjectWindow();
    if (!window || !popupAttached_)
        return;
    const std::vector<int> objects = menuObjects(window->canvas().selection(), popupTag_);
    if (objects.size() > 1) {
        const std::vector<int> moved = window->editor().RestackObjects(
            commandCaption(toFront ? QStringLiteral("popFront") : QStringLiteral("popBack")), objects,
            toFront);
        objectsChanged(*window, moved);
        return;
    }
    const int moved = window->editor().Restack(
        commandCaption(toFront ? QStringLiteral("popFront") : QStringLiteral("popBack")), popupTag_, toFront);
    if (moved >= 0)
        objectsChanged(*window, moved);
}

void MainWindow::DeleteSelectedObject() {
    ProjectWindow* window = activeProjectWindow();
    if (!window || !popupAttached_)
        return;
    const std::vector<int> objects = menuObjects(window->canvas().selection(), popupTag_);
    const int below =
        objects.size() > 1
            ? window->editor().DeleteObjects(commandCaption(QStringLiteral("popDelete")), objects)
            : window->editor().DeleteObject(commandCaption(QStringLiteral("popDelete")), popupTag_);
    if (below >= 0)
        objectsChanged(*window, below);
}

} // namespace morlo
