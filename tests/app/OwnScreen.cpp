/*
 * Re-runs one test of this executable in a forked child under xvfb-run, passing the screen size in
 * an environment variable by which the child knows it is the inner run.
 */
#include "app/OwnScreen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kMarker = "VELMOR_OWN_SCREEN";

} // namespace

int RunOnOwnScreen(const std::string& testName, int width, int height)
{
    // Resolved to a real path here because, inside xvfb-run, /proc/self/exe would name a different
    // executable.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string server = "-screen 0 " + size + "x24";
    const std::string filter = "--gtest_filter=" + testName;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        setenv(kMarker, size.c_str(), 1);
        execlp("xvfb-run", "xvfb-run", "-a", "-s", server.c_str(), program.c_str(),
               filter.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails; the caller then gets 127, not -1, and _exit skips the
        // exit handlers inherited from the parent.
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

QSize OwnScreenSize()
{
    const char* text = std::getenv(kMarker);
    int width = 0;
    int height = 0;
    // A partial value such as "3840" converts one number, so it counts as unset.
    if (!text || std::sscanf(text, "%dx%d", &width, &height) != 2)
        return {};
    return {width, height};
}
