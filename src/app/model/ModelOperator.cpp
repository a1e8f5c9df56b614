/*
 * Sends the player's calls to the server and writes the answers into the account, item, outfit,
 * layout and wallet models under one UserModel. InitializeLoadAsync fills these at start-up;
 * ReloadAsync later fetches again what is marked dirty. Loads built on RequireFresh leave the
 * model as it is when no reply comes, while those with a LoadError hand the failure to their
 * caller. Saves with a SaveMode reach the model after the server has answered, except in Debug
 * mode, which writes at once without a call. The item master decides where a gained item is
 * counted and whether it is marked as new.
 */
#include "app/model/ModelOperator.h"
#include "app/core/contentsdk/BrimService.h"

#include "app/core/UserPrefs.h"
#include "app/core/items/ItemTypeExtension.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/ModelCalls.h"
#include "app/model/UserModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/account/UserAccountModel.h"
#include "app/model/items/FreeFeedItemModel.h"
#include "app/model/items/UserItemModel.h"
#include "app/model/notices/UserNoticeModel.h"
#include "app/model/outfit/UserFashionModel.h"
#include "app/model/outfit/UserPotModel.h"
#include "app/model/progress/AirLotteryModel.h"
#include "app/model/progress/UserTutorialModel.h"
#include "app/model/wallet/UserWalletModel.h"
#include "app/network/AbstractNetworkHandler.h"
#include "app/network/INetworkHandler.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"
#include "fashion/fashion.client.h"
#include "gacha/gacha.client.h"
#include "island/coordination.client.h"
#include "item/user_item.client.h"
#include "master/item_master.pb.h"
#include "pomlet/fashion.client.h"
#include "pomlet/pomlet.client.h"
#include "pomlet/storage.client.h"
#include "profile/profile.client.h"
#include "user/user.client.h"

#include <algorithm>
#include <unordered_set>

namespace Verant::Pomlet {

namespace {

using ::item_enum::ItemCategory;
using ::item_type_enum::ItemType;

/// The creature list's page when the storage summary cannot say how many slots there are.
constexpr int DefaultPomletPageSize = 200;
/// A server that keeps promising more pages is not followed beyond this many.
constexpr int MaxPomletPages = 50;
/// A first level at least this high tells that the player has come back to the game.
constexpr int ReconversionLevel = 10;

// ResetNewItems tests the same three categories before it takes the NewCoord notice away, so a
// category added here has to be added there too.
bool IsNewItemCategory(ItemCategory category)
{
    return category == ::item_enum::fashion || category == ::item_enum::island ||
           category == ::item_enum::pomlet_fashion;
}

/// Moves the items of `from` that `stays` refuses to the list that `target` names, or drops them.
template<typename Stays, typename Target>
void SortOut(google::protobuf::RepeatedPtrField<::fashion::WearingItem>& from, Stays stays, Target target)
{
    // The kept items gather in a second list, so nothing is erased while `from` is being walked
    // and the order survives. With [A, B, C] where B is refused and has a target, `from` ends as
    // [A, C] and B is appended to the target. The target must not be `from` itself, which is still
    // being walked here and is swapped away at the end.
    google::protobuf::RepeatedPtrField<::fashion::WearingItem> kept;
    for (::fashion::WearingItem& item : from) {
        // Both callbacks read the item before it is moved, and `target` is asked only about an
        // item that `stays` has refused. ValidateCoordinate relies on that order.
        if (stays(item)) {
            *kept.Add() = std::move(item);
        } else if (auto* destination = target(item)) {
            *destination->Add() = std::move(item);
        }
    }
    // After the swap `kept` holds the old list, so the dropped items and the moved-out shells go
    // when it leaves scope.
    from.Swap(&kept);
}

} // namespace

ModelOperator::ModelOperator(Weak<UserModel> userModel, Weak<INetworkHandler> networkHandler,
                             Ref<MasterHandler> masters, Ref<UserPrefs> preferences)
    : model(std::move(userModel)),
      network(std::move(networkHandler)),
      masterHandler(std::move(masters)),
      localData(std::move(preferences))
{}

INetworkHandler& ModelOperator::Network() const
{
    // The handler must still exist when this is called, and the returned reference does not keep
    // it alive. The callers here use it within a single statement and do not store it.
    return *network.Lock();
}

void ModelOperator::ThrowIfFailed(const LoadError& error)
{
    // An empty LoadError means success. ReloadAsync uses this to turn an error that a load
    // returned as a value into an exception.
    if (error)
        throw *error;
}

void ModelOperator::AbandonCalls()
{
    // A load that noted the number before its first call, as LoadAllPomletAsync does, can tell
    // from the change that its result no longer belongs here.
    ++generation;
    noticesToRemove.clear();
}

// Start-up and reload

Task<> ModelOperator::InitializeLoadAsync()
{
    // The loads go out side by side, so none of them may count as a repeat of another.
    const auto unchecked = AbstractNetworkHandler::NotCheckDuplicateTemporarily();
    // Awaited alone, ahead of the others: LoadProfileAsync writes names and comments to creatures
    // by their uid, and this load replaces the whole creature list. Side by side, the list could
    // arrive last and overwrite the names.
    co_await LoadAllPomletAsync();

    // Each task is kept in a named local so that it lives until WhenAll below has finished with
    // it.
    const Task<> profile = LoadProfileAsync();
    const Task<LoadError> items = LoadUserItemAsync();
    const Task<LoadError> tickets = LoadLootboxTicketAsync();
    const Task<> tutorialFlags = LoadTutorialFlagAsync();
    const Task<> coordinate = LoadCoordinateAsync();
    const Task<> layout = LoadPotLayoutAsync();
    const Task<> wishList = LoadWishListAsync();
    const Task<> privateList = LoadPrivateListAsync();
    const Task<> notificationSetting = LoadNotificationSettingAsync();
    const Task<LoadError> tricks = LoadZodOvodiAsync();
    const Task<> airLottery = LoadAirLotteryModelAsync();
    // The items, the tickets and the tricks can be fetched again later; the player has seen their errors.
    co_await WhenAll(profile, items, tickets, tutorialFlags, coordinate, layout, wishList, privateList,
                     notificationSetting, tricks, airLottery);
}

Task<> ModelOperator::ReloadAsync()
{
    // The four checks run one after another, and the first failure throws and ends the reload. If
    // the items and the tickets are both dirty and the item call fails, the tickets are not asked
    // for in this run.
    if (model->Own().Dirty())
        ThrowIfFailed(co_await LoadUserItemAsync());
    // The free feed and the coin balance are not among the loads that InitializeLoadAsync starts
    // itself.
    if (model->FreeFeed().Dirty())
        ThrowIfFailed(co_await LoadFreeFeedItemAsync());
    if (model->Wallet().CurrencyDirty())
        ThrowIfFailed(co_await LoadBalance(::billing::SELECT_ALL_COIN, false));
    if (model->Wallet().TicketDirty())
        ThrowIfFailed(co_await LoadLootboxTicketAsync());
}

// Profile, level, Diz Power and membership

void ModelOperator::TakeProfile(const ::profile::ProfileInfo& profile)
{
    // Takes the full profile: names, pictures, tree, comment, icon and creature names. The edit
    // methods below take over smaller parts of a reply.
    UserAccountModel& account = model->AccountInternal();
    account.UpdateName(profile.hom_info().name(), profile.island_info().name());
    account.UpdateHomThumbUrl(profile.hom_info().image_url());
    account.UpdateIslandThumbUrl(profile.island_info().image_url());
    account.UpdateTreeId(profile.island_info().tree_item_id());
    account.UpdateHomComment(profile.hom_info().comment());
    account.UpdateVerificationIconType(profile.verification_icon_type());
    for (const ::profile::ProfilePomletInfo& pomlet : profile.pomlet_info_list())
        account.UpdatePomletName(pomlet.pomlet_uid(), pomlet.name(), pomlet.comment());
}

Task<> ModelOperator::LoadProfileAsync()
{
    // Two calls in sequence: the profile first, then the user info with level, Diz Power and
    // membership.
    const auto profile =
        co_await RequireFresh([](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).GetMyInfo({}); });
    // Without the profile the second call is not made either, so level, Diz Power and membership
    // keep what they had.
    if (!profile)
        co_return;
    TakeProfile(*profile);

    const auto user =
        co_await RequireFresh([](CallInvoker& invoker) { return ::user::UserClient(invoker).GetUserInfo({}); });
    // The profile parts stored just before stay in place even when this second answer is missing.
    if (!user)
        co_return;
    const ::user::UserInfoReply& info = *user;
    UpdateLevel(info.level_info());
    UpdateHp(info.hp_info(), false);
    // The interval travels in 64 bits but is a 32-bit number of milliseconds.
    model->AccountInternal().UpdateHpRecoveryIntervalMillis(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(info.hp_rec_duration())));
    // Hands the account model a callback for running this load again, so that it needs no network
    // handler of its own. It is set only once both replies have come.
    model->AccountInternal().SetLoadProfileMethod({this, [this] { return LoadProfileAsync(); }});
    // Reading an unset protobuf message yields a default instance, which would look like a real
    // but blank membership. The null pointer tells the model that the reply carried none.
    UpdateVoxMemberInfo(info.has_vox_member_info() ? &info.vox_member_info() : nullptr);
}

Task<Ref<const ::profile::ProfileInfo>> ModelOperator::UpdateProfileInfoAsync(::profile::ProfileEditRequest request)
{
    const auto edited =
        co_await Fetch([request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).Edit(request); });
    // A failed edit leaves the account untouched and comes back as null; the error itself is not
    // passed on.
    if (!edited.Reply)
        co_return nullptr;
    // Unlike TakeProfile, this takes over only names and comments from the reply. The picture
    // addresses, the tree and the verification icon stay as they are held.
    const ::profile::ProfileInfo& profile = *edited.Reply;
    UserAccountModel& account = model->AccountInternal();
    account.UpdateName(profile.hom_info().name(), profile.island_info().name());
    account.UpdateHomComment(profile.hom_info().comment());
    for (const ::profile::ProfilePomletInfo& pomlet : profile.pomlet_info_list())
        account.UpdatePomletName(pomlet.pomlet_uid(), pomlet.name(), pomlet.comment());
    co_return edited.Reply;
}

Observable<> ModelOperator::UpdateProfileInfoAsyncForTutorial(std::string hom, std::string pomlet, std::string island)
{
    ::profile::ProfileEditRequest request;
    request.set_hom_name(hom);
    request.set_island_name(island);
    // The tutorial names its first creature; before one has come there is no creature to name.
    if (const PomletProperties onIsland = model->Account().IslandPomletPropertyList(); !onIsland.empty()) {
        ::profile::PomletProfileEditInfo* named = request.add_pomlet_info_list();
        // The first creature in the island list is the one that gets the name, so the order of
        // that list matters here.
        named->set_pomlet_uid(onIsland.front()->PomletUid());
        named->set_name(pomlet);
    }
    const auto edited = Network().AsyncUnaryCallObservable(
        [request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).Edit(request); });
    // The names are captured by value because the answer comes after this method has returned and
    // its parameters are gone.
    return ApplyWhenAnswered<::profile::ProfileInfo>(edited, [this, hom, island](const ::profile::ProfileInfo& reply) {
        UserAccountModel& account = model->AccountInternal();
        // The avatar and island names are the ones that were sent, while the picture, the tree and
        // the creature's name are read from the reply.
        account.UpdateName(hom, island);
        account.UpdateHomThumbUrl(reply.hom_info().image_url());
        account.UpdateTreeId(reply.island_info().tree_item_id());
        if (reply.pomlet_info_list_size() > 0) {
            // The request names at most one creature, so only the first entry of the answer is
            // read.
            const ::profile::ProfilePomletInfo& first = reply.pomlet_info_list(0);
            account.UpdatePomletName(first.pomlet_uid(), first.name(), first.comment());
        }
    });
}

Task<Ref<const ::profile::ProfileEditPomletReply>>
ModelOperator::UpdatePomletProfileInfoAsync(::profile::ProfileEditPomletRequest request)
{
    const auto edited = co_await Fetch(
        [request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).EditPomlet(request); });
    if (!edited.Reply)
        co_return nullptr;
    // The answer describes a single creature, so the names of the others and of the player are not
    // touched.
    const ::profile::ProfilePomletInfo& pomlet = edited.Reply->pomlet_info();
    model->AccountInternal().UpdatePomletName(pomlet.pomlet_uid(), pomlet.name(), pomlet.comment());
    co_return edited.Reply;
}

void ModelOperator::UpdateLevel(const ::common::LevelInfo& levelInfo)
{
    // The held level tells a change during play from the first level of a session. Held 9 and
    // received 10 sends the level-up event with 10; nothing held and received 12 sends the
    // reconversion event; nothing held and received 4 sends none.
    if (const auto& held = model->Account().LevelInfo().Value()) {
        if (held->level() != levelInfo.level())
            UserEventTracker::LevelUpEvent(levelInfo.level());
    } else if (levelInfo.level() >= ReconversionLevel) {
        UserEventTracker::TrackEvent(UserEvent::CheckReconversionLv10);
    }
    // Stored last, because the comparison above needs the level that was held before.
    model->AccountInternal().UpdateLevel(levelInfo);
}

void ModelOperator::UpdateHp(const ::common::HpInfo& hpInfo, bool isRecovery)
{
    model->AccountInternal().UpdateHp(hpInfo, isRecovery);
}

void ModelOperator::RefreshCurrentHp()
{
    model->AccountInternal().CheckCurrentHp();
}

void ModelOperator::UpdateTreeId(std::string treeId)
{
    model->AccountInternal().UpdateTreeId(std::move(treeId));
}

void ModelOperator::UpdateHomThumbUrl(std::string url)
{
    model->AccountInternal().UpdateHomThumbUrl(std::move(url));
}

void ModelOperator::UpdateIslandThumbUrl(std::string url)
{
    model->AccountInternal().UpdateIslandThumbUrl(std::move(url));
}

void ModelOperator::UpdateVoxMemberInfo(const ::common::VoxMemberInfo* voxMemberInfo)
{
    model->AccountInternal().UpdateVoxMemberInfo(voxMemberInfo);
}

// Creatures

Task<int> ModelOperator::LoadPomletPageSize()
{
    // The number of slots becomes the page limit, so that one page can take in the whole storage.
    // A failed call is not an error for the caller, who gets the default size instead.
    const auto summary =
        co_await Fetch([](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).GetSummaryInfo({}); });
    co_return summary.Reply ? summary.Reply->max_slot_count() : DefaultPomletPageSize;
}

Task<> ModelOperator::LoadAllPomletAsync()
{
    // Each page is checked on its own, but the list must also belong to the account that asked for the page size.
    const std::uint64_t epoch = generation;
    const int pageSize = co_await LoadPomletPageSize();
    // The pages follow one another at once; none of them is a repeat of the one before.
    const auto unchecked = AbstractNetworkHandler::NotCheckDuplicateTemporarily();

    // Creatures are collected here and reach the account in one go after the last page, so a list
    // that is half loaded is never visible.
    PomletProperties properties;
    int offset = 0;
    for (int page = 0; page < MaxPomletPages; ++page) {
        ::pomlet::PomletListRequestParam request;
        request.mutable_list_param()->set_offset(offset);
        request.mutable_list_param()->set_limit(pageSize);
        request.mutable_sort_info()->set_sort_type(::pomlet_enum::POMLET_NO);
        request.mutable_sort_info()->set_order_type(::common_enum::ASCENDING);
        // Calling the mutable accessor is enough to make the filter present in the request, with
        // none of its fields set. Without this line the message would be absent.
        request.mutable_filter_info();
        // A list that broke off keeps the one held: the player owns more than a part of it.
        const auto list = co_await RequireFresh(
            [request](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).GetPomletList(request); });
        if (!list)
            co_return;
        for (const ::pomlet::PomletStorageSlotInfo& slot : list->list()) {
            // Only slots with this status carry a creature; the others are passed over, so the
            // result can be shorter than the page.
            if (slot.status() == ::pomlet_enum::POMLET_SLOT)
                properties.push_back(Make<PomletProperty>(slot.pomlet_info()));
        }
        // The offset has to grow for the loop to go on. With pages at 0 and 200, a second reply
        // whose next offset is 0 or 200 ends the list, as does an empty page; otherwise the same
        // page could be asked for again until the page limit.
        const int next = list->next_offset();
        if (list->list_size() == 0 || next <= offset)
            break;
        offset = next;
    }
    // Replaces the whole creature list, so creatures missing from the pages are gone from the
    // account afterwards.
    if (!IsStale(epoch))
        model->AccountInternal().UpdatePomletProperties(std::move(properties));
}

Task<> ModelOperator::LoadIslandPomletAsync()
{
    if (const auto reply = co_await RequireFresh(
            [](CallInvoker& invoker) { return ::pomlet::PomletClient(invoker).GetMyIslandPomlet({}); }))
        UpdateMyIslandPomlet(*reply);
}

void ModelOperator::UpdateMyIslandPomlet(const ::pomlet::MyIslandPomletData& data)
{
    UserAccountModel& account = model->AccountInternal();
    // These creatures are merged into the held list by upsert, in contrast to LoadAllPomletAsync,
    // which replaces it.
    for (const ::pomlet::PomletInfo& pomlet : data.pomlet_list())
        account.UpsertPomletProperty(pomlet);
    // A missing entry is written as null, so a visitor that is no longer reported disappears from
    // the account. The player's own runaway below follows the same rule.
    account.UpdateRunawayOtherPomletInfo(data.has_runaway_other_pomlet() ? Share(data.runaway_other_pomlet())
                                                                         : nullptr);
    account.UpdateRunawayMyPomletInfo(data.has_runaway_my_pomlet() ? Share(data.runaway_my_pomlet()) : nullptr);
    // The news of a guest that has left comes once; it stays until the island has told the player.
    if (data.has_departed_pomlet())
        account.UpdateWanderingPomletInfo(Share(data.departed_pomlet()));
    // The list is replaced even when the reply has no changes, which clears those of the previous
    // answer. Unlike in UpdatePomletExpChanges, the new experience is not written to the creatures
    // from here.
    PomletExpChangeList changes;
    for (const ::pomlet::PomletExpChangeDesc& change : data.pomlet_exp_change_list())
        changes.push_back(Share(change));
    account.UpdatePomletExpChangeList(std::move(changes));
}

void ModelOperator::UpdateIslandPomletProperties(const std::vector<::pomlet::PomletInfo>& pomletInfoList)
{
    // The reset has to come first: it clears the status of every creature, and the upsert then
    // writes the ones in the list. The other way round it would wipe what the list had just
    // brought.
    model->AccountInternal().ResetAllPomletMemberStatus();
    model->AccountInternal().UpsertPomletProperties(pomletInfoList);
}

void ModelOperator::UpdatePomletProperties(std::vector<Ref<PomletProperty>> properties)
{
    model->AccountInternal().UpdatePomletProperties(std::move(properties));
}

void ModelOperator::UpsertPomletProperty(const ::pomlet::PomletInfo& pomletInfo)
{
    model->AccountInternal().UpsertPomletProperty(pomletInfo);
}

void ModelOperator::UpdateRunawayMyPomlet(Ref<const ::pomlet::RunawayMyPomletInfo> pomletInfo)
{
    model->AccountInternal().UpdateRunawayMyPomletInfo(std::move(pomletInfo));
}

void ModelOperator::UpdateFeedStock(const std::string& itemId, int qty, FedCreature fed)
{
    // The same feed can belong to two stocks. Given to someone else's creature, an item with a
    // free count of 3 is counted in the free feed; given to the player's own, it is counted in the
    // owned items. An item that the master does not know goes to the owned items in both cases.
    const auto row = masterHandler->Item().GetOrDefault(itemId);
    if (fed == FedCreature::Others && row && row->free_count() >= 1)
        model->FreeFeedItemInternal().SetQty(itemId, qty);
    else
        model->OwnItemInternal().SetStock(itemId, qty);
}

void ModelOperator::UpdateRunawayOtherPomlet(Ref<const ::pomlet::RunawayOtherPomletInfo> pomletInfo)
{
    model->AccountInternal().UpdateRunawayOtherPomletInfo(std::move(pomletInfo));
}

void ModelOperator::UpdatePomletExpChanges(const std::vector<::pomlet::PomletExpChangeDesc>& changes)
{
    // Each change is applied to the player's own creature with that uid or, failing that, to the
    // visitor on the island. A uid that matches neither changes no creature but still appears in
    // the list stored at the end.
    UserAccountModel& account = model->AccountInternal();
    for (const ::pomlet::PomletExpChangeDesc& change : changes) {
        if (const Ref<PomletProperty> pomlet = account.GetPomletProperty(change.pomlet_uid())) {
            pomlet->SetExpInfo(change.new_exp());
            continue;
        }
        // Read again for each change, because an earlier one for the same visitor has put a new
        // object in its place.
        const Ref<const ::pomlet::RunawayOtherPomletInfo> visitor = account.RunawayOtherPomletInfo();
        if (visitor && visitor->pomlet_uid() == change.pomlet_uid()) {
            ::pomlet::RunawayOtherPomletInfo updated = *visitor;
            *updated.mutable_exp() = change.new_exp();
            // The held visitor is const and may be shared with others, so a changed copy takes its
            // place instead of an edit in the object.
            account.UpdateRunawayOtherPomletInfo(Share(std::move(updated)));
        }
    }
    // Stores every change that was passed in, matched or not. An empty argument therefore empties
    // the held list.
    PomletExpChangeList kept;
    for (const ::pomlet::PomletExpChangeDesc& change : changes)
        kept.push_back(Share(change));
    account.UpdatePomletExpChangeList(std::move(kept));
}

void ModelOperator::UpdateWanderingPomlet(Ref<const ::pomlet::WanderingPomletInfo> pomletInfo)
{
    model->AccountInternal().UpdateWanderingPomletInfo(std::move(pomletInfo));
}

void ModelOperator::UpdateAutoFeedPomletSatiation(const std::string& uid, int afterSatiation)
{
    model->AccountInternal().UpdateAutoFeedPomletSatiation(uid, afterSatiation);
}

Observable<> ModelOperator::UpdatePomlitCoordinateRequestAsync(::pomlet::PomletCoordinateParameter request,
                                                               SaveMode mode)
{
    // The change and its call share one copy of the request.
    const Ref<const ::pomlet::PomletCoordinateParameter> shared = Share(std::move(request));
    // One function makes the change for both modes, so a Debug save and a server save leave the
    // same wearing items in the model.
    const auto apply = [this, shared] {
        model->AccountInternal().UpdatePomletWearingItems(shared->pomlet_uid(),
                                                          ModelReplies::ToVector(shared->wearing_items()));
    };
    // Debug changes the model at once and returns an observable that already has its value, so
    // callers can treat both modes alike.
    if (mode == SaveMode::Debug) {
        apply();
        return Observable<>::Return({});
    }
    // The call's lambda holds the shared request, which keeps it alive after this method has
    // returned.
    const auto saved = Network().AsyncUnaryCallObservable(
        [shared](CallInvoker& invoker) { return ::pomlet::FashionClient(invoker).UpdateCoordinate(*shared); });
    return ApplyWhenSaved(saved, apply);
}

Observable<> ModelOperator::UpdatePomlitRemoveItemRequestAsync(::pomlet::PomletRemoveItemParameter request,
                                                               SaveMode mode)
{
    const Ref<const ::pomlet::PomletRemoveItemParameter> shared = Share(std::move(request));
    // Takes one item off a whole list of creatures, in contrast to the method above, which sets
    // the full outfit of one.
    const auto apply = [this, shared] {
        model->AccountInternal().RemovePomletWearingItem(ModelReplies::ToVector(shared->pomlet_uid_list()),
                                                         shared->item_id());
    };
    if (mode == SaveMode::Debug) {
        apply();
        return Observable<>::Return({});
    }
    const auto saved = Network().AsyncUnaryCallObservable(
        [shared](CallInvoker& invoker) { return ::pomlet::FashionClient(invoker).RemoveItem(*shared); });
    // The item comes off in the model only after the server has saved, so a failed call leaves the
    // creatures dressed as before.
    return ApplyWhenSaved(saved, apply);
}

// The avatar's outfit and the island's layout

void ModelOperator::ValidateCoordinate(::fashion::Coordinate& coordinate) const
{
    ::fashion::Wearing& wearing = *coordinate.mutable_wearing();
    const ItemMasterRepository& items = masterHandler->Item();
    // An item that the master does not know stays where it is, so that saving the outfit again does not lose it.
    const auto typeOf = [&](const ::fashion::WearingItem& item) -> std::optional<ItemType> {
        const auto row = items.GetOrDefault(item.id());
        return row ? std::optional(row->type()) : std::nullopt;
    };
    // Wraps a rule about types into a test on items that also keeps every item without a master
    // row. The target functions below are therefore never asked about an unknown type.
    const auto belongs = [&](auto rule) {
        return [&, rule](const ::fashion::WearingItem& item) {
            const auto type = typeOf(item);
            return !type || rule(*type);
        };
    };
    const auto isCommon = [](ItemType type) { return ItemTypeExtension::IsCommonLayeringAccessory(type); };
    const auto isType = [](ItemType wanted) { return [wanted](ItemType type) { return type == wanted; }; };
    // The null has to carry the list's pointer type, because SortOut deduces its destination from
    // what the target returns.
    const auto dropped = [](const ::fashion::WearingItem&) {
        return static_cast<google::protobuf::RepeatedPtrField<::fashion::WearingItem>*>(nullptr);
    };
    // Where an accessory that stands in the wrong list belongs.
    const auto accessoryList = [&](bool toHair, bool toSkins, bool toCommon)
        -> std::function<google::protobuf::RepeatedPtrField<::fashion::WearingItem>*(const ::fashion::WearingItem&)> {
        // The flags are copied because they are parameters that end when the outer lambda returns.
        // The names captured by reference live until the whole validation is done.
        return [&, toHair, toSkins, toCommon](const ::fashion::WearingItem& item) {
            // The type is present here: SortOut calls this only for refused items, and `belongs`
            // refuses none that the master lacks.
            const ItemType type = *typeOf(item);
            if (toHair && type == ::item_type_enum::ACCESSORY_HAIR)
                return wearing.mutable_hair_accessories();
            if (toSkins && type == ::item_type_enum::ACCESSORY_SKIN)
                return wearing.mutable_skins();
            if (toCommon && isCommon(type))
                return wearing.mutable_accessories();
            return static_cast<google::protobuf::RepeatedPtrField<::fashion::WearingItem>*>(nullptr);
        };
    };

    // An item of the wrong type among the inners or outers is removed, not moved: an OUTER found
    // among the inners does not end up in the outers.
    SortOut(*wearing.mutable_inners(), belongs(isType(::item_type_enum::INNER)), dropped);
    SortOut(*wearing.mutable_outers(), belongs(isType(::item_type_enum::OUTER)), dropped);
    // Each of the three accessory lists passes false for its own kind, so SortOut never appends to
    // the list it is walking. A skin accessory found here moves to the skins and passes their
    // check two steps later.
    SortOut(*wearing.mutable_accessories(), belongs(isCommon), accessoryList(true, true, false));
    SortOut(*wearing.mutable_hair_accessories(), belongs(isType(::item_type_enum::ACCESSORY_HAIR)),
            accessoryList(false, true, true));
    // A hair accessory found here joins a list that has already been sorted. That needs no second
    // pass, since accessoryList picks the list by the item's type.
    SortOut(*wearing.mutable_skins(), belongs(isType(::item_type_enum::ACCESSORY_SKIN)),
            accessoryList(true, false, true));
}

std::vector<::fashion::Coordinate> ModelOperator::GetCoordinatesExcludeType(const std::vector<ItemType>& types) const
{
    // Works on copies, because the held coordinates are const and other readers go on using them
    // unfiltered.
    std::vector<::fashion::Coordinate> copies;
    for (const Ref<const ::fashion::Coordinate>& held : model->Fashions().Coordinates()) {
        // Two is the size of the pair that StoreCoordinate writes.
        if (copies.size() == 2)
            break;
        ::fashion::Coordinate copy = *held;
        auto& accessories = *copy.mutable_wearing()->mutable_accessories();
        // Walks backwards so that a deletion moves only entries that were already checked. With
        // [A, B, C] and B excluded, index 1 is removed and A is still found at index 0. Hair
        // accessories and skins sit in lists of their own and are not filtered.
        for (int index = accessories.size() - 1; index >= 0; --index) {
            // An accessory without a master row has no type to compare and stays in the copy.
            const auto row = masterHandler->Item().GetOrDefault(accessories.Get(index).id());
            if (row && std::find(types.begin(), types.end(), row->type()) != types.end())
                accessories.DeleteSubrange(index, 1);
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

void ModelOperator::StoreCoordinate(Ref<const ::fashion::Coordinate> first, Ref<const ::fashion::Coordinate> second,
                                    SaveMode mode)
{
    model->FashionInternal().Update(mode, {std::move(first), std::move(second)});
}

Task<> ModelOperator::LoadCoordinateAsync()
{
    const auto reply =
        co_await RequireFresh([](CallInvoker& invoker) { return ::fashion::FashionClient(invoker).GetCoordinate({}); });
    if (!reply)
        co_return;
    // Sorted inside the reply itself, before its outfit is shared as const below; after that it
    // could no longer be corrected.
    ValidateCoordinate(*reply->mutable_hom());
    // One coordinate in both slots: the one that is worn and the one that it started from.
    const Ref<const ::fashion::Coordinate> coordinate = PartOf(reply, reply->hom());
    StoreCoordinate(coordinate, coordinate, SaveMode::Server);
}

Observable<> ModelOperator::UpdateCoordinateRequestAsync(::fashion::CoordinateParameter request, SaveMode mode)
{
    // Done before the outfit is shared or sent, so that the server and the model receive the same
    // sorted lists.
    ValidateCoordinate(*request.mutable_hom_coordinate());
    // Two separate objects with equal content, where LoadCoordinateAsync puts one object into both
    // slots.
    const Ref<const ::fashion::Coordinate> first = Share(request.hom_coordinate());
    const Ref<const ::fashion::Coordinate> second = Share(request.hom_coordinate());
    if (mode == SaveMode::Debug) {
        StoreCoordinate(first, second, SaveMode::Debug);
        return Observable<>::Return({});
    }
    const auto saved = Network().AsyncUnaryCallObservable(
        [request](CallInvoker& invoker) { return ::fashion::FashionClient(invoker).UpdateCoordinate(request); });
    // The picture sent with the outfit is the player's own from then on, so that the player's board, card and profile
    // show the outfit that the others see.
    return ApplyWhenSaved(saved, [this, first, second, picture = request.thumb_url()] {
        // The model changes only after the save has succeeded; until then the previous outfit
        // remains stored.
        StoreCoordinate(first, second, SaveMode::Server);
        if (!picture.empty())
            model->AccountInternal().UpdateHomThumbUrl(picture);
        // The daily action counts a real save, since Debug mode has returned long before this
        // point.
        BrimService::actionPlayed(BrimActionType::DressupDaily);
    });
}

void ModelOperator::UpdateCoordinateForTutorial(const ::fashion::CoordinateBundle& coordinateBundle)
{
    ::fashion::Coordinate coordinate = coordinateBundle.hom();
    // The bundle is const, so a copy of its outfit is corrected and stored.
    ValidateCoordinate(coordinate);
    const Ref<const ::fashion::Coordinate> shared = Share(std::move(coordinate));
    // Recorded with the Server mode although this method makes no call of its own.
    StoreCoordinate(shared, shared, SaveMode::Server);
}

Task<> ModelOperator::LoadPotLayoutAsync()
{
    if (const auto reply = co_await RequireFresh(
            [](CallInvoker& invoker) { return ::island::CoordinationClient(invoker).GetIslandEquipItemList({}); }))
        model->PotInternal().Update(*reply, SaveMode::Server);
}

Observable<> ModelOperator::UpdatePotLayoutRequestAsync(::island::IslandEquipItemInfo layouts, SaveMode mode)
{
    // Has to come before the layouts are moved into the shared copy below, as it still reads the
    // argument.
    if (mode == SaveMode::Debug) {
        model->PotInternal().Update(layouts, SaveMode::Debug);
        return Observable<>::Return({});
    }
    // The call and the later update share this copy, so the model receives exactly the layout that
    // was sent.
    const Ref<const ::island::IslandEquipItemInfo> shared = Share(std::move(layouts));
    const auto saved = Network().AsyncUnaryCallObservable(
        [shared](CallInvoker& invoker) { return ::island::CoordinationClient(invoker).SaveIslandEquipItem(*shared); });
    return ApplyWhenSaved(saved, [this, shared] {
        model->PotInternal().Update(*shared, SaveMode::Server);
        BrimService::actionPlayed(BrimActionType::PotLayoutDaily);
    });
}

void ModelOperator::UpdatePotLayoutForTutorial(const ::island::IslandEquipItemInfo& layouts)
{
    model->PotInternal().Update(layouts, SaveMode::Server);
}

Task<Ref<const ::island::CoordinateListReply>> ModelOperator::GetPotCoordinateAsync()
{
    ::island::GetCoordiBookListParam request;
    // A single request for the first page of up to 1000 entries; no further page is asked for.
    request.mutable_page_param()->set_page_no(0);
    request.mutable_page_param()->set_limit(1000);
    request.set_need_reset_new_items(true);
    const auto book = co_await Fetch(
        [request](CallInvoker& invoker) { return ::island::CoordinationClient(invoker).GetCoordiBookList(request); });
    // The failure is logged and not thrown, so the caller notices it by the missing reply.
    if (book.Error)
        Log::Error("[Error] {0}", book.Error->ToString());
    co_return book.Reply;
}

// Items

Task<ModelOperator::LoadError> ModelOperator::LoadUserItemAsync()
{
    // Asks only for the categories marked dirty. ForceLoadUserItemAsync asks for the kept ones
    // whatever their state.
    return LoadUserItemAsync(model->OwnItemInternal().GetDirtyCategories());
}

Task<ModelOperator::LoadError> ModelOperator::LoadUserItemAsync(std::vector<ItemCategory> categories)
{
    ::useritem::UserItemListRequest request;
    for (const ItemCategory category : categories)
        request.add_search_list()->set_category(category);
    request.set_need_new_item_list(true);

    const auto items = co_await Fetch(
        [request](CallInvoker& invoker) { return ::useritem::UserItemEntityClient(invoker).UserItemList(request); });
    // On failure neither the owned items nor the notice are touched, and the caller decides what
    // to do with the error.
    if (!items.Reply)
        co_return items.Error;

    const ::useritem::UserItemListReply& reply = *items.Reply;
    // Updates one category at a time; a category that the reply leaves out is not touched.
    for (const ::useritem::UserItemList& list : reply.list())
        model->OwnItemInternal().UpdateOwnItems(list.category(), ModelReplies::ToVector(list.item_list()));

    // With no new items, or with the badge switched off in the local settings, the notice is
    // withdrawn and the held new items are not updated.
    if (reply.new_item_id_list().empty() || !ShowsNewItemBadge()) {
        co_await RemoveNoticeKey(NoticeType::NewCoord);
        co_return std::nullopt;
    }
    // Until the tutorial is completed the notice is held back, but the new items below are
    // recorded all the same.
    if (model->Tutorial().Completed())
        AddNoticeKey(NoticeType::NewCoord, DateTime::Latest());
    // The ids are widened by the parts of any hair before the master rows are looked up, so the
    // parts count as new together with the hair.
    model->OwnItemInternal().UpdateNewItemMasters(
        CreateClientMasterData(AddHairPartsIds(ModelReplies::ToVector(reply.new_item_id_list()))));
    co_return std::nullopt;
}

Task<ModelOperator::LoadError> ModelOperator::ForceLoadUserItemAsync()
{
    return LoadUserItemAsync(UserItemModel::KeptCategories());
}

Task<ModelOperator::LoadError> ModelOperator::ForceLoadUserItemAsync(std::vector<ItemCategory> categories)
{
    return LoadUserItemAsync(std::move(categories));
}

Task<ModelOperator::LoadError> ModelOperator::TutorialReLoadUserItemAsync()
{
    // Emptied before the call, so nothing held from before can mix with the new lists. If the load
    // then fails, the items stay as the reset left them until another load succeeds.
    model->OwnItemInternal().Reset();
    return LoadUserItemAsync(UserItemModel::KeptCategories());
}

Task<ModelOperator::LoadError> ModelOperator::LoadFreeFeedItemAsync()
{
    const auto feeds = co_await Fetch(
        [](CallInvoker& invoker) { return ::useritem::UserItemEntityClient(invoker).GetFreeFeedItemList({}); });
    if (feeds.Reply)
        model->FreeFeedItemInternal().UpdateItems(feeds.Reply);
    // Empty on success. ReloadAsync throws whatever error is returned here.
    co_return feeds.Error;
}

Task<Ref<const ::useritem::UserExpirationItemInfoReply>>
ModelOperator::LoadExpirationItemAsync(::item_enum::ExpirationItemType itemType)
{
    ::useritem::GetUserExpirationItemInfoRequest request;
    request.set_expire_item_type(itemType);
    const auto expiring = co_await Fetch([request](CallInvoker& invoker) {
        return ::useritem::UserItemEntityClient(invoker).GetUserExpirationItemInfo(request);
    });
    co_return expiring.Reply;
}

bool ModelOperator::ShowsNewItemBadge() const
{
    // A player who has never changed the setting gets the badge, because the default is true.
    return localData->GetBool(LocalSaveKey::ShowNewItemBadge, true);
}

UserItemData ModelOperator::UpsertItem(const std::string& id, int amount, IslandNotice islandNotice)
{
    return UpsertItemInternal(id, amount, islandNotice);
}

std::vector<UserItemData> ModelOperator::UpsertItems(const std::vector<std::pair<std::string, int>>& changes,
                                                     IslandNotice islandNotice)
{
    // One record for each change, in the same order. An unknown id gives an empty record, so
    // positions still match those of the argument.
    std::vector<UserItemData> records;
    records.reserve(changes.size());
    for (const auto& [id, amount] : changes)
        records.push_back(UpsertItemInternal(id, amount, islandNotice));
    return records;
}

UserItemData ModelOperator::UpsertItemInternal(const std::string& id, int amount, IslandNotice islandNotice)
{
    // An empty or unknown id ends here with an empty record and changes no stock.
    const Ref<const ::master::ClientItemMst> master = id.empty() ? nullptr : masterHandler->Item().GetOrDefault(id);
    if (!master)
        return {};

    // Currency and tickets go to the wallet and function items to no stock at all. These three
    // return early, so they never enter the owned items and are never reported as new.
    switch (master->category()) {
    case ::item_enum::currency:
        // A currency of another type changes no balance, yet its record is still returned with the
        // amount.
        if (master->type() == ::item_type_enum::VERERA)
            model->WalletInternal().AddVerera(amount);
        else if (master->type() == ::item_type_enum::ZEVOZUZ)
            model->WalletInternal().AddZevozuz(amount);
        return {master, amount, false};
    case ::item_enum::function:
        return {master, amount, false};
    case ::item_enum::gacha_ticket:
        // The wallet receives the amount alone, without the id of the ticket.
        model->WalletInternal().AddTicket(amount);
        return {master, amount, false};
    default:
        break;
    }
    // A negative count means that the item has no entry yet, while zero means it is known but used
    // up. A count of -1 with amount 3 is new; 0 with 3 is not, and neither is -1 with 0. This is
    // read before the upsert below, which would change the count.
    const bool isNew = model->Own().HavingCount(id) < 0 && amount > 0;
    if (isNew)
        UpsertNewItemInternal(id, islandNotice);
    model->OwnItemInternal().UpsertItem(id, amount, master->category());
    return {master, amount, isNew};
}

void ModelOperator::UpsertNewItemInternal(const std::string& id, IslandNotice islandNotice)
{
    const auto masters = CreateClientMasterData(AddHairPartsIds({id}));
    // One row of a marking category is enough to mark the whole group, including rows of the
    // hair's parts in other categories.
    const bool marksNew = std::any_of(masters.begin(), masters.end(),
                                      [](const auto& master) { return IsNewItemCategory(master->category()); });
    if (!marksNew)
        return;
    // The badge setting and the caller's choice hold back only the notice; the items are marked as
    // new below in either case.
    if (ShowsNewItemBadge() && islandNotice == IslandNotice::Yes)
        AddNoticeKey(NoticeType::NewCoord, DateTime::Latest());
    for (const auto& master : masters)
        model->OwnItemInternal().UpsertNewItemData(master);
}

UserItemData ModelOperator::CreateUserItemData(const std::string& id, int amount) const
{
    const Ref<const ::master::ClientItemMst> master = id.empty() ? nullptr : masterHandler->Item().GetOrDefault(id);
    if (!master)
        return {};
    // The same test for a new item as in UpsertItemInternal, but without changing anything. It has
    // to be asked before the item is upserted, since it looks at the count held now.
    return {master, amount, model->Own().HavingCount(id) < 0 && amount > 0};
}

std::vector<std::string> ModelOperator::AddHairPartsIds(const std::vector<std::string>& ids) const
{
    std::vector<std::string> expanded = ids;
    // Walks the original ids and not `expanded`, whose iterators the insertions would invalidate.
    // The parts are therefore not expanded any further themselves.
    for (const std::string& id : ids) {
        const auto row = masterHandler->Item().GetOrDefault(id);
        if (row && row->type() == ::item_type_enum::HAIR)
            expanded.insert(expanded.end(), row->set_item_ids().begin(), row->set_item_ids().end());
    }
    std::unordered_set<std::string> seen;
    // Keeps the first occurrence of each id and the order. If H is a hair with parts P1 and P2,
    // the ids [H, P1] grow to [H, P1, P1, P2] and end as [H, P1, P2].
    std::erase_if(expanded, [&](const std::string& id) { return !seen.insert(id).second; });
    return expanded;
}

std::vector<Ref<const ::master::ClientItemMst>>
ModelOperator::CreateClientMasterData(const std::vector<std::string>& ids) const
{
    std::vector<Ref<const ::master::ClientItemMst>> rows;
    for (const std::string& id : ids) {
        // Ids without a master row are skipped, so the result can be shorter than the argument and
        // must not be matched to it by position.
        if (auto row = masterHandler->Item().GetOrDefault(id))
            rows.push_back(std::move(row));
    }
    return rows;
}

bool ModelOperator::IsNewItem(const std::string& id) const
{
    // The new items are keyed by id. A part that was added through its hair has its own entry and
    // is found by its own id.
    return model->OwnItemInternal().NewItemMasters().Contains(id);
}

bool ModelOperator::ExistsNewItem(ItemCategory category) const
{
    const NewItems& masters = model->OwnItemInternal().NewItemMasters();
    // Looks through the values, since the key is the id and the category stands in the master row.
    return std::any_of(masters.begin(), masters.end(),
                       [&](const auto& entry) { return entry.second->category() == category; });
}

bool ModelOperator::ExistsNewItem(const std::vector<ItemCategory>& categories) const
{
    // An empty list of categories gives false. The overload for types behaves the same way.
    return std::any_of(categories.begin(), categories.end(),
                       [&](ItemCategory category) { return ExistsNewItem(category); });
}

bool ModelOperator::ExistsNewItem(ItemType type) const
{
    const NewItems& masters = model->OwnItemInternal().NewItemMasters();
    return std::any_of(masters.begin(), masters.end(), [&](const auto& entry) { return entry.second->type() == type; });
}

bool ModelOperator::ExistsNewItem(const std::vector<ItemType>& types) const
{
    return std::any_of(types.begin(), types.end(), [&](ItemType type) { return ExistsNewItem(type); });
}

void ModelOperator::ResetNewItems(ItemCategory category)
{
    // Cleared before the checks below, which would otherwise still find the items of this
    // category.
    model->OwnItemInternal().ResetNewItems(category);
    // The notice is shared by the three categories and goes only when none of them has a new item
    // left. Resetting fashion while an island item is still new leaves it standing.
    if (!ExistsNewItem(::item_enum::island) && !ExistsNewItem(::item_enum::fashion) &&
        !ExistsNewItem(::item_enum::pomlet_fashion)) {
        // This method is no coroutine and cannot wait, so the removal runs on by itself and its
        // outcome is not seen here. LoadUserItemAsync awaits the same call.
        RemoveNoticeKey(NoticeType::NewCoord).Forget();
    }
}

} // namespace Verant::Pomlet
