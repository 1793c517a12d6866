// The headless host's pictures of a game won by the solver's line, for the
// page's keyboard test (assist.test.mjs): the first deal of 2026-01-01 that
// the solver wins, played by taps, a picture before each gesture and one of
// the win prompt after the last. The page plays the same line by keys.
//
//   corvane_assist_reference OUTPUT_FOLDER
//
// OUTPUT_FOLDER receives game.json (the second, and for each gesture the
// place it taps as the keyboard's focus names it, whether it is a double tap
// and whether it moves cards) and step-N.png, the screen before gesture N.

#include "solver/CSolveCommand.h"
#include "solver/CSolver.h"
#include "tests/app/assist/PlaceNames.h"
#include "tests/support/CAppSession.h"
#include "tools/png/PngWriter.h"
#include "view/BoardGeometry.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Prints the reason after the program's name on stderr and ends the process with status 1; every
// failure below, including a caught exception, ends here.
[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "corvane_assist_reference: %s\n", why.c_str());
    std::exit(1);
}

// SolverLine fills only m_bDouble and m_pt; m_strPlace is set while the line is played and
// m_bMoves once all snapshots are taken.
struct CGesture {
    bool m_bDouble = false;
    CPoint m_pt;  // board pixels
    std::string m_strPlace;
    bool m_bMoves = false;
};

// Deals each of the 30 seconds from the start of the range in order and returns the first one that
// the solver reports as Won.
std::int64_t FirstWonSecond()
{
    for (std::int64_t nSecond = 1767225600; nSecond < 1767225630; ++nSecond) {
        CBoard board;
        board.Deal(nSecond);
        if (CSolver().Solve(board).m_outcome == CSolver::EOutcome::Won)
            return nSecond;
    }
    Fail("the solver won none of the first deals of 2026");
}

std::vector<CGesture> SolverLine(std::int64_t nSecond)
{
    std::ostringstream out, err;
    // Runs the solve command in this process with --taps and the second, collecting its output in
    // a string instead of a child process's pipe.
    if (CSolveCommand::Run({"--taps", std::to_string(nSecond)}, out, err) != 0)
        Fail("corvane-solve --taps failed: " + err.str());
    std::istringstream in(out.str());
    std::string line;
    // The first output line is skipped. Each later line must be a kind word and two coordinates,
    // so "double 36 14" gives a double tap at board point (36, 14); any other word gives a single
    // tap.
    std::getline(in, line);
    std::vector<CGesture> gestures;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        CGesture g;
        if (!(words >> kind >> g.m_pt.x >> g.m_pt.y))
            Fail("not a gesture: " + line);
        g.m_bDouble = kind == "double";
        gestures.push_back(g);
    }
    return gestures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        Fail("usage: corvane_assist_reference OUTPUT_FOLDER");
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // Given an error_code, a failure is reported in ec instead of being thrown; a folder that
    // already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec)
        Fail("cannot make " + folder.string() + ": " + ec.message());
    try {
        const std::int64_t nSecond = FirstWonSecond();
        std::vector<CGesture> gestures = SolverLine(nSecond);
        // pictures and before grow in step, with one entry per gesture and one more at the prompt,
        // so before[i + 1] is the position after gesture i.
        std::vector<CSurface> pictures;
        std::vector<CSnapshot> before;
        {
            // The block ends the session before any file is written.
            CAppSession s(nSecond);
            CHeadlessBackend& host = s.Host();
            for (std::size_t i = 0; i < gestures.size(); ++i) {
                const CPoint pt = CAppSession::BoardPoint(gestures[i].m_pt.x, gestures[i].m_pt.y);
                host.TapAt(
                    [&, i, pt]() -> std::optional<CPoint> {
                        pictures.push_back(host.Framebuffer());
                        before.push_back(s.Game().Snapshot());
                        gestures[i].m_strPlace = PlaceAt(s.Game(), gestures[i].m_pt);
                        return pt;
                    },
                    "a gesture of the solver's line");
                if (gestures[i].m_bDouble) {
                    // A second press after the double-tap gap, then a release, turns the scripted
                    // tap into a double tap.
                    host.Press(pt, CHeadlessBackend::kDoubleTapGap);
                    host.Release(pt);
                }
            }
            host.TapAt(
                [&]() -> std::optional<CPoint> {
                    pictures.push_back(host.Framebuffer());
                    before.push_back(s.Game().Snapshot());
                    // Returns nullopt until a visible top window captioned "Winner" exists, then
                    // gives the centre of its Yes child.
                    for (HWND top : GetChildren(nullptr))
                        if (IsWindowVisible(top) && GetWindowText(top) == "Winner")
                            return CAppSession::CentreOf(CAppSession::FindChildByText(top, "Yes"));
                    return std::nullopt;
                },
                "Yes to the win prompt");
            s.Run();
        }
        // With 40 gestures, 41 pictures mean every scripted tap ran, the last at the win prompt.
        if (pictures.size() != gestures.size() + 1)
            Fail("the line did not play to the win prompt");
        std::ostringstream json;
        json << "{\n  \"second\": " << nSecond << ",\n  \"gestures\": [\n";
        for (std::size_t i = 0; i < gestures.size(); ++i) {
            // For the last gesture, the snapshot it is compared with is the one taken at the
            // prompt.
            gestures[i].m_bMoves = before[i] != before[i + 1];
            json << "    {\"place\": \"" << gestures[i].m_strPlace << "\", \"double\": "
                 << (gestures[i].m_bDouble ? "true" : "false") << ", \"moves\": "
                 << (gestures[i].m_bMoves ? "true" : "false") << "}" << (i + 1 < gestures.size() ? "," : "")
                 << "\n";
        }
        json << "  ]\n}\n";
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            std::string error;
            const auto path = folder / ("step-" + std::to_string(i) + ".png");
            // step-0.png shows the deal before any gesture, and the last picture shows the prompt.
            if (!WritePng(pictures[i], path.string(), &error))
                Fail("cannot write " + path.string() + ": " + error);
        }
        std::ofstream file(folder / "game.json");
        file << json.str();
        // flush yields the stream, which tests false if any write failed.
        if (!file.flush())
            Fail("cannot write game.json");
    } catch (const std::exception& e) {
        Fail(e.what());
    }
    return 0;
}
