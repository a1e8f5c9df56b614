#pragma once

#include "app/shop/ShopAnimPlayer.h"
#include "app/shop/ShopLinks.h"
#include "app/shop/ShopStageScene.h"
#include "app/shop/list/ShopGachaSelectLayer.h"
#include "app/shop/top/ImageAnnouncePopupLayer.h"
#include "app/shopmodel/GachaModel.h"
#include "app/shopmodel/PomletShopModel.h"
#include "app/sound/SoundTypes.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <string>
#include <vector>

namespace billing_enum {
enum CurrencyType : int;
}
namespace gacha {
class DetailInfo;
class TurnCoinReply;
class TurnTicketReply;
} // namespace gacha
namespace gacha_enum {
enum TurnType : int;
}
namespace item_enum {
enum ItemRarity : int;
}
namespace Engine {
class AudioClip;
class Camera;
} // namespace Engine

namespace Verant::Pomlet::Tutorial {
class TutorialToast;
}

namespace Verant::Pomlet {

class ShopConfirmLayer;

class ExtraRewardHandler;
class GiftCatalogHandler;
class GachaAgainLayer;
class GachaRetryOrGuaranteeLayer;
class LootboxTicketHeaderLayer;
class RambleMiniPomletHolder;
class ShopGachaSelectLayer;
class ShopHomController;
class ShopNewsLayer;
class ShopPomletController;
class ShopPotItemHolder;
struct PomletShopPickupData;
struct ShopRatioCallbacks;
class FadeLayer;
class GlobalHeader;
class GlobalTelopBar;
class IShopSelector;
class NewYearDefine;
class PomletColorDefine;
class PomletEquipmentHandler;
class PomletSkinDefine;
class ShopModel;
class ShopSceneProxy;
class VisitHandler;
struct PomletSkinSetting;

/// The gacha shop: its news of the themes on sale, a theme's screen with its try-on stage, the draws with their
/// animation and what may follow one (a draw again, a retry, a guaranteed pick), revivals, odds and the shop's small
/// offers. It owns the shop model and at most one theme screen at a time; every change between the news, a theme and
/// a draw's animation runs behind a blackout. It returns the player to the scene they came from.
class ShopScene final : public ShopStageScene,
                        public IImagePopupActionSettable,
                        public IShopReleaseItemSelecter,
                        public IGetShopSceneHandlers {
public:
    ShopScene();
    ~ShopScene() override;

    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;
    void OnBack() override;

    /// Leaves for the scene the player came from; refused while a draw's animation is loaded.
    void OnClose();
    /// The link router: "revival_list", or "jump/<scene>/<action>", which acts here when it names the shop.
    void OnScheme(const std::string& link);
    /// An announcement's button follows its link here.
    void OnClickFooterButton(const std::string& scheme) override { OnScheme(scheme); }
    /// An open shop's forms: a theme, the bundle shop, the ticket list.
    Task<> SchemeAction(std::string action);
    /// An answer of the theme screen.
    void OnSelectAction(const std::string& key, const std::string& value);
    /// A news or release link: "/pack..." or "/gacha?theme_id=N".
    void OnSelectLink(const std::string& link, bool fromRevival = false, bool isRevival = false);
    /// What the gacha list screen calls when the player chooses an entry.
    void OnSelectGachaItemEvent(const std::string& link, ShopGachaListSetting::GachaListType type,
                                bool isRevival) override;
    ILayerHandler& GetLayerHandler() const override { return LayerHandler(); }
    void GachaListMoveFront();
    void OpenRevivalGachaList();
    /// Opens a theme's screen, with the gacha of `gachaId` chosen when it is not 0.
    Task<> OpenGachaDetail(int themeId, int gachaId, bool reload, bool isRevival);
    /// Whether the theme's sale and revival are both over; a theme the list lacks is over.
    bool IsFinished(int themeId) const;
    /// Whether the list gives the theme a revival period.
    bool IsRevivalGacha(int themeId) const;

    const Ref<ShopModel>& Model() const { return model; }
    const Ref<ShopAnimPlayer>& AnimPlayer() const { return animPlayer; }
    bool HasThemeScreen() const { return static_cast<bool>(shopSelector); }

private:
    // Loading and leaving
    void ReadArguments(const SceneArguments& args, Shop::MainCategory& category);
    void ApplyParameter(const ShopLinks::ShopParameter& parameter, Shop::MainCategory& category);
    Task<> OpenHeaders(Shop::MainCategory category);
    void UpdateTicketHeader();
    SceneType OriginScene() const;
    static SceneType TutorialIsland();
    void BackToMyShop();
    void PlayShopBgm();
    void PlayGachaBgm();
    void PlayMusic(const Ref<AudioClip>& seasonal, BgmType type);
    /// What the GP shop's banners do with a link into the game.
    Callback<void(const std::string&)> GpShopLinks();
    Task<> ShowDropRewardToastSoon();

    // Links and navigation
    Task<> OnSelectTheme(std::string themeId, bool fromRevival, bool isRevival);
    void OnSelectLinkAtGachaList(const std::string& link, bool isRevival);
    Task<> OnSelectPickup(PomletShopPickupData pickup, Vec3 position);
    void OnSelectCatalog(const std::string& catalogId);
    Task<> CloseThemeScreen(bool revival);
    void ShowHeaders(bool show, bool animated);
    void BringHeadersToFront();
    Task<> OpenGachaListLayer();
    void GachaListSetActive(bool active);
    Task<> GachaListRefresh();

    // News
    Task<> OpenShopNewsLayer();
    Task<> OpenAnnouncePopup();
    void UpdateYamiShopStain();

    // The new-year card
    void OpenCheckNewYearCardPopup();
    bool MayShowNewYearCard() const;
    Task<> OpenNewYearCardPopupSoon();
    Task<> OpenNewYearCardPopup();

    // Draws
    static Shop::AnimType AnimTypeOf(::billing_enum::CurrencyType currency);
    Ref<const ::gacha::DetailInfo> FindDetailInfo(int gachaId) const;
    Task<> OnLotteryGacha(int gachaId, bool isAgain);
    Task<> OpenTutorialConfirm(::billing_enum::CurrencyType currency, std::string themeName,
                               Ref<const ::gacha::DetailInfo> info, int tickets);
    Task<> ShowTutorialDrawMessageSoon(Weak<ShopConfirmLayer> confirm);
    /// The tutorial's draw: its arrow goes first, so that it does not stay over the draw's animation.
    Task<> ExecuteTutorialGachaLottery(::billing_enum::CurrencyType currency, ::gacha_enum::TurnType turn,
                                       Ref<const ::gacha::DetailInfo> info);
    /// Points the first-run tutorial's arrow at a spot of the screen, in screen pixels; `offset` in canvas units.
    Task<> PointTutorialArrow(Vec2 position, Vec2 offset);
    Task<> OnReLotteryGacha(int gachaId);
    Task<> ExecuteGachaLottery(::billing_enum::CurrencyType currency, ::gacha_enum::TurnType turn,
                               Ref<const ::gacha::DetailInfo> info);
    Task<> OpenLootboxTicketChoicePopup(::billing_enum::CurrencyType currency, Ref<const ::gacha::DetailInfo> info);
    Task<> ExecuteGachaTicketLottery(::billing_enum::CurrencyType currency, Ref<const ::gacha::DetailInfo> info,
                                     ::item_enum::ItemRarity rarity);
    Task<> OpenShortageDialog(::billing_enum::CurrencyType currency);
    Task<> BuyStoreItem(std::string json);
    Task<> OpenLootboxTicketListPopup();
    Task<> ExpiredTheme();
    Task<> ExpiredRetryTicket();

    // A draw's result
    void TransitionAnim(Shop::AnimType type, DrawResult items, int gachaId);
    Task<> PlayAnim(Shop::AnimType type, DrawResult items, int gachaId);
    Task<> ReopenTheme(int gachaId);
    void CloseAnim(Callback<Task<>()> step);
    Task<> StopAnim(Callback<Task<>()> step);
    Task<> GachaAnimFinish(int gachaId);
    Task<> FinishTutorialDraw();
    Task<> LeaveTutorialShop();

    // Retry, replay and the guaranteed pick
    int RetryTicketCount() const;
    Task<> OpenRetryOrGuaranteeGuide();
    Task<> OpenRetryOrGuaranteeLayer(int gachaId);
    Task<> TakeGuaranteeAfterDraw(int gachaId);
    Task<> OpenGachaAgainLayer(int gachaId);
    Task<> OnGachaAgainAnswer(int gachaId, bool again, bool pooled);
    Task<> OpenRetryConfirmLayer(int gachaId);
    Task<> RetryGacha(int gachaId);
    Task<> OpenRePlayConfirm();
    Task<> RePlayGacha(int themeId, int gachaId, Ref<const ::gacha::TurnCoinReply> reply);
    Task<> RePlayGachaTicket(int themeId, int gachaId, Ref<const ::gacha::TurnTicketReply> reply);
    Task<> ShowReplay(int themeId, int gachaId, Callback<Task<std::optional<DrawResult>>()> replay);
    /// The staged pick of a gacha of the current theme; `onClose` gets the gacha id once it is over.
    void OpenGuaranteeGachaLayer(int gachaId, int usedCount, const std::string& lastPickItemId,
                                 Callback<void(int)> onClose);
    void OpenGuaranteeGachaLayerFromAfter(int gachaId);
    void OpenGuaranteeGachaLayerForGacha(int gachaId);
    Task<> OpenGuaranteeGachaLayerFromShop();
    void OnGuaranteedGachaLayerClose(int gachaId);
    void OpenPackList();

    // Revival
    Task<> OpenRevivalGachaSelectLayer(std::string giftKey);
    Task<> OpenRevivalConfirm();
    Task<> OnRevival(bool extend);
    Task<> OpenRevivalGachaListLayer();
    Task<> OpenGachaSelectLayer(std::vector<PomletShopReleaseData> records, ShopGachaListSetting::GachaListType type);

    // Odds and the shop's small offers
    ShopRatioCallbacks RatioCallbacks();
    int GetItemHavingCount(const std::string& itemId) const;
    Task<> OpenGachaRatio(int gachaId);
    Task<> OpenLuckyBagRatio(std::string shopId);
    Task<> OnReceiveFreebie();
    void OpenChatBot();
    Task<> OpenChatBotAsync();
    Task<> StartGachaTutorial();
    /// The draw lesson's first balloon stands below the news, once both are there.
    void StandTutorialBalloonBelowNews();
    Task<> EndGachaTutorial();
    Task<> OnToggleItemWish(std::string itemId, bool wished);
    void OpenItemDetail(const std::string& itemId);
    void OpenRecipe();

    Ref<RambleMiniPomletHolder> rambleMiniPomletHolder;
    Ref<NewYearDefine> newYearDefine;
    Ref<ShopModel> model;
    Ref<PomletEquipmentHandler> pomletEquipmentHandler;
    Ref<class GuaranteeHandler> guaranteeHandler;
    Ref<VisitHandler> visitHandler;
    /// The GP shop over the shop, from the header and when GP runs short.
    Ref<class ZevozuzShopHandler> zevozuzShopHandler;
    /// Where the hidden shop's stain lies.
    Ref<class YamiShopHandler> yamiShopHandler;
    Weak<GlobalHeader> contentHeader;
    Weak<LootboxTicketHeaderLayer> ticketHeader;
    Weak<GlobalTelopBar> contentTelopbar;
    Weak<ShopNewsLayer> shopNewsLayer;
    Weak<Tutorial::TutorialToast> newsBalloon;
    Weak<GachaAgainLayer> gachaAgainLayer;
    Weak<GachaRetryOrGuaranteeLayer> gachaRetryOrGuaranteeLayer;
    std::optional<StampGachaData> shopNewsStampGachaData;
    Ref<ExtraRewardHandler> extraRewardHandler;
    /// The gift catalogue that the shop's news and its lot tickets lead to.
    Ref<GiftCatalogHandler> giftCatalogHandler;
    Ref<IShopSelector> shopSelector;
    Ref<ShopAnimPlayer> animPlayer;
    int defaultGachaThemeId = 0;
    int defaultGachaDetailId = 0;
    bool showPack = false;
    std::optional<std::string> lastOpenGachaThemaId;
    std::string revivalGiftKey;
    std::string revivalGachaItemId;
    /// The kind of the latest draw sent, which a retry repeats.
    enum class ReturnType { Unknown = 0, TurnCoin = 1, TurnTicket = 2 };
    ReturnType returnType = ReturnType::Unknown;
    std::string bourseId;
    bool fromLuckyBag = false;
    std::string myCodeFromMyShop;
    bool fromDeroverShop = false;
    bool fromCreatorShop = false;
    Weak<ShopGachaSelectLayer> gachaListLayer;
    SubscriptionGroup disposables;
    bool isEnded = false;
    bool fromGachaList = false;
    Ref<ShopSceneProxy> proxy;
};

} // namespace Verant::Pomlet
