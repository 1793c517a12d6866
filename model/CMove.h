#pragma once

#include <cstdint>
#include <optional>

// One of the board's seven moves with its arguments: what a player's taps
// make and what the solver plays.
struct CMove {
    enum class EKind : std::uint8_t {
        TurnStock,
        RecycleWaste,
        WasteToColumn,       // m_nTo: the column
        WasteToFoundation,   // m_nTo: the foundation
        RunToColumn,         // m_nFrom, m_nIndex: the run's first card; m_nTo: the column
        CardToFoundation,    // m_nFrom, m_nIndex: the exposed card; m_nTo: the foundation
        FoundationToColumn,  // m_nFrom: the foundation; m_nTo: the column
    };

    EKind m_kind = EKind::TurnStock;
    std::int8_t m_nFrom = 0;
    std::int8_t m_nIndex = 0;
    std::int8_t m_nTo = 0;

    bool operator==(const CMove&) const = default;

    static constexpr CMove TurnStock() { return {EKind::TurnStock, 0, 0, 0}; }
    static constexpr CMove RecycleWaste() { return {EKind::RecycleWaste, 0, 0, 0}; }
    static constexpr CMove WasteToColumn(int c) { return {EKind::WasteToColumn, 0, 0, Small(c)}; }
    static constexpr CMove WasteToFoundation(int f) { return {EKind::WasteToFoundation, 0, 0, Small(f)}; }
    static constexpr CMove RunToColumn(int c, int i, int d)
    {
        return {EKind::RunToColumn, Small(c), Small(i), Small(d)};
    }
    static constexpr CMove CardToFoundation(int c, int i, int f)
    {
        return {EKind::CardToFoundation, Small(c), Small(i), Small(f)};
    }
    static constexpr CMove FoundationToColumn(int f, int c) { return {EKind::FoundationToColumn, Small(f), 0, Small(c)}; }

    // The move as one number, for passing between programs (the page and its
    // solver worker): the kind, then from, index and to, a byte each.
    constexpr std::int32_t Code() const
    {
        return static_cast<std::int32_t>(m_kind) << 24 | Byte(m_nFrom) << 16 | Byte(m_nIndex) << 8 | Byte(m_nTo);
    }
    // The move a code names; nothing for a number that names no move. Whether
    // the move can be made is the board's to say.
    static constexpr std::optional<CMove> FromCode(std::int32_t nCode)
    {
        const int nKind = nCode >> 24;
        const int nFrom = nCode >> 16 & 0xff, nIndex = nCode >> 8 & 0xff, nTo = nCode & 0xff;
        if (nCode < 0 || nKind > static_cast<int>(EKind::FoundationToColumn) || nFrom >= 104 || nIndex >= 104 ||
            nTo >= 104)
            return std::nullopt;
        return CMove{static_cast<EKind>(nKind), Small(nFrom), Small(nIndex), Small(nTo)};
    }

private:
    // Piles and indices are below 104; anything else names no pile.
    static constexpr std::int8_t Small(int n) { return static_cast<std::int8_t>(n >= -1 && n < 127 ? n : -1); }
    static constexpr std::int32_t Byte(std::int8_t n) { return static_cast<std::uint8_t>(n); }
};
