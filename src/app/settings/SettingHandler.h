#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/ExternalUrl.h"
#include "app/settings/IGetSettingHandlers.h"
#include "app/settings/SettingLayer.h"

#include <optional>
#include <string>

namespace user {
class GetUserSettingReply;
}

namespace Verant::Pomlet {

namespace Pot {
enum class MainMenuType;
}

class AccountRegisterLayer;
class IApplicationProvider;
class IPotFoodActionProvider;
class SecedeConfirmPopup;
class SnsHandler;
class SnsLinkSettingLayer;
class YamiShopHandler;
class ISoundHandler;

/// Runs the settings menu and its entries: the preference screens, the transfer ID, the web pages and leaving the
/// game. The title and the home island open the menu; other scenes only use `OpenAccount`, the way to the transfer
/// ID. The layer handler owns the screens: the handler keeps none of them alive.
class SettingHandler final : public AbstractHandler, public IGetSettingHandlers {
public:
    /// What the title adds to its menu.
    struct TitleActions {
        Callback<> downloadAsset;
        Callback<> clearCache;
    };
    /// What the home island adds to its menus.
    struct HomeActions {
        /// The main menu's command for an entry that the island runs itself, such as the block list.
        Callback<void(Pot::MainMenuType)> onSelect;
        /// Runs once the account has been closed and the device cleared.
        Callback<> onSecede;
        /// The island's food actions for the food-animation entry; may be empty.
        Weak<IPotFoodActionProvider> potFoodActions;
        /// The island's way to the social networks' pages; may be empty.
        Weak<SnsHandler> snsHandler;
        /// Where the hidden shop's stains lie; may be empty.
        Ref<YamiShopHandler> yamiShopHandler;
    };

    /// The title's settings: opened with `OpenSetting(SettingLayer::Kind::Title)`.
    SettingHandler(IApplicationProvider& application, TitleActions actions);
    /// The home island's settings and other menu: `OpenSetting(SettingLayer::Kind::Setting)` or `Kind::Other`.
    SettingHandler(IApplicationProvider& application, HomeActions actions);
    /// A scene that only needs the way to the transfer ID settings.
    SettingHandler(IApplicationProvider& application, Callback<void(Pot::MainMenuType)> onSelect);

    ILayerHandler& GetLayerHandler() const override { return LayerHandler(); }
    INetworkHandler& GetNetworkHandler() const override { return Network(); }
    MasterHandler& GetMasterHandler() const override { return Master(); }
    UserPrefs& GetLocalData() const override { return LocalData(); }

    /// Opens the menu of that kind, or brings the open one to the front and sets it up again.
    Task<> OpenSetting(SettingLayer::Kind kind);
    /// Runs the entry of the menu, as its row says.
    void OnSelectType(SettingLayer::Type type);
    /// Closes the screens that the handler opened. The owner awaits it when its scene unloads.
    Task<> Unload();

    /// The transfer ID: the screen that shows it, or the one that sets it when there is none yet.
    Task<> OpenAccount();
    Task<> OpenAccountRegister(std::string loginId);
    Task<> OpenAccountUpdate(std::string loginId);

    Task<> OpenMyCode();
    /// The title's own entries, which it runs itself.
    void DownloadAssets();
    void ClearCache();
    /// The island's block list, which the island opens from its main menu.
    void OpenBlockList();
    /// A page outside the game, in the browser or where none starts in the game's own web view.
    void OpenBrowser(ExternalUrlPage page);
    /// A page of the game's site in a popup over the screen.
    Task<> OpenWebViewPopup(ExternalUrlPage page);
    /// A page of the game's site over the whole screen; `sendEnvironment` tells the page who the player is.
    Task<> OpenWebViewLayer(ExternalUrlPage page, bool sendEnvironment);

    Task<> OpenSound();
    void ChangeBgmVolume(float volume);
    void ChangeEnvironmentVolume(float volume);
    void ChangeSeVolume(float volume);
    void SaveVolume(float bgmVolume, float environmentVolume, float seVolume);

    Task<> OpenGraphicSetting();
    /// Stores the frame rate and applies it at once.
    void SaveGraphicSetting(bool isLowRefreshRate);
    Task<> OpenHintSetting();
    /// The server keeps the hint setting; nothing of it is stored here.
    Task<> SaveHintSetting(bool isHintHidden);
    Task<> OpenEmojiSetting();
    /// Turning emoji off asks first; either way the emoji screen closes once the choice is stored.
    Task<> SaveEmojiSetting(bool disable);
    /// Reads the server's push settings and opens the switches.
    Task<> OpenNotificationSetting();
    Task<> SavePushSetting(bool isTradePush, bool isPresentPush, bool isHarvestPush, bool isMyShopPushOff);

    Task<> OpenNewBadgeSetting();
    /// Whether the food that the player drops plays its idle animation; on the island, its food follows at once.
    Task<> OpenFoodAnimationSetting();
    /// Stores whether new items are marked, and has the island's notice follow.
    void OnCloseNewBadgeSetting(bool show);
    void SetIslandNotice(bool show);

    /// Whether friends see the player to join in the park, kept on the server.
    Task<> OpenParkSetting();
    Task<> SaveParkSetting(bool isHidden);
    /// The season's look, on or off until its season ends.
    Task<> OpenSkinSetting();
    /// None or an empty key switches looks on; a key and its end switch that look off. The island reloads to show it.
    void SaveSkinSetting(const std::optional<std::string>& disabledKey, const std::optional<std::string>& endTime);
    /// The season's tap sound plays while no look is switched off.
    void SetSeasonalTapSoundSetting();
    /// The login bonuses the player takes part in now, each of which shows its calendar again.
    Task<> OpenLoginBonusHistoryList();
    void OpenLoginBonusHistory(const std::string& logboId);
    /// The portal of the social networks, from the island only; the link screen gives way to it.
    void OpenSnsOfficialList();
    /// Whether the account is linked with the game's page, with the way to unlink it.
    Task<> OpenSnsLinkSetting();
    /// Asks before unlinking, which ends the rewards for following.
    Task<> OnTwitterConfirm();
    Task<> OnTwitterDisconnect();
    /// The player's GP, paid and free.
    Task<> OpenDuroBalance();

    Task<> OpenLanguageSetting();
    Task<> ShowConfirmChangeLanguage(std::string lang);
    Task<> SaveLanguageSetting(std::string lang);

    /// Leaving the game: the cautions and the reason, two confirmations, and the call that closes the account.
    Task<> OpenSecede();
    Task<> SecedeQuestionnaireOk(std::string reason);
    Task<> OpenSecondSecedeConfirm(std::string reason);
    Task<> SendSecedeFromAppRequest(std::string reason);

private:
    SettingHandler(IApplicationProvider& application);

    Task<> OnAccountLinked(Weak<AccountRegisterLayer> input, std::string loginId);
    Task<> DisableEmoji();
    Task<> ShowErrorNotice();
    /// A popup's text whose lines are broken by hand, a little smaller than usual so that none of them wraps again.
    static std::string KeepLinesWhole(const std::string& text);
    /// The player's settings as the server keeps them, or null once the player has been told that they could not be
    /// had.
    Task<Ref<const ::user::GetUserSettingReply>> FetchUserSettingsAsync();

    IApplicationProvider& Application() const { return *application; }
    ISoundHandler& SoundHandler() const;

    Weak<IApplicationProvider> application;
    Weak<IPotFoodActionProvider> potFoodActions;
    Callback<> downloadAsset;
    Callback<> clearCache;
    Weak<SecedeConfirmPopup> secedeConfirmPopup;
    Weak<SnsHandler> snsHandler;
    Ref<YamiShopHandler> yamiShopHandler;
    Weak<SnsLinkSettingLayer> snsLinkSettingLayer;
    Callback<void(Pot::MainMenuType)> onSelect;
    Callback<> onSecede;
};

} // namespace Verant::Pomlet
