#pragma once

#include "app/shop/IShopSelector.h"
#include "app/shopmodel/DisplayParam.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"

#include <memory>
#include <string>

namespace gacha {
class DetailInfo;
class ThemeDetailReply;
} // namespace gacha
namespace master {
class ClientItemMst;
}
namespace item_enum {
enum ItemCategory : int;
}

namespace Verant::Pomlet {

class AssetHandler;
class GestureLayer;
class ISoundHandler;
class PomletEquipmentHandler;
class PomletProperty;
class ShopGachaLayer;
class ShopFreebieLayer;
class ShopHomController;
class ShopImageViewingLayer;
class ShopPomletController;
class ShopPotItemHolder;
class ShopStageGestures;
class ShopTrying;
struct PomletSkinSetting;

/// The controller of one gacha theme while the shop shows it. It opens the theme's screen, builds the try-on stage
/// from the theme's sample outfit and island, turns stage and lists to each gacha the player picks, tries tapped items
/// on, answers taps, drags and pinches on the stage, shows the banners and the free gift, and hands every other
/// button of the screen to the scene as a link. It never calls the server: the scene draws, shows the odds and closes.
class GachaSelector final : public IShopSelector {
public:
    /// `defaultInfo`, when given, names the gacha to show first; the previews belong to the scene and outlive this.
    GachaSelector(IAppHandlers& handlers, bool isTutorial, const ::gacha::ThemeDetailReply& detail,
                  const ::gacha::DetailInfo* defaultInfo, Ref<ShopHomController> shopHomController,
                  Ref<ShopPomletController> shopPomletController, Ref<ShopPotItemHolder> potItemHolder,
                  AssetHandler* assetHandler, ISoundHandler& soundHandler,
                  Ref<PomletEquipmentHandler> pomletEquipmentHandler, const PomletSkinSetting* skin);
    ~GachaSelector() override;

    Task<> LoadAsync(ShopSelectorLoad load) override;
    void SetRevival(bool isRevival) override;
    void OpenFreebiePopup() override;
    void DisplayLayer() override;
    void Dispose() override;
    void Clear() override;
    bool OnBack() override;

    /// The gacha on show, or null.
    const ::gacha::DetailInfo* CurrentInfo() const;
    bool IsLoaded() const { return loaded; }
    bool IsFashionMode() const { return isFashionMode; }
    const ::gacha::ThemeDetailReply& Detail() const { return *detail; }
    /// One array for each reward of the gacha on show, numbered as the screen hands them back.
    DisplayParamList GetShowcaseItems() const;

    // The screen's and the stage's events, public for the screens of other shops that share the stage.

    /// Selects the theme's gacha of that id; another id leaves no gacha on show.
    Task<> UpdateSelectGachaAsync(int gachaId);
    void Action(std::string key, std::string value);
    void OnSelectDefault(int index, const std::string& itemId);
    void UpdateItem(int index, const std::string& itemId);
    bool IsItemEquipped(int index, const std::string& itemId) const;
    void UpdatePomlet(Ref<PomletProperty> pomlet);
    void OpenPomletStorage();
    void OnRestPomlet();
    void OnUndoPomlet();
    void OnTogglePomlet(bool visible);
    void OnSelectFocusTab(::item_enum::ItemCategory category);
    void OnSelectShow();
    void OnSelectImage(int index);
    void OnSelectZoom();
    void OnSelectDurizoda(int index, bool flick);
    void OnFlicked(Vec2 vector);
    Color CurrentBackgroundColor() const;
    Vec3 GetHomZoomPosition() const;
    Vec3 GetPomletZoomPosition() const;

private:
    /// Points the first-run tutorial's arrow at a spot of the screen, in screen pixels; `offset` in canvas units.
    Task<> PointTutorialArrow(Vec2 position, Vec2 offset);
    Task<> LoadTheme(ShopSelectorLoad load);
    Task<> DisplayLayerAsync();
    /// Turns the stage and the lists to the gacha at `index` of the theme; `oldIndex` is the one shown before.
    Task<> OpenDefaultAsync(int index, int oldIndex);
    /// Lists the gacha's rewards in the screen's sections for its type.
    void ListItems(const ::gacha::DetailInfo& info);
    Task<> OpenGestureLayer();
    Task<> CreatePomlet(Ref<PomletProperty> pomlet);
    Task<> RunAction(std::string key, std::string value);
    Task<> UpdateItemAsync(int index, Ref<const ::master::ClientItemMst> item);
    Task<> UpdatePomletAsync(Ref<PomletProperty> pomlet);
    Task<> OnRestPomletAsync();
    Task<> OnUndoPomletAsync();
    Task<> OnSelectImageAsync(int index);
    Task<> OpenFreebiePopupAsync();
    void TryItemOn(int index, Ref<const ::master::ClientItemMst> item);
    void UpdatePosition(bool force);
    void UpdateTryingMode(bool isFashion);
    void FocusHom(float seconds, Callback<> onEnd);
    void FocusPomlet(float seconds, Callback<> onEnd);
    void ShowOnly(bool hom, bool pomlet);
    void CloseDefault();
    /// The place in the theme of the gacha of that id; -1 when it has none.
    int FindGacha(int gachaId) const;

    bool isTutorial;
    std::unique_ptr<::gacha::ThemeDetailReply> detail;
    Ref<ShopHomController> shopHomController;
    Ref<ShopPomletController> shopPomletController;
    Ref<ShopPotItemHolder> potItemHolder;
    Ref<ShopTrying> trying;
    Ref<ShopGachaLayer> shopGachaLayer;
    /// The gacha on show, by its place in the theme; -1 for none.
    int currentIndex = -1;
    Ref<PomletProperty> currentTryingPomletProperty;
    float flickTime = -1;
    bool usePot = false;
    bool loaded = false;
    bool isEnded = false;
    std::string scheme;
    Callback<void(const std::string&, const std::string&)> onAction;
    Callback<void(int)> onGuarantee;
    Callback<> onReceiveFreebie;
    bool updateTaskRunning = false;
    ISoundHandler& soundHandler;
    Ref<PomletEquipmentHandler> pomletEquipmentHandler;
    const PomletSkinSetting* skin;
    bool isFashionMode = false;
    bool layerShow = true;
    Ref<GestureLayer> gestureLayer;
    Weak<ShopImageViewingLayer> imageViewer;
    Weak<ShopFreebieLayer> freebiePopup;
    /// The stage's taps, drags and pinches, as every shop's stage answers them; the flicks are the selector's own.
    Ref<ShopStageGestures> stageGestures;
    SubscriptionGroup gestureListeners;
    /// The footer's height while the panels are hidden: the stage takes the whole screen.
    ReactiveProperty<float> hiddenFooterHeight{0.0f};
    /// Ends the flows that nobody awaits when the theme closes.
    CancellationSource clearing;
};

} // namespace Verant::Pomlet
