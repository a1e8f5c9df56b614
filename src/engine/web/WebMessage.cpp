#include "engine/web/WebMessage.h"

#include "engine/core/Strings.h"
#include "engine/net/Url.h"

namespace Engine {

namespace {

/// What comes before and after the first separator; all of the text comes before a missing one.
std::pair<std::string_view, std::string_view> Cut(std::string_view text, char separator)
{
    const std::size_t at = text.find(separator);
    return {text.substr(0, at), at == text.npos ? std::string_view() : text.substr(at + 1)};
}

} // namespace

WebMessage WebMessage::Parse(std::string_view address)
{
    auto [scheme, rest] = Cut(address, ':');
    if (rest.starts_with("//"))
        rest.remove_prefix(2);
    const auto [path, query] = Cut(rest, '?');

    WebMessage message{
        .scheme = ToLower(scheme), .path = UrlDecode(path), .arguments = {}, .raw = std::string(address)};
    for (const std::string& argument : Split(query, "&")) {
        if (const auto [name, value] = Cut(argument, '='); !name.empty())
            message.arguments[UrlDecode(name)] = UrlDecode(value);
    }
    return message;
}

} // namespace Engine
