#include "fuzz/FuzzEntry.h"

#include "parser/Qor3gpParser.h"
#include "parser/QorAviParser.h"

#include <cstdlib>
#include <span>

namespace {

// A success promises a picture size, a length, the file's size and GPS records that lie inside
// the file (the walk has read them); anything else is a fault worth a crash report.
template <class Parser>
void Fuzz(const uint8_t* data, size_t size)
{
    MemorySource source(std::span<const uint8_t>(data, size));
    ClipInfo info;
    Parser parser;
    parser.SetClipInfo(&info);
    if (parser.ParseSource(source) != 0)
        return;
    const uint64_t gpsEnd = info.gpsOffset + uint64_t{info.GpsRecordCount()} * 32;
    if (info.width == 0 || info.height == 0 || info.durationMs == 0 || info.fileSize != size ||
        info.duration != info.durationMs / 1000 || (info.gpsSize >= 32 && gpsEnd > size))
        std::abort();
}

} // namespace

void FuzzAviParser(const uint8_t* data, size_t size)
{
    Fuzz<CQorAviParser>(data, size);
}

void FuzzMovParser(const uint8_t* data, size_t size)
{
    Fuzz<CQor3gpParser>(data, size);
}
