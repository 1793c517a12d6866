// Corvane on the desktop: the handheld's 240 x 320 screen in a window.

#include "app/CProgram.h"
#include "app/assist/CAssist.h"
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
    // Keys play the game too: the assistant makes taps of them.
    CAssist assist;
    static_cast<CSdlBackend*>(backend.get())->SetAssist(&assist);
    return CProgram(backend.get()).Run();
}
