#pragma once
// The frames inspector: a stay-on-top tool window that shows and edits what belongs
// to a frame or to the whole project, all of it held in line 0 of each frame: the frame size (edited on
// frame 1 only), the delay of the shown frame with its apply-to-all arrow, the desktop colour, and a list to
// jump to any frame. The GIF export dialog's controls are written back through the same entry,
// FramePropertyChanged. What a control does to line 0 is decided by the frame rules of the document layer.

#include "inspect/frames_inspector_texts.h"
#include "widgets/project_tool_window.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;

namespace morlo {

class ApplyArrow;
class ColorButton;
class NumberField;
class Project;

class FramesInspector : public ProjectToolWindow {
    Q_OBJECT
public:
    // `pickColor` runs the colour dialog preset with a colour int (red in the low byte) and returns the
    // chosen colour, nothing when cancelled; empty: the platform's colour dialog.
    explicit FramesInspector(std::function<std::optional<int>(int current)> pickColor = {},
                             QWidget* parent = nullptr);
    ~FramesInspector() override;

    // The active project window's project, or null; another project turns the delay arrow back to normal.
    // Without a project the window closes (it cannot be closed while one is open).
    void setProject(Project* project);
    Project* project() const { return project_; }

    // Fills the fields from line 0 of the shown frame as stored, and brings the frame list and the
    // enabling of the size fields up to date with the project; shows the window if hidden. Nothing is
    // written back while filling.
    void ShowFrameFields(const QString& backgroundLine);
    // The frame list: one entry per frame, `selectedFrame` counted from 1. Not reported as a choice.
    void setFrameList(const QStringList& entries, int selectedFrame);
    // Width and height are edited on frame 1 only.
    void setFrameSizeEditable(bool editable);

    // A change of a frame-level control of this window or of the GIF export dialog: `source` is the
    // control's name ("E_Width0", "CHB_Loop5", "RB_64"), `value` its text, ticked state or colour int.
    // Ignored while filling, before the window was first shown and without a project.
    void FramePropertyChanged(const QString& source, const QVariant& value);

    // Another window is filling its controls from line 0 (the object inspector's InspectorFilling): the
    // changes that filling raises are not written back either.
    void setFillingCheck(std::function<bool()> otherWindowFilling);

    void ResetRedApply();
    void MarkApplied(const QString& arrow);
    // Tells the user, in the status bar, that `skipped` frames did not take a value written to every frame.
    void reportSkippedFrames(int skipped);

    bool InspectorFilling() const { return filling_; }

    // The texts in use; a language replaces them.
    void setTexts(const FramesInspectorTexts& texts);
    const FramesInspectorTexts& texts() const { return texts_; }

signals:
    // The user chose an entry of the frame list (counted from 1); the project already shows that frame.
    void frameChosen(int frame);
    void applyToAllRequested(const QString& arrow);
    // Line 0 changed beyond the source control (ticking transparency takes the background colour): the
    // windows that show line 0 should fill again.
    void fieldsRefreshRequested();
    void statusMessage(const QString& text);

protected:
private:
    void buildControls();
    void relabel();
    void chooseFrame(int index);
    void leaveField(NumberField* field);
    void colorClicked();
    void fillText(NumberField* field, const QString& text);
    bool filling() const;

    std::function<std::optional<int>(int)> pickColor_;
    std::function<bool()> otherFilling_;
    FramesInspectorTexts texts_;
    Project* project_ = nullptr;
    bool filling_ = false;
    bool listFilling_ = false;
    QComboBox* frames_ = nullptr;
    QGroupBox* group_ = nullptr;
    QLabel* widthLabel_ = nullptr;
    QLabel* heightLabel_ = nullptr;
    QLabel* delayLabel_ = nullptr;
    QLabel* desktopLabel_ = nullptr;
    NumberField* width_ = nullptr;
    NumberField* height_ = nullptr;
    NumberField* delay_ = nullptr;
    ApplyArrow* delayArrow_ = nullptr;
    ColorButton* desktop_ = nullptr;
};

} // namespace morlo
