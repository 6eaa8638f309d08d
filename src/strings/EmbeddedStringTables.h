#pragma once

#include <cstddef>
#include <cstdint>

// The files of res/strings as they are embedded at build time (EmbedStringTables.cmake writes
// the definitions): one UTF-8 text per language identifier the table is stored under.
struct EmbeddedStringTable {
    std::uint16_t languageId;
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedStringTable kEmbeddedStringTables[];
extern const std::size_t kEmbeddedStringTableCount;
