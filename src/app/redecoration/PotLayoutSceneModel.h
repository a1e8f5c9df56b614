#pragma once

#include "app/Prelude.h"
#include "app/core/UndoHistory.h"
#include "app/field/PotLayoutDefine.h"
#include "engine/reactive/ReactiveProperty.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace island {
class CoordinateInfo;
class CoordinateSlotReply;
class IslandEquipItem;
class IslandEquipItemInfo;
} // namespace island
namespace item_enum {
enum ItemCategory : int;
enum ItemRarity : int;
enum ItemAttribute : int;
} // namespace item_enum

namespace Verant::Pomlet {

class IUserModel;
class INetworkHandler;
class MasterHandler;

namespace PotLayout {

/// One cell of the redecoration list: an island item, or a saved layout.
struct DisplayItem {
    std::string id;
    ::item_enum::ItemCategory category{};
    ::item_type_enum::ItemType type{};
    ::item_enum::ItemRarity rarity{};
    ::item_enum::ItemAttribute attribute{};
    int haveCount = 0;
    bool equipped = false;
    bool enableFrame = false;
    bool isNew = false;
    bool isCoordItem = false;
    std::string coordThumbUrl;
    std::shared_ptr<const ::island::IslandEquipItemInfo> equipItemInfo;
    bool isDeleteMode = false;
};

} // namespace PotLayout

/// The data side of the redecoration scene: the player's island items as list cells, the undo history of layouts,
/// whether the edited layout differs from the saved one, applying it, and the saved layouts with their slots.
class PotLayoutSceneModel final : public Object {
public:
    using Layout = std::vector<::island::IslandEquipItem>;
    using PlacedTest = std::function<bool(const std::string&)>;

    static constexpr int kMaxUndoCount = 10;
    static constexpr int CoordinateListLimit = 1000;

    PotLayoutSceneModel(IUserModel& userModel, MasterHandler& master, INetworkHandler& network, bool debug);
    ~PotLayoutSceneModel() override;

    std::vector<PotLayout::DisplayItem> GetDisplayItems(PotLayout::SubCategory category,
                                                        const PlacedTest& placed) const;
    std::vector<PotLayout::DisplayItem> GetPlacingDisplayItems(const std::vector<std::string>& itemIds,
                                                               const PlacedTest& placed, bool enableFrame) const;
    int CalcHaveCount(const std::string& itemId) const;
    /// Whether the layout differs from the saved one, order included.
    bool IsChanged(const Layout& layout) const;
    /// Whether the saved tree would leave the island.
    bool IsTreeChanged(const Layout& layout) const;
    std::optional<std::string> GetTreeItemId() const;
    /// Stores the layout on the server; one value once the player's saved layout is this one.
    Observable<> ApplyLayouts(const Layout& layout);

    void PushHistory(const Layout& layout);
    /// The newest snapshot, taken off the history; none when it is empty.
    std::optional<Layout> PopHistory();
    const ReactiveProperty<int>& UndoCountNotice() const { return equipHistory.Count(); }

    const std::vector<PotLayout::DisplayItem>& CoordinateList() const { return coordinateCachedList; }
    int CoordinateSaveLimit() const { return coordinateSaveLimit; }
    /// Narrows the item list to ids that start with the prefix; a blank one lists everything.
    void UpdateFilterParameter(std::string startsId) { filterStartsId = std::move(startsId); }
    void UpdateCoordList(int slotLimit, const std::vector<::island::CoordinateInfo>& infos, bool deleteMode);
    /// Shows or hides the delete button of every saved layout, until the list changes.
    void SetDeleteMode(bool deleteMode);
    /// Whether the list came; without it the list and the slots stay as they were.
    Task<bool> LoadCoordListAsync();
    /// The reply, whose current slot count is -1 when no slot was free; none when the call failed.
    Task<Ref<const ::island::CoordinateSlotReply>> SaveCoordinateAsync(Layout layout, std::string thumbUrl);
    Task<bool> DeleteCoordinateAsync(std::string coordId);

private:
    PotLayout::DisplayItem MakeItemCell(const std::string& itemId, const PlacedTest& placed, bool enableFrame) const;
    ::item_type_enum::ItemType TypeOf(const std::string& itemId) const;
    Layout SavedLayout() const;

    IUserModel& userModel;
    MasterHandler& master;
    INetworkHandler& network;
    bool debug;
    UndoHistory<Layout, kMaxUndoCount> equipHistory;
    std::vector<PotLayout::DisplayItem> coordinateCachedList;
    int coordinateSaveLimit = 0;
    std::string filterStartsId;
};

} // namespace Verant::Pomlet
