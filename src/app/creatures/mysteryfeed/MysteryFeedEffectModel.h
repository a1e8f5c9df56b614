#pragma once

#include "app/Prelude.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace master {
class MysteryFeedInfo;
}

namespace Verant::Pomlet {

/// The effect of the mystery food being applied and of the one whose effect the creature carried before, read from
/// their master rows and the JSON parameters each row holds.
class MysteryFeedEffectModel {
public:
    using Row = Ref<const ::master::MysteryFeedInfo>;
    /// The master row of a food, or none.
    using FindRow = std::function<Row(const std::string&)>;

    static constexpr std::string_view KeyEquipItemIds = "equip_item_ids";
    static constexpr std::string_view KeyPoopEffectPath = "poop_effect_path";
    static constexpr std::string_view KeyAnimationSpeed = "move_speed";

    explicit MysteryFeedEffectModel(FindRow masterHandler) : masterHandler(std::move(masterHandler)) {}

    /// Takes the rows of the food and, when one is given, of the food before it.
    void Init(const std::string& itemId, const std::optional<std::string>& previousItemId);
    const Row& MysteryFeedInfo() const { return mysteryFeedInfo; }
    const Row& DisableMysteryFeedInfo() const { return disableMysteryFeedInfo; }

    /// The items the food dresses the creature in; none when the key is absent or not a list.
    std::optional<std::vector<std::string>> GetEquipItems() const;
    /// The items of the food before, to be taken off.
    std::optional<std::vector<std::string>> GetUnEquipItems() const;
    /// 1 when the food names no speed.
    float GetAnimationSpeed() const;
    /// The resource path of the droppings' animation; none when absent or not a plain path inside the resources.
    std::optional<std::string> GetPoopEffectPath() const;

    /// Whether a path from the server names a resource by a plain relative path: no "..", no root, no backslash.
    static bool IsResourcePath(std::string_view path);

private:
    FindRow masterHandler;
    Row mysteryFeedInfo;
    Row disableMysteryFeedInfo;
};

} // namespace Verant::Pomlet
