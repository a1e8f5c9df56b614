#include "engine/net/Url.h"

#include "engine/net/OnlineParts.h"

namespace Engine {

bool IsWebUrl(std::string_view url)
{
    return Online().IsWebUrl(url);
}

bool IsLoopback(std::string_view address)
{
    return Online().IsLoopback(address);
}

std::optional<std::string> ResolveUrl(std::string_view base, std::string_view link)
{
    return Online().ResolveUrl(base, link);
}

std::string UrlDecode(std::string_view text)
{
    return Online().UrlDecode(text);
}

std::string FileUrl(std::string_view path)
{
    // Made here rather than by libcurl, since the title names its shipped bundles by such an address before its first
    // frame, which is not to wait for the network library. Escaped as libcurl escapes a path: all but the unreserved
    // characters and the slashes.
    if (path.empty())
        return {};
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string url = "file://";
    for (const char letter : path) {
        const auto byte = static_cast<unsigned char>(letter);
        const bool isUnreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                  (byte >= '0' && byte <= '9') ||
                                  std::string_view("-._~/").find(letter) != std::string_view::npos;
        if (isUnreserved) {
            url += letter;
        } else {
            url += '%';
            url += Digits[byte >> 4];
            url += Digits[byte & 0xF];
        }
    }
    return url;
}

} // namespace Engine
