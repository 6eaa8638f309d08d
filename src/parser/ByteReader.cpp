/*
 * Turns a file or a span of memory into whole values of a stated byte order. A source answers a
 * read at an offset with as many bytes as it has, and ByteReader turns a short count into
 * ShortReadError. The typed reads all go through ByteReader::read, which moves the position only
 * after success. FileSource changes its window on reads without a lock, so threads must not read
 * from one source at the same time.
 */
#include "parser/ByteReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

ShortReadError::ShortReadError(uint64_t offset, uint64_t wanted, int error)
    : std::runtime_error("short read of " + std::to_string(wanted) + " bytes at offset " +
                         std::to_string(offset)),
      offset_(offset), error_(error)
{
}

std::string FourCC::ToString() const
{
    std::string text;
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, as the characters stand in the file: 0x70797466 gives "ftyp".
        const auto c = static_cast<unsigned char>(value >> (8 * i));
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            text += "\\x";
            text += hex[c >> 4];
            text += hex[c & 15];
        }
    }
    return text;
}

size_t MemorySource::ReadAt(uint64_t offset, uint8_t* dst, size_t n)
{
    if (offset >= bytes_.size())
        return 0;
    // The offset is below the size here, so the subtraction cannot wrap: 10 bytes asked at offset
    // 95 of 100 give 5.
    const size_t count = static_cast<size_t>(std::min<uint64_t>(n, bytes_.size() - offset));
    std::memcpy(dst, bytes_.data() + offset, count);
    return count;
}

std::unique_ptr<FileSource> FileSource::Open(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    // Checked on the open descriptor, not the path, so the file examined is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileSource>(new FileSource(fd, status));
}

// Takes over fd, which the destructor closes. The status is not refreshed, so Size() stays as it
// was at opening.
FileSource::FileSource(int fd, const struct stat& status) : fd_(fd), status_(status) {}

FileSource::~FileSource()
{
    ::close(fd_);
}

size_t FileSource::ReadDirect(uint64_t offset, uint8_t* dst, size_t n)
{
    size_t done = 0;
    while (done < n) {
        // pread may return fewer bytes than asked before the end of the file, hence the loop; only
        // a result of 0 means the end.
        const ssize_t got = ::pread(fd_, dst + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ShortReadError(offset, n, errno);
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t FileSource::ReadAt(uint64_t offset, uint8_t* dst, size_t n)
{
    // A larger offset would not fit off_t in the cast below.
    if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
        return 0;
    // Large reads bypass the window and leave its contents valid.
    if (n >= kWindow)
        return ReadDirect(offset, dst, n);
    // The sums cannot wrap, as offset fits off_t and n is below 4096. A read that only partly
    // overlaps the window reloads it from offset: 4 bytes at 4094 do not fit a window of 0 to
    // 4095.
    const bool inside = offset >= windowOffset_ && offset + n <= windowOffset_ + windowSize_;
    if (!inside) {
        windowSize_ = 0; // nothing cached unless the read succeeds
        windowSize_ = ReadDirect(offset, window_.data(), kWindow);
        windowOffset_ = offset;
    }
    // True after a reload that got no bytes, at or past the end of the file.
    if (offset < windowOffset_ || offset >= windowOffset_ + windowSize_)
        return 0;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(n, windowOffset_ + windowSize_ - offset));
    std::memcpy(dst, window_.data() + (offset - windowOffset_), count);
    return count;
}

void ByteReader::skip(uint64_t count)
{
    position_ = count > std::numeric_limits<uint64_t>::max() - position_
                    ? std::numeric_limits<uint64_t>::max()
                    : position_ + count;
}

bool ByteReader::canRead(uint64_t count) const
{
    // Compares with what is left instead of adding, because position_ + count could wrap for a
    // huge count.
    const uint64_t total = size();
    return position_ <= total && count <= total - position_;
}

void ByteReader::read(uint8_t* dst, size_t count)
{
    if (!canRead(count) || source_.ReadAt(position_, dst, count) != count)
        throw ShortReadError(position_, count);
    position_ += count;
}

std::vector<uint8_t> ByteReader::bytes(size_t count)
{
    // Checked before the allocation, so that a damaged length cannot claim memory for more bytes
    // than the source holds.
    if (!canRead(count))
        throw ShortReadError(position_, count);
    std::vector<uint8_t> out(count);
    read(out.data(), count);
    return out;
}

namespace {

// Shifts make the result independent of the machine's own byte order: bytes 12 34 (hex) give
// 0x3412 little-endian and 0x1234 big-endian.
template <size_t N>
uint64_t Assemble(const uint8_t (&b)[N], bool littleEndian)
{
    uint64_t v = 0;
    for (size_t i = 0; i < N; ++i)
        v |= static_cast<uint64_t>(b[littleEndian ? i : N - 1 - i]) << (8 * i);
    return v;
}

} // namespace

uint8_t ByteReader::u8()
{
    uint8_t b[1];
    read(b, 1);
    return b[0];
}

uint16_t ByteReader::u16le()
{
    uint8_t b[2];
    read(b, 2);
    return static_cast<uint16_t>(Assemble(b, true));
}

uint16_t ByteReader::u16be()
{
    uint8_t b[2];
    read(b, 2);
    return static_cast<uint16_t>(Assemble(b, false));
}

uint32_t ByteReader::u32le()
{
    uint8_t b[4];
    read(b, 4);
    return static_cast<uint32_t>(Assemble(b, true));
}

uint32_t ByteReader::u32be()
{
    uint8_t b[4];
    read(b, 4);
    return static_cast<uint32_t>(Assemble(b, false));
}

int32_t ByteReader::i32le()
{
    return static_cast<int32_t>(u32le());
}

double ByteReader::f64le()
{
    uint8_t b[8];
    read(b, 8);
    return std::bit_cast<double>(Assemble(b, true));
}

FourCC ByteReader::fourcc()
{
    // Little-endian even where the numbers around it are big-endian, because FourCC::Of puts the
    // first character in the lowest byte.
    return FourCC{u32le()};
}
