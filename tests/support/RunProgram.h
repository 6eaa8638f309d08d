#pragma once

// Runs programs as a user runs them, through the shell, and reads back what they printed and
// their exit status.

#include "support/TempDir.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fixture {

struct ProgramRun {
    int exit = -1;    // the exit status; -1 when the program did not exit by itself
    std::string out;  // standard output
    std::string err;  // standard error
};

// The text in single quotes for a POSIX shell.
inline std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command line; its standard output and standard error are kept apart (a command
// that redirects its standard error to its output finds both in out).
inline ProgramRun RunShell(const std::string& command)
{
    const TempDir capture;
    const std::string line = "( " + command + " ) >" + ShellQuote((capture / "out").string()) +
                             " 2>" + ShellQuote((capture / "err").string());
    const int status = std::system(line.c_str());
    ProgramRun run;
    run.exit = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(capture / "out");
    run.err = ReadAll(capture / "err");
    return run;
}

// Runs program with the arguments, each quoted; prefix goes before it (an environment or a user
// switch).
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& prefix = "")
{
    std::string command = prefix + ShellQuote(program);
    for (const std::string& arg : args) {
        command += ' ';
        command += ShellQuote(arg);
    }
    return RunShell(command);
}

// Runs a shell command line and returns its standard output; its standard error goes on to the
// test's log. exitStatus, when given, receives the exit status (-1 as in ProgramRun).
inline std::string RunCommand(const std::string& command, int* exitStatus = nullptr)
{
    const ProgramRun run = RunShell(command);
    std::cerr << run.err;
    if (exitStatus)
        *exitStatus = run.exit;
    return run.out;
}

} // namespace fixture
