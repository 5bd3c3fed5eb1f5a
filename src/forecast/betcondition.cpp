/*
 * Checks a typed line of bet numbers against a chosen count, and tests number groups against that
 * line. 检查投注号码 turns the item into bounds and the line into two-digit numbers; BetCondition keeps
 * those bounds and applies them to each group it is given. The check has to run, or bounds be set
 * directly, before groups are tested. A separate function lists the reds absent from the top draws
 * by deleting them from the full list.
 */
#include "forecast/betcondition.h"

#include "common/drawlist.h"
#include "common/textutil.h"

#include <cmath>

namespace {
constexpr int newestDraws = 5;
constexpr int redsLength = 18;

QStringList betTokens(const QString &text3)
{
    QStringList tokens;
    for (const QString &token : splitAtBlanks(trimBlanks(text3))) {
        const QString trimmed = trimBlanks(token);
        if (!trimmed.isEmpty())
            tokens.append(trimmed);
    }
    return tokens;
}

// Tokens are matched as written: "7" hits a group holding 17, while "07" does not. That is why the
// line should be in its cleaned two-digit form.
qint32 countHits(const QString &group, const QStringList &tokens)
{
    qint32 hits = 0;
    for (const QString &token : tokens) {
        if (group.contains(token, Qt::CaseInsensitive))
            ++hits;
    }
    return hits;
}

bool hitsAccepted(qint32 hits, const BetBounds &bounds)
{
    // Bounds {3, 0} accept 3 hits only; {1, 3} accept 1, 2 or 3. Bounds still at {0, 0} accept
    // only groups without a hit.
    if (bounds.投注个数上限 == 0)
        return hits == bounds.投注个数下限;
    return bounds.投注个数下限 <= hits && hits <= bounds.投注个数上限;
}

// A numeric token rounded (halves to even) and written with at least two digits; any other
// token as it stands.
QString formatBetToken(const QString &token)
{
    const std::optional<double> value = numericValue(token);
    if (!value)
        return token;
    // "7" becomes "07" and "6.5" becomes "06". The size limit comes before the cast, since a
    // double beyond the qint64 range has no defined conversion.
    const double rounded = roundHalfEven(*value);
    if (std::fabs(rounded) > 1e15)
        return token; // far too long to be a ball either way
    return twoDigits(qint64(rounded));
}
} // namespace

const QStringList &投注个数选项()
{
    static const QStringList items = {
        QStringLiteral("1个"),
        QStringLiteral("2个"),
        QStringLiteral("3个"),
        QStringLiteral("4个"),
        QStringLiteral("5个"),
        QStringLiteral("1-2个"),
        QStringLiteral("1-3个"),
        QStringLiteral("1-4个"),
        QStringLiteral("1-5个"),
        QStringLiteral("2-3个"),
        QStringLiteral("2-4个"),
        QStringLiteral("2-5个"),
        QStringLiteral("3-4个"),
        QStringLiteral("3-5个"),
        QStringLiteral("4-5个"),
    };
    return items;
}

BetCheck 检查投注号码(const QString &comboItem, const QString &text3)
{
    BetCheck check;

    QString counts = comboItem;
    counts.remove(QStringLiteral("个"));
    const QStringList parts = counts.split(QLatin1Char('-'));
    std::optional<qint32> low;
    std::optional<qint32> high;
    if (parts.size() == 2) {
        low = toInt32(parts.at(0));
        high = toInt32(parts.at(1));
    } else {
        low = toInt32(counts);
        high = 0;
    }
    // An item that does not read as counts leaves its bounds at 0, which could pass the count test
    // below, so countsRead is kept apart to refuse it.
    const bool countsRead = low && high;
    check.bounds = { low.value_or(0), high.value_or(0) };

    QString cleaned;
    for (const QString &rawToken : splitAtBlanks(text3)) {
        const QString token = trimBlanks(rawToken);
        if (token.isEmpty())
            continue;
        const QString formatted = formatBetToken(token);
        const std::optional<double> value = numericValue(formatted);
        // The length test stops at "-06" and "123", the value test at "00" and "34". For "7 12 40
        // 5" the result is "07 12" with count 2; the 5 after the stop is never looked at.
        if (formatted.size() != 2 || !value || *value > 33 || *value < 1)
            break;
        ++check.count;
        cleaned += QLatin1Char(' ') + formatted;
    }
    check.cleanedLine = trimBlanks(cleaned);

    const BetBounds &b = check.bounds;
    const bool enough = b.投注个数上限 == 0 ? check.count >= b.投注个数下限
                                            : check.count >= b.投注个数下限 && check.count >= b.投注个数上限;
    check.ok = countsRead && enough;
    return check;
}

qint32 投注号码命中数(const QString &group, const QString &text3)
{
    return countHits(group, betTokens(text3));
}

BetCheck BetCondition::判断TEXT3的合法性(const QString &comboItem, const QString &text3)
{
    // The bounds are replaced even when the check fails.
    const BetCheck check = 检查投注号码(comboItem, text3);
    bounds = check.bounds;
    return check;
}

bool BetCondition::符合投注条件判断(const QString &group, const QString &text3) const
{
    // The tokens are split again only when the text differs from the cached one. This const method
    // writes the cache, so threads must not share one object without a lock.
    if (!m_tokensValid || m_tokensOf != text3) {
        m_tokens = betTokens(text3);
        m_tokensOf = text3;
        m_tokensValid = true;
    }
    return hitsAccepted(countHits(group, m_tokens), bounds);
}

QString 最近5期未出现号码(const DrawList &list)
{
    QString reds;
    for (int n = 1; n <= 33; ++n)
        reds += twoDigits(n) + QLatin1Char(' ');

    const int rows = std::min(newestDraws, list.count());
    for (int row = 0; row < rows; ++row) {
        // The cut to 18 characters keeps six two-digit reds with their blanks and leaves out
        // whatever follows them.
        for (const QString &piece : splitAtBlanks(list.numberText(row).left(redsLength))) {
            const QString red = trimBlanks(piece);
            if (!red.isEmpty())
                reds.replace(red, QString(), Qt::CaseInsensitive);
        }
    }
    // One pass only halves a run of blanks: four become two, then one, hence the loop.
    while (reds.contains(QLatin1String("  ")))
        reds.replace(QLatin1String("  "), QLatin1String(" "));
    return trimBlanks(reds);
}
