#pragma once

#include "app/master/MasterRepository.h"
#include "app/master/settings/SettingData.h"

namespace master {
class BbsSetting;
class ChatSetting;
class ClientItemMst;
class ClientSettingMstReply;
class FeatureSettings;
class FriendSetting;
class HpSetting;
class NpcSetting;
class PlumpSetting;
class PresentSetting;
class RecipeSetting;
class RecycleSetting;
class TradeSetting;
class TutorialSetting;
class VoxHotelSetting;
class WishlistSetting;
class YamiShopSetting;
} // namespace master

namespace Verant::Pomlet {

/// The game-wide settings. A group that the server left out, or that is read before the first load, has default values.
class SettingMasterRepository final : public IMasterRepository<::master::ClientSettingMstReply> {
public:
    // The groups as the server sent them. A reference lasts until the next load; copy a group to keep it over a wait.
    const ::master::FriendSetting& FriendSetting() const;
    const ::master::WishlistSetting& WishlistSetting() const;
    const ::master::RecycleSetting& RecycleSetting() const;
    const ::master::HpSetting& HpSetting() const;
    const ::master::TutorialSetting& Tutorial() const;
    const ::master::NpcSetting& Npc() const;
    const ::master::BbsSetting& Bbs() const;
    const ::master::YamiShopSetting& YamiShop() const;
    const ::master::ChatSetting& Chat() const;
    const ::master::PresentSetting& PresentSetting() const;
    const ::master::TradeSetting& TradeSetting() const;
    const ::master::PlumpSetting& PlumpSetting() const;
    const ::master::FeatureSettings& FeatureSetting() const;
    const ::master::RecipeSetting& RecipeSetting() const;
    const ::master::VoxHotelSetting& VoxHotelSetting() const;

    EnableData Enable() const;
    QuestSettingData Quest() const;
    GachaData Gacha() const;
    SkinData Skin() const;
    StoreSettingData Store() const;
    UIColorData UIColor() const;
    PomletStorageData PomletStorage() const;

    /// The dd that recycling the item yields: its own price, else that of its rarity, else 0.
    int GetRecyclePrice(const ::master::ClientItemMst& item) const;
    /// Whether creature levels are in use yet.
    bool EnablePomletLevel() const;

    void UpdateMaster(const Ref<const ::master::ClientSettingMstReply>& reply) override;

private:
    UnaryCall<::master::ClientSettingMstReply> StartCall(CallInvoker& invoker) const override;
    bool IsLoaded() const override { return static_cast<bool>(settings); }
    void ClearRows() override { settings = nullptr; }
    const ::master::ClientSettingMstReply& Groups() const;

    Ref<const ::master::ClientSettingMstReply> settings;
};

} // namespace Verant::Pomlet
