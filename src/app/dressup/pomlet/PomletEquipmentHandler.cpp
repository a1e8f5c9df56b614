/*
 * Answers what creatures wear and which items are free from the user model and master data, and
 * sends outfit changes through the model's operator. It also opens the picker layer in its two
 * modes and keeps a weak link to it, so that a changed filter or a check can reach the picker
 * while it is open. In a take-off, control runs from the picker's submit through the server
 * request to new thumbnails and then to the caller's callback. The filter setting lives in the
 * handler and carries over from one opening of the picker to the next. Unload cancels a waiting
 * take-off and removes the layers.
 */
#include "app/dressup/pomlet/PomletEquipmentHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/items/ItemTypeExtension.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/dressup/pomlet/DressupPomlet.h"
#include "app/dressup/pomlet/DressupPomletStorageLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/network/INetworkHandler.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/storage/StorageFilterLayer.h"
#include "app/ui/popup/PopupLayer.h"

#include "common/common.pb.h"
#include "common/common_pomlet.pb.h"
#include "enum/item_type.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/fashion.client.h"
#include "pomlet/fashion.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// Chooses the mode that both fashion requests hand to the model operator.
SaveMode ModeOf(bool debug)
{
    return debug ? SaveMode::Debug : SaveMode::Server;
}

} // namespace

PomletEquipmentHandler::PomletEquipmentHandler(IAppHandlers& appHandlers, PomletUpload thumbnailUploadAsync,
                                               RemoveCache removeThumbnailCacheFunc, bool debug)
    : AbstractHandler(appHandlers),
      thumbnailUploadAsync(std::move(thumbnailUploadAsync)),
      removeThumbnailCacheFunc(std::move(removeThumbnailCacheFunc)),
      debug(debug)
{}

PomletEquipmentHandler::~PomletEquipmentHandler() = default;

// The two callbacks hold the application weakly, so a handler that is still around does not keep
// it alive. The services are looked up at each call and not stored.
Ref<PomletEquipmentHandler> PomletEquipmentHandler::ForApplication(IApplicationProvider& provider, bool debug)
{
    const Weak<IApplicationProvider> services(provider);
    return Make<PomletEquipmentHandler>(
        provider,
        PomletUpload{&provider,
                     [services](std::string png, std::string uid) {
                         return services->AwsUploader().UploadPomletThumbnail(std::move(png), std::move(uid));
                     }},
        RemoveCache{&provider, [services](const std::string& key) { services->Asset().RawImage().RemoveCache(key); }},
        debug);
}

// The cancel comes before the first wait, so a take-off still waiting for its request is told to
// stop before the layers are removed. The layers are then taken from the middle and the front, as
// pickers open on both.
Task<> PomletEquipmentHandler::Unload()
{
    disposables.Clear();
    unloading.Cancel();
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle,
                                                  {SubLayerType::DressupPomletStorageLayer, SubLayerType::Popup});
    // The inventory opens its take-off picker over everything else.
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Front, {SubLayerType::DressupPomletStorageLayer, SubLayerType::StorageFilterLayer});
}

// The player's creatures

PomletEquipmentHandler::PomletProperties PomletEquipmentHandler::PomletPropertyList() const
{
    return UserModel().Account().PomletPropertyList();
}

PomletEquipmentHandler::PomletProperties PomletEquipmentHandler::IslandPomletList() const
{
    return UserModel().Account().IslandPomletPropertyList();
}

PomletEquipmentHandler::PomletProperties PomletEquipmentHandler::StoragePomletList() const
{
    return UserModel().Account().StoragePomletPropertyList();
}

Ref<PomletProperty> PomletEquipmentHandler::GetPomletProperty(const std::string& pomletUid) const
{
    return UserModel().Account().GetPomletProperty(pomletUid);
}

// Goes by the stored outfits, not by an edit in progress. The list is a copy, so erasing from it
// leaves the account's own list alone.
PomletEquipmentHandler::PomletProperties PomletEquipmentHandler::GetPomletUsingItem(const std::string& itemId) const
{
    PomletProperties wearing = PomletPropertyList();
    std::erase_if(wearing, [&](const Ref<PomletProperty>& pomlet) { return !pomlet->IsEquipped(itemId); });
    return wearing;
}

// Items

Dressup::HaveCount PomletEquipmentHandler::CalcHaveCount(const std::string& itemId, const std::string& excludeUid,
                                                         const DressupPomlet* edited) const
{
    // An item without a master row counts as not owned, even if the user model holds some.
    if (!Master().Item().GetOrDefault(itemId))
        return {0, 0};
    // A negative count becomes 0, which also keeps the clamp below valid, as its upper bound may
    // not lie under its lower one.
    const int owned = std::max(0, UserModel().Own().HavingCount(itemId));
    int used = 0;
    // `excludeUid` is meant for the creature being edited: its saved outfit is skipped here and
    // its edited one counted below, so one creature is not counted twice.
    for (const Ref<PomletProperty>& pomlet : PomletPropertyList())
        if (pomlet->PomletUid() != excludeUid && pomlet->IsEquipped(itemId))
            ++used;
    if (edited && edited->IsEquipped(itemId))
        ++used;
    // With 3 owned, one other wearer and the edited creature wearing it too, 2 are used and the
    // result is (1, 3). If more are worn than owned, the free count stays at 0.
    return {std::clamp(owned - used, 0, owned), owned};
}

// The main category plays no part; the item type alone picks the list. Owned items without a
// master row are left out, since type and cell both come from the row.
std::vector<Dressup::DisplayItem> PomletEquipmentHandler::GetDisplayItems(Dressup::MainCategory,
                                                                          Dressup::ItemType itemType) const
{
    std::vector<Dressup::OwnedItem> owned;
    for (const auto& item : UserModel().Own().Items()) {
        const auto row = Master().Item().GetOrDefault(item->id());
        // The developer's filter narrows the lists as it does the avatar's.
        if (row && row->type() == itemType && filterParameter.Matches(item->id()))
            owned.push_back({item, row});
    }
    Dressup::SortNewestFirst(owned);
    std::vector<Dressup::DisplayItem> cells;
    cells.reserve(owned.size());
    for (const Dressup::OwnedItem& entry : owned)
        cells.push_back(Dressup::DisplayItem::OfItem(entry.row->id(), *entry.row,
                                                     UserModel().Operator().IsNewItem(entry.row->id())));
    return cells;
}

// Worn ids are shown whether or not the developer's filter matches them.
std::vector<Dressup::DisplayItem>
PomletEquipmentHandler::GetWearingDisplayItems(const std::vector<std::string>& ids) const
{
    std::vector<Dressup::DisplayItem> cells;
    for (const std::string& id : ids) {
        const auto row = Master().Item().GetOrDefault(id);
        if (!row || ItemTypeExtension::IsFaceType(row->type()))
            continue; // An id without a row cannot be shown.
        cells.push_back(Dressup::DisplayItem::OfItem(row->id(), *row, UserModel().Operator().IsNewItem(id)));
    }
    // Type decides first and id only breaks ties, so the order does not depend on the order in
    // which the items were put on.
    std::ranges::stable_sort(cells, [](const Dressup::DisplayItem& left, const Dressup::DisplayItem& right) {
        return left.type != right.type ? left.type < right.type : left.id < right.id;
    });
    return cells;
}

// Compares place by place, so the same items in another order count as a change: A, B against B, A
// gives true. Only the ids are compared. For an unknown uid, an edit that wears anything is a
// change and an empty one is not.
bool PomletEquipmentHandler::IsChanged(const DressupPomlet& edited, const std::string& pomletUid) const
{
    const Ref<PomletProperty> stored = GetPomletProperty(pomletUid);
    if (!stored)
        return !edited.WearingItems().empty();
    const auto& saved = stored->WearingItems();
    const auto& current = edited.WearingItems();
    if (saved.size() != current.size())
        return true;
    for (std::size_t index = 0; index < saved.size(); ++index)
        if (saved[index].id() != current[index].id())
            return true;
    return false;
}

// Server updates

Observable<> PomletEquipmentHandler::ApplyFashion(const std::string& pomletUid, const DressupPomlet& edited)
{
    ::pomlet::PomletCoordinateParameter request;
    // The request carries the complete edited outfit and not the difference, so an empty edit
    // sends an empty list.
    request.set_pomlet_uid(pomletUid);
    for (const ::common::PomletWearingItem& entry : edited.WearingItems())
        *request.add_wearing_items() = entry;
    return UserModel().Operator().UpdatePomlitCoordinateRequestAsync(std::move(request), ModeOf(debug));
}

// Sends one request for all the creatures. This overload only builds the request; the private one
// of the same name runs the whole flow with loading, thumbnails and callback.
Observable<> PomletEquipmentHandler::TakeOffFashion(const std::string& itemId, std::vector<std::string> pomletUids)
{
    ::pomlet::PomletRemoveItemParameter request;
    request.set_item_id(itemId);
    for (std::string& uid : pomletUids)
        request.add_pomlet_uid_list(std::move(uid));
    return UserModel().Operator().UpdatePomlitRemoveItemRequestAsync(std::move(request), ModeOf(debug));
}

Task<> PomletEquipmentHandler::RemoveNewItemFlagsAsync()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::pomlet::FashionClient(invoker).RemoveNewItemFlags(::common::Empty()); });
    // The call returns its error as a value; it is thrown here so that whoever awaits the task
    // sees the failure.
    if (result.Error)
        throw *result.Error;
}

// The storage picker

void PomletEquipmentHandler::OpenPomletStorage(Callback<void(Ref<PomletProperty>)> onSelect, std::string selectedUid)
{
    // Started without waiting, so the caller gets the choice through `onSelect` and not through a
    // return.
    OpenPomletStorageAsync(std::move(onSelect), std::move(selectedUid)).Forget();
}

Task<> PomletEquipmentHandler::OpenPomletStorageAsync(Callback<void(Ref<PomletProperty>)> onSelect,
                                                      std::string selectedUid)
{
    const PomletProperties stored = StoragePomletList();
    // With no stored creature only a notice appears. No picker opens and `onSelect` is not called.
    if (stored.empty()) {
        const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(Localize("保管ケージに休眠中のポムレットはいません。"), Callback<>());
        co_return;
    }
    const auto picker = co_await LayerHandler().AddLayerAsync<DressupPomletStorageLayer>(
        LayerType::Middle, SubLayerType::DressupPomletStorageLayer);
    // Remembered so that OnSelectSortSetting can update this picker after the filter layer has
    // closed or changed the setting.
    storageLayer = picker;
    // The picker gets the list made with the current setting, but the count of all stored
    // creatures, which its text shows while no filter is on.
    picker->SetupForStorage(PomletStorageSort::Sorted(stored, storageFilterSetting, Master().Pomlet()),
                            std::move(onSelect), {this, [this] { OpenFilterLayer().Forget(); }}, selectedUid,
                            storageFilterSetting.IsFilterOn(), static_cast<int>(stored.size()), Master().Pomlet());
    picker->SetSortName(storageFilterSetting.sortType);
    picker->SetFilterOn(storageFilterSetting.IsFilterOn());
}

Task<> PomletEquipmentHandler::OpenFilterLayer()
{
    std::vector<std::string> species;
    for (const Ref<PomletProperty>& pomlet : StoragePomletList())
        species.push_back(pomlet->PomletId());
    // `unique` removes only neighbours that are equal, so the ids must be sorted first: b, a, b
    // becomes a, b, b and then a, b.
    std::ranges::sort(species);
    species.erase(std::unique(species.begin(), species.end()), species.end());
    const std::vector<std::string>& chosen = storageFilterSetting.pomletIdList;
    std::vector<StorageDefine::StorageFilterLayoutData> rows;
    // An empty choice means no restriction, so every species starts selected. With only b chosen,
    // a is offered unselected. Species without a master row are not offered.
    for (const std::string& id : species)
        if (const auto row = Master().Pomlet().GetOrDefault(id))
            rows.push_back({.pomletId = id,
                            .pomletName = row->name(),
                            .selected = chosen.empty() || std::ranges::find(chosen, id) != chosen.end()});
    const auto filter =
        co_await LayerHandler().AddLayerAsync<StorageFilterLayer>(LayerType::Front, SubLayerType::StorageFilterLayer);
    filter->Setup(
        storageFilterSetting, std::move(rows),
        {this,
         [this](StorageDefine::Define::StorageFilterSetting setting) { OnSelectSortSetting(std::move(setting)); }},
        Master().Setting().EnablePomletLevel());
}

// The setting is stored before the picker is looked up, so it holds for the next opening even if
// the picker has gone.
void PomletEquipmentHandler::OnSelectSortSetting(StorageDefine::Define::StorageFilterSetting setting)
{
    storageFilterSetting = std::move(setting);
    const Ref<DressupPomletStorageLayer> picker = storageLayer.Lock();
    if (!picker)
        return;
    const PomletProperties sorted =
        PomletStorageSort::Sorted(StoragePomletList(), storageFilterSetting, Master().Pomlet());
    picker->SetSortName(storageFilterSetting.sortType);
    picker->SetFilterOn(storageFilterSetting.IsFilterOn());
    // The first number is the length of the list made with the setting, the second that of the
    // whole storage; the picker shows one of them.
    picker->UpdatePomletIndicatorText(storageFilterSetting.IsFilterOn(), static_cast<int>(sorted.size()),
                                      static_cast<int>(StoragePomletList().size()));
    picker->UpdateList(sorted);
}

// Taking an item off other creatures

void PomletEquipmentHandler::OpenPomletTakeOffItem(std::string itemId, Callback<void(bool)> onFinish,
                                                   LayerType layerType)
{
    OpenPomletTakeOffItemAsync(std::move(itemId), std::move(onFinish), layerType).Forget();
}

// The wearers are read before the wait for the layer, and the picker shows that list.
Task<> PomletEquipmentHandler::OpenPomletTakeOffItemAsync(std::string itemId, Callback<void(bool)> onFinish,
                                                          LayerType layerType)
{
    const PomletProperties wearing = GetPomletUsingItem(itemId);
    const auto picker = co_await LayerHandler().AddLayerAsync<DressupPomletStorageLayer>(
        layerType, SubLayerType::DressupPomletStorageLayer);
    storageLayer = picker;
    // The submit callback holds copies of the item id and `onFinish`, because this coroutine has
    // ended by the time the player submits.
    picker->SetupForTakeOff(
        wearing,
        {this, [this, itemId, onFinish](const PomletProperties& chosen) { TakeOffFashion(itemId, chosen, onFinish); }},
        {this, [this](int count) { return OnSelectTakeOffPomlet(count); }},
        {this, [this](int count) { return CanSelectTakeOffPomlet(count); }}, Master().Pomlet());
}

// `count` already includes the check in question. The button is updated first and stays on after a
// refusal, since the earlier checks remain: a sixth check gives 6, the toast appears, and five
// stay chosen.
bool PomletEquipmentHandler::OnSelectTakeOffPomlet(int count)
{
    if (const auto picker = storageLayer.Lock())
        picker->UpdateSubmitButton(count > 0);
    if (count <= MaxTakeOffCount)
        return true;
    LayerHandler().AddToast(Localize("一度にアイテムを外せるポムレットは\n{0}匹までです", MaxTakeOffCount));
    return false;
}

void PomletEquipmentHandler::TakeOffFashion(std::string itemId, PomletProperties pomlets, Callback<void(bool)> onFinish)
{
    RunTakeOff(std::move(itemId), std::move(pomlets), std::move(onFinish)).Forget();
}

Task<> PomletEquipmentHandler::RunTakeOff(std::string itemId, PomletProperties pomlets, Callback<void(bool)> onFinish)
{
    {
        // Held on every path: a failed call has shown its popup, and an unload ends the flow here.
        const auto loading = co_await LayerHandler().HoldLoading();
        // The uids are collected separately because the request consumes them, while the creatures
        // themselves are needed again for the thumbnails.
        std::vector<std::string> uids;
        for (const Ref<PomletProperty>& pomlet : pomlets)
            uids.push_back(pomlet->PomletUid());
        try {
            co_await TakeOffFashion(itemId, std::move(uids)).FirstAsync(unloading.Token());
        } catch (const std::exception&) {
            // Leaves without calling `onFinish`, and no thumbnail is made, since the outfits have
            // not been confirmed as changed.
            co_return;
        }
        // Made only after the request has gone through, so that the pictures show the creatures
        // without the item. They are created and uploaded one after another, and `release`
        // disposes of the creator when the block ends.
        const auto creator = Make<ThumbnailCreator>(nullptr, thumbnailUploadAsync, removeThumbnailCacheFunc);
        const auto release = creator->DisposeOnExit();
        for (const Ref<PomletProperty>& pomlet : pomlets)
            co_await creator->CreateAndUploadPomletThumbnail(pomlet);
    }
    // Placed after the block, so the loading hold and the creator are gone before the caller goes
    // on. It is not called for an empty choice.
    if (onFinish && !pomlets.empty())
        onFinish(true);
}

} // namespace Verant::Pomlet
