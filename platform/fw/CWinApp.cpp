/*
 * Keeps the single application object in a global that its constructor sets and its destructor
 * clears. It also drives start-up: AfxWinMain calls InitInstance, requires a live main window,
 * then Run pumps messages until the quit message arrives.
 */
#include "platform/fw/CWinApp.h"

#include "platform/fw/CWnd.h"

#include <cstdio>

namespace {
CWinApp* g_pApp = nullptr;
}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

CWinApp::CWinApp(const char* lpszAppName) : m_pszAppName(lpszAppName) { g_pApp = this; }

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::Run()
{
    MSG msg;
    bool idle = true;
    for (;;) {
        // Idle work runs once each time the queue empties: idle is cleared after OnIdle and set
        // again only after a dispatch, so GetMessage then waits instead of spinning.
        if (idle && !PeekMessage()) {
            OnIdle(0);
            idle = false;
        }
        if (!GetMessage(&msg)) {
            ExitInstance();
            // The quit message's wParam becomes the exit code, returned after ExitInstance.
            return static_cast<int>(msg.wParam);
        }
        DispatchMessage(msg);
        idle = true;
    }
}

bool CWinApp::OnIdle(long lCount)
{
    (void)lCount;
    if (m_pMainWnd && m_pMainWnd->m_hWnd) {
        // The main window gets the message first, then every descendant.
        m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, 1);
        m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1);
    }
    return false;
}

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetRegistryKey(const char* lpszRegistryKey) { m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : ""; }

namespace {

AfxStartFailureReport g_reportStartFailure = nullptr;

}  // namespace

void AfxSetStartFailureReport(AfxStartFailureReport report) { g_reportStartFailure = report; }

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (!app->InitInstance()) {
        app->ExitInstance();
        return 1;
    }
    // Without a main window there is nothing to run: say so rather than wait.
    if (!app->m_pMainWnd || !app->m_pMainWnd->m_hWnd) {
        static constexpr const char* kNoMainWindow = "the main window could not be created";
        if (g_reportStartFailure)
            g_reportStartFailure(kNoMainWindow);
        else
            std::fprintf(stderr, "%s: %s\n", app->m_pszAppName ? app->m_pszAppName : "program", kNoMainWindow);
        return 1;
    }
    return app->Run();
}
