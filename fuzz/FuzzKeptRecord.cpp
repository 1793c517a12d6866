// Reads bytes as a kept game, as the page reads its storage, and plays every
// record the page would accept back through the whole program on a host that
// answers from it: whatever the record holds, the game stays whole after
// every entry, the screen shows it, and nothing crashes, leaks or reads out
// of bounds. A record that does not play back just stops. A record that
// starts from a state of the game has the state brought back before the
// program's first wait, as the page does it, whatever its bytes.

#include "fuzz/CKeptRecord.h"
#include "fuzz/CReplayBackend.h"
#include "fuzz/PlayToTheEnd.h"
#include "web/CKeptState.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto record = CKeptRecord::Read({reinterpret_cast<const char*>(data), size});
    if (!record)
        return 0;
    CReplayBackend host(*record);
    CKeptState kept([&record] { return record->Base(); }, [] {});
    host.SetCheckpoint([&kept] { kept.Look(); });
    PlayToTheEnd(host);
    return 0;
}
