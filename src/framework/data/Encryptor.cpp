#include "framework/data/Encryptor.h"

#include "engine/core/Crypto.h"
#include "framework/Prelude.h"

namespace Trellis {

namespace {

constexpr int Iterations = 1000;
constexpr std::size_t ShortestSalt = 8;

} // namespace

Encryptor::Encryptor(std::string_view password, std::string_view salt)
{
    if (salt.size() < ShortestSalt)
        throw Error("The salt must have at least {0} bytes.", ShortestSalt);
    const std::string derived = Crypto::Pbkdf2(password, salt, Iterations, Crypto::AesKeySize + Crypto::AesBlockSize);
    key = derived.substr(0, Crypto::AesKeySize);
    vector = derived.substr(Crypto::AesKeySize);
}

std::string Encryptor::EncryptBytes(std::string_view plain) const
{
    return Crypto::EncryptCbc(plain, key, vector);
}

std::string Encryptor::DecryptBytes(std::string_view cipher) const
{
    return Crypto::DecryptCbc(cipher, key, vector);
}

std::string Encryptor::Encrypt(std::string_view text) const
{
    return Crypto::ToBase64(EncryptBytes(text));
}

std::string Encryptor::Decrypt(std::string_view base64) const
{
    if (const auto cipher = Crypto::FromBase64(base64))
        return DecryptBytes(*cipher);
    throw Error("The text is not Base64.");
}

} // namespace Trellis
