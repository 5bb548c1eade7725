// The main window's animation commands: tweening between key frames, importing an animated GIF.

#include "app/main_window.h"

#include "app/frame_delay_dialog.h"
#include "canvas/frame_strip.h"
#include "model/object_line.h"

#include "app/project_files.h"
#include "app/project_window.h"
#include "app/tween_dialog.h"
#include "model/default_lines.h"
#include "model/limits.h"
#include "model/message_text.h"
#include "model/object_kind.h"
#include "model/project_file.h"
#include "model/stored_settings.h"
#include "model/temp_folder.h"
#include "output/gif_import.h"
#include "render/image_loading.h"
#include "widgets/modal_dialogs.h"

#include <QActionGroup>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSettings>

namespace morlo {

// The keys start from DefaultTweenKeys for the frame count and current frame. When two or more
// frames are picked in the strip, the first and last picked frames replace them.
void MainWindow::tweenFrames() {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    Project& project = window->project();
    auto [start, end] = DefaultTweenKeys(project.FrameCount(), project.CurrentFrame());
    // Frames picked in the strip are the key frames and what lies between them, filled by default.
    const std::vector<int> picked = window->frameStrip().selectedFrames();
    const bool range = picked.size() >= 2;
    if (range) {
        start = picked.front();
        end = picked.back();
    }
    // The dialog's last flag is set only for a picked range with at least one frame between its
    // ends. Picks 3 and 5 give 5 - 3 = 2 and set it; picks 3 and 4 do not.
    TweenDialog dialog(this, project.FrameCount(), start, end, texts_.shown, range && end - start >= 2);
    if (ExecModal(dialog, this) != QDialog::Accepted)
        return;
    // The tween runs as one editor step named by the "frmTween" text. Any refusal returns here and
    // leaves the status bar as it was.
    const TweenOutcome outcome = window->editor().TweenFrames(texts_.shown["frmTween"], dialog.request());
    if (outcome.refusal != TweenRefusal::None)
        return;
    // "%f" takes the count of frames written and "%k" the count of keys written. Each replaces
    // only its first occurrence in the text.
    panes_[0]->setText(ReplaceFirst(ReplaceFirst(texts_.shown["msgTweenDone"], QStringLiteral("%f"),
                                                 QString::number(outcome.framesWritten)),
                                    QStringLiteral("%k"), QString::number(outcome.keysWritten)));
}

void MainWindow::setOnionSkin(const OnionSkinSettings& settings) {
    // Choosing the settings already in force writes nothing and leaves the windows alone. The
    // strength menu's checked item, chosen again, ends here.
    if (settings == onionSkin_)
        return;
    onionSkin_ = settings;
    std::unique_ptr<QSettings> stored = OpenUserSettings();
    WriteOnionSkinSettings(*stored, settings);
    for (ProjectWindow* window : projectWindows())
        window->setOnionSkin(settings);
}

void MainWindow::importAnimatedGif() {
    // The dialog opens in the last folder of the File commands and lists .gif and .GIF files. An
    // empty path means the user cancelled.
    const QString path =
        QFileDialog::getOpenFileName(DialogOpener(this), texts_.shown["mnuImportGIF"], LastDir(),
                                     texts_.shown["lblGifFiles"] + QStringLiteral(" (*.gif *.GIF)"));
    if (path.isEmpty())
        return;
    bool append = false;
    // The question is asked only when a project is open. Yes appends, No makes a new project,
    // Cancel stops, and Yes is the default. Without a project, append stays false and a new
    // project is made.
    if (activeProjectWindow()) {
        const QMessageBox::StandardButton answer = ShowMessage(
            this, QMessageBox::Question,
            ReplaceFirst(texts_.shown["msgImportGifAppend"], QStringLiteral("%f"),
                         QFileInfo(path).fileName()),
            QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return;
        append = answer == QMessageBox::Yes;
    }
    importAnimatedGif(path, append);
}

bool MainWindow::importAnimatedGif(const QString& path, bool append) {
    const QString fileName = QFileInfo(path).fileName();
    // Every failure below goes through refuse: a warning naming the file, with the reason as
    // detail, then false.
    const auto refuse = [&](const QString& reason) {
        ShowMessage(this, QMessageBox::Warning,
                    ReplaceFirst(texts_.shown["msgImportGifFailed"], QStringLiteral("%f"), fileName), reason);
        return false;
    };
    // When append is set but no project window is active, target stays null and the frames go to a
    // new project.
    ProjectWindow* target = append ? activeProjectWindow() : nullptr;
    // Without the private temporary folder nothing is imported, and the warning has no reason
    // text.
    if (!temp_)
        return refuse(QString());
    QString readError;
    const std::optional<QByteArray> read = ReadPictureFileBytes(path, &readError);
    if (!read)
        return refuse(readError);
    const QByteArray& bytes = *read;

    // The frames and pictures the project can still take bound what is read.
    GifReadLimits bounds;
    bounds.maxScreenSide = limits::kMaxFrameSide;
    bounds.maxFrames = limits::kMaxPicturesPerProject;
    if (target) {
        Project& project = target->project();
        // The current frame is stored first, so that the frame lists counted below include its
        // unsaved edits.
        project.StoreCurrentFrame();
        const int pictures = int(PictureNamesInUse(project.Frames()).size());
        // Room is the smaller of the frames and the pictures the project can still take. With 10
        // frames and 4 pictures in use, the bound is the lesser of kMaxFrames - 10 and
        // kMaxPicturesPerProject - 4.
        bounds.maxFrames =
            std::min(limits::kMaxFrames - project.FrameCount(), limits::kMaxPicturesPerProject - pictures);
    }
    QString reason;
    // The GIF is not read when there is no room. A failure with an empty reason, including this
    // skipped read, is reported with the full-project text.
    const std::optional<ImportedGif> gif =
        bounds.maxFrames > 0 ? ImportGif(bytes, QFileInfo(path).completeBaseName(), *temp_, &reason, bounds)
                             : std::nullopt;
    if (!gif)
        return refuse(reason.isEmpty() ? QStringLiteral("The project holds as many frames as it can.")
                                       : reason);

    if (target) {
        Project& project = target->project();
        const QStringList& last = project.Frames()[size_t(project.FrameCount())];
        // The appended frames keep the border line when that list ends with one, otherwise the
        // default border. Its first line is the background, or the GIF's own background when the
        // list is empty.
        const QString border = !last.isEmpty() && KindForInspector(last.last()) == ObjectKind::Border
                                   ? last.last()
                                   : DefaultBorderLine();
        const QString background = last.isEmpty() ? ImportedGifBackground(*gif) : last.first();
        // The appended frames are one step of the history, captioned like the Import GIF command.
        // A refused append warns with no reason text.
        if (!target->editor().AppendFrames(commandCaption(QStringLiteral("mnuImportGIF")),
                                           ImportedGifFrames(*gif, background, border)))
            return refuse(QString());
    } else {
        // A new project gets the GIF's own background and the default border. When no window is
        // made, false is returned without a warning.
        target =
            files_->newProjectWith(ImportedGifFrames(*gif, ImportedGifBackground(*gif), DefaultBorderLine()));
        if (!target)
            return false;
    }
    panes_[0]->setText(ReplaceFirst(texts_.shown["msgImportGifDone"], QStringLiteral("%f"),
                                    QString::number(gif->frames.size())));
    return true;
}

void MainWindow::buildFrameMenu() {
    // The menu reuses the actions already in actions_, so their enabling and labels follow the
    // Edit menu's. It must be built after those actions are made.
    frameMenu_ = new QMenu(this);
    frameMenu_->setObjectName(QStringLiteral("FrameStripMenu"));
    frameMenu_->setAccessibleName(texts_.shown["accFrameStrip"]);
    for (const char* name : {"mnuInsert", "mnuDuplicateFrames", "mnuRemoveFrames", "mnuFrameDelay"})
        frameMenu_->addAction(actions_.value(QLatin1String(name)));
    frameMenu_->addSeparator();
    frameMenu_->addAction(actions_.value(QStringLiteral("mnuTween")));
}

void MainWindow::duplicateFrames() {
    if (ProjectWindow* window = activeProjectWindow()) {
        const std::vector<int> frames = window->frameStrip().selectedFrames();
        // Nothing is reselected when no copies were added.
        const int added =
            window->editor().DuplicateFrames(commandCaption(QStringLiteral("mnuDuplicateFrames")), frames);
        if (added > 0) {
            // The copies are selected as the `added` frames from the current frame on. Three
            // copies with current frame 5 select frames 5 to 7; the strip is refreshed first so
            // that it holds them.
            const int first = window->project().CurrentFrame();
            window->frameStrip().refresh();
            window->frameStrip().selectFrames(first, first + added - 1);
        }
    }
}

void MainWindow::removeFrames() {
    // All picked frames are removed as one step captioned like the Remove Frames command.
    if (ProjectWindow* window = activeProjectWindow())
        window->editor().RemoveFrames(commandCaption(QStringLiteral("mnuRemoveFrames")),
                                      window->frameStrip().selectedFrames());
}

void MainWindow::setFrameDelay() {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    const std::vector<int> frames = window->frameStrip().selectedFrames();
    // With no frame picked, no dialog is shown.
    if (frames.empty())
        return;
    Project& project = window->project();
    // The current frame is stored so that the delay offered is the live one. The dialog starts at
    // the first picked frame's delay.
    project.StoreCurrentFrame();
    const QStringList& first = project.Frames()[size_t(frames.front())];
    FrameDelayDialog dialog(this, FrameDelayMs(first), texts_.shown);
    if (ExecModal(dialog, this) != QDialog::Accepted)
        return;
    // The chosen delay is given to every picked frame in one step.
    window->editor().SetFrameDelays(commandCaption(QStringLiteral("mnuFrameDelay")), frames,
                                    dialog.delayMs());
    // The picked frames stay picked for the next command.
    window->frameStrip().refresh();
    window->frameStrip().selectFrames(frames.front(), frames.back());
}

void MainWindow::buildOnionStrengthMenu(QMenu* menu) {
    QMenu* strengths = menu->addMenu(texts_.shown["mnuOnionStrength"]);
    strengths->setObjectName(QStringLiteral("mnuOnionStrengthMenu"));
    // The submenu's action is registered as "mnuOnionStrength", so that it can be found and
    // relabelled by name like the other commands.
    strengths->menuAction()->setObjectName(QStringLiteral("mnuOnionStrength"));
    actions_.insert(QStringLiteral("mnuOnionStrength"), strengths->menuAction());
    // The group makes the items exclusive, so choosing one unchecks the others.
    auto* group = new QActionGroup(strengths);
    // The stored opacity is matched to the nearest strength, so a value between the choices still
    // checks exactly one item.
    const int checked = NearestOnionStrength(onionSkin_.opacity);
    for (int i = 0; i < int(OnionStrengths().size()); ++i) {
        const OnionStrength& strength = OnionStrengths()[size_t(i)];
        QAction* item = strengths->addAction(texts_.shown[strength.textId]);
        item->setObjectName(QLatin1String(strength.textId));
        item->setCheckable(true);
        item->setChecked(i == checked);
        group->addAction(item);
        actions_.insert(item->objectName(), item);
        const int opacity = strength.opacity;
        // Each item keeps its own opacity by value. Choosing it changes only the opacity of the
        // current settings, then stores the result and spreads it to every window through
        // setOnionSkin.
        connect(item, &QAction::triggered, this, [this, opacity] {
            OnionSkinSettings settings = onionSkin_;
            settings.opacity = opacity;
            setOnionSkin(settings);
        });
    }
}

} // namespace morlo
