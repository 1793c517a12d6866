// Feeds bytes to the whole program as stylus events (see CFuzzInputBackend):
// whatever arrives, the game stays whole and the screen shows it, and
// nothing crashes, leaks or reads out of bounds.

#include "fuzz/CFuzzInputBackend.h"
#include "fuzz/PlayToTheEnd.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInputBackend host({data, size});
    PlayToTheEnd(host);
    return 0;
}
