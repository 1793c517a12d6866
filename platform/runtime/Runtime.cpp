/*
 * Holds the process-wide generator, seeded with 1 until srand replaces it, and the clock source
 * that time consults before the system clock.
 */
#include "platform/runtime/Runtime.h"

#include <ctime>
#include <utility>

namespace crt {
namespace {

CRandom g_random(1);
TimeSource g_timeSource;

}  // namespace

void srand(std::uint32_t seed) { g_random = CRandom(seed); }

int rand() { return g_random.Next(); }

std::int64_t time()
{
    if (g_timeSource)
        return g_timeSource();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void SetTimeSource(TimeSource source) { g_timeSource = std::move(source); }

}  // namespace crt
