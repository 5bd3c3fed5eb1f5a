// The count box of the prediction windows (每次预测 ... 组号码): the answer agrees with a plain
// reading of the rule, a number as the regional settings read it, halves to even, 1 to 10000.
#include "fuzzsupport.h"

#include "forecast/forecastwindowlogic.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace {
// The rule in the C locale, written plainly: a sign, digits with "," only between two digits
// before the point, one ".", an exponent; then the value halves to even, 1 to 10000, and a
// number too large or too small for a double out of range.
GroupCount plainCount(const QString &text)
{
    QString t = text;
    while (t.startsWith(u' '))
        t.remove(0, 1);
    while (t.endsWith(u' '))
        t.chop(1);
    // Anchored whole: "$" alone would let a final line break through.
    static const QRegularExpression number(QRegularExpression::anchoredPattern(
        QStringLiteral("[+-]?(?:[0-9](?:,?[0-9])*\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?")));
    if (!number.match(t).hasMatch())
        return { GroupCountStatus::NotNumber, 0 };
    std::string ascii = t.remove(u',').toStdString();
    // from_chars takes no leading '+'.
    const char *begin = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range)
        return { GroupCountStatus::OutOfRange, 0 };
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return { GroupCountStatus::NotNumber, 0 };
    const double rounded = std::nearbyint(value);
    if (rounded < 1 || rounded > 10000)
        return { GroupCountStatus::OutOfRange, 0 };
    return { GroupCountStatus::Ok, qint32(rounded) };
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = anyText(fuzzBytes(data, size));
    const GroupCount answer = 检查预测组数(text, QLocale::c());
    const GroupCount plain = plainCount(text);
    FUZZ_CHECK(answer.status == plain.status);
    FUZZ_CHECK(answer.count == plain.count);
    FUZZ_CHECK(answer.status != GroupCountStatus::Ok || (answer.count >= 1 && answer.count <= 10000));
    return 0;
}
