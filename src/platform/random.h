#pragma once

#include <QtGlobal>

// The program's pseudo-random numbers: a uniform value in [0, 1) and a reseed that mixes
// the clock into the state.
//
// A reseed never restarts the sequence from the clock alone, so two reseeds within one
// clock tick still give different values. The generator asks for hundreds of reseeds per
// candidate group; they are cheap because the clock is read only on every 64th reseed call,
// and `reseed(n)` stands for n reseeds in a row at the cost of one. Both calls are inline:
// a candidate makes a dozen of each.
class Random
{
public:
    // Seeded from the clock; reseeds mix in the clock.
    Random();
    // A reproducible sequence for tests and benchmarks: reseeds mix in a counter, never the
    // clock, so the same seed gives the same values on every run.
    static Random seeded(quint64 seed);

    // Uniform, 0 <= u < 1, with 53 random bits.
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    // Reseeds `times` times in a row (nothing for 0).
    inline void reseed(quint64 times = 1);

private:
    static constexpr quint64 golden = 0x9e3779b97f4a7c15ULL;
    static constexpr quint64 clockReadInterval = 64;

    Random(quint64 seed, bool fromClock);
    static quint64 clockNow();
    // SplitMix64: a Weyl sequence through a finaliser that reaches every output bit.
    quint64 next()
    {
        quint64 z = (m_state += golden);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    quint64 m_state = 0;
    quint64 m_calls = 0;
    quint64 m_reseeds = 0;
    bool m_fromClock = true;
};

void Random::reseed(quint64 times)
{
    if (times == 0)
        return;
    m_reseeds += times;
    quint64 stir = m_reseeds * golden;
    // One clock read per call would cost more than the rest of a candidate.
    if (m_fromClock && ++m_calls % clockReadInterval == 1)
        stir ^= clockNow();
    // A multiply by an odd constant is a bijection: the stream moves elsewhere without
    // losing state, and next() mixes every bit before it is used.
    m_state = (m_state ^ stir) * 0xd1342543de82ef95ULL;
}
