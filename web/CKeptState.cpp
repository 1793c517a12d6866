/*
 * Turns the board's whole state into a fixed-length byte record and back, and restores a kept
 * record once at start. Encode writes a form byte, the deal second as eight little-endian bytes,
 * the piles and Undo snapshots, then the Undo flag and the selection; Decode reads the same
 * offsets. Look acts the first time a board exists; it calls the refuse callback when the start
 * bytes fail to decode or the board declines them.
 */
#include "web/CKeptState.h"

#include "app/CProgram.h"
#include "model/CBoard.h"

#include <algorithm>
#include <utility>

namespace {

// Decode rejects any record whose first byte differs from this.
constexpr std::uint8_t kForm = 1;

}  // namespace

CKeptState::CKeptState(std::function<std::vector<std::uint8_t>()> startState, std::function<void()> refuse)
    : m_startState(std::move(startState)), m_refuse(std::move(refuse))
{
}

std::vector<std::uint8_t> CKeptState::Current()
{
    const CBoard* board = CProgram::Board();
    // With no board yet, the record is empty.
    return board ? Encode(board->State()) : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> CKeptState::Encode(const CBoardState& state)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kSize);
    bytes.push_back(kForm);
    const auto second = static_cast<std::uint64_t>(state.m_nDealSecond);
    // Lowest byte first: second 258 gives 2, 1, then six zeros.
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<std::uint8_t>(second >> (8 * i)));
    bytes.insert(bytes.end(), state.m_abPiles.begin(), state.m_abPiles.end());
    bytes.insert(bytes.end(), state.m_abUndo.begin(), state.m_abUndo.end());
    bytes.push_back(state.m_bCanUndo ? 1 : 0);
    bytes.push_back(state.m_nSelKind);
    // A pile is below 20 and a card index below 104: a byte holds each.
    bytes.push_back(static_cast<std::uint8_t>(state.m_nSelPile));
    bytes.push_back(static_cast<std::uint8_t>(state.m_nSelCard));
    return bytes;
}

std::optional<CBoardState> CKeptState::Decode(std::span<const std::uint8_t> bytes)
{
    // Offset 257 is the Undo flag, after 1 + 8 bytes and both snapshots; only 0 or 1 passes. The
    // selection bytes are left to the board.
    if (bytes.size() != kSize || bytes[0] != kForm || bytes[257] > 1)
        return std::nullopt;
    CBoardState state;
    std::uint64_t second = 0;
    for (int i = 0; i < 8; ++i)
        second |= std::uint64_t{bytes[1 + static_cast<std::size_t>(i)]} << (8 * i);
    state.m_nDealSecond = static_cast<std::int64_t>(second);
    std::copy_n(bytes.begin() + 9, SNAPSHOT_SIZE, state.m_abPiles.begin());
    std::copy_n(bytes.begin() + 9 + SNAPSHOT_SIZE, SNAPSHOT_SIZE, state.m_abUndo.begin());
    state.m_bCanUndo = bytes[257] == 1;
    state.m_nSelKind = bytes[258];
    state.m_nSelPile = bytes[259];
    state.m_nSelCard = bytes[260];
    return state;
}

void CKeptState::Look()
{
    // m_bStarted limits this to one try, and waiting for a board gives the restore something to
    // act on.
    if (m_bStarted || !CProgram::Board())
        return;
    m_bStarted = true;
    const std::vector<std::uint8_t> bytes = m_startState();
    // Empty bytes mean nothing was kept, which is not a refusal.
    if (bytes.empty())
        return;
    // The board checks that the state is a whole game; the page's storage
    // may hold anything.
    const std::optional<CBoardState> state = Decode(bytes);
    if (!state || !CProgram::RestoreBoard(*state))
        m_refuse();
}
