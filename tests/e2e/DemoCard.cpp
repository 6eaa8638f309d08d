/*
 * Makes the demo card once per build tree and hands out copies of it. CopyTo asks Master for the
 * card, and Master compares the stamp stored in the card with the tool's current one and runs the
 * tool through MakeCard only when they differ. The shell and file helpers at the end serve these
 * steps and are open to the tests as well. Failures travel up as an empty path, which CopyTo turns
 * into a test failure.
 */
#include "e2e/DemoCard.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path BinaryDir()
{
    const char* dir = std::getenv("VELMOR_BINARY_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// What identifies the tool that made a card: its size and modification time.
std::string ToolStamp(const fs::path& tool)
{
    // A tool that cannot be examined gives an empty stamp, which Master takes as "no tool".
    struct stat status {};
    if (stat(tool.c_str(), &status) != 0)
        return {};
    return std::to_string(status.st_size) + " " + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

// Builds in a folder beside the card and renames it into place, so a half-made card never stands
// under the final name. The process id keeps test programs running at the same time out of each
// other's build folder.
bool MakeCard(const fs::path& tool, const fs::path& card, const std::string& stamp)
{
    const fs::path building = card.string() + ".building-" + std::to_string(getpid());
    std::error_code ec;
    fs::remove_all(building, ec);
    fs::create_directories(building);
    int status = -1;
    const std::string output =
        RunShell(Quoted(tool.string()) + " " + Quoted(building.string()), &status);
    if (status != 0) {
        std::cerr << "the demo card tool failed: " << output << "\n";
        fs::remove_all(building, ec);
        return false;
    }
    // Written only after the tool has succeeded. It lies beside DCIM, so CopyTo, which copies DCIM
    // alone, leaves it out of the tests' cards.
    std::ofstream(building / ".stamp") << stamp;
    // A rename cannot replace a folder that has content, so the outdated card goes first.
    fs::remove_all(card, ec);
    fs::rename(building, card, ec);
    return !ec;
}

} // namespace

std::string RunShell(const std::string& command, int* status)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    // Leaves status untouched, which is why MakeCard starts it at -1.
    if (!pipe)
        return output;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    const int rc = pclose(pipe);
    // A command ended by a signal has no exit status and reports -1.
    if (status)
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return output;
}

// A quote inside the text closes the string, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadFileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path DemoCard::Master()
{
    // Runs once per process and keeps a failure too, so later tests do not try the tool again.
    static const fs::path made = [] {
        const fs::path tool = BinaryDir() / "tools/demo-card/velmor-demo-card";
        const fs::path card = BinaryDir() / "Testing/e2e-demo-card";
        const std::string stamp = ToolStamp(tool);
        if (stamp.empty()) {
            std::cerr << "no demo card tool at " << tool << "\n";
            return fs::path();
        }
        fs::create_directories(card.parent_path());
        // A missing stamp file reads as empty and cannot match, since an empty tool stamp has
        // already returned above.
        if (ReadFileBytes(card / ".stamp") == stamp)
            return card;
        return MakeCard(tool, card, stamp) ? card : fs::path();
    }();
    return made;
}

bool DemoCard::CopyTo(const fs::path& dest)
{
    const fs::path master = Master();
    if (master.empty()) {
        ADD_FAILURE() << "the demo card could not be made";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dest, ec);
    fs::copy(master / "DCIM", dest / "DCIM", fs::copy_options::recursive, ec);
    if (ec) {
        ADD_FAILURE() << "copying the demo card to " << dest << ": " << ec.message();
        return false;
    }
    return true;
}
