#pragma once

#include "parser/Qor3gpParser.h"
#include "parser/QorAviParser.h"
#include "support/ByteWriter.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string_view>

inline void PrintTo(const ClipInfo& c, std::ostream* out)
{
    *out << "{gps " << c.gpsOffset << "+" << c.gpsSize << ", gsen " << c.gsensorOffset << "+"
         << c.gsensorSize << ", " << c.width << "x" << c.height << ", start " << c.startTime
         << ", " << c.duration << " s, " << c.durationMs << " ms, " << c.fileSize << " bytes, rates "
         << c.gpsRate << "/" << c.gsensorRate << "}";
}

// Parses a byte image with one of the clip parsers: the record on success, nothing on failure.
template <class Parser>
std::optional<ClipInfo> ParseBytes(const fixture::Bytes& bytes)
{
    MemorySource source(bytes);
    ClipInfo info;
    Parser parser;
    parser.SetClipInfo(&info);
    if (parser.ParseSource(source) != 0)
        return std::nullopt;
    return info;
}

inline std::optional<ClipInfo> ParseAvi(const fixture::Bytes& b) { return ParseBytes<CQorAviParser>(b); }
inline std::optional<ClipInfo> ParseMov(const fixture::Bytes& b) { return ParseBytes<CQor3gpParser>(b); }

// Where the nth occurrence of a four-character code lies in the bytes (the data of an AVI
// chunk starts 8 bytes later, the content of a MOV box 4 bytes later); -1 when absent.
inline int64_t CodeAt(const fixture::Bytes& bytes, std::string_view code, int nth = 0)
{
    auto it = bytes.begin();
    while ((it = std::search(it, bytes.end(), code.begin(), code.end())) != bytes.end()) {
        if (nth-- == 0)
            return it - bytes.begin();
        ++it;
    }
    return -1;
}

// Where the data of the nth AVI chunk with this code starts, or the content of the nth MOV box.
inline uint64_t AviDataAt(const fixture::Bytes& file, std::string_view code, int nth = 0)
{
    return static_cast<uint64_t>(CodeAt(file, code, nth) + 8);
}

inline uint64_t MovContentAt(const fixture::Bytes& file, std::string_view code, int nth = 0)
{
    return static_cast<uint64_t>(CodeAt(file, code, nth) + 4);
}

// The record of the walk tests' plain clip: 640x480, 3 s, no telemetry.
inline ClipInfo Plain(const fixture::Bytes& file)
{
    ClipInfo c;
    c.width = 640;
    c.height = 480;
    c.durationMs = 3000;
    c.duration = 3;
    c.fileSize = file.size();
    return c;
}

// One case of a walk table: a file and the whole record expected from it (nothing: -1).
struct WalkRow {
    const char* name;
    fixture::Bytes file;
    std::function<std::optional<ClipInfo>(const fixture::Bytes&)> expected;
};

inline const auto kFails = [](const fixture::Bytes&) { return std::optional<ClipInfo>(); };

template <class Parser>
void CheckRows(const std::vector<WalkRow>& rows)
{
    for (const WalkRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ParseBytes<Parser>(row.file), row.expected(row.file));
    }
}
