/*
 * Builds the editor's main window, keeps its commands in step with whichever project window is
 * active in the MDI area, and routes every menu, toolbar and canvas command to its handler, most
 * of them through guarded. The constructor has a fixed order: the temp folder and prompts first,
 * then the helpers for files and autosave, then the undo group, then menus, toolbars and status
 * bar, whose actions routeCommands looks up by name, and only then the tool windows and settings.
 * All commands are kept in actions_, keyed by object name ("mnu" plus the word for menu items,
 * "btn" plus the word for toolbar buttons), and activeProjectChanged enables or disables them
 * according to whether any project window is open. Window settings and recent files are written by
 * writeSession, which runs when autosave writes and 500 ms after the last move, resize or tool
 * window change, though only once the window has been shown. Closing asks every project window
 * first and then writes the session one last time.
 */
#include "app/main_window.h"

#include "app/autosave.h"
#include "app/command_table.h"
#include "app/output_controller.h"
#include "app/program_folders.h"
#include "app/project_window.h"
#include "app/tool_window_placer.h"
#include "app/tool_windows.h"
#include "app/translate_dialog.h"
#include "canvas/canvas_widget.h"
#include "canvas/frame_strip.h"
#include "color/color_dialog.h"
#include "document/project_io.h"
#include "document/property_rules.h"
#include "inspect/frames_inspector.h"
#include "inspect/inspector_wiring.h"
#include "inspect/object_inspector.h"
#include "lang/language_table.h"
#include "model/frame_texts.h"
#include "model/message_text.h"
#include "model/object_line.h"
#include "model/recent_files.h"
#include "model/stored_settings.h"
#include "model/untitled_name.h"
#include "preview/gif_export_dialog.h"
#include "preview/palette_window.h"
#include "render/image_loading.h"
#include "widgets/command_icons.h"
#include "widgets/plain_text.h"
#include "widgets/popup_menus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoGroup>
#include <algorithm>
#include <exception>

namespace morlo {
namespace {

// The commands that need a project window: the File menu's project commands, and everything of the Edit,
// View and Window menus and the object toolbar.
const QStringList kProjectFileCommands = {"Save", "SaveAs", "Close", "CloseAll", "SaveAsBMP", "SaveAsBMPs"};
// These words get the "mnu" prefix, and the four items are enabled or disabled together whenever a
// project window emits navigationEnabledChanged.
const QStringList kNavigationCommands = {"First", "Last", "Next", "Prev"};

} // namespace

// Looks up the full object name, such as "mnuInsert", and returns the item's current caption, or
// an empty string when there is no such action; the frame commands pass this caption as the name
// of their editing step.
QString MainWindow::commandCaption(const QString& command) const {
    const QAction* item = actions_.value(command);
    return item ? item->text() : QString();
}

// Only std::exception and its subclasses are caught here; an exception of any other type still
// leaves the command.
void MainWindow::guarded(const std::function<void()>& command) {
    // Errors that no command handles end here: the program beeps and goes on in whatever state the command
    // left, as a user of the editor would rather lose one command than the whole session.
    try {
        command();
    } catch (const std::exception&) {
        QApplication::beep();
    }
}

// The order of the steps below matters: undoGroup_ must exist before buildMenus, because
// makeCommand reads it for Undo and Redo, and panes_ must exist before the frames inspector is
// connected to panes_[0].
MainWindow::MainWindow(MainWindowOptions options) : options_(std::move(options)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(texts_.mainCaption);
    setWindowIcon(CommandIcon(QStringLiteral("morlo")));

    // When the temp folder cannot be opened, temp_ stays empty, the reason is kept in tempError_,
    // and the prompts receive a null folder.
    temp_ = TempFolder::Open(&tempError_, options_.tempBase);
    prompts_ = DialogPrompts(this, temp_ ? &*temp_ : nullptr, &texts_.shown);
    // This is done before ProjectFiles and OutputController are constructed below, because both
    // are given prompts_.
    prompts_ = WithAnswersGiven(std::move(prompts_), options_.prompts);
    // ProjectFiles reaches the windows only through these callbacks, so it can list, create and
    // activate project windows without knowing MainWindow.
    ProjectFilesHost files;
    files.windows = [this] { return projectWindows(); };
    files.activeWindow = [this] { return activeProjectWindow(); };
    files.createWindow = [this] { return createProjectWindow(); };
    files.activate = [this](ProjectWindow* window) { activate(window); };
    files.sessionChanged = [this] { scheduleSessionWrite(); };
    // The properties are refreshed only when the saved window is the active one, since
    // ShowProperties shows nothing but the active project.
    files.saved = [this](ProjectWindow& window) {
        if (&window == activeProjectWindow())
            ShowProperties();
    };
    files.samplesFolder = [this] { return samplesFolder(); };
    files.documentsFolder = [this] { return documentsFolder(); };
    files_ = std::make_unique<ProjectFiles>(std::move(files), prompts_, texts_, tempFolder(), tempError_);
    // An autosaveMs of zero or less falls back to Autosave::kDefaultIntervalMs.
    autosave_ = std::make_unique<Autosave>(
        options_.recoveryFolder, options_.autosaveMs > 0 ? options_.autosaveMs : Autosave::kDefaultIntervalMs,
        tempFolder());
    // The settings and the recent files that closing would record are stored with the unsaved work, so
    // that a crash loses neither.
    connect(autosave_.get(), &Autosave::written, this, &MainWindow::writeSession);
    // The timer is single-shot, and each start from scheduleSessionWrite restarts it. A window
    // dragged through many positions is therefore written once, 500 ms after the last move.
    sessionWrite_ = new QTimer(this);
    sessionWrite_->setSingleShot(true);
    sessionWrite_->setInterval(500);
    connect(sessionWrite_, &QTimer::timeout, this, &MainWindow::writeSession);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdi_);
    // Switching sub-windows re-enables the commands and refills the inspectors through
    // activeProjectChanged.
    connect(mdi_, &QMdiArea::subWindowActivated, this,
            [this] { guarded([this] { activeProjectChanged(); }); });

    undoGroup_ = new QUndoGroup(this);
    // Undo and redo change the frames under the windows: what shows them is refreshed.
    connect(undoGroup_, &QUndoGroup::indexChanged, this, [this] {
        if (ProjectWindow* window = activeProjectWindow()) {
            objectInspector_->FillObjectList();
            window->canvas().updateSelection();
            ShowProperties();
        }
    });
    // buildToolbars must follow buildMenus, because addToolbarCommand reuses the "mnu" actions
    // that the menus created. routeCommands comes last, because it connects actions by name and
    // also connects frameNumberBox_ from the toolbar.
    buildMenus();
    buildToolbars();
    buildStatusBar();
    buildPopupMenu();
    buildFrameMenu();
    routeCommands();
    setAcceptDrops(true);

    // The tool windows live as long as the main window and are only shown and hidden.
    InspectorServices services;
    // colorDialog_ is read only when a colour is picked, and it is created further down in this
    // constructor.
    services.pickColor = [this](int current) { return PickColor(*colorDialog_, current); };
    // The file dialog opens in the folder of the last picture chosen, or in the last project
    // folder until a picture has been chosen. A cancelled dialog returns an empty path and leaves
    // lastPictureDir_ unchanged.
    services.choosePicture = [this] {
        const QString path =
            prompts_.openPicturePath(lastPictureDir_.isEmpty() ? files_->lastDir() : lastPictureDir_);
        if (!path.isEmpty())
            lastPictureDir_ = QFileInfo(path).absolutePath();
        return path;
    };
    services.temp = tempFolder();
    objectInspector_ = new ObjectInspector(services, this);
    connect(objectInspector_, &ObjectInspector::objectChosen, this,
            [this](int index) { guarded([this, index] { selectObject(index); }); });
    // The move-only mouse mode applies to the active window's canvas only; with no project open,
    // the change is dropped.
    connect(objectInspector_, &ObjectInspector::mouseModeChanged, this, [this](bool moveOnly) {
        if (ProjectWindow* window = activeProjectWindow())
            window->canvas().setMoveOnly(moveOnly);
    });
    framesInspector_ = new FramesInspector(services.pickColor, this);
    ConnectInspectors(*objectInspector_, *framesInspector_);
    // The frames inspector writes into the same first pane that the project windows' status texts
    // use.
    connect(framesInspector_, &FramesInspector::statusMessage, panes_[0], &QLabel::setText);
    // Both inspectors are as wide, so that they line up at the right edge.
    framesInspector_->setFixedWidth(
        std::max(framesInspector_->sizeHint().width(), objectInspector_->sizeHint().width()));
    colorDialog_ = new ColorDialog(this);
    tools_ = std::make_unique<ToolWindows>(this);
    GifWindowServices gifServices;
    gifServices.pickColor = [this](int current) { return PickColor(*colorDialog_, current); };
    // The GIF windows use the same save, information and error prompts as the rest of the program.
    gifServices.saveGifPath = prompts_.gifSavePath;
    gifServices.information = prompts_.information;
    gifServices.error = prompts_.error;
    gifWindows_ = std::make_unique<GifWindows>(gifOutput_, gifServices, this);
    OutputControllerHost output;
    output.activeWindow = [this] { return activeProjectWindow(); };
    output.progressWindow = [this]() -> ProgressWindow& { return tools_->progressWindow(); };
    output.projectShown = [this] { ShowProperties(); };
    output_ = std::make_unique<OutputController>(std::move(output), prompts_, texts_, tempFolder(),
                                                 tempError_, gifOutput_, *gifWindows_);
    connect(gifWindows_.get(), &GifWindows::createGifRequested, this,
            [this] { guarded([this] { buildGif(); }); });
    connect(gifWindows_.get(), &GifWindows::controlChanged, framesInspector_,
            &FramesInspector::FramePropertyChanged);
    connect(objectInspector_, &ObjectInspector::frameFieldsDue, gifWindows_.get(),
            &GifWindows::showFrameFields);
    // Preview needs both the GIF creation to be available and an active project window;
    // activeProjectChanged applies the same rule.
    connect(gifWindows_.get(), &GifWindows::createAvailableChanged, this, [this](bool available) {
        actions_.value(QStringLiteral("mnuPreView"))->setEnabled(available && activeProjectWindow());
    });
    // The placed tool windows take their places when they first show, when their real sizes are known.
    PlacedWindows placed;
    placed.framesInspector = framesInspector_;
    placed.objectInspector = objectInspector_;
    placed.gifExport = &gifWindows_->exportDialog();
    placed.palette = &gifWindows_->palette();
    placed.topToolbar = mainToolbar_;
    placed.leftToolbar = objectToolbar_;
    // The placer is given both toolbars, so the first placement of the tool windows can take the
    // toolbars into account.
    placer_ = new ToolWindowPlacer(*this, placed);
    // A tool window that is moved or resized is recorded through the same delayed session write as
    // the main window.
    connect(placer_, &ToolWindowPlacer::placeChanged, this, &MainWindow::scheduleSessionWrite);

    translateDialog_ = new TranslateDialog(this);
    // A language given in the options replaces the one reported by the system.
    systemLanguage_ = options_.systemLanguage.value_or(SystemLanguageId());
    SearchLanguages();
    // English texts are shown until firstShow chooses the system language and calls SetLanguage.
    applyTexts(EnglishTexts());

    // The starting size also becomes the smallest size the window may be given.
    resize(772, 424);
    setMinimumSize(size());
    // readSettings needs placer_, so it can run only after the placer exists.
    readSettings();
    // With no project window yet, this disables every command that needs a project.
    activeProjectChanged();
}

MainWindow::~MainWindow() {
    // The work space and the project windows go down with this window; what they signal on the way must not
    // reach a main window that is already half destroyed.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // The application clipboard outlives this window, so the dataChanged connection made in
    // routeCommands is cut here as well.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->disconnect(this);
}

// An empty samplesFolder in the options means the Samples folder beside the program.
QString MainWindow::samplesFolder() const {
    return options_.samplesFolder.isEmpty() ? ProgramFolder(QStringLiteral("Samples"))
                                            : options_.samplesFolder;
}

// An empty documentsFolder in the options falls back to DocumentsProjectFolder().
QString MainWindow::documentsFolder() const {
    return options_.documentsFolder.isEmpty() ? DocumentsProjectFolder() : options_.documentsFolder;
}

// ---------------------------------------------------------------------------------------------------------
// Menus, toolbars, status bar
// ---------------------------------------------------------------------------------------------------------

QAction* MainWindow::makeCommand(const QString& word) {
    // FindCommand may return null. The item is then captioned with the bare word and gets no
    // shortcut, icon or tips, but it is still registered under "mnu" plus the word.
    const CommandSpec* command = FindCommand(word);
    // Undo and Redo name the step they take back ("Undo Angle") and follow the active window's history.
    const QString caption = command ? CommandCaption(*command, texts_.shown) : word;
    auto* item = new QAction(caption, this);
    item->setObjectName(QStringLiteral("mnu") + word);
    // Undo and Redo name the step they take back ("Undo Angle") and follow the active window's history.
    if (word == QLatin1String("Undo")) {
        item->setEnabled(undoGroup_->canUndo());
        connect(undoGroup_, &QUndoGroup::canUndoChanged, item, &QAction::setEnabled);
        // relabelUndo follows the undo group's texts, so the items name the step they would take
        // back.
        connect(undoGroup_, &QUndoGroup::undoTextChanged, this, &MainWindow::relabelUndo);
        connect(item, &QAction::triggered, undoGroup_, &QUndoGroup::undo);
    } else if (word == QLatin1String("Redo")) {
        item->setEnabled(undoGroup_->canRedo());
        connect(undoGroup_, &QUndoGroup::canRedoChanged, item, &QAction::setEnabled);
        connect(undoGroup_, &QUndoGroup::redoTextChanged, this, &MainWindow::relabelUndo);
        connect(item, &QAction::triggered, undoGroup_, &QUndoGroup::redo);
    }
    if (command) {
        item->setShortcut(command->shortcut);
        // setShortcuts replaces the single shortcut set just above, so Redo answers both to the
        // table's key and to Ctrl+Y.
        if (word == QLatin1String("Redo"))
            item->setShortcuts({command->shortcut, QKeySequence(QStringLiteral("Ctrl+Y"))});
        if (!command->icon.isEmpty())
            item->setIcon(CommandIcon(command->icon));
        item->setToolTip(PlainToolTip(caption));
        item->setStatusTip(caption);
    }
    // Registering an object name a second time replaces the earlier entry in actions_.
    actions_.insert(item->objectName(), item);
    return item;
}

// An empty entry becomes a separator, and entries starting with "sub:" build special submenus;
// every other entry becomes a command. Each menu and its menuAction are given the same "mnu" name,
// so that activeProjectChanged can find the menu with findChild and actions_ can enable the whole
// menu.
void MainWindow::buildMenus() {
    for (const MenuSpec& menuEntry : Menus()) {
        QMenu* menu = menuBar()->addMenu(MenuTitle(menuEntry, texts_.shown));
        menu->setObjectName(QStringLiteral("mnu") + menuEntry.word);
        menu->menuAction()->setObjectName(QStringLiteral("mnu") + menuEntry.word);
        actions_.insert(menu->objectName(), menu->menuAction());
        for (const QString& entry : menuEntry.entries) {
            if (entry.isEmpty()) {
                menu->addSeparator();
            } else if (entry == QLatin1String("sub:RecentFiles")) {
                recentMenu_ = menu->addMenu(texts_.shown["mnuRecentFiles"]);
                recentMenu_->menuAction()->setObjectName(QStringLiteral("mnuRecentFiles"));
                actions_.insert(QStringLiteral("mnuRecentFiles"), recentMenu_->menuAction());
                // There is a fixed number of recent-file slots, named mrud1 upwards. They start
                // hidden, and fillRecentFilesMenu shows them and stores each path in the item's
                // data, which is what the item opens.
                for (int i = 0; i < kRecentFileSlots; ++i) {
                    QAction* item = recentMenu_->addAction(QString());
                    item->setObjectName(QStringLiteral("mrud%1").arg(i + 1));
                    item->setVisible(false);
                    connect(item, &QAction::triggered, this, [this, item] {
                        guarded([this, item] { openProjectFile(item->data().toString()); });
                    });
                    recentItems_ << item;
                }
            } else if (entry == QLatin1String("sub:Zoom")) {
                buildZoomMenu(menu);
            } else if (entry == QLatin1String("sub:OnionStrength")) {
                buildOnionStrengthMenu(menu);
            } else if (entry == QLatin1String("sub:Language")) {
                buildLanguageMenu(menu);
            } else if (entry == QLatin1String("sub:WindowList")) {
                // Only the menu is remembered here; fillWindowMenu appends the window list to it
                // each time the menu opens.
                windowMenu_ = menu;
            } else {
                menu->addAction(makeCommand(entry));
            }
        }
        // The recent-file list is read again from the settings whenever the File menu opens, so it
        // reflects what writeSession has last stored.
        if (menuEntry.word == QLatin1String("File"))
            connect(menu, &QMenu::aboutToShow, this, [this] { guarded([this] { fillRecentFilesMenu(); }); });
        if (menuEntry.word == QLatin1String("Window"))
            connect(menu, &QMenu::aboutToShow, this, [this] { fillWindowMenu(); });
    }
}

void MainWindow::buildToolbars() {
    mainToolbar_ = addToolBar(texts_.shown["lblMainToolbar"]);
    mainToolbar_->setObjectName(QStringLiteral("ToolbarMnu2"));
    for (const QString& word : MainToolbar()) {
        if (word.isEmpty()) {
            mainToolbar_->addSeparator();
        } else if (word == QLatin1String("FrameNr")) {
            frameNumberBox_ = new QLineEdit(mainToolbar_);
            frameNumberBox_->setObjectName(QStringLiteral("EFrameNr"));
            mainToolbar_->addWidget(frameNumberBox_);
        } else {
            addToolbarCommand(mainToolbar_, word);
        }
    }
    objectToolbar_ = new QToolBar(texts_.shown["lblObjectToolbar"], this);
    // The drawing tools stand at the left edge, as in most drawing programs, so that the main toolbar keeps
    // the whole width of a small window.
    addToolBar(Qt::LeftToolBarArea, objectToolbar_);
    objectToolbar_->setObjectName(QStringLiteral("TBToolbar2"));
    // Object buttons exist only on the toolbar. Their "mnu" key is replaced by a "btn" key, so
    // routeCommands connects them through the "btn" names.
    for (const QString& word : ObjectToolbar()) {
        QAction* item = makeCommand(word);
        // The object buttons have no menu items: they are known by their button names.
        item->setObjectName(QStringLiteral("btn") + word);
        actions_.remove(QStringLiteral("mnu") + word);
        actions_.insert(item->objectName(), item);
        objectToolbar_->addAction(item);
        // The tool button widget gets the same name as its action, and the action's tooltip as its
        // accessible name.
        QWidget* button = objectToolbar_->widgetForAction(item);
        button->setObjectName(item->objectName());
        button->setAccessibleName(item->toolTip());
    }
    buildArrangeToolbar();
}

// There are four panes. The first, left-aligned, shows status texts; the second is cleared when
// the pointer leaves the canvas; the third, with stretch factor 1 and no minimum width, takes the
// spare width; the fourth is a permanent pane at the right that shows the frame count.
void MainWindow::buildStatusBar() {
    static const struct {
        int width;
        Qt::Alignment alignment;
    } kPanes[4] = {{120, Qt::AlignLeft | Qt::AlignVCenter},
                   {200, Qt::AlignCenter},
                   {0, Qt::AlignCenter},
                   {120, Qt::AlignCenter}};
    for (int i = 0; i < 4; ++i) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("RzPane%1").arg(i + 1));
        pane->setAlignment(kPanes[i].alignment);
        pane->setMinimumWidth(kPanes[i].width);
        pane->setTextFormat(Qt::PlainText);
        if (i == 3)
            statusBar()->addPermanentWidget(pane);
        else
            statusBar()->addWidget(pane, i == 2 ? 1 : 0);
        panes_[i] = pane;
    }
    buildCanvasStatus();
}

void MainWindow::routeCommands() {
    // route connects the "mnu" item of a word, and every handler runs inside guarded.
    const auto route = [this](const QString& word, auto handler) {
        QAction* item = actions_.value(QStringLiteral("mnu") + word);
        connect(item, &QAction::triggered, this, [this, handler] { guarded(handler); });
    };
    // onProject turns a Project member function into a handler that calls it on the active
    // project, and does nothing when no project is open.
    const auto onProject = [this](void (Project::*operation)()) {
        return [this, operation] {
            if (ProjectWindow* p = activeProjectWindow())
                (p->project().*operation)();
        };
    };
    route("New", [this] { NewProject(); });
    route("Open", [this] { openProject(); });
    route("Save", [this] { saveProject(); });
    route("SaveAs", [this] { saveProjectAs(); });
    route("SaveAsBMP", [this] { exportFrameBmp(); });
    route("SaveAsBMPs", [this] { exportAllFramesBmp(); });
    route("Close", [this] { closeProject(); });
    route("PreView", [this] { buildGif(); });
    route("CloseAll", [this] { closeAllProjects(); });
    route("Exit", [this] { close(); });
    route("CopyObj", [this] { copyObject(); });
    route("PasteObj", [this] { pasteObject(); });
    route("CopyFrame", [this] { copyFrame(); });
    route("PasteFrame", [this] { pasteFrame(); });
    // Another program may change the clipboard at any time; Paste follows what it holds.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { updatePasteCommands(); });
    route("Insert", [this] {
        if (ProjectWindow* p = activeProjectWindow())
            p->editor().AddFrame(commandCaption(QStringLiteral("mnuInsert")));
    });
    route("Remove", [this] {
        if (ProjectWindow* p = activeProjectWindow())
            p->editor().RemoveFrame(commandCaption(QStringLiteral("mnuRemove")));
    });
    route("Reverse", [this] {
        if (ProjectWindow* p = activeProjectWindow())
            p->editor().ReverseFrames(commandCaption(QStringLiteral("mnuReverse")));
    });
    route("Tween", [this] { tweenFrames(); });
    route("DuplicateFrames", [this] { duplicateFrames(); });
    route("RemoveFrames", [this] { removeFrames(); });
    route("FrameDelay", [this] { setFrameDelay(); });
    route("ImportGIF", [this] { importAnimatedGif(); });
    route("Play", [this] {
        if (ProjectWindow* p = activeProjectWindow())
            p->togglePlayback();
    });
    {
        // The settings object is scoped to this block, so it is released right after the
        // onion-skin values are read.
        std::unique_ptr<QSettings> settings = OpenUserSettings();
        onionSkin_ = ReadOnionSkinSettings(*settings);
    }
    // Both items share one handler that reads both check states, so toggling either one passes
    // complete settings. Opacity and the other fields are kept from onionSkin_.
    for (const char* name : {"mnuOnionSkin", "mnuOnionSkinNext"}) {
        QAction* item = actions_.value(QLatin1String(name));
        item->setCheckable(true);
        connect(item, &QAction::toggled, this, [this] {
            OnionSkinSettings settings = onionSkin_;
            settings.enabled = actions_.value(QStringLiteral("mnuOnionSkin"))->isChecked();
            settings.nextToo = actions_.value(QStringLiteral("mnuOnionSkinNext"))->isChecked();
            setOnionSkin(settings);
        });
    }
    // Checking an unchecked item emits toggled, so when the stored settings have the onion skin
    // enabled, setOnionSkin already runs here during construction.
    actions_.value(QStringLiteral("mnuOnionSkin"))->setChecked(onionSkin_.enabled);
    actions_.value(QStringLiteral("mnuOnionSkinNext"))->setChecked(onionSkin_.nextToo);
    // The stored opacity is rounded to the nearest listed strength, and that strength's menu item,
    // registered under its textId, is checked.
    actions_.value(QLatin1String(OnionStrengths()[size_t(NearestOnionStrength(onionSkin_.opacity))].textId))
        ->setChecked(true);
    route("Next", onProject(&Project::NextFrame));
    route("Prev", onProject(&Project::PreviousFrame));
    route("First", onProject(&Project::FirstFrame));
    route("Last", onProject(&Project::LastFrame));
    route("Cascade", [this] { mdi_->cascadeSubWindows(); });
    route("Tile", [this] { mdi_->tileSubWindows(); });
    route("MinimizeAll", [this] {
        for (ProjectWindow* window : projectWindows())
            window->showMinimized();
    });
    route("Contents", [this] { tools_->showHelp(); });
    // Each button word is mapped to the kind of object that its button adds.
    for (const auto& [word, kind] :
         {std::pair{"Rectangle", ObjectKind::Rectangle}, std::pair{"RndRect", ObjectKind::RoundedRectangle},
          std::pair{"Ellipse", ObjectKind::Ellipse}, std::pair{"Polygon", ObjectKind::Polygon},
          std::pair{"Text", ObjectKind::Text}}) {
        // A structured binding cannot be captured by a lambda before C++20, so the kind is copied
        // into shape first.
        const ObjectKind shape = kind;
        QAction* button = actions_.value(QStringLiteral("btn") + word);
        connect(button, &QAction::triggered, this,
                [this, shape] { guarded([this, shape] { addObject(shape); }); });
    }
    // The picture button is connected separately, because addPicture takes no shape.
    QAction* picture = actions_.value(QStringLiteral("btnPicture"));
    connect(picture, &QAction::triggered, this, [this] { guarded([this] { addPicture(); }); });
    route("About", [this] { tools_->showAbout(); });
    routeCanvasCommands();

    // On Return, QLineEdit emits returnPressed before editingFinished, so after the number is
    // accepted, ShowProperties writes the box once more from the project.
    connect(frameNumberBox_, &QLineEdit::returnPressed, this,
            [this] { guarded([this] { frameNumberAccepted(); }); });
    // Text typed and left without Enter is not taken: the box shows the frame again.
    connect(frameNumberBox_, &QLineEdit::editingFinished, this, [this] { ShowProperties(); });
}

// ---------------------------------------------------------------------------------------------------------
// Project windows
// ---------------------------------------------------------------------------------------------------------

QList<ProjectWindow*> MainWindow::projectWindows() const {
    QList<ProjectWindow*> windows;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        auto* window = qobject_cast<ProjectWindow*>(sub);
        if (window && !window->isClosing())
            windows << window;
    }
    return windows;
}

ProjectWindow* MainWindow::activeProjectWindow() const {
    // The current window stays the active project while a tool window or a dialog has the focus.
    auto* window = qobject_cast<ProjectWindow*>(mdi_->currentSubWindow());
    return window && !window->isClosing() ? window : nullptr;
}

const ToolWindowPositions& MainWindow::toolWindowPositions() const {
    return placer_->plannedPositions();
}

QAction* MainWindow::action(const QString& objectName) const {
    return actions_.value(objectName);
}

// The host lets the window ask about unsaved changes, save under its current file name and record
// a recent file without knowing MainWindow.
ProjectWindow* MainWindow::createProjectWindow() {
    ProjectWindowHost host;
    host.askSaveChanges = prompts_.askYesNoCancel;
    host.save = [this](ProjectWindow& window) { return files_->save(window, window.project().FileName()); };
    host.recordRecentFile = [this](const QString& path) { recordRecentFile(path); };
    host.saveChangesText = texts_.saveChanges;
    host.moveFramesStepName = texts_.shown["msgStepMoveFrames"];
    RenderContext context;
    // Without a temp folder, rendering gets an empty temp path.
    context.tempDir = temp_ ? temp_->path() : QString();

    auto* window = new ProjectWindow(host, context);
    window->setOnionSkin(onionSkin_);
    autosave_->watch(window);
    window->canvas().setAccessibleName(texts_.shown["accFrameCanvas"]);
    window->frameStrip().setTexts(FrameStripTexts(texts_.shown));
    // The window's undo stack joins the group here, but it becomes the active stack only in
    // activeProjectChanged.
    undoGroup_->addStack(&window->history().stack());
    window->project().SetTexts(texts_.project);
    window->setWindowIcon(CommandIcon(QStringLiteral("morlo")));
    mdi_->addSubWindow(window);
    connect(window, &ProjectWindow::statusTextChanged, this, [this](const QString& text) {
        panes_[0]->setText(text);
        // Shown at once: the frame is built on this thread right after.
        panes_[0]->repaint();
    });
    connect(window, &ProjectWindow::navigationEnabledChanged, this, [this](bool enabled) {
        for (const QString& word : kNavigationCommands)
            actions_.value(QStringLiteral("mnu") + word)->setEnabled(enabled);
    });
    // Only the active window's properties are shown, so a request from another window is ignored.
    connect(window, &ProjectWindow::propertiesRefreshRequested, this, [this](ProjectWindow* shown) {
        if (shown == activeProjectWindow())
            ShowProperties();
    });
    connect(window, &ProjectWindow::errorRaised, this,
            [this](const QString& message) { prompts_.error(message, QString()); });
    // projectWindows already leaves out the closing window, so this call sees the remaining ones.
    connect(window, &ProjectWindow::closed, this, [this] { activeProjectChanged(); });
    connect(window, &ProjectWindow::frameMenuRequested, this,
            [this](ProjectWindow* shown, QPoint at, bool fromKeyboard) {
                if (shown == activeProjectWindow())
                    ShowPopupMenu(frameMenu_, at, fromKeyboard);
            });
    CanvasWidget* canvas = &window->canvas();
    // The window is captured with each canvas signal, so the handlers know which project the event
    // belongs to, even if it is not the active one.
    connect(canvas, &CanvasWidget::layerEvent, this, [this, window](int index, LayerEvent event) {
        guarded([this, window, index, event] { liveLayerChanged(window, index, event); });
    });
    connect(canvas, &CanvasWidget::pointerMoved, this, [this, window](QPoint point) {
        guarded([this, window, point] { canvasPointerMoved(window, point); });
    });
    connect(canvas, &CanvasWidget::pointerLeft, this, [this] { panes_[1]->clear(); });
    connectCanvas(window);
    // The object popup opens only on the active window, and only while popupAttached_ is set.
    connect(canvas, &CanvasWidget::contextMenuRequested, this, [this, window](QPoint at, bool fromKeyboard) {
        if (window == activeProjectWindow() && popupAttached_)
            ShowPopupMenu(popupMenu_, at, fromKeyboard);
    });
    window->show();
    return window;
}

// QMdiArea emits no subWindowActivated for a window that is already active, so the refresh is
// called directly as well.
void MainWindow::activate(ProjectWindow* window) {
    mdi_->setActiveSubWindow(window);
    activeProjectChanged();
}

// ---------------------------------------------------------------------------------------------------------
// State shown for the active project
// ---------------------------------------------------------------------------------------------------------

void MainWindow::ShowProperties() {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    objectInspector_->ShowProperties();
    const Project& project = window->project();
    panes_[3]->setText(ReplaceFirst(
        ReplaceFirst(texts_.frameOf, QStringLiteral("%f1"), QString::number(project.CurrentFrame())),
        QStringLiteral("%f2"), QString::number(project.FrameCount())));
    frameNumberBox_->setEnabled(true);
    frameNumberBox_->setText(FrameNumberBoxText(texts_.project.frameWord, project.CurrentFrame()));
    window->setWindowTitle(project.Caption());
    // Saving every frame as a bitmap is offered only when the project has more than one frame.
    actions_.value(QStringLiteral("mnuSaveAsBMPs"))->setEnabled(project.FrameCount() > 1);
    const LayerStack& view = project.LiveFrame();
    // The current layer's name decides whether the canvas only moves objects.
    window->canvas().setMoveOnly(IsMoveOnly(view.layer(view.currentLayer()).name));
    window->canvas().updateSelection();
    updatePopUpMenu();
    updatePasteCommands();
}

// The commands follow whether any project window is open, while the inspector, the undo stack and
// the shown properties follow the active one.
void MainWindow::activeProjectChanged() {
    const bool any = !projectWindows().isEmpty();
    ProjectWindow* active = activeProjectWindow();
    for (const QString& word : kProjectFileCommands)
        actions_.value(QStringLiteral("mnu") + word)->setEnabled(any);
    for (const char* menu : {"mnuEdit", "mnuView", "mnuZoom", "mnuArrange", "mnuWindow"}) {
        // The menus are found by object name, so they must keep the "mnu" names set in buildMenus.
        for (QAction* item : findChild<QMenu*>(QLatin1String(menu))->actions()) {
            // Undo and Redo follow the history of the active window.
            if (item != actions_.value(QStringLiteral("mnuUndo")) &&
                item != actions_.value(QStringLiteral("mnuRedo")))
                item->setEnabled(any);
        }
    }
    // With no active window, no stack is active, and Undo and Redo turn off through the group's
    // signals.
    undoGroup_->setActiveStack(active ? &active->history().stack() : nullptr);
    for (QAction* item : objectToolbar_->actions())
        item->setEnabled(any);
    // The language command stays available with no project open.
    actions_.value(QStringLiteral("mnuLanguage"))->setEnabled(true);
    actions_.value(QStringLiteral("mnuPreView"))->setEnabled(any && gifWindows_->createAvailable());
    gifWindows_->setProjectOpen(any);
    updatePopUpMenu();
    updatePasteCommands();
    objectInspector_->setProject(active ? &active->project() : nullptr);
    showZoom();
    showSelection();
    // With no project shown, the inspector is closed and the frame number box is emptied and
    // disabled.
    if (!active) {
        objectInspector_->close();
        panes_[3]->clear();
        frameNumberBox_->clear();
        frameNumberBox_->setEnabled(false);
        return;
    }
    objectInspector_->FillObjectList();
    ShowProperties();
}

void MainWindow::frameNumberAccepted() {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    // The project reads the typed text and returns what the box should show afterwards.
    frameNumberBox_->setText(window->project().AcceptFrameNumberText(frameNumberBox_->text()));
}

// The window list is rebuilt each time the menu opens: the earlier items are deleted first, so
// they do not pile up.
void MainWindow::fillWindowMenu() {
    qDeleteAll(windowListItems_);
    windowListItems_.clear();
    const QList<ProjectWindow*> windows = projectWindows();
    ProjectWindow* active = activeProjectWindow();
    for (int i = 0; i < windows.size(); ++i) {
        ProjectWindow* window = windows[i];
        QString title = window->windowTitle();
        // Ampersands are doubled so that titles show them literally; the first window titled "A&B"
        // becomes "&1 A&&B", with 1 as its mnemonic.
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* item = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        item->setObjectName(QStringLiteral("mnuWindowItem%1").arg(i + 1));
        item->setCheckable(true);
        item->setChecked(window == active);
        connect(item, &QAction::triggered, this, [this, window] {
            // The window may have closed since the menu was built, so it is activated only if it
            // is still open.
            if (projectWindows().contains(window))
                activate(window);
        });
        windowListItems_ << item;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Start, settings, recent files, end
// ---------------------------------------------------------------------------------------------------------

void MainWindow::readSettings() {
    // The placer is given the stored settings even when there are none (an empty optional).
    std::unique_ptr<QSettings> settings = OpenUserSettings();
    const std::optional<WindowSettings> stored = ReadWindowSettings(*settings);
    placer_->restore(stored);
    // The last folder starts at the samples folder and is replaced by the stored one only if that
    // is still a directory.
    files_->setLastDir(samplesFolder());
    if (stored && QFileInfo(stored->lastDir).isDir())
        files_->setLastDir(stored->lastDir);
}

void MainWindow::writeSettings() {
    std::unique_ptr<QSettings> settings = OpenUserSettings();
    WindowSettings values;
    values.mainWindow = placer_->mainWindowGeometry();
    values.toolWindows = placer_->positions();
    values.frame = placer_->knownFrame();
    values.lastDir = files_->lastDir();
    WriteWindowSettings(*settings, values);
}

// recent.value(i) is empty past the end of the list, so unused slots are hidden. The submenu is
// disabled when no slot holds a path.
void MainWindow::fillRecentFilesMenu() {
    std::unique_ptr<QSettings> settings = OpenUserSettings();
    const QStringList recent = ReadRecentFiles(*settings);
    bool any = false;
    for (int i = 0; i < recentItems_.size(); ++i) {
        QAction* item = recentItems_[i];
        const QString path = recent.value(i);
        item->setVisible(!path.isEmpty());
        item->setText(path.isEmpty() ? QString() : RecentFileCaption(i, path));
        item->setData(path);
        any = any || !path.isEmpty();
    }
    recentMenu_->menuAction()->setEnabled(any);
}

// Reads the list, lets RecordRecentFile add the path, and writes the result back.
void MainWindow::recordRecentFile(const QString& path) {
    std::unique_ptr<QSettings> settings = OpenUserSettings();
    WriteRecentFiles(*settings, RecordRecentFile(ReadRecentFiles(*settings), path));
}

void MainWindow::firstShow() {
    // The system language is chosen before SetLanguage applies the texts.
    chooseSystemLanguage();
    SetLanguage();
    // The texts of the language decide the tool windows' sizes, which their first places depend on.
    placer_->mainWindowShown();
    // Restored work takes the place of the new project a start without a file makes.
    const bool restored = offerRecovery();
    if (options_.arguments.isEmpty() && !restored)
        NewProject();
    // Every project named on the command line opens in this editor, each in its own window.
    for (const QString& path : options_.arguments)
        openProjectFile(path);
}

// Only projects that have a file are recorded here; closeEvent records new ones too.
void MainWindow::writeSession() {
    writeSettings();
    for (ProjectWindow* window : projectWindows())
        if (!window->project().IsNew())
            recordRecentFile(window->project().FileName());
}

// Nothing is written before the first show, so the resize and restoration done during construction
// schedule no writes.
void MainWindow::scheduleSessionWrite() {
    if (shownOnce_)
        sessionWrite_->start();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    scheduleSessionWrite();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    scheduleSessionWrite();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    // The flag is set before firstShow runs, so a second show does not repeat the start, and moves
    // made during firstShow can already schedule writes.
    shownOnce_ = true;
    guarded([this] { firstShow(); });
}

// The first window that refuses to close cancels the exit, and windows asked earlier stay open.
void MainWindow::closeEvent(QCloseEvent* event) {
    const QList<ProjectWindow*> windows = projectWindows();
    for (ProjectWindow* window : windows) {
        if (!window->FormCloseQuery()) {
            event->ignore();
            return;
        }
    }
    // The pending delayed write is stopped so that it cannot run after the final one made here.
    sessionWrite_->stop();
    writeSettings();
    // Every open project enters the recent files, also a new one that was never saved.
    for (ProjectWindow* window : windows)
        recordRecentFile(window->project().FileName());
    for (ProjectWindow* window : windows)
        window->closeForExit();
    event->accept();
}

// Any drag carrying URLs is accepted on entry; dropFiles decides at the drop whether anything can
// be used.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (dropFiles(event->mimeData()->urls(), event->position().toPoint()))
        event->acceptProposedAction();
}

// The walk goes from the widget under the point up through its parents. A canvas passed on the way
// gives the frame point, and the first project window found becomes the target. Without a target,
// the frame point is dropped.
bool MainWindow::dropFiles(const QList<QUrl>& files, QPoint at) {
    // The project window whose canvas is under the drop takes dropped pictures at that frame point.
    ProjectWindow* target = nullptr;
    std::optional<QPoint> framePoint;
    for (QWidget* widget = childAt(at); widget; widget = widget->parentWidget()) {
        if (auto* canvas = qobject_cast<CanvasWidget*>(widget)) {
            framePoint = canvas->toFrame(canvas->mapFrom(this, at));
        } else if (auto* window = qobject_cast<ProjectWindow*>(widget)) {
            target = window;
            break;
        }
    }
    return openDroppedFiles(files, target, target ? framePoint : std::nullopt);
}

// Non-local URLs are skipped. Pictures are collected, and only the first other file is kept, as
// the project to open.
bool MainWindow::openDroppedFiles(const QList<QUrl>& files, ProjectWindow* target,
                                  std::optional<QPoint> framePoint) {
    QStringList pictures;
    QString project;
    for (const QUrl& file : files) {
        if (!file.isLocalFile())
            continue;
        const QString path = file.toLocalFile();
        if (IsPictureFile(path))
            pictures << path;
        else if (project.isEmpty())
            project = path; // only the first project is opened
    }
    // Returns false when nothing usable was dropped, so that the drop is not accepted.
    if (pictures.isEmpty() && project.isEmpty())
        return false;
    if (!pictures.isEmpty()) {
        // Pictures go to the target window if it is still open; with no target and no active
        // window, a new project is made for them.
        if (target && projectWindows().contains(target))
            activate(target);
        else if (!activeProjectWindow())
            guarded([this] { NewProject(); });
        guarded([this, &pictures, framePoint] {
            ProjectWindow* window = activeProjectWindow();
            if (!window)
                return;
            // Every picture of one drop is one step, named like "Add new Picture".
            int added = -1;
            window->editor().Run({commandCaption(QStringLiteral("btnPicture")), {}}, [&] {
                for (const QString& path : pictures)
                    added = std::max(added, addPictureObject(*window, path, framePoint));
            });
            if (added >= 0)
                objectsChanged(*window, added);
        });
    }
    // The project is opened after the pictures have been added, so the pictures still go into the
    // window that was active before.
    if (!project.isEmpty())
        guarded([this, &project] { openProjectFile(project); });
    // The main window is brought forward after the drop.
    activateWindow();
    return true;
}

// The button shares the menu item's action. It is also registered under its "btn" name, so both
// names reach the same action.
void MainWindow::addToolbarCommand(QToolBar* bar, const QString& word) {
    QAction* item = actions_.value(QStringLiteral("mnu") + word);
    bar->addAction(item);
    QWidget* button = bar->widgetForAction(item);
    button->setObjectName(QStringLiteral("btn") + word);
    button->setAccessibleName(item->toolTip());
    actions_.insert(button->objectName(), item);
}

} // namespace morlo
