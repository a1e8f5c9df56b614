/*
 * Leads from the harvest to the shop through a chain of guides, each started by the closing of the
 * balloon before it. OpenMedicineGuide explains the recipe menu, OpenGpGuide follows, and
 * StartShopTutorial enables the shop entry and points at it. OpenShopMenu then lets the player
 * choose, and only the item shop loads a scene.
 */
#include "app/tutorial/TutorialPotScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/localization/LocalizeManager.h"
#include "app/tutorial/TutorialFooterMenus.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/ui/items/SpriteHolder.h"

namespace Verant::Pomlet {

using namespace Tutorial;

namespace {

constexpr float FocusSeconds = 0.5f;
// Raises the arrow 64 units above the footer's shop entry.
constexpr Vec2 FooterArrowOffset{0, 64};
/// The arrow stands above a menu's entry.
constexpr Vec2 MenuArrowOffset{0, 24};

} // namespace

// After the harvest: what the fruit is for, where the GP goes, and the way into the shop for the tutorial's draw.

Task<> TutorialPotScene::OpenMedicineGuide()
{
    // The footer arrives asynchronously and may be null; the guide then stops here without
    // starting the next one.
    const Ref<PomletMainFooter> footer = co_await Footer();
    if (!footer)
        co_return;
    footer->SetIsOn(PomletDefine::FooterMenuType::Recipe, true);
    const Ref<TutorialRecipeMenu> menu =
        co_await LayerHandler().AddLayerAsync<TutorialRecipeMenu>(LayerType::Back, SubLayerType::TutorialRecipeMenu);
    AddArrowRectTransform(menu->RecipeButtonRectTransformosition(), MenuArrowOffset);
    GrayFooter();
    // The callback runs long after this method has moved on, so it holds the menu weakly and locks
    // the footer again. The menu is closed and the footer disabled before the next guide begins.
    co_await AddFrontToast({this,
                            [this, shown = Weak(menu)] {
                                RemoveArrow();
                                if (const Ref<TutorialRecipeMenu> open = shown.Lock())
                                    open->Close();
                                if (const Ref<PomletMainFooter> bar = pomletMainFooter.Lock()) {
                                    bar->SetIsOn(PomletDefine::FooterMenuType::Recipe, false);
                                    bar->SetAllDisabled();
                                }
                                OpenGpGuide().Forget();
                            }},
                           Define::Messages({TutorialMessageType::Recipe}));
    // Added once the balloon's layer is there; OpenGpGuide takes the picture away again.
    AddCenterImage(GuideImageType::Medicine);
}

Task<> TutorialPotScene::OpenGpGuide()
{
    RemoveImage();
    co_await AddFrontToast({this, [this] { StartShopTutorial().Forget(); }},
                           Define::Messages({TutorialMessageType::Shop1, TutorialMessageType::Shop2}));
}

Task<> TutorialPotScene::StartShopTutorial()
{
    FocusCenter(FocusSeconds, {});
    const Ref<PomletMainFooter> footer = co_await Footer();
    if (!footer)
        co_return;
    // Enabled before the arrow is placed, so the entry it points at can already be used.
    footer->SetShopEnabled(true);
    footer->MoveFront();
    AddArrowRectTransform(footer->ShopPosition(), FooterArrowOffset);
}

Task<> TutorialPotScene::OpenShopMenu(Callback<> onClose)
{
    RemoveArrow();
    const Ref<TutorialShopMenu> menu =
        co_await LayerHandler().AddLayerAsync<TutorialShopMenu>(LayerType::Back, SubLayerType::TutorialShopMenu);
    // The choice comes back through OnSelectShopMenu, while the caller's onClose goes to the menu
    // itself.
    menu->Setup({this, [this](PomletDefine::FooterShopType type) { OnSelectShopMenu(type); }}, std::move(onClose),
                false);
    // Needs the loaded menu, since the arrow's place is read from its item shop button.
    AddArrowRectTransform(menu->ItemShopButtonRectTransformPosition(), MenuArrowOffset);
    KeepFooterLook();
    GrayFooter();
}

void TutorialPotScene::OnSelectShopMenu(PomletDefine::FooterShopType type)
{
    // Set for either choice, before the branch that decides whether a scene is loaded.
    footerMenuChosen = true;
    RemoveArrow();
    if (type == PomletDefine::FooterShopType::ItemShop) {
        SceneHandler().LoadScene(SceneType::Shop);
        return;
    }
    // The lesson's draw waits in the item shop; the food shop opens once the tutorial is done.
    LayerHandler().AddToast(Localize("ショップのレッスンでは\n「アイテムショップ」をえらんでください"));
    // Any type other than the item shop ends here, with the footer put back at its shop tab so the
    // player can choose again.
    BackAtFooterTab(PomletDefine::FooterMenuType::Shop);
}

} // namespace Verant::Pomlet
