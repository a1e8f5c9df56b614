#pragma once

#include "app/core/scene/AbstractScene.h"
#include "app/shop/ShopAnimPlayer.h"
#include "app/shop/ShopLinks.h"
#include "app/shop/model/GachaModel.h"
#include "app/sound/SoundTypes.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class Camera;
} // namespace Engine

namespace Verant::Pomlet {

class ExtraRewardHandler;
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
class ShopScene final : public AbstractScene {
public:
    ShopScene();
    ~ShopScene() override;

    void Describe(Fields& fields) override;
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;
    void OnBack() override;

    /// Leaves for the scene the player came from; refused while a draw's animation is loaded.
    void OnClose();
    /// Runs `step` behind the blackout: fade in, the step, a short pause, fade out.
    Task<> Fade(Callback<Task<>()> step);
    /// The link router: "revival_list", or "jump/<scene>/<action>", which acts here when it names the shop.
    void OnScheme(const std::string& link);
    /// An open shop's forms: a theme, the bundle shop, the ticket list.
    Task<> SchemeAction(std::string action);
    /// An answer of the theme screen.
    void OnSelectAction(const std::string& key, const std::string& value);
    /// Whether the theme's sale and revival are both over; a theme the list lacks is over.
    bool IsFinished(int themeId) const;
    /// Whether the list gives the theme a revival period.
    bool IsRevivalGacha(int themeId) const;

    const Ref<ShopModel>& Model() const { return model; }
    const Ref<ShopAnimPlayer>& AnimPlayer() const { return animPlayer; }
    bool HasThemeScreen() const { return static_cast<bool>(shopSelector); }

private:
    // Loading and leaving
    void ReadArguments(const SceneArguments& args);
    void ApplyParameter(const ShopLinks::ShopParameter& parameter, Shop::MainCategory& category);
    Task<> OpenHeaders(Shop::MainCategory category);
    SceneType OriginScene() const;
    void BackToMyShop();
    void PlayShopBgm();
    void PlayGachaBgm();
    void PlayMusic(const Ref<AudioClip>& seasonal, BgmType type);
    void OnSwitchBgColor();
    void ResetBg();
    Task<> ShowDropRewardToastSoon();

    // Links and navigation
    void OnSelectCatalog(const std::string& catalogId);
    Task<> CloseThemeScreen();
    void ShowHeaders(bool show);

    // The news's offers
    void OpenCheckNewYearCardPopup();
    bool MayShowNewYearCard() const;
    Task<> OpenNewYearCardPopupSoon();
    Task<> OpenNewYearCardPopup();

    // A draw's result
    void TransitionAnim(Shop::AnimType type, DrawResult items, Callback<> finish);
    Task<> PlayAnim(Shop::AnimType type, DrawResult items, Callback<> finish);
    void CloseAnim(Callback<Task<>()> step);
    Task<> StopAnim(Callback<Task<>()> step);

    // The odds list's offers
    Task<> OnToggleItemWish(std::string itemId, bool wished);
    void OpenItemDetail(const std::string& itemId);
    void OpenRecipe();

    // Template-fed
    Ref<Camera> sceneCamera;
    Ref<Camera> subCamera;
    Ref<PomletColorDefine> colorDefine;
    Ref<PomletSkinDefine> skinDefine;
    Ref<NewYearDefine> newYearDefine;

    const PomletSkinSetting* skin = nullptr;
    Ref<ShopModel> model;
    Ref<PomletEquipmentHandler> pomletEquipmentHandler;
    Ref<VisitHandler> visitHandler;
    Weak<FadeLayer> fade;
    Weak<GlobalHeader> contentHeader;
    Weak<GlobalTelopBar> contentTelopbar;
    Ref<ExtraRewardHandler> extraRewardHandler;
    Ref<IShopSelector> shopSelector;
    Ref<ShopAnimPlayer> animPlayer;
    int defaultGachaThemeId = 0;
    int defaultGachaDetailId = 0;
    bool showPack = false;
    int bgColorIndex = 0;
    std::optional<std::string> lastOpenGachaThemaId;
    std::string revivalGiftKey;
    std::string revivalGachaItemId;
    std::string bourseId;
    bool fromLuckyBag = false;
    std::string myCodeFromMyShop;
    bool fromDeroverShop = false;
    bool fromCreatorShop = false;
    SubscriptionGroup disposables;
    bool isEnded = false;
    bool fromGachaList = false;
};

} // namespace Verant::Pomlet
