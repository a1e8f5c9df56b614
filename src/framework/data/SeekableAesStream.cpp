#include "framework/data/SeekableAesStream.h"

#include <algorithm>

namespace Trellis {

SeekableAesStream::SeekableAesStream(std::streambuf& baseStream, std::string_view password, std::string_view salt)
    : baseStream(baseStream),
      cipher(password, salt),
      position(std::max<std::int64_t>(baseStream.pubseekoff(0, std::ios_base::cur, std::ios_base::in), 0))
{}

std::size_t SeekableAesStream::Read(std::span<char> buffer)
{
    Turn(Side::Reading);
    const auto count = static_cast<std::size_t>(baseStream.sgetn(buffer.data(), std::ssize(buffer)));
    Cipher(buffer.first(count));
    return count;
}

void SeekableAesStream::Write(std::span<char> buffer)
{
    Turn(Side::Writing);
    Cipher(buffer);
    if (baseStream.sputn(buffer.data(), std::ssize(buffer)) != std::ssize(buffer))
        throw Error("The stream cannot be written.");
}

std::int64_t SeekableAesStream::Seek(std::int64_t offset, std::ios_base::seekdir origin)
{
    const std::int64_t reached =
        origin == std::ios_base::cur ? baseStream.pubseekpos(position + offset) : baseStream.pubseekoff(offset, origin);
    if (reached < 0)
        throw Error("The stream cannot seek there.");
    lastUsed = Side::Both;
    return position = reached;
}

void SeekableAesStream::Turn(Side side)
{
    if (lastUsed == side)
        return;
    const auto which = side == Side::Reading ? std::ios_base::in : std::ios_base::out;
    if (lastUsed != Side::Both && baseStream.pubseekpos(position, which) < 0)
        throw Error("The stream cannot seek there.");
    lastUsed = side;
}

std::int64_t SeekableAesStream::Length()
{
    const std::int64_t before = position;
    const std::int64_t length = Seek(0, std::ios_base::end);
    Seek(before);
    return length;
}

void SeekableAesStream::Flush()
{
    baseStream.pubsync();
}

void SeekableAesStream::Cipher(std::span<char> bytes)
{
    cipher.Apply(bytes, static_cast<std::uint64_t>(position));
    position += std::ssize(bytes);
}

} // namespace Trellis
