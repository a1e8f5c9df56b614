#pragma once

#include "app/Prelude.h"
#include "app/dressup/DisplayItem.h"
#include "engine/reactive/Observable.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fashion {
class CoordinateInfo;
class CoordinateSlotReply;
} // namespace fashion

namespace Verant::Pomlet {

class DressupHom;
class IUserModel;
class INetworkHandler;
class MasterHandler;

/// The data side of the avatar's dressing scene: the closet's cells from the player's items and the item master, how
/// many of an item are still free to put on, the face palettes, the order of the closet's tabs, and the book of saved
/// outfits with saving, deleting and applying through the server.
class DressupSceneModel final : public Object {
public:
    using MainCategory = Dressup::MainCategory;
    using ItemType = Dressup::ItemType;
    using DisplayItem = Dressup::DisplayItem;

    static constexpr int CoordinateListLimit = 1000;

    DressupSceneModel(IUserModel& userModel, MasterHandler& master, INetworkHandler& network, bool debug);
    ~DressupSceneModel() override;

    void UpdateFilterParameter(Dressup::FilterParameter param) { filterParameter = std::move(param); }
    /// The cells of a tab, or of one of its item types; a hair set gives a cell per part where parts are listed.
    std::vector<DisplayItem> GetDisplayItems(MainCategory mainCategory, ItemType detailCategory) const;
    /// The cells of the worn items without the face, by type and then id.
    std::vector<DisplayItem> GetWearingDisplayItems(const std::vector<std::string>& ids, bool enableFrame = true) const;
    /// (free to put on, owned); a hair part counts as its set.
    Dressup::HaveCount CalcHaveCount(const std::string& id, const DressupHom& hom) const;
    /// The palette rows of a coloured face type by index; empty for other types.
    const std::map<int, std::vector<Color>>& GetColorList(ItemType category) const;

    static int TypeToOrder(ItemType type);
    static ItemType OrderToType(int order);
    /// -1, 0 or 1: which way the list slides when the tab changes.
    static int MainCategoryChangeDireciton(MainCategory old, MainCategory current);
    static int DetailCategoryChangeDirection(ItemType old, ItemType current);
    /// The tab and item type one step on: a negative direction goes forward through the closet, a positive one back.
    static std::pair<MainCategory, ItemType> GetNextCategory(MainCategory mainCaterogy, ItemType currentType,
                                                             int direction);

    const std::vector<DisplayItem>& CoordinateList() const { return coordinateCachedList; }
    /// The slots of the book; 0 until the first list came.
    int CoordinateSaveLimit() const { return coordinateSaveLimit; }
    /// Reloads the book; on a failed call it stays as it was.
    Task<> LoadCoordListAsync();
    /// Stores the outfit as a new entry and reloads the book; null when the call failed. A current slot count of -1
    /// in the reply means the book was full.
    Task<Ref<const ::fashion::CoordinateSlotReply>> SaveCoordinateAsync(Ref<DressupHom> hom, std::string saveUrl);
    /// Whether it was deleted; the book then comes back in delete mode.
    Task<bool> DeleteCoordinateAsync(std::string coordId);
    void UpdateCoordList(int limit, const std::vector<::fashion::CoordinateInfo>& infos, bool deleteMode);
    /// Makes the outfit the one the player wears; one value once it is.
    Observable<> ApplyFashion(DressupHom& hom, const std::string& thumbUrl);
    /// Whether the outfit differs from the one the player wears.
    bool IsChanged(const DressupHom& hom) const;

private:
    IUserModel& userModel;
    MasterHandler& master;
    INetworkHandler& network;
    bool debug;
    Dressup::FilterParameter filterParameter;
    std::vector<DisplayItem> coordinateCachedList;
    int coordinateSaveLimit = 0;
};

} // namespace Verant::Pomlet
