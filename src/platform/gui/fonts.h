#pragma once

#include <QFont>

// A font asked for by the name the window gives, with the installed CJK font as the
// fallback so the look holds where the named font is missing.
QFont namedFont(const QString &family, qreal pointSize, bool bold = false);
