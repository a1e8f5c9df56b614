/*
 * Holds the last accepted settings reply and answers every question from it. UpdateMaster swaps
 * the whole reply at once, and Groups gives the getters either that reply or protobuf's default
 * instance, so they never meet a null. Most groups go out as references into the reply; the others
 * are copied into small structs or, for the skin, wrapped in a SkinData that works out its asset
 * paths when asked. Rules that depend on the time read the clock at each call, so an answer can
 * change without a new load.
 */
#include "app/master/settings/SettingMasterRepository.h"

#include "app/core/TimeUtility.h"
#include "app/sound/SoundTypes.h"
#include "engine/core/Shared.h"
#include "master/item_master.pb.h"
#include "master/setting_master.client.h"

#include <algorithm>

namespace Verant::Pomlet {

bool QuestSettingData::EnableMission() const
{
    // The start itself counts as open. Both sides are in UTC, so the device's time zone has no
    // say.
    return TimeUtility::CurrentUtc() >= TimeUtility::ServerTimeToUtcDateTime(missionStartTime);
}

bool SkinData::InPeriod() const
{
    // The clock is read once, so that both ends are held against the same moment. With a start of
    // 1000 and an end of 2000, 1001 to 1999 are inside; with both at 0, as in a default group, no
    // moment is.
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    return setting->start_time() < now && now < setting->end_time();
}

std::string SkinData::Current(const std::string& eventPath, std::string usualPath) const
{
    // An event may replace only some of the assets: an empty path falls back to the usual one even
    // while the event is on.
    if (!eventPath.empty() && InPeriod())
        return eventPath;
    return usualPath;
}

std::string SkinData::CurrentPotBgmPath() const
{
    return Current(setting->island_bgm(), ToName(BgmType::MyPot));
}

std::string SkinData::CurrentWaterEffectPath() const
{
    return Current(setting->watering_effect(), std::string(WataringEffectPath));
}

std::string SkinData::CurrentFooterImagePath() const
{
    return Current(setting->footer_image());
}

std::string SkinData::CurrentMainMenuImagePath() const
{
    return Current(setting->main_menu_image());
}

const ::master::ClientSettingMstReply& SettingMasterRepository::Groups() const
{
    // The default instance lives as long as the program, so a reference to it stays valid after
    // the return.
    return settings ? *settings : ::master::ClientSettingMstReply::default_instance();
}

const ::master::FriendSetting& SettingMasterRepository::FriendSetting() const
{
    return Groups().friend_setting();
}

const ::master::WishlistSetting& SettingMasterRepository::WishlistSetting() const
{
    return Groups().wishlist_setting();
}

const ::master::RecycleSetting& SettingMasterRepository::RecycleSetting() const
{
    return Groups().recycle_setting();
}

const ::master::HpSetting& SettingMasterRepository::HpSetting() const
{
    return Groups().hp_setting();
}

const ::master::TutorialSetting& SettingMasterRepository::Tutorial() const
{
    return Groups().tutorial_setting();
}

const ::master::NpcSetting& SettingMasterRepository::Npc() const
{
    return Groups().npc_setting();
}

const ::master::BbsSetting& SettingMasterRepository::Bbs() const
{
    return Groups().bbs_setting();
}

const ::master::YamiShopSetting& SettingMasterRepository::YamiShop() const
{
    return Groups().yami_shop_setting();
}

const ::master::ChatSetting& SettingMasterRepository::Chat() const
{
    return Groups().chat_setting();
}

const ::master::PresentSetting& SettingMasterRepository::PresentSetting() const
{
    return Groups().present_setting();
}

const ::master::TradeSetting& SettingMasterRepository::TradeSetting() const
{
    return Groups().trade_setting();
}

const ::master::PlumpSetting& SettingMasterRepository::PlumpSetting() const
{
    return Groups().plump_setting();
}

const ::master::FeatureSettings& SettingMasterRepository::FeatureSetting() const
{
    return Groups().feature_settings();
}

const ::master::RecipeSetting& SettingMasterRepository::RecipeSetting() const
{
    return Groups().recipe_setting();
}

const ::master::VoxHotelSetting& SettingMasterRepository::VoxHotelSetting() const
{
    return Groups().vox_hotel_setting();
}

EnableData SettingMasterRepository::Enable() const
{
    return {.Present = Groups().enable_setting().present()};
}

QuestSettingData SettingMasterRepository::Quest() const
{
    const auto& quest = Groups().quest_setting();
    return {.OpenLevel = quest.start_lv(), .missionStartTime = quest.mission_start_time()};
}

GachaData SettingMasterRepository::Gacha() const
{
    return {.VereraPrice = Groups().gacha_setting().verera().gacha_price()};
}

SkinData SettingMasterRepository::Skin() const
{
    // An empty group has no paths and a period from 0 to 0, so this skin gives the usual assets
    // throughout.
    if (!settings)
        return SkinData(MakeShared<::master::EventSkinSetting>());
    return SkinData(PartOf(settings, settings->event_skin_setting()));
}

StoreSettingData SettingMasterRepository::Store() const
{
    const auto& store = Groups().store_setting();
    return {
        .SecondaryCurrencyStoreStartTime =
            TimeUtility::ServerTimeToUtcDateTime(store.secondary_currency_store_start_time()).ToLocal(),
        .DefaultSecondaryCurrencyStoreId = store.default_secondary_currency_store_id(),
        .FeedStoreId = store.feed_store_id(),
        .MaxQtyPerSku = store.max_of_qty_per_sku(),
        .VoxItemShopStoreId = store.vox_item_shop_store_id(),
        .SupportersItemShopStoreId = store.supporters_item_shop_store_id(),
    };
}

UIColorData SettingMasterRepository::UIColor() const
{
    const auto& colors = Groups().ui_color_setting();
    return {
        .bgColor = {colors.bg_color().active(), colors.bg_color().inactive()},
        .textColor = {colors.text_color().active(), colors.text_color().inactive()},
    };
}

PomletStorageData SettingMasterRepository::PomletStorage() const
{
    return {.openSlotPrice = Groups().pomlet_storage_setting().open_slot_price()};
}

int SettingMasterRepository::GetRecyclePrice(const ::master::ClientItemMst& item) const
{
    const auto& prices = RecycleSetting();
    // The item's own price wins, even a price of 0, because the entry's presence is what is
    // tested. With an own price of 5 and a rarity price of 2 the result is 5; without the own
    // entry it is 2.
    const auto own =
        std::ranges::find(prices.item_price_list(), item.id(), &::master::RecycleSetting::RecycleItemPrice::item_id);
    if (own != prices.item_price_list().end())
        return own->price();
    const auto byRarity = std::ranges::find(prices.rarity_price_list(), item.rarity(),
                                            &::master::RecycleSetting::RecycleRarityPrice::rarity);
    return byRarity != prices.rarity_price_list().end() ? byRarity->price() : 0;
}

bool SettingMasterRepository::EnablePomletLevel() const
{
    // 0 or less means no cover, which is also what a group that was left out gives. With a cover
    // until 5000 the answer is still false at 5000 and true from 5001.
    const std::int64_t coveredUntil = FeatureSetting().pomlet_level_cover_until();
    return coveredUntil <= 0 || coveredUntil < TimeUtility::GetCurrentUnixTimestampMillis();
}

void SettingMasterRepository::UpdateMaster(const Ref<const ::master::ClientSettingMstReply>& reply)
{
    // When TakeVersion turns the checksum down, the reply held so far stays. Otherwise this object
    // lets go of the old one, which is why references from the getters must not be kept over a
    // load.
    if (TakeVersion(reply->checksum()))
        settings = reply;
}

UnaryCall<::master::ClientSettingMstReply> SettingMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::SettingMasterClient(invoker).ClientSettingMasterData(
        VersionedRequest<::master::SettingMasterParam>());
}

} // namespace Verant::Pomlet
