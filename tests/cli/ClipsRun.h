#pragma once

// Runs the built velmor-clips as a user runs it, optionally as an unprivileged user: tests run
// as root, which reads and writes through every permission bit.

#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace clips {

inline std::string Binary()
{
    return std::string(VELMOR_BINARY_DIR) + "/src/cli/velmor-clips";
}

inline fixture::ProgramRun RunClips(const std::vector<std::string>& args,
                                    const std::string& prefix = "")
{
    return fixture::RunProgram(Binary(), args, prefix);
}

// A temporary folder that an unprivileged user can reach, with a copy of velmor-clips in it
// (the build folder may lie where that user cannot go). As root, runs switch to user and group
// 65534 through setpriv; any other user is unprivileged already.
class UnprivilegedRunner {
public:
    UnprivilegedRunner()
    {
        chmod(folder_.path().c_str(), 0755);
        std::filesystem::create_directory(folder_ / "bin");
        chmod((folder_ / "bin").c_str(), 0755);
        std::filesystem::copy_file(Binary(), folder_ / "bin" / "velmor-clips");
        chmod((folder_ / "bin" / "velmor-clips").c_str(), 0755);
    }

    // Empty when runs can be made; otherwise why not (for GTEST_SKIP).
    static std::string Unavailable()
    {
        if (geteuid() != 0)
            return {};
        return std::system("command -v setpriv >/dev/null 2>&1") == 0 ? std::string()
                                                                         : "setpriv is not installed";
    }

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return folder_ / name; }

    fixture::ProgramRun operator()(const std::vector<std::string>& args) const
    {
        const std::string prefix =
            geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        return fixture::RunProgram((folder_ / "bin" / "velmor-clips").string(), args, prefix);
    }

private:
    fixture::TempDir folder_;
};

} // namespace clips
