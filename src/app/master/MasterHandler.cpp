/*
 * Owns the master tables and loads them from the server. Most share one bulk call, whose reply
 * `UpdateMaster` deals out part by part; the login bonuses and the package shops have calls of
 * their own through `Load`. `ReloadAllAsync` starts all three, and without `force` a call is
 * skipped when its tables are not dirty. `Clear` raises `clears`, which both loading paths compare
 * across their wait to drop outdated replies. A new bulk table needs its place in the constructor,
 * `UpdateMaster` and `HeldVersions`, and in `IsAnyDirty` if it alone should cause a call.
 */
#include "app/master/MasterHandler.h"

#include "app/localization/LocalizeManager.h"
#include "app/master/creatures/PomletLevelMasterRepository.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/hotel/VoxHotelBgmMasterRepository.h"
#include "app/master/hotel/VoxHotelRoomTypeMasterRepository.h"
#include "app/master/hotel/VoxHotelServiceFoodMasterRepository.h"
#include "app/master/items/ItemAppendixMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/items/MysteryFeedMasterRepository.h"
#include "app/master/items/RecipeMasterRepository.h"
#include "app/master/items/TreeMasterRepository.h"
#include "app/master/quests/BeginnerQuestMasterRepository.h"
#include "app/master/quests/QuestMasterRepository.h"
#include "app/master/schedules/GachaAnnouncePopupMasterRepository.h"
#include "app/master/schedules/GpPointBonusMasterRepository.h"
#include "app/master/schedules/LoginBonusMasterRepository.h"
#include "app/master/schedules/PackageShopMasterRepository.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/master/schedules/TapSoundMasterRepository.h"
#include "app/master/schedules/TelopMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/master/tricks/ZodOvodiExplanMasterRepository.h"
#include "app/master/tricks/ZodOvodiItemMasterRepository.h"
#include "app/master/tricks/ZodOvodiLevelMasterRepository.h"
#include "app/master/tricks/ZodOvodiMasterRepository.h"
#include "app/master/tricks/ZodOvodiSpellMasterRepository.h"
#include "app/network/AbstractNetworkHandler.h"
#include "app/network/INetworkHandler.h"
#include "engine/async/Wait.h"
#include "loginbonus/loginbonus.pb.h"
#include "master/all_master.client.h"
#include "sale/message/commonshop.pb.h"

namespace Verant::Pomlet {

namespace {

/// Hands a part of the bulk reply to its table. A part that the server left out leaves the table as it was.
template<typename Repository, typename Part>
void UpdatePart(Repository& repository, const Ref<const ::master::AllMasterData>& reply, bool hasPart, const Part& part)
{
    // The flag has to be asked, because protobuf returns an empty default message for a part that
    // is not set. Without the test, the table would be handed that empty message as if the server
    // had sent it.
    if (hasPart)
        repository.UpdateMaster(PartOf(reply, part));
}

} // namespace

// Each initialiser runs `Add`, which pushes into `repositories`. Members are initialised in the
// order of their declaration, so `repositories` must be declared before the tables.
MasterHandler::MasterHandler(Weak<INetworkHandler> networkHandler)
    : network(std::move(networkHandler)),
      setting(Add<SettingMasterRepository>()),
      item(Add<ItemMasterRepository>()),
      tree(Add<TreeMasterRepository>()),
      loginBonus(Add<LoginBonusMasterRepository>()),
      quest(Add<QuestMasterRepository>()),
      packageShop(Add<PackageShopMasterRepository>()),
      pomlet(Add<PomletMasterRepository>()),
      recipe(Add<RecipeMasterRepository>()),
      telop(Add<TelopMasterRepository>()),
      itemAppendix(Add<ItemAppendixMasterRepository>()),
      zodOvodiSpellList(Add<ZodOvodiSpellMasterRepository>()),
      zodOvodiExplan(Add<ZodOvodiExplanMasterRepository>()),
      zodOvodi(Add<ZodOvodiMasterRepository>()),
      zodOvodiLevel(Add<ZodOvodiLevelMasterRepository>()),
      zodOvodiItem(Add<ZodOvodiItemMasterRepository>()),
      pomletLevel(Add<PomletLevelMasterRepository>()),
      gpPointBonus(Add<GpPointBonusMasterRepository>()),
      beginnerQuest(Add<BeginnerQuestMasterRepository>()),
      seasonal(Add<SeasonalMasterRepository>()),
      mysteryFeed(Add<MysteryFeedMasterRepository>()),
      tapSoundMaster(Add<TapSoundMasterRepository>()),
      voxHotelRoomType(Add<VoxHotelRoomTypeMasterRepository>()),
      voxHotelServiceFood(Add<VoxHotelServiceFoodMasterRepository>()),
      voxHotelBgm(Add<VoxHotelBgmMasterRepository>()),
      gachaAnnouncePopup(Add<GachaAnnouncePopupMasterRepository>())
{}

// Makes a table and enters it twice: in the common list, through which `Clear` reaches it, and, by
// the returned reference, in the typed member. A table made without `Add` would keep its rows
// through a `Clear`.
template<typename Repository>
Ref<Repository> MasterHandler::Add()
{
    const auto repository = Make<Repository>();
    repositories.push_back(repository);
    return repository;
}

// A plain function and not a coroutine, so `sideBySide` ends at the return, while the calls may
// still be under way. With a `co_await` in here the hold would last until the replies are in.
Task<> MasterHandler::ReloadAllAsync(bool force)
{
    // The three calls go out side by side instead of waiting for each other; the pipeline's duplicate test is back on
    // as soon as they have been sent.
    const Hold sideBySide = AbstractNetworkHandler::NotCheckDuplicateTemporarily();
    const Task<> bulk = UpdateAllMasterAsync(force);
    // The reply type is written out because it cannot be deduced from a reference to the derived
    // table.
    const Task<> loginBonuses = UpdateIfDirtyAsync<::loginbonus::MasterLogboInfoReply>(loginBonus, force);
    const Task<> packageShops = UpdateIfDirtyAsync<::message::OpenCommonShopInfoReply>(packageShop, force);
    return WhenAll(bulk, loginBonuses, packageShops);
}

// Loads one table without asking whether it is dirty, and returns the error to the caller instead
// of throwing it. The reference is turned into a `Ref`, so that the coroutine in `Load` shares
// ownership of the table while it waits.
template<typename Reply>
Task<std::optional<GrpcClientException>> MasterHandler::LoadMasterAsync(IMasterRepository<Reply>& repository)
{
    return Load(Ref<IMasterRepository<Reply>>(&repository));
}

template<typename Reply>
Task<std::optional<GrpcClientException>> MasterHandler::Load(Ref<IMasterRepository<Reply>> repository)
{
    // Remembers which `Clear` the request belongs to. If `clears` is 3 here and a `Clear` during
    // the wait makes it 4, the reply is dropped and the table stays empty.
    const std::uint64_t asked = clears;
    const auto result = co_await network.Lock()->AsyncUnaryCallTask(repository->GetUnaryCallFunc());
    if (!result.Error && clears == asked)
        repository->UpdateMaster(result.Result);
    // A reply dropped because of a `Clear` is no error: the caller gets an empty result, as after
    // a success.
    co_return result.Error;
}

template<typename Reply>
Task<> MasterHandler::UpdateIfDirtyAsync(Ref<IMasterRepository<Reply>> repository, bool force)
{
    // A fresh table costs no call; `force` loads it all the same.
    if (!force && !repository->Dirty())
        co_return;
    // `Load` returns its error, but `ReloadAllAsync` only has tasks to wait for, so here the error
    // becomes an exception.
    if (const auto error = co_await Load(repository))
        throw *error;
}

// The tables that the bulk call does not carry.
template Task<std::optional<GrpcClientException>>
MasterHandler::LoadMasterAsync(IMasterRepository<::loginbonus::MasterLogboInfoReply>&);
// The body of `LoadMasterAsync` is in this source file, so other files can link only to the reply
// types named here. A further table with its own call needs such a line as well.
template Task<std::optional<GrpcClientException>>
MasterHandler::LoadMasterAsync(IMasterRepository<::message::OpenCommonShopInfoReply>&);

// Fetches the tables of the bulk call in one request. One dirty table is enough to send it, and
// the request then names the versions of all of them, fresh ones included.
Task<> MasterHandler::UpdateAllMasterAsync(bool force)
{
    if (!force && !IsAnyDirty())
        co_return;
    // Taken before the wait, as in `Load`, and compared after it.
    const std::uint64_t asked = clears;
    // The request is built for each attempt, so that a retry names the versions of its own moment.
    const auto result = co_await network.Lock()->AsyncUnaryCallTask([self = Ref(this)](CallInvoker& invoker) {
        // `self` keeps the handler alive for as long as the network layer holds this function,
        // since each attempt reads the tables again.
        return ::master::AllMasterClient(invoker).GetAllMasterData(self->HeldVersions());
    });
    if (result.Error)
        throw *result.Error;
    // After a `Clear` in between, the whole reply is dropped without an error.
    if (clears == asked)
        UpdateMaster(result.Result);
}

void MasterHandler::UpdateMaster(const Ref<const ::master::AllMasterData>& reply)
{
    // Only a view into the reply. The `Ref` itself goes along to each `UpdatePart`, because table
    // rows may point into the reply instead of being copied.
    const auto& all = *reply;
    // Each line must pair a table with the flag and the part of the same name in the reply. The
    // login bonuses and the package shops are missing here because their replies come from their
    // own calls.
    UpdatePart(*item, reply, all.has_item_master(), all.item_master());
    UpdatePart(*pomlet, reply, all.has_pomlet_master(), all.pomlet_master());
    UpdatePart(*recipe, reply, all.has_recipe_master(), all.recipe_master());
    UpdatePart(*quest, reply, all.has_quest_master(), all.quest_master());
    UpdatePart(*setting, reply, all.has_client_setting(), all.client_setting());
    UpdatePart(*telop, reply, all.has_telop_master(), all.telop_master());
    UpdatePart(*tree, reply, all.has_tree_master(), all.tree_master());
    UpdatePart(*itemAppendix, reply, all.has_item_appendix_master(), all.item_appendix_master());
    UpdatePart(*zodOvodiSpellList, reply, all.has_mst_zodovodi_spell_rply(), all.mst_zodovodi_spell_rply());
    UpdatePart(*zodOvodiExplan, reply, all.has_mst_zodovodi_explan_rply(), all.mst_zodovodi_explan_rply());
    UpdatePart(*zodOvodi, reply, all.has_mst_zodovodi_rply(), all.mst_zodovodi_rply());
    UpdatePart(*zodOvodiLevel, reply, all.has_mst_zodovodi_level_rply(), all.mst_zodovodi_level_rply());
    // This table is updated here like the others, although it is not among those that `IsAnyDirty`
    // asks.
    UpdatePart(*zodOvodiItem, reply, all.has_mst_zodovodi_item_rply(), all.mst_zodovodi_item_rply());
    UpdatePart(*pomletLevel, reply, all.has_mst_pomlet_level_rply(), all.mst_pomlet_level_rply());
    UpdatePart(*gpPointBonus, reply, all.has_gpp_bonus_master(), all.gpp_bonus_master());
    UpdatePart(*beginnerQuest, reply, all.has_beginner_quest_master(), all.beginner_quest_master());
    UpdatePart(*seasonal, reply, all.has_seasonal_master(), all.seasonal_master());
    UpdatePart(*mysteryFeed, reply, all.has_mystery_feed_master(), all.mystery_feed_master());
    UpdatePart(*tapSoundMaster, reply, all.has_tap_sound_master(), all.tap_sound_master());
    UpdatePart(*voxHotelRoomType, reply, all.has_vox_hotel_room_type_master(), all.vox_hotel_room_type_master());
    UpdatePart(*voxHotelServiceFood, reply, all.has_vox_hotel_service_food_master(),
               all.vox_hotel_service_food_master());
    UpdatePart(*voxHotelBgm, reply, all.has_vox_hotel_bgm_master(), all.vox_hotel_bgm_master());
    UpdatePart(*gachaAnnouncePopup, reply, all.has_gacha_popup_master(), all.gacha_popup_master());
}

void MasterHandler::Clear()
{
    // Marks the requests under way as outdated, so that their replies cannot refill the tables
    // emptied below.
    ++clears;
    // Reaches every table made by `Add`, including the two that are loaded by their own calls.
    for (const Ref<MasterRepository>& repository : repositories)
        repository->Clear();
}

bool MasterHandler::IsAnyDirty() const
{
    // The item appendix and the trick items alone never cause a bulk call; the login bonuses and the package shops
    // have calls of their own.
    const MasterRepository* const asked[] = {
        item.Get(),
        pomlet.Get(),
        recipe.Get(),
        quest.Get(),
        setting.Get(),
        telop.Get(),
        tree.Get(),
        gpPointBonus.Get(),
        zodOvodiSpellList.Get(),
        zodOvodiExplan.Get(),
        zodOvodi.Get(),
        zodOvodiLevel.Get(),
        pomletLevel.Get(),
        beginnerQuest.Get(),
        seasonal.Get(),
        mysteryFeed.Get(),
        tapSoundMaster.Get(),
        voxHotelRoomType.Get(),
        voxHotelServiceFood.Get(),
        voxHotelBgm.Get(),
        gachaAnnouncePopup.Get(),
    };
    // Stops at the first dirty table; a single one is enough for the bulk call.
    return std::ranges::any_of(asked, &MasterRepository::Dirty);
}

::master::MasterParam MasterHandler::HeldVersions() const
{
    ::master::MasterParam versions;
    // The versions are read from the tables at the moment of the call, so after a `Clear` or an
    // update the next request names the new state.
    versions.set_item_master_checksum(item->Checksum());
    versions.set_pomlet_master_checksum(pomlet->Checksum());
    versions.set_recipe_master_checksum(recipe->Checksum());
    versions.set_quest_master_checksum(quest->Checksum());
    versions.set_client_setting_checksum(setting->Checksum());
    versions.set_telop_master_checksum(telop->Checksum());
    versions.set_tree_master_checksum(tree->Checksum());
    // Named here although the item appendix never causes a call: it is brought up to date along
    // with the others whenever one goes out.
    versions.set_item_appendix_master_checksum(itemAppendix->Checksum());
    versions.set_gpp_bonus_master_checksum(gpPointBonus->Checksum());
    // The trick tables and the creature levels have request messages of their own inside the large
    // one; `mutable_` creates the inner message on first use.
    versions.mutable_mst_zodovodi_spell_req()->set_client_hash_string(zodOvodiSpellList->Checksum());
    versions.mutable_mst_zodovodi_explan_req()->set_client_hash_string(zodOvodiExplan->Checksum());
    // The explanations are the one part whose request also names a language, the one current when
    // the request is built. Both lines fill the same inner message.
    versions.mutable_mst_zodovodi_explan_req()->set_lang_code(LocalizeManager::Instance().CurrentLang());
    versions.mutable_mst_zodovodi_req()->set_client_hash_string(zodOvodi->Checksum());
    versions.mutable_mst_zodovodi_level_req()->set_client_hash_string(zodOvodiLevel->Checksum());
    versions.mutable_mst_pomlet_level_req()->set_client_hash_string(pomletLevel->Checksum());
    versions.mutable_mst_zodovodi_item_req()->set_client_hash_string(zodOvodiItem->Checksum());
    versions.set_beginner_quest_master_checksum(beginnerQuest->Checksum());
    versions.set_seasonal_master_checksum(seasonal->Checksum());
    versions.set_vox_hotel_room_type_checksum(voxHotelRoomType->Checksum());
    versions.set_vox_hotel_service_food_checksum(voxHotelServiceFood->Checksum());
    versions.set_mystery_feed_master_checksum(mysteryFeed->Checksum());
    versions.set_vox_hotel_bgm_checksum(voxHotelBgm->Checksum());
    versions.set_tap_sound_master_checksum(tapSoundMaster->Checksum());
    versions.set_gacha_popup_master_checksum(gachaAnnouncePopup->Checksum());
    return versions;
}

} // namespace Verant::Pomlet
