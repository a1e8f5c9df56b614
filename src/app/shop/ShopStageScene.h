#pragma once

#include "app/core/scene/AbstractScene.h"
#include "engine/async/Cancellation.h"

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class FadeLayer;
class PomletColorDefine;
class PomletSkinDefine;
class ShopHomController;
class ShopPomletController;
class ShopPotItemHolder;
struct PomletSkinSetting;

namespace ShopBackdrop {

/// What stands behind a shop's try-on stage: the camera that draws it, the small island, whether the island shows,
/// and the try-on's background colours.
struct Stage {
    Camera* camera = nullptr;
    ShopPotItemHolder* island = nullptr;
    bool islandShown = false;
    const PomletColorDefine* colors = nullptr;
};

/// Steps `index` on to the next background and shows it: with the island shown, its own colour with its layout, then
/// each colour of the list without the layout; otherwise each colour in turn. Without colours nothing changes.
void Next(int& index, const Stage& stage);
/// Back to the first background: the island's own with its layout, or the list's first colour.
void Reset(int& index, const Stage& stage);

} // namespace ShopBackdrop

/// A shop scene whose screens stand over a try-on stage: the avatar, the main creature and a small island, which the
/// shop's items are tried on under the scene's camera, before backgrounds that the player steps through. The scene's
/// changes of screen run behind a blackout.
class ShopStageScene : public AbstractScene {
public:
    void Describe(Fields& fields) override;

    /// Runs `step` behind the blackout: fade in, the step, a short pause, fade out. A failed step fades out too, so
    /// that the screen is never left black; a scene left meanwhile ends the flow before the step and at the pause.
    Task<> Fade(Callback<Task<>()> step);

protected:
    /// Turns the stage's cameras on, reloads the assets, and reads the skins, the one chosen and the background
    /// colours.
    Task<> LoadStage();
    /// Makes the stage's figures and island ready; the island brings the shop's music back with `playShopBgm`.
    void SetUpStage(Callback<> playShopBgm);
    /// The scene is being left: the flows bound to `Staying` end, and the blackout comes down.
    void LeaveStage();
    /// Cancelled once the scene begins to be left: a flow whose call answers after that ends there, rather than open
    /// its screens over the scene that follows.
    CancellationToken Staying() const { return staying.Token(); }
    /// Lets the stage's figures and island go, as the scene unloads.
    void TearDownStage();

    bool IsIslandShown() const;
    void OnSwitchBgColor();
    void ResetBg();

    // Template-fed
    Ref<Camera> sceneCamera;
    Ref<Camera> subCamera;
    Ref<ShopHomController> shopHomController;
    Ref<ShopPotItemHolder> potItemHolder;

    Ref<ShopPomletController> shopPomletController;
    Ref<PomletColorDefine> colorDefine;
    Ref<PomletSkinDefine> skinDefine;
    const PomletSkinSetting* skin = nullptr;
    /// Where the backgrounds stand, from 0.
    int bgColorIndex = 0;

private:
    ShopBackdrop::Stage Backdrop() const;

    Weak<FadeLayer> fade;
    CancellationSource staying;
};

} // namespace Verant::Pomlet
