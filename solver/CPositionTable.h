#pragma once

#include "solver/CPosition.h"

#include <cstdint>
#include <vector>

// The positions one search has seen. Open addressing on the hash; keys are
// stored and compared whole, so two positions are never taken for one. It
// holds at most its limit, which bounds its memory.
class CPositionTable {
public:
    // What one position costs at most: its key, its hash and up to four
    // slots (the slots are kept at most half full, in a power of two).
    static constexpr std::int64_t BYTES_PER_POSITION =
        static_cast<std::int64_t>(sizeof(CPosition::CKey) + sizeof(std::uint64_t) + 4 * sizeof(std::uint32_t));

    enum class EInsert { New, Seen, Full };

    EInsert Insert(std::uint64_t nHash, const CPosition::CKey& key);
    std::int64_t Size() const { return static_cast<std::int64_t>(m_aKey.size()); }
    // Forgets every position, keeps the memory for the next search and takes
    // a new limit.
    void Clear(std::int64_t nLimit);

private:
    void Grow();

    std::vector<CPosition::CKey> m_aKey;
    std::vector<std::uint64_t> m_anHash;
    std::vector<std::uint32_t> m_anSlot;  // a position's number + 1, or 0 where free
    std::int64_t m_nLimit = 0;
};
