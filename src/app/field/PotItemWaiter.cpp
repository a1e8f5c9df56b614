#include "app/field/PotItemWaiter.h"

#include "engine/assets/AssetSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr std::size_t ItemIdParts = 4;

bool IsPlainPart(std::string_view part)
{
    return !part.empty() && std::ranges::all_of(part, [](char letter) {
        return (letter >= '0' && letter <= '9') || (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    });
}

} // namespace

std::optional<std::string> PotItemWaiter::ResourcePath(std::string_view itemId)
{
    // The id comes from the server and becomes a path: only letters and digits between its dashes.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = itemId.find('-', start);
        parts.push_back(itemId.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos)
            break;
        start = dash + 1;
    }
    if (parts.size() != ItemIdParts || !std::ranges::all_of(parts, IsPlainPart))
        return std::nullopt;
    return "pot/items/" + std::string(parts[0]) + "-" + std::string(parts[1]) + "/" + std::string(itemId);
}

Task<Ref<Engine::Template>> SourcePotItemWaiter::LoadAsync(std::string itemId)
{
    co_await Yield();
    const auto path = ResourcePath(itemId);
    if (!path) {
        Log::Warning("The island item \"{0}\" has no usable id.", itemId);
        co_return nullptr;
    }
    try {
        co_return source->TryLoad<Engine::Template>(*path);
    } catch (const std::exception& error) {
        Log::Error("The island item {0} cannot be read: {1}", itemId, error.what());
        co_return nullptr;
    }
}

} // namespace Verant::Pomlet
