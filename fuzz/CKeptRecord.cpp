/*
 * Parses a kept record's JSON with a small cursor that understands only lists of whole numbers,
 * then applies the page's checks entry by entry. Read walks the "entries" list, turning each inner
 * list into a deal or a wait. A running clock makes each wait move forward and each deal match the
 * time before it. Separate readers then find "now" and the optional "base" byte list. Every
 * refusal goes through Refuse, which can report a reason.
 */
#include "fuzz/CKeptRecord.h"

#include "platform/gfx/Screen.h"

#include <cctype>
#include <limits>

namespace {

// A cursor over JSON text that takes only what a kept record holds.
class CReader {
public:
    explicit CReader(std::string_view text) : m_text(text) {}

    void SkipSpace()
    {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }
    // Skips whitespace first. It consumes the character only on a match, so a failed Take leaves
    // the cursor where it was.
    bool Take(char c)
    {
        SkipSpace();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // A JSON number that is a whole number within +-2^53, as the page's
    // Number.isInteger takes it; no fractions or exponents.
    std::optional<std::int64_t> Whole()
    {
        SkipSpace();
        const bool negative = m_at < m_text.size() && m_text[m_at] == '-';
        std::size_t at = m_at + (negative ? 1 : 0);
        const std::size_t first = at;
        std::int64_t value = 0;
        while (at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[at]))) {
            // Refuses any further digit once the value so far exceeds 2^53 / 10, so the int64
            // cannot overflow however many digits follow.
            if (value > (std::int64_t{1} << 53) / 10)
                return std::nullopt;
            value = value * 10 + (m_text[at] - '0');
            ++at;
        }
        // Refuses a number with no digits, and one with a leading zero followed by more digits:
        // "0" is read, "07" is not.
        if (at == first || (at - first > 1 && m_text[first] == '0'))
            return std::nullopt;
        // The cursor moves only on success.
        m_at = at;
        return negative ? -value : value;
    }
    // Moves past `"name":` at the top level of the object; false if absent.
    bool FindKey(std::string_view name)
    {
        const std::string key = "\"" + std::string(name) + "\"";
        // Takes the first occurrence of the quoted name anywhere in the text.
        const std::size_t found = m_text.find(key);
        if (found == std::string_view::npos)
            return false;
        m_at = found + key.size();
        return Take(':');
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

// Only 0 through 0xFFFFFFFF, the range of the 32-bit clock.
bool IsWhole32(std::int64_t n) { return n >= 0 && n <= 0xFFFFFFFF; }

// How far the clock went from a to b, which may have wrapped round.
std::int32_t Since(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(b - a); }

// Always returns false, so each check can be written as return Refuse(...). The reason is written
// only when why is not null.
bool Refuse(std::string* why, const char* text)
{
    if (why)
        *why = text;
    return false;
}

}  // namespace

std::optional<CKeptRecord> CKeptRecord::Read(std::string_view text, std::string* why)
{
    CReader in(text);
    CKeptRecord record;
    // Empty until the first deal. Afterwards it holds the clock of the latest entry.
    std::optional<std::uint32_t> clock;
    // A lambda, so every refusal is a single return false that Read turns into nullopt.
    auto read = [&]() -> bool {
        if (!in.FindKey("entries") || !in.Take('['))
            return Refuse(why, "no record");
        if (in.Take(']'))
            return Refuse(why, "an empty record");
        do {
            // Checked before each entry is read, so the 401st entry is refused.
            if (record.m_aEntries.size() >= kMaxEntries)
                return Refuse(why, "too long for the fuzzer");
            std::vector<std::int64_t> n;
            if (!in.Take('['))
                return Refuse(why, "an entry is not a list");
            if (!in.Take(']')) {
                do {
                    const auto v = in.Whole();
                    // The count is checked before the push, so a seventh number is refused.
                    if (!v || n.size() >= 6)
                        return Refuse(why, "an entry holds more than six whole numbers");
                    n.push_back(*v);
                } while (in.Take(','));
                if (!in.Take(']'))
                    return Refuse(why, "an entry is not closed");
            }
            CEntry e;
            // A deal is [2, second, now, quiet]. The quiet value must be -1, 0 or 1 but is not
            // stored.
            if (n.size() == 4 && n[0] == 2) {
                if (!IsWhole32(n[1]) || !IsWhole32(n[2]) || n[3] < -1 || n[3] > 1)
                    return Refuse(why, "a deal is damaged");
                e.kind = CEntry::Kind::Deal;
                e.second = n[1];
                e.now = static_cast<std::uint32_t>(n[2]);
                // A deal must read the same clock as the entry before it, which means consecutive
                // deals share one time.
                if (clock && *clock != e.now)
                    return Refuse(why, "a deal reads another clock than the answer before it");
                clock = e.now;
            } else if ((n.size() == 2 || n.size() == 6) && n[0] == 1) {
                if (!IsWhole32(n[1]))
                    return Refuse(why, "a wait is damaged");
                if (!clock)
                    return Refuse(why, "the record does not begin with a deal");
                e.now = static_cast<std::uint32_t>(n[1]);
                // The difference wraps, so a clock going from 0xFFFFFFF0 to 0x10 counts as 32
                // forward and is accepted.
                if (Since(*clock, e.now) < 0)
                    return Refuse(why, "a wait goes back in time");
                clock = e.now;
                if (n.size() == 6) {
                    if (n[2] < 0 || n[2] > 2 || n[3] < 0 || n[3] >= SCREEN_WIDTH || n[4] < 0 || n[4] >= SCREEN_HEIGHT)
                        return Refuse(why, "an event is off the screen or of no kind");
                    // The event's own time may not be later than the wait that delivered it.
                    if (!IsWhole32(n[5]) || Since(static_cast<std::uint32_t>(n[5]), e.now) < 0)
                        return Refuse(why, "an event happened after it was given");
                    e.event = true;
                    e.eventKind = static_cast<int>(n[2]);
                    e.x = static_cast<int>(n[3]);
                    e.y = static_cast<int>(n[4]);
                    e.time = static_cast<std::uint32_t>(n[5]);
                }
            } else {
                return Refuse(why, "an entry is neither a wait nor a deal");
            }
            record.m_aEntries.push_back(e);
        } while (in.Take(','));
        if (!in.Take(']'))
            return Refuse(why, "the record is not closed");
        if (record.m_aEntries.front().kind != CEntry::Kind::Deal)
            return Refuse(why, "the record does not begin with a deal");
        // Fresh readers start from the beginning of the text, so "now" and "base" are found
        // whatever the order of the keys.
        CReader tail(text);
        if (!tail.FindKey("now"))
            return Refuse(why, "no clock");
        const auto now = tail.Whole();
        if (!now || !IsWhole32(*now) || Since(*clock, static_cast<std::uint32_t>(*now)) < 0)
            return Refuse(why, "the clock goes back");
        // The page takes a state of up to 4096 bytes.
        CReader base(text);
        // Without a "base" key the base state stays empty.
        if (base.FindKey("base")) {
            if (!base.Take('['))
                return Refuse(why, "the base state is not a list");
            if (!base.Take(']')) {
                do {
                    const auto b = base.Whole();
                    // Accepts at most 4096 values, each from 0 to 255.
                    if (!b || *b < 0 || *b > 255 || record.m_abBase.size() >= 4096)
                        return Refuse(why, "the base state is not bytes");
                    record.m_abBase.push_back(static_cast<std::uint8_t>(*b));
                } while (base.Take(','));
                if (!base.Take(']'))
                    return Refuse(why, "the base state is not closed");
            }
        }
        return true;
    };
    if (!read())
        return std::nullopt;
    return record;
}
