/*
 * Seeds a generator, either from both clocks and its own address or from a given number.
 */
#include "platform/random.h"

#include <chrono>

quint64 Random::clockNow()
{
    return quint64(std::chrono::steady_clock::now().time_since_epoch().count())
        ^ quint64(std::chrono::system_clock::now().time_since_epoch().count());
}

// The address tells apart two live generators built within one clock tick.
Random::Random()
    : Random(clockNow() ^ quint64(reinterpret_cast<quintptr>(this)), true)
{
}

Random::Random(quint64 seed, bool fromClock)
    : m_state(seed * golden + golden)
    , m_fromClock(fromClock)
{
}

Random Random::seeded(quint64 seed)
{
    return Random(seed, false);
}
