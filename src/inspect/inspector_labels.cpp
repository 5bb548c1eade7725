/*
 * Puts a language's texts on the object inspector's controls by object name. Two tables pair
 * control names with members of InspectorTexts. The relabel function looks up each name under the
 * inspector and writes the text on whatever kind of widget it finds. Afterwards, the spin buttons
 * and the rows' accessible names are renamed from the same texts.
 */
#include "inspect/inspector_labels.h"

#include "inspect/inspector_rows.h"
#include "inspect/number_field.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace morlo {
namespace {

struct Caption {
    const char* control; // object name
    // A pointer to a member, read as texts.*text, so one table serves any InspectorTexts value.
    QString InspectorTexts::*text;
};

using T = InspectorTexts;

// clang-format off
const Caption kCaptions[] = {
    // Shapes.
    {"L_Left1", &T::msgLeft}, {"L_Top1", &T::msgTop}, {"L_Width1", &T::msgWidth}, {"L_Height1", &T::msgHeight},
    {"L_Angle1", &T::lblAngle}, {"L_Transp1", &T::lblTransp}, {"L_BckgrCol1", &T::lblBackCol},
    {"L_BorderW1", &T::lblBorder}, {"L_Fill1", &T::lblFill}, {"L_StartCol1", &T::lblGradCol1},
    {"L_EndCol1", &T::lblGradCol2}, {"CHB_Visible1", &T::lblVisible},
    // Text.
    {"grText", &T::propText},
    {"L_Left2", &T::msgLeft}, {"L_Top2", &T::msgTop}, {"L_Width2", &T::msgWidth}, {"L_Height2", &T::msgHeight},
    {"L_Transp2", &T::lblTransp}, {"L_BorderW2", &T::lblBorder}, {"BTN_Font2", &T::lblFont},
    {"CHB_AutoSize2", &T::lblAutoSize}, {"L_Fill2", &T::lblFill}, {"L_StartCol2", &T::lblGradCol1},
    {"L_EndCol2", &T::lblGradCol2}, {"L_Angle2", &T::lblAngle}, {"L_Text2", &T::lblText},
    {"L_Spacing2", &T::lblSpacing}, {"CHB_Antialiasing2", &T::lblAntialiasing}, {"CHB_Visible2", &T::lblVisible},
    // Picture.
    {"grPicture", &T::propPicture},
    {"L_Left3", &T::msgLeft}, {"L_Top3", &T::msgTop}, {"L_Width3", &T::msgWidth}, {"L_Height3", &T::msgHeight},
    {"L_Angle3", &T::lblAngle}, {"L_Transp3", &T::lblTransp}, {"CHB_AutoSize3", &T::lblAutoSize},
    {"BTN_Load3", &T::lblLoad}, {"CHB_Visible3", &T::lblVisible},
    // Background.
    {"grBackground", &T::lblBackGround},
    {"L_bckgrCol4", &T::lblBackCol}, {"CHB_AddGradient4", &T::lblAddGrad}, {"L_Gradient4", &T::lblGrad},
    {"L_StartCol4", &T::lblGradCol1}, {"L_EndCol4", &T::lblGradCol2},
    // Frame borders.
    {"grBorders", &T::lblFrameBorders},
    {"L_Bevel4", &T::lblBevel}, {"L_Border4", &T::lblBorder}, {"L_Color4", &T::msgColor},
    {"L_HighLight4", &T::lblHighLight}, {"L_Shadow4", &T::lblShadow}, {"L_InnerStyle4", &T::lblInnerStyle},
    {"L_OuterStyle4", &T::lblOuterStyle}, {"CHB_AddBorders4", &T::lblAddBorders},
};

// Controls without a caption, named for screen readers.
const Caption kNames[] = {
    {"CB_Objects", &T::accObjects}, {"BTN_BorderCol1", &T::accBorderColor}, {"BTN_BorderCol2", &T::accBorderColor},
    {"BTN_FColor2", &T::accFontColor}, {"E_FSize2", &T::accFontSize},
};
// clang-format on

} // namespace

void RelabelObjectInspector(QWidget* inspector, const InspectorTexts& texts) {
    inspector->setWindowTitle(texts.frmObjectInsp);
    for (const Caption& caption : kCaptions) {
        // A name that is not found, or a control that is not a label, a button or a group box,
        // gets no text.
        QObject* control = inspector->findChild<QObject*>(QLatin1String(caption.control));
        const QString& text = texts.*caption.text;
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            group->setTitle(text);
    }
    // These controls have no visible caption, so only their accessible name is set; names that are
    // not found are passed over.
    for (const Caption& name : kNames) {
        if (auto* control = inspector->findChild<QWidget*>(QLatin1String(name.control)))
            control->setAccessibleName(texts.*name.text);
    }
    // Every spin under the inspector gets the new increase and decrease words.
    for (UpDown* spin : inspector->findChildren<UpDown*>())
        spin->setButtonNames(texts.accIncrease, texts.accDecrease);
    // This runs last, because NameRows takes the row names from labels and buttons that already
    // carry the new texts.
    for (QGroupBox* group : inspector->findChildren<QGroupBox*>())
        NameRows(group, texts.lblApplyToAll);
}

} // namespace morlo
