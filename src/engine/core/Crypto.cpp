/*
 * Computes digests, runs AES-128, derives keys, draws random bytes and converts bytes to text and
 * back. OpenSSL is reached through Ssl(), which holds functions looked up at run time, while the
 * checksum comes from zlib. Strings pass to OpenSSL through In, Out and Length, and Check turns
 * its failure codes into an Error. Malformed text is treated otherwise: the decoders return
 * nothing. The two classes with state keep an OpenSSL context between calls, set up in their
 * constructors.
 */
#include "engine/core/Crypto.h"

#include "engine/core/Error.h"
#include "engine/core/SystemLibrary.h"

#include <algorithm>
#include <limits>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

namespace Engine::Crypto {
namespace {

/// OpenSSL's functions that these call. The library is opened by the first thread to need it, which at the start is the
/// worker that derives the settings' key while the window opens, and it reads its configuration then.
struct OpenSsl {
    // The members below are initialised before this body runs, so the library is open and the
    // entry found by the time it is called.
    OpenSsl() { this->OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr); }

    // First, since the entries are found in the order declared.
    SystemLibrary library{"libcrypto.so." + std::to_string(OPENSSL_SHLIB_VERSION)};
    ENGINE_LIBRARY_ENTRY(library, OPENSSL_init_crypto);
    ENGINE_LIBRARY_ENTRY(library, EVP_CIPHER_CTX_free);
    ENGINE_LIBRARY_ENTRY(library, EVP_CIPHER_CTX_new);
    ENGINE_LIBRARY_ENTRY(library, EVP_CIPHER_CTX_set_padding);
    ENGINE_LIBRARY_ENTRY(library, EVP_CIPHER_fetch);
    ENGINE_LIBRARY_ENTRY(library, EVP_CIPHER_free);
    ENGINE_LIBRARY_ENTRY(library, EVP_CIPHER_get_iv_length);
    ENGINE_LIBRARY_ENTRY(library, EVP_CipherFinal_ex);
    ENGINE_LIBRARY_ENTRY(library, EVP_CipherInit_ex);
    ENGINE_LIBRARY_ENTRY(library, EVP_CipherUpdate);
    ENGINE_LIBRARY_ENTRY(library, EVP_DecodeBlock);
    ENGINE_LIBRARY_ENTRY(library, EVP_Digest);
    ENGINE_LIBRARY_ENTRY(library, EVP_DigestFinal_ex);
    ENGINE_LIBRARY_ENTRY(library, EVP_DigestInit_ex);
    ENGINE_LIBRARY_ENTRY(library, EVP_DigestUpdate);
    ENGINE_LIBRARY_ENTRY(library, EVP_EncodeBlock);
    ENGINE_LIBRARY_ENTRY(library, EVP_MD_CTX_free);
    ENGINE_LIBRARY_ENTRY(library, EVP_MD_CTX_new);
    ENGINE_LIBRARY_ENTRY(library, EVP_MD_get_size);
    ENGINE_LIBRARY_ENTRY(library, EVP_aes_128_cbc);
    ENGINE_LIBRARY_ENTRY(library, EVP_aes_128_ecb);
    ENGINE_LIBRARY_ENTRY(library, EVP_md5);
    ENGINE_LIBRARY_ENTRY(library, EVP_sha1);
    ENGINE_LIBRARY_ENTRY(library, EVP_sha256);
    ENGINE_LIBRARY_ENTRY(library, OPENSSL_hexchar2int);
    ENGINE_LIBRARY_ENTRY(library, PKCS5_PBKDF2_HMAC_SHA1);
    ENGINE_LIBRARY_ENTRY(library, RAND_bytes);
};

/// Thread-safe: a second thread waits for the first one's opening.
const OpenSsl& Ssl()
{
    // Built on the first call. If the construction throws, the next call tries it again.
    static const OpenSsl library;
    return library;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The values are the ones that OpenSSL expects.
enum class Direction {
    Decrypt = 0,
    Encrypt = 1,
};

const unsigned char* In(std::string_view bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::span<char> bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// OpenSSL takes these lengths as int. The limit is half its range because output can be longer
// than input: 1,073,741,823 bytes still fit with a padding block, or as 1,431,655,764 characters
// of Base64.
int Length(std::size_t size)
{
    if (size > std::numeric_limits<int>::max() / 2)
        throw Error("{0} bytes are too many to process at once", size);
    return static_cast<int>(size);
}

// Only 1 counts as success, so 0 and negative codes both throw. `action` completes the sentence
// that starts with "Cannot".
void Check(int result, std::string_view action)
{
    if (result != 1)
        throw Error("Cannot {0}", action);
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes)
{
    std::string digest(static_cast<std::size_t>(Ssl().EVP_MD_get_size(algorithm)), '\0');
    Check(Ssl().EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, algorithm, nullptr), "compute a digest");
    return digest;
}

CipherContext StartCipher(const EVP_CIPHER* mode, Direction direction, std::string_view key, std::string_view vector)
{
    // The vector must be as long as the mode wants: 16 bytes for CBC and none for ECB, which is
    // why BlockCipher can pass an empty one. OpenSSL gets bare pointers and would read past the
    // end of a shorter string.
    if (key.size() != AesKeySize || Length(vector.size()) != Ssl().EVP_CIPHER_get_iv_length(mode))
        throw Error("An AES-128 key and its vector have {0} bytes each", AesKeySize);
    CipherContext context(Ssl().EVP_CIPHER_CTX_new(), Ssl().EVP_CIPHER_CTX_free);
    Check(Ssl().EVP_CipherInit_ex(context.get(), mode, nullptr, In(key), In(vector), static_cast<int>(direction)),
          "start the cipher");
    return context;
}

std::string RunCbc(Direction direction, std::string_view input, std::string_view key, std::string_view vector)
{
    const CipherContext context = StartCipher(Ssl().EVP_aes_128_cbc(), direction, key, vector);
    // One block more than the input leaves room for the padding. Encrypting 20 bytes: the buffer
    // has 36, Update writes 16, Final adds 16 with the padding, and the string is cut to 32.
    std::string output(input.size() + AesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    Check(Ssl().EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Length(input.size())), "run the cipher");
    // Final continues where Update stopped. When decrypting it also strips the padding, and fails
    // if the input was not whole blocks or the padding is malformed.
    Check(Ssl().EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail),
          "decrypt: the key is wrong or the data damaged");
    output.resize(static_cast<std::size_t>(body + tail));
    return output;
}
} // namespace

std::string Md5(std::string_view bytes)
{
    return Digest(Ssl().EVP_md5(), bytes);
}

std::string Sha1(std::string_view bytes)
{
    return Digest(Ssl().EVP_sha1(), bytes);
}

std::string Sha256(std::string_view bytes)
{
    return Digest(Ssl().EVP_sha256(), bytes);
}

struct Sha256Digest::Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest{Ssl().EVP_MD_CTX_new(), Ssl().EVP_MD_CTX_free};
};

Sha256Digest::Sha256Digest() : context(std::make_unique<Context>())
{
    // A null context ends the test before OpenSSL is called, and Check then receives 0.
    Check(context->digest && Ssl().EVP_DigestInit_ex(context->digest.get(), Ssl().EVP_sha256(), nullptr),
          "start a digest");
}

// Defined here because destroying the unique_ptr needs the complete Context, which the header only
// declares.
Sha256Digest::~Sha256Digest() = default;

void Sha256Digest::Add(std::string_view bytes)
{
    Check(Ssl().EVP_DigestUpdate(context->digest.get(), bytes.data(), bytes.size()), "compute a digest");
}

std::string Sha256Digest::Finish()
{
    std::string digest(static_cast<std::size_t>(Ssl().EVP_MD_get_size(Ssl().EVP_sha256())), '\0');
    Check(Ssl().EVP_DigestFinal_ex(context->digest.get(), Out(digest), nullptr), "compute a digest");
    return digest;
}

std::uint32_t Crc32(std::string_view bytes)
{
    return static_cast<std::uint32_t>(crc32_z(0, In(bytes), bytes.size()));
}

std::string Pbkdf1(std::string_view password, std::string_view salt, int iterations, std::size_t size)
{
    // This is the first iteration, so the loop starts at 1 and rehashes the 20-byte result for the
    // others. With `iterations` of 3, SHA-1 runs three times; with 1 or less, once.
    std::string key = Sha1(std::string(password).append(salt));
    if (size > key.size())
        throw Error("PBKDF1 gives at most {0} bytes", key.size());
    for (int round = 1; round < iterations; ++round)
        key = Sha1(key);
    key.resize(size);
    return key;
}

// The fetched cipher is released at once, since only the side effect is wanted. A failed fetch
// throws nothing here, as EVP_CIPHER_free accepts null.
void PrepareCiphers()
{
    // The first look-up of a cipher makes every cipher of the provider at once, and later ones find them made.
    Ssl().EVP_CIPHER_free(Ssl().EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
}

std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations, std::size_t size)
{
    std::string key(size, '\0');
    Check(Ssl().PKCS5_PBKDF2_HMAC_SHA1(password.data(), Length(password.size()), In(salt), Length(salt.size()),
                                       iterations, Length(size), Out(key)),
          "derive a key");
    return key;
}

std::string EncryptCbc(std::string_view plain, std::string_view key, std::string_view vector)
{
    return RunCbc(Direction::Encrypt, plain, key, vector);
}

std::string DecryptCbc(std::string_view cipher, std::string_view key, std::string_view vector)
{
    return RunCbc(Direction::Decrypt, cipher, key, vector);
}

struct BlockCipher::Context {
    CipherContext cipher;
};

BlockCipher::BlockCipher(std::string_view key)
    : context(std::make_unique<Context>(StartCipher(Ssl().EVP_aes_128_ecb(), Direction::Encrypt, key, {})))
{
    // Without padding, whole blocks in give equally many out, and no Final call is needed.
    Ssl().EVP_CIPHER_CTX_set_padding(context->cipher.get(), 0);
}

BlockCipher::~BlockCipher() = default;

void BlockCipher::Encrypt(std::span<char> blocks)
{
    // A partial block would stay behind in the context and shift the blocks of the next call.
    if (blocks.size() % AesBlockSize != 0)
        throw Error("{0} bytes are not a whole number of blocks", blocks.size());
    int written = 0;
    Check(Ssl().EVP_CipherUpdate(context->cipher.get(), Out(blocks), &written, Out(blocks), Length(blocks.size())),
          "run the cipher");
}

std::string RandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // The string is all zeros until this succeeds, so a failure has to throw.
    Check(Ssl().RAND_bytes(Out(bytes), Length(count)), "draw random bytes");
    return bytes;
}

std::string NewUuid()
{
    // The version and the variant, as RFC 4122, 4.4 places them.
    std::string bytes = RandomBytes(16);
    // The low bits stay and the high ones are set: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8
    // becomes 0xBF.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text = ToHex(bytes);
    // The positions count the dashes already inserted, so they must go in ascending order: 13 is
    // digit 12 moved by one dash, 18 is digit 16 moved by two.
    for (const std::size_t dash : {8U, 13U, 18U, 23U})
        text.insert(dash, 1, '-');
    return text;
}

std::string ToBase64(std::string_view bytes)
{
    // OpenSSL also writes a terminator.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    // Four bytes take (4 + 2) / 3 * 4 = 8 characters and one for the terminator, which the resize
    // cuts off.
    text.resize(static_cast<std::size_t>(Ssl().EVP_EncodeBlock(Out(text), In(bytes), Length(bytes.size()))));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text)
{
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr std::string_view WhiteSpace = " \t\r\n";

    std::string compact(text);
    std::erase_if(compact, [&](char character) { return WhiteSpace.find(character) != std::string_view::npos; });

    // OpenSSL takes padding anywhere and counts it as data, so the shape is checked here.
    const std::size_t digits = std::min(compact.find_first_not_of(Alphabet), compact.size());
    // What follows the leading digits must be padding alone. "QQ==" leaves "==" and passes, while
    // "QQ==QQ==" leaves "==QQ==" and yields nothing.
    const std::string_view padding = std::string_view(compact).substr(digits);
    if (compact.size() % 4 != 0 || !(padding.empty() || padding == "=" || padding == "=="))
        return std::nullopt;

    std::string bytes(compact.size() / 4 * 3, '\0');
    if (Ssl().EVP_DecodeBlock(Out(bytes), In(compact), Length(compact.size())) < 0)
        return std::nullopt;
    // Each padding sign was decoded as a byte of its own: "QQ==" gives 3 bytes, of which 1 stays.
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

std::string ToHex(std::string_view bytes)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // char may be signed, and a negative value would index outside Digits. 0xE3 gives 14 and
        // 3, hence "e3".
        const auto value = static_cast<unsigned char>(byte);
        text += Digits[value / 16];
        text += Digits[value % 16];
    }
    return text;
}

std::optional<std::string> FromHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t index = 0; index < text.size(); index += 2) {
        const int high = Ssl().OPENSSL_hexchar2int(In(text)[index]);
        const int low = Ssl().OPENSSL_hexchar2int(In(text)[index + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "4a" gives 4 * 16 + 10 = 74. Empty text never gets here and gives an empty string, not
        // nothing.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}
} // namespace Engine::Crypto
