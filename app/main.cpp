// Corvane on the desktop: the handheld's 240 x 320 screen in a window.

#include "app/CProgram.h"
#include "app/assist/CAssist.h"
#include "app/assist/CLineFinder.h"
#include "platform/backend/sdl/CSdlBackend.h"

#include <cstdio>
#include <string>

int main()
{
    std::string error;
    auto backend = CSdlBackend::Create(&error);
    if (!backend) {
        std::fprintf(stderr, "corvane: %s\n", error.c_str());
        return 1;
    }
    // Keys play the game too: the assistant makes taps of them, and H asks
    // the solver for the next move of a winning line.
    CLineFinder finder;
    CAssist assist;
    assist.SetLineFinder([&finder](const CBoard& board) { return finder.NextMove(board); });
    static_cast<CSdlBackend*>(backend.get())->SetAssist(&assist);
    return CProgram(backend.get()).Run();
}
