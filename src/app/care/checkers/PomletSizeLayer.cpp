/*
 * Shows a creature on a patch of ground with a slider for its size, and can stand a second
 * creature beside it for comparison. The slider sets the scale of the main rig, while zooming
 * scales the wrapper that holds both rigs, so a creature's size and the viewing distance stay
 * apart. Setup loads the main creature and fills the slider; SetupChangePanel then offers other
 * creatures, and a tap there goes through ToggleSubPomlet to add, swap or remove the second one.
 * UpdatePomletPosition spaces the two by their scaled widths.
 */
#include "app/care/checkers/PomletSizeLayer.h"

#include "app/care/checkers/PomletColorGesture.h"
#include "app/care/checkers/PomletColorLayer.h"
#include "app/creatures/IslandPomlet.h"
#include "app/dressup/pomlet/DressupPomletChangePanel.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/account/PomletProperty.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/rigs/view/PomletRawRenderer.h"
#include "app/rigs/view/ThumbnailRectHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "common/common_pomlet.pb.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"

#include <cmath>

namespace Verant::Pomlet {

namespace {

constexpr float ScrollFactor = 40;
constexpr float ScrollLimitX = 650;
constexpr float ScrollLimitUp = 450;
constexpr float ScrollLimitDown = -850;
constexpr float ZoomStep = 0.006f;
constexpr float MinWrapperScale = 0.1225f;
constexpr float SpacingFactor = 1.7f;
constexpr float DefaultFitWidth = 2.5f;
constexpr float DeleteSeconds = 0.3f;
constexpr const char* ShadowPath = "mesh/right_down/m_SDW";
/// The ground's creatures are drawn small beside one another; the camera comes close enough that they stand as
/// large as on the island, with room for two side by side.
constexpr float CreatureViewSize = 1.2f;

/// Where a rig stands so that its shadow is at the ground line.
float GroundY(const Node& rig)
{
    // The rig's height cancels the shadow's own offset: with the shadow at -0.5 the rig goes 0.5
    // above the ground line. A rig without this shadow node stands at 0.
    if (const Ref<Node> shadow = rig.Find(ShadowPath))
        return -PomletSizeLayerBase::POMLET_BOTTOM_ADJUST - shadow->LocalPosition().y;
    return 0;
}

float FitWidth(const Node& rig, float fallback)
{
    // The holder that carries the width may be switched off in the rig, so inactive nodes are
    // searched too.
    if (const auto holder = rig.GetInChildren<ThumbnailRectHolder>(Search::IncludeInactive))
        return holder->Size().x;
    return fallback;
}

} // namespace

REGISTER_COMPONENT(PomletSizeLayer);

// One slider step is 100 units of size: 249 gives two steps above the default, 250 gives three and
// -250 three below. UpdateSize turns steps back into hundreds, so 250 comes back as 300.
int PomletSizeLayerBase::PomletSizeToSliderValue(int size)
{
    // std::round sends a half away from zero.
    return DEFAULT_SLIDER + static_cast<int>(std::round(static_cast<float>(size) / 100.0f));
}

void PomletSizeLayerBase::SliderObject::Describe(Fields& fields)
{
    FIELDS(slider, sizeText, plusButton, minusButton);
}

void PomletSizeLayerBase::Describe(Fields& fields)
{
    DescribeView(fields, "pomletGesture");
    FIELDS(sliderObject, resetButton, originalButton, pomletChangePanel, panelDisableButton, tileBg);
}

Task<> PomletSizeLayerBase::CreateRawImage(std::string pomletId, std::vector<std::string> wearingItems,
                                           AvatarDef::Direction facing, float pomletScale)
{
    co_await CreateCreature(std::move(pomletId), std::move(wearingItems), facing, CreatureViewSize);
    pomletRenderer->SetWrapperScale(POMLET_WRAPPER_SCALE);
    pomletRenderer->SetScale(pomletScale);
    if (const Ref<Pomlet> rig = pomletRenderer->GetPomlet())
        rig->GetNode().SetLocalPosition({0, GroundY(rig->GetNode()), 0});
    ShowCreature();
}

void PomletSizeLayerBase::UpdateSize(float value)
{
    // For the species of fixed size neither the number nor the scale follows the slider.
    if (!sizeChange)
        return;
    sliderObject.sizeText->SetText(std::to_string(static_cast<int>(sliderObject.slider->Value())));
    if (pomletRenderer)
        pomletRenderer->SetScale(IslandPomlet::SizeInfoToScale((value - DEFAULT_SLIDER) * 100));
    // The main creature keeps its place; only the distance to the second one is worked out again
    // from the new width.
    if (subPomlet)
        UpdatePomletPosition(false);
}

void PomletSizeLayerBase::IncrementSize()
{
    if (sliderObject.slider->Value() < MAX_SLIDER)
        sliderObject.slider->SetValue(sliderObject.slider->Value() + 1);
}

void PomletSizeLayerBase::DecrementSize()
{
    if (sliderObject.slider->Value() > MIN_SLIDER)
        sliderObject.slider->SetValue(sliderObject.slider->Value() - 1);
}

void PomletSizeLayerBase::OnScreenTapped(Vec2)
{
    // TurnAround has to stand first in the condition, or the main creature would not turn while it
    // is alone.
    if (TurnAround() && subPomlet)
        subPomlet->SetDirection(direction);
}

void PomletSizeLayerBase::OnScroll(Vec3 delta)
{
    const float dx = delta.x * ScrollFactor;
    const float dy = delta.y * ScrollFactor;
    // Each limit is tested only in the direction of the move, so ground that is at an edge can
    // still be dragged back. At x = 640 a delta of 0.5 adds 20 and passes 650, so the whole move
    // is dropped, its vertical part included.
    const Vec3 at = tileBg->LocalPosition();
    // A move that would carry the ground past its edges is refused whole.
    if ((delta.x > 0 && at.x + dx > ScrollLimitX) || (delta.x < 0 && at.x + dx < -ScrollLimitX) ||
        (delta.y > 0 && at.y + dy > ScrollLimitUp) || (delta.y < 0 && at.y + dy < ScrollLimitDown))
        return;
    tileBg->SetLocalPosition(at + Vec3(dx, dy, 0));
    // The creature's image moves by the same amount as the ground, so the creature keeps its spot
    // on it.
    Node& image = pomletImage->GetNode();
    image.SetLocalPosition(image.LocalPosition() + Vec3(dx, dy, 0));
}

void PomletSizeLayerBase::ResetScroll()
{
    // The image returns to the place noted in OnOpen and the ground to its starting height, so
    // they line up again after a drag.
    Tweens::MoveLocal(pomletImage->GetNode(), pomletImgInitialPos, TWEEN_TIME, Ease::OutSine);
    Tweens::MoveLocal(*tileBg, Vec3(0, TILE_INITIAL_POSY, tileBg->LocalPosition().z), TWEEN_TIME);
}

void PomletSizeLayerBase::OnZoom(float deltaScale)
{
    if (!pomletRenderer || !pomletRenderer->PomletWrapper())
        return;
    // The zoom goes to the wrapper and not to the renderer's scale, which carries the size set by
    // the slider. The second rig hangs under the same wrapper and is zoomed along.
    Node& wrapper = *pomletRenderer->PomletWrapper();
    const float current = wrapper.LocalScale().x;
    const float next = deltaScale > 0 ? current + ZoomStep : current - ZoomStep;
    if (next >= MinWrapperScale && next <= POMLET_WRAPPER_SCALE) {
        wrapper.SetLocalScale(Vec3(next, next, wrapper.LocalScale().z));
        const Vec3 ground = tileBg->LocalScale();
        // The ground grows by the same ratio as the wrapper, not by the same step, since the two
        // have different scales. From 0.1225 to 0.1285 the ratio is about 1.05, so ground at 1
        // goes to about 1.05.
        const float scaled = next / current * ground.x;
        tileBg->SetLocalScale(Vec3(scaled, scaled, ground.z));
        return;
    }
    // A step that would pass a limit ends on it: from 0.125 a step down would give 0.119, so
    // 0.1225 is set.
    const float bound = next > POMLET_WRAPPER_SCALE ? POMLET_WRAPPER_SCALE : MinWrapperScale;
    wrapper.SetLocalScale(Vec3(bound, bound, wrapper.LocalScale().z));
}

void PomletSizeLayerBase::ResetZoom()
{
    if (pomletRenderer && pomletRenderer->PomletWrapper()) {
        Node& wrapper = *pomletRenderer->PomletWrapper();
        Tweens::Scale(wrapper, Vec3(POMLET_WRAPPER_SCALE, POMLET_WRAPPER_SCALE, wrapper.LocalScale().z), TWEEN_TIME,
                      Ease::OutSine);
    }
    Tweens::Scale(*tileBg, Vec3(1, 1, tileBg->LocalScale().z), TWEEN_TIME);
}

void PomletSizeLayerBase::UpdatePomletPosition(bool init)
{
    if (!pomletRenderer || !pomletRenderer->GetPomlet() || !pomletRenderer->PomletWrapper())
        return;
    Node& main = pomletRenderer->GetPomlet()->GetNode();
    const float a = FitWidth(main, 0) * pomletRenderer->GetScale();
    // Positions under the wrapper shrink with it, and k makes up for that: at half the full
    // wrapper scale it is 2, so the creatures are placed equally far apart on the screen at any
    // zoom.
    const float k = POMLET_WRAPPER_SCALE / pomletRenderer->PomletWrapper()->LocalScale().x;
    // The main creature makes room on the left by its scaled width plus a margin, but by no more
    // than POMLET_LEFT_EDGE, both before k and the spacing factor apply. A mere size change skips
    // this, so the creature does not jump while the slider moves.
    if (init)
        main.SetLocalPosition(
            {k * std::max(-(a + POMLET_MARGIN), POMLET_LEFT_EDGE) * SpacingFactor, main.LocalPosition().y, 0});
    if (!subPomlet)
        return;
    Node& sub = subPomlet->GetNode();
    // The height is worked out when the second creature is placed; later size changes of the main
    // one reuse it.
    if (init && sub.Find(ShadowPath))
        subPomletPosY = GroundY(sub);
    const float b = FitWidth(sub, DefaultFitWidth) * subPomlet->GetScale();
    // The distance grows with both widths: for a = 2, b = 3 and k = 1 it is 6 * 1.7 = 10.2 times
    // POMLET_MARGIN_ADJUST, counted from the main creature.
    sub.SetLocalPosition(
        {k * ((a + b + 1) * POMLET_MARGIN_ADJUST) * SpacingFactor + main.LocalPosition().x, subPomletPosY, 0.1f});
}

void PomletSizeLayerBase::ToggleSubPomlet(Ref<PomletProperty> property)
{
    if (!property)
        return;
    // The uid decides, not the species: tapping the creature already shown removes it, and any
    // other one takes its place.
    if (!subPomlet || subPomletUid != property->PomletUid())
        CreateSubPomletAsync(std::move(property)).Forget();
    else
        DeleteSubPomlet();
}

Task<> PomletSizeLayerBase::CreateSubPomletAsync(Ref<PomletProperty> property)
{
    if (!pomletRenderer || !pomletRenderer->PomletWrapper())
        co_return;
    std::vector<std::string> itemIds;
    for (const auto& item : property->WearingItems())
        itemIds.push_back(item.id());
    const Ref<Pomlet> rig =
        co_await PomletCreator::CreateAsync(property->PomletId(), std::move(itemIds), pomletRenderer->PomletWrapper());
    // The screen may have gone meanwhile.
    if (!rig || HasBegunClosing() || !pomletRenderer || pomletRenderer->IsDisposed()) {
        // The rig may have been created although the screen is closing, and nothing else holds it
        // yet, so it is destroyed here.
        if (rig)
            rig->GetNode().Destroy();
        co_return;
    }
    // The second creature takes the exact size from its property, without the rounding to slider
    // steps.
    rig->SetScale(IslandPomlet::SizeInfoToScale(property->SizeInfo().size()));
    rig->SetDirection(direction);
    if (rig->Animation())
        rig->Animation()->Play(PomletAnimationType::Idle, 0, true);
    rig->SetColor(ToBodyColors(property->Colors()));
    // The former creature stays until its successor is loaded, so its place is not empty during
    // the wait. If two loads overlap, the one that finishes last remains.
    if (subPomlet)
        subPomlet->GetNode().Destroy();
    subPomlet = rig;
    subPomletUid = property->PomletUid();
    // UpdatePomletPosition reads subPomlet, so it can run only after the assignment above, and it
    // comes before SetActive so that the rig is in place when it is activated.
    UpdatePomletPosition(true);
    rig->GetNode().SetActive(true);
    ResetScroll();
}

void PomletSizeLayerBase::DeleteSubPomlet()
{
    if (subPomlet) {
        UnSelectPomletChangePanel().Forget();
        subPomlet->GetNode().Destroy();
        subPomlet = nullptr;
        subPomletUid.clear();
    }
    // Alone again, the main creature glides back to the middle and keeps its height.
    if (pomletRenderer && pomletRenderer->GetPomlet()) {
        Node& main = pomletRenderer->GetPomlet()->GetNode();
        Tweens::MoveLocal(main, Vec3(0, main.LocalPosition().y, 0), DeleteSeconds, Ease::OutSine);
    }
    ResetScroll();
}

Task<> PomletSizeLayerBase::UnSelectPomletChangePanel()
{
    // After the panel's own handling of the tap, which frames the tapped button.
    co_await NextFrame(Lifetime());
    pomletChangePanel->SelectedInStorage();
}

Task<> PomletSizeLayerBase::OnOpen()
{
    co_await PomletViewLayerBase::OnOpen();
    sliderObject.slider->OnValueChanged(this, [this](float value) { UpdateSize(value); });
    sliderObject.plusButton->SetOnClick(this, [this] { IncrementSize(); });
    sliderObject.minusButton->SetOnClick(this, [this] { DecrementSize(); });
    // The lambda reads defaultSizeValue at the tap and not when it is connected, so it finds what
    // Setup stored later. The same holds for originalSizeValue below.
    resetButton->SetOnClick(this, [this] {
        sliderObject.slider->SetValue(static_cast<float>(defaultSizeValue));
        ResetScroll();
        ResetZoom();
    });
    originalButton->SetOnClick(this, [this] {
        sliderObject.slider->SetValue(static_cast<float>(originalSizeValue));
        ResetScroll();
        ResetZoom();
    });
    panelDisableButton->SetOnClick(this,
                                   [this] { showToaster(Localize("アイランドに比較できるポムレットがいません")); });
    WireViewControls();
    // The resting place is noted in the same run that connects the gestures, with no wait between,
    // so no drag can have moved the image yet.
    pomletImgInitialPos = pomletImage->GetNode().LocalPosition();
}

Task<> PomletSizeLayer::Setup(std::string pomletId, std::vector<Color> pomletColors, int pomletSize,
                              std::vector<std::string> wearingItems, Callback<> openWebView,
                              Callback<void(std::string)> toaster)
{
    onOpenWebViewPopup = std::move(openWebView);
    // The species has to be compared here, because pomletId is moved away into CreateRawImage
    // below.
    sizeChange = pomletId != FixedSizeSpecies;
    showToaster = std::move(toaster);
    const int value = PomletSizeToSliderValue(pomletSize);
    defaultSizeValue = DEFAULT_SLIDER;
    originalSizeValue = value;
    co_await CreateRawImage(std::move(pomletId), std::move(wearingItems), direction,
                            IslandPomlet::SizeInfoToScale(pomletSize));
    pomletRenderer->PlayAnimation(PomletAnimationType::Idle, true);
    pomletRenderer->SetColor(ToBodyColors(pomletColors));
    sliderObject.slider->SetRange(MIN_SLIDER, MAX_SLIDER);
    // The handler must not run here: it would replace the creature's exact scale by the rounded
    // one, 300 for a size of 250. The number beside the slider is therefore written by hand.
    sliderObject.slider->SetValueWithoutNotify(static_cast<float>(value));
    sliderObject.sizeText->SetText(std::to_string(value));
}

void PomletSizeLayer::SetupChangePanel(const std::vector<Ref<PomletProperty>>& pomletPropertyList,
                                       const std::string& selectedUid)
{
    pomletChangePanel->Setup(pomletPropertyList,
                             {this, [this](Ref<PomletProperty> property) { ToggleSubPomlet(std::move(property)); }}, {},
                             selectedUid);
    // With no creature to compare, this button is switched on, and a tap on it shows the message
    // connected in OnOpen.
    panelDisableButton->GetNode().SetActive(pomletPropertyList.empty());
}

} // namespace Verant::Pomlet
