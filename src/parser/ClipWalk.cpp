/*
 * Feeds the start-time rule from a clip's GPS records and date text, and notes where the GPS block
 * lies.
 */
#include "parser/ClipWalk.h"

#include "parser/DecodingRules.h"

void ClipWalk::TakeGpsBlock(ByteReader& r, uint32_t size)
{
    info.gpsOffset = r.position();
    info.gpsSize = size;
    // Whole records only: a size of 100 gives 3 records, and the last 4 bytes are ignored.
    const uint32_t count = size / GpsSample::kSize;
    const uint64_t length = uint64_t{count} * GpsSample::kSize;
    // Every record must be readable; once the start time is known the rest need not be read.
    if (!r.canRead(length))
        throw ShortReadError(r.position(), length);
    const uint64_t end = r.position() + length;
    for (uint32_t i = 0; i < count && !start.found(); ++i) {
        std::array<uint8_t, GpsSample::kSize> record;
        r.read(record.data(), record.size());
        start.OnGpsRecord(i, DecodeGpsSample(record), info.GpsRateByte());
    }
    r.seek(end);
}

void ClipWalk::TakeDateText(ByteReader& r, uint32_t size)
{
    const auto text = ReadPrefix<StartTimeRule::kMaxDateText>(r, size);
    // ReadPrefix pads with zeros, so the text is cut back to the element's own length.
    start.OnDateText(std::span(text).first(size < text.size() ? size : text.size()));
}
