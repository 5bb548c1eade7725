/*
 * Escapes text that Qt would read as markup; other text passes through unchanged.
 */
#include "widgets/plain_text.h"

#include <QTextDocument>

namespace morlo {

QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace morlo
