#pragma once
// What the desktop and the Windows end-to-end tests share: an Xvfb of the
// test's own, a pinned clock, the program started on that display with its
// output kept, its window found by title and played through CScriptedWindow,
// and the close that must end it with status 0.

#include "tools/probe/CChildProcess.h"
#include "tests/e2e/CScriptedWindow.h"
#include "tools/probe/CTempDir.h"
#include "tools/probe/CXClient.h"
#include "tools/probe/CXvfb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class CProgramWindowTest : public ::testing::Test {
protected:
    // strName names the program in failures; strSpeaker, who speaks for it.
    CProgramWindowTest(CSize display, std::string strName, std::string strSpeaker);

    // The display and the test's own folder. With bSkipWithoutX a machine
    // that cannot start Xvfb skips the test instead of failing it.
    void StartDisplay(bool bSkipWithoutX);
    std::string Output() const { return CChildProcess::ReadFile(m_strOutput); }

    // Starts the program at the script's first second, on this display with
    // the pinned clock and env on top, and waits up to limit for its window.
    void LaunchProgram(const std::vector<std::string>& argv, const CChildProcess::Environment& env,
                       std::chrono::seconds limit);
    // Closes the host window as a window manager would; the program must end
    // the ordinary way within the time.
    void CloseAndExpectStatusZero(std::chrono::seconds limit);

    CXvfb m_xvfb;
    CTempDir m_dir;
    std::unique_ptr<CXClient> m_pX;
    CChildProcess m_program;
    CXClient::WindowId m_window = 0;
    std::unique_ptr<CScriptedWindow> m_pWindow;
    std::string m_strClock;
    std::string m_strOutput;

private:
    std::string m_strName;
    std::string m_strSpeaker;
};
