#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/layer/LayerType.h"
#include "app/dressup/DisplayItem.h"
#include "app/dressup/pomlet/PomletStorageSort.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Observable.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class DressupPomlet;
class IApplicationProvider;
class DressupPomletStorageLayer;
class PomletProperty;

/// What the player's creatures wear: which accessories the player owns and how many are still free, what each
/// creature wears and whether an edit differs from it, sending outfits and removals, and the two pickers of
/// creatures: one from the storage cages to dress, one of the creatures that give up an item. Each scene that shows
/// creature items makes its own and unloads it with the scene.
class PomletEquipmentHandler final : public AbstractHandler {
public:
    using PomletUpload = Callback<Task<std::optional<std::string>>(std::string png, std::string pomletUid)>;
    using RemoveCache = Callback<void(const std::string& fileName)>;
    using PomletProperties = std::vector<Ref<PomletProperty>>;

    /// The most creatures that one take-off frees an item from.
    static constexpr int MaxTakeOffCount = 5;

    /// With `debug`, outfits and removals change only the local model.
    PomletEquipmentHandler(IAppHandlers& appHandlers, PomletUpload thumbnailUploadAsync,
                           RemoveCache removeThumbnailCacheFunc, bool debug);
    /// One that uploads the creatures' pictures and forgets their cached copies through the application's own
    /// uploader and images, as every scene that dresses creatures does.
    static Ref<PomletEquipmentHandler> ForApplication(IApplicationProvider& provider, bool debug = false);
    ~PomletEquipmentHandler() override;

    Task<> Unload();

    PomletProperties PomletPropertyList() const;
    /// On the island, in party order.
    PomletProperties IslandPomletList() const;
    PomletProperties StoragePomletList() const;
    Ref<PomletProperty> GetPomletProperty(const std::string& pomletUid) const;
    PomletProperties GetPomletUsingItem(const std::string& itemId) const;

    /// (free, owned): owned less the copies worn by the creatures other than `excludeUid`, less one more when the
    /// edited creature wears it.
    Dressup::HaveCount CalcHaveCount(const std::string& itemId, const std::string& excludeUid,
                                     const DressupPomlet* edited) const;
    /// The owned items of a type, newest first.
    std::vector<Dressup::DisplayItem> GetDisplayItems(Dressup::MainCategory mainCategory,
                                                      Dressup::ItemType itemType) const;
    /// The worn ids without face parts, by type and then id.
    std::vector<Dressup::DisplayItem> GetWearingDisplayItems(const std::vector<std::string>& ids) const;
    /// Whether the edited ids differ, in number or at some place, from what the creature wears.
    bool IsChanged(const DressupPomlet& edited, const std::string& pomletUid) const;

    /// One value once the server took the edited outfit, which the creature then wears in the model too.
    Observable<> ApplyFashion(const std::string& pomletUid, const DressupPomlet& edited);
    /// One value once the server took the item off those creatures.
    Observable<> TakeOffFashion(const std::string& itemId, std::vector<std::string> pomletUids);
    /// Clears the new-item marks of creature items on the server; fails with the call's error.
    Task<> RemoveNewItemFlagsAsync();

    /// Lets the player choose a creature from the cages; `selectedUid` is framed.
    void OpenPomletStorage(Callback<void(Ref<PomletProperty>)> onSelect, std::string selectedUid);
    /// Lets the player choose the creatures that give up the item; `onFinish(true)` once their new pictures are up.
    void OpenPomletTakeOffItem(std::string itemId, Callback<void(bool)> onFinish, LayerType layerType);

    void UpdateFilterParameter(Dressup::FilterParameter parameter) { filterParameter = std::move(parameter); }
    const Dressup::FilterParameter& FilterParameter() const { return filterParameter; }
    const StorageDefine::Define::StorageFilterSetting& StorageFilterSetting() const { return storageFilterSetting; }

    // The picker's questions during a take-off.
    bool OnSelectTakeOffPomlet(int count);
    bool CanSelectTakeOffPomlet(int count) const { return count < MaxTakeOffCount; }

private:
    Task<> OpenPomletStorageAsync(Callback<void(Ref<PomletProperty>)> onSelect, std::string selectedUid);
    Task<> OpenPomletTakeOffItemAsync(std::string itemId, Callback<void(bool)> onFinish, LayerType layerType);
    void TakeOffFashion(std::string itemId, PomletProperties pomlets, Callback<void(bool)> onFinish);
    Task<> RunTakeOff(std::string itemId, PomletProperties pomlets, Callback<void(bool)> onFinish);
    Task<> OpenFilterLayer();
    void OnSelectSortSetting(StorageDefine::Define::StorageFilterSetting setting);

    PomletUpload thumbnailUploadAsync;
    RemoveCache removeThumbnailCacheFunc;
    SubscriptionGroup disposables;
    CancellationSource unloading;
    StorageDefine::Define::StorageFilterSetting storageFilterSetting;
    Weak<DressupPomletStorageLayer> storageLayer;
    bool debug;
    Dressup::FilterParameter filterParameter;
};

} // namespace Verant::Pomlet
