/*
 * Fetches and reads the files that describe a published set of bundles: the version's folder name,
 * the bundle manifest and the size and checksum lists. The manifest and list loaders share one
 * path: join the address, fetch the body, decipher it when a password is given, then parse it. For
 * them an empty file name ends that path before any request and gives null or no value. Fetch and
 * parse failures travel as exceptions to whoever awaits the task.
 */
#include "framework/assets/BundleManifests.h"

#include "engine/assets/bundles/BundleArchive.h"
#include "engine/assets/bundles/BundleManifest.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/SeekableCipher.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/net/Fetch.h"
#include "framework/data/SecureString.h"
#include "framework/net/UrlPath.h"

#include <limits>

namespace Trellis {

namespace {

/// Nothing here may hang the title for ever; a server that does not answer in this time has failed.
constexpr double ManifestTimeoutSeconds = 60;

// A line such as "pomlet/1-1-1 2048" gives that name the value 2048; pieces after the second are
// ignored and empty lines are skipped. The first bad line throws, so no half-read list comes back.
template<typename Value, typename ParseValue>
std::map<std::string, Value, std::less<>> ParseDictionary(std::string_view body, ParseValue parse)
{
    std::map<std::string, Value, std::less<>> values;
    for (const std::string& line : Split(body, "\n")) {
        if (line.empty())
            continue;
        const std::vector<std::string> pieces = Split(line, " ");
        if (pieces.size() < 2)
            throw Error("The manifest line \"{0}\" has no value", Trim(line));
        const std::optional<Value> value = parse(pieces[1]);
        if (!value)
            throw Error("The manifest line \"{0}\" has no valid value", Trim(line));
        // A name listed twice keeps its last value.
        values.insert_or_assign(pieces[0], *value);
    }
    return values;
}

HttpRequest Get(const std::string& url)
{
    return {.url = url,
            .timeoutSeconds = ManifestTimeoutSeconds,
            .schemes = url.starts_with("file://") ? HttpSchemes::WebAndLocalFiles : HttpSchemes::Web};
}

// The address is taken by value because the coroutine still needs it after the wait, for the
// message of a failure, when the caller's string may be gone.
Task<std::string> FetchBody(std::string url)
{
    HttpResponse response = co_await Fetch(Get(url));
    if (!response.Succeeded())
        throw Error("{0}: {1} {2}", url, response.status, response.error);
    co_return std::move(response.body);
}

// The bytes are changed in place, so the length stays the same. The loaders pass the file name as
// the salt, so a file has to be fetched under the name it was enciphered with.
std::string Decipher(std::string bytes, const SecureString& password, std::string_view salt)
{
    SeekableCipher(password.ToPlainText(), salt).Apply(std::span(bytes.data(), bytes.size()));
    return bytes;
}

std::shared_ptr<const BundleManifest> ReadManifest(std::string bytes)
{
    return std::make_shared<const BundleManifest>(BundleManifest::FromBundle(BundleArchive(std::move(bytes))));
}

// The bytes 41 00 make 0x0041 in little-endian order and 0x4100 in big-endian order. A last odd
// byte is dropped, and a surrogate pair stays two units.
std::u16string Utf16Of(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    // Adding to `index` avoids `size() - 1`, which would wrap round for an empty text.
    for (std::size_t index = 0; index + 1 < bytes.size(); index += 2) {
        const auto first = static_cast<unsigned char>(bytes[index]);
        const auto second = static_cast<unsigned char>(bytes[index + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return units;
}

/// Code points that are no characters, such as halves of surrogate pairs, become the replacement character.
std::u32string Utf32Of(std::string_view bytes, bool bigEndian)
{
    constexpr char32_t LastCodePoint = 0x10FFFF;
    constexpr char32_t Replacement = 0xFFFD;
    std::u32string letters;
    for (std::size_t index = 0; index + 3 < bytes.size(); index += 4) {
        char32_t letter = 0;
        for (std::size_t step = 0; step < 4; ++step) {
            // The most significant byte goes in first: for the little-endian bytes 41 00 00 00 the
            // offsets run 3, 2, 1, 0 and give 0x41.
            const auto byte = static_cast<unsigned char>(bytes[index + (bigEndian ? step : 3 - step)]);
            letter = (letter << 8) | byte;
        }
        const bool isSurrogate = letter >= 0xD800 && letter <= 0xDFFF;
        letters.push_back(letter > LastCodePoint || isSurrogate ? Replacement : letter);
    }
    return letters;
}

} // namespace

AssetBundleSizeManifest AssetBundleSizeManifest::Parse(std::string_view body)
{
    return AssetBundleSizeManifest(ParseDictionary<std::int64_t>(body, ParseInt64));
}

std::int64_t AssetBundleSizeManifest::GetSize(std::string_view bundle) const
{
    // The map's `std::less<>` lets the view be looked up without building a string.
    const auto found = size.find(bundle);
    if (found != size.end())
        return found->second;
    Log::Warning("[AssetBundleSizeManifest] not found AssetBundleName => {0}", bundle);
    return 0;
}

AssetBundleCrcManifest AssetBundleCrcManifest::Parse(std::string_view body)
{
    return AssetBundleCrcManifest(ParseDictionary<std::uint32_t>(body, [](std::string_view text) {
        // Read as 64 bits first, so that -1 and 4294967296 are refused instead of wrapping to
        // 4294967295 and 0.
        const std::optional<std::int64_t> value = ParseInt64(text);
        return value && *value >= 0 && *value <= std::numeric_limits<std::uint32_t>::max()
                   ? std::optional(static_cast<std::uint32_t>(*value))
                   : std::nullopt;
    }));
}

std::uint32_t AssetBundleCrcManifest::GetCrc(std::string_view bundle) const
{
    const auto found = crc.find(bundle);
    if (found != crc.end())
        return found->second;
    Log::Warning("[AssetBundleCrcManifest] not found AssetBundleName => {0}", bundle);
    return 0;
}

namespace ManifestHelper {

Task<std::string> LoadManifestHash(std::string baseUrl, std::string version, std::string fileName)
{
    HttpResponse response = co_await Fetch(Get(JoinPath(baseUrl, version)));
    const auto failed = [](const HttpResponse& answer) {
        return answer.result == HttpResult::ConnectionError || answer.result == HttpResult::ProtocolError ||
               answer.result == HttpResult::InvalidUrl;
    };
    if (!failed(response)) {
        Log::Info("use {0} hash.", version);
    } else {
        // The check above takes the response as a parameter because `response` is replaced here
        // and judged a second time.
        response = co_await Fetch(Get(JoinPath(baseUrl, fileName)));
        if (failed(response))
            throw Error("download manifest hash in Error. => {0} {1}", response.status, response.error);
        Log::Info("use default hash.");
    }
    // The body names a folder below the base, so it must stay one.
    if (!IsSafeName(response.body) || Contains(response.body, "/"))
        throw Error("The manifest hash is not a folder name");
    co_return std::move(response.body);
}

Task<std::shared_ptr<const BundleManifest>> LoadManifestAsync(std::string baseUrl, std::string fileName)
{
    if (fileName.empty())
        co_return nullptr;
    co_return ReadManifest(co_await FetchBody(JoinPath(baseUrl, fileName)));
}

Task<std::shared_ptr<const BundleManifest>> LoadManifestAsync(std::string baseUrl, std::string fileName,
                                                              SecureString password)
{
    if (fileName.empty())
        co_return nullptr;
    co_return ReadManifest(Decipher(co_await FetchBody(JoinPath(baseUrl, fileName)), password, fileName));
}

Task<std::optional<AssetBundleSizeManifest>> LoadSizeManifestAsync(std::string baseUrl, std::string fileName)
{
    if (fileName.empty())
        co_return std::nullopt;
    co_return AssetBundleSizeManifest::Parse(DecodeText(co_await FetchBody(JoinPath(baseUrl, fileName))));
}

Task<std::optional<AssetBundleSizeManifest>> LoadSizeManifestAsync(std::string baseUrl, std::string fileName,
                                                                   SecureString password)
{
    if (fileName.empty())
        co_return std::nullopt;
    const std::string body = co_await FetchBody(JoinPath(baseUrl, fileName));
    // Deciphering comes before decoding, since a byte-order mark can be recognised only in the
    // plain bytes.
    co_return AssetBundleSizeManifest::Parse(DecodeText(Decipher(body, password, fileName)));
}

Task<std::optional<AssetBundleCrcManifest>> LoadCrcManifestAsync(std::string baseUrl, std::string fileName)
{
    if (fileName.empty())
        co_return std::nullopt;
    co_return AssetBundleCrcManifest::Parse(DecodeText(co_await FetchBody(JoinPath(baseUrl, fileName))));
}

Task<std::optional<AssetBundleCrcManifest>> LoadCrcManifestAsync(std::string baseUrl, std::string fileName,
                                                                 SecureString password)
{
    if (fileName.empty())
        co_return std::nullopt;
    const std::string body = co_await FetchBody(JoinPath(baseUrl, fileName));
    co_return AssetBundleCrcManifest::Parse(DecodeText(Decipher(body, password, fileName)));
}

std::string DecodeText(std::string bytes)
{
    // The view looks into `bytes`, so `bytes` must not change while the marks are compared.
    const std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        return bytes.substr(3);
    // The UTF-32 marks are tested before the UTF-16 ones because FF FE 00 00 also begins with FF
    // FE. The explicit length of 4 keeps the zero bytes, at which a plain literal would end.
    if (text.starts_with(std::string_view("\xFF\xFE\0\0", 4)))
        return ToUtf8(Utf32Of(text.substr(4), false));
    if (text.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        return ToUtf8(Utf32Of(text.substr(4), true));
    if (text.starts_with("\xFF\xFE"))
        return ToUtf8(Utf16Of(text.substr(2), false));
    if (text.starts_with("\xFE\xFF"))
        return ToUtf8(Utf16Of(text.substr(2), true));
    // Text without a mark is returned as it came, unconverted.
    return bytes;
}

} // namespace ManifestHelper

} // namespace Trellis
