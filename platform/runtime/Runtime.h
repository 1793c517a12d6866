#pragma once
// The pieces of the handheld's C runtime that the game relies on: its
// pseudo-random generator and the clock in whole seconds. Nothing here knows
// of windows, so the game model can link this alone.

#include <cstdint>
#include <functional>

namespace crt {

inline constexpr int RAND_MAX_VALUE = 0x7FFF;

// The runtime's linear congruential generator: the same seed gives the same
// sequence on every host, so a given second always deals the same layout.
class CRandom {
public:
    explicit constexpr CRandom(std::uint32_t seed) : m_nState(seed) {}
    constexpr int Next()
    {
        m_nState = m_nState * 214013u + 2531011u;
        return static_cast<int>((m_nState >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t m_nState;
};

// The process's own generator, as srand and rand give it.
void srand(std::uint32_t seed);
int rand();

// Seconds since the epoch. Tests replace the source to pin the clock.
std::int64_t time();
using TimeSource = std::function<std::int64_t()>;
void SetTimeSource(TimeSource source);  // empty: the system clock again

}  // namespace crt
