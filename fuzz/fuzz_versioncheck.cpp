// The version file of the new-version check: the weight agrees with an exact reading in 128
// bits (three parts at ".", blanks and a sign allowed, major × 10000000 + minor × 10000 +
// revision, nothing beyond 64 bits), and "newer" means a weight above the program's own.
#include "fuzzsupport.h"

#include "online/versioncheck.h"
#include "platform/appidentity.h"

#include <QStringList>

#include <limits>

namespace {
using Wide = __int128;
constexpr Wide wideMin = std::numeric_limits<qint64>::min();
constexpr Wide wideMax = std::numeric_limits<qint64>::max();

// Strips only U+0020 at the ends, so a tab, or a space between sign and digits as in "- 5", makes
// the part unreadable.
std::optional<Wide> plainPart(QString part)
{
    while (part.startsWith(u' '))
        part.remove(0, 1);
    while (part.endsWith(u' '))
        part.chop(1);
    qsizetype i = 0;
    bool negative = false;
    if (i < part.size() && (part[i] == u'+' || part[i] == u'-'))
        negative = part[i++] == u'-';
    // Catches an empty or blank part and a lone sign, which the digit loop would otherwise pass as
    // 0.
    if (i == part.size())
        return std::nullopt;
    Wide value = 0;
    for (; i < part.size(); ++i) {
        if (part[i] < u'0' || part[i] > u'9')
            return std::nullopt;
        value = value * 10 + (part[i].unicode() - '0');
        // Checked at each digit so that a long run cannot overflow 128 bits. The bound is one
        // above wideMax because the magnitude of wideMin must still get through; the sign is
        // applied afterwards.
        if (value > wideMax + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < wideMin || value > wideMax)
        return std::nullopt;
    return value;
}

std::optional<qint64> plainWeight(QString text)
{
    // Done before the split, or the break would stay in the last part and fail as a non-digit.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    const QStringList parts = text.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto major = plainPart(parts[0]);
    const auto minor = plainPart(parts[1]);
    const auto revision = plainPart(parts[2]);
    if (!major || !minor || !revision)
        return std::nullopt;
    // Parts may each fill 64 bits, and the products still fit in Wide. "1.2.3" gives 10020003, and
    // "1.-1.0" gives 9990000.
    const Wide weight = *major * 10000000 + *minor * 10000 + *revision;
    if (weight < wideMin || weight > wideMax)
        return std::nullopt;
    return qint64(weight);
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
    const std::optional<qint64> weight = versionWeight(text);
    FUZZ_CHECK(weight == plainWeight(text));
    const qint64 own
        = qint64(App::versionMajor()) * 10000000 + qint64(App::versionMinor()) * 10000 + App::versionRevision();
    FUZZ_CHECK(ownVersionWeight() == own);
    // Text without a weight is never newer, nor is a weight equal to the program's own.
    FUZZ_CHECK(isNewerVersion(text) == (weight && *weight > own));
    return 0;
}
