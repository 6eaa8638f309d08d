#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

// A read that could not be completed: the bytes end before the requested range, or the
// device reported an error. Carries the offset at which the read started and, for a device
// error, the system's error number (0 when the bytes just end).
class ShortReadError : public std::runtime_error {
public:
    ShortReadError(uint64_t offset, uint64_t wanted, int error = 0);
    uint64_t offset() const { return offset_; }
    int error() const { return error_; }

private:
    uint64_t offset_;
    int error_;
};

// A four-character code, compared as the little-endian 32-bit value of its bytes.
struct FourCC {
    uint32_t value = 0;

    static constexpr FourCC Of(const char (&text)[5])
    {
        return FourCC{static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
                      static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
                      static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
                      static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24};
    }
    // The four bytes as text, non-printable bytes as "\xNN".
    std::string ToString() const;
    bool operator==(const FourCC&) const = default;
};

// Random-access bytes: a file or a span of memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Copies up to n bytes at offset into dst; returns how many were copied (fewer only at the
    // end). Throws ShortReadError when the device fails.
    virtual size_t ReadAt(uint64_t offset, uint8_t* dst, size_t n) = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint64_t Size() const override { return bytes_.size(); }
    size_t ReadAt(uint64_t offset, uint8_t* dst, size_t n) override;

private:
    std::span<const uint8_t> bytes_;
};

// A regular file opened read-only and non-blocking (so that a FIFO or device never blocks the
// open), read through a small window so that scans of 4-byte steps cost few system calls.
class FileSource final : public ByteSource {
public:
    // nullptr when the path cannot be opened or is not a regular file.
    static std::unique_ptr<FileSource> Open(const std::filesystem::path& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    uint64_t Size() const override { return static_cast<uint64_t>(status_.st_size); }
    size_t ReadAt(uint64_t offset, uint8_t* dst, size_t n) override;
    const struct stat& Status() const { return status_; }

private:
    FileSource(int fd, const struct stat& status);
    size_t ReadDirect(uint64_t offset, uint8_t* dst, size_t n);

    static constexpr size_t kWindow = 4096;
    int fd_;
    struct stat status_;
    std::array<uint8_t, kWindow> window_;
    size_t windowSize_ = 0; // bytes of window_ that hold the file from windowOffset_ on
    uint64_t windowOffset_ = 0;
};

// Sequential reads with explicit byte order over a ByteSource. Every read either returns the
// whole value or throws ShortReadError; the position may be moved past the end (a later read
// there throws).
class ByteReader {
public:
    explicit ByteReader(ByteSource& source) : source_(source) {}

    uint64_t position() const { return position_; }
    uint64_t size() const { return source_.Size(); }
    void seek(uint64_t position) { position_ = position; }
    void skip(uint64_t count); // saturates instead of wrapping
    // True when count more bytes can be read at the position.
    bool canRead(uint64_t count) const;

    void read(uint8_t* dst, size_t count);
    std::vector<uint8_t> bytes(size_t count);
    uint8_t u8();
    uint16_t u16le();
    uint16_t u16be();
    uint32_t u32le();
    uint32_t u32be();
    int32_t i32le();
    double f64le();
    FourCC fourcc();

private:
    ByteSource& source_;
    uint64_t position_ = 0;
};
