#pragma once
// The life of project files in the editor: a new project, opening (one window per file), saving where the
// project was or under another name, saving elsewhere when a place is refused, and closing. The main window
// builds the menus that call these and the project windows they act on.

#include "app/editor_texts.h"
#include "app/user_prompts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace morlo {

class ProjectWindow;
class TempFolder;
struct OpenFailure;

// What the file commands need of the editor around them.
struct ProjectFilesHost {
    std::function<QList<ProjectWindow*>()> windows; // the open project windows, oldest first
    std::function<ProjectWindow*()> activeWindow;   // null without any
    std::function<ProjectWindow*()> createWindow;   // a new, empty project window
    std::function<void(ProjectWindow*)> activate;
    // A project was opened or saved: the session (recent files) is written soon.
    std::function<void()> sessionChanged;
    // A project was saved: what shows its state follows.
    std::function<void(ProjectWindow&)> saved;
    std::function<QString()> samplesFolder;   // never saved into
    std::function<QString()> documentsFolder; // where new projects go
};

class ProjectFiles {
public:
    // `prompts` and `texts` must outlive this object; `temp` may be null (then nothing can be opened or
    // saved, and `tempError` says why).
    ProjectFiles(ProjectFilesHost host, const UserPrompts& prompts, const EditorTexts& texts,
                 TempFolder* temp, const QString& tempError);

    // A new project in its own window, under the first free untitled name of the documents folder.
    void newProject();
    // A new project like newProject whose content is `frames` (an imported animation): unsaved work, so
    // closing it asks first. Returns its window.
    ProjectWindow* newProjectWith(std::vector<QStringList> frames);
    // Opens the project file at `path`, or shows its window when it is open already; false (after telling
    // the user why) when it cannot be read.
    bool open(const QString& path);
    // Asks for a project file and opens it.
    void openChosen();
    // Saves the active project where it is, or under a name the user chooses.
    bool saveActive();
    bool saveActiveAs();
    // Saves `window`'s project under `path`; tells the user why when it fails and offers another place.
    bool save(ProjectWindow& window, const QString& path);
    void closeActive();
    // Each window may ask to save; one that stays open does not stop the others.
    void closeAll();

    // The window that holds the project file at `path` (the same file, also through a link), if any.
    ProjectWindow* windowOfFile(const QString& path) const;
    // The folder of the last project opened, where the Open dialog starts.
    const QString& lastDir() const { return lastDir_; }
    void setLastDir(const QString& folder) { lastDir_ = folder; }

private:
    void showOpenFailure(const QString& path, const OpenFailure& failure);
    // A save that failed or was refused: says why and saves under another name when the user wants.
    bool offerSaveAs(ProjectWindow& window, const QString& path, const QString& message,
                     const QString& reason);

    ProjectFilesHost host_;
    const UserPrompts& prompts_;
    const EditorTexts& texts_;
    TempFolder* temp_;
    QString tempError_;
    QString lastDir_;
};

} // namespace morlo
