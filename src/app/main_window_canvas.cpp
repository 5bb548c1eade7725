// The main window's canvas commands: zoom, the grid and snapping, selecting several objects, alignment;
// and what the canvas reports about its selection and view.

#include "app/main_window.h"

#include "app/command_table.h"
#include "app/project_window.h"
#include "canvas/canvas_area.h"
#include "canvas/canvas_widget.h"
#include "document/canvas_view.h"
#include "inspect/object_inspector.h"
#include "model/message_text.h"
#include "model/stored_settings.h"
#include "widgets/command_icons.h"
#include "widgets/modal_dialogs.h"
#include "widgets/number_dialog.h"
#include "widgets/plain_text.h"
#include "widgets/value_label.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace morlo {
namespace {

QString zoomText(int zoom) {
    // 150 becomes "150 %", the form shown in the zoom box and its list.
    return QStringLiteral("%1 %").arg(zoom);
}

// "150", "150 %" or "150%": the zoom typed into the zoom box; 0 when it is none.
int typedZoom(QString text) {
    // Every "%" is removed before trimming, so "150 %" and "150%" both leave "150". A negative
    // number is returned as it is; the caller's zoom > 0 test rejects it along with 0.
    text.remove(QLatin1Char('%'));
    bool ok = false;
    const int zoom = text.trimmed().toInt(&ok);
    return ok ? zoom : 0;
}

} // namespace

void MainWindow::buildZoomMenu(QMenu* view) {
    zoomMenu_ = view->addMenu(texts_.shown["mnuZoom"]);
    zoomMenu_->setObjectName(QStringLiteral("mnuZoom"));
    zoomMenu_->menuAction()->setObjectName(QStringLiteral("mnuZoom"));
    // The submenu's action is registered under "mnuZoom" so that it is found and relabelled like
    // any command.
    actions_.insert(QStringLiteral("mnuZoom"), zoomMenu_->menuAction());
    for (const QString& word : ZoomMenu())
        zoomMenu_->addAction(makeCommand(word));
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    actions_.value(QStringLiteral("mnuZoomIn"))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
}

void MainWindow::buildArrangeToolbar() {
    // Below the drawing tools at the left edge, so that the main toolbar keeps the width of a small window.
    arrangeToolbar_ = new QToolBar(texts_.shown["lblArrangeToolbar"], this);
    addToolBar(Qt::LeftToolBarArea, arrangeToolbar_);
    arrangeToolbar_->setObjectName(QStringLiteral("TBArrange"));
    for (const QString& word : ArrangeToolbar())
        addToolbarCommand(arrangeToolbar_, word);
}

void MainWindow::buildCanvasStatus() {
    selectionPane_ = new QLabel(this);
    selectionPane_->setObjectName(QStringLiteral("RzPaneSelection"));
    // Plain text, so that the translated count is never read as markup.
    selectionPane_->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(selectionPane_);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("CB_Zoom"));
    // Typing is allowed but never adds items. Each item carries its zoom number as data, which is
    // what is applied when it is picked.
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    for (int zoom : ZoomSteps())
        zoomBox_->addItem(zoomText(zoom), zoom);
    // Disabled until showZoom finds an active project.
    zoomBox_->setEnabled(false);
    statusBar()->addPermanentWidget(zoomBox_);
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
        if (ProjectWindow* window = activeProjectWindow())
            window->canvas().setZoom(zoomBox_->itemData(index).toInt());
    });
    connect(zoomBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        ProjectWindow* window = activeProjectWindow();
        // A typed zoom is applied only when it is positive and a project is active. showZoom runs
        // afterwards in every case, so an unusable entry is replaced by the canvas's actual zoom.
        const int zoom = typedZoom(zoomBox_->currentText());
        if (window && zoom > 0)
            window->canvas().setZoom(zoom);
        showZoom();
    });
}

void MainWindow::routeCanvasCommands() {
    // route ties the "mnu" + word action to its handler, run inside guarded. onCanvas wraps an
    // operation so that it acts on the active project's canvas, and does nothing without one.
    const auto route = [this](const QString& word, auto handler) {
        QAction* item = actions_.value(QStringLiteral("mnu") + word);
        connect(item, &QAction::triggered, this, [this, handler] { guarded(handler); });
    };
    const auto onCanvas = [this](auto operation) {
        return [this, operation] {
            if (ProjectWindow* window = activeProjectWindow())
                operation(window->canvas());
        };
    };
    route("ZoomIn", onCanvas([](CanvasWidget& canvas) { canvas.zoomIn(); }));
    route("ZoomOut", onCanvas([](CanvasWidget& canvas) { canvas.zoomOut(); }));
    route("Zoom100", onCanvas([](CanvasWidget& canvas) { canvas.setZoom(100); }));
    route("ZoomFit", onCanvas([](CanvasWidget& canvas) { canvas.zoomToFit(); }));
    route("SelectAll", onCanvas([](CanvasWidget& canvas) { canvas.selectAll(); }));
    route("GridSize", [this] { chooseGridSize(); });
    for (const auto& [word, alignment] :
         {std::pair{"AlignLeft", Alignment::Left}, std::pair{"AlignCentre", Alignment::Centre},
          std::pair{"AlignRight", Alignment::Right}, std::pair{"AlignTop", Alignment::Top},
          std::pair{"AlignMiddle", Alignment::Middle}, std::pair{"AlignBottom", Alignment::Bottom}}) {
        // The binding's value and the command name are copied into plain locals, so that the
        // lambdas capture them by value. The step is captioned with that command's caption.
        const Alignment chosen = alignment;
        const QString command = QStringLiteral("mnu") + QLatin1String(word);
        route(word, [this, chosen, command] {
            arrangeSelection(command, [chosen](ProjectEditor& editor, const QString& step,
                                               const std::vector<int>& objects) {
                return editor.AlignObjects(step, objects, chosen);
            });
        });
    }
    for (const auto& [word, distribution] : {std::pair{"DistributeH", Distribution::Horizontal},
                                             std::pair{"DistributeV", Distribution::Vertical}}) {
        // Distribution is routed the same way as alignment, with its own editor call.
        const Distribution chosen = distribution;
        const QString command = QStringLiteral("mnu") + QLatin1String(word);
        route(word, [this, chosen, command] {
            arrangeSelection(command, [chosen](ProjectEditor& editor, const QString& step,
                                               const std::vector<int>& objects) {
                return editor.DistributeObjects(step, objects, chosen);
            });
        });
    }
    // The grid and snapping are editor settings: checked as stored, stored when changed.
    {
        // Read straight into the member rather than through setCanvasSettings, so that nothing is
        // written back at start. The block closes the settings object at once.
        std::unique_ptr<QSettings> settings = OpenUserSettings();
        canvasSettings_ = ReadCanvasSettings(*settings);
    }
    // Made checkable before the stored states are set on them.
    for (const char* name : {"mnuShowGrid", "mnuSnapToGrid", "mnuSnapToObjects"}) {
        QAction* item = actions_.value(QLatin1String(name));
        item->setCheckable(true);
    }
    // The checks are set before the toggled connections below exist, so setting them stores
    // nothing.
    actions_.value(QStringLiteral("mnuShowGrid"))->setChecked(canvasSettings_.showGrid);
    actions_.value(QStringLiteral("mnuSnapToGrid"))->setChecked(canvasSettings_.snapToGrid);
    actions_.value(QStringLiteral("mnuSnapToObjects"))->setChecked(canvasSettings_.snapToObjects);
    for (const char* name : {"mnuShowGrid", "mnuSnapToGrid", "mnuSnapToObjects"}) {
        // Any of the three toggles rebuilds all three flags from the checks. The grid size is
        // carried over from the current settings.
        connect(actions_.value(QLatin1String(name)), &QAction::toggled, this, [this] {
            CanvasSettings settings = canvasSettings_;
            settings.showGrid = actions_.value(QStringLiteral("mnuShowGrid"))->isChecked();
            settings.snapToGrid = actions_.value(QStringLiteral("mnuSnapToGrid"))->isChecked();
            settings.snapToObjects = actions_.value(QStringLiteral("mnuSnapToObjects"))->isChecked();
            setCanvasSettings(settings);
        });
    }
}

void MainWindow::setCanvasSettings(const CanvasSettings& settings) {
    // Unchanged settings are neither stored nor pushed to the canvases.
    if (settings == canvasSettings_)
        return;
    canvasSettings_ = settings;
    std::unique_ptr<QSettings> stored = OpenUserSettings();
    WriteCanvasSettings(*stored, settings);
    for (ProjectWindow* window : projectWindows())
        window->canvas().setOptions(settings);
}

void MainWindow::chooseGridSize() {
    NumberDialogTexts texts;
    texts.objectName = QStringLiteral("dlgGridSize");
    texts.title = commandCaption(QStringLiteral("mnuGridSize"));
    // The dialog's title is the command's caption without the trailing dots: "Grid Size..."
    // becomes "Grid Size".
    if (texts.title.endsWith(QLatin1String("...")))
        texts.title.chop(3);
    texts.label = texts_.shown["msgGridSize"];
    texts.labelName = QStringLiteral("lblGridSize");
    texts.fieldName = QStringLiteral("E_GridSize");
    texts.okText = texts_.shown["msgOK"];
    texts.cancelText = texts_.shown["msgCancel"];
    texts.okName = QStringLiteral("btnGridSizeOK");
    texts.cancelName = QStringLiteral("btnGridSizeCancel");
    // The size stays within kMinGridSize to kMaxGridSize, in steps of 1, starting at the current
    // size. Cancel leaves the settings as they are.
    NumberDialog dialog(this, texts, kMinGridSize, kMaxGridSize, 1, canvasSettings_.gridSize);
    if (ExecModal(dialog, DialogOpener(this)) != QDialog::Accepted)
        return;
    CanvasSettings settings = canvasSettings_;
    settings.gridSize = dialog.value();
    setCanvasSettings(settings);
}

void MainWindow::arrangeSelection(
    const QString& command,
    const std::function<bool(ProjectEditor&, const QString&, const std::vector<int>&)>& arrange) {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    const std::vector<int> objects = window->canvas().selection();
    ProjectEditor editor = window->editor();
    // With an empty selection, or when the editor reports that nothing was arranged, the canvas
    // and properties are not refreshed.
    if (objects.empty() || !arrange(editor, commandCaption(command), objects))
        return;
    window->canvas().updateSelection();
    ShowProperties();
}

void MainWindow::connectCanvas(ProjectWindow* window) {
    CanvasWidget* canvas = &window->canvas();
    // A new canvas gets the current grid and snap settings and the translated scroll bar names at
    // once.
    canvas->setOptions(canvasSettings_);
    window->canvasArea().setBarNames(texts_.shown["accCanvasScrollX"], texts_.shown["accCanvasScrollY"]);
    // Every project's canvas is connected, so each report refreshes the status bar only when it
    // comes from the active project.
    connect(canvas, &CanvasWidget::selectionChanged, this, [this, window] {
        if (window == activeProjectWindow())
            showSelection();
    });
    connect(canvas, &CanvasWidget::viewChanged, this, [this, window] {
        if (window == activeProjectWindow())
            showZoom();
    });
    connect(canvas, &CanvasWidget::selectionMoved, this,
            [this, window](const std::vector<int>& indexes, bool finished) {
                // A failing move ends in guarded's beep instead of escaping the canvas's signal.
                guarded([&] { selectionMoved(window, indexes, finished); });
            });
}

void MainWindow::selectionMoved(ProjectWindow* window, const std::vector<int>& indexes, bool finished) {
    // Reports from a project that is no longer active, or with nothing moved, are ignored.
    if (window != activeProjectWindow() || indexes.empty())
        return;
    ProjectEditor editor = window->editor();
    // One drag of the selection, or one nudge, is one step of the history.
    editor.PlaceObjects({texts_.shown["msgStepMove"], MergeKey::Drag(indexes.front())}, indexes, finished);
    if (!finished)
        return;
    // Once the drag is finished, the next move starts a new step, even of the same object, instead
    // of merging into this one.
    editor.StartFreshStep();
    window->canvas().updateSelection();
    ShowProperties();
}

void MainWindow::showSelection() {
    ProjectWindow* window = activeProjectWindow();
    const std::vector<int> selected = window ? window->canvas().selection() : std::vector<int>();
    objectInspector_->setSelectedObjects(selected);
    // The count shows only for two or more objects. One object or none clears the pane.
    const QString count = selected.size() > 1
                              ? ReplaceFirst(texts_.shown["msgObjectsSelected"], QStringLiteral("%f"),
                                             QString::number(selected.size()))
                              : QString();
    selectionPane_->setText(count);
    ShowValueTo(selectionPane_, texts_.shown["accSelection"]);
    if (window)
        updatePopUpMenu();
    // The arrange commands need a selection. The Distribute ones need at least three objects, so
    // two selected enable Align Left but not Distribute.
    const bool any = !selected.empty();
    for (const QString& word : ArrangeToolbar())
        actions_.value(QStringLiteral("mnu") + word)
            ->setEnabled(any && (!word.startsWith(QLatin1String("Distribute")) || selected.size() >= 3));
}

void MainWindow::showZoom() {
    ProjectWindow* window = activeProjectWindow();
    zoomBox_->setEnabled(window != nullptr);
    // With no project the box is disabled and emptied.
    if (!window) {
        zoomBox_->setEditText(QString());
        return;
    }
    const int zoom = window->canvas().zoom();
    // A zoom found among the steps selects that item. Any other zoom, such as one set by Zoom to
    // Fit, keeps the old item, but the exact value is written into the edit text.
    const int index = zoomBox_->findData(zoom);
    if (index >= 0)
        zoomBox_->setCurrentIndex(index);
    zoomBox_->setEditText(zoomText(zoom));
    // Zoom In is enabled only below kMaxZoom, and Zoom Out only above kMinZoom.
    actions_.value(QStringLiteral("mnuZoomIn"))->setEnabled(zoom < kMaxZoom);
    actions_.value(QStringLiteral("mnuZoomOut"))->setEnabled(zoom > kMinZoom);
}

void MainWindow::relabelCanvasControls() {
    const ShownTexts& shown = texts_.shown;
    zoomMenu_->setTitle(shown["mnuZoom"]);
    arrangeToolbar_->setWindowTitle(shown["lblArrangeToolbar"]);
    zoomBox_->setAccessibleName(shown["accZoom"]);
    zoomBox_->setToolTip(PlainToolTip(shown["accZoom"]));
    for (ProjectWindow* window : projectWindows())
        window->canvasArea().setBarNames(shown["accCanvasScrollX"], shown["accCanvasScrollY"]);
    // Shown again last, so that the selection count appears in the new language.
    showSelection();
}

} // namespace morlo
