/*
 * Builds a font whose family list tries the requested name before two CJK fallbacks.
 */
#include "platform/gui/fonts.h"

#include <QStringList>

QFont namedFont(const QString &family, qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies({ family, QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC") });
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
