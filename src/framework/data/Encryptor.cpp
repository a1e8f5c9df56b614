#include "framework/data/Encryptor.h"

#include "engine/core/Crypto.h"
#include "engine/core/Global.h"
#include "engine/core/Workers.h"
#include "framework/Prelude.h"

#include <future>
#include <map>
#include <utility>

namespace Trellis {

namespace {

constexpr int Iterations = 1000;
constexpr std::size_t ShortestSalt = 8;

std::string Derive(std::string_view password, std::string_view salt)
{
    return Crypto::Pbkdf2(password, salt, Iterations, Crypto::AesKeySize + Crypto::AesBlockSize);
}

/// Keys being derived on workers, by password and salt, until an encryptor takes its own.
struct PreparedKeys {
    std::map<std::pair<std::string, std::string>, std::future<std::string>> keys;
};

} // namespace

void Encryptor::Prepare(std::string_view password, std::string_view salt)
{
    auto& keys = Global<PreparedKeys>().keys;
    std::pair<std::string, std::string> name{password, salt};
    if (salt.size() < ShortestSalt || keys.contains(name))
        return;
    keys.emplace(std::move(name), Workers::Run([password = std::string(password), salt = std::string(salt)] {
                     // The key's first use decrypts the settings, whose cipher is looked up here too: the cipher
                     // library is opened here, off the main thread.
                     Crypto::PrepareCiphers();
                     return Derive(password, salt);
                 }));
}

Encryptor::Encryptor(std::string_view password, std::string_view salt)
{
    if (salt.size() < ShortestSalt)
        throw Error("The salt must have at least {0} bytes.", ShortestSalt);
    auto& keys = Global<PreparedKeys>().keys;
    const auto prepared = keys.find(std::pair<std::string, std::string>(password, salt));
    std::string derived;
    if (prepared == keys.end()) {
        derived = Derive(password, salt);
    } else {
        derived = prepared->second.get();
        keys.erase(prepared);
    }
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
