/*
 * Checks, resolves and decodes addresses with libcurl. All but the decoding load the text into a
 * fresh `ParsedUrl` and read parts back from it; text that does not parse gives false or nothing,
 * not an exception.
 */
#include "engine/online/Addresses.h"

#include <curl/curl.h>

#include <memory>

namespace Engine::Addresses {

namespace {

/// An address taken apart by the same parser that will later send to it.
class ParsedUrl {
public:
    bool Set(CURLUPart part, std::string_view text, unsigned flags = 0)
    {
        // A zero byte would end the C string early, and only the front of the address would be
        // checked, so such text is refused.
        return text.find('\0') == std::string_view::npos &&
               curl_url_set(handle.get(), part, std::string(text).c_str(), flags) == CURLUE_OK;
    }

    std::string Get(CURLUPart part) const
    {
        char* text = nullptr;
        if (curl_url_get(handle.get(), part, &text, 0) != CURLUE_OK)
            return {};
        const std::unique_ptr<char, decltype(&curl_free)> owned(text, curl_free);
        return text;
    }

private:
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle{curl_url(), curl_url_cleanup};
};

} // namespace

bool IsWeb(std::string_view url)
{
    ParsedUrl parsed;
    if (!parsed.Set(CURLUPART_URL, url))
        return false;
    const std::string scheme = parsed.Get(CURLUPART_SCHEME);
    return scheme == "http" || scheme == "https";
}

bool IsLoopback(std::string_view address)
{
    ParsedUrl parsed;
    // The flag lets a bare "localhost:8080" parse by assuming a scheme. The host is then read
    // without its port.
    if (!parsed.Set(CURLUPART_URL, address, CURLU_DEFAULT_SCHEME))
        return false;
    const std::string host = parsed.Get(CURLUPART_HOST);
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

std::optional<std::string> Resolve(std::string_view base, std::string_view link)
{
    ParsedUrl parsed;
    if (!parsed.Set(CURLUPART_URL, base))
        return std::nullopt;
    // Given a link that is only a fragment, libcurl would drop the page's file name.
    const bool isResolved = link.starts_with('#') ? parsed.Set(CURLUPART_FRAGMENT, link.substr(1))
                                                  : parsed.Set(CURLUPART_URL, link, CURLU_NON_SUPPORT_SCHEME);
    return isResolved ? std::optional(parsed.Get(CURLUPART_URL)) : std::nullopt;
}

std::string Decode(std::string_view text)
{
    const std::string source(text);
    int length = 0;
    const std::unique_ptr<char, decltype(&curl_free)> decoded(
        curl_easy_unescape(nullptr, source.c_str(), static_cast<int>(source.size()), &length), curl_free);
    // The length is passed on because "%00" decodes to a zero byte, which would otherwise end the
    // text.
    return decoded ? std::string(decoded.get(), static_cast<std::size_t>(length)) : source;
}

} // namespace Engine::Addresses
