#pragma once
// A project window: one open project in the main window's work space, with the canvas that shows its live
// frame. It tells the main window what the project's operations report (status text, navigation, the
// refresh of the inspector parts) through signals, and asks before closing a modified project.

#include "document/onion_skin.h"
#include "document/project.h"
#include "document/project_editor.h"
#include "document/project_history.h"
#include "document/project_observer.h"
#include "output/playback.h"

#include <QMdiSubWindow>
#include <QTimer>
#include <functional>
#include <memory>

namespace morlo {

class CanvasArea;
class CanvasWidget;
class FrameStrip;

// What the window asks of the program when it closes.
struct ProjectWindowHost {
    // Asks whether to save the changes; returns QMessageBox::Yes, No or Cancel.
    std::function<int(const QString& question)> askSaveChanges;
    // Saves the project under its file name; false (after telling the user why) when that failed.
    std::function<bool(class ProjectWindow& window)> save;
    // Records a saved project in the recent-files list.
    std::function<void(const QString& path)> recordRecentFile;
    // The question before closing a modified project; "%f" is the file name without folder.
    QString saveChangesText = QStringLiteral("Save changes to %f before closing?");
    // The undo step of frames dragged to another place in the frame strip.
    QString moveFramesStepName = QStringLiteral("Move Frames");
};

class ProjectWindow : public QMdiSubWindow, private ProjectObserver {
    Q_OBJECT
public:
    ProjectWindow(const ProjectWindowHost& host, const RenderContext& context, QWidget* parent = nullptr);
    ~ProjectWindow() override;

    // The question before closing a modified project, in the present language.
    void setSaveChangesText(const QString& text) { host_.saveChangesText = text; }
    void setMoveFramesStepName(const QString& name) { host_.moveFramesStepName = name; }

    Project& project() { return project_; }
    ProjectHistory& history() { return project_.History(); }
    // Every edit of the project goes through its editor: one named step of the history per edit.
    ProjectEditor editor() { return ProjectEditor(project_); }
    const Project& project() const { return project_; }
    CanvasWidget& canvas() { return *canvas_; }
    CanvasArea& canvasArea() { return *area_; }
    // The strip of frame thumbnails under the canvas.
    FrameStrip& frameStrip() { return *strip_; }

    // The onion skin of the canvas: the neighbours of the shown frame drawn faintly under its objects.
    void setOnionSkin(const OnionSkinSettings& settings);
    const OnionSkinSettings& onionSkin() const { return onion_; }

    // Playback: the animation plays on the canvas from the shown frame with the frames' delays, looping as
    // the project says; any change of the project, and any frame shown, stops it.
    void play();
    void pause();
    void togglePlayback() { playing() ? pause() : play(); }
    bool playing() const { return playingFrame_ > 0; }
    int playingFrame() const { return playingFrame_; }

    // The canvas follows the frame size (a frame of another size starts centred), and MinX and MinY become
    // the frame point at the top-left corner of what it shows, at its zoom and scroll position.
    void SetMinMaxXY();

    // Asks to save a modified project (Yes saves, No discards, Cancel keeps the window); true when the
    // window may close. Asked once per close: closeEvent does not ask again after a yes.
    bool FormCloseQuery();
    // Closes at the program's end, after the question was asked and the recent files were written.
    void closeForExit();
    // True once the window agreed to close; it is then no longer one of the open projects.
    bool isClosing() const { return closing_; }

signals:
    void statusTextChanged(const QString& text);
    void navigationEnabledChanged(bool enabled);
    void propertiesRefreshRequested(morlo::ProjectWindow* window);
    void errorRaised(const QString& message);
    void closed(morlo::ProjectWindow* window);
    // The frame strip's context menu, to show at `globalPosition` for the frames picked in the strip
    // (`fromKeyboard`: asked for with a key, so the menu opens with its first item active).
    void frameMenuRequested(morlo::ProjectWindow* window, const QPoint& globalPosition, bool fromKeyboard);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What happens to the project.
    void frameShowStarted(int frame) override;
    void frameShown(int frame) override;
    void frameListChanged() override;
    void currentObjectChanged() override;
    void frameAreaChanged(const QRect& area) override;
    void captionChanged(const QString& caption) override;
    void problemReported(const QString& message) override;

    void storeVisibleCorner();
    // Composes the neighbours the onion skin shows, when their lines changed, and gives them to the canvas.
    void updateOnionSkin();

    void showPlayingFrame(int frame);

    ProjectWindowHost host_;
    PlaybackFrames playbackFrames_;
    QTimer* playbackTimer_;
    int playingFrame_ = 0; // the frame on show while playing; 0 when not playing
    OnionSkinSettings onion_;
    QList<QStringList> onionLines_; // the neighbours' lines last composed, and the frame size
    QSize onionSize_;
    QImage onionPicture_;
    Project project_;
    CanvasWidget* canvas_;
    CanvasArea* area_;
    FrameStrip* strip_;
    bool closeAgreed_ = false;
    bool recordOnClose_ = true;
    bool closing_ = false;
};

} // namespace morlo
