#pragma once

#include "engine/core/SeekableCipher.h"
#include "framework/Prelude.h"

#include <ios>
#include <span>

namespace Trellis {

/// Enciphers or deciphers another stream with AES-128 in counter mode. A byte's keystream depends only on its
/// position, so a reader may seek anywhere. A wrong password gives noise, not an error.
class SeekableAesStream {
public:
    /// The base must outlive it.
    SeekableAesStream(std::streambuf& baseStream, std::string_view password, std::string_view salt);

    /// Gives the number of bytes read.
    std::size_t Read(std::span<char> buffer);
    /// Enciphers the buffer in place, and writes it. Throws when the base takes less.
    void Write(std::span<char> buffer);
    /// Gives the new position. Throws when the base cannot go there.
    std::int64_t Seek(std::int64_t offset, std::ios_base::seekdir origin = std::ios_base::beg);
    std::int64_t Position() const { return position; }
    std::int64_t Length();
    void Flush();

private:
    enum class Side : std::uint8_t { Both, Reading, Writing };

    void Cipher(std::span<char> bytes);
    /// A buffer keeps apart where it reads and where it writes: the side that was not used last is brought to the
    /// stream's one position before it is used.
    void Turn(Side side);

    std::streambuf& baseStream;
    SeekableCipher cipher;
    std::int64_t position = 0;
    Side lastUsed = Side::Both;
};

} // namespace Trellis
