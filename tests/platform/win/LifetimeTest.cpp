/*
 * Tests of window destruction and of the host window, run on the headless backend fixture. The
 * CRecordingWnd objects of a test share one trace vector, so the order of WM_DESTROY and
 * WM_NCDESTROY across windows can be checked. The tests cover destroying a window that has
 * children and owned popups, and calls on stale handles. They also cover handlers that destroy
 * windows during WM_DESTROY, WM_CREATE refusing a window, and the host window's close request and
 * title.
 */
#include "tests/platform/support/CHeadlessTest.h"
#include "tests/platform/support/CRecordingWnd.h"

namespace {

using Lifetime = CHeadlessTest;

TEST_F(Lifetime, DestroyingAWindowTakesItsChildrenAndOwnedPopups)
{
    std::vector<MSG> trace;
    CRecordingWnd owner(&trace), child(&trace), owned(&trace), unrelated(&trace);
    ASSERT_TRUE(owner.CreatePopup(nullptr, {0, 0, 100, 100}));
    ASSERT_TRUE(child.CreateChild(&owner, {0, 0, 50, 50}));
    ASSERT_TRUE(owned.CreatePopup(&child, {20, 20, 80, 80}));
    ASSERT_TRUE(unrelated.CreatePopup(nullptr, {100, 100, 150, 150}));
    // owned was created with child as its owner, but its owner is expected to be child's top-level
    // window.
    EXPECT_EQ(GetOwner(owned.m_hWnd), owner.m_hWnd) << "a popup is owned by a top-level window";
    const HWND hOwner = owner.m_hWnd, hChild = child.m_hWnd, hOwned = owned.m_hWnd;
    // The creation messages are cleared, so the trace holds only the destruction.
    trace.clear();

    owner.DestroyWindow();
    for (HWND h : {hOwner, hChild, hOwned}) {
        EXPECT_FALSE(IsWindow(h));
    }
    EXPECT_TRUE(IsWindow(unrelated.m_hWnd));
    EXPECT_EQ(owner.m_hWnd, nullptr) << "the object lets go of its window";
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(owned.m_hWnd, nullptr);

    std::vector<std::pair<HWND, UINT>> order;
    for (const MSG& m : trace)
        if (m.message == WM_DESTROY || m.message == WM_NCDESTROY)
            order.emplace_back(m.hwnd, m.message);
    // The owned popup is expected to end completely first. Then the owner gets WM_DESTROY, its
    // child gets both messages, and the owner's WM_NCDESTROY comes last.
    const std::vector<std::pair<HWND, UINT>> expected{{hOwned, WM_DESTROY}, {hOwned, WM_NCDESTROY},
                                                     {hOwner, WM_DESTROY},  {hChild, WM_DESTROY},
                                                     {hChild, WM_NCDESTROY}, {hOwner, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
}

TEST_F(Lifetime, StaleHandlesFindNothing)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup(nullptr, {0, 0, 100, 100}));
    const HWND h = wnd.m_hWnd;
    // This message sits in the queue when the window goes; the run below drains it and must not
    // deliver it.
    wnd.PostMessage(WM_USER);
    wnd.DestroyWindow();
    EXPECT_FALSE(IsWindow(h));
    // Each call on the dead handle is expected to return 0, false, an empty string or null.
    EXPECT_EQ(SendMessage(h, WM_USER), 0);
    EXPECT_FALSE(PostMessage(h, WM_USER));
    EXPECT_FALSE(DestroyWindow(h));
    EXPECT_EQ(GetWindowText(h), "");
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
    wnd.ClearLog();
    RunUntilScriptDone();
    EXPECT_TRUE(wnd.Log().empty()) << "a message posted to a window that went was still delivered";
}

// A handler of WM_DESTROY that asks for the window's destruction again.
TEST_F(Lifetime, DestroyingAgainFromWmDestroyIsHarmless)
{
    class CSelfDestroying : public CRecordingWnd {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_DESTROY) {
                ++m_nDestroys;
                ::DestroyWindow(m_hWnd);
            }
            return CRecordingWnd::WindowProc(message, wParam, lParam);
        }
        int m_nDestroys = 0;
    } wnd;
    CRecordingWnd child;
    ASSERT_TRUE(wnd.CreatePopup(nullptr, {0, 0, 100, 100}));
    ASSERT_TRUE(child.CreateChild(&wnd, {0, 0, 10, 10}));
    const HWND h = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(wnd.m_nDestroys, 1);
    EXPECT_EQ(child.Messages({WM_DESTROY}).size(), 1u);
}

// A handler of WM_DESTROY that ends another window: its parent, its
// grandparent or its owner, with the window's end started from itself or
// from the window it ends.
TEST_F(Lifetime, DestroyingAnotherWindowFromWmDestroyIsSafe)
{
    class CEnding : public CRecordingWnd {
    public:
        using CRecordingWnd::CRecordingWnd;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_DESTROY && m_hEnds)
                ::DestroyWindow(m_hEnds);
            return CRecordingWnd::WindowProc(message, wParam, lParam);
        }
        // The window this one destroys when its own WM_DESTROY arrives; null means none.
        HWND m_hEnds = nullptr;
    };
    enum Who { kTop, kChild, kGrandchild, kOwned };
    struct Case {
        const char* name;
        Who ender;  // whose WM_DESTROY ends
        Who ended;  // this window
        Who first;  // the window DestroyWindow is called for
    };
    static constexpr Case kCases[] = {
        {"a child ends its parent", kChild, kTop, kChild},
        {"a child ends its parent, which is ending", kChild, kTop, kTop},
        {"a grandchild ends the top window", kGrandchild, kTop, kGrandchild},
        {"a grandchild ends its parent", kGrandchild, kChild, kGrandchild},
        {"an owned popup ends its owner", kOwned, kTop, kOwned},
        {"an owned popup ends its owner, which is ending", kOwned, kTop, kTop},
        {"a window ends itself", kChild, kChild, kChild},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<MSG> trace;
        CEnding top(&trace), child(&trace), grandchild(&trace), owned(&trace);
        CEnding* const windows[] = {&top, &child, &grandchild, &owned};
        ASSERT_TRUE(top.CreatePopup(nullptr, {0, 0, 100, 100}));
        ASSERT_TRUE(child.CreateChild(&top, {0, 0, 50, 50}));
        ASSERT_TRUE(grandchild.CreateChild(&child, {0, 0, 20, 20}));
        ASSERT_TRUE(owned.CreatePopup(&top, {20, 20, 80, 80}));
        const HWND handles[] = {top.m_hWnd, child.m_hWnd, grandchild.m_hWnd, owned.m_hWnd};
        // The ender's WM_DESTROY will destroy the ended window.
        windows[c.ender]->m_hEnds = handles[c.ended];
        EXPECT_TRUE(windows[c.first]->DestroyWindow());

        // The ended window takes its children and popups with it; each
        // window hears of its end once.
        // Each window with the windows whose end takes it along.
        static constexpr Who kChain[][3] = {
            {kTop, kTop, kTop}, {kChild, kTop, kTop}, {kGrandchild, kChild, kTop}, {kOwned, kTop, kTop}};
        // A window is gone when any entry of its chain (itself, its parent, its top window) is the
        // first or the ended window. With a grandchild ending its parent, for example, the
        // grandchild and child go while the top window and the owned popup stay.
        for (Who w : {kTop, kChild, kGrandchild, kOwned}) {
            bool gone = false;
            for (Who a : kChain[w])
                gone = gone || a == c.first || a == c.ended;
            const std::vector<UINT> ends = gone ? std::vector<UINT>{WM_DESTROY, WM_NCDESTROY} : std::vector<UINT>{};
            EXPECT_EQ(IsWindow(handles[w]), !gone) << "window " << w;
            EXPECT_EQ(windows[w]->Messages({WM_DESTROY, WM_NCDESTROY}), ends) << "window " << w;
        }
        // What is left works on.
        for (CEnding* w : windows) {
            if (w->m_hWnd) {
                // m_hEnds is cleared so that destroying the rest does not reach for handles
                // already gone.
                w->m_hEnds = nullptr;
                EXPECT_TRUE(w->DestroyWindow());
            }
        }
        // No top-level window may remain between cases.
        EXPECT_TRUE(GetChildren(nullptr).empty());
        RunUntilScriptDone();
    }
}

TEST_F(Lifetime, WmCreateCanRefuseTheWindow)
{
    class CRefusing : public CRecordingWnd {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            CRecordingWnd::WindowProc(message, wParam, lParam);
            // Returning -1 from WM_CREATE makes creation fail. WM_DESTROY and WM_NCDESTROY are
            // still expected afterwards, and no window is left.
            return message == WM_CREATE ? -1 : 0;
        }
    } wnd;
    EXPECT_FALSE(wnd.CreatePopup(nullptr, {0, 0, 100, 100}));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_TRUE(GetChildren(nullptr).empty());
    EXPECT_EQ(wnd.Messages({WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(Lifetime, ClosingTheHostWindowClosesTheHostsWindow)
{
    CRecordingWnd main, other;
    ASSERT_TRUE(main.CreatePopup(nullptr, {0, 0, 240, 320}));
    ASSERT_TRUE(other.CreatePopup(nullptr, {0, 0, 10, 10}));
    // main becomes the host window, so the close request below goes to it as WM_CLOSE.
    WsSetHostWindow(main.m_hWnd);
    m_backend.CloseHostWindow();
    RunUntilScriptDone();
    EXPECT_EQ(main.Messages({WM_CLOSE}).size(), 1u);
    EXPECT_EQ(main.m_hWnd, nullptr) << "the ordinary close destroys the window";
    EXPECT_NE(other.m_hWnd, nullptr);
    // Destroying the host window clears the host window setting.
    EXPECT_EQ(WsGetHostWindow(), nullptr);
    // With no host window left, another close request goes nowhere.
    m_backend.CloseHostWindow();
    RunUntilScriptDone();
    EXPECT_TRUE(other.Messages({WM_CLOSE}).empty());
}

TEST_F(Lifetime, TheHostTitleFollowsTheHostWindow)
{
    CRecordingWnd main;
    ASSERT_TRUE(main.CreatePopup(nullptr, {0, 0, 240, 320}));
    main.SetWindowText("Corvane");
    WsSetHostWindow(main.m_hWnd);
    // The title is read from the host window's text at the moment of the call, so renaming the
    // window changes it.
    EXPECT_EQ(m_backend.Title(), "Corvane");
    main.SetWindowText("Other");
    EXPECT_EQ(m_backend.Title(), "Other");
}

}  // namespace
