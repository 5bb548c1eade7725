#include "app/project_window.h"

#include "canvas/canvas_widget.h"
#include "model/message_text.h"
#include "model/untitled_name.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace morlo {

ProjectWindow::ProjectWindow(const ProjectWindowHost& host, const RenderContext& context, QWidget* parent)
    : QMdiSubWindow(parent), host_(host), project_(this) {
    setObjectName(QStringLiteral("frmChild"));
    setAttribute(Qt::WA_DeleteOnClose);
    project_.SetRenderContext(context);
    history_ = std::make_unique<ProjectHistory>(project_);
    project_.SetChangeListener([this] { changeHappened(); });
    canvas_ = new CanvasWidget(project_.IE1(), this);
    setWidget(canvas_);
    resize(canvas_->sizeHint() + (size() - contentsRect().size()));
    connect(canvas_, &CanvasWidget::resized, this, [this] { SetMinMaxXY(); });
    // Key presses anywhere in the window reach the window first (Escape closes it).
    canvas_->installEventFilter(this);
    installEventFilter(this);
    // The window's own menu binds Ctrl+W (and others) to its items a second time beside the main window's
    // commands, which makes both keys dead once the canvas has the focus. The items keep their captions;
    // the main window's Close closes the active project.
    if (QMenu* menu = systemMenu()) {
        for (QAction* item : menu->actions())
            item->setShortcuts({});
    }
}

ProjectWindow::~ProjectWindow() = default;

void ProjectWindow::SetMinMaxXY() {
    project_.SetMinMaxXY(canvas_->width(), canvas_->height());
    canvas_->setOrigin(QPoint(project_.MinX(), project_.MinY()));
}

void ProjectWindow::nameNextStep(const QString& name, const QString& mergeKey) {
    if (!stepPending_) {
        history_->NotePosition();
        stepName_ = name;
        stepKey_ = mergeKey;
    }
}

void ProjectWindow::nameEditStep(QObject* control) {
    if (stepPending_ || !stepName_.isEmpty() || !control)
        return;
    // The control's name as a screen reader says it: its own, or its label's.
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : control->objectName();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    nameNextStep(name,
                 control->objectName() + QLatin1Char(':') + QString::number(project_.IE1().currentLayer()));
}

void ProjectWindow::commandEnded() {
    if (!stepPending_) {
        stepName_.clear();
        stepKey_.clear();
    }
}

void ProjectWindow::changeHappened() {
    if (stepPending_)
        return;
    stepPending_ = true;
    // Everything one event changes becomes one step, recorded when the event is done.
    QTimer::singleShot(0, this, [this] { recordChanges(); });
}

void ProjectWindow::recordChanges() {
    if (!stepPending_)
        return;
    stepPending_ = false;
    history_->Checkpoint(stepName_, stepKey_);
    stepName_.clear();
    stepKey_.clear();
}

bool ProjectWindow::FormCloseQuery() {
    if (!project_.Modified())
        return true;
    const QString question =
        ReplaceFirst(host_.saveChangesText, QStringLiteral("%f"), FileNameWithoutFolder(project_.FileName()));
    const int answer = host_.askSaveChanges ? host_.askSaveChanges(question) : QMessageBox::Cancel;
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        return host_.save && host_.save(*this);
    return true;
}

void ProjectWindow::closeForExit() {
    closeAgreed_ = true;
    recordOnClose_ = false;
    close();
}

void ProjectWindow::closeEvent(QCloseEvent* event) {
    if (!closeAgreed_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    closeAgreed_ = false;
    closing_ = true;
    if (recordOnClose_ && !project_.IsNew() && host_.recordRecentFile)
        host_.recordRecentFile(project_.FileName());
    emit closed(this);
    QMdiSubWindow::closeEvent(event);
}

bool ProjectWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void ProjectWindow::setNavigationEnabled(bool enabled) {
    emit navigationEnabledChanged(enabled);
}

void ProjectWindow::setStatusText(const QString& text) {
    emit statusTextChanged(text);
}

void ProjectWindow::frameRebuildStarting() {
    canvas_->freeze();
}

void ProjectWindow::frameRebuildFinished() {
    // The frame size may have changed with the frame: keep it centred, then show the new picture.
    project_.SetMinMaxXY(canvas_->width(), canvas_->height());
    canvas_->setOrigin(QPoint(project_.MinX(), project_.MinY()));
    canvas_->thaw();
}

void ProjectWindow::frameAreaChanged(const QRect& area) {
    canvas_->refreshArea(area);
}

void ProjectWindow::showProperties() {
    emit propertiesRefreshRequested(this);
}

void ProjectWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void ProjectWindow::showError(const QString& message) {
    emit errorRaised(message);
}

} // namespace morlo
