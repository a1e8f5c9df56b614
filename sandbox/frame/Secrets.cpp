/*
 * Builds the sandbox's tokens, digests, signatures and password hashes on the engine's raw-byte
 * functions, and turns each result into hexadecimal text, two characters a byte, as its last step.
 */
#include "sandbox/frame/Secrets.h"

#include "engine/core/Crypto.h"

namespace Sandbox {

namespace Crypto = Engine::Crypto;

constexpr std::size_t SecretBytes = 16;
constexpr std::size_t PasswordHashBytes = 20;
// The hash does not record its rounds or length, so after a change to either, the same password
// and salt no longer give the earlier hash.
constexpr int PasswordRounds = 50'000;

std::string NewSecret()
{
    return Crypto::ToHex(Crypto::RandomBytes(SecretBytes));
}

std::string Digest(std::string_view bytes)
{
    return Crypto::ToHex(Crypto::Sha256(bytes));
}

std::string Sign(std::string_view key, std::string_view data)
{
    constexpr std::size_t Block = 64;
    // A key of 70 bytes becomes its 32-byte digest, and is then filled with zeros to 64 like any
    // shorter key.
    std::string padded = key.size() > Block ? Crypto::Sha256(key) : std::string(key);
    padded.resize(Block, '\0');
    std::string inner(Block, '\0');
    std::string outer(Block, '\0');
    for (std::size_t i = 0; i < Block; ++i) {
        inner[i] = static_cast<char>(padded[i] ^ 0x36);
        outer[i] = static_cast<char>(padded[i] ^ 0x5c);
    }
    inner.append(data);
    // The inner digest goes in as raw bytes; as hexadecimal text it would give a different
    // signature.
    return Crypto::ToHex(Crypto::Sha256(outer + Crypto::Sha256(inner)));
}

bool SameSecret(std::string_view one, std::string_view other)
{
    // Also keeps the loop below from reading past the end of a shorter `other`.
    if (one.size() != other.size())
        return false;
    unsigned char difference = 0;
    // Gathers the differing bits over the whole length instead of stopping at the first: "a"
    // against "c" leaves 2, and equal texts leave 0.
    for (std::size_t i = 0; i < one.size(); ++i)
        difference |= static_cast<unsigned char>(one[i] ^ other[i]);
    return difference == 0;
}

std::string HashPassword(std::string_view password, std::string_view salt)
{
    return Crypto::ToHex(Crypto::Pbkdf2(password, salt, PasswordRounds, PasswordHashBytes));
}

} // namespace Sandbox
