/*
 * Times reading 4 MiB through the seekable AES stream against decrypting as many bytes with one
 * bare OpenSSL context in CTR mode.
 */
#include "support/Figure.h"

#include "framework/data/SeekableAesStream.h"

#include <openssl/evp.h>

#include <sstream>

FIGURE("decrypt", 4)
{
    std::string bytes(4 << 20, 'x');
    std::stringbuf base(bytes);
    Trellis::SeekableAesStream stream(base, "password", "salt");

    const unsigned char key[16] = {};
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    EVP_DecryptInit(context.get(), EVP_aes_128_ctr(), key, key);
    return Bench::Ratio(
        [&] {
            stream.Seek(0);
            stream.Read(bytes);
        },
        [&] {
            int size = 0;
            // `base` holds its own copy of the string, so this reads one block of memory and
            // writes another. The context's counter runs on from pass to pass, while the stream
            // seeks back to 0.
            EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(bytes.data()), &size,
                              reinterpret_cast<const unsigned char*>(base.view().data()),
                              static_cast<int>(bytes.size()));
        },
        {.threadTime = true});
}
