/*
 * Builds nested RIFF chunks and ISO boxes from the inside out. A parent's constructor turns its
 * children into bytes at once, so size and truncate must be called on a child before it is handed
 * over. The parent's own size field and cut are applied only in bytes().
 */
#include "support/ContainerBuilder.h"

#include <stdexcept>

namespace fixture {

namespace {

Bytes Code(std::string_view code)
{
    if (code.size() != 4)
        throw std::invalid_argument("a four-character code needs four characters");
    return TextBytes(code);
}

// Only shortens: a length at or beyond the end leaves the bytes unchanged.
Bytes Cut(Bytes bytes, const std::optional<size_t>& length)
{
    if (length && *length < bytes.size())
        bytes.resize(*length);
    return bytes;
}

} // namespace

Chunk::Chunk(std::string_view code, Bytes data) : header_(Code(code)), body_(std::move(data)) {}

Chunk::Chunk(std::string_view code, std::string_view listType, const std::vector<Chunk>& children)
    : header_(Code(code)), body_(Code(listType))
{
    // A truncated child adds only the bytes it has left, so the parent's computed size still
    // matches its real content.
    for (const Chunk& c : children) {
        const Bytes b = c.bytes();
        body_.insert(body_.end(), b.begin(), b.end());
    }
}

Chunk Chunk::Raw(Bytes bytes)
{
    Chunk c;
    c.body_ = std::move(bytes);
    return c;
}

Chunk& Chunk::size(uint32_t stored)
{
    size_ = stored;
    return *this;
}

Chunk& Chunk::truncate(size_t length)
{
    truncate_ = length;
    return *this;
}

Bytes Chunk::bytes() const
{
    ByteWriter w;
    // An empty header marks raw bytes, which get no size field, so size() has no effect on them.
    // The cut comes last, so the size field still states the full length.
    if (!header_.empty())
        w.append(header_).u32le(size_.value_or(static_cast<uint32_t>(body_.size())));
    w.append(body_);
    return Cut(w.take(), truncate_);
}

Box::Box(std::string_view type, Bytes content) : type_(Code(type)), content_(std::move(content)) {}

Box::Box(std::string_view type, const std::vector<Box>& children) : Box(type, Bytes{}, children) {}

Box::Box(std::string_view type, Bytes leading, const std::vector<Box>& children)
    : type_(Code(type)), content_(std::move(leading))
{
    for (const Box& b : children) {
        const Bytes bytes = b.bytes();
        content_.insert(content_.end(), bytes.begin(), bytes.end());
    }
}

Box Box::Raw(Bytes bytes)
{
    Box b;
    b.raw_ = true;
    b.content_ = std::move(bytes);
    return b;
}

Box& Box::size(uint32_t stored)
{
    size_ = stored;
    return *this;
}

Box& Box::truncate(size_t length)
{
    truncate_ = length;
    return *this;
}

Bytes Box::bytes() const
{
    ByteWriter w;
    // Unlike a chunk, a box counts its own header: 8 bytes of content give a size of 16, where a
    // chunk stores 8.
    if (!raw_)
        w.u32be(size_.value_or(static_cast<uint32_t>(content_.size() + 8))).append(type_);
    w.append(content_);
    return Cut(w.take(), truncate_);
}

Bytes Join(const std::vector<Bytes>& pieces)
{
    ByteWriter w;
    for (const Bytes& p : pieces)
        w.append(p);
    return w.take();
}

} // namespace fixture
