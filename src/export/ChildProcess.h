#pragma once

#include <functional>
#include <string>
#include <vector>

// A program run as a child process with an argument list (never through a shell: an argument
// may hold any character), its standard output read line by line.
class CChildProcess {
public:
    CChildProcess() = default;
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;
    // A child still running is killed and reaped.
    ~CChildProcess();

    // Starts program (looked up on PATH) in folder (empty: the current one), standard input from
    // /dev/null and standard error into errorPath (empty: /dev/null). False with errno set when
    // it cannot start.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder, const std::string& errorPath);
    // Hands each line of standard output to line until the program ends, or until stop (asked
    // at least every 100 ms) says true: then the program is killed. The exit status, or -1 when
    // it was stopped or died of a signal.
    int Wait(const std::function<void(const std::string& line)>& line,
             const std::function<bool()>& stop);

private:
    void Kill();

    int pid_ = -1;
    int output_ = -1;
};

// Runs program with arguments and returns its standard output; status receives the exit status
// (-1 when it could not start or died of a signal).
std::string ProgramOutput(const std::string& program, const std::vector<std::string>& arguments,
                          int& status);
