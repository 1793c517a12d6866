// Corvane on Windows: the handheld's 240 x 320 screen in a window of
// Windows' own. A program of the Windows subsystem: no console opens with it.

#include "app/CProgram.h"
#include "app/assist/CAssist.h"
#include "app/assist/CLineFinder.h"
#include "platform/backend/win32/CWin32Backend.h"
#include "platform/fw/CWinApp.h"
#include "platform/win/WinApi.h"

#include <string>

namespace {

// A Windows program has no console: why it cannot start goes in a message box.
void ShowCannotStart(const std::string& why) { CWin32Backend::ShowError("Corvane cannot start: " + why + "."); }

}  // namespace

int main()
{
    AfxSetStartFailureReport([](const char* pszWhy) { ShowCannotStart(pszWhy); });
    std::string error;
    auto backend = CWin32Backend::Create(SCREEN_WIDTH, SCREEN_HEIGHT, &error);
    if (!backend) {
        ShowCannotStart(error);
        return 1;
    }
    // Keys play the game too: the assistant makes taps of them, and H asks
    // the solver for the next move of a winning line.
    CLineFinder finder;
    CAssist assist;
    assist.SetLineFinder([&finder](const CBoard& board) { return finder.NextMove(board); });
    static_cast<CWin32Backend*>(backend.get())->SetAssist(&assist);
    return CProgram(backend.get()).Run();
}
