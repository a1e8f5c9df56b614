#include "framework/data/SeekableAesStream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <sstream>

namespace Trellis {

namespace {

constexpr int KeyIterations = 100;
constexpr std::size_t BlockSize = Crypto::AesBlockSize;
/// The keystream is made this many blocks at a time, which lets the processor pipeline them.
constexpr std::size_t BatchBlocks = 256;

static_assert(std::endian::native == std::endian::little, "Counter blocks are little-endian.");

void ExclusiveOr(std::span<char> bytes, const char* keystream)
{
    std::size_t index = 0;
    for (std::uint64_t word, key; index + sizeof word <= bytes.size(); index += sizeof word) {
        std::memcpy(&word, bytes.data() + index, sizeof word);
        std::memcpy(&key, keystream + index, sizeof key);
        word ^= key;
        std::memcpy(bytes.data() + index, &word, sizeof word);
    }
    for (; index < bytes.size(); ++index)
        bytes[index] ^= keystream[index];
}

} // namespace

SeekableAesStream::SeekableAesStream(std::streambuf& baseStream, std::string_view password, std::string_view salt)
    : baseStream(baseStream), encryptor(Crypto::Pbkdf1(password, salt, KeyIterations, Crypto::AesKeySize)),
      position(std::max<std::int64_t>(baseStream.pubseekoff(0, std::ios_base::cur, std::ios_base::in), 0))
{}

std::string SeekableAesStream::Transform(std::string bytes, std::string_view password, std::string_view salt)
{
    std::stringbuf unused;
    SeekableAesStream(unused, password, salt).Cipher(bytes);
    return bytes;
}

std::size_t SeekableAesStream::Read(std::span<char> buffer)
{
    const auto count = static_cast<std::size_t>(baseStream.sgetn(buffer.data(), std::ssize(buffer)));
    Cipher(buffer.first(count));
    return count;
}

void SeekableAesStream::Write(std::span<char> buffer)
{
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
    return position = reached;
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
    std::array<std::uint64_t, BatchBlocks * 2> counters;
    char* const keystream = reinterpret_cast<char*>(counters.data());
    while (!bytes.empty()) {
        const auto start = static_cast<std::uint64_t>(position);
        const std::size_t skipped = start % BlockSize;
        const std::size_t count = std::min(bytes.size(), BatchBlocks * BlockSize - skipped);
        const std::size_t blocks = (skipped + count + BlockSize - 1) / BlockSize;
        for (std::size_t block = 0; block < blocks; ++block) {
            counters[block * 2] = start / BlockSize + 1 + block;
            counters[block * 2 + 1] = 0;
        }
        encryptor.Encrypt({keystream, blocks * BlockSize});
        ExclusiveOr(bytes.first(count), keystream + skipped);
        bytes = bytes.subspan(count);
        position += static_cast<std::int64_t>(count);
    }
}

} // namespace Trellis
