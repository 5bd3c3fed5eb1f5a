#include "forecast/forecastwindowlogic.h"

#include "common/ballrange.h"
#include "common/textutil.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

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
constexpr qint64 largestRangeLooked = 10000;
// The longest number text: a minus sign and ten digits.
constexpr int longestNumber = 11;

// A number's text, or a token that may delete from one: at most 11 characters of "0".."9" and
// "-", with the set of characters it holds as bits.
struct NumberText
{
    std::array<char, longestNumber> chars {};
    int size = 0;
    quint16 held = 0;

    static quint16 bit(char c) { return quint16(1u << (c == '-' ? 10 : c - '0')); }
    void add(char c)
    {
        chars[size_t(size++)] = c;
        held |= bit(c);
    }

    // Every occurrence of the token deleted, left to right, as QString::remove deletes.
    void remove(const NumberText &token)
    {
        if (token.size > size || (token.held & ~held) != 0)
            return;
        NumberText rest;
        int i = 0;
        while (i < size) {
            if (i + token.size <= size
                && std::equal(token.chars.begin(), token.chars.begin() + token.size, chars.begin() + i)) {
                i += token.size;
                continue;
            }
            rest.add(chars[size_t(i++)]);
        }
        *this = rest;
    }
};

// A number's text is an optional minus sign and ASCII digits, which letter case leaves alone,
// so a token of anything else never deletes anything from it.
std::optional<NumberText> numberToken(const QString &token)
{
    if (token.size() > longestNumber)
        return std::nullopt;
    NumberText text;
    for (qsizetype i = 0; i < token.size(); ++i) {
        const QChar c = token.at(i);
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(i == 0 && c == QLatin1Char('-')))
            return std::nullopt;
        text.add(char(c.unicode()));
    }
    return text;
}

NumberText numberText(qint64 n)
{
    NumberText text;
    for (const QChar c : twoDigits(n))
        text.add(char(c.unicode()));
    return text;
}
} // namespace

bool 过滤号码合法(const QString &excludedLine, const BallRangeTable &ranges)
{
    // Only the tokens that can still delete something are kept: a deletion never brings a
    // character back, so after a one-character token no later token holding that character
    // can match any more.
    std::vector<NumberText> tokens;
    quint16 gone = 0;
    for (const QString &raw : splitAtBlanks(excludedLine)) {
        const QString piece = trimBlanks(raw);
        if (piece.isEmpty())
            continue;
        const std::optional<NumberText> token = numberToken(piece);
        if (!token || (token->held & gone) != 0)
            continue;
        tokens.push_back(*token);
        if (token->size == 1)
            gone |= token->held;
    }
    // A token holds no blank, so deleting it from the blank-separated list text acts on each
    // number alone: the list text empties exactly when every number in it is deleted away.
    for (int k = 0; k < 6; ++k) {
        bool kept = false;
        const qint64 last = std::min<qint64>(ranges.max[k], qint64(ranges.min[k]) + largestRangeLooked - 1);
        for (qint64 n = ranges.min[k]; n <= last && !kept; ++n) {
            NumberText number = numberText(n);
            for (const NumberText &token : tokens) {
                number.remove(token);
                if (number.size == 0)
                    break;
            }
            kept = number.size > 0;
        }
        if (!kept)
            return false;
    }
    return true;
}
