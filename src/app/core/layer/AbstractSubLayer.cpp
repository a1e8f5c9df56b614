#include "app/core/layer/AbstractSubLayer.h"

#include "app/core/layer/TapLock.h"

#include "app/sound/ISoundHandler.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace Verant::Pomlet {

// A screen that only shows what its template holds, with no behaviour of its own.
REGISTER_COMPONENT_AS(AbstractSubLayer, "SubLayer");

namespace {

constexpr float ShrunkScale = 0.7f;
/// A scale transition overshoots, so it is given longer.
constexpr float ScaleDurationFactor = 1.3f;
constexpr float YamiPomletDuration = 0.25f;
constexpr float RestTolerance = 0.00001f;

struct ScreenSounds {
    Weak<ISoundHandler> handler;
};

Ref<ISoundHandler> Sound()
{
    return Global<ScreenSounds>().handler;
}

Tween SlideIn(RectTransform& rectangle, Vec2 from, Vec2 to, float seconds)
{
    rectangle.SetAnchoredPosition(from);
    return Tweens::Slide(rectangle, to, seconds, Ease::OutSine);
}

Tween ScaleAndFade(CanvasGroup& group, float fromScale, float toScale, float toAlpha, float seconds, Ease ease)
{
    group.GetNode().SetLocalScale(fromScale);
    Tweens::FadeGroup(group, toAlpha, seconds * ScaleDurationFactor, ease);
    return Tweens::Scale(group, toScale, seconds * ScaleDurationFactor, ease);
}

/// Fades all the way from the opposite of `alpha`.
Tween FadeTo(CanvasGroup& group, float alpha, float seconds, Ease ease)
{
    group.SetAlpha(1 - alpha);
    return Tweens::FadeGroup(group, alpha, seconds, ease);
}

} // namespace

Task<> AbstractSubLayer::OnOpen()
{
    defaultLayerPosition = Rectangle().AnchoredPosition();
    Transition(InTransitionType());
    return WaitTransition();
}

Task<> AbstractSubLayer::OnClose(CloseMode mode)
{
    const bool isFirst = closeState == CloseState::None;
    if (isFirst)
        closeState = mode == CloseMode::Force ? CloseState::Force : CloseState::Normal;

    if (mode == CloseMode::Force) {
        transitionFinish = true;
    } else if (isFirst) {
        Transition(OutTransitionType());
        // The lock of the tap that closed it runs its course although the screen has gone: the second tap of a double
        // tap is meant for nothing under it.
        return WaitTransition();
    }
    return {};
}

void AbstractSubLayer::OnBack(BackReason reason)
{
    if (transitionFinish)
        SubLayerCore::OnBack(reason);
}

void AbstractSubLayer::OnCurtainTapped()
{
    // The curtain answers a tap as a button does: not within a moment of the last one, such as the tap that opened the
    // screen, whose second tap of a double tap lands beside it.
    if (TapLock::Held())
        return;
    TapLock::HoldFor(TapLock::TapSeconds);
    SubLayerCore::OnCurtainTapped();
}

void AbstractSubLayer::Show(bool active)
{
    Show(active, active ? InTransitionType() : OutTransitionType());
}

void AbstractSubLayer::Show(bool active, LayerTransitionType type)
{
    // A hide asked for in the same frame has not moved the screen yet: it still sits at rest, but is on its way out.
    const bool isLeaving = isHiding && !transitionFinish;
    isHiding = !active;
    if (!active || isLeaving || glm::distance(Rectangle().AnchoredPosition(), defaultLayerPosition) >= RestTolerance)
        Transition(type);
}

Task<> AbstractSubLayer::WaitTransition()
{
    co_await NextFrame();
    if (IsDestroyed())
        co_return;

    OnEnterTransition();
    while (!IsTransitionFinished() && !IsDestroyed())
        co_await NextFrame();
    if (IsDestroyed())
        co_return;

    OnExitTransition();
    co_await NextFrame();
}

void AbstractSubLayer::Transition(LayerTransitionType type)
{
    if (type == LayerTransitionType::NONE) {
        transitionFinish = true;
        return;
    }

    Tweens::Kill(Rectangle());
    Tweens::Kill(GetCanvasGroup());
    // A tween that somebody else kills ends the transition too, or the screen would wait for it for ever.
    const Tween tween = StartTransition(type).OnEnd(this, [this] { transitionFinish = true; });
    transitionFinish = !tween.IsActive();
}

Tween AbstractSubLayer::StartTransition(LayerTransitionType type)
{
    using enum LayerTransitionType;
    RectTransform& rectangle = Rectangle();
    CanvasGroup& group = GetCanvasGroup();
    const Vec2 rest = defaultLayerPosition;
    const Vec2 extent = glm::min(rectangle.BoundsWithChildren().Size(), Screen::Size());
    const float in = InTransitionDuration();
    const float out = OutTransitionDuration();

    // clang-format off
    switch (type) {
    case TOP_IN:              return SlideIn(rectangle, {rest.x, extent.y}, rest, in);
    case BOTTOM_IN:           return SlideIn(rectangle, {rest.x, -extent.y}, rest, in);
    case LEFT_IN:             return SlideIn(rectangle, {-extent.x, rest.y}, rest, in);
    case RIGHT_IN:            return SlideIn(rectangle, {extent.x, rest.y}, rest, in);
    case TOP_OUT:             return Tweens::SlideY(rectangle, extent.y, out, Ease::OutSine);
    case BOTTOM_OUT:          return Tweens::Slide(rectangle, {rest.x, -extent.y}, out, Ease::OutSine);
    case LEFT_OUT:            return Tweens::SlideX(rectangle, -extent.x, out, Ease::OutSine);
    case RIGHT_OUT:           return Tweens::SlideX(rectangle, extent.x, out, Ease::OutSine);
    case SCALE_IN:            return ScaleAndFade(group, ShrunkScale, 1, 1, in, Ease::OutBack);
    case SCALE_OUT:           return ScaleAndFade(group, 1, ShrunkScale, 0, out, Ease::InBack);
    case FADE_IN:             return FadeTo(group, 1, in, Ease::OutExpo);
    case FADE_OUT:            return FadeTo(group, 0, out, Ease::OutExpo);
    case FADE_IN_BIORECORD:   return FadeTo(group, 1, InBioRecordTransitionDuration(), Ease::OutQuad);
    case FADE_OUT_BIORECORD:  return FadeTo(group, 0, OutBioRecordTransitionDuration(), Ease::InQuad);
    case FADE_IN_YAMIPOMLET:  return FadeTo(group, 1, YamiPomletDuration, Ease::Linear);
    case FADE_OUT_YAMIPOMLET: return FadeTo(group, 0, YamiPomletDuration, Ease::Linear);
    case NONE:                break;
    }
    // clang-format on
    return {};
}

void AbstractSubLayer::SetSoundAction(ISoundHandler& sound)
{
    Global<ScreenSounds>().handler = &sound;
}

void AbstractSubLayer::PlaySe(const std::string& key)
{
    if (const auto sound = Sound())
        sound->PlaySystemSe(key);
}

void AbstractSubLayer::PlaySe(SeType type)
{
    PlaySe(ToName(type));
}

void AbstractSubLayer::PlaySe(UISeType type)
{
    PlaySe(ToName(type));
}

void AbstractSubLayer::PlayJingle(const std::string& key)
{
    if (const auto sound = Sound())
        sound->PlayJingle(key);
}

void AbstractSubLayer::PlayJingle(JingleType type)
{
    PlayJingle(ToName(type));
}

void AbstractSubLayer::SetMute(bool mute, const std::vector<Volume::Type>& groups)
{
    if (const auto sound = Sound())
        sound->GetVolume().SetMute(mute, groups);
}

} // namespace Verant::Pomlet
