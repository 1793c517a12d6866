#pragma once
// The whole program on a fuzzing host, from its start until the host's input
// is used up. The host watches every message through the dispatch hook.

#include "app/CProgram.h"
#include "app/CSolitaireApp.h"
#include "platform/win/CScriptExhausted.h"
#include "platform/win/WinApi.h"

template <typename THost>
void PlayToTheEnd(THost& host)
{
    CProgram program(&host);
    WsSetDispatchHook([&host](const MSG& msg) { host.OnDispatch(msg); });
    program.Start();
    try {
        theApp.Run();
    } catch (const CScriptExhausted&) {
        // The input is used up, perhaps with a question still open: the
        // modal loops have unwound and closed their windows.
    }
}
