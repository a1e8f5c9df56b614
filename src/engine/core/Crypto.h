#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Digests, ciphers, key derivation and text encodings of bytes. Bytes travel in strings. Usable from any thread.
namespace Engine::Crypto {
constexpr std::size_t AesKeySize = 16;
constexpr std::size_t AesBlockSize = 16;

/// Opens the cipher library and looks up its ciphers, as their first use does: a worker can take that from the main
/// thread's first decryption.
void PrepareCiphers();

/// Raw digests; pass one to ToHex for its usual text.
std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);

/// A SHA-256 digest of bytes that come in pieces, so that they need never be held whole.
class Sha256Digest {
public:
    Sha256Digest();
    ~Sha256Digest();

    void Add(std::string_view bytes);
    /// The raw digest of all that was added. Nothing may be added after it.
    std::string Finish();

private:
    struct Context;
    std::unique_ptr<Context> context;
};

std::uint32_t Crc32(std::string_view bytes);

/// PBKDF1 with SHA-1 (RFC 8018, 5.1). `size` is at most 20.
std::string Pbkdf1(std::string_view password, std::string_view salt, int iterations, std::size_t size);

/// PBKDF2 with HMAC-SHA1 (RFC 8018, 5.2).
std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations, std::size_t size);

/// AES-128-CBC with PKCS#7 padding. Throws an Error unless the key and the vector have 16 bytes.
std::string EncryptCbc(std::string_view plain, std::string_view key, std::string_view vector);

/// The reverse of EncryptCbc. Throws an Error if the length or the padding is wrong, as with a wrong key.
std::string DecryptCbc(std::string_view cipher, std::string_view key, std::string_view vector);

/// AES-128 on single blocks (ECB, no padding) under one key: the part from which other modes are built.
class BlockCipher {
public:
    explicit BlockCipher(std::string_view key);
    ~BlockCipher();

    /// Encrypts whole blocks in place.
    void Encrypt(std::span<char> blocks);

private:
    struct Context;
    std::unique_ptr<Context> context;
};

/// Bytes from the system's secure generator.
std::string RandomBytes(std::size_t count);

/// A random (version 4) UUID in lower case, with dashes.
std::string NewUuid();

/// Standard alphabet, padded.
std::string ToBase64(std::string_view bytes);

/// Nothing unless the text is padded Base64 of the standard alphabet. White space is skipped.
std::optional<std::string> FromBase64(std::string_view text);

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);

/// Nothing unless the text is pairs of hexadecimal digits, in either case.
std::optional<std::string> FromHex(std::string_view text);
} // namespace Engine::Crypto
