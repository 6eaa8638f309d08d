// For each clip, the bytes the parser's walk asks for (the logical reads, before the reader's
// 4 KiB file window), summed over all clips: what the walk itself needs from each file.
//   count-bytes FILE...
#include "parser/Qor3gpParser.h"
#include "parser/QorAviParser.h"

#include <cinttypes>
#include <cstdio>

namespace {

class CountingSource final : public ByteSource {
public:
    explicit CountingSource(ByteSource& inner) : inner_(inner) {}
    uint64_t Size() const override { return inner_.Size(); }
    size_t ReadAt(uint64_t offset, uint8_t* dst, size_t n) override
    {
        bytes_ += n;
        ++reads_;
        return inner_.ReadAt(offset, dst, n);
    }
    uint64_t Bytes() const { return bytes_; }
    uint64_t Reads() const { return reads_; }

private:
    ByteSource& inner_;
    uint64_t bytes_ = 0;
    uint64_t reads_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    uint64_t bytes = 0, reads = 0, clips = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        auto file = FileSource::Open(name);
        if (!file)
            continue;
        CountingSource counting(*file);
        CQorAviParser avi;
        CQor3gpParser mov;
        CQorClipParser& parser = name.ends_with(".AVI") ? static_cast<CQorClipParser&>(avi) : mov;
        if (parser.ParseSource(counting) == 0)
            ++clips;
        bytes += counting.Bytes();
        reads += counting.Reads();
    }
    std::printf("%" PRIu64 " clips parsed, %" PRIu64 " bytes in %" PRIu64 " reads asked for\n", clips, bytes, reads);
    return 0;
}
