/*
 * Stages the receiving of a trick as a timed sequence around an off-screen view of the Diz, whose
 * texture is shown in homImage. Play resets the light and the flash, makes a fresh renderer, waits
 * for the Diz to be built and only then runs the effect. PlayOut is meant to follow it and works
 * on the same homRenderer, which stays alive until the next Play replaces it or the layer is
 * destroyed.
 */
#include "app/zodovodi/ZodOvodiReceiveAnimLayer.h"

#include "app/rigs/view/DirUzoVevizave.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "fashion/fashion.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The Diz starts a little closer and settles back as it appears.
constexpr float StartOrthographicSize = 6;
constexpr float SettleSeconds = 0.2f;
/// Where the Diz stands in its view, below the middle.
constexpr Vec2 HomOffset{0, -2};
constexpr std::int64_t BeforeEffectMilliseconds = 1000;
// Counted from the start of the light; the flash takes 2 + 1 = 3 seconds of it, so Play returns
// about a second after the screen has cleared.
constexpr std::int64_t EffectMilliseconds = 4000;
constexpr float FlashAlpha = 0.8f;
constexpr float FlashInSeconds = 2;
constexpr float FlashOutSeconds = 1;
constexpr std::int64_t LeaveWaitMilliseconds = 1000;

} // namespace

REGISTER_COMPONENT(ZodOvodiReceiveAnimLayer);

void ZodOvodiReceiveAnimLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(homImage, background, fadeImage, effectAnimator, orthographicSize);
}

Task<> ZodOvodiReceiveAnimLayer::OnOpen()
{
    SafeAreaExpansion(*background);
    co_await AbstractSubLayer::OnOpen();
}

void ZodOvodiReceiveAnimLayer::CreateRenderer()
{
    const Vec2 size = Rectangle().Size();
    // The texture takes the layer's size in whole units, 300.7 becoming 300, and at least 1 each
    // way, so a layer without a size still gives a valid texture.
    const Vec2Int pixels(std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y)));
    if (homRenderer)
        homRenderer->Dispose();
    homRenderer = Make<DirUzoVevizave>(StartOrthographicSize, pixels);
    homImage->SetTexture(homRenderer->Texture());
    homImage->GetNode().SetActive(true);
}

Task<> ZodOvodiReceiveAnimLayer::CreateHom(::fashion::Coordinate coordinate, std::vector<Color> pomletColors)
{
    // The local reference keeps this renderer alive across the wait, even if homRenderer is
    // replaced meanwhile.
    const Ref<DirUzoVevizave> renderer = homRenderer;
    co_await renderer->CreateHomAsync(std::move(coordinate), std::move(pomletColors), AvatarDef::Direction::RIGHT_DOWN,
                                      HomOffset);
}

Task<> ZodOvodiReceiveAnimLayer::Play(::fashion::Coordinate coordinate, std::vector<Color> pomletColors)
{
    effectAnimator->GetNode().SetActive(false);
    effectAnimator->SetEnabled(false);
    fadeImage->SetColor(Color::White().WithAlpha(0));

    CreateRenderer();
    homRenderer->TweenCameraSize(orthographicSize, SettleSeconds);
    // If the build throws, Play ends here, with the light still off and the flash still
    // transparent.
    co_await CreateHom(std::move(coordinate), std::move(pomletColors));
    co_await DelayMilliseconds(BeforeEffectMilliseconds);

    effectAnimator->GetNode().SetActive(true);
    effectAnimator->SetEnabled(true);
    // The flash rises slowly over the light, then clears.
    Tweens::Kill(*fadeImage);
    Tweens::NewSequence()
        .Append(Tweens::Fade(fadeImage, FlashAlpha, FlashInSeconds))
        .Append(Tweens::Fade(fadeImage, 0, FlashOutSeconds));
    co_await DelayMilliseconds(EffectMilliseconds);
}

Task<> ZodOvodiReceiveAnimLayer::PlayOut()
{
    co_await DelayMilliseconds(LeaveWaitMilliseconds);
    // There is no renderer if Play never got as far as making one; both waits still run.
    if (homRenderer)
        homRenderer->PlayOutAnimation();
    co_await DelayMilliseconds(LeaveWaitMilliseconds);
}

Task<> ZodOvodiReceiveAnimLayer::OnClose(CloseMode mode)
{
    homImage->GetNode().SetActive(false);
    co_await AbstractSubLayer::OnClose(mode);
}

void ZodOvodiReceiveAnimLayer::OnDestroy()
{
    if (homRenderer)
        homRenderer->Dispose();
    AbstractSubLayer::OnDestroy();
}

} // namespace Verant::Pomlet
