#include "sandbox/frame/Secrets.h"

#include "engine/core/Crypto.h"

namespace Sandbox {

namespace Crypto = Engine::Crypto;

constexpr std::size_t SecretBytes = 16;
constexpr std::size_t PasswordHashBytes = 20;
constexpr int PasswordRounds = 50'000;

std::string NewSecret()
{
    return Crypto::ToHex(Crypto::RandomBytes(SecretBytes));
}

std::string Digest(std::string_view bytes)
{
    return Crypto::ToHex(Crypto::Sha256(bytes));
}

std::string HashPassword(std::string_view password, std::string_view salt)
{
    return Crypto::ToHex(Crypto::Pbkdf2(password, salt, PasswordRounds, PasswordHashBytes));
}

} // namespace Sandbox
