#pragma once
// What a host gives our window system: somewhere to show the screen, the
// next input event, and the time. Headless, desktop and web hosts implement it.

#include "platform/gfx/CRegion.h"
#include "platform/gfx/CSurface.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

struct CInputEvent {
    enum class Kind { Press, Release, Move, Close };
    Kind kind = Kind::Press;
    CPoint pt;            // screen pixels
    std::uint32_t time = 0;  // milliseconds on the host's clock
};

enum class WaitResult {
    Event,     // an input event arrived
    Timeout,   // the deadline passed first
    Exhausted  // a scripted host has nothing more to give
};

class CBackend {
public:
    virtual ~CBackend() = default;

    // Shows the screen; only the dirty part changed since the last call.
    virtual void Present(const CSurface& screen, const CRegion& dirty) = 0;
    // Takes an event that is already waiting, without blocking.
    virtual bool PollEvent(CInputEvent& out) = 0;
    // Blocks until an event arrives or the deadline (on Now()'s clock) passes.
    virtual WaitResult WaitEvent(std::optional<std::uint32_t> deadline, CInputEvent& out) = 0;
    virtual std::uint32_t Now() = 0;
    // The time in whole seconds since 1970, which the runtime's clock reads
    // while the program runs on this host: a deal is made from it.
    virtual std::int64_t Seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

    // The host window's title and icon follow the main window's.
    virtual void SetTitle(const std::string& title) { (void)title; }
    virtual void SetIcon(const CSurface& image, const std::vector<std::uint8_t>& transparent)
    {
        (void)image;
        (void)transparent;
    }
};
