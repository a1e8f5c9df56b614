#pragma once

#include "app/luckybag/LuckyBagLayoutData.h"
#include "app/shop/ShopStageScene.h"
#include "app/shopmodel/DisplayParam.h"
#include "app/shopmodel/LuckyBagModel.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"

#include <optional>
#include <string>

namespace billing_enum {
enum CurrencyType : int;
}
namespace item_enum {
enum ItemCategory : int;
}
namespace luckybag {
class ProductInfo;
}
namespace master {
class ClientItemMst;
}
namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class FadeLayer;
class GestureLayer;
class GlobalHeader;
class GuaranteeHandler;
class LuckyBagAnimPlayer;
class LuckyBagLayer;
class PomletColorDefine;
class PomletEquipmentHandler;
class PomletProperty;
class PomletSkinDefine;
class ShopHomController;
class ShopModel;
class ShopPomletController;
class ShopPotItemHolder;
class ShopStageGestures;
class ShopTrying;
class ZevozuzShopHandler;
struct PomletSkinSetting;

/// The lucky-bag shop that opens for a while in the park's streets: its bags, each holding a number of items of
/// which some are sure, sold for GP from a stock that every player shares; a stage behind the screen on which the
/// shop's items are tried on the avatar, the main creature and a small island; the result of each purchase as a
/// receipt; the odds, the banners, the help page, the wish list, and the guaranteed pick once one bag of every kind
/// has been bought. It returns the player to the street it stands in, or to the island.
class LuckyBagScene final : public ShopStageScene {
public:
    LuckyBagScene();
    ~LuckyBagScene() override;

    void OnCreate() override;
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;
    void OnBack() override;

    /// The shop id that a scheme parameter "lucky_shop_id=XYZ" asks for; none for any other parameter.
    static std::optional<std::string> ShopIdOfScheme(const std::string& scheme);
    /// The showcase: one record for each item of the shop, a blank one for an item the master does not know.
    DisplayParamList GetShowcaseItems() const;
    /// Leaves for the street the shop stands in, or the island.
    void OnClose();
    /// Follows a link that the GP shop hands back: "jump/<scene>[/<action>[/<more>]]".
    void OnScheme(const std::string& link);
    void SchemeAction(const std::string& action);
    /// Whether the shop's time is over, or no shop is held.
    bool IsFinished() const;

    const Ref<LuckyBagModel>& Model() const { return luckyBagModel; }
    const Ref<LuckyBagLayer>& Layer() const { return luckyBagLayer; }
    const Ref<LuckyBagAnimPlayer>& AnimPlayer() const { return animPlayer; }

private:
    // Loading, the screen and leaving
    Task<> OpenHeader();
    Task<> OpenClosedShopPopup();
    Task<> OpenLuckybagLayer();
    Task<> OpenGestureLayer();
    std::vector<std::string> DownloadIds() const;
    Task<> UpdateStock(bool isRequest);
    void ShowGpBalloon();
    void OnLuckybagLayerClose();
    Task<> OpenLuckybagHelp();
    Task<> OpenLuckyBagRatio();
    Task<> OpenLargeBanner(int index);
    void OpenItemDetail(const std::string& itemId);
    int GetItemHavingCount(const std::string& itemId) const;
    Task<> OnToggleItemWish(std::string itemId, bool wished);
    Task<> OpenGuarantee(LuckyBagLayoutData data);
    void PlayLuckyBagShopBgm();

    // Purchase and result
    void OnBuyBag(const ProductLayoutInfo& info);
    Task<> OnPurchaseLuckyBag(std::string bagId);
    Task<> ExecutePurchaseLuckyBag(Ref<const ::luckybag::ProductInfo> product);
    Task<> ExpiredShop();
    Task<> OpenShortageDialog(::billing_enum::CurrencyType currency);
    void TransitionAnim(LotteryResult result);
    Task<> TransitionTask(LotteryResult result);
    void FinishLuckyBagAnim();
    void CloseAnim(Callback<Task<>()> task);
    Task<> CloseAnimTask(Callback<Task<>()> task);
    void PlayLuckyBagResultBgm();
    Ref<LuckyBagLayoutData> NewLayoutData() const;

    // The try-on stage
    void OnTry();
    void OnSelectFocusTab(::item_enum::ItemCategory category);
    void OnSelectItem(int index, const std::string& itemId);
    bool IsItemEquipped(int index, const std::string& itemId) const;
    Task<> UpdateItem(int index, Ref<const ::master::ClientItemMst> item);
    Task<std::string> UpdateTaskAsync(Task<std::string> task);
    void OnSelectShow();
    Task<> UpdatePomlet(Ref<PomletProperty> pomlet);
    Task<> CreatePomlet(Ref<PomletProperty> pomlet);
    Task<> OnRestPomlet();
    Task<> OnUndoPomlet();
    void OpenPomletStorage();
    void OnTogglePomlet(bool visible);
    Vec3 GetHomZoomPosition() const;
    Vec3 GetPomletZoomPosition() const;

    Ref<ShopModel> shopModel;
    Ref<LuckyBagModel> luckyBagModel;
    Ref<PomletEquipmentHandler> pomletEquipmentHandler;
    Ref<ZevozuzShopHandler> zevozuzShop;
    Ref<LuckyBagAnimPlayer> animPlayer;
    Ref<GuaranteeHandler> guaranteeHandler;
    Weak<GlobalHeader> contentHeader;
    Ref<LuckyBagLayer> luckyBagLayer;
    bool layerShow = true;
    Ref<ShopTrying> trying;
    bool updateTaskRunning = false;
    bool isTryMode = false;
    Ref<PomletProperty> currentTryingPomletProperty;
    Ref<GestureLayer> gestureLayer;
    /// The stage's taps, drags and pinches, as every shop's stage answers them.
    Ref<ShopStageGestures> stageGestures;
    std::optional<std::string> defaultShopId;
    Subscription disposable;
    bool tenjouAvailable = false;
    /// The result on show has been closed: its close button answers once.
    bool animFinishing = false;
    ReactiveProperty<float> hiddenFooterHeight{0.0f};
};

} // namespace Verant::Pomlet
