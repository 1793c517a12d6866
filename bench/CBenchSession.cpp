/*
 * Pins the clock second before starting, so every run deals the same game. Run succeeds when the
 * app's loop returns 0.
 */
#include "bench/CBenchSession.h"

#include "app/CSolitaireApp.h"

CBenchSession::CBenchSession()
{
    // Every run deals the same game.
    m_host.PinSeconds(kDealSecond);
    m_program.Start();
}

CBenchSession::~CBenchSession() = default;

bool CBenchSession::Run() { return theApp.Run() == 0; }

// Null when the main window is not a CMainFrame.
CMainFrame* CBenchSession::Frame() const { return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd); }
