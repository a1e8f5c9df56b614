#pragma once

#include <string>

namespace Engine {

/// A fresh TLS certificate and its key, as PEM text.
struct SelfSignedCertificate {
    /// `subject` is what the certificate is valid for, such as "IP:127.0.0.1" or "DNS:example.org".
    explicit SelfSignedCertificate(const std::string& subject);

    std::string certificate;
    std::string privateKey;
};

} // namespace Engine
