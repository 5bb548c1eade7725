#pragma once
// The object inspector: a stay-on-top tool window that shows the properties of one object
// of the live frame of the active project, one group of controls per kind, and turns every change of a
// control into the object's line. What a control does to a line is decided by the property rules of the
// document layer; this window reads the controls, writes the new line into the layer, redraws it and marks
// the project modified.

#include "document/layer_event.h"
#include "document/property_rules.h"
#include "inspect/inspector_texts.h"
#include "widgets/project_tool_window.h"

#include <QFont>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;

namespace morlo {

class ApplyArrow;
class BackgroundGroup;
class BordersGroup;
class ColorButton;
class NumberField;
class PictureGroup;
class Project;
class ShapeGroup;
class TempFolder;
class TextGroup;

struct InspectorServices {
    std::function<std::optional<int>(int current)> pickColor; // colour dialog; colour int, red low byte
    std::function<std::optional<QFont>(const QFont& current)> pickFont; // empty: QFontDialog
    std::function<QString()> choosePicture;                             // empty: a file dialog for pictures
    TempFolder* temp = nullptr;
};

class ObjectInspector : public ProjectToolWindow {
    Q_OBJECT
public:
    explicit ObjectInspector(InspectorServices services, QWidget* parent = nullptr);
    ~ObjectInspector() override;

    // The active project window's project, or null. Another project turns every arrow back to normal.
    void setProject(Project* project);
    Project* project() const { return project_; }
    // Fills the window from the current layer of the project's editing stack and sets Tag.
    void ShowProperties();
    // CB_Objects from the live frame, selecting the current layer (item 0 for the background and border).
    void FillObjectList();
    int Tag() const { return tag_; }
    // The objects selected on the canvas with the inspected one (which leads them): the arrows of the
    // position carry every one's position to the other frames.
    void setSelectedObjects(const std::vector<int>& indexes) { selected_ = indexes; }
    const std::vector<int>& selectedObjects() const { return selected_; }
    // The caption of the arrows ("Apply to all frames"), which names their step in the history.
    const QString& applyToAllCaption() const { return texts_.lblApplyToAll; }
    bool InspectorFilling() const { return filling_; }

    // A layer event of the canvas: the values pass through the inspector's fields and their rules.
    // Selected is not handled here.
    void LayerNotify(int index, LayerEvent event);
    // True when the current layer may only be moved (an auto-sized text or picture).
    bool MoveOnly() const { return moveOnly_; }
    // The text field, so that creating a text object can put the focus there.
    QWidget* textField() const;

    // Every arrow back to its normal colour.
    void ResetRedApply();
    // The arrow of a row whose value was applied to every frame turns red.
    void MarkApplied(const QString& arrow);

    // Turns a change of `source` (a control of this window, or the window itself for the position
    // write-back after a drag) into the inspected object's line.
    void PropertiesChanged(QObject* source);

    // The texts in use; a language replaces them (the window is then filled again).
    void setTexts(const InspectorTexts& texts);

signals:
    void objectChosen(int index); // the user picked an entry of CB_Objects
    void applyToAllRequested(const QString& source);
    void mouseModeChanged(bool moveOnly);
    // ShowProperties is filling: the frame-level fields of the other tool windows may fill themselves from
    // line 0 now (InspectorFilling() is set meanwhile).
    void frameFieldsDue(const QString& backgroundLine);
    // setProject was called: the other tool windows follow the active project (null: none is open).
    void projectChanged(morlo::Project* project);

protected:
    void changeEvent(QEvent* event) override;

private:
    void connectControls();
    void refillLists();
    void showGroupOf(ObjectKind kind);
    void fitToGroup();
    // The leaving rules of a number field, each step an ordinary change.
    void leaveField(NumberField* field);
    void colorClicked(ColorButton* button);
    void fontClicked();
    // Reads and stores a picture for BTN_Load3; false when cancelled or unreadable.
    bool choosePicture(PictureChoice& choice);
    ControlValues valuesOf(QObject* source, const QString& group);
    void applySpinRanges(ObjectKind kind, const FrameLinesView& lines);
    void resetArrows(const QStringList& arrows);
    template <class T> T* control(const QString& name) const { return findChild<T*>(name); }

    InspectorServices services_;
    InspectorTexts texts_;
    Project* project_ = nullptr;
    int tag_ = -1;
    std::vector<int> selected_;
    bool filling_ = false;
    bool moveOnly_ = false;
    QFont chosenFont_;
    QComboBox* objects_;
    ShapeGroup* shape_;
    TextGroup* text_;
    PictureGroup* picture_;
    BackgroundGroup* background_;
    BordersGroup* borders_;
};

} // namespace morlo
