/*
 * Drives one slot of the mass field: it loads a user's picture, pops it in and out, and passes
 * colour fades, the stone look and skill effects on to the slot's picture object. `SetHom` records
 * the user and counts the picture before the download, and `JumpOut` relies on both to tell
 * whether the slot still belongs to the user who is leaving. Both jumps share one tween and one
 * cancellation source, and `CompleteCurrentJumping` clears these before a new animated jump
 * begins. `Setup` has to run first, as it hands over the image loader and records where a sliding
 * slot rests when shown.
 */
#include "app/park/massfield/ParkMassFieldThumbnail.h"

#include "app/field/EffectPlayer.h"
#include "app/park/massfield/ParkMassFieldHomDoll.h"
#include "app/park/massfield/ParkMassFieldHomImage.h"
#include "app/park/player/ParkMessageBalloon.h"
#include "app/rigs/RectHolder.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/Sortable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(MassFieldSelectingObject);
REGISTER_COMPONENT(ParkMassFieldThumbnail);

namespace {

constexpr std::string_view SkillEffState = "eff_skill";

} // namespace

void MassFieldSelectingObject::SetHitArea(const Ref<RectHolder>& slotArea)
{
    // The object is never set up as an item, which is what gathers the hit areas below one.
    rectHolders = std::vector<Ref<RectHolder>>{slotArea};
}

void ParkMassFieldThumbnail::Describe(Fields& fields)
{
    FIELDS(homImage, messageBalloon, writingBalloon, rectHolder, potObject, thumbnailType);
}

void ParkMassFieldThumbnail::Setup(ISoundHandler* soundHandler, Ref<Template> skillEffect, Weak<RawImageLoader> images)
{
    skillEffPrefab = std::move(skillEffect);
    messageBalloon->Setup(soundHandler);
    // The shown place mirrors the starting one across the parent's origin: a slot that starts at x
    // = -300 is shown at x = 300. This reads the position at the time of the call, so it has to
    // happen before anything slides the slot.
    displayPosLocalX = -GetNode().LocalPosition().x;
    potObject->SetHitArea(rectHolder);
    potObject->SetLayerName(std::string(SortLayerName));
    potObject->SetOrderInLayerInChildren(SortLayerName, potObject->SortOrder(), false);
    homImage->SetLayerName(std::string(SortLayerName));
    homImage->SetLoader(std::move(images));
    homImage->Init();
}

Node& ParkMassFieldThumbnail::Picture() const
{
    return homImage->Figure();
}

Task<Ref<Sprite>> ParkMassFieldThumbnail::SetHom(std::string url, std::string user, bool show,
                                                 ParkMassFieldHomImage::Kept kept)
{
    if (!homImage)
        co_return nullptr;
    // Both are set before the download is awaited, so a jump-out for this user is already accepted
    // while the picture is on its way, and one that began for the previous user no longer clears
    // the slot.
    myCode = std::move(user);
    ++pictures;
    co_return co_await homImage->SetImage(std::move(url), show, kept);
}

void ParkMassFieldThumbnail::SetHomSpriteDirectly(Ref<Sprite> sprite)
{
    homImage->SetSprite(std::move(sprite));
}

void ParkMassFieldThumbnail::FlipHomSprite(bool flip)
{
    homImage->SetFlip(flip);
}

void ParkMassFieldThumbnail::Show(bool show)
{
    Picture().SetActive(show);
}

void ParkMassFieldThumbnail::CompleteCurrentJumping()
{
    // This drops a jump-in that still waits for its delay: it ends without its sound, its picture
    // or its `onFinish`. A jump that is already moving is completed further down instead, so its
    // callback does run.
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    cancellationTokenSource.reset();
    if (!tween)
        return;
    // Completing runs the old jump's own end (a jump-out frees the slot) before a new one starts.
    const Tween running = *tween;
    // The field is emptied before completing because the completion runs callbacks at once. One
    // that starts another jump then finds no old tween to complete again, and the tween it stores
    // is not wiped afterwards.
    tween.reset();
    running.Complete();
}

void ParkMassFieldThumbnail::JumpIn(Callback<> playSe, Callback<> onFinish, int delayFrame)
{
    CompleteCurrentJumping();
    // The source is tied to the component's lifetime, so the wait also ends when the slot is
    // destroyed.
    cancellationTokenSource.emplace(Lifetime());
    RunJumpIn(std::move(playSe), std::move(onFinish), delayFrame, cancellationTokenSource->Token()).Forget();
}

Task<> ParkMassFieldThumbnail::RunJumpIn(Callback<> playSe, Callback<> onFinish, int delayFrame,
                                         CancellationToken token)
{
    // A delay of 0 or less skips the wait. With 43, the sound and the picture both come 43 frames
    // after the call, unless the token is cancelled meanwhile.
    if (delayFrame >= 1) {
        co_await DelayFrames(delayFrame, token);
        if (token.IsCancelled())
            co_return;
    }
    playSe();
    Node& picture = Picture();
    // An earlier jump-out leaves the picture inactive and squeezed to zero width, so the scale,
    // the active state and the alpha are all put back before the tween starts. The pop then takes
    // about 0.27 + 0.4 = 0.67 seconds.
    picture.SetLocalScale({JumpInScale1, 0});
    picture.SetActive(true);
    homImage->HomSprite()->SetAlpha(1);
    const Tween enter = Tweens::NewSequence()
                            .Append(Tweens::Scale(picture, JumpInScale2, JumpInDuration2))
                            .Append(Tweens::Scale(picture, JumpInScale3, JumpInDuration3))
                            .BoundTo(this)
                            .OnComplete(this, [onFinish = std::move(onFinish)] { onFinish(); });
    tween = enter;
}

void ParkMassFieldThumbnail::JumpOut(Callback<> onFinish, bool isInstant, const std::string& mycode)
{
    // A late request for a user who has already been replaced stops here, and its `onFinish` is
    // not called.
    if (!homImage || mycode != myCode)
        return;
    // A player who comes back before the jump has ended is given the slot anew: its end leaves them their picture.
    auto finish = [this, onFinish = std::move(onFinish), leaving = pictures] {
        // If the count was 3 when the jump began and `SetHom` raised it to 4 before the end, the
        // new user's code and sprite stay. `onFinish` runs in either case.
        if (pictures == leaving) {
            myCode.clear();
            homImage->DestroyHomSprite();
        }
        onFinish();
    };
    if (isInstant) {
        finish();
        return;
    }
    CompleteCurrentJumping();
    Node& picture = Picture();
    // The three steps last about 0.17 + 0.43 + 0.1 = 0.7 seconds and end at zero width. The
    // picture is switched off before `finish` destroys the sprite.
    tween = Tweens::NewSequence()
                .Append(Tweens::Scale(picture, JumpOutScale1, JumpOutDuration1))
                .Append(Tweens::Scale(picture, JumpOutScale2, JumpOutDuration2))
                .Append(Tweens::Scale(picture, JumpOutScale3, JumpOutDuration3))
                .Call(this, [this] { Picture().SetActive(false); })
                .BoundTo(this)
                .OnComplete(this, std::move(finish));
}

bool ParkMassFieldThumbnail::ExistsHomSprite() const
{
    return homImage && homImage->ExistsSprite();
}

bool ParkMassFieldThumbnail::ReadyForProfile() const
{
    return homImage && (homImage->ExistsSprite() || homImage->IsHomDollActive());
}

bool ParkMassFieldThumbnail::IsStone() const
{
    return homImage && homImage->IsStone();
}

void ParkMassFieldThumbnail::PlayHomSkillEff()
{
    if (!skillEffPrefab || !homImage->SkillEffParent())
        return;
    const Ref<Node> effect =
        EffectPlayer::PlayOneShot(*skillEffPrefab, SkillEffState, Vec3(0), Ref<Node>(homImage->SkillEffParent()), 0, {},
                                  EffectPlayer::Place::Local);
    if (!effect)
        return;
    effect->SetLocalPosition(Vec3(0));
    // The effect is mirrored along with a flipped picture. Negating x keeps the size the template
    // gave it: a scale of 1.5 becomes -1.5.
    if (homImage->IsFlipped()) {
        const Vec3 scale = effect->LocalScale();
        effect->SetLocalScale({-scale.x, scale.y, scale.z});
    }
}

void ParkMassFieldThumbnail::HideZodOvodiObjects()
{
    homImage->HideZodOvodiObjects();
}

Node* ParkMassFieldThumbnail::ZodOvodiParent() const
{
    return homImage ? homImage->ZodOvodiParent() : nullptr;
}

ParkMassFieldThumbnail::SortInfo ParkMassFieldThumbnail::GetZodOvodiSortInfo() const
{
    const Node* parent = ZodOvodiParent();
    const Ref<SortingGroup> group = parent ? parent->Get<SortingGroup>() : nullptr;
    const SpriteRenderer* renderer = homImage ? homImage->HomSprite() : nullptr;
    if (!group || !renderer)
        return {};
    // The effect's order adds the group's own to the sprite's within it: a group at 20 with a
    // sprite at 3 gives 23.
    return {renderer->GetSortingLayer().Name(), group->SortingOrder() + renderer->SortingOrder()};
}

Vec3 ParkMassFieldThumbnail::GetCupidArrowTargetPos() const
{
    // User slots do not slide, so their current position is the target. For the other kinds the
    // shown x replaces the current one in the parent's space, while y and z stay as they are.
    if (thumbnailType == MassFieldThumbnailTypeEnum::User || !GetNode().Parent())
        return GetNode().WorldPosition();
    const Vec3 local = GetNode().LocalPosition();
    return GetNode().Parent()->LocalToWorld({displayPosLocalX, local.y, local.z});
}

void ParkMassFieldThumbnail::StartOverlapColorFade(Color color, float fadeIn, float duration, float fadeOut,
                                                   Callback<> onFinish)
{
    homImage->StartOverlapColorFade(color, {{fadeIn, duration, fadeOut}}, ParkMassFieldHomImage::ColorMode::Overlay,
                                    std::move(onFinish));
}

void ParkMassFieldThumbnail::BlinkHom(Callback<> onFinish)
{
    const ParkMassFieldHomImage::FadeInfo blink{BlinkInDurationSec, BlinkDurationSec, BlinkOutDurationSec};
    // Each blink takes 0.25 + 0 + 0.25 = 0.5 seconds, so the pair lasts one second.
    homImage->StartOverlapColorFade({1, 1, 1, 1}, {blink, blink}, ParkMassFieldHomImage::ColorMode::FillColor,
                                    std::move(onFinish));
}

void ParkMassFieldThumbnail::StartStoneEffect(float fadeInDuration)
{
    homImage->StartStoneEffect(fadeInDuration);
}

Task<> ParkMassFieldThumbnail::EndStoneEffect(float fadeOutDuration)
{
    // The fade is only started here and not awaited, so awaiting this task does not tell a caller
    // when the fade has ended.
    homImage->EndStoneEffect(fadeOutDuration);
    co_return;
}

Ref<ParkMassFieldHomDoll> ParkMassFieldThumbnail::TryGetHomDoll(int dollId) const
{
    // Empty entries are passed over, and the first doll with the id wins.
    for (const Ref<ParkMassFieldHomDoll>& doll : homImage->HomDolls())
        if (doll && doll->DollId() == dollId)
            return doll;
    return nullptr;
}

} // namespace Verant::Pomlet::Park
