#include "inspect/frames_inspector.h"

#include "color/color_button.h"
#include "document/apply_to_all.h"
#include "document/frame_rules.h"
#include "document/project.h"
#include "document/project_editor.h"
#include "inspect/apply_arrow.h"
#include "inspect/color_choice.h"
#include "inspect/number_field.h"
#include "model/frame_texts.h"
#include "model/message_text.h"
#include "model/object_line.h"
#include "widgets/plain_text.h"
#include "widgets/step_names.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace morlo {

namespace {

constexpr int kFieldWidth = 64;

NumberField* MakeField(const char* name, QWidget* parent) {
    // The rule is looked up by the field's object name and dereferenced straight away, so every
    // name passed here needs a frame field rule.
    auto* field = new NumberField(*FindFrameFieldRule(QLatin1String(name)), parent);
    field->setFixedWidth(kFieldWidth);
    // A size field that cannot be edited (frames after the first) shows the button face.
    QPalette colours = field->palette();
    colours.setColor(QPalette::Disabled, QPalette::Base, colours.color(QPalette::Button));
    field->setPalette(colours);
    return field;
}

QLabel* MakeLabel(const char* name, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps a language's texts from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    // relabel later reads the buddy to give each field the accessible name of its label.
    label->setBuddy(buddy);
    return label;
}

} // namespace

FramesInspector::FramesInspector(std::function<std::optional<int>(int)> pickColor, QWidget* parent)
    : ProjectToolWindow(parent), pickColor_(std::move(pickColor)) {
    setObjectName(QStringLiteral("frmFrameProperties"));
    // The controls must exist before relabel writes texts on them.
    buildControls();
    relabel();
}

FramesInspector::~FramesInspector() = default;

void FramesInspector::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // The window keeps the size its contents need, whatever the language's texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    frames_ = new QComboBox(this);
    frames_->setObjectName(QStringLiteral("CB_Frames"));
    layout->addWidget(frames_);

    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("grFrame"));
    auto* grid = new QGridLayout(group_);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(0, 1);
    // The object names are the sources that FramePropertyChanged hands to the frame rules, so they
    // must match the names those rules know.
    width_ = MakeField("E_Width0", group_);
    height_ = MakeField("E_Height0", group_);
    delay_ = MakeField("E_Delay0", group_);
    widthLabel_ = MakeLabel("L_Width0", width_, group_);
    heightLabel_ = MakeLabel("L_Height0", height_, group_);
    delayLabel_ = MakeLabel("L_Delay0", delay_, group_);
    delayArrow_ = new ApplyArrow(QStringLiteral("Apply_Delay0"), group_);
    const std::pair<QLabel*, NumberField*> rows[] = {
        {widthLabel_, width_}, {heightLabel_, height_}, {delayLabel_, delay_}};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(rows[row].first, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    // The arrow column is kept for every row, so that the three fields stand one under the other.
    grid->addWidget(delayArrow_, 2, 2);
    grid->setColumnMinimumWidth(2, delayArrow_->width());
    layout->addWidget(group_);

    auto* desktopRow = new QHBoxLayout;
    desktopRow->setContentsMargins(2, 0, 0, 0);
    desktop_ = new ColorButton(this);
    desktop_->setObjectName(QStringLiteral("BTN_DeskTopColor0"));
    desktopLabel_ = MakeLabel("L_DeskTopColor0", desktop_, this);
    desktopRow->addWidget(desktopLabel_);
    desktopRow->addWidget(desktop_, 1);
    layout->addLayout(desktopRow);

    for (NumberField* field : {width_, height_, delay_}) {
        // Every text change reaches FramePropertyChanged, whether typed or set by code; only
        // filling() stops the changes that come from ShowFrameFields.
        connect(field, &QLineEdit::textChanged, this,
                [this, field](const QString& text) { FramePropertyChanged(field->objectName(), text); });
        // Leaving a field lets leaveField rewrite its text and ask for a refill.
        connect(field, &NumberField::left, this, [this, field] { leaveField(field); });
    }
    // activated is raised only by the user's choice, not by code that sets the index.
    connect(frames_, &QComboBox::activated, this, &FramesInspector::chooseFrame);
    connect(delayArrow_, &QToolButton::clicked, this,
            [this] { emit applyToAllRequested(delayArrow_->objectName()); });
    connect(desktop_, &QPushButton::clicked, this, &FramesInspector::colorClicked);
}

void FramesInspector::relabel() {
    setWindowTitle(texts_.frmFramesInspector);
    group_->setTitle(texts_.grFramesInspector);
    widthLabel_->setText(texts_.msgWidth);
    heightLabel_->setText(texts_.msgHeight);
    delayLabel_->setText(texts_.lblDelay);
    desktopLabel_->setText(texts_.lblDesktop);
    for (QLabel* label : {widthLabel_, heightLabel_, delayLabel_, desktopLabel_})
        label->buddy()->setAccessibleName(label->text());
    frames_->setAccessibleName(texts_.accFrames);
    delayArrow_->setToolTip(PlainToolTip(texts_.lblApplyToAll));
    // The arrow's accessible name is the apply-to-all text, a colon and the delay label.
    delayArrow_->setAccessibleName(texts_.lblApplyToAll + QStringLiteral(": ") + texts_.lblDelay);
}

void FramesInspector::setTexts(const FramesInspectorTexts& texts) {
    texts_ = texts;
    relabel();
}

void FramesInspector::setProject(Project* project) {
    // The arrow is reset only when another project arrives; setting the same project again keeps
    // it red.
    if (project != project_)
        ResetRedApply();
    project_ = project;
    setProjectOpen(project_ != nullptr);
    // Without a project nothing can be edited, so the window closes.
    if (!project_)
        close();
}

void FramesInspector::setFillingCheck(std::function<bool()> otherWindowFilling) {
    otherFilling_ = std::move(otherWindowFilling);
}

bool FramesInspector::filling() const {
    // Filling counts when either this window or the other window that was registered is filling.
    return filling_ || (otherFilling_ && otherFilling_());
}

void FramesInspector::fillText(NumberField* field, const QString& text) {
    // An unchanged text is not set again, and a field being typed in keeps what the user typed.
    field->showValue(text);
}

void FramesInspector::ShowFrameFields(const QString& backgroundLine) {
    // The old flag is saved and restored, so a nested call does not clear the flag of an outer
    // fill.
    const bool wasFilling = filling_;
    filling_ = true;
    fillText(width_, DecodeStr(backgroundLine, QStringLiteral("W")));
    fillText(height_, DecodeStr(backgroundLine, QStringLiteral("H")));
    fillText(delay_, DecodeStr(backgroundLine, QStringLiteral("Delay")));
    desktop_->setColor(DecodeInt(backgroundLine, QStringLiteral("DeskTopColor")));
    // The list and the size enabling are updated only while a frame is shown (frames count from
    // 1).
    if (project_ && project_->CurrentFrame() >= 1) {
        // The list is built anew only when the frames or their word changed; otherwise the shown frame is
        // selected, which keeps a refresh after every keystroke cheap on long animations.
        const int count = project_->FrameCount();
        // Comparing the first entry detects a change of the frame word. For example, with 5 frames
        // already listed and frame 3 shown, the list stays as it is and index 2 is selected.
        const QString first = FrameListEntries(1, project_->Texts().frameWord).front();
        if (frames_->count() != count || frames_->itemText(0) != first)
            setFrameList(FrameListEntries(count, project_->Texts().frameWord), project_->CurrentFrame());
        else
            frames_->setCurrentIndex(project_->CurrentFrame() - 1);
        // For the frame 3 of that example, the width and height fields are disabled.
        setFrameSizeEditable(project_->CurrentFrame() == 1);
    }
    filling_ = wasFilling;
    if (isHidden())
        show();
}

void FramesInspector::setFrameList(const QStringList& entries, int selectedFrame) {
    // While the list is rebuilt, chooseFrame ignores any choice, so the project's frame is left
    // alone.
    const bool wasFilling = listFilling_;
    listFilling_ = true;
    frames_->clear();
    frames_->addItems(entries);
    // Frames count from 1 and indexes from 0: frame 1 is index 0.
    frames_->setCurrentIndex(selectedFrame - 1);
    listFilling_ = wasFilling;
}

void FramesInspector::setFrameSizeEditable(bool editable) {
    width_->setEnabled(editable);
    height_->setEnabled(editable);
}

void FramesInspector::chooseFrame(int index) {
    if (listFilling_ || !project_)
        return;
    // The index is turned back into a frame number counted from 1 before the project changes
    // frame.
    project_->ChangeFrame(index + 1);
    emit frameChosen(index + 1);
}

void FramesInspector::FramePropertyChanged(const QString& source, const QVariant& value) {
    // Changes raised while filling, before the window was first shown, without a shown frame, or
    // from a control that is not a frame control are dropped.
    if (filling() || NotShownYet() || !project_ || project_->CurrentFrame() < 1 || !IsFrameControl(source))
        return;
    // The export dialog's controls write line 0 through here too; they are found among the main window's.
    const QObject* control = findChild<QObject*>(source);
    if (!control && parent())
        control = parent()->findChild<QObject*>(source);
    const EditStep step{StepNameOf(control), MergeKey::Field(source, 0)};
    EditScope scope(*project_, step);
    QVariant v = value;
    NumberField* field = findChild<NumberField*>(source);
    if (field) {
        // A value beyond the range shows as the limit at once; the new text is a change of its own.
        if (auto limited = LimitedFieldText(value.toString(), field->rule(), field->rule().range)) {
            if (field->text() != *limited) {
                field->setText(*limited);
                // The value beyond the range is not written; the limited text arrives through its
                // own change.
                return;
            }
            v = *limited;
        }
    }
    const FrameChange change = ApplyFrameControl(source, project_->LiveFrame().layer(0).name, v);
    if (!change.handled)
        return;
    if (change.resetDelayArrow)
        delayArrow_->setRed(false);
    // The count of frames that did not take the value comes back from the editor for the status
    // message.
    const int skipped = ProjectEditor(*project_).ApplyFrameChange(step, change);
    if (change.refreshFields)
        emit fieldsRefreshRequested();
    reportSkippedFrames(skipped);
}

void FramesInspector::leaveField(NumberField* field) {
    if (!project_ || project_->CurrentFrame() < 1)
        return;
    const QString stored = project_->LiveFrame().layer(0).name;
    // Each setText raises textChanged, so every text returned here is written through
    // FramePropertyChanged.
    for (const QString& text : FrameFieldLeavingTexts(field->objectName(), field->text(), stored))
        field->setText(text);
    // What the typing stored shows now that the field is left.
    emit fieldsRefreshRequested();
}

void FramesInspector::colorClicked() {
    // A cancelled dialog returns nothing, and then nothing is written.
    if (const std::optional<int> chosen = ChooseButtonColor(pickColor_, *desktop_, this))
        FramePropertyChanged(desktop_->objectName(), *chosen);
}

void FramesInspector::ResetRedApply() {
    delayArrow_->setRed(false);
}

void FramesInspector::MarkApplied(const QString& arrow) {
    // Only the delay arrow lives in this window; other arrow names are ignored.
    if (arrow == delayArrow_->objectName())
        delayArrow_->setRed(true);
}

void FramesInspector::reportSkippedFrames(int skipped) {
    // With 3 skipped frames, the first "%f" of the message becomes "3"; nothing is shown for zero.
    if (skipped > 0)
        emit statusMessage(
            ReplaceFirst(texts_.msgFramesSkipped, QStringLiteral("%f"), QString::number(skipped)));
}

} // namespace morlo
