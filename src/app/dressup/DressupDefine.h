#pragma once

#include "app/Prelude.h"
#include "app/dressup/MainCategory.h"
#include "app/rigs/AvatarDef.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Fields;
}
namespace item {
class UserItem;
}
namespace master {
class ClientItemMst;
}

/// The small types that the dressing scenes, their closet and their footers share.
namespace Verant::Pomlet::Dressup {

using ItemType = ::item_type_enum::ItemType;

/// How the stage frames the avatar: whole, while items are chosen, or close on the face.
enum class SelectType { Wearing = 0, Select = 1, MakeupSelect = 2 };

/// One framing of the avatar on the stage.
struct Position {
    /// Where the avatar stands at a zoom of 0.5 and below.
    Vec3 position{0};
    /// Where it stands at full zoom.
    Vec3 zoomPosition{0};
    float scale = 1;
    /// Seconds of the move into this framing.
    float time = 0;
    AvatarDef::Direction direction = AvatarDef::Direction::RIGHT_DOWN;

    void Describe(Engine::Fields& fields);
    /// The place for a zoom in [0, 1]: `position` up to 0.5, then straight on to `zoomPosition` at 1.
    Vec3 GetPosition(float zoom) const;
};

/// Narrows a list to the ids that begin with a prefix.
struct FilterParameter {
    std::string startsId;

    /// False for a prefix that is empty or only white space, which filters nothing.
    bool IsValid() const;
    /// Whether the id begins with the prefix, ignoring case; every id matches an invalid filter.
    bool Matches(std::string_view id) const;
};

/// (usable, owned) of an item.
using HaveCount = std::pair<int, int>;

using GetHaveCount = std::function<HaveCount(const std::string&)>;
using IsEquiped = std::function<bool(const std::string&)>;
using GetCellLabel = std::function<std::string(HaveCount)>;
using GetColorList = std::function<const std::map<int, std::vector<Color>>&(ItemType)>;
using SelectColor = std::function<void(int)>;
using UpdateFaceParts = std::function<void(float x, float y, float scale)>;

/// An item that the player holds, with its master row.
struct OwnedItem {
    Ref<const ::item::UserItem> item;
    Ref<const ::master::ClientItemMst> row;
};
/// The closets' order: the item that changed last first, then the master's order, then the id.
void SortNewestFirst(std::vector<OwnedItem>& owned);

} // namespace Verant::Pomlet::Dressup
