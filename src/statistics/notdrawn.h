#pragma once

#include <QString>
#include <QStringList>

// The reds (01 to 33) that none of these draws holds, ascending, two digits each, one blank
// between them; the empty text when every red was drawn. Only the first 18 characters of
// each number text are read (the six reds of a well-formed text), so blues never count.
// The caller passes the number texts of the newest rows; fewer texts than asked for, or
// none, are simply what there is to read.
QString notDrawnReds(const QStringList &numberTexts);
