#pragma once
// The game's own state as the page keeps it beside the record: the deal's
// second, the twenty piles, the undo snapshot and its flag, and the
// selection, in bytes. When a record does not play back on a new build, the
// page starts the program afresh with the state, and the program brings the
// game back from it before its first wait: the board, Undo and the selection
// exactly as they were left.
//
//   byte 0       the form, 1
//   bytes 1-8    the deal's second, little-endian, two's complement
//   bytes 9-132  the piles, as the undo snapshot holds them
//   bytes 133-256 the undo snapshot
//   byte 257     1 when Undo is available
//   byte 258     the selection's kind; bytes 259-260 its pile and card

#include "model/CBoardState.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class CKeptState {
public:
    static constexpr std::size_t kSize = 261;

    // `startState` gives the bytes of the state the record starts from
    // (none for a fresh program); `refuse` hears that they were no game.
    CKeptState(std::function<std::vector<std::uint8_t>()> startState, std::function<void()> refuse);

    static std::vector<std::uint8_t> Encode(const CBoardState& state);
    // Nothing for bytes of another size or form.
    static std::optional<CBoardState> Decode(std::span<const std::uint8_t> bytes);
    // The running program's game, encoded; empty before its board exists.
    static std::vector<std::uint8_t> Current();

    // Between two answers of the host: the first time the board is there,
    // the state the record starts from, if there is one, is brought back;
    // one that is no game is refused, and the fresh deal stays.
    void Look();

private:
    std::function<std::vector<std::uint8_t>()> m_startState;
    std::function<void()> m_refuse;
    bool m_bStarted = false;
};
