#include "app/about_box.h"

#include "app/command_icons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morlo {

namespace {
QLabel* MakeLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAccessibleName(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Morlo GIF Creator"));
    setWindowIcon(CommandIcon(QStringLiteral("morlo")));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgAppIcon"));
    icon->setAccessibleName(QStringLiteral("Morlo GIF Creator icon"));
    icon->setPixmap(CommandIcon(QStringLiteral("morlo")).pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* product = MakeLabel(QStringLiteral("Morlo GIF Creator"), QStringLiteral("lblProduct"), this);
    QFont bigger = product->font();
    bigger.setBold(true);
    bigger.setPointSizeF(bigger.pointSizeF() * 1.4);
    product->setFont(bigger);
    auto* version = MakeLabel(QStringLiteral("Version 2.1"), QStringLiteral("lblVersion"), this);
    auto* maker = MakeLabel(QStringLiteral("Velmoran"), QStringLiteral("lblMaker"), this);
    auto* what = MakeLabel(QStringLiteral("An editor for small animated GIF images such as web banners."),
                           QStringLiteral("lblDescription"), this);
    what->setWordWrap(true);
    auto* qt = MakeLabel(QStringLiteral("Built with Qt %1, running on Qt %2").arg(QT_VERSION_STR, qVersion()),
                         QStringLiteral("lblQtVersion"), this);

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
    ok->setAccessibleName(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The dialog takes the size its texts need at any font size; the description wraps at this width.
    what->setMinimumWidth(300);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace morlo
