// corvane_launch: starts a program again and again and measures it from
// outside, one JSON line a run.
//
//   corvane_launch headless [--runs N] FIRST_FRAME_EXE
//     exec to the first frame of the headless program, and its peak memory.
//   corvane_launch x11 [--runs N] [--long] [--name NAME] [--click FX,FY] -- CMD ARGS...
//     on the X screen in $DISPLAY: exec to the window mapped, and to its first
//     picture. With --long also resident memory 3 s after the start, CPU per
//     click over 20 clicks at (FX, FY), fractions of the window's size, and
//     CPU over 10 s of idle.

#include "tools/probe/CChildProcess.h"
#include "tools/probe/CProcessStats.h"
#include "tools/probe/CTempDir.h"
#include "tools/probe/CX11Watch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Keeps fractions of a millisecond for the three-decimal output.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Defaults hold when a flag is absent. The command is every argument after "--", or from the first
// argument that is not a flag.
struct Options {
    std::string mode;
    int runs = 5;
    bool longRun = false;
    std::string name = "program";
    double clickX = 0.5;
    double clickY = 0.5;
    int clicks = 20;
    int clickGapMs = 600;  // longer than any double-click time, so every click is a single one
    // Counted from the child's start, not from its first frame.
    int settleMs = 3000;
    int idleMs = 10000;
    int timeoutMs = 30000;
    std::vector<std::string> command;
};

int Usage()
{
    std::fprintf(stderr,
                 "usage: corvane_launch headless [--runs N] FIRST_FRAME_EXE\n"
                 "       corvane_launch x11 [--runs N] [--long] [--name NAME] [--click FX,FY] -- CMD ARGS...\n");
    // Status 2 marks bad usage, apart from the 1 that main returns for failed runs.
    return 2;
}

// Accepts only a whole decimal string from lo to one million; trailing text, as in "5x", is
// rejected.
bool ParseInt(const char* text, int lo, int* out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < lo || v > 1'000'000)
        return false;
    *out = static_cast<int>(v);
    return true;
}

// Reads the mode first, then flags up to "--" or the first word that is not a flag. A flag given
// last without its value, such as a final "--runs", falls to the unknown-flag branch and fails. In
// headless mode the executable is that first non-flag word, and an empty command fails.
bool Parse(int argc, char** argv, Options& o)
{
    if (argc < 2)
        return false;
    o.mode = argv[1];
    if (o.mode != "headless" && o.mode != "x11")
        return false;
    int i = 2;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--") {
            ++i;
            break;
        } else if (a == "--runs" && hasValue) {
            if (!ParseInt(argv[++i], 1, &o.runs))
                return false;
        } else if (a == "--long") {
            o.longRun = true;
        } else if (a == "--name" && hasValue) {
            o.name = argv[++i];
        } else if (a == "--click" && hasValue) {
            // Both fractions must lie in [0, 1], so "0.5,2" fails.
            if (std::sscanf(argv[++i], "%lf,%lf", &o.clickX, &o.clickY) != 2 || o.clickX < 0 || o.clickX > 1 ||
                o.clickY < 0 || o.clickY > 1)
                return false;
        } else if (a.rfind("--", 0) == 0) {
            return false;
        } else {
            break;
        }
    }
    for (; i < argc; ++i)
        o.command.emplace_back(argv[i]);
    return !o.command.empty();
}

// The JSON string of a plain name.
std::string Quoted(const std::string& s)
{
    std::string q = "\"";
    // Escapes quotes and backslashes and drops bytes below 0x20 instead of escaping them; bytes
    // from 0x80 up pass through because of the unsigned cast.
    for (char c : s) {
        if (c == '"' || c == '\\')
            q += '\\';
        if (static_cast<unsigned char>(c) >= 0x20)
            q += c;
    }
    return q + "\"";
}

// Starts the command in a process group of its own, its output into dir.
bool Start(CChildProcess& child, const Options& o, const CTempDir& dir)
{
    std::string error;
    child.OwnProcessGroup();
    // The child's output goes to a file in the temporary folder. The headless run reads its
    // first-frame time there, and the X11 run shows it when something fails.
    if (dir.Path().empty() || !child.Start(o.command, {}, dir.Path() + "/output", &error)) {
        std::fprintf(stderr, "corvane_launch: %s\n", dir.Path().empty() ? "no folder for the output" : error.c_str());
        return false;
    }
    return true;
}

// The first number the child prints is taken as a point of this process's steady clock. The child
// must therefore print it from the same clock, and first_frame_ms is that point minus the moment
// just before the start.
bool RunHeadless(const Options& o, int run)
{
    CTempDir dir;
    CChildProcess child;
    const Clock::time_point start = Clock::now();
    if (!Start(child, o, dir))
        return false;
    // An empty result means the child was still running when the timeout passed.
    const std::optional<int> status = child.Wait(milliseconds(o.timeoutMs));
    const std::string out = CChildProcess::ReadFile(dir.Path() + "/output");
    const rusage& usage = child.Usage();
    long long shownNs = 0;
    // A timeout fails here too, because an empty optional never equals 0.
    if (status != 0 || std::sscanf(out.c_str(), "%lld", &shownNs) != 1) {
        std::fprintf(stderr, "corvane_launch: %s did not report its first frame (%s)\n%s", o.command[0].c_str(),
                     status ? ("status " + std::to_string(*status)).c_str() : "still running", out.c_str());
        return false;
    }
    const Clock::time_point shown{std::chrono::nanoseconds(shownNs)};
    // User and system time from rusage, with seconds and microseconds summed apart and then joined
    // in milliseconds.
    const double cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    std::printf("{\"probe\":\"headless\",\"name\":%s,\"run\":%d,\"first_frame_ms\":%.3f,\"cpu_ms\":%.3f,"
                "\"peak_rss_kb\":%ld}\n",
                Quoted(o.name).c_str(), run, Ms(shown - start), cpuMs, usage.ru_maxrss);
    std::fflush(stdout);
    return true;
}

// Uses xdotool to move the pointer to (x, y) inside the window and press button 1, with 10 s
// allowed. Its output is printed when it fails.
bool Click(const std::string& window, int x, int y)
{
    std::string output;
    const std::optional<int> status = CChildProcess::Run(
        {"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"}, {},
        milliseconds(10000), &output);
    if (status != 0)
        std::fprintf(stderr, "corvane_launch: %s", output.c_str());
    return status == 0;
}

bool RunX11(const Options& o, int run)
{
    CX11Watch watch;
    std::string error;
    if (!watch.Open(&error)) {
        std::fprintf(stderr, "corvane_launch: %s\n", error.c_str());
        return false;
    }
    CTempDir dir;
    CChildProcess child;
    const Clock::time_point start = Clock::now();
    if (!Start(child, o, dir))
        return false;
    const auto shown = watch.WaitForWindow(start + milliseconds(o.timeoutMs));
    // A window that was mapped but never drawn fails as "no picture"; no window at all fails as
    // "no window".
    if (!shown || !shown->framed) {
        std::fprintf(stderr, "corvane_launch: %s showed %s within %d ms; it said:\n%s", o.name.c_str(),
                     shown ? "no picture" : "no window", o.timeoutMs,
                     CChildProcess::ReadFile(dir.Path() + "/output").c_str());
        return false;
    }
    std::string line = "{\"probe\":\"x11\",\"name\":" + Quoted(o.name) + ",\"run\":" + std::to_string(run);
    // Each fragment is written here before it is appended to the line; snprintf cuts off anything
    // past 160 bytes.
    char buf[160];
    std::snprintf(buf, sizeof buf, ",\"map_ms\":%.3f,\"frame_ms\":%.3f", Ms(shown->mapped - start),
                  Ms(*shown->framed - start));
    line += buf;

    if (o.longRun) {
        // The window's owner; a launcher in between would not be the program.
        const pid_t pid = watch.WindowPid(shown->window).value_or(child.Pid());
        const CProcessStats stats(pid);
        // Waits until settleMs after the start, not after the first frame.
        std::this_thread::sleep_until(start + milliseconds(o.settleMs));
        const auto rss = stats.RssKb();
        int width = 0;
        int height = 0;
        if (!rss || !watch.WindowSize(shown->window, &width, &height)) {
            std::fprintf(stderr, "corvane_launch: %s went away\n", o.name.c_str());
            return false;
        }
        const std::string window = std::to_string(shown->window);
        // Fractions of the window's size are read after settling and truncated to pixels: 0.5 of a
        // width of 240 gives x = 120.
        const int x = static_cast<int>(o.clickX * width);
        const int y = static_cast<int>(o.clickY * height);
        const auto beforeClicks = stats.Cpu();
        for (int i = 0; i < o.clicks; ++i) {
            // The deadline is taken before the click, so xdotool's own time falls inside the gap.
            // Clicks start clickGapMs apart unless one click takes longer.
            const Clock::time_point next = Clock::now() + milliseconds(o.clickGapMs);
            if (!Click(window, x, y)) {
                std::fprintf(stderr, "corvane_launch: xdotool failed\n");
                return false;
            }
            std::this_thread::sleep_until(next);
        }
        const auto afterClicks = stats.Cpu();
        // The pause lets the last click's work finish before the idle span starts.
        std::this_thread::sleep_for(milliseconds(1000));
        const auto idleFrom = stats.Cpu();
        std::this_thread::sleep_for(milliseconds(o.idleMs));
        const auto idleTo = stats.Cpu();
        if (!beforeClicks || !afterClicks || !idleFrom || !idleTo) {
            std::fprintf(stderr, "corvane_launch: %s went away\n", o.name.c_str());
            return false;
        }
        // CpuBetween gives nanoseconds, and dividing by 1e6 gives milliseconds. Split over the
        // clicks: 40 ms of CPU over 20 clicks gives 2 ms per click.
        const double clickMs = CProcessStats::CpuBetween(*beforeClicks, *afterClicks) / 1e6 / o.clicks;
        const double idleMs = CProcessStats::CpuBetween(*idleFrom, *idleTo) / 1e6;
        std::snprintf(buf, sizeof buf,
                      ",\"window\":\"%dx%d\",\"rss_kb\":%ld,\"cpu_per_click_ms\":%.3f,\"idle_cpu_ms\":%.3f,"
                      "\"idle_s\":%.1f",
                      width, height, *rss, clickMs, idleMs, o.idleMs / 1000.0);
        line += buf;
    }
    child.Stop();
    std::printf("%s}\n", line.c_str());
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!Parse(argc, argv, o))
        return Usage();
    // The X11 probe needs DISPLAY for the window watch and for xdotool, so a missing one fails
    // with the same status as bad usage.
    if (o.mode == "x11" && !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "corvane_launch: DISPLAY is not set\n");
        return 2;
    }
    // A failed run does not stop the ones after it; the exit status is 1 if any run failed.
    int failed = 0;
    for (int run = 0; run < o.runs; ++run) {
        const bool ok = o.mode == "headless" ? RunHeadless(o, run) : RunX11(o, run);
        if (!ok)
            ++failed;
        // Let what the last run left behind settle before the next start.
        std::this_thread::sleep_for(milliseconds(o.mode == "headless" ? 20 : 500));
    }
    return failed == 0 ? 0 : 1;
}
