#pragma once

#include <string>
#include <string_view>

namespace Trellis {

/// AES-128-CBC under a key and a vector derived from a password and a salt. The vector is fixed, as the stored
/// preferences require, so equal texts give equal cipher texts.
class Encryptor {
public:
    /// Throws when the salt has fewer than 8 bytes.
    Encryptor(std::string_view password, std::string_view salt);

    /// Starts deriving the key of a password and a salt on a worker thread, so that the first encryptor made with them
    /// finds it ready: the start derives the preferences' key while the window opens. Main thread only.
    static void Prepare(std::string_view password, std::string_view salt);

    std::string EncryptBytes(std::string_view plain) const;
    /// Throws when the padding is wrong, as it is under another password.
    std::string DecryptBytes(std::string_view cipher) const;
    /// Gives Base64.
    std::string Encrypt(std::string_view text) const;
    std::string Decrypt(std::string_view base64) const;

private:
    std::string key;
    std::string vector;
};

} // namespace Trellis
