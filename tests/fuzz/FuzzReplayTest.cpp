// Replays the kept fuzz corpus and every regression input through the fuzz entry points, so
// the sanitizer build checks them on every run without a random search.
#include "fuzz/FuzzEntry.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

size_t Replay(const std::string& kind, void (*entry)(const uint8_t*, size_t))
{
    size_t count = 0;
    for (const char* set : {"corpus", "regressions"}) {
        const std::filesystem::path dir = std::filesystem::path(VELMOR_FUZZ_DIR) / set / kind;
        if (!std::filesystem::is_directory(dir))
            continue;
        for (const auto& entry_ : std::filesystem::directory_iterator(dir)) {
            if (!entry_.is_regular_file())
                continue;
            SCOPED_TRACE(entry_.path().string());
            std::ifstream in(entry_.path(), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            entry(bytes.data(), bytes.size());
            ++count;
        }
    }
    return count;
}

} // namespace

TEST(FuzzReplay, AviCorpusAndRegressions)
{
    EXPECT_GT(Replay("avi", FuzzAviParser), 10u);
}

TEST(FuzzReplay, MovCorpusAndRegressions)
{
    EXPECT_GT(Replay("mov", FuzzMovParser), 10u);
}
