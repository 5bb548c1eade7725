/*
 * Builds the Help menu's about dialog, with the program icon beside a column of selectable
 * plain-text labels and an OK button that accepts the dialog. The constructor creates and lays out
 * every widget with an object name, then calls setTexts with the English texts. setTexts finds the
 * labels and the button by those names, so it can be called again later to relabel the dialog in
 * another language.
 */
#include "app/about_box.h"

#include "lang/shown_texts.h"
#include "model/message_text.h"
#include "widgets/command_icons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morlo {

namespace {
// Plain text format shows any markup in a text as literal characters. The accessible name starts
// equal to the shown text, and setTexts keeps the two equal for the labels it rewrites.
QLabel* MakeLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(CommandIcon(QStringLiteral("morlo")));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgAppIcon"));
    icon->setPixmap(CommandIcon(QStringLiteral("morlo")).pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // The product and maker labels get their text only here, because setTexts never rewrites them.
    auto* product = MakeLabel(QStringLiteral("Morlo GIF Creator"), QStringLiteral("lblProduct"), this);
    QFont bigger = product->font();
    bigger.setBold(true);
    bigger.setPointSizeF(bigger.pointSizeF() * 1.4);
    product->setFont(bigger);
    // These labels start empty and are filled by the setTexts call at the end of the constructor.
    auto* version = MakeLabel(QString(), QStringLiteral("lblVersion"), this);
    auto* maker = MakeLabel(QStringLiteral("Velmoran"), QStringLiteral("lblMaker"), this);
    auto* what = MakeLabel(QString(), QStringLiteral("lblDescription"), this);
    what->setWordWrap(true);
    auto* qt = MakeLabel(QString(), QStringLiteral("lblQtVersion"), this);

    auto* texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(version);
    texts->addWidget(maker);
    texts->addSpacing(8);
    texts->addWidget(what);
    texts->addWidget(qt);
    texts->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("AboutButtons"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The dialog takes the size its texts need at any font size; the description wraps at this width.
    what->setMinimumWidth(300);
    // With SetFixedSize, the dialog always takes its layout's size hint, so it shrinks or grows
    // with each new set of texts, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // This call must come after every named child exists, since setTexts uses each widget that
    // findChild returns without checking it.
    setTexts(EnglishTexts());
}

void AboutBox::setTexts(const ShownTexts& texts) {
    // The product and maker are names and stay as they are.
    setWindowTitle(texts["mnuAbout"]);
    findChild<QLabel*>(QStringLiteral("imgAppIcon"))->setAccessibleName(texts["accAppIcon"]);
    // QT_VERSION_STR is the Qt version the program was built against and qVersion() is the one it
    // runs on. A text such as "Qt %f1 (running %f2)" gets the first in place of %f1, then the
    // second in place of %f2.
    const std::pair<const char*, QString> labels[] = {
        {"lblVersion", ReplaceFirst(texts["lblVersion"], QStringLiteral("%f"), QStringLiteral("2.1"))},
        {"lblDescription", texts["lblDescription"]},
        {"lblQtVersion", ReplaceFirst(ReplaceFirst(texts["lblQtVersion"], QStringLiteral("%f1"),
                                                   QStringLiteral(QT_VERSION_STR)),
                                      QStringLiteral("%f2"), QString::fromLatin1(qVersion()))}};
    for (const auto& [name, text] : labels) {
        auto* label = findChild<QLabel*>(QLatin1String(name));
        label->setText(text);
        label->setAccessibleName(text);
    }
    // The name btnOK is the one set on the button box's OK button in the constructor.
    QPushButton* ok = findChild<QPushButton*>(QStringLiteral("btnOK"));
    ok->setText(texts["msgOK"]);
    ok->setAccessibleName(texts["msgOK"]);
}

} // namespace morlo
