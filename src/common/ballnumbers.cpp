/*
 * Computes the even count and the average over the leading fields of a number text, and sorts the
 * first six balls. Both calculations cut the text with forFirstSevenFields and convert with
 * fieldValue. Only the even count trims the text first, so a leading blank uses up one of the
 * seven fields in the average alone.
 */
#include "common/ballnumbers.h"

#include "common/textutil.h"

#include <QStringView>

#include <algorithm>

#include <cmath>
#include <limits>
#include <optional>

namespace {
constexpr int fieldsLooked = 7;

QStringView trimBlanksView(QStringView text)
{
    while (!text.isEmpty() && text.front() == QLatin1Char(' '))
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

// Groups are parsed once per candidate, so the usual field of one or two digits is read
// without building a string.
std::optional<double> fieldValue(QStringView field)
{
    if (field.isEmpty())
        return std::nullopt;
    // Nine digits fit easily in qint64, so the loop needs no overflow check.
    if (field.size() <= 9) {
        qint64 value = 0;
        bool digitsOnly = true;
        for (QChar c : field) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                digitsOnly = false;
                break;
            }
            value = value * 10 + (c.unicode() - '0');
        }
        if (digitsOnly)
            return double(value);
    }
    return numericValue(field.toString());
}

// Calls visit(field) for each of the first seven single-blank fields of text.
template <typename Visit> void forFirstSevenFields(QStringView text, Visit visit)
{
    qsizetype start = 0;
    for (int fields = 0; fields < fieldsLooked; ++fields) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '), start);
        // Two blanks in a row enclose an empty field that still counts towards the seven: "01  02"
        // is visited as "01", "" and "02".
        visit(text.mid(start, blank < 0 ? text.size() - start : blank - start));
        if (blank < 0)
            return;
        start = blank + 1;
    }
}
} // namespace

qint32 偶数个数(const QString &text)
{
    qint32 count = 0;
    forFirstSevenFields(trimBlanksView(text), [&](QStringView field) {
        const std::optional<double> value = fieldValue(trimBlanksView(field));
        // Zero passes both tests, so a "00" field counts as even.
        if (value && *value == std::floor(*value) && std::fmod(*value, 2.0) == 0)
            ++count;
    });
    return count;
}

qint32 七个球平均值(const QString &text)
{
    double sum = 0;
    forFirstSevenFields(text, [&](QStringView field) {
        if (const std::optional<double> value = fieldValue(field))
            sum += *value;
    });
    // Six fields 01 to 06 add up to 21 and give 3, as the divisor stays 7.
    const double average = roundHalfEven(sum / fieldsLooked);
    // The negated comparison also catches NaN, which would make the cast below undefined.
    if (!(average >= std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (average > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    return qint32(average);
}

void 排序6个号码(std::span<qint32> numbers)
{
    // The smaller of size and 6 keeps the end iterator inside a short span.
    std::sort(numbers.begin(), numbers.begin() + std::min<std::size_t>(numbers.size(), 6));
}

QList<qint32> 排序6个号码(QList<qint32> numbers)
{
    // The non-const data() detaches this copy, so the caller's list keeps its order.
    排序6个号码(std::span<qint32>(numbers.data(), size_t(numbers.size())));
    return numbers;
}
