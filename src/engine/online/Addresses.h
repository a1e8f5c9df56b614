#pragma once

// Private to the network and web library: what Url.h offers the engine, done by libcurl's parser.

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Addresses {

bool IsWeb(std::string_view url);
bool IsLoopback(std::string_view address);
std::optional<std::string> Resolve(std::string_view base, std::string_view link);
std::string Decode(std::string_view text);

} // namespace Engine::Addresses
