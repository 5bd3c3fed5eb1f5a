// The count box of the prediction windows (每次预测 ... 组号码): the answer agrees with a plain
// reading of the rule, a number as the regional settings read it, halves to even, 1 to 10000.
#include "fuzzsupport.h"

#include "forecast/forecastwindowlogic.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace {
GroupCount plainCount(const QString &text)
{
    QString t = text;
    while (t.startsWith(u' '))
        t.remove(0, 1);
    while (t.endsWith(u' '))
        t.chop(1);
    const QString regional = QLocale::system().decimalPoint();
    const QChar point = regional.isEmpty() ? QChar(u'.') : regional.at(0);
    std::string ascii;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ascii += char(t[i++].unicode());
    bool seenPoint = false;
    int digits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            ascii += char(c.unicode());
            ++digits;
        } else if (!seenPoint && (c == u'.' || c == point)) {
            seenPoint = true;
            ascii += '.';
        } else {
            return { GroupCountStatus::NotNumber, 0 };
        }
    }
    if (digits == 0)
        return { GroupCountStatus::NotNumber, 0 };
    // from_chars takes no leading '+'.
    const char *begin = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), value);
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
    const GroupCount answer = 检查预测组数(text);
    const GroupCount plain = plainCount(text);
    FUZZ_CHECK(answer.status == plain.status);
    FUZZ_CHECK(answer.count == plain.count);
    FUZZ_CHECK(answer.status != GroupCountStatus::Ok || (answer.count >= 1 && answer.count <= 10000));
    return 0;
}
