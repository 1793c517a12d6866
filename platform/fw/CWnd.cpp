/*
 * Binds framework window objects to system windows. Each handle stores its CWnd in its user data,
 * which Attach sets and Detach clears, and AfxWndProc finds the object there to route every
 * message through WindowProc, OnWndMsg and the class's message map. CreateEx parks the object in a
 * global for the length of CreateWindowEx, so the window's first message can bind it before any
 * user data exists. On WM_NCDESTROY the object is detached and PostNcDestroy is called, which
 * deletes auto-delete objects; a failed creation also calls PostNcDestroy once. The rest wraps
 * handle-based window calls and runs nested modal message loops.
 */
#include "platform/fw/CWnd.h"

#include "platform/fw/CDC.h"
#include "platform/fw/CMessageBox.h"

#include <cstdio>
#include <set>

namespace {

// The object whose window CreateWindowEx is making: its first message
// (WM_CREATE) must already reach it. The first message takes it, so that a
// window refused and destroyed meanwhile leaves no object to hand on.
CWnd* g_pWndInit = nullptr;

// std::set keeps each stored string's address stable across later inserts, which lets
// AfxRegisterWndClass return c_str() pointers that stay valid.
std::set<std::string>& ClassNames()
{
    static std::set<std::string> names;
    return names;
}

// Sets g_pWndInit for one CreateWindowEx call and restores the earlier value afterwards, so nested
// creations each see their own object.
class CWndInitGuard {
public:
    explicit CWndInitGuard(CWnd* w) : m_pWnd(w), m_pPrevious(g_pWndInit) { g_pWndInit = w; }
    ~CWndInitGuard() { g_pWndInit = m_pPrevious; }
    CWndInitGuard(const CWndInitGuard&) = delete;
    CWndInitGuard& operator=(const CWndInitGuard&) = delete;

    // Whether the window's first message has reached the object.
    bool Taken() const { return g_pWndInit != m_pWnd; }

private:
    CWnd* m_pWnd;
    CWnd* m_pPrevious;
};

}  // namespace

CWnd* AfxWndFromHandle(HWND hwnd) { return CWnd::FromHandle(hwnd); }

const char* AfxRegisterWndClass(UINT nClassStyle, const void* hCursor, std::uintptr_t hbrBackground, const void* hIcon)
{
    char name[96];
    // The name encodes all four arguments, so equal arguments share one class and different ones
    // get a new class.
    std::snprintf(name, sizeof name, "Afx:%x:%p:%llx:%p", nClassStyle, hCursor,
                  static_cast<unsigned long long>(hbrBackground), hIcon);
    // Names live as long as the process, as registered classes do.
    const std::string& stored = *ClassNames().insert(name).first;
    // A class is registered only the first time its name is seen.
    if (!GetClassInfo(stored.c_str(), nullptr)) {
        WNDCLASS wc;
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = stored.c_str();
        RegisterClass(wc);
    }
    return stored.c_str();
}

const char* AfxEnsureClass(const char* name, UINT nClassStyle, std::uintptr_t hbrBackground)
{
    // An existing class of that name is left as it is, whatever style and background it was
    // registered with.
    if (!GetClassInfo(name, nullptr)) {
        WNDCLASS wc;
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = name;
        RegisterClass(wc);
    }
    return name;
}

LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandle(hwnd);
    // A window with no object yet is the one CreateEx is making. Its first message binds it to the
    // parked object and clears the global, so no later window can take that object.
    if (!wnd && g_pWndInit) {
        wnd = g_pWndInit;
        g_pWndInit = nullptr;
        wnd->m_hWnd = hwnd;
        SetWindowUserData(hwnd, wnd);
    }
    // Windows never bound to an object get default handling.
    if (!wnd)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    return wnd->WindowProc(msg, wParam, lParam);
}

constexpr MessageTable CWnd::s_messageTable{&CCmdTarget::s_messageTable, {}};

const MessageTable* CWnd::GetMessageMap() const { return &s_messageTable; }

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // An object going away takes its window with it, but never runs our
    // handlers from a destructor: it lets go first.
    if (m_hWnd && IsWindow(m_hWnd)) {
        const HWND h = Detach();
        ::DestroyWindow(h);
    }
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd || !IsWindow(hwnd))
        return nullptr;
    return static_cast<CWnd*>(GetWindowUserData(hwnd));
}

void CWnd::Attach(HWND hwnd)
{
    m_hWnd = hwnd;
    SetWindowUserData(hwnd, this);
}

HWND CWnd::Detach()
{
    const HWND h = m_hWnd;
    // User data is cleared only if it still names this object, so detaching a stale object leaves
    // another object's binding intact.
    if (h && GetWindowUserData(h) == this)
        SetWindowUserData(h, nullptr);
    m_hWnd = nullptr;
    return h;
}

bool CWnd::SubclassWindow(HWND hwnd)
{
    // A dead handle, or an object already bound to a window, is refused.
    if (!IsWindow(hwnd) || m_hWnd)
        return false;
    CWnd* previous = FromHandle(hwnd);
    if (previous == this)
        return true;
    // The previous object is unbound and, if it deletes itself, deleted, so the handle ends with
    // one object.
    if (previous) {
        previous->Detach();
        if (previous->m_bAutoDelete)
            delete previous;
    }
    Attach(hwnd);
    return true;
}

bool CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    return pParent && SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

bool CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // When the caller names no class, a default class with double-click messages and the window
    // background colour is registered on demand.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, SYS_COLOR_INDEX_FLAG | (COLOR_WINDOW + 1));
    return true;
}

bool CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const CRect& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext)
{
    // Create always adds WS_CHILD; windows without a parent must be made through CreateEx.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

bool CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    const CRect& rect, CWnd* pParentOrOwner, UINT nID, void* lpParam)
{
    // An object that already has a window is refused without calling PostNcDestroy.
    if (m_hWnd)
        return false;
    CREATESTRUCT cs{lpParam, pParentOrOwner ? pParentOrOwner->m_hWnd : nullptr, nullptr, nID, rect.left, rect.top,
                    rect.Width(), rect.Height(), dwStyle, lpszWindowName, lpszClassName, dwExStyle};
    // A creation that fails ends the object's life as a window as a
    // destruction does, with PostNcDestroy once: a frame or control that
    // deletes itself is gone either way, and its creator never has to guess.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return false;
    }
    HWND hwnd;
    bool taken;
    {
        CWndInitGuard guard(this);
        hwnd = CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                              cs.hwndParent, cs.id, cs.lpCreateParams);
        // Whether the window's first message reached this object decides below whether
        // PostNcDestroy has already run.
        taken = guard.Taken();
    }
    if (!hwnd) {
        // A window that reached the object and was refused or destroyed has
        // had its WM_NCDESTROY: the object may be deleted, so leave it alone.
        if (!taken)
            PostNcDestroy();
        return false;
    }
    // If the class's procedure never bound the window to this object, m_hWnd stays null and the
    // call returns false while the window remains.
    return m_hWnd == hwnd;
}

bool CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return false;
    return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands go to command routing by id, not to the message map; if no target handles one,
    // WindowProc passes it to DefWindowProc.
    if (message == WM_COMMAND) {
        *pResult = 0;
        return OnCommand(wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // Detaching first means that when PostNcDestroy deletes the object, no handle still points
        // at it; nothing after this line may touch members.
        Detach();
        PostNcDestroy();
        *pResult = 0;
        return true;
    }
    const MessageEntry* e = GetMessageMap()->Find(message, 0, 0);
    if (!e)
        return false;
    // The entry's handler decides whether the message counts as handled.
    return e->pfn(this, wParam, lParam, nullptr, pResult);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // The low word of wParam is the command id, and the high word is the notification code.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

void CWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

bool CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
bool CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
bool CWnd::EnableWindow(bool bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
bool CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
void CWnd::SetWindowText(const std::string& text) { ::SetWindowText(m_hWnd, text); }
std::string CWnd::GetWindowText() const { return ::GetWindowText(m_hWnd); }
DWORD CWnd::GetStyle() const { return GetWindowStyle(m_hWnd); }

void CWnd::MoveWindow(const CRect& rect, bool bRepaint) { ::MoveWindow(m_hWnd, rect, bRepaint); }
void CWnd::GetClientRect(CRect* rect) const { *rect = ::GetClientRect(m_hWnd); }
void CWnd::GetWindowRect(CRect* rect) const { *rect = ::GetWindowRect(m_hWnd); }
void CWnd::Invalidate(bool bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(const CRect* rect, bool bErase) { ::InvalidateRect(m_hWnd, rect, bErase); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetOwner(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = m_hWnd;
    // The loop climbs parents until it reaches a window that has none.
    while (HWND p = ::GetParent(h))
        h = p;
    return FromHandle(h);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    CWnd* over = pAlternateOwner ? pAlternateOwner : GetOwner();
    // The window is centred over the alternate owner, else over the owner, else over the whole
    // screen when the owner's rectangle is missing or empty.
    const CRect area = over && over->m_hWnd ? ::GetWindowRect(over->m_hWnd) : CRect{};
    const CRect base = area.IsEmpty() ? CRect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT} : area;
    const CRect me = ::GetWindowRect(m_hWnd);
    int x = base.left + (base.Width() - me.Width()) / 2;
    int y = base.top + (base.Height() - me.Height()) / 2;
    // Keep the whole window on the screen.
    x = std::max(0, std::min(x, SCREEN_WIDTH - me.Width()));
    // A window centred at x = -30 is clamped to 0; a window wider than the screen also gets 0,
    // because max is applied last.
    y = std::max(0, std::min(y, SCREEN_HEIGHT - me.Height()));
    CRect target = CRect::FromSize(x, y, me.Width(), me.Height());
    // Up to here positions are in screen coordinates, but a child moves in its parent's client
    // coordinates, so the parent's client origin is subtracted.
    if (HWND parent = ::GetParent(m_hWnd)) {
        const CPoint o = ::ClientToScreen(parent, {0, 0});
        target = target.Offset(-o.x, -o.y);
    }
    ::MoveWindow(m_hWnd, target, true);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The walk is depth first: each child gets the message before its own children, and children
    // with no object get it but are not descended into.
    for (HWND child : GetChildren(m_hWnd)) {
        ::SendMessage(child, message, wParam, lParam);
        if (CWnd* w = FromHandle(child))
            w->SendMessageToDescendants(message, wParam, lParam);
    }
}

// Each call allocates a new context, which ReleaseDC deletes.
CDC* CWnd::GetDC() { return new CClientDC(this); }

int CWnd::ReleaseDC(CDC* pDC)
{
    delete pDC;
    return 1;
}

int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType)
{
    // Null text becomes empty, and a null caption becomes "Error".
    CMessageBox box(this, lpszText ? lpszText : "", lpszCaption ? lpszCaption : "Error", nType);
    return box.DoModal();
}

namespace {

// Pairs WsEnterModal with WsLeaveModal, so the leave also happens when the loop exits early.
class CModalScope {
public:
    explicit CModalScope(const std::string& what) { WsEnterModal(what); }
    ~CModalScope() { WsLeaveModal(); }
    CModalScope(const CModalScope&) = delete;
    CModalScope& operator=(const CModalScope&) = delete;
};

}  // namespace

int CWnd::RunModalLoop(const std::string& what)
{
    m_bInModalLoop = true;
    // The result stays -1 unless EndModalLoop runs before the loop ends.
    m_nModalResult = -1;
    CModalScope scope(what);
    MSG msg;
    while (m_bInModalLoop) {
        if (!GetMessage(&msg)) {
            // The program is quitting: let the outer loop see it too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            m_bInModalLoop = false;
            break;
        }
        DispatchMessage(msg);
        // The loop also ends when this window is destroyed, since EndModalLoop might then never be
        // called.
        if (!m_hWnd || !IsWindow(m_hWnd))
            m_bInModalLoop = false;
    }
    return m_nModalResult;
}

void CWnd::EndModalLoop(int nResult)
{
    // Only state changes here; the loop sees them after the current dispatch returns.
    m_nModalResult = nResult;
    m_bInModalLoop = false;
}
