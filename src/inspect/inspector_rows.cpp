/*
 * Builds the rows of an object inspector group on a three-column grid. Column 0 holds a label or a
 * lead widget, column 1 a holder widget with the row's controls, and column 2 an optional
 * apply-to-all arrow. RowBuilder counts the rows itself, adds one per call, and names the group's
 * rows for screen readers when it is destroyed. NameRows can run again after a language change.
 * FillPlacement and FillNumber show a layer's values through the spins.
 */
#include "inspect/inspector_rows.h"

#include "color/color_button.h"
#include "document/number_field_rules.h"
#include "inspect/apply_arrow.h"
#include "inspect/number_field.h"
#include "render/layer_stack.h"
#include "widgets/plain_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace morlo {

namespace {

constexpr int kFieldWidth = 46;

} // namespace

RowBuilder::RowBuilder(QGroupBox* box, const InspectorTexts& texts)
    : box_(box), texts_(texts), grid_(new QGridLayout(box)) {
    grid_->setContentsMargins(6, 4, 6, 6);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(3);
    grid_->setColumnStretch(1, 1);
}

QLabel* RowBuilder::label(const QString& text, const QString& name) {
    auto* l = new QLabel(box_);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setObjectName(name);
    return l;
}

QWidget* RowBuilder::controls(std::initializer_list<QWidget*> widgets) {
    // Every widget is moved into one holder, which NameRows expects to find in column 1.
    auto* holder = new QWidget(box_);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget* w : widgets) {
        w->setParent(holder);
        layout->addWidget(w);
    }
    return holder;
}

RowBuilder::~RowBuilder() {
    // Naming waits until the builder is destroyed, when every row it placed exists and its labels
    // have their texts.
    NameRows(box_, texts_.lblApplyToAll);
}

void RowBuilder::place(QLabel* label, QWidget* controls, const QString& arrow, bool acrossLabels,
                       QWidget* lead) {
    if (label) {
        grid_->addWidget(label, row_, 0);
    } else if (lead) {
        grid_->addWidget(lead, row_, 0);
    }
    // Check boxes and buttons span columns 0 and 1, and NameRows recognises them by finding the
    // same widget at both positions.
    if (acrossLabels)
        grid_->addWidget(controls, row_, 0, 1, 2);
    else
        grid_->addWidget(controls, row_, 1);
    // An empty arrow name means the row has no arrow; NameRows sets its tooltip and accessible
    // name later.
    if (!arrow.isEmpty())
        grid_->addWidget(new ApplyArrow(arrow, box_), row_, 2);
    ++row_;
}

NumberField* RowBuilder::numberControls(const QString& row, std::initializer_list<QWidget*> extras,
                                        QWidget** holder) {
    // The rule is looked up under "E_" plus the row ("Left1" gives "E_Left1") and dereferenced, so
    // every row needs a rule.
    auto* field = new NumberField(*FindNumberFieldRule(QStringLiteral("E_") + row), box_);
    field->setFixedWidth(kFieldWidth);
    auto* spin = new UpDown(field, texts_.accIncrease, texts_.accDecrease, box_);
    *holder = controls({field, spin});
    // The holder's layout is the QHBoxLayout that controls made, so the cast holds.
    auto* layout = static_cast<QHBoxLayout*>((*holder)->layout());
    for (QWidget* w : extras) {
        w->setParent(*holder);
        layout->addWidget(w, 1);
    }
    // Column widths follow the fields and labels, not the buttons' wide default size.
    for (QWidget* w : extras)
        w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    // Without extras, a stretch keeps the field and spin at the left instead of spreading them.
    if (extras.size() == 0)
        layout->addStretch(1);
    return field;
}

NumberField* RowBuilder::numberAfter(QWidget* lead, const QString& accessibleName, const QString& row,
                                     const QString& arrow, std::initializer_list<QWidget*> extras) {
    lead->setParent(box_);
    QWidget* holder = nullptr;
    NumberField* field = numberControls(row, extras, &holder);
    // The lead widget takes the label's column, so the field is named here; NameRows reads this
    // name back for the row.
    field->setAccessibleName(accessibleName);
    place(nullptr, holder, arrow, false, lead);
    return field;
}

NumberField* RowBuilder::number(const QString& labelText, const QString& row, const QString& arrow,
                                std::initializer_list<QWidget*> extras) {
    QWidget* holder = nullptr;
    NumberField* field = numberControls(row, extras, &holder);
    // The label is named "L_" plus the row, the name the language table uses.
    QLabel* l = label(labelText, QStringLiteral("L_") + row);
    l->setBuddy(field);
    place(l, holder, arrow);
    return field;
}

ColorButton* RowBuilder::extraColor(const QString& name, const QString& accessibleName) {
    auto* button = new ColorButton(box_);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setMinimumWidth(28);
    // An ignored horizontal policy with a 28-pixel minimum lets the button shrink to what the
    // column gives it.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return button;
}

ColorButton* RowBuilder::color(const QString& labelText, const QString& name, const QString& arrow) {
    auto* button = extraColor(name, QString());
    // mid(4) drops a four-character prefix, so "BTN_BorderCol1" gets the label "L_BorderCol1".
    QLabel* l = label(labelText, QStringLiteral("L_") + name.mid(4));
    l->setBuddy(button);
    place(l, controls({button}), arrow);
    return button;
}

QComboBox* RowBuilder::list(const QString& labelText, const QString& name, const QString& arrow) {
    auto* combo = new QComboBox(box_);
    combo->setObjectName(name);
    combo->setMinimumContentsLength(8);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // mid(3) drops "CB_", so "CB_Gradient4" gets the label "L_Gradient4".
    QLabel* l = label(labelText, QStringLiteral("L_") + name.mid(3));
    l->setBuddy(combo);
    place(l, controls({combo}), arrow);
    return combo;
}

QCheckBox* RowBuilder::check(const QString& text, const QString& name, const QString& arrow) {
    auto* box = new QCheckBox(text, box_);
    box->setObjectName(name);
    QWidget* holder = controls({box});
    // The stretch keeps the check box at the left of its spanning row.
    static_cast<QHBoxLayout*>(holder->layout())->addStretch(1);
    place(nullptr, holder, arrow, true);
    return box;
}

QPushButton* RowBuilder::button(const QString& text, const QString& name, const QString& arrow) {
    auto* b = new QPushButton(text, box_);
    b->setObjectName(name);
    QWidget* holder = controls({b});
    place(nullptr, holder, arrow, true);
    return b;
}

QLabel* RowBuilder::note(const QString& name) {
    QLabel* l = label(QString(), name);
    l->setAlignment(Qt::AlignCenter);
    // A note spans both columns and has no arrow; the row counter moves on here because place is
    // not used.
    grid_->addWidget(l, row_++, 0, 1, 2);
    return l;
}

QWidget* RowBuilder::textRow(QWidget* field, const QString& labelText, const QString& row,
                             const QString& arrow) {
    QLabel* l = label(labelText, QStringLiteral("L_") + row);
    l->setBuddy(field);
    place(l, controls({field}), arrow);
    return field;
}

PlacementRows RowBuilder::placement(const QString& group) {
    const auto row = [&](const QString& labelText, const char* name) {
        // For group "1", the left row gets the field "E_Left1", the label "L_Left1" and the arrow
        // "Apply_Left1".
        return number(labelText, QLatin1String(name) + group,
                      QStringLiteral("Apply_") + QLatin1String(name) + group);
    };
    // A braced list is evaluated left to right, so the rows are placed in the order left, top,
    // width, height.
    return {row(texts_.msgLeft, "Left"), row(texts_.msgTop, "Top"), row(texts_.msgWidth, "Width"),
            row(texts_.msgHeight, "Height")};
}

void NameRows(QGroupBox* box, const QString& applyToAll) {
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    // A group without a grid layout has no rows to name.
    if (!grid)
        return;
    const auto widgetAt = [grid](int row, int column) -> QWidget* {
        QLayoutItem* item = grid->itemAtPosition(row, column);
        return item ? item->widget() : nullptr;
    };
    for (int row = 0; row < grid->rowCount(); ++row) {
        QWidget* first = widgetAt(row, 0);
        QWidget* holder = widgetAt(row, 1);
        QString name;
        // A label with a buddy names its row, and the buddy gets the same name.
        if (auto* label = qobject_cast<QLabel*>(first); label && label->buddy()) {
            // The buddy lies in a holder, not beside its label, where screen readers would look for it.
            name = label->text();
            label->buddy()->setAccessibleName(name);
        } else if (first && first == holder) {
            // A check box or button across the row.
            if (auto* button = first->findChild<QAbstractButton*>())
                name = button->text();
        } else if (holder) {
            // A row led by a button: the field's own name (the font size).
            if (auto* field = holder->findChild<NumberField*>())
                name = field->accessibleName();
        }
        if (holder)
            holder->setAccessibleName(name);
        // The field's spin shares the row's name.
        if (auto* field = holder ? holder->findChild<NumberField*>() : nullptr)
            field->spin()->setAccessibleName(name);
        if (auto* arrow = qobject_cast<ApplyArrow*>(widgetAt(row, 2))) {
            arrow->setToolTip(PlainToolTip(applyToAll));
            // Each arrow is named after its row, with the apply-to-all text in front.
            arrow->setAccessibleName(applyToAll + QStringLiteral(": ") + name);
        }
    }
}

void FillPlacement(const PlacementRows& rows, const Layer& layer) {
    FillNumber(rows.left, layer.position.x());
    FillNumber(rows.top, layer.position.y());
    // Width and height show the layer's effective size rather than a stored one.
    FillNumber(rows.width, layer.effectiveWidth());
    FillNumber(rows.height, layer.effectiveHeight());
}

void FillNumber(NumberField* field, int value) {
    // The value goes through the spin first, and the field then shows the position that the spin
    // holds.
    field->spin()->setPosition(value);
    field->showValue(QString::number(field->spin()->position()));
}

} // namespace morlo
