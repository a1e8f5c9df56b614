/*
 * Looks up the master rows of a food and of the one before it, and reads effect settings from the
 * JSON text they hold. Init sets both rows, so it has to run before the getters; until then they
 * find no row and give their defaults. Each getter parses its row's text anew and keeps nothing
 * between calls.
 */
#include "app/creatures/mysteryfeed/MysteryFeedEffectModel.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include "master/mysteryfeed_master.pb.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet {

namespace {

/// The parameters of a row: an empty text, and one that is not a JSON object, hold none.
nlohmann::json ParametersOf(const MysteryFeedEffectModel::Row& row)
{
    if (!row || row->json_info().empty())
        return nlohmann::json::object();
    // The last argument turns parse exceptions off: broken text comes back as a discarded value,
    // which is no object, so the next line replaces it.
    nlohmann::json parsed = nlohmann::json::parse(row->json_info(), nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

std::optional<std::vector<std::string>> ItemIdsOf(const MysteryFeedEffectModel::Row& row)
{
    const nlohmann::json parameters = ParametersOf(row);
    const auto found = parameters.find(MysteryFeedEffectModel::KeyEquipItemIds);
    if (found == parameters.end())
        return std::nullopt;
    if (!found->is_array()) {
        Log::Error("The mystery food {0} lists its items in something that is no list.", row->mystery_feed_id());
        return std::nullopt;
    }
    std::vector<std::string> ids;
    // An entry that is no string is kept as its JSON text: ["a", 12] gives "a" and "12".
    for (const nlohmann::json& entry : *found)
        ids.push_back(entry.is_string() ? entry.get<std::string>() : entry.dump());
    return ids;
}

} // namespace

void MysteryFeedEffectModel::Init(const std::string& itemId, const std::optional<std::string>& previousItemId)
{
    mysteryFeedInfo = masterHandler ? masterHandler(itemId) : nullptr;
    // Set to null when no previous food is given, so a row from an earlier Init does not linger.
    disableMysteryFeedInfo = previousItemId && masterHandler ? masterHandler(*previousItemId) : nullptr;
}

std::optional<std::vector<std::string>> MysteryFeedEffectModel::GetEquipItems() const
{
    return ItemIdsOf(mysteryFeedInfo);
}

std::optional<std::vector<std::string>> MysteryFeedEffectModel::GetUnEquipItems() const
{
    return ItemIdsOf(disableMysteryFeedInfo);
}

float MysteryFeedEffectModel::GetAnimationSpeed() const
{
    const nlohmann::json parameters = ParametersOf(mysteryFeedInfo);
    const auto found = parameters.find(KeyAnimationSpeed);
    // Any JSON number will do, so 2 gives 2.0, while the text "2" counts as no speed and gives 1.
    return found != parameters.end() && found->is_number() ? found->get<float>() : 1.0f;
}

std::optional<std::string> MysteryFeedEffectModel::GetPoopEffectPath() const
{
    const nlohmann::json parameters = ParametersOf(mysteryFeedInfo);
    const auto found = parameters.find(KeyPoopEffectPath);
    if (found == parameters.end())
        return std::nullopt;
    std::string path = found->is_string() ? found->get<std::string>() : found->dump();
    if (!IsResourcePath(path)) {
        // The server names a resource; anything that could reach outside the resources is refused.
        Log::Warning("The mystery food {0} names a droppings' look outside the resources: {1}",
                     mysteryFeedInfo->mystery_feed_id(), path);
        return std::nullopt;
    }
    return path;
}

bool MysteryFeedEffectModel::IsResourcePath(std::string_view path)
{
    // The colon test keeps out drive letters and URL schemes.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    // Compares whole parts, so "a/../b" is refused while "a..b/c" passes.
    for (const std::string& part : Split(path, "/"))
        if (part.empty() || part == "." || part == "..")
            return false;
    return true;
}

} // namespace Verant::Pomlet
