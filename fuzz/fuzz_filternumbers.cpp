// The excluded-number line of the prediction filter against the red ranges: the answer agrees
// with the rule as first written (every token deleted from the whole list text of a
// position), comes back well within a second for any line, and is the same when asked again.
#include "fuzzsupport.h"

#include "common/ballrange.h"
#include "common/textutil.h"
#include "forecast/forecastwindowlogic.h"

#include <QStringList>

#include <cstring>

namespace {
// The plain rule is only run where its list text stays small.
constexpr qint64 plainLargestRange = 400;

// A position keeps a number when its list text, every token deleted, still holds a non-blank.
std::optional<bool> plainLegal(const QString &line, const BallRangeTable &ranges)
{
    QStringList tokens;
    for (const QString &raw : line.split(u' ')) {
        const QString token = trimBlanks(raw);
        if (!token.isEmpty())
            tokens.append(token);
    }
    for (int k = 0; k < 6; ++k) {
        if (qint64(ranges.max[k]) - ranges.min[k] >= plainLargestRange)
            return std::nullopt;
        QStringList numbers;
        for (qint64 n = ranges.min[k]; n <= ranges.max[k]; ++n)
            numbers.append(twoDigits(n));
        QString list = numbers.join(u' ');
        for (const QString &token : tokens)
            list.remove(token, Qt::CaseInsensitive);
        if (trimBlanks(list).isEmpty())
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The ranges first: twelve 32-bit bounds, then the line.
    BallRangeTable ranges;
    constexpr size_t boundsSize = sizeof ranges.max + sizeof ranges.min;
    if (size < boundsSize)
        return 0;
    std::memcpy(ranges.max, data, sizeof ranges.max);
    std::memcpy(ranges.min, data + sizeof ranges.max, sizeof ranges.min);
    const QString line = anyText(fuzzBytes(data + boundsSize, size - boundsSize));

    const double start = fuzzSeconds();
    const bool legal = 过滤号码合法(line, ranges);
    // The sanitizers slow the check about thirty times: 3 s here is about 0.1 s in the program.
    FUZZ_CHECK(fuzzSeconds() - start < 3.0);
    FUZZ_CHECK(过滤号码合法(line, ranges) == legal);
    if (const std::optional<bool> plain = plainLegal(line, ranges))
        FUZZ_CHECK(*plain == legal);
    return 0;
}
