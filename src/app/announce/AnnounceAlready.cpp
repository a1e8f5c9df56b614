/*
 * Keeps the keys of seen news in a plain list that is read from JSON, searched from the front,
 * appended to and written back, with old entries dropped only on writing.
 */
#include "app/announce/AnnounceAlready.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Verant::Pomlet {

AnnounceAlready::AnnounceAlready(std::string_view json)
{
    // With exceptions off, broken text gives a discarded value, which is no object, so the check
    // below leaves the list empty.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("announceAlreadys") || !parsed["announceAlreadys"].is_array())
        return;
    for (const nlohmann::json& each : parsed["announceAlreadys"]) {
        // A damaged entry is dropped; the others stay.
        if (!each.is_object() || !each.contains("announceId") || !each["announceId"].is_string())
            continue;
        // A missing or non-integer time counts as 0, so ToJson with a present-day `now` drops the
        // entry.
        const auto timestamp = each.find("timestamp");
        entries.push_back(
            {each["announceId"].get<std::string>(),
             timestamp != each.end() && timestamp->is_number_integer() ? timestamp->get<std::int64_t>() : 0});
    }
}

bool AnnounceAlready::ContainsAlready(std::string_view key) const
{
    return std::ranges::any_of(entries, [&](const Entry& entry) { return entry.announceId == key; });
}

void AnnounceAlready::AddAlready(std::string key, std::int64_t timestamp)
{
    entries.push_back({std::move(key), timestamp});
}

std::string AnnounceAlready::ToJson(std::int64_t now)
{
    // An entry exactly 30 days old stays. The list in memory shrinks too, so ContainsAlready
    // forgets the same keys.
    std::erase_if(entries, [now](const Entry& entry) { return entry.timestamp < now - KeepMilliseconds; });
    // The members keep their order: the key first, then its time.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Entry& entry : entries)
        list.push_back({{"announceId", entry.announceId}, {"timestamp", entry.timestamp}});
    nlohmann::ordered_json root;
    root["announceAlreadys"] = std::move(list);
    return root.dump();
}

} // namespace Verant::Pomlet
