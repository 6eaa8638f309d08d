#include "support/DemoCard.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

const fs::path& DemoCardMaster()
{
    static std::unique_ptr<fixture::TempDir> folder;
    if (!folder) {
        folder = std::make_unique<fixture::TempDir>();
        const char* bin = std::getenv("VELMOR_BINARY_DIR");
        const std::string command = std::string(bin ? bin : ".") +
                                    "/tools/demo-card/velmor-demo-card '" +
                                    (folder->path() / "card").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("the demo card could not be written: " + command);
        std::atexit([] { folder.reset(); });
    }
    static const fs::path card = folder->path() / "card";
    return card;
}

void CopyDemoCard(const fs::path& destination)
{
    fs::create_directories(destination);
    fs::copy(DemoCardMaster(), destination, fs::copy_options::recursive);
    // fs::copy keeps the permission bits, the read-only clip's included.
}
