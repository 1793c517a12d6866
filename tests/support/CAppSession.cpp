/*
 * Pins the host's clock, starts the program, and then runs the application's message loop until
 * the program quits or the script runs out. The main frame, the board view and the command bar are
 * read back out of the running application. Window helpers find visible windows by their exact
 * text. The host is given taps whose point is worked out only when the script reaches them; the
 * locator answers nullopt while its target is not up. The board can be pictured two ways, painted
 * fresh into a memory bitmap or cut from the host's presented framebuffer, so that the two can be
 * compared.
 */
#include "tests/support/CAppSession.h"

#include "platform/fw/CMenuPopup.h"
#include "platform/gfx/Raster.h"
#include "platform/win/CScriptExhausted.h"
#include "tools/png/PngWriter.h"

#include <stdexcept>

CAppSession::CAppSession(std::int64_t nSecond)
{
    // The clock is pinned before the program starts, so start-up already reads the pinned second.
    m_clock.Set(nSecond);
    m_program.Start();
}

std::optional<int> CAppSession::Run()
{
    try {
        const int status = theApp.Run();
        // Only a loop that returned sets this; running out of script leaves it false.
        m_bEnded = true;
        return status;
    } catch (const CScriptExhausted& e) {
        // Running out of script at depth 0 stops the run with the program still alive and no
        // status; at any other depth the exception goes on to the caller.
        if (e.Depth() != 0)
            throw;
        return std::nullopt;
    }
}

// Null when there is no main window or it is not a CMainFrame.
CMainFrame* CAppSession::Frame() const { return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd); }

CBoardView& CAppSession::Board() const
{
    CMainFrame* frame = Frame();
    if (!frame)
        throw std::logic_error("the main window is gone");
    return frame->m_wndBoard;
}

CPoint CAppSession::BarItemCentre(CCommandBar::ItemKind kind, int index) const
{
    // An item must match both kind and index; the first match's centre is returned.
    for (const auto& item : Frame()->m_wndCommandBar.Items())
        if (item.kind == kind && item.index == index)
            return item.rect.Center();
    throw std::logic_error("no such item on the command bar");
}

HWND CAppSession::FindWindowByText(const std::string& text)
{
    // The first visible top-level window whose text matches exactly wins, so the list's order
    // decides among duplicates.
    for (HWND top : GetChildren(nullptr))
        if (IsWindowVisible(top) && GetWindowText(top) == text)
            return top;
    return nullptr;
}

HWND CAppSession::FindChildByText(HWND parent, const std::string& text)
{
    for (HWND child : GetChildren(parent))
        if (IsWindowVisible(child) && GetWindowText(child) == text)
            return child;
    return nullptr;
}

std::optional<CPoint> CAppSession::CentreOf(HWND hwnd)
{
    if (!hwnd)
        return std::nullopt;
    return GetWindowRect(hwnd).Center();
}

void CAppSession::AnswerWith(const std::string& button)
{
    // The lambda copies the button text because it runs only when the script reaches the tap,
    // after this call has returned.
    m_host.TapAt(
        [button]() -> std::optional<CPoint> {
            // The topmost top-level window is the box that asks.
            const std::vector<HWND> tops = GetChildren(nullptr);
            for (HWND top : tops)
                if (IsWindowVisible(top))
                    return CentreOf(FindChildByText(top, button));
            return std::nullopt;
        },
        "the " + button + " button");
}

void CAppSession::ChooseMenu(int menu, const std::string& item)
{
    // The menu's bar item is tapped first, so that the popup the locator looks for can open.
    m_host.Tap(BarItemCentre(CCommandBar::ItemKind::Menu, menu));
    m_host.TapAt(
        [item]() -> std::optional<CPoint> {
            for (HWND top : GetChildren(nullptr)) {
                auto* popup = dynamic_cast<CMenuPopup*>(CWnd::FromHandle(top));
                // Hidden windows and windows that are not menu popups are skipped; entries without
                // text never match.
                if (!popup || !IsWindowVisible(top))
                    continue;
                for (const auto& e : popup->Entries())
                    if (e.item->text && item == e.item->text)
                        return ClientToScreen(top, e.rect.Center());
            }
            return std::nullopt;
        },
        "menu item " + item);
}

std::string CAppSession::SaveScreen(const std::string& name) const
{
    const std::string path = name + ".png";
    WritePng(m_host.Framebuffer(), path);
    return path;
}

CSurface CAppSession::PaintedBoard() const
{
    CDC dc;
    // A memory DC holds a bitmap of the board's fixed size, and PaintBoard draws into it instead
    // of into the window.
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, CBoardView::kWidth, CBoardView::kHeight);
    dc.SelectObject(&bitmap);
    Board().PaintBoard(&dc);
    return bitmap.Surface();
}

CSurface CAppSession::ShownBoard() const
{
    // The board window's screen rectangle picks the framebuffer part that is copied to a
    // same-sized surface at the origin.
    const CRect r = GetWindowRect(Board().m_hWnd);
    CSurface shown(r.Width(), r.Height());
    raster::Copy(shown, nullptr, {0, 0}, m_host.Framebuffer(), r);
    return shown;
}
