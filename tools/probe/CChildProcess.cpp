/*
 * Starts one program with fork and execvpe, its output and errors sent to a file and its input
 * taken from /dev/null or a pipe. Start records the pid. Wait polls wait4 without blocking and
 * caches the status and resource usage once the child is reaped. Running, Stop and the destructor
 * all go through Wait, and OwnProcessGroup must be called before Start for Stop to signal a whole
 * group.
 */
#include "tools/probe/CChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Builds the child's environment as name=value strings sorted by name: ours first, then each
// change applied, with an empty value erasing the name. Entries with no '=' are dropped. Changes
// {PATH: /usr/bin, HOME: ""} over PATH=/bin give PATH=/usr/bin and no HOME.
std::vector<std::string> MergedEnvironment(const CChildProcess::Environment& changes)
{
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos)
            merged[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value.empty())
            merged.erase(name);
        else
            merged[name] = value;
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : merged)
        out.push_back(name + "=" + value);
    return out;
}

// A normal exit of 3 gives 3, and an end by signal 9 gives -9.
int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw); }

}  // namespace

// Closing the pipe first gives the child end of input, so a child reading to the end may exit by
// itself before Stop signals it.
CChildProcess::~CChildProcess()
{
    if (m_nInput >= 0)
        close(m_nInput);
    Stop();
}

bool CChildProcess::Start(const std::vector<std::string>& argv, const Environment& env,
                          const std::string& outputPath, std::string* error)
{
    if (argv.empty()) {
        *error = "nothing to start";
        return false;
    }
    // Everything the child needs is prepared before the fork.
    std::vector<std::string> envText = MergedEnvironment(env);
    std::vector<char*> envp;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText = argv;
    std::vector<char*> args;
    for (std::string& a : argText)
        args.push_back(a.data());
    args.push_back(nullptr);

    const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        *error = "cannot write " + outputPath + ": " + std::strerror(errno);
        return false;
    }
    int input[2] = {-1, -1};
    // A child that dies early must fail the test, not kill it through a write.
    if (m_bPipeInput)
        std::signal(SIGPIPE, SIG_IGN);
    // Both ends are close-on-exec, so the child's copy of the write end closes at exec, and the
    // child sees end of input once the parent closes its own end.
    if (m_bPipeInput && pipe2(input, O_CLOEXEC) != 0) {
        close(out);
        *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(out);
        *error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        if (m_bOwnGroup)
            setpgid(0, 0);
        const int in = m_bPipeInput ? input[0] : open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execvpe(args[0], args.data(), envp.data());
        // execvpe returns only on failure. The reason goes to fd 2, which is the output file by
        // now, and _exit skips the exit handlers and stdio buffers copied from the parent.
        const std::string why = "cannot start " + argText[0] + ": " + std::strerror(errno) + "\n";
        (void)!write(2, why.data(), why.size());
        _exit(127);
    }
    close(out);
    if (m_bPipeInput) {
        close(input[0]);
        m_nInput = input[1];
    }
    if (m_bOwnGroup)
        setpgid(pid, pid);  // as the child does: whichever runs first
    // Kept apart from m_bOwnGroup and cleared by Stop, so the group gets its final SIGKILL once,
    // even after the leader has been reaped.
    m_bGroupToStop = m_bOwnGroup;
    m_nPid = pid;
    m_status.reset();
    m_usage = {};
    return true;
}

bool CChildProcess::WriteInput(const std::string& text)
{
    // False with no pipe, on error (EPIPE once the child is gone, since SIGPIPE is ignored) or on
    // a short write.
    return m_nInput >= 0 && write(m_nInput, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::optional<int> CChildProcess::Wait(std::chrono::milliseconds limit)
{
    // A reaped pid cannot be waited for again, so the cached status stands.
    if (m_status || m_nPid < 0)
        return m_status;
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int raw = 0;
        // The status is checked every 10 ms until the limit, so a limit of 0 checks once. wait4
        // fills m_usage when it reaps the child.
        const pid_t done = wait4(m_nPid, &raw, WNOHANG, &m_usage);
        if (done == m_nPid) {
            m_status = StatusOf(raw);
            return m_status;
        }
        if (done < 0)
            return std::nullopt;
        if (std::chrono::steady_clock::now() >= until)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool CChildProcess::Running() { return m_nPid >= 0 && !Wait(std::chrono::milliseconds(0)); }

void CChildProcess::Stop(std::chrono::milliseconds grace)
{
    // A group is signalled whole: what the program started may outlive it.
    const pid_t target = m_bOwnGroup ? -m_nPid : m_nPid;
    if (Running()) {
        kill(target, SIGTERM);
        if (!Wait(grace)) {
            kill(target, SIGKILL);
            Wait(std::chrono::milliseconds(5000));
        }
    }
    // Sent even when the leader has already ended, for whatever it left in its group.
    if (m_bGroupToStop) {
        kill(target, SIGKILL);
        m_bGroupToStop = false;
    }
}

std::optional<long> CChildProcess::CpuTicks() const
{
    const std::string text = ReadFile("/proc/" + std::to_string(m_nPid) + "/stat");
    // Fields after the command name, which may hold spaces and parentheses.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    // close + 2 skips the ')' and the blank after it, so the first field read is field 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // State is field 3; utime and stime are fields 14 and 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::atol(field.c_str());
        if (n == 15)
            stime = std::atol(field.c_str());
    }
    if (!fields)
        return std::nullopt;
    return utime + stime;
}

std::optional<long> CChildProcess::ContextSwitches() const
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(m_nPid) + "/task";
    std::error_code error;
    long total = 0;
    bool any = false;
    // Each thread's voluntary and nonvoluntary counts are added, over the threads alive now.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                total += std::atol(line.substr(line.find(':') + 1).c_str());
                any = true;
            }
    }
    if (error || !any)
        return std::nullopt;
    return total;
}

std::optional<int> CChildProcess::Run(const std::vector<std::string>& argv, const Environment& env,
                                      std::chrono::milliseconds limit, std::string* output)
{
    char path[] = "/tmp/corvane-e2e-run-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return std::nullopt;
    close(fd);
    std::optional<int> status;
    {
        // The scope ends before the output is read, so a child that outran the limit has been
        // stopped and its writes are done.
        CChildProcess child;
        std::string error;
        if (!child.Start(argv, env, path, &error)) {
            if (output)
                *output = error;
            unlink(path);
            return std::nullopt;
        }
        status = child.Wait(limit);
    }
    if (output)
        *output = ReadFile(path);
    unlink(path);
    return status;
}

std::string CChildProcess::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
