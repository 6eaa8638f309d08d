/*
 * Extends a finished MOV or AVI file in place with telemetry elements. Both entry points open the
 * file, check its first eight bytes, build all new bytes in memory and append them in one write.
 * The AVI path then also patches the size in the RIFF header.
 */
#include "ContainerAppend.h"

#include <fstream>
#include <stdexcept>

namespace {

void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutType(std::vector<uint8_t>& out, const std::string& type)
{
    // Checked before anything is written: a type of another length would shift the fields behind
    // it for a reader.
    if (type.size() != 4)
        throw std::logic_error("element type must have four characters: " + type);
    out.insert(out.end(), type.begin(), type.end());
}

std::fstream OpenForUpdate(const std::filesystem::path& file)
{
    // Opening for both reading and writing keeps the existing content and fails if the file is
    // missing, instead of creating it.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot open " + file.string());
    return f;
}

void AppendBytes(std::fstream& f, const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    // Besides finding the end, the seek is required between reading and writing on the same
    // stream.
    f.seekp(0, std::ios::end);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check so that an error in writing out the buffer is noticed too.
    f.flush();
    if (!f)
        throw std::runtime_error("cannot write " + file.string());
}

std::vector<uint8_t> ReadHead(std::fstream& f, const std::filesystem::path& file)
{
    std::vector<uint8_t> head(8);
    f.seekg(0);
    f.read(reinterpret_cast<char*>(head.data()), 8);
    // A file shorter than eight bytes also ends up here, since a short read sets the fail state.
    if (!f)
        throw std::runtime_error("cannot read " + file.string());
    return head;
}

} // namespace

void AppendMovBoxes(const std::filesystem::path& file, const std::vector<CameraElement>& elements)
{
    std::fstream f = OpenForUpdate(file);
    const std::vector<uint8_t> head = ReadHead(f, file);
    if (std::string(head.begin() + 4, head.end()) != "ftyp")
        throw std::runtime_error(file.string() + " does not start with an ftyp box");
    std::vector<uint8_t> bytes;
    for (const CameraElement& e : elements) {
        // A box size counts its own 8-byte header: 20 bytes of content give 28.
        PutBe32(bytes, static_cast<uint32_t>(8 + e.content.size()));
        PutType(bytes, e.type);
        bytes.insert(bytes.end(), e.content.begin(), e.content.end());
    }
    AppendBytes(f, file, bytes);
}

void AppendAviChunks(const std::filesystem::path& file, const std::vector<CameraElement>& elements)
{
    const uint64_t oldSize = std::filesystem::file_size(file);
    std::fstream f = OpenForUpdate(file);
    const std::vector<uint8_t> head = ReadHead(f, file);
    // The top byte is widened first, because shifting it by 24 as an int could reach the sign bit.
    const uint32_t riffSize = head[4] | head[5] << 8 | head[6] << 16 | uint32_t(head[7]) << 24;
    // The RIFF size leaves out the first 8 bytes. Requiring an exact match refuses files with data
    // behind the form, where appended chunks would not join it.
    if (std::string(head.begin(), head.begin() + 4) != "RIFF" || riffSize + 8ull != oldSize)
        throw std::runtime_error(file.string() + " is not a single RIFF form");
    std::vector<uint8_t> bytes;
    for (const CameraElement& e : elements) {
        PutType(bytes, e.type);
        // Unlike a box size, a chunk size counts the content alone.
        PutLe32(bytes, static_cast<uint32_t>(e.content.size()));
        bytes.insert(bytes.end(), e.content.begin(), e.content.end());
        if (e.content.size() % 2 != 0)
            throw std::logic_error("odd-sized chunk " + e.type); // would need a pad byte
    }
    AppendBytes(f, file, bytes);
    std::vector<uint8_t> size;
    // A 1000-byte file with 28 bytes appended gets 1020 here. This comes after the append, so the
    // header does not claim chunks that failed to be written.
    PutLe32(size, static_cast<uint32_t>(oldSize + bytes.size() - 8));
    f.seekp(4);
    f.write(reinterpret_cast<const char*>(size.data()), 4);
    f.flush();
    if (!f)
        throw std::runtime_error("cannot write " + file.string());
}
