#include "statistics/notdrawn.h"

#include "common/textutil.h"

#include <QSet>

QString notDrawnReds(const QStringList &numberTexts)
{
    QSet<QString> drawn;
    for (const QString &text : numberTexts)
        for (const QString &piece : splitAtBlanks(text.left(18)))
            if (const QString token = trimBlanks(piece); !token.isEmpty())
                drawn.insert(token);

    // A token takes out only the red it names as a whole: a stray one-digit piece in a
    // hand-edited list must not cut digits out of 01, 13, 31 and the like.
    QStringList left;
    for (int red = 1; red <= 33; ++red)
        if (const QString number = twoDigits(red); !drawn.contains(number))
            left << number;
    return left.join(QLatin1Char(' '));
}
