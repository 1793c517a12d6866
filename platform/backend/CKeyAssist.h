#pragma once
// What a host asks of the keyboard assistant: keys in, stylus events out, and
// a focus ring to show over the scaled picture. The program itself only ever
// sees the stylus events, exactly as a tap would make them.

#include "platform/backend/CBackend.h"

#include <cstdint>
#include <optional>
#include <vector>

// The keys the assistant knows, whatever the host calls them.
enum class AssistKey { None, Left, Right, Up, Down, Enter, Space, Tab, Escape, F1, F2, Digit, Y, N, Z, R, H };

struct CKeyStroke {
    AssistKey key = AssistKey::None;
    int digit = 0;  // 0-9, for AssistKey::Digit
    bool shift = false;
    bool ctrl = false;
};

class CKeyAssist {
public:
    virtual ~CKeyAssist() = default;

    // A key pressed at `time` (the host's clock): appends the stylus events
    // that act it out to `taps`. False when the key means nothing here, so
    // the host may leave it to others.
    virtual bool OnKey(const CKeyStroke& stroke, std::uint32_t time, std::vector<CInputEvent>& taps) = 0;
    // A stylus event from the pointer itself: the ring hides.
    virtual void OnPointer(const CInputEvent& event) = 0;
    // The program has handled everything and waits for input: the focus
    // follows what changed.
    virtual void Observe() = 0;
    // The focused place in screen pixels while the ring shows.
    virtual std::optional<CRect> Ring() const = 0;
};
