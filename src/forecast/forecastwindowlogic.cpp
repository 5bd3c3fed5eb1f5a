#include "forecast/forecastwindowlogic.h"

#include "common/ballrange.h"
#include "common/textutil.h"

#include <algorithm>

GroupCount 检查预测组数(const QString &text)
{
    const std::optional<double> value = numericValue(text, true);
    if (!value)
        return { GroupCountStatus::NotNumber, 0 };
    // Compared before any conversion, so values beyond 32 bits get the range message too.
    const double rounded = roundHalfEven(*value);
    if (rounded < 1 || rounded > 10000)
        return { GroupCountStatus::OutOfRange, 0 };
    return { GroupCountStatus::Ok, static_cast<qint32>(rounded) };
}

namespace {
// Ranges are 1..33 in practice; a hand-edited huge range is looked at in its first numbers
// only, so the check cannot hang on it.
constexpr qint64 largestRangeLooked = 100000;
} // namespace

bool 过滤号码合法(const QString &excludedLine, const BallRangeTable &ranges)
{
    QStringList tokens;
    for (const QString &raw : splitAtBlanks(excludedLine)) {
        const QString token = trimBlanks(raw);
        if (!token.isEmpty())
            tokens.append(token);
    }
    // A token holds no blank, so deleting it from the blank-separated list text acts on each
    // number alone: the list text empties exactly when every number in it is deleted away.
    for (int k = 0; k < 6; ++k) {
        bool kept = false;
        const qint64 last = std::min<qint64>(ranges.max[k], qint64(ranges.min[k]) + largestRangeLooked - 1);
        for (qint64 n = ranges.min[k]; n <= last && !kept; ++n) {
            QString number = twoDigits(n);
            for (const QString &token : tokens)
                number.remove(token, Qt::CaseInsensitive);
            kept = !number.isEmpty();
        }
        if (!kept)
            return false;
    }
    return true;
}
