#pragma once

#include <array>
#include <cstdint>

// The piles of a board as the undo snapshot writes them: stock, waste,
// foundations 0-7, columns 0-9, one byte suit * 13 + rank a card and 0xFF
// after each pile. A board of fewer than 104 cards leaves the bytes after
// its last pile 0.
inline constexpr int SNAPSHOT_SIZE = 124;
using CSnapshot = std::array<std::uint8_t, SNAPSHOT_SIZE>;

// All of a game, as a host keeps it to bring the game back: what was dealt,
// the piles, Undo and the selection.
struct CBoardState {
    std::int64_t m_nDealSecond = 0;
    CSnapshot m_abPiles{};
    CSnapshot m_abUndo{};
    bool m_bCanUndo = false;
    std::uint8_t m_nSelKind = 0;
    std::int32_t m_nSelPile = 0;
    std::int32_t m_nSelCard = 0;

    bool operator==(const CBoardState&) const = default;
};
