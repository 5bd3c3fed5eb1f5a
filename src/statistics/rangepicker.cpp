/*
 * Keeps the range picker's memory: which entries of a ball's two lists were selected, and what a
 * confirmed choice means for prediction. Loading sends each stored text through applyPosition,
 * which yields a position the list can take or falls back to the starting one. Saving writes both
 * positions to the settings for whatever ball is named, then changes the caller's table for the
 * texts "1" to "6" only.
 */
#include "statistics/rangepicker.h"

#include "common/ballrange.h"
#include "common/settings.h"
#include "common/textutil.h"

#include <optional>

namespace {
// A stored position applied to a list that currently selects `current`.
int applyPosition(const QString &stored, int fallbackWhenNotNumeric, int current, int entries)
{
    int wanted = fallbackWhenNotNumeric;
    if (isNumeric(stored)) {
        const std::optional<qint32> value = toInt32(stored);
        if (!value)
            return current; // beyond any list: ignored like any other position it cannot take
        wanted = *value;
    }
    // -1 passes as a deliberate "no selection". With 33 entries, 32 is the last position accepted
    // and 33 leaves the current one.
    return wanted >= -1 && wanted < entries ? wanted : current;
}
} // namespace

PickerPositions rememberedPositions(const QString &storedLower, const QString &storedUpper, int entries)
{
    // An empty list starts both sides at -1, and the fallback 0 is then refused by the range test,
    // so nothing gets selected.
    const int first = entries > 0 ? 0 : -1;
    const int last = entries - 1;
    PickerPositions positions;
    positions.lower = applyPosition(storedLower, 0, first, entries);
    positions.upper = applyPosition(storedUpper, last, last, entries);
    return positions;
}

PickerPositions 读取记忆位置(const QString &ball, int entries)
{
    const QString lower = Settings::readBall(BallSection::设置I, BallBound::MIN, ball, QStringLiteral("0"));
    const QString upper = Settings::readBall(BallSection::设置I, BallBound::MAX, ball, QString::number(entries - 1));
    return rememberedPositions(lower, upper, entries);
}

void 保存取值选择(const QString &ball, int lowerPosition, const QString &lowerText, int upperPosition,
    const QString &upperText, BallRangeTable &table)
{
    Settings::writeBall(
        BallSection::设置I, BallBound::MIN, ball, QString::number(lowerPosition < 0 ? -1 : lowerPosition));
    Settings::writeBall(
        BallSection::设置I, BallBound::MAX, ball, QString::number(upperPosition < 0 ? -1 : upperPosition));

    static const QStringList reds = { "1", "2", "3", "4", "5", "6" };
    const qsizetype k = reds.indexOf(ball); // exact text: " 3" or "03" is no red position
    if (k < 0)
        return;
    // Each bound stands alone: it changes only if its list has a selection and its text parses,
    // whatever happens to the other.
    if (const std::optional<qint32> low = toInt32(lowerText); lowerPosition >= 0 && low)
        table.min[k] = *low;
    if (const std::optional<qint32> high = toInt32(upperText); upperPosition >= 0 && high)
        table.max[k] = *high;
}

QString 六个球取值范围文本(const BallRangeTable &table)
{
    QString text;
    for (int k = 0; k < 6; ++k)
        text += QStringLiteral("球%1取值范围:%2-%3\r\n").arg(k + 1).arg(table.min[k]).arg(table.max[k]);
    return text;
}
