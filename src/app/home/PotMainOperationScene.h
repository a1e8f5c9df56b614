#pragma once

#include "app/core/MainMenuType.h"
#include "app/core/items/TradeDefine.h"
#include "app/core/scene/AbstractScene.h"
#include "app/core/tracking/UserEvent.h"
#include "app/present/PresentDefine.h"
#include "app/trade/ClientTradeData.h"
#include "app/ui/footer/FooterDefine.h"
#include "engine/core/Subscription.h"
#include "framework/layer/CloseMode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace myisland {
class Alert;
class IslandBalloonInfo;
class MyIslandReply;
} // namespace myisland
namespace activemenu {
class ActiveMenuList;
} // namespace activemenu
namespace eventmenu {
class EventMenuItem;
class GetEventMenuListReply;
} // namespace eventmenu
namespace gacha {
class ConfirmRevivalGachaReply;
}
namespace myshop {
class MyShopInfoReply;
}

namespace Verant::Pomlet {

class AlertHandler;
class AnnouncementHandler;
class AnniversaryHandler;
class DynamicLinksInfo;
class EventPortalHandler;
class GlobalHeader;
class InventoryHandler;
class PomletMainFooter;
class PomletProperty;
class FeedShopHandler;
class FriendHandler;
class ProfileHandler;
struct ProfileHandlerActions;
class PomletSkinDefine;
class PomletMainFooterSubMenu;
class PomletSubMenu;
class PotHeader;
class PotHideUIMenu;
class PotReloadButtonLayer;
class SettingHandler;
class SnsHandler;
class StorageHub;
class VisitHandler;
struct PomletSkinSetting;
enum class ExternalUrlPage;
enum class NoticeType;

namespace Pot {
class PotOperator;
}

/// The home screen over the player's island: the headers, the footer with its menus and the reload button, the popups
/// that are due when the island opens, and every in-app link. The island adds it on top of itself once it is built
/// and hands it `Pot::PotOperator`, through which alone the two reach each other; it never draws the island.
class PotMainOperationScene final : public AbstractScene {
public:
    /// What the island already fetched that the home screen needs. Each part may be absent.
    struct CreateParameter {
        /// The island's arrival reply, which holds the rest.
        Ref<const ::myisland::MyIslandReply> island;

        const ::eventmenu::GetEventMenuListReply* EventMenuList() const;
        const ::gacha::ConfirmRevivalGachaReply* ConfirmRevivalGachaList() const;
        const ::myshop::MyShopInfoReply* MyShopInfo() const;
        std::vector<::myisland::IslandBalloonInfo> IslandBalloonList() const;
        std::vector<::myisland::Alert> AlertList() const;
    };

    PotMainOperationScene();
    ~PotMainOperationScene() override;

    void Describe(Fields& fields) override;
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;
    void ApplicationFocus(AppFocusType type) override;

    /// Shows or hides the island header and the footer; photo mode keeps them hidden.
    void UpdateUIVisibility(bool visible);
    /// Shows or hides the home screen's own interface and the island's, as the player's shop opens over them.
    void ShowIslandUi(bool show);
    /// Opens the player's own shop, with its camera set from where the avatar stands.
    void OpenMyShop(bool animation);
    /// Runs a command of the home screen's menus; `from` reaches the GP shop, which tracks its purchases by it.
    void OnMenuButton(Pot::MainMenuType type, ComeFrom from = ComeFrom::Unknown);
    /// Follows an in-app link: a jump to a scene, or an action on the island. An action run here keeps where the link
    /// was followed from; one handed to another scene does not.
    void OnScheme(const std::string& link, ComeFrom from = ComeFrom::Unknown);
    /// The same once the news screens have gone.
    Task<> OnSchemeAfterNews(std::string link, ComeFrom from);
    void FollowLink(const std::string& link, ComeFrom from);
    void SchemeAction(const std::string& action, ComeFrom from = ComeFrom::Unknown);

    /// The revival gacha reminders from that place in the list; `onFinish` hears true when they are over and the
    /// player stays on the island.
    Task<> OpenConfirmRevivalGachaPopupIfNeeded(Callback<void(bool)> onFinish, int count);
    /// Marks every listed revival gacha as reminded of.
    void SaveAllConfirmRevivalGachaIds();
    /// Answers the first quest notices with their tutorial; true when it chose one.
    bool OpenQuestTutorial();
    /// The toasts that ask for care, from 1.5 s after the island opens.
    void StartSubscribeCareStatusUpdate();
    void OpenCareToast(int careStatus);
    /// Tells of gifts whose time runs out.
    void AddGiftboxToast();
    /// The gift box on its trade lists, after asking the server which have news.
    Task<> OpenGiftboxOnTrades();
    /// Into the park at that gate and area, unless the park is closed or the area is for members.
    void GotoPark(std::string gateId, std::string areaId, bool isVox);
    Task<> OpenParkMaintenancePopup(Callback<> onClose);
    /// The list of the park's places, which leads straight to one.
    Task<> OpenStreetSelect();
    Task<> OpenPairWorkEndNotifyPopup(Callback<> onClose);
    /// Hides the whole home screen before the profile card shows.
    Task<> HideMainUIForQR();
    /// Opens photo mode over the island, unless it plays already.
    Task<> OpenPhotoMode();
    bool IsPhotoPlaying() const;
    void PhotoOtherUIActive(bool isOn);
    void PhotoIslandActive(bool isOn);
    void PhotoIslandBgActive(bool isOn);
    /// The profile card over the island as it stands; closing it builds the island again.
    void OpenProfileCard();
    /// A new trade; `onClose` hears whether a request went out, `updateList` refreshes the caller's items when a
    /// creature gave one up, the belongings' by default. The other forms make the prefill and end here.
    void OpenTradeRequest(TradeDefine::TradeRequestSetting setting, Callback<void(bool)> onClose,
                          Callback<> updateList = {});
    void OpenTradeRequest(Callback<void(bool)> onClose);
    void OpenTradeRequest(TradeDefine::TradeRequestSetting::ItemCounts items, Callback<void(bool)> onClose,
                          Callback<> updateList);
    void OpenTradeRequest(std::string mycode, std::string name, std::string thumbUrl);
    void OpenTradeRequest(std::string mycode, std::string name, std::string thumbUrl,
                          TradeDefine::TradeRequestSetting::ItemCounts items, Callback<void(bool)> onClose,
                          Callback<> updateList);
    /// A present; `onClose` hears whether one went out, `updateList` refreshes the caller's items when a creature gave
    /// one up, the belongings' by default.
    void OpenPresent(PresentDefine::PresentSetting setting, Callback<void(bool)> onClose, Callback<> updateList = {});
    /// A trade of the gift box: `onOpenTradeAfter` follows a completed trade, `onClose` hears whether one was done.
    void OpenTradeConfirm(ClientTradeData data, Callback<> onOpenTradeAfter, Callback<void(bool)> onClose);

private:
    Task<> LoadSequence();
    /// The feature handlers, in the order in which they reach each other: those of the player's ways to others and the
    /// island's menus, then those of exchanging things, then the island's ways into them.
    void MakeSocialHandlers();
    void MakeExchangeHandlers();
    void WireIsland();
    Task<> UpdateNotices();
    Task<> UpdateMyShopNotice();
    void UpdateNewZodOvodiNotice();
    void UpdateLootboxTicketNotice();
    Task<> UpdateHomPowerItemNotice();
    Task<> OpenHeaders();
    Task<> OpenFooter();
    Task<> OpenReloadButton();
    Task<> OpenHideUIMenu();
    /// The player cleared the interface away for a look at the island, or brought it back.
    void OnHideUIMenu(bool hide);
    /// The hide button's look, from what the island lets it do.
    void RefreshHideUIMenu();
    void OnVizirivOperable(bool enable);
    /// A tree action raised the player's level; the header shows it by itself.
    void OnUserLevelUp();
    void OnUserNiceRoundLevelUp();
    Task<> OpenSequence();
    /// Resolves the invitation link that the game was opened with and acts on it.
    Task<> FollowInvitationLink(std::string link);
    void ChangeActByDynamicLinks(const std::optional<DynamicLinksInfo>& info);
    void OpenPopupsAtOpen();
    void RunNewsChain();
    /// Tells of a stay at the members' hotel that the end of the membership checked out, then runs the news.
    Task<> TellOfHotelCheckOut();
    void OnEventItemTapped(const ::eventmenu::EventMenuItem& item);
    /// The pair-work event; its close may ask for the event list anew, after which the progress is looked at again.
    void OpenPairWorkLayer(std::string pairworkId);
    Task<> RefetchEventMenuList();
    Task<> OpenEventWebView(std::string url, std::string title = {});
    /// The buttons that the server lends the header, fetched while none are held.
    Task<> ShowActiveMenus();
    void OnActiveMenuTapped(const ::activemenu::ActiveMenuList& entry);
    /// The park link's second part: "gateid=7", "gateid=7,areaid=2" or "gateid=7,areaid=2,isvox=true".
    void ParkAction(const std::optional<std::string>& where);

    Task<> OnSelectFooterMenu(PomletDefine::FooterMenuType menu, bool on);
    /// Closes the footer's sub-menu, not the side menu.
    Task<> CloseSubFooter(bool immediately);
    /// Closes the footer's sub-menu and the side menu, and brings the smell colour to the front again.
    void OnClosePomletSubMenu();
    /// Closes the side menu when it is open.
    void CloseSideMenu(Trellis::CloseMode mode = Trellis::CloseMode::Normal);
    void WatchCreatureRecords();
    void ShowReloadButton();
    /// The footer's sub-menus; each calls `close` when it closes.
    Task<> OpenPomletShopMenu(Callback<> close);
    Task<> OpenPomletCoordMenu(Callback<> close);
    Task<> OpenPomletRecipeMenu(Callback<> close);
    Task<> OpenPomletBbsMenu(Callback<> close);
    Task<> OpenPomletVisitMenu(Callback<> close);
    Task<> OpenPomletSubMenu(Callback<> close);
    /// Refills the side menu with the player's and the main creature's details, when it is open.
    void RefreshSubMenu();
    /// Each does nothing while its screen is not open.
    void SetFooterToggle(PomletDefine::FooterMenuType menu, bool on);
    void UpdateSubMenuInformationBadge(bool show);
    /// The first of the island's balloons whose term holds now, or none.
    const ::myisland::IslandBalloonInfo* GetBalloonInfo() const;
    /// The recoloured creatures' pictures go up before a screen shows them.
    Task<> UploadThumbnailIfNeeded();
    void OnSelectShopMenu(PomletDefine::FooterShopType type);
    void OnSelectCoordMenu(PomletDefine::FooterCoordType type);
    void OnSelectRecipeMenu(PomletDefine::FooterRecipeType type);
    Task<> OpenRecipeMenuEntry(PomletDefine::FooterRecipeType type);
    void OnSelectBbsMenu(PomletDefine::FooterBbsType type);
    void OnSelectVisitMenu(PomletDefine::FooterVisitType type);
    /// What the belongings do with the items handed on for a trade.
    Callback<void(const std::vector<std::string>&)> TradeItemOpener();
    /// What a recipe link does when the recipes close: nothing, or open the gift catalogue as it says.
    Callback<> CatalogAfterRecipes(const std::vector<std::string>& segments);
    /// What the belongings do with the items handed on for a present.
    Callback<void(const std::vector<std::string>&)> PresentItemOpener();
    /// The close action of a present or trade opened from the belongings: a send counts its items off the list.
    Callback<void(bool)> RefreshInventoryWhenSent();
    /// What the friend lists do with a player's profile button.
    Callback<void(const std::string&)> ProfileOpener();
    /// What the profiles may open of the island's features.
    ProfileHandlerActions ProfileActions();
    /// Switches to a scene of the game; one that this build lacks is told as not available.
    void LoadPlayerScene(SceneType type, std::string_view feature);
    Task<> OpenWebViewStretch(ExternalUrlPage page);
    /// Tells from which Diz level a menu opens.
    Task<> LimitedByLevelPopup(int level);
    /// The level-up bonus's screen: on its Diz Power tab for the stamina, with the level's rewards from the experience
    /// gauge, and from the profile as the stamina's.
    void StaminaRecoveryPopup();
    void OpenLevelUpBonusInfoPopup();
    void OpenLevelUpBonusInfoPopupAtProfile();
    /// The announcements, which the player has then read.
    Task<> OpenInformation();
    /// The shop opens on what the parameter names.
    void LoadShopWith(const std::string& parameter);
    /// Whether this build has the scene.
    static bool IsSceneAvailable(SceneType type);

    /// The invitation links that belong to the pair work, which the home screen leaves stored.
    static constexpr std::string_view PairworkDynamicLinksApiName = "pairwork_invitation";

    /// The dated seasonal looks of the footer and its menus.
    Ref<PomletSkinDefine> skinDefine;
    Ref<Pot::PotOperator> potOperator;
    CreateParameter createParameter;
    const PomletSkinSetting* skin = nullptr;
    Weak<PotHeader> header;
    Weak<GlobalHeader> globalHeader;
    Weak<PomletMainFooter> pomletMainFooter;
    Weak<PomletMainFooterSubMenu> pomletMainFooterSubMenu;
    /// The side menu while it is open.
    Weak<PomletSubMenu> pomletSubMenu;
    /// The main creature that the side menu shows, kept while the menu follows its picture.
    Ref<PomletProperty> subMenuPomlet;
    Weak<PotReloadButtonLayer> reloadButtonLayer;
    /// What the reload button follows: the island's interface shown, and no creature's record over the island.
    bool islandUiShown = true;
    bool creatureRecordOpen = false;
    Weak<PotHideUIMenu> hideUIMenu;
    /// Whether the island itself showed the header and footer when it last said (the heart link on, no photos and no
    /// shop over it); the hide button works only then.
    bool interfaceShownByIsland = true;
    /// The player has cleared the interface away with the hide button.
    bool interfaceHiddenByMenu = false;
    /// No creature plays out an entrance or a care.
    bool islandOperable = true;
    Ref<class YamiShopHandler> yamiShopHandler;
    Ref<SettingHandler> settingHandler;
    Ref<SnsHandler> snsHandler;
    Ref<VisitHandler> visitHandler;
    Ref<FriendHandler> friendHandler;
    Ref<ProfileHandler> profileHandler;
    Ref<class QRSceneHandler> qrSceneHandler;
    Ref<FeedShopHandler> feedShopHandler;
    Ref<StorageHub> storageHub;
    Ref<InventoryHandler> inventoryHandler;
    Ref<class RecipeHandler> recipeHandler;
    Ref<class ItemAttachHandler> itemAttachHandler;
    Ref<class BbsHandler> bbsHandler;
    Ref<class QuestHandler> questHandler;
    Ref<class GenerateAromaHandler> generateAromaHandler;
    Ref<AnnouncementHandler> announcementHandler;
    Ref<class ActiveMenuLoader> activeMenuLoader;
    Ref<class LevelUpBonusHandler> levelUpBonusHandler;
    Ref<class ZodOvodiHandler> zodOvodiHandler;
    Ref<EventPortalHandler> eventPortalHandler;
    Ref<class PairWorkHandler> pairWorkHandler;
    Ref<AnniversaryHandler> anniversaryHandler;
    /// Presents to friends, chosen from the belongings or from the gift box.
    Ref<class PresentHandler> presentHandler;
    /// Trades between friends: new requests, and the trades of the gift box.
    Ref<class TradeHandler> tradeHandler;
    /// The wish lists of the player and of the players whose profiles they open.
    Ref<class WishlistHandler> wishlistHandler;
    /// The gift box, with its gifts, its histories and its trade lists.
    Ref<class GiftboxHandler> giftboxHandler;
    Ref<class ConnectCardHandler> connectCardHandler;
    /// The gift catalogue, which sells presents for tickets.
    Ref<class GiftCatalogHandler> giftCatalogHandler;
    /// The GP shop, from the header's GP tab, the menu and the links, with the members' club.
    Ref<class ZevozuzShopHandler> zevozuzShopHandler;
    /// The exchange of GP into dd, from the header's dd tab.
    Ref<class VereraConvertHandler> vereraConvertHandler;
    /// The player's own shop over the island.
    Ref<class MyShopHandler> myShopHandler;
    /// The camera and the avatar were remembered for the shop, once the avatar stood.
    bool myShopZoomSet = false;
    std::string schemeParam;
    int myShopUnlockLevel = 0;
    bool isVisitedMyIsland = false;
    std::vector<::myisland::IslandBalloonInfo> islandBalloonList;
    /// The alerts still to confirm, which the alert handler takes from as the server confirms them.
    std::shared_ptr<std::vector<::myisland::Alert>> alertList;
    Ref<AlertHandler> alertHandler;
    SubscriptionGroup disposables;
    /// The island's three events, taken away at unload.
    SubscriptionGroup operatorEvents;
};

} // namespace Verant::Pomlet
