#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// What a page tells the game by linking to an address such as "webview://open?url=https%3A%2F%2Fexample.com".
struct WebMessage {
    static WebMessage Parse(std::string_view address);

    std::string scheme;
    std::string path;
    /// With their percent escapes undone.
    std::map<std::string, std::string> arguments;
    std::string raw;
};

} // namespace Engine
