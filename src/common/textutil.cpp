/*
 * Turns user text into numbers and numbers into fixed-width text by one set of rules. numericValue
 * does the parsing: it trims with trimBlanks, checks the characters itself and only then converts.
 * isNumeric and toInt32 both go through it, so all three agree on what counts as a number. The
 * functions hold no state, and failure is an empty optional.
 */
#include "common/textutil.h"

#include <cmath>
#include <limits>

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QStringList splitAtBlanks(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

std::optional<double> numericValue(const QString &text)
{
    const QString t = trimBlanks(text);
    QString normal;
    normal.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        normal += t.at(i++);
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
            normal += c;
        } else if (!point && c == QLatin1Char('.')) {
            point = true;
            normal += QLatin1Char('.');
        } else {
            return std::nullopt;
        }
    }
    // Turns away "", "+" and "."; ".5" and "5." have a digit and go on.
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool isNumeric(const QString &text)
{
    return numericValue(text).has_value();
}

double roundHalfEven(double value)
{
    return std::nearbyint(value);
} // default rounding mode is to-nearest-even

double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

std::optional<qint32> toInt32(const QString &text)
{
    const std::optional<double> value = numericValue(text);
    if (!value)
        return std::nullopt;
    const double rounded = roundHalfEven(*value);
    // Compared while still a double, because casting an out-of-range double to an integer is
    // undefined. "2147483647.5" rounds to 2147483648 and gives nullopt.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

QString twoDigits(qint64 value)
{
    // The sign goes on after the padding; "-6" is already two characters wide and would get no
    // zero.
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(2, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}
