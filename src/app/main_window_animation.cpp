// The main window's animation commands: tweening between key frames.

#include "app/main_window.h"

#include "app/project_window.h"
#include "app/tween_dialog.h"
#include "model/message_text.h"
#include "widgets/modal_dialogs.h"

#include <QLabel>

namespace morlo {

void MainWindow::tweenFrames() {
    ProjectWindow* window = activeProjectWindow();
    if (!window)
        return;
    Project& project = window->project();
    const auto [start, end] = DefaultTweenKeys(project.FrameCount(), project.CurrentFrame());
    TweenDialog dialog(this, project.FrameCount(), start, end, texts_.shown);
    if (ExecModal(dialog, this) != QDialog::Accepted)
        return;
    const TweenOutcome outcome = window->editor().TweenFrames(texts_.shown["frmTween"], dialog.request());
    if (outcome.refusal != TweenRefusal::None)
        return;
    panes_[0]->setText(ReplaceFirst(ReplaceFirst(texts_.shown["msgTweenDone"], QStringLiteral("%f"),
                                                 QString::number(outcome.framesWritten)),
                                    QStringLiteral("%k"), QString::number(outcome.keysWritten)));
}

} // namespace morlo
