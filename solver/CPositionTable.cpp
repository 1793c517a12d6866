/*
 * Remembers distinct position keys up to a limit: keys and hashes sit in parallel vectors in
 * insertion order, and a power-of-two slot array holds each one's number plus one, found by linear
 * probing from the hash's low bits. Insert rebuilds the slots before they pass half full; Clear
 * empties everything but keeps the memory.
 */
#include "solver/CPositionTable.h"

#include <algorithm>

void CPositionTable::Clear(std::int64_t nLimit)
{
    m_aKey.clear();
    m_anHash.clear();
    std::fill(m_anSlot.begin(), m_anSlot.end(), 0u);
    m_nLimit = nLimit;
    // Room for the whole limit at once, so that growing never doubles past it.
    if (static_cast<std::int64_t>(m_aKey.capacity()) < nLimit) {
        m_aKey.reserve(static_cast<std::size_t>(nLimit));
        m_anHash.reserve(static_cast<std::size_t>(nLimit));
    }
}

void CPositionTable::Grow()
{
    // Doubling from at least 1024 keeps the size a power of two, so the mask wraps every probe.
    m_anSlot.assign(std::max<std::size_t>(1024, m_anSlot.size() * 2), 0u);
    const std::size_t nMask = m_anSlot.size() - 1;
    for (std::size_t n = 0; n < m_anHash.size(); ++n) {
        std::size_t i = m_anHash[n] & nMask;
        while (m_anSlot[i] != 0)
            i = (i + 1) & nMask;
        m_anSlot[i] = static_cast<std::uint32_t>(n + 1);
    }
}

CPositionTable::EInsert CPositionTable::Insert(std::uint64_t nHash, const CPosition::CKey& key)
{
    // At most half full, so that a probe ends soon.
    if ((m_aKey.size() + 1) * 2 > m_anSlot.size())
        Grow();
    const std::size_t nMask = m_anSlot.size() - 1;
    std::size_t i = nHash & nMask;
    for (; m_anSlot[i] != 0; i = (i + 1) & nMask) {
        const std::size_t n = m_anSlot[i] - 1;
        if (m_anHash[n] == nHash && m_aKey[n] == key)
            return EInsert::Seen;
    }
    // The lookup comes first, so a full table still answers Seen for a key it holds.
    if (Size() >= m_nLimit)
        return EInsert::Full;
    m_aKey.push_back(key);
    m_anHash.push_back(nHash);
    m_anSlot[i] = static_cast<std::uint32_t>(m_aKey.size());
    return EInsert::New;
}
