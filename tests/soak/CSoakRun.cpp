/*
 * Runs the soak test as a series of lives, each in its own forked process. Run maps one shared
 * anonymous CSoakRecord and zeroes it before each life. It forks a child that calls RunLife, waits
 * for the child, then reads back what the child wrote. RunLife drives the whole program over a
 * seeded CSoakBackend and always leaves through exit, so the record is the only way results reach
 * the parent. The parent works out each life's ending from the record's end kind, its last intent
 * and the wait status. It adds the counts into CTotals and turns each unexpected ending into a
 * report that carries a replay command.
 */
#include "tests/soak/CSoakRun.h"

#include "app/CProgram.h"
#include "app/CSolitaireApp.h"
#include "platform/win/WinApi.h"
#include "tests/soak/CSoakBackend.h"
#include "tests/soak/CSoakRandom.h"
#include "tests/soak/CSoakRecord.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's record, set by RunLife before OnLifeExit is registered, because an atexit handler
// takes no arguments.
CSoakRecord* g_pRecord = nullptr;

// The program left through the runtime's exit from inside one of its handlers.
void OnLifeExit()
{
    // An end that is already recorded is kept, such as the one RunLife writes before its own
    // std::exit, so only exits taken while the loop is still running are marked here.
    if (g_pRecord && g_pRecord->m_nEnd == CSoakRecord::END_NONE)
        g_pRecord->m_nEnd = CSoakRecord::END_EXIT_IN_HANDLER;
}

// True when the record's last intent is any of the listed ones; an empty list gives false.
bool Intended(const CSoakRecord& r, std::initializer_list<CSoakRecord::Intent> intents)
{
    for (CSoakRecord::Intent i : intents)
        if (r.m_nIntent == i)
            return true;
    return false;
}

// Puts a wait status into words for reports: a signal death names the signal's number and its
// strsignal text, and any status that is neither signalled nor exited is printed raw.
std::string StatusText(int status)
{
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    return "status " + std::to_string(status);
}

}  // namespace

// Depends only on the run seed and the life's index, so one life can be replayed alone with its
// index without running the lives before it.
std::uint64_t CSoakRun::LifeSeed(std::uint64_t nSeed, std::uint64_t nLife) { return CSoakRandom::Derive(nSeed, nLife); }

// Runs only in the forked child and never returns. pRecord must point at the shared record, which
// the parent has already zeroed.
void CSoakRun::RunLife(const CSettings& settings, std::uint64_t nLife, std::uint64_t nBudget, CSoakRecord* pRecord)
{
    const std::uint64_t seed = LifeSeed(settings.nSeed, nLife);
    CSoakBackend host(seed, nBudget, pRecord);
    if (settings.nTraceFrom)
        host.TraceFrom(*settings.nTraceFrom);
    if (!settings.strPictures.empty())
        host.SavePicturesTo(settings.strPictures);

    // The clock's first second is derived from the seed and lies in [1000000000, 1999999999]; a
    // seed of 1234567890123 gives 1000000000 + 567890123 = 1567890123.
    host.SetFirstSecond(1000000000 + static_cast<std::int64_t>(seed % 1000000000));

    // Every redraw and every check takes a 240 x 320 surface and gives it
    // back: keep the heap, rather than hand it to the system and fault it
    // back in each time.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    // Allocations under 4 MiB now come from the heap, and free does not hand the heap's top back
    // to the system until 64 MiB of it lie unused.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);

    g_pRecord = pRecord;
    // Registered after g_pRecord is set, so the handler always finds the record; each child
    // registers it once.
    std::atexit(OnLifeExit);
    int status;
    {
        // Kept in an inner block because std::exit does not destroy automatic objects: the program
        // is torn down here, before the exit below.
        CProgram program(&host);
        // Every dispatched message reaches the host, which counts it as an event.
        WsSetDispatchHook([&host](const MSG& msg) { host.OnDispatch(msg); });
        status = program.Run();
        pRecord->m_nStatus = status;
        // This end is provisional: it stays only if the main window object is already gone.
        pRecord->m_nEnd = CSoakRecord::END_LOOP_RETURNED;
        if (theApp.m_pMainWnd != nullptr) {
            pRecord->m_nEnd = CSoakRecord::END_VIOLATION;
            pRecord->m_nViolationEvent = pRecord->m_nEvents;
            std::snprintf(pRecord->m_szViolation, sizeof pRecord->m_szViolation,
                          "the message loop ended, yet the main window object was not deleted");
        }
    }
    // The program's status becomes the child's exit status; the parent treats any nonzero value as
    // an unclean end.
    std::exit(status);
}

// Returns the summed totals. It stops early when the shared mapping or a fork fails, or when a
// life ends before its first event without any other problem.
CSoakRun::CTotals CSoakRun::Run(const CSettings& settings)
{
    CTotals totals;
    // MAP_SHARED is needed so that the child's writes stay visible to the parent after the fork; a
    // private mapping would be copied on write.
    auto* record = static_cast<CSoakRecord*>(
        mmap(nullptr, sizeof(CSoakRecord), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (record == MAP_FAILED) {
        std::perror("soak: mmap");
        ++totals.nViolations;
        totals.aViolations.push_back("no shared memory for the lives' records");
        return totals;
    }
    const auto start = std::chrono::steady_clock::now();
    // With nOnlyLife the run starts at that life and stops after it; otherwise lives count up from
    // 0.
    std::uint64_t life = settings.nOnlyLife.value_or(0);
    for (;; ++life) {
        // Without nOnlyLife the run stops once the summed events reach nEvents. For example, with
        // nEvents 2000 and 1500 events used by life 0, life 1 gets a budget of 500.
        if (settings.nOnlyLife ? totals.nLives > 0 : totals.nEvents >= settings.nEvents)
            break;
        // Clears whatever the previous life left behind, so the new child starts from an empty
        // record.
        std::memset(record, 0, sizeof(CSoakRecord));
        const std::uint64_t budget = settings.nOnlyLife ? settings.nEvents : settings.nEvents - totals.nEvents;
        // Flushes every stdio buffer before forking, so output still buffered is not written
        // twice, once by the parent and once by the child.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("soak: fork");
            ++totals.nViolations;
            totals.aViolations.push_back("could not start a life");
            break;
        }
        // The child never comes back from this call, so the code below runs only in the parent.
        if (pid == 0)
            RunLife(settings, life, budget, record);
        int status = 0;
        // waitpid is called again until it reports the child.
        while (waitpid(pid, &status, 0) < 0) {
        }

        ++totals.nLives;
        totals.nEvents += record->m_nEvents;
        totals.nChecks += record->m_nChecks;
        totals.nGamesWon += record->m_nGamesWon;

        std::string ending;
        std::string problem;
        // Clean only when the child exited normally with status 0; a signal or a nonzero exit is
        // unclean.
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        switch (record->m_nEnd) {
        case CSoakRecord::END_BUDGET: ending = "event budget used up"; break;
        case CSoakRecord::END_VIOLATION:
            ending = "violation";
            problem = record->m_szViolation;
            break;
        case CSoakRecord::END_LOOP_RETURNED:
            ending = CSoakRecord::IntentName(record->m_nIntent);
            // A loop that returned is expected only after the close button or a host close, and
            // even then it must return 0.
            if (!Intended(*record, {CSoakRecord::INTENT_CLOSE_BUTTON, CSoakRecord::INTENT_HOST_CLOSE}))
                problem = "the message loop ended, yet nobody closed the main window";
            else if (record->m_nStatus != 0)
                problem = "the message loop ended with status " + std::to_string(record->m_nStatus);
            break;
        // An exit from inside a handler is expected only after Exit's Yes, the win prompt's No, or
        // a host close.
        case CSoakRecord::END_EXIT_IN_HANDLER:
            ending = CSoakRecord::IntentName(record->m_nIntent);
            // A close that finds the win prompt open counts as its No.
            if (!Intended(*record, {CSoakRecord::INTENT_EXIT_YES, CSoakRecord::INTENT_WIN_NO,
                                    CSoakRecord::INTENT_HOST_CLOSE}))
                problem = "the program ended by itself";
            break;
        // No end was recorded, or an unknown one, so the child died on its own.
        default:
            ending = "crash";
            problem = "the program died";
            break;
        }
        // Even an expected ending is a violation if the process did not exit cleanly.
        if (problem.empty() && !clean)
            problem = "the process ended with " + StatusText(status) + " (a sanitizer report is above)";
        if (!problem.empty()) {
            ++totals.nViolations;
            // Every violation is counted, but only the first nShownViolations are written out.
            if (static_cast<int>(totals.aViolations.size()) < settings.nShownViolations) {
                // A violation is placed at the event where it was found; any other ending is
                // placed at the last event counted.
                const std::uint64_t event = record->m_nEnd == CSoakRecord::END_VIOLATION ? record->m_nViolationEvent
                                                                                      : record->m_nEvents;
                char where[256];
                std::snprintf(where, sizeof where, "seed %llu life %llu after event %llu (%s; last action: ",
                              static_cast<unsigned long long>(settings.nSeed), static_cast<unsigned long long>(life),
                              static_cast<unsigned long long>(event), StatusText(status).c_str());
                char replay[160];
                // Tracing starts 20 events early: event 57 gives --trace-from 37, and any event up
                // to 20 gives 1.
                std::snprintf(replay, sizeof replay, "corvane_soak --seed %llu --life %llu --trace-from %llu",
                              static_cast<unsigned long long>(settings.nSeed), static_cast<unsigned long long>(life),
                              static_cast<unsigned long long>(event > 20 ? event - 20 : 1));
                // The where text ends in "last action: ", which the record's last action and a
                // closing parenthesis complete.
                totals.aViolations.push_back(std::string(where) + record->m_szLastAction + ")\n  " + problem +
                                             "\n  replay: " + replay);
            }
        }
        // Endings are tallied by their text, which for a returned loop or an exit in a handler is
        // the intent's name.
        ++totals.ends[ending];
        // Without this stop, a life that spends no events would be forked again and again, because
        // the event total would never grow toward the budget.
        if (record->m_nEvents == 0 && problem.empty()) {
            ++totals.nViolations;
            totals.aViolations.push_back("a life ended before its first event");
            break;
        }
    }
    // Wall time for the whole run, measured on the steady clock.
    totals.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    munmap(record, sizeof(CSoakRecord));
    return totals;
}
