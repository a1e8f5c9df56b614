/*
 * Makes a fresh P-256 key and an X.509 certificate signed with that same key, then turns both into
 * PEM text through an OpenSSL memory buffer. The OpenSSL objects live in owning pointers for the
 * length of the constructor, and what remains afterwards is the two strings.
 */
#include "support/SelfSignedCertificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>

namespace Engine {

namespace {

constexpr long ValidSeconds = 3600;

template<typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

std::string ToPem(const auto& write)
{
    const Owned<BIO> memory(BIO_new(BIO_s_mem()), BIO_free_all);
    write(memory.get());
    char* text = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &text);
    // Copied by length before `memory` is freed, as `text` points into the buffer's own storage.
    return {text, text + size};
}

} // namespace

SelfSignedCertificate::SelfSignedCertificate(const std::string& subject)
{
    const Owned<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const Owned<X509> x509(X509_new(), X509_free);
    const Owned<X509_EXTENSION> names(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, subject.c_str()),
                                      X509_EXTENSION_free);
    X509_NAME* name = X509_get_subject_name(x509.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Test"), -1, -1, 0);
    X509_set_version(x509.get(), X509_VERSION_3);
    // The issuer is the subject itself, which is what makes the certificate self-signed.
    X509_set_issuer_name(x509.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -ValidSeconds);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), ValidSeconds);
    X509_add_ext(x509.get(), names.get(), -1);
    X509_set_pubkey(x509.get(), key.get());
    // Signed last, since the signature covers the fields set above.
    X509_sign(x509.get(), key.get(), EVP_sha256());

    certificate = ToPem([&](BIO* out) { PEM_write_bio_X509(out, x509.get()); });
    privateKey =
        ToPem([&](BIO* out) { PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
}

} // namespace Engine
