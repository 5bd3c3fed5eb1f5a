#include "forecast/forecastwindowlogic.h"

#include "common/ballrange.h"
#include "common/textutil.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Takes `piece` when the text goes on with it at `at`; an empty piece is never taken.
bool take(QStringView text, qsizetype &at, const QString &piece)
{
    if (piece.isEmpty() || !text.sliced(at).startsWith(piece))
        return false;
    at += piece.size();
    return true;
}

// The count rewritten as a plain number text ("-0123.45e6"), or nullopt when it does not read
// as a number.
std::optional<std::string> plainNumberText(const QString &text, const QLocale &locale)
{
    const QString t = trimBlanks(text);
    const QString group = locale.groupSeparator();
    qsizetype at = 0;
    std::string plain;
    if (take(t, at, QStringLiteral("-")) || take(t, at, locale.negativeSign()))
        plain += '-';
    else if (!take(t, at, QStringLiteral("+")))
        take(t, at, locale.positiveSign());
    // A leading zero keeps ".5" a number for the conversion.
    plain += '0';

    int digits = 0;
    while (at < t.size()) {
        if (isDigit(t.at(at))) {
            plain += char(t.at(at++).unicode());
            ++digits;
        } else if (digits > 0 && isDigit(t.at(at - 1)) && !group.isEmpty()
            && QStringView(t).sliced(at).startsWith(group) && at + group.size() < t.size()
            && isDigit(t.at(at + group.size()))) {
            at += group.size();
        } else {
            break;
        }
    }
    if ((group != QStringLiteral(".") && take(t, at, QStringLiteral("."))) || take(t, at, locale.decimalPoint())) {
        if (at < t.size() && isDigit(t.at(at)))
            plain += '.';
        while (at < t.size() && isDigit(t.at(at))) {
            plain += char(t.at(at++).unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;

    if (at < t.size() && (t.at(at) == u'e' || t.at(at) == u'E')) {
        ++at;
        plain += 'e';
        if (at < t.size() && (t.at(at) == u'+' || t.at(at) == u'-'))
            plain += char(t.at(at++).unicode());
        int exponentDigits = 0;
        while (at < t.size() && isDigit(t.at(at))) {
            plain += char(t.at(at++).unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (at != t.size())
        return std::nullopt;
    return plain;
}
} // namespace

GroupCount 检查预测组数(const QString &text, const QLocale &locale)
{
    const std::optional<std::string> plain = plainNumberText(text, locale);
    if (!plain)
        return { GroupCountStatus::NotNumber, 0 };
    double value = 0;
    const char *const end = plain->data() + plain->size();
    const std::from_chars_result read = std::from_chars(plain->data(), end, value);
    // Too large or too small for a double: a number all the same, and far out of range.
    if (read.ec == std::errc::result_out_of_range)
        return { GroupCountStatus::OutOfRange, 0 };
    if (read.ec != std::errc() || read.ptr != end)
        return { GroupCountStatus::NotNumber, 0 };
    // Compared before any conversion, so values beyond 32 bits get the range message too.
    const double rounded = roundHalfEven(value);
    if (!(rounded >= 1 && rounded <= 10000))
        return { GroupCountStatus::OutOfRange, 0 };
    return { GroupCountStatus::Ok, static_cast<qint32>(rounded) };
}

namespace {
// Ranges are 1..33 in practice; a hand-edited huge range is looked at in its first numbers
// only, so the check cannot hang on it.
constexpr qint64 largestRangeLooked = 100000;
// The longest two-digit text of a 32-bit number, "-2147483648".
constexpr int longestNumberText = 11;

// A text of '-' and digits, at most longestNumberText long, as a number: equal texts and only
// they give equal keys.
quint64 keyOf(const char *text, int length)
{
    quint64 key = 0;
    for (int i = 0; i < length; ++i)
        key = key * 12 + (text[i] == '-' ? 1 : quint64(text[i] - '0') + 2);
    return key;
}

// The excluded line's tokens, with for each text that can occur in a number text the places
// where it stands in the line. A number's text is then run through the tokens by jumping from
// one token that occurs in it to the next, so its cost does not grow with the line.
class Exclusions
{
public:
    explicit Exclusions(const QString &line)
    {
        for (const QString &raw : splitAtBlanks(line)) {
            const QString token = trimBlanks(raw);
            // Number texts hold digits and a leading minus only, and no character matches one
            // of those in another letter case: any other token deletes nothing, ever.
            if (token.isEmpty() || token.size() > longestNumberText)
                continue;
            std::string text;
            for (qsizetype i = 0; i < token.size(); ++i) {
                const QChar c = token.at(i);
                if (!isDigit(c) && !(c == u'-' && i == 0))
                    break;
                text += char(c.unicode());
            }
            if (text.size() != size_t(token.size()))
                continue;
            m_places[keyOf(text.data(), int(text.size()))].push_back(int(m_tokens.size()));
            m_lengths |= 1u << text.size();
            m_tokens.push_back(std::move(text));
        }
    }

    // Whether something of the number's two-digit text is left after every token has been
    // deleted from it in turn.
    bool leavesSomething(qint64 number) const
    {
        std::string text = twoDigits(number).toStdString();
        int from = 0;
        while (!text.empty()) {
            const int next = nextTokenIn(text, from);
            if (next < 0)
                return true;
            deleteAll(text, m_tokens[size_t(next)]);
            from = next + 1;
        }
        return false;
    }

private:
    // The first token at or after `from` that occurs in the text, or -1.
    int nextTokenIn(const std::string &text, int from) const
    {
        int next = std::numeric_limits<int>::max();
        const int size = int(text.size());
        for (int length = 1; length <= size; ++length) {
            if (!(m_lengths & (1u << length)))
                continue;
            for (int at = 0; at + length <= size; ++at) {
                const auto found = m_places.find(keyOf(text.data() + at, length));
                if (found == m_places.end())
                    continue;
                const std::vector<int> &places = found->second;
                const auto place = std::lower_bound(places.begin(), places.end(), from);
                if (place != places.end())
                    next = std::min(next, *place);
            }
        }
        return next == std::numeric_limits<int>::max() ? -1 : next;
    }

    // Every occurrence, left to right, as a text replacement deletes them.
    static void deleteAll(std::string &text, const std::string &token)
    {
        std::string kept;
        size_t at = 0;
        for (size_t hit = text.find(token); hit != std::string::npos; hit = text.find(token, at)) {
            kept.append(text, at, hit - at);
            at = hit + token.size();
        }
        kept.append(text, at, std::string::npos);
        text = std::move(kept);
    }

    std::vector<std::string> m_tokens;
    std::unordered_map<quint64, std::vector<int>> m_places;
    unsigned m_lengths = 0; // bit n set when some token is n characters long
};
} // namespace

bool 过滤号码合法(const QString &excludedLine, const BallRangeTable &ranges)
{
    const Exclusions exclusions(excludedLine);
    // A token holds no blank, so deleting it from the blank-separated list text acts on each
    // number alone: the list text empties exactly when every number in it is deleted away.
    for (int k = 0; k < 6; ++k) {
        // Positions with the same range have the same answer.
        bool seen = false;
        for (int j = 0; j < k && !seen; ++j)
            seen = ranges.min[j] == ranges.min[k] && ranges.max[j] == ranges.max[k];
        if (seen)
            continue;
        bool kept = false;
        const qint64 last = std::min<qint64>(ranges.max[k], qint64(ranges.min[k]) + largestRangeLooked - 1);
        for (qint64 n = ranges.min[k]; n <= last && !kept; ++n)
            kept = exclusions.leavesSomething(n);
        if (!kept)
            return false;
    }
    return true;
}
