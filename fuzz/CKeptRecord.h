#pragma once
// A kept game's record as the page keeps it (web/store.js), read from its
// JSON text with the checks the page makes: every entry a wait or a deal of
// whole numbers, the record beginning with a deal, every point on the screen,
// every time running forward from the one before, each deal reading the clock
// where the last answer left it. The fuzzer plays such records back.
//
//   { ..., "entries": [[2, second, now, quiet], [1, now], [1, now, kind, x, y, time], ...], "now": n,
//     "base": [bytes of the state the record starts from], ... }

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CKeptRecord {
public:
    // Longer records only slow the fuzzer down.
    static constexpr std::size_t kMaxEntries = 400;

    struct CEntry {
        enum class Kind { Wait, Deal } kind = Kind::Wait;
        std::uint32_t now = 0;     // the clock when it was given (a deal: where it read it)
        std::int64_t second = 0;   // a deal's second
        bool event = false;        // a wait answered by a stylus event
        int eventKind = 0;         // 0 press, 1 release, 2 move
        int x = 0;
        int y = 0;
        std::uint32_t time = 0;    // when the event happened
    };

    // The record, or why the page would refuse it (in `why`).
    static std::optional<CKeptRecord> Read(std::string_view text, std::string* why = nullptr);

    const std::vector<CEntry>& Entries() const { return m_aEntries; }
    // The state the record starts from (web/CKeptState's bytes), if any.
    const std::vector<std::uint8_t>& Base() const { return m_abBase; }

private:
    std::vector<CEntry> m_aEntries;
    std::vector<std::uint8_t> m_abBase;
};
