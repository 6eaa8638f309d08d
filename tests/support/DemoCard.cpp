#include "support/DemoCard.h"

#include "support/RunProgram.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path BinaryDir()
{
    const char* dir = std::getenv("VELMOR_BINARY_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// What identifies the tool that made a card: its size and time of change.
std::string ToolStamp(const fs::path& tool)
{
    std::error_code error;
    const auto size = fs::file_size(tool, error);
    const auto time = fs::last_write_time(tool, error);
    if (error)
        return {};
    return std::to_string(size) + " " + std::to_string(time.time_since_epoch().count());
}

// Holds an exclusive lock on a file while it lives: test programs run side by side, and only
// one of them may make the card while the others wait for it.
class FileLock {
public:
    explicit FileLock(const fs::path& file)
        : fd_(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (fd_ < 0 || flock(fd_, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + file.string());
    }
    ~FileLock() { close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

// The card under folder/card, made unless folder/stamp names this build of the tool. The card
// is built aside and renamed, so an interrupted build never counts as a card.
fs::path MakeCard(const fs::path& tool, const fs::path& folder)
{
    const std::string stamp = ToolStamp(tool);
    if (stamp.empty())
        throw std::runtime_error("no demo card tool at " + tool.string());
    fs::create_directories(folder);
    const FileLock lock(folder / "lock");
    const fs::path card = folder / "card";
    if (fixture::ReadAll(folder / "stamp") == stamp && fs::is_directory(card))
        return card;
    const fs::path building = folder / "building";
    std::error_code ignored;
    fs::remove_all(building, ignored);
    fs::create_directories(building);
    const fixture::ProgramRun run = fixture::RunProgram(tool.string(), {building.string()});
    if (run.exit != 0)
        throw std::runtime_error("the demo card could not be written: " + run.out + run.err);
    fs::remove(folder / "stamp", ignored);
    // The read-only clip must not keep the old card from going.
    fs::remove_all(card, ignored);
    fs::rename(building, card);
    std::ofstream(folder / "stamp") << stamp;
    return card;
}

} // namespace

const fs::path& DemoCardMaster()
{
    static const fs::path card =
        MakeCard(BinaryDir() / "tools/demo-card/velmor-demo-card", BinaryDir() / "Testing/demo-card");
    return card;
}

void CopyDemoCard(const fs::path& destination)
{
    const fs::path& master = DemoCardMaster();
    fs::create_directories(destination);
    fs::copy(master, destination, fs::copy_options::recursive);
    // fs::copy keeps the permission bits, the read-only clip's included.
}
