#pragma once
// The program on one host, started the same way by every main, test session
// and tool that runs it: the window system on that host, the built-in
// resources, and the application object with no main window yet. Run() is
// the framework's main routine, InitInstance and then the message loop. A
// caller that drives the loop itself calls Start() for InitInstance alone and
// then theApp.Run(). What is left of the main window, and the window system,
// go with the object.

class CBackend;
class CBoard;
struct CBoardState;

class CProgram {
public:
    explicit CProgram(CBackend* pHost);
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // The exit status: the message loop's, or 1 when there was nothing to run.
    int Run();
    void Start();

    // The game, once the main window holds it; null before that and after
    // the window is gone.
    static const CBoard* Board();
    // Brings a kept game back into the running program and shows it. False,
    // with nothing changed, when there is no board yet or the state is not a
    // whole game.
    static bool RestoreBoard(const CBoardState& state);
};
