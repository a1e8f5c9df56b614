/*
 * Compares the digests, key derivations, ciphers and text encodings with fixed known results, then
 * feeds them damaged input. Broken encrypted data or a bad key throws, while malformed text
 * decodes to an empty optional, and callers depend on that difference.
 */
#include "engine/core/Crypto.h"

#include "engine/core/Error.h"
#include "engine/core/SeekableCipher.h"

#include <gtest/gtest.h>

namespace Engine::Crypto {
namespace {
TEST(Crypto, DigestsAndKeysMatchThePublishedVectors)
{
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926);
    EXPECT_EQ(ToHex(Pbkdf2("password", "salt", 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
    EXPECT_EQ(ToHex(Pbkdf1("password", *FromHex("7884010CBC1B66C5"), 1000, 16)), "dc7fc17de96b3e3737e60afd334b0580");
}

TEST(Crypto, CbcPadsAndRefusesDamagedData)
{
    const std::string key = *FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string vector = *FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = *FromHex("6bc1bee22e409f96e93d7e117393172a");
    const std::string cipher = EncryptCbc(plain, key, vector);

    // The plain text fills one 16-byte block exactly, and padding still adds a whole block.
    // Without it, decryption could not tell padding from data.
    ASSERT_EQ(cipher.size(), 32U);
    EXPECT_EQ(ToHex(cipher.substr(0, 16)), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(DecryptCbc(cipher, key, vector), plain);
    EXPECT_THROW(DecryptCbc(cipher.substr(0, 31), key, vector), Error);
    // A wrong key of the right length is noticed through the padding, which no longer decrypts to
    // a valid form.
    EXPECT_THROW(DecryptCbc(cipher, vector, vector), Error);
    EXPECT_THROW(EncryptCbc(plain, "short", vector), Error);
}

TEST(Crypto, EncodingsRoundTripAndRefuseMalformedText)
{
    const std::pair<const char*, const char*> cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    EXPECT_EQ(FromBase64(" Zm\r\n8= "), "fo");
    // These lack padding, have too much, go on after it, begin with it, or use the URL alphabet.
    for (const char* malformed : {"Zg", "Z===", "Zg==Zg==", "=Zm8", "Zm-v"})
        EXPECT_EQ(FromBase64(malformed), std::nullopt) << malformed;
    for (const char* malformed : {"a", "0g", "-1"})
        EXPECT_EQ(FromHex(malformed), std::nullopt) << malformed;
}

TEST(SeekableCipher, CountsBlocksFromOneAndGivesTheSameBytesFromAnyPosition)
{
    SeekableCipher cipher("password", "sound/se");
    // Applying the cipher to zeros leaves the bare keystream, the reference for the ranges below.
    std::string keystream(10'000, '\0');
    cipher.Apply(keystream);
    EXPECT_EQ(ToHex(keystream.substr(0, 32)), "daf40d75b38cc46408c255a6a0f2d5621234f30073255dff6d2ef6dc81bc235b");

    const std::pair<std::size_t, std::size_t> ranges[] = {{17, 1}, {20, 21}, {15, 4096}, {4095, 5000}};
    // One cipher object serves the ranges in turn after a full pass, so a call must depend on its
    // given position and not on earlier calls.
    for (const auto& [position, size] : ranges) {
        std::string part(size, '\0');
        cipher.Apply(part, position);
        EXPECT_EQ(part, keystream.substr(position, size)) << position;
    }
}
} // namespace
} // namespace Engine::Crypto
