/*
 * Runs the try-on stage behind a shop: its loading, its backgrounds and the blackout that covers a
 * change of screen. LoadStage comes first, as it renews the cancellation source that Fade checks
 * and reads the colours that the backgrounds use. LeaveStage then stops the running flows, and
 * TearDownStage lets the figures go. The background functions work on a Stage of plain pointers,
 * and the scene keeps the index between calls.
 */
#include "app/shop/ShopStageScene.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/shop/ShopLinks.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

#include <exception>

namespace Verant::Pomlet {

namespace {

// With the pause, a change of screen takes 0.25 + 0.1 + 0.25 = 0.6 seconds on top of its step.
constexpr float FadeSeconds = 0.25f;
constexpr float FadePauseSeconds = 0.1f;
constexpr float CreatureScale = 1.0f;

} // namespace

namespace ShopBackdrop {

void Next(int& index, const Stage& stage)
{
    const int count = stage.colors ? static_cast<int>(stage.colors->coordBgColors.size()) : 0;
    const auto step = ShopLinks::NextBackground(index, count, stage.islandShown);
    // No step means that there is nothing to change to, and index, layout and colour stay as they
    // are.
    if (!step)
        return;
    index = step->index;
    if (stage.islandShown)
        stage.island->HideAll(!step->showIslandLayout);
    // The index and the layout have already moved on here; without a camera just the colour is
    // left out.
    if (!stage.camera)
        return;
    if (step->colorIndex)
        stage.camera->SetBackgroundColor(stage.colors->coordBgColors[*step->colorIndex]);
    else if (stage.island)
        stage.camera->SetBackgroundColor(stage.island->DefaultBgColor());
}

void Reset(int& index, const Stage& stage)
{
    index = 0;
    if (stage.islandShown)
        stage.island->HideAll(false);
    if (!stage.camera)
        return;
    // With neither an island shown nor a colour in the list, the camera keeps the colour it has.
    if (stage.islandShown)
        stage.camera->SetBackgroundColor(stage.island->DefaultBgColor());
    else if (stage.colors && !stage.colors->coordBgColors.empty())
        stage.camera->SetBackgroundColor(stage.colors->coordBgColors.front());
}

} // namespace ShopBackdrop

void ShopStageScene::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
    FIELDS(sceneCamera, subCamera, shopHomController, potItemHolder);
}

Task<> ShopStageScene::LoadStage()
{
    // Each visit stays until it is left.
    staying = CancellationSource(Lifetime());
    if (sceneCamera)
        sceneCamera->SetEnabled(true);
    if (subCamera)
        subCamera->SetEnabled(true);
    co_await ReloadAsync(ReloadAssets::Yes, ReloadMaster::No);
    skinDefine = PomletSkinDefine::Load();
    colorDefine = PomletColorDefine::Load();
    // Needs the skins read above, since the choice is made among them.
    skin = ShownSkin(skinDefine.Get(), LocalData());
}

void ShopStageScene::SetUpStage(Callback<> playShopBgm)
{
    if (shopHomController)
        shopHomController->SetHandler(Master());
    shopPomletController = Make<ShopPomletController>(Ref<Node>(&GetNode()), CreatureScale);
    // A stage without an island is allowed; the figures above are ready by then, and playShopBgm
    // goes unused.
    if (!potItemHolder)
        return;
    const Trellis::SafeAreaSize safeArea = LayerHandler().SafeAreaSize();
    potItemHolder->Setup(
        Master(), AssetLoader(), SoundHandler(),
        {.top = safeArea.top, .bottom = safeArea.bottom, .right = safeArea.rigth, .left = safeArea.left}, 0.0f,
        std::move(playShopBgm), RambleMiniPomletField::LookupIn(RambleMiniPomletField::LoadTable()));
}

Task<> ShopStageScene::Fade(Callback<Task<>()> step)
{
    const auto blackout = co_await LayerHandler().AddLayerAsync<FadeLayer>(LayerType::Front, SubLayerType::Blackout);
    fade = blackout;
    co_await blackout->FadeIn(FadeType::In, FadeSeconds);
    // The step must not run for a shop that was left during the fade in. There is no fade out on
    // this path, because LeaveStage closes the blackout itself.
    if (staying.IsCancelled())
        co_return;
    // The failure is kept and thrown again at the end, because C++ does not allow co_await inside
    // a catch block and the fade out has to be awaited first.
    std::exception_ptr failure;
    try {
        co_await step();
    } catch (...) {
        failure = std::current_exception();
    }
    // A shop left meanwhile ends the flow here.
    co_await Delay(FadePauseSeconds, Lifetime());
    // A failed step must not leave the screen black.
    co_await blackout->FadeOut(FadeType::Out, FadeSeconds);
    if (failure)
        std::rethrow_exception(failure);
}

void ShopStageScene::LeaveStage()
{
    // Cancelling comes before closing, so that a Fade resumed by the close already finds the visit
    // over and skips its step.
    staying.Cancel();
    if (const Ref<FadeLayer> blackout = fade.Lock())
        blackout->Close(CloseMode::Force);
}

void ShopStageScene::TearDownStage()
{
    if (shopHomController)
        shopHomController->Clear();
    if (shopPomletController)
        shopPomletController->Dispose();
    if (potItemHolder)
        potItemHolder->Dispose();
}

bool ShopStageScene::IsIslandShown() const
{
    // True implies that the island exists, which is why the background functions use it unchecked
    // when islandShown is set.
    return potItemHolder && potItemHolder->GetNode().IsActiveSelf();
}

ShopBackdrop::Stage ShopStageScene::Backdrop() const
{
    // Built anew for each call, so that islandShown is current; the pointers own nothing and
    // should not be kept.
    return {.camera = sceneCamera.Get(),
            .island = potItemHolder.Get(),
            .islandShown = IsIslandShown(),
            .colors = colorDefine.Get()};
}

void ShopStageScene::OnSwitchBgColor()
{
    ShopBackdrop::Next(bgColorIndex, Backdrop());
}

void ShopStageScene::ResetBg()
{
    ShopBackdrop::Reset(bgColorIndex, Backdrop());
}

} // namespace Verant::Pomlet
