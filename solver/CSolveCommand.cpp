/*
 * Runs the command-line solver: Run parses the arguments into options, then decides either one
 * deal or snapshot, or COUNT deals spread over worker threads. Each deal is laid or dealt on a
 * CBoard, its snapshot handed to a CSolver, and the answer turned into one line by Describe. In
 * the many-deal path, one mutex guards a ring of answer slots and two counters shared by the
 * workers and the calling thread. The calling thread alone writes answers, strictly in deal order,
 * and reports progress on the error stream.
 */
#include "solver/CSolveCommand.h"

#include "model/CBoard.h"
#include "solver/CPositionTable.h"
#include "solver/CSolver.h"
#include "solver/Gestures.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

namespace {

// The 160 bytes a position it quotes is CPositionTable::BYTES_PER_POSITION: 17 words of key (136
// bytes), 8 of hash and 16 of slots; 4000000 positions of that make the 640 MB.
constexpr char kUsage[] =
    "Usage: corvane-solve [OPTION]... SECONDS [COUNT]\n"
    "       corvane-solve [OPTION]... --position HEX\n"
    "Tells whether the Corvane deal of a second, or a game in progress, can be won.\n"
    "\n"
    "SECONDS is the clock's time when the game was dealt, in seconds since\n"
    "1970-01-01 00:00 UTC; it fixes the deal. With COUNT, the deals of COUNT\n"
    "seconds from SECONDS on are decided, one line each, then a summary.\n"
    "\n"
    "Each answer is one of:\n"
    "  won in N moves          a win was found; N counts every move, turns of\n"
    "                          the stock and of the waste back onto it included\n"
    "  cannot be won           every position the deal can reach was searched\n"
    "  unknown after K positions\n"
    "                          the budget ran out first\n"
    "\n"
    "Options:\n"
    "  --position HEX  judge this position instead of a deal: the board's\n"
    "               124-byte snapshot (stock, waste, foundations 0-7, columns\n"
    "               0-9, a byte suit*13+rank a card, ff after each pile) as 248\n"
    "               hex digits\n"
    "  --taps       after a win, the gestures that play it on the board, one a\n"
    "               line: 'tap X Y' or 'double X Y' in board pixels (the board\n"
    "               window's own, below the command bar); one deal only\n"
    "  --budget N   positions searched at most per deal, 1 to 4000000\n"
    "               (default 1000000); a search's table takes up to 160 bytes\n"
    "               a position, so at most 640 MB a job\n"
    "  --prove      when the budget leaves a deal unknown, search once more\n"
    "               without restarts, up to 4000000 positions (640 MB a job)\n"
    "  --every N    with COUNT, a deal every N seconds (default 1)\n"
    "  --seed N     the searches' random tie-breaks (default 0)\n"
    "  --jobs N     deals decided at once (default: one per core)\n"
    "  --stats      add the positions searched and the processor time taken\n"
    "               (of the thread that decided it) to each line\n"
    "  --help       show this and stop\n"
    "\n"
    "Exit status: 0 when every deal asked for was answered, 2 for bad arguments.\n";

// m_bCount records whether COUNT was given, and that alone picks the many-deal path, even for a
// COUNT of 1; without it m_nCount stays 1.
struct COptions {
    std::optional<CSnapshot> m_position;
    std::int64_t m_nFirst = 0;
    std::int64_t m_nCount = 1;
    std::int64_t m_nEvery = 1;  // seconds from one deal of COUNT to the next
    bool m_bCount = false;
    bool m_bTaps = false;
    bool m_bStats = false;
    CSolver::CSettings m_settings;
    int m_nJobs = 0;
};

// 248 hex digits, two a byte; nothing for anything else.
std::optional<CSnapshot> ParseHex(const std::string& str)
{
    // Exactly two digits per snapshot byte, so any other length is refused before parsing.
    if (str.size() != 2 * SNAPSHOT_SIZE)
        return std::nullopt;
    CSnapshot ab{};
    for (std::size_t i = 0; i < ab.size(); ++i) {
        const char* p = str.data() + 2 * i;
        // Each byte is parsed from its own two characters; requiring pEnd at p + 2 refuses a pair
        // such as "7g", which parses as one digit.
        const auto [pEnd, ec] = std::from_chars(p, p + 2, ab[i], 16);
        if (ec != std::errc() || pEnd != p + 2)
            return std::nullopt;
    }
    return ab;
}

std::optional<std::int64_t> ParseNumber(const std::string& str, std::int64_t nLeast, std::int64_t nMost)
{
    std::int64_t n = 0;
    const char* pEnd = str.data() + str.size();
    const auto [p, ec] = std::from_chars(str.data(), pEnd, n);
    // Both bounds are inclusive. A leading '-' is refused outright, so "-0" fails even where 0 is
    // allowed, and p != pEnd refuses trailing text such as "12s".
    if (str.empty() || str[0] == '-' || ec != std::errc() || p != pEnd || n < nLeast || n > nMost)
        return std::nullopt;
    return n;
}

// The options, or the one line that says what is wrong with them.
std::optional<COptions> Parse(const std::vector<std::string>& aArg, std::string& strError, bool& bHelp)
{
    // Options and positionals may come in any order, and a repeated option overwrites the earlier
    // value.
    COptions options;
    std::vector<std::string> aPositional;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < aArg.size(); ++i) {
        const std::string& strArg = aArg[i];
        // Consumes the next argument as the option's number by advancing i past it, and sets
        // strError whenever it yields nothing; only the message for a bad value ends in a quote.
        const auto value = [&](std::int64_t nLeast, std::int64_t nMost) -> std::optional<std::int64_t> {
            if (i + 1 == aArg.size()) {
                strError = strArg + " needs a number";
                return std::nullopt;
            }
            const std::string& strValue = aArg[++i];
            const std::optional<std::int64_t> n = ParseNumber(strValue, nLeast, nMost);
            if (!n)
                strError = strArg + " takes a whole number from " + std::to_string(nLeast) + " to "
                           + std::to_string(nMost) + ", not '" + strValue + "'";
            return n;
        };
        // Parsing stops here, so arguments after --help are never checked, while an error before
        // it has already been returned.
        if (strArg == "--help") {
            bHelp = true;
            return std::nullopt;
        } else if (strArg == "--taps") {
            options.m_bTaps = true;
        } else if (strArg == "--stats") {
            options.m_bStats = true;
        } else if (strArg == "--prove") {
            options.m_settings.m_bProve = true;
        } else if (strArg == "--budget") {
            const std::optional<std::int64_t> n = value(1, CSolver::MAX_BUDGET);
            if (!n) {
                // The quote at the end marks an out-of-range value; a missing number gets no note
                // about memory.
                if (!strError.empty() && strError.back() == '\'')
                    strError += ": a position takes up to "
                                + std::to_string(CPositionTable::BYTES_PER_POSITION) + " bytes";
                return std::nullopt;
            }
            options.m_settings.m_nBudget = *n;
        } else if (strArg == "--seed") {
            const std::optional<std::int64_t> n = value(0, kMax);
            if (!n)
                return std::nullopt;
            options.m_settings.m_nSeed = static_cast<std::uint64_t>(*n);
        } else if (strArg == "--every") {
            const std::optional<std::int64_t> n = value(1, kMax);
            if (!n)
                return std::nullopt;
            options.m_nEvery = *n;
        } else if (strArg == "--position") {
            if (i + 1 == aArg.size()) {
                strError = "--position needs the snapshot in hex";
                return std::nullopt;
            }
            // A second --position replaces the first.
            options.m_position = ParseHex(aArg[++i]);
            if (!options.m_position) {
                strError = "--position takes " + std::to_string(2 * SNAPSHOT_SIZE) + " hex digits, the board's snapshot";
                return std::nullopt;
            }
        } else if (strArg == "--jobs") {
            const std::optional<std::int64_t> n = value(1, 256);
            if (!n)
                return std::nullopt;
            options.m_nJobs = static_cast<int>(*n);
        } else if (strArg.size() > 1 && strArg[0] == '-') {
            strError = "unknown option '" + strArg + "'";
            return std::nullopt;
        } else {
            aPositional.push_back(strArg);
        }
    }
    // With a snapshot, --every and --jobs are accepted but unused, as m_bCount stays false and one
    // answer is given.
    if (options.m_position) {
        if (!aPositional.empty()) {
            strError = "--position takes no SECONDS: '" + aPositional[0] + "'";
            return std::nullopt;
        }
        return options;
    }
    if (aPositional.empty()) {
        strError = "no SECONDS given";
        return std::nullopt;
    }
    if (aPositional.size() > 2) {
        strError = "too many arguments: '" + aPositional[2] + "'";
        return std::nullopt;
    }
    const std::optional<std::int64_t> nFirst = ParseNumber(aPositional[0], 0, kMax);
    if (!nFirst) {
        strError = "SECONDS must be a whole number of seconds from 0 on, not '" + aPositional[0] + "'";
        return std::nullopt;
    }
    options.m_nFirst = *nFirst;
    if (aPositional.size() == 2) {
        // Seconds up to the largest there is: 1 + (kMax - nFirst) / step of
        // them, which for nFirst 0 and step 1 is one more than an int64 holds.
        const std::int64_t nSpan = (kMax - *nFirst) / options.m_nEvery;
        // For example, nFirst = kMax - 5 with step 2 gives nSpan = 2, so COUNT runs from 1 to 3:
        // the deals at kMax - 5, kMax - 3 and kMax - 1. The bound keeps nFirst + i * step within
        // int64 wherever deals are numbered.
        const std::optional<std::int64_t> nCount = ParseNumber(aPositional[1], 1, nSpan == kMax ? kMax : nSpan + 1);
        if (!nCount) {
            strError = "COUNT must be a whole number from 1 on, not '" + aPositional[1] + "'";
            return std::nullopt;
        }
        options.m_nCount = *nCount;
        options.m_bCount = true;
    }
    // Checked after the loop, so the order of --taps and COUNT on the line does not matter.
    if (options.m_bTaps && options.m_bCount) {
        strError = "--taps gives the gestures of one deal: leave out COUNT";
        return std::nullopt;
    }
    return options;
}

// m_dMilliseconds is the deciding thread's processor time for Solve alone, shown only with
// --stats.
struct CAnswer {
    CSolver::CResult m_result;
    double m_dMilliseconds = 0;
};

// The processor time of the calling thread: what a deal costs, whatever
// else the machine is doing.
double ThreadMilliseconds()
{
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    // Seconds and nanoseconds joined into milliseconds: 2 s and 500000 ns give 2000.5.
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

CAnswer Decide(CSolver& solver, const CSnapshot& abPosition)
{
    // Only Solve is timed, so dealing or laying the board is not counted; the same solver serves
    // every deal a worker decides.
    const double dStart = ThreadMilliseconds();
    CAnswer answer{solver.Solve(abPosition)};
    answer.m_dMilliseconds = ThreadMilliseconds() - dStart;
    return answer;
}

std::string Describe(const CAnswer& answer, bool bStats)
{
    std::ostringstream line;
    const CSolver::CResult& result = answer.m_result;
    switch (result.m_outcome) {
    case CSolver::EOutcome::Won: line << "won in " << result.m_aMove.size() << " moves"; break;
    case CSolver::EOutcome::CannotBeWon: line << "cannot be won"; break;
    case CSolver::EOutcome::Unknown:
    // SolveOne turns NotAPosition into an error before describing it; anywhere else it reads as
    // unknown.
    case CSolver::EOutcome::NotAPosition: line << "unknown after " << result.m_nPositions << " positions"; break;
    }
    if (bStats) {
        // The three decimals apply to the milliseconds; the position count is an integer.
        line.setf(std::ios::fixed);
        line.precision(3);
        line << " (" << result.m_nPositions << " positions, " << answer.m_dMilliseconds << " ms)";
    }
    return line.str();
}

int SolveOne(const COptions& options, std::ostream& out, std::ostream& err)
{
    CBoard board;
    if (options.m_position) {
        // A snapshot that Lay accepts can still be refused by the solver as NotAPosition, checked
        // below with its own message.
        if (!board.Lay(*options.m_position)) {
            err << "corvane-solve: --position: not twenty piles of cards, each card at most twice\n";
            return CSolveCommand::STATUS_USAGE;
        }
    } else {
        board.Deal(options.m_nFirst);
    }
    CSolver solver(options.m_settings);
    // Snapshot copies the board's state, and no move is applied until the taps loop, so the board
    // still holds the start when the gestures are replayed.
    const CAnswer answer = Decide(solver, board.Snapshot());
    if (answer.m_result.m_outcome == CSolver::EOutcome::NotAPosition) {
        err << "corvane-solve: --position: a foundation does not hold its suit from the Ace up\n";
        return CSolveCommand::STATUS_USAGE;
    }
    out << Describe(answer, options.m_bStats) << "\n";
    if (options.m_bTaps) {
        // The gestures of each move depend on the board it is made on.
        for (const CMove& move : answer.m_result.m_aMove) {
            for (const CGesture& gesture : Gestures(board, move))
                out << (gesture.m_bDouble ? "double " : "tap ") << gesture.m_nX << " " << gesture.m_nY << "\n";
            // Applied only after its gestures are printed, so the next move's gestures see the
            // board this move leaves.
            board.Apply(move);
        }
    }
    return CSolveCommand::STATUS_OK;
}

// Deals are handed out in order and answered in any order; the answers wait
// in a window of this many a job for those before them to be written, so a
// COUNT of any size runs in the same memory.
constexpr std::int64_t kWindowPerJob = 256;

// Workers claim deal indices under the mutex and store each answer in slot i modulo the window
// size; this thread writes them in index order. A worker may claim index i only while i < nDone +
// nWindow, so slot i is free: the index one window earlier has been written and reset. With 2 jobs
// the window is 512, so deal 700 waits until deal 188 is written.
int SolveMany(const COptions& options, std::ostream& out, std::ostream& err)
{
    // hardware_concurrency may return 0; the max keeps at least one worker.
    const int nJobs = options.m_nJobs > 0 ? options.m_nJobs
                                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::int64_t nCount = options.m_nCount;
    const std::int64_t nWindow = kWindowPerJob * nJobs;
    // A COUNT smaller than the window needs only COUNT slots, and the modulo then never wraps.
    std::vector<std::optional<CAnswer>> aAnswer(static_cast<std::size_t>(std::min(nCount, nWindow)));
    const auto slot = [&aAnswer](std::int64_t i) -> std::optional<CAnswer>& {
        return aAnswer[static_cast<std::size_t>(i % static_cast<std::int64_t>(aAnswer.size()))];
    };
    std::mutex mutex;
    std::condition_variable answered;  // the writer waits for the next answer
    std::condition_variable written;   // the jobs wait for room in the window
    std::int64_t nNext = 0;
    std::int64_t nDone = 0;

    const auto work = [&] {
        CBoard board;
        CSolver solver(options.m_settings);
        for (;;) {
            std::int64_t i = 0;
            {
                std::unique_lock lock(mutex);
                // Wakes either to claim an index or to stop: once every index is handed out, a
                // waiting worker returns even if the window is full.
                written.wait(lock, [&] { return nNext >= nCount || nNext < nDone + nWindow; });
                if (nNext >= nCount)
                    return;
                i = nNext++;
            }
            // Dealing and solving run outside the lock on the worker's own board and solver; only
            // the slots and counters need the mutex.
            board.Deal(options.m_nFirst + i * options.m_nEvery);
            CAnswer answer = Decide(solver, board.Snapshot());
            const std::lock_guard lock(mutex);
            slot(i) = std::move(answer);
            // notify_one is enough, as only the writing thread waits on answered.
            answered.notify_one();
        }
    };
    std::vector<std::thread> aThread;
    for (int n = 0; n < nJobs; ++n)
        aThread.emplace_back(work);

    // Decides how progress is shown: on a terminal one line rewritten in place with \r, otherwise
    // a new line each time.
    const bool bTerminal = ::isatty(STDERR_FILENO) == 1;
    const auto start = std::chrono::steady_clock::now();
    auto nextProgress = start + std::chrono::seconds(10);
    std::int64_t anOutcome[3] = {0, 0, 0};
    const auto progress = [&](const char* pszEnd) {
        const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        err << (bTerminal ? "\r" : "") << "corvane-solve: " << nDone << " of " << nCount << " deals, "
            << anOutcome[0] << " won, " << anOutcome[1] << " cannot be won, " << anOutcome[2] << " unknown, "
            << static_cast<std::int64_t>(dSeconds) << " s" << pszEnd << std::flush;
    };
    bool bProgressShown = false;
    {
        std::unique_lock lock(mutex);
        while (nDone < nCount) {
            // Woken by each answer, so the last one is written at once.
            answered.wait_until(lock, nextProgress, [&] { return slot(nDone).has_value(); });
            while (nDone < nCount && slot(nDone)) {
                const CAnswer& answer = *slot(nDone);
                // The counters are labelled won, cannot be won and unknown in that order, and the
                // min folds every higher outcome value into the last.
                ++anOutcome[std::min(static_cast<int>(answer.m_result.m_outcome), 2)];
                // The deal's seconds are recomputed from its index, the same sum the worker dealt.
                out << options.m_nFirst + nDone * options.m_nEvery << " " << Describe(answer, options.m_bStats) << "\n";
                // Resetting frees the slot for index nDone + window; notify_all then lets every
                // waiting worker test for room.
                slot(nDone).reset();
                ++nDone;
                written.notify_all();
            }
            // The wait also ends at nextProgress, so progress appears even while the next answer
            // in order is still being solved.
            if (std::chrono::steady_clock::now() >= nextProgress) {
                // Flushing the answers first keeps them ahead of the progress line when both
                // streams go to one terminal.
                out << std::flush;
                progress(bTerminal ? "" : "\n");
                bProgressShown = true;
                // Stepped from the previous deadline: every second on a terminal, every 10 seconds
                // otherwise.
                nextProgress += std::chrono::seconds(bTerminal ? 1 : 10);
            }
        }
    }
    // By now every index has been claimed, so each worker's next wait sees nNext at nCount and
    // returns.
    for (std::thread& thread : aThread)
        thread.join();
    // Ends the rewritten terminal line, or adds a final line elsewhere, before the summary on the
    // output stream.
    if (bProgressShown)
        progress("\n");
    out << nCount << " deals: " << anOutcome[0] << " won, " << anOutcome[1] << " cannot be won, " << anOutcome[2]
        << " unknown\n";
    // OK whatever the outcomes: an unknown deal still counts as answered.
    return CSolveCommand::STATUS_OK;
}

}  // namespace

int CSolveCommand::Run(const std::vector<std::string>& aArg, std::ostream& out, std::ostream& err)
{
    std::string strError;
    bool bHelp = false;
    const std::optional<COptions> options = Parse(aArg, strError, bHelp);
    if (bHelp) {
        out << kUsage;
        return STATUS_OK;
    }
    // Every parse failure becomes one line naming the program and pointing to --help.
    if (!options) {
        err << "corvane-solve: " << strError << " (see corvane-solve --help)\n";
        return STATUS_USAGE;
    }
    // With COUNT the answers carry each deal's seconds and end with a summary; without it one
    // answer is printed bare.
    return options->m_bCount ? SolveMany(*options, out, err) : SolveOne(*options, out, err);
}
