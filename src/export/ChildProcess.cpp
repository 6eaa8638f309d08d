/*
 * Starts a program with posix_spawnp and reads its standard output through a pipe. Start stores
 * the child's pid and the read end of the pipe, Wait splits the output into lines and reaps the
 * child, and Kill ends it early, also from the destructor. Both members return to -1 once they are
 * released, which makes a later Kill harmless. An object holds one child at a time, so Start must
 * not be called while another is running.
 */
#include "export/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Owns the list of spawn actions, so each return from Start destroys it. A copy would destroy the
// same list twice.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

} // namespace

CChildProcess::~CChildProcess()
{
    Kill();
}

bool CChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& folder, const std::string& errorPath)
{
    int pipeEnds[2];
    // O_CLOEXEC keeps the two pipe ends out of the child. The copy that dup2 makes on descriptor 1
    // does not carry the flag and survives the exec.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(actions.get(), 2,
                                     errorPath.empty() ? "/dev/null" : errorPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order they were added. The folder changes after the error file is
    // opened, so a relative errorPath is resolved in the parent's folder.
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    // While the parent held a write end, read would not report the end of the output, even after
    // the child had exited.
    close(pipeEnds[1]);
    if (error != 0) {
        close(pipeEnds[0]);
        // posix_spawnp returns its error instead of setting errno. It is stored after close, which
        // could overwrite it.
        errno = error;
        return false;
    }
    pid_ = pid;
    output_ = pipeEnds[0];
    return true;
}

int CChildProcess::Wait(const std::function<void(const std::string&)>& line,
                        const std::function<bool()>& stop)
{
    std::string pending;
    char buffer[4096];
    while (output_ >= 0) {
        if (stop && stop()) {
            Kill();
            return -1;
        }
        pollfd watch{output_, POLLIN, 0};
        // A timeout or an interrupted poll leads back to the stop test.
        if (poll(&watch, 1, 100) <= 0)
            continue;
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // A read can end in the middle of a line: from "ab\ncd", "ab" is handed over and "cd"
        // waits for the next read.
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            if (line)
                line(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    if (output_ >= 0)
        close(output_);
    output_ = -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void CChildProcess::Kill()
{
    if (output_ >= 0)
        close(output_);
    output_ = -1;
    // The guard matters because kill with a pid of -1 signals every process the user may signal.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

std::string ProgramOutput(const std::string& program, const std::vector<std::string>& arguments,
                          int& status)
{
    CChildProcess child;
    status = -1;
    if (!child.Start(program, arguments, {}, {}))
        return {};
    std::string output;
    // Wait strips the newline from each line, so it is put back here. The empty stop function lets
    // the program run to its end.
    status = child.Wait([&output](const std::string& line) { output += line + "\n"; }, {});
    return output;
}
