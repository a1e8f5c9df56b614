#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace item_type_enum {
enum ItemType : int;
}
namespace image_upload_enum {
enum UploadKind : int;
}

namespace Verant::Pomlet::PotLayout {

/// The main tabs of the redecoration screen.
enum class MainCategory { None = 0, PLACING = 1, ISLAND = 2, STOCK = 3 };

/// The tabs under ISLAND, each for one item type but All.
enum class SubCategory {
    None = 0,
    All = 1,
    Tree = 2,
    Base = 3,
    Ground = 4,
    Rug = 5,
    Fence = 6,
    IslandBackL = 7,
    IslandBackR = 8,
    IslandFrontL = 9,
    IslandFrontR = 10,
    FrontL = 11,
    FrontR = 12,
    Sky = 13,
    BackgroundColor = 14,
    Frame = 15,
    Ornament = 16,
    IslandSoundBgm = 17,
    IslandSoundEnvironment = 18,
    Filter = 19,
    IslandRamble = 20,
};

/// The rule book of island layouts: how many items of a type an island holds, which must stay, where each type
/// draws, where the camera looks for it and how much it pops.
class Define {
public:
    using ItemType = ::item_type_enum::ItemType;

    /// Where the messages are looked up.
    static constexpr std::string_view FileName = "PotLayoutDefine";
    /// The limit of every island type that has no limit of its own.
    static constexpr int MaxEquipCount = 2;

    static const std::vector<ItemType> SingleEquipItems;
    static const std::map<ItemType, int> MultiEquipItems;
    /// The Japanese message shown when the last item of one of these types is to be taken away.
    static const std::map<ItemType, std::string_view> NotRemovedMessage;
    static const std::map<ItemType, int> FixedObjectOrderInLayer;
    static const std::map<ItemType, float> YPositionSetting;
    static const std::map<ItemType, float> PopScaleSetting;
    static const std::map<::image_upload_enum::UploadKind, glm::ivec2> PotThumbnailSize;

    static int TypeToOrder(ItemType type);
    /// The proto name of the type, "ITEM_TYPE_NONE" for none; empty for a number that names no type.
    static std::string ItemTypeToDefineName(ItemType type);
    /// The type of exactly that name; none when no type has it.
    static ItemType DefineNameToItemType(std::string_view name);
    static ItemType SubCategoryToItemType(SubCategory category);
    /// The camera height that shows the type; 0 for a type without one.
    static float GetItemYPosition(ItemType type);
    static float GetItemPopScale(ItemType type);
    static glm::ivec2 GetPotThumbnailSize(::image_upload_enum::UploadKind kind);

    /// How many items of the type an island may hold.
    static int EquipLimit(ItemType type);
    static bool IsSingleEquip(ItemType type);
    /// The message in the player's language, or none when the type may go.
    static std::optional<std::string> LocalizedNotRemovedMessage(ItemType type);
};

} // namespace Verant::Pomlet::PotLayout
