/*
 * Implements the object inspector window. The constructor builds the object list and five control
 * groups, fills the lists and connects every control to PropertiesChanged or a handler of its own.
 * ShowProperties reads the current layer of the live frame, emits frameFieldsDue, shows the group
 * for the layer's kind and fills it, all while filling_ is set so that listeners can tell filling
 * from user changes. setProject and setTexts change what is shown; the arrows only emit
 * applyToAllRequested and are coloured by MarkApplied, ResetRedApply and resetArrows.
 */
#include "inspect/object_inspector.h"

#include "color/color_button.h"
#include "document/project.h"
#include "inspect/apply_arrow.h"
#include "inspect/frame_groups.h"
#include "inspect/inspector_labels.h"
#include "inspect/number_field.h"
#include "inspect/picture_group.h"
#include "inspect/shape_group.h"
#include "inspect/text_group.h"
#include "model/object_line.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morlo {

namespace {

// The object list's name of a line's kind word, in the current language; an unknown word as it is.
QString TranslatedKindName(const QString& line, const InspectorTexts& texts) {
    // The kind word is taken from the line with DecodeStr.
    const QString word = DecodeStr(line, QString());
    // The table holds pointers into texts, so each call uses the texts of the current language.
    const std::pair<QString, const QString*> names[] = {
        {KindName(ObjectKind::MainBackground), &texts.objMainBackgr},
        {KindName(ObjectKind::Text), &texts.objText},
        {KindName(ObjectKind::Ellipse), &texts.objEllipse},
        {KindName(ObjectKind::Rectangle), &texts.objRect},
        {KindName(ObjectKind::RoundedRectangle), &texts.objRndRect},
        {KindName(ObjectKind::Polygon), &texts.objPolygon},
        {KindName(ObjectKind::Picture), &texts.objPicture},
    };
    for (const auto& [kind, name] : names) {
        if (word == kind)
            return *name;
    }
    return word;
}

// Clearing drops the list's current item, so each refill needs the selection set again.
void SetItems(QComboBox* list, const QStringList& items) {
    list->clear();
    list->addItems(items);
}

} // namespace

ObjectInspector::ObjectInspector(InspectorServices services, QWidget* parent)
    : ProjectToolWindow(parent), services_(std::move(services)) {
    // kInspectorSource is the window's object name.
    setObjectName(kInspectorSource);
    setWindowTitle(texts_.frmObjectInsp);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    objects_ = new QComboBox(this);
    objects_->setObjectName(QStringLiteral("CB_Objects"));
    objects_->setAccessibleName(texts_.accObjects);
    layout->addWidget(objects_);
    shape_ = new ShapeGroup(texts_, this);
    text_ = new TextGroup(texts_, this);
    picture_ = new PictureGroup(texts_, this);
    background_ = new BackgroundGroup(texts_, this);
    borders_ = new BordersGroup(texts_, this);
    // Every group starts hidden; showGroupOf later picks the visible ones.
    for (QWidget* group : std::initializer_list<QWidget*>{shape_, text_, picture_, background_, borders_}) {
        layout->addWidget(group);
        group->hide();
    }
    layout->addStretch(1);
    // The lists can only be filled after the groups exist, since it finds the lists among them by
    // object name.
    refillLists();
    connectControls();
}

ObjectInspector::~ObjectInspector() = default;

void ObjectInspector::connectControls() {
    // findChildren searches the whole window, so the number fields of every group are connected,
    // visible or not.
    for (NumberField* field : findChildren<NumberField*>()) {
        connect(field, &QLineEdit::textChanged, this, [this, field] { PropertiesChanged(field); });
        connect(field, &NumberField::left, this, [this, field] { leaveField(field); });
        // For fields whose rule asks for it, the spin's changing() is itself a change, with the
        // spin as source, which comes before the field's text change.
        if (field->rule().spinReports)
            connect(field->spin(), &UpDown::changing, this,
                    [this, field] { PropertiesChanged(field->spin()); });
    }
    // The text object's field is a plain QLineEdit, so the number field loop misses it.
    QLineEdit* text = text_->textField();
    connect(text, &QLineEdit::textChanged, this, [this, text] { PropertiesChanged(text); });
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, this, [this, box] { PropertiesChanged(box); });
    for (QComboBox* list : findChildren<QComboBox*>()) {
        // CB_Objects is left out: its activation is forwarded as objectChosen.
        if (list != objects_)
            connect(list, &QComboBox::activated, this, [this, list] { PropertiesChanged(list); });
    }
    connect(objects_, &QComboBox::activated, this, &ObjectInspector::objectChosen);
    for (ColorButton* button : findChildren<ColorButton*>())
        connect(button, &QPushButton::clicked, this, [this, button] { colorClicked(button); });
    connect(control<QPushButton>(QStringLiteral("BTN_Font2")), &QPushButton::clicked, this,
            &ObjectInspector::fontClicked);
    auto* load = control<QPushButton>(QStringLiteral("BTN_Load3"));
    connect(load, &QPushButton::clicked, this, [this, load] { PropertiesChanged(load); });
    for (ApplyArrow* arrow : findChildren<ApplyArrow*>()) {
        connect(arrow, &QToolButton::clicked, this,
                [this, arrow] { emit applyToAllRequested(arrow->objectName()); });
    }
}

void ObjectInspector::setTexts(const InspectorTexts& texts) {
    // The order matters: the labels first, then the list items in the new language, then the
    // object list's names, then the values again, because refilling cleared the lists' selections.
    texts_ = texts;
    RelabelObjectInspector(this, texts_);
    refillLists();
    FillObjectList();
    ShowProperties();
}

void ObjectInspector::refillLists() {
    const QStringList fills = {texts_.lblSolid, texts_.lblGradH, texts_.lblGradV, texts_.lblGrad2H,
                               texts_.lblGrad2V};
    // CB_Fill1 gets six items (the five fills and transparent), CB_Fill2 only the five.
    SetItems(control<QComboBox>(QStringLiteral("CB_Fill1")), fills + QStringList{texts_.transparentFill});
    SetItems(control<QComboBox>(QStringLiteral("CB_Fill2")), fills);
    SetItems(control<QComboBox>(QStringLiteral("CB_Gradient4")),
             {texts_.lblHorizontal, texts_.lblVertical, texts_.lblHorizCenter, texts_.lblVertCenter});
    for (const char* name : {"CB_InnerStyle4", "CB_OuterStyle4"})
        SetItems(control<QComboBox>(QLatin1String(name)),
                 {texts_.lblNone, texts_.lblInset, texts_.lblRaised});
}

void ObjectInspector::setProject(Project* project) {
    // The arrows are reset only for a different project. projectChanged is still emitted for the
    // same one.
    if (project != project_)
        ResetRedApply();
    project_ = project;
    setProjectOpen(project_ != nullptr);
    if (!project_)
        tag_ = -1;
    emit projectChanged(project_);
}

QWidget* ObjectInspector::textField() const {
    return text_->textField();
}

void ObjectInspector::ResetRedApply() {
    for (ApplyArrow* arrow : findChildren<ApplyArrow*>())
        arrow->setRed(false);
}

void ObjectInspector::MarkApplied(const QString& arrow) {
    // An unknown arrow name finds no control and changes nothing.
    if (auto* button = control<ApplyArrow>(arrow))
        button->setRed(true);
}

void ObjectInspector::resetArrows(const QStringList& arrows) {
    for (const QString& name : arrows) {
        if (auto* button = control<ApplyArrow>(name))
            button->setRed(false);
    }
}

void ObjectInspector::FillObjectList() {
    if (!project_)
        return;
    const LayerStack& view = project_->LiveFrame();
    QStringList items;
    // The last layer is left out of the list. With 4 layers the items are 0, 1 and 2. With a
    // single layer the loop adds nothing, and the next statement adds item 0.
    for (int i = 0; i < view.count() - 1; ++i)
        items << QString::number(i) + QStringLiteral(" - ") + TranslatedKindName(view.layer(i).name, texts_);
    if (view.count() == 1)
        items << QStringLiteral("0 - ") + TranslatedKindName(view.layer(0).name, texts_);
    // The previous flag is restored rather than cleared, so a call from inside ShowProperties
    // leaves the outer fill still marked.
    const bool wasFilling = filling_;
    filling_ = true;
    SetItems(objects_, items);
    const int current = view.currentLayer();
    // A current layer at or past the last list entry selects item 0. With 4 layers and current
    // layer 3, item 0 is selected.
    objects_->setCurrentIndex(current >= view.count() - 1 ? 0 : current);
    filling_ = wasFilling;
}

void ObjectInspector::showGroupOf(ObjectKind kind) {
    // The background and the border both show the two frame groups.
    const bool frame = kind == ObjectKind::MainBackground || kind == ObjectKind::Border;
    shape_->setVisible(IsShapeKind(kind));
    text_->setVisible(kind == ObjectKind::Text);
    picture_->setVisible(kind == ObjectKind::Picture);
    background_->setVisible(frame);
    borders_->setVisible(frame);
}

void ObjectInspector::fitToGroup() {
    // One width for every group, so that the window does not jump sideways from one object to the next.
    int width = 0;
    for (QWidget* group : std::initializer_list<QWidget*>{shape_, text_, picture_, background_, borders_})
        width = std::max(width, group->sizeHint().width());
    const QMargins margins = layout()->contentsMargins();
    // The layout is activated first, so its size hint takes in the group that was just made
    // visible.
    layout()->activate();
    setFixedSize(width + margins.left() + margins.right(), layout()->sizeHint().height());
}

void ObjectInspector::ShowProperties() {
    if (!project_)
        return;
    // The lists are refilled on every call, so that each fill starts from complete items.
    refillLists();
    LayerStack& view = project_->LiveFrame();
    const int current = view.currentLayer();
    // A current layer outside the stack leaves the window as it is, Tag included.
    if (current < 0 || current >= view.count())
        return;
    const bool wasFilling = filling_;
    filling_ = true;
    const QString background = view.layer(0).name;
    // The other windows fill their frame-level fields from layer 0 before this window fills, while
    // InspectorFilling() is true.
    emit frameFieldsDue(background);

    const QString line = view.layer(current).name;
    const ObjectKind kind = KindForInspector(line);
    FillObjectList();
    showGroupOf(kind);
    moveOnly_ = false;
    if (kind == ObjectKind::MainBackground || kind == ObjectKind::Border) {
        background_->fill(background);
        // The borders group gets both layer 0's line and the last layer's line.
        borders_->fill(background, view.layer(view.count() - 1).name);
    } else if (IsShapeKind(kind)) {
        shape_->fill(line, view.layer(current));
    } else if (kind == ObjectKind::Text) {
        text_->fill(line, view.layer(current));
        moveOnly_ = IsMoveOnly(line);
    } else if (kind == ObjectKind::Picture) {
        picture_->fill(line, view.layer(current));
        moveOnly_ = IsMoveOnly(line);
    }
    // Tag is set only after a successful fill.
    tag_ = current;
    fitToGroup();
    if (isHidden())
        show();
    filling_ = wasFilling;
    // The mouse mode is sent after filling_ is restored, so its listeners see the fill as
    // finished.
    emit mouseModeChanged(moveOnly_);
}

void ObjectInspector::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only losing activation matters here, and only when the focus is inside this window.
    if (event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    QWidget* focused = focusWidget();
    if (!focused || !isAncestorOf(focused))
        return;
    // Leaving the window leaves the field too; then every field shows the stored value again.
    if (auto* field = qobject_cast<NumberField*>(focused))
        leaveField(field);
    // After leaving the window, every field shows the stored value again; isBeingTyped is false by
    // now, so showValue no longer holds the typed text back.
    ShowProperties();
}

} // namespace morlo
