// The editing half of the object inspector: every control's change turned into the inspected line, the
// leaving rules of the number fields, the colour, font and picture buttons, and the canvas's layer events.

#include "color/color_button.h"
#include "document/picture_import.h"
#include "document/placement_rules.h"
#include "document/project.h"
#include "document/project_editor.h"
#include "inspect/color_choice.h"
#include "inspect/inspector_rows.h"
#include "inspect/number_field.h"
#include "inspect/object_inspector.h"
#include "inspect/text_group.h"
#include "model/limits.h"
#include "model/temp_folder.h"
#include "render/font_names.h"
#include "render/image_loading.h"
#include "widgets/modal_dialogs.h"
#include "widgets/step_names.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <array>

namespace morlo {

namespace {

// The group digit of a kind's controls: "1" shapes, "2" text, "3" picture; empty for the frame lines.
QString GroupOf(ObjectKind kind) {
    if (IsShapeKind(kind))
        return QStringLiteral("1");
    if (kind == ObjectKind::Text)
        return QStringLiteral("2");
    if (kind == ObjectKind::Picture)
        return QStringLiteral("3");
    return {};
}

} // namespace

void ObjectInspector::PropertiesChanged(QObject* source) {
    if (filling_ || NotShownYet() || !project_ || !source)
        return;
    const QString name = source->objectName();
    // Everything this change does (a limit written back into the field included) is one step named after
    // the field; the keystrokes of one field of one object join into it.
    const EditStep step{StepNameOf(source), MergeKey::Field(name, tag_)};
    EditScope scope(*project_, step);

    // A typed value beyond its spin's bound is replaced by the bound at once; the replacement is a change
    // of its own, and this call goes on with the replaced text.
    if (auto* field = qobject_cast<NumberField*>(source)) {
        if (auto limited = LimitedFieldText(field->text(), field->rule(), field->spin()->range()))
            field->setText(*limited);
    }

    LayerStack& view = project_->LiveFrame();
    if (tag_ < 0 || tag_ >= view.count())
        return;
    view.setCurrentLayer(tag_);
    const int last = view.count() - 1;
    const FrameLinesView lines{view.layer(tag_).name, view.layer(0).name, view.layer(last).name};
    const ObjectKind kind = KindForInspector(lines.inspected);
    applySpinRanges(kind, lines);

    ControlValues values = valuesOf(source, GroupOf(kind));
    if (name == QLatin1String("BTN_Load3") && kind == ObjectKind::Picture && !choosePicture(values.picture))
        return;
    const PropertyChange change = ApplyControl(name, lines, values);
    if (change.handled)
        resetArrows(change.arrows);
    ProjectEditor(*project_).ApplyPropertyChange(step, change, tag_);
    if (change.handled && change.after == AfterChange::RepaintThenShow)
        ShowProperties();
}

void ObjectInspector::applySpinRanges(ObjectKind kind, const FrameLinesView& lines) {
    if (kind == ObjectKind::MainBackground || kind == ObjectKind::Border) {
        control<UpDown>(QStringLiteral("UD_Bevel4"))->setRange(BevelRange(lines.background, lines.border));
        control<UpDown>(QStringLiteral("UD_Border4"))
            ->setRange(BorderBandRange(lines.background, lines.border));
    } else if (IsShapeKind(kind)) {
        control<UpDown>(QStringLiteral("UD_BorderW1"))->setRange(ShapeBorderRange(lines.inspected));
        if (kind == ObjectKind::RoundedRectangle || kind == ObjectKind::Polygon)
            control<UpDown>(QStringLiteral("UD_Radius1"))->setRange(RadiusRange(lines.inspected));
    }
}

ControlValues ObjectInspector::valuesOf(QObject* source, const QString& group) {
    ControlValues values;
    if (auto* edit = qobject_cast<QLineEdit*>(source))
        values.text = edit->text();
    if (auto* box = qobject_cast<QCheckBox*>(source))
        values.checked = box->isChecked();
    if (auto* list = qobject_cast<QComboBox*>(source))
        values.index = list->currentIndex();
    if (auto* button = dynamic_cast<ColorButton*>(source))
        values.color = button->color().value_or(0);
    if (!group.isEmpty()) {
        values.widthText = control<QLineEdit>(QStringLiteral("E_Width") + group)->text();
        values.heightText = control<QLineEdit>(QStringLiteral("E_Height") + group)->text();
    }
    const Layer& layer = project_->LiveFrame().layer(tag_);
    values.layerPosition = layer.position;
    values.layerSize = QSize(layer.effectiveWidth(), layer.effectiveHeight());
    values.font.name = chosenFont_.family();
    values.font.size = chosenFont_.pointSize() > 0 ? chosenFont_.pointSize()
                                                   : control<UpDown>(QStringLiteral("UD_FSize2"))->position();
    values.font.color = control<ColorButton>(QStringLiteral("BTN_FColor2"))->color().value_or(0);
    values.font.bold = chosenFont_.bold();
    values.font.italic = chosenFont_.italic();
    values.font.underline = chosenFont_.underline();
    values.font.strikeout = chosenFont_.strikeOut();
    return values;
}

void ObjectInspector::leaveField(NumberField* field) {
    for (const QString& text : LeavingTexts(field->text(), field->rule(), field->spin()->range()))
        field->setText(text);
    // What the typing stored shows now that the field is left.
    if (project_ && !NotShownYet())
        ShowProperties();
}

void ObjectInspector::colorClicked(ColorButton* button) {
    if (ChooseButtonColor(services_.pickColor, *button, this))
        PropertiesChanged(button);
}

void ObjectInspector::fontClicked() {
    const QFont current = text_->preparedFont();
    // The dialog opens on the family that is drawn for the stored name: a name it does not list ("Arial")
    // would open it on another face, which OK would then store.
    QFont shown = current;
    shown.setFamily(DrawnFontFamily(current.family()));
    std::optional<QFont> chosen;
    if (services_.pickFont) {
        chosen = services_.pickFont(shown);
    } else {
        QFontDialog dialog(shown);
        dialog.setObjectName(QStringLiteral("FontDialog1"));
        if (ExecModal(dialog, DialogOpener(this)) == QDialog::Accepted)
            chosen = dialog.selectedFont();
    }
    if (!chosen)
        return;
    chosen->setFamily(ChosenFontName(current.family(), chosen->family()));
    const auto same = [&current](const QFont& font) {
        return font.family() == current.family() && font.pointSize() == current.pointSize() &&
               font.bold() == current.bold() && font.italic() == current.italic() &&
               font.underline() == current.underline() && font.strikeOut() == current.strikeOut();
    };
    // OK without a change leaves the line as it was.
    if (same(*chosen))
        return;
    chosenFont_ = *chosen;
    const bool wasFilling = filling_;
    filling_ = true;
    if (chosenFont_.pointSize() > 0)
        FillNumber(control<NumberField>(QStringLiteral("E_FSize2")), chosenFont_.pointSize());
    filling_ = wasFilling;
    PropertiesChanged(control<QPushButton>(QStringLiteral("BTN_Font2")));
}

bool ObjectInspector::choosePicture(PictureChoice& choice) {
    QString path;
    if (services_.choosePicture) {
        path = services_.choosePicture();
    } else {
        QFileDialog dialog(this, QString(), QString(), PictureFileFilter(texts_.msgAllGraphics));
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (ExecModal(dialog, DialogOpener(this)) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
    }
    if (path.isEmpty())
        return false;
    // A file that is not a readable picture changes nothing, so an object never loses its picture to a file
    // it cannot show.
    const std::optional<ImportedPicture> picture =
        services_.temp ? ImportPicture(path, *services_.temp, nullptr) : std::nullopt;
    if (!picture) {
        QApplication::beep();
        return false;
    }
    const Layer& frame = project_->LiveFrame().layer(0);
    choice.naturalSize = picture->naturalSize;
    choice.frameSize = QSize(frame.effectiveWidth(), frame.effectiveHeight());
    choice.fileName = picture->storedName;
    return true;
}

void ObjectInspector::LayerNotify(int index, LayerEvent event) {
    if (!project_ || NotShownYet() || index < 0 || index >= project_->LiveFrame().count())
        return;
    LayerStack& view = project_->LiveFrame();
    const QString group = GroupOf(KindForInspector(view.layer(index).name));
    if (group.isEmpty() || event == LayerEvent::Selected)
        return;
    if (index != tag_ || view.currentLayer() != index) {
        view.setCurrentLayer(index);
        ShowProperties();
    }
    const auto field = [this, &group](const char* row) {
        return control<NumberField>(QLatin1String(row) + group);
    };
    switch (event) {
    case LayerEvent::Moving: {
        resetArrows({QStringLiteral("Apply_Left") + group, QStringLiteral("Apply_Top") + group});
        // Writing Left redraws the layer at the line's old Top: both values are taken first.
        const QPoint position = view.layer(index).position;
        field("E_Left")->setText(QString::number(position.x()));
        field("E_Top")->setText(QString::number(position.y()));
        break;
    }
    case LayerEvent::Resizing:
        resetArrows({QStringLiteral("Apply_Width") + group, QStringLiteral("Apply_Height") + group});
        ShowProperties();
        break;
    case LayerEvent::Resized: {
        // The fields take the layer's live placement within their ranges, then write it into the line.
        ShowProperties();
        const bool picture = group == QLatin1String("3");
        using Order = std::array<const char*, 3>;
        const Order order =
            picture ? Order{"E_Left", "E_Width", "E_Top"} : Order{"E_Width", "E_Left", "E_Top"};
        for (const char* row : order)
            PropertiesChanged(field(row));
        ShowProperties();
        break;
    }
    case LayerEvent::Moved:
        PropertiesChanged(this);
        project_->SetModified(true);
        ShowProperties();
        break;
    case LayerEvent::Selected:
        break;
    }
}

} // namespace morlo
