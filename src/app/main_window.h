#pragma once
// The main window: the work space holding the project windows, the menus and toolbars built from the
// command table, the status bar, the settings and the recent-files list. Its commands are thin calls into
// the active project's document; it holds no rule of its own.

#include "app/editor_texts.h"
#include "app/output_controller.h"
#include "app/project_files.h"
#include "app/qt_translations.h"
#include "app/user_prompts.h"
#include "document/arrange_rules.h"
#include "document/canvas_settings.h"
#include "document/layer_event.h"
#include "document/onion_skin.h"
#include "lang/language_table.h"
#include "model/object_kind.h"
#include "model/temp_folder.h"
#include "model/tool_window_placement.h"
#include "output/create_gif.h"
#include "preview/gif_windows.h"

#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QToolBar;
class QTimer;
class QUndoGroup;
class QUrl;

namespace morlo {

class Autosave;
class ColorDialog;
class FramesInspector;
class ObjectInspector;
class ProjectEditor;
class ProjectWindow;
class ToolWindowPlacer;
class ToolWindows;
class TranslateDialog;

struct MainWindowOptions {
    // The project files named on the command line, each opened at start.
    QStringList arguments;
    // Folder in which the private temporary folder is made; empty: the system's temporary path.
    QString tempBase;
    // The samples: the Open dialog's first folder; the program never saves into it. Empty: the program's
    // "Samples" folder.
    QString samplesFolder;
    // Placeholder folder of new projects, made on the first save; empty: "Morlo" in the user's documents
    // folder.
    QString documentsFolder;
    // Questions, messages and file dialogs; empty members are filled with the real dialogs.
    UserPrompts prompts;
    // The language files; empty: the program's "Languages" folder.
    QString languagesFolder;
    // The system's language id; none: from the system's locale.
    std::optional<int> systemLanguage;
    // The recovery files of unsaved work; empty: "recovery" in the user's data folder of the program.
    QString recoveryFolder;
    // The longest time of editing before unsaved changes are written to a recovery file; 0: a minute.
    int autosaveMs = 0;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowOptions options = {});
    ~MainWindow() override;

    // The project windows in the order they were opened, and the active one (null without any).
    QList<ProjectWindow*> projectWindows() const;
    ProjectWindow* activeProjectWindow() const;

    // Menu items and toolbar buttons by their object names ("mnuSave"; the toolbar's own buttons share the
    // menu item's action).
    QAction* action(const QString& objectName) const;

    // Commands of the File menu (see ProjectFiles).
    void NewProject() { files_->newProject(); }
    bool openProjectFile(const QString& path) { return files_->open(path); }
    void openProject() { files_->openChosen(); }
    bool saveProject() { return files_->saveActive(); }
    bool saveProjectAs() { return files_->saveActiveAs(); }
    void closeProject() { files_->closeActive(); }
    void closeAllProjects() { files_->closeAll(); }
    // Output commands (see OutputController). Create GIF builds the animation of the active project and
    // shows it in the preview.
    void exportFrameBmp() { output_->exportFrameBmp(); }
    void exportAllFramesBmp() { output_->exportAllFramesBmp(); }
    void buildGif() { output_->buildGif(); }

    // Animation commands (main_window_animation.cpp). Tween Frames asks for the key frames, the in-betweens
    // and the easing, runs the tween as one step and says in the status bar what it wrote.
    void tweenFrames();
    // The frame strip's commands, for the frames picked in the active project's strip: copies after the
    // last of them, their removal, one delay for all of them (asked for in a dialog).
    void duplicateFrames();
    void removeFrames();
    void setFrameDelay();
    // Import Animated GIF: asks for a GIF file, then, when a project is open, whether to append its frames
    // to it or to make a new project of them.
    void importAnimatedGif();
    // View > Onion Skin and its "next frame too": an editor setting, stored, for every project window.
    void setOnionSkin(const OnionSkinSettings& settings);
    const OnionSkinSettings& onionSkin() const { return onionSkin_; }
    // Imports the GIF at `path` into a new project, or appended to the active one when `append` is set;
    // tells the user why when the file cannot be used. Returns whether frames were added.
    bool importAnimatedGif(const QString& path, bool append);

    // The object toolbar: a new object of a shape kind or Text, or a picture chosen by the user.
    void addObject(ObjectKind kind);
    void addPicture();
    // Adds the picture of the file `path` as a new object of `window`, centred on `framePoint` or in the
    // default place; tells the user why when the file cannot be used. Returns the object's index or -1.
    int addPictureObject(ProjectWindow& window, const QString& path, std::optional<QPoint> framePoint);
    // What the canvas of a project window reports.
    void liveLayerChanged(ProjectWindow* window, int index, LayerEvent event);
    void canvasPointerMoved(ProjectWindow* window, QPoint framePoint);
    // A choice in the object inspector's list: that object becomes the selected one.
    void selectObject(int index);
    ObjectInspector* objectInspector() const { return objectInspector_; }
    FramesInspector* framesInspector() const { return framesInspector_; }
    // The canvas menu acts on object `index`; without an object it is detached (and Del does nothing).
    void SetPopUpMenu(int index);
    void DetachPopUpMenu();
    QMenu* popupMenu() const { return popupMenu_; }
    QMenu* frameMenu() const { return frameMenu_; }
    void restackObject(bool toFront);
    void DeleteSelectedObject();

    // The canvas's editor settings (grid, snapping): stored, and given to every project window's canvas.
    const CanvasSettings& canvasSettings() const { return canvasSettings_; }
    void setCanvasSettings(const CanvasSettings& settings);
    // Grid Size...: asks for the grid size.
    void chooseGridSize();

    // The clipboard: Copy, Paste, Copy Frame, Paste Frame, and their enabling.
    void copyObject();
    void pasteObject();
    void copyFrame();
    void pasteFrame();
    void updatePasteCommands();

    // Files dropped on the window. Pictures (BMP, GIF, JPEG, PNG, told by their content) become picture
    // objects of `target` (the active project, or a new one, when null) centred on `framePoint` (default
    // places without one), all in one step of its history; of the other files the first is opened as a
    // project. False when none of them is a local file.
    bool openDroppedFiles(const QList<QUrl>& files, ProjectWindow* target = nullptr,
                          std::optional<QPoint> framePoint = std::nullopt);
    // Files dropped at `at` (a point of this window): pictures dropped on a project's canvas go to that
    // project at that frame point.
    bool dropFiles(const QList<QUrl>& files, QPoint at);

    // Refreshes what shows the active project's state: the frame position pane, the frame number box, the
    // caption and the enabling that depends on the frame count.
    void ShowProperties();
    // Enables the commands for the present set of project windows and refreshes the parts above.
    void activeProjectChanged();

    const QString& LastDir() const { return files_->lastDir(); }
    const ToolWindowPositions& toolWindowPositions() const;
    TempFolder* tempFolder() { return temp_ ? &*temp_ : nullptr; }
    Autosave& autosave() { return *autosave_; }
    const EditorTexts& texts() const { return texts_; }

    // Languages. SearchLanguages finds the language files and shows their menu items; chooseSystemLanguage
    // takes the current language from the settings; SetLanguage relabels every window in it.
    void SearchLanguages();
    void chooseSystemLanguage();
    void SetLanguage();
    // A language item was chosen: the choice is stored and every window relabelled; nothing changes when
    // the settings cannot be written.
    void chooseLanguage(int id);
    // The Language menu opens: the current language is checked, and "Translate to your language..." shows
    // only when the system's language has no file.
    void fillLanguageMenu();
    // Prepares a translation for the system's language and says in the translate dialog which file to edit.
    void startTranslation();
    int language() const { return language_; }
    TranslateDialog* translateDialog() const { return translateDialog_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The settings and the recent-files entries of the open projects are written a moment after they
    // change (a window moved, a project opened or saved), so that a crash loses neither.
    void scheduleSessionWrite();
    void writeSession();
    void buildMenus();
    void buildToolbars();
    void buildStatusBar();
    void buildPopupMenu();
    // The frame strip's context menu: the frame commands of the Edit menu.
    void buildFrameMenu();
    void buildLanguageMenu(QMenu* menu);
    // View > Onion Skin Strength: one checked choice of OnionStrengths().
    void buildOnionStrengthMenu(QMenu* menu);
    QString languagesFolder() const;
    // Puts the texts of `shown` on every window.
    void applyTexts(const ShownTexts& shown);
    void relabel();
    void relabelUndo();
    // The canvas menu follows the active project's current layer.
    void updatePopUpMenu();
    // After an object was added, restacked or removed: select it and show it.
    void objectsChanged(ProjectWindow& window, int select);
    // After several objects were restacked: select them (the first leads) and show the first.
    void objectsChanged(ProjectWindow& window, const std::vector<int>& select);
    // The canvas commands and reports (main_window_canvas.cpp).
    void buildZoomMenu(QMenu* view);
    void buildArrangeToolbar();
    // Puts command `word`'s menu action on `bar`, its button named "btn" + word and found by that name too.
    void addToolbarCommand(QToolBar* bar, const QString& word);
    void buildCanvasStatus();
    void routeCanvasCommands();
    void connectCanvas(ProjectWindow* window);
    void relabelCanvasControls();
    // Runs an alignment or distribution on the active canvas's selection as the step of `command`.
    void arrangeSelection(
        const QString& command,
        const std::function<bool(ProjectEditor&, const QString&, const std::vector<int>&)>& arrange);
    void selectionMoved(ProjectWindow* window, const std::vector<int>& indexes, bool finished);
    // The status bar's selection count and zoom box, and the enabling that follows them.
    void showSelection();
    void showZoom();
    QAction* makeCommand(const QString& word);
    void routeCommands();
    QString samplesFolder() const;
    QString documentsFolder() const;
    void firstShow();
    void readSettings();
    void writeSettings();
    void fillRecentFilesMenu();
    void recordRecentFile(const QString& path);
    void fillWindowMenu();
    // At start: offers the unsaved work of copies that ended without saving it; true when projects were
    // restored (main_window_recovery.cpp).
    bool offerRecovery();
    void frameNumberAccepted();
    ProjectWindow* createProjectWindow();
    void activate(ProjectWindow* window);
    // Runs a command of the active project window; errors that no command handles end in a beep.
    void guarded(const std::function<void()>& command);
    // The caption of a command (an action's object name), which names the undo step the command makes.
    QString commandCaption(const QString& command) const;

    MainWindowOptions options_;
    UserPrompts prompts_;
    EditorTexts texts_;
    OnionSkinSettings onionSkin_;
    std::optional<TempFolder> temp_;
    QString tempError_;
    std::unique_ptr<Autosave> autosave_;
    QTimer* sessionWrite_ = nullptr;
    std::unique_ptr<ProjectFiles> files_;
    QString lastPictureDir_;
    GifOutput gifOutput_;
    std::unique_ptr<GifWindows> gifWindows_; // after gifOutput_: destroyed before it
    std::unique_ptr<OutputController> output_;
    bool shownOnce_ = false;

    QMdiArea* mdi_ = nullptr;
    QHash<QString, QAction*> actions_;
    QMenu* recentMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    QHash<int, QAction*> languageItems_;
    QMap<int, QString> languageFiles_;
    int language_ = kEnglish;
    int systemLanguage_ = kEnglish;
    QtTranslations qtTexts_;
    TranslateDialog* translateDialog_ = nullptr;
    QList<QAction*> recentItems_;
    QList<QAction*> windowListItems_;
    QToolBar* mainToolbar_ = nullptr;
    QToolBar* objectToolbar_ = nullptr;
    QToolBar* arrangeToolbar_ = nullptr;
    QMenu* zoomMenu_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLabel* selectionPane_ = nullptr;
    CanvasSettings canvasSettings_;
    QLineEdit* frameNumberBox_ = nullptr;
    QLabel* panes_[4] = {};
    std::unique_ptr<ToolWindows> tools_;
    ToolWindowPlacer* placer_ = nullptr;
    QUndoGroup* undoGroup_ = nullptr;
    ObjectInspector* objectInspector_ = nullptr;
    FramesInspector* framesInspector_ = nullptr;
    ColorDialog* colorDialog_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    QMenu* frameMenu_ = nullptr;
    int popupTag_ = 0;
    bool popupAttached_ = false;
};

} // namespace morlo
