/*
 * Shows message boxes and tooltips whose texts are never read as rich text, so a name with angle
 * brackets shows as typed.
 */
#include "app/plain_text.h"

#include <QLabel>
#include <QTextDocument>

namespace morlo {

int ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QString& details, QMessageBox::StandardButtons buttons,
                     QMessageBox::StandardButton defaultButton) {
    // The box is made with an empty text and the format is set before the text, so the text is
    // never parsed as rich text.
    QMessageBox box(icon, title, QString(), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setInformativeText(details);
    // The informative text has a label of its own, made when it is first set.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec();
}

// Text that Qt would take for rich text is escaped and wrapped in a pre-wrap paragraph, which
// keeps its spaces and line breaks; other text is returned unchanged.
QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace morlo
