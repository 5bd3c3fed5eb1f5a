// The exclusion filter of 号码组过滤: the indexed routine gives exactly what one scan of the
// whole text per exclusion line gives, and stops at the same yield as that plain form.
#include "fuzzsupport.h"
#include "testsupport.h"

#include "forecast/groupfilter.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A byte of choices, then the existing groups and the exclusions, apart at 0x1E.
    if (size < 1)
        return 0;
    const quint8 choices = data[0];
    const std::vector<QByteArrayView> parts = splitBytes(fuzzBytes(data + 1, size - 1), '\x1e', 2);
    const auto text = [&](QByteArrayView bytes) { return (choices & 1) ? utf16Text(bytes) : utf8Text(bytes); };
    const QString existing = text(parts[0]);
    const QString exclusions = parts.size() > 1 ? text(parts[1]) : QString();

    const std::optional<QString> indexed = excludeGroups(existing, exclusions);
    const std::optional<QString> plain = excludeGroupsSequential(existing, exclusions);
    FUZZ_CHECK(indexed.has_value() && plain.has_value());
    FUZZ_CHECK(*indexed == *plain);

    // A window that stops the run at its n-th yield stops both forms alike.
    const int stopAt = 1 + (choices >> 1) % 8;
    int indexedCalls = 0;
    int plainCalls = 0;
    const std::optional<QString> stoppedIndexed
        = excludeGroups(existing, exclusions, [&] { return ++indexedCalls < stopAt; });
    const std::optional<QString> stoppedPlain
        = excludeGroupsSequential(existing, exclusions, [&] { return ++plainCalls < stopAt; });
    FUZZ_CHECK(indexedCalls == plainCalls);
    FUZZ_CHECK(stoppedIndexed == stoppedPlain);
    return 0;
}
