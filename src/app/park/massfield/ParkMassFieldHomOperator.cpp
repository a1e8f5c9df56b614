#include "app/park/massfield/ParkMassFieldHomOperator.h"

#include "app/park/massfield/ParkMassFieldHomImage.h"
#include "app/park/player/ParkMessageBalloon.h"
#include "app/rigs/RectHolder.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/OthersText.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sortable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Verant::Pomlet::Park {

namespace {

/// The share of the own balloon's width left of its tail, which stays in the window over the stage at its edge.
constexpr float OwnBalloonTail = 0.85f;
/// The share of a balloon's width left of its tail over a slot at either end of a row: a balloon centred there would
/// reach a fifth of its width beyond the window's edge.
constexpr float LeftEndBalloonTail = 0.2f;
constexpr float RightEndBalloonTail = 1 - LeftEndBalloonTail;

/// The balloons over the slots at the ends of the rows grow inwards, so that their words stay in the window.
void TurnEndBalloonsInwards(const std::vector<Ref<ParkMassFieldThumbnail>>& slots)
{
    if (slots.empty())
        return;
    const auto byX = [](const Ref<ParkMassFieldThumbnail>& a, const Ref<ParkMassFieldThumbnail>& b) {
        return a->GetNode().LocalPosition().x < b->GetNode().LocalPosition().x;
    };
    const float left = (*std::ranges::min_element(slots, byX))->GetNode().LocalPosition().x;
    const float right = (*std::ranges::max_element(slots, byX))->GetNode().LocalPosition().x;
    if (left == right)
        return;
    for (const Ref<ParkMassFieldThumbnail>& slot : slots) {
        const Ref<ParkMessageBalloon> balloon = slot->MessageBalloon();
        const float x = slot->GetNode().LocalPosition().x;
        if (!balloon)
            continue;
        if (x == left)
            balloon->SetTailAt(LeftEndBalloonTail);
        else if (x == right)
            balloon->SetTailAt(RightEndBalloonTail);
    }
}

} // namespace

REGISTER_COMPONENT(ParkMassFieldHomOperator);

void ParkMassFieldHomOperator::Describe(Fields& fields)
{
    FIELDS(cameraSizeRect, sizeRect, npcTransform, selfTransform, npcThumbnails, selfThumbnail, userThumbnails,
           pomletLiftLimit);
}

void ParkMassFieldHomOperator::Setup(ISoundHandler* sounds, Ref<Template> skillEffPrefab, int ownIndex,
                                     Weak<RawImageLoader> images)
{
    soundHandler = sounds;
    selfPlayerIndex = ownIndex;
    // Everything of the panels draws over the field.
    for (const Ref<Sortable>& drawn : GetNode().GetAllInChildren<Sortable>(Search::IncludeInactive))
        drawn->SetSortingLayer(ParkMassFieldThumbnail::SortLayerName);
    selfThumbnail->Setup(sounds, skillEffPrefab, images);
    // The own stage stands at the window's right edge, beside the trick list.
    if (const Ref<ParkMessageBalloon> own = selfThumbnail->MessageBalloon())
        own->SetTailAt(OwnBalloonTail);
    for (const Ref<ParkMassFieldThumbnail>& npc : npcThumbnails)
        npc->Setup(sounds, skillEffPrefab, images);
    for (const Ref<ParkMassFieldThumbnail>& user : userThumbnails)
        user->Setup(sounds, skillEffPrefab, images);
    TurnEndBalloonsInwards(userThumbnails);
}

bool ParkMassFieldHomOperator::CheckIndex(int index)
{
    return (index >= 0 && index < MaxUserNum) || (index >= NpcMinIndex && index < NpcMinIndex + MaxNpcNum);
}

Ref<ParkMassFieldThumbnail> ParkMassFieldHomOperator::GetHomThumbnail(int index, bool self,
                                                                      MassFieldThumbnailTypeEnum forced) const
{
    using enum MassFieldThumbnailTypeEnum;
    if (!CheckIndex(index))
        return nullptr;
    MassFieldThumbnailTypeEnum type = forced;
    if (type == None)
        type = self && isSubPanelMode ? Self : index >= NpcMinIndex ? Npc : User;
    switch (type) {
    case User:
        return index < MaxUserNum && index < static_cast<int>(userThumbnails.size()) ? userThumbnails[index] : nullptr;
    case Npc: {
        const int npc = GetNpcIndex(index);
        return npc >= 0 && npc < static_cast<int>(npcThumbnails.size()) ? npcThumbnails[npc] : nullptr;
    }
    case Self:
        return selfThumbnail;
    case None:
        break;
    }
    return nullptr;
}

void ParkMassFieldHomOperator::SetScaleAndPosition(const Camera& camera)
{
    const Vec2 screen = camera.PixelSize();
    if (screen.x <= 0 || screen.y <= 0)
        return;
    SetScale(screen);
    SetPosition(camera, screen);
    FitToSideScreen(camera, screen);
}

void ParkMassFieldHomOperator::SetScale(Vec2 screen)
{
    // A screen wider than the one the panels were laid out for shrinks the bottom panel to fit its width.
    const float r = BaseAspectRate / (screen.x / screen.y);
    if (r < 1 && sizeRect)
        sizeRect->SetLocalScale(Vec3(r));
}

void ParkMassFieldHomOperator::SetPosition(const Camera& camera, Vec2 screen)
{
    if (!sizeRect)
        return;
    // The safe area is told in the logical screen's units, the camera's screen in pixels.
    const float safeBottom = Screen::SafeArea().y * screen.y / Screen::Height;
    const Vec3 bottom = camera.ScreenToWorld(Vec2(screen.x / 2, safeBottom));
    sizeRect->SetWorldPosition({bottom.x, bottom.y, sizeRect->WorldPosition().z});
}

void ParkMassFieldHomOperator::FitToSideScreen(const Camera& camera, Vec2 screen)
{
    // The characters' slots wait beyond the left edge and the own slot beyond the right one, whatever the width.
    const Vec3 right = camera.ScreenToWorld(Vec2(screen.x, 0));
    const Vec3 left = camera.ScreenToWorld(Vec2(0, 0));
    selfTransform->SetWorldPosition({right.x, selfTransform->WorldPosition().y, selfTransform->WorldPosition().z});
    npcTransform->SetWorldPosition({left.x, npcTransform->WorldPosition().y, npcTransform->WorldPosition().z});
}

void ParkMassFieldHomOperator::SetSizeByCameraZoom(float size)
{
    if (initialCameraOrthSize > 0)
        cameraSizeRect->SetLocalScale(Vec3(size / initialCameraOrthSize));
}

Task<Ref<Sprite>> ParkMassFieldHomOperator::CreateHomThumbnail(std::string url, int index, std::string myCode,
                                                               bool self, bool show)
{
    const Ref<ParkMassFieldThumbnail> thumbnail = GetHomThumbnail(index, false, MassFieldThumbnailTypeEnum::User);
    if (!thumbnail)
        co_return nullptr;
    // The own picture's memory copy goes with each upload of it; another player's may have changed since it was had.
    const Ref<Sprite> picture = co_await thumbnail->SetHom(std::move(url), std::move(myCode), show,
                                                           self ? ParkMassFieldHomImage::Kept::Trusted
                                                                : ParkMassFieldHomImage::Kept::AskedAgain);
    if (self && picture && selfThumbnail) {
        selfThumbnail->SetHomSpriteDirectly(picture);
        selfThumbnail->FlipHomSprite(true);
        // The self slot has no jump-in of its own: its picture stands there from now on, or the slot that slides in
        // beside an open side panel would be an empty stage.
        selfThumbnail->Show(true);
    }
    co_return picture;
}

void ParkMassFieldHomOperator::SetActive(int index, bool show)
{
    if (const Ref<ParkMassFieldThumbnail> thumbnail = GetHomThumbnail(index, false))
        thumbnail->Show(show);
}

void ParkMassFieldHomOperator::JumpIn(Callback<> onFinish, int index)
{
    const Ref<ParkMassFieldThumbnail> thumbnail = GetHomThumbnail(index, false);
    if (!thumbnail)
        return;
    thumbnail->JumpIn({this, [this] { PlayWarpSe(); }}, std::move(onFinish), HomDelayFrameToPomlet);
}

void ParkMassFieldHomOperator::JumpOut(Callback<> onFinish, int index, const std::string& mycode)
{
    if (const Ref<ParkMassFieldThumbnail> thumbnail = GetHomThumbnail(index, index == selfPlayerIndex))
        thumbnail->JumpOut(std::move(onFinish), false, mycode);
}

std::vector<Ref<ParkMessageBalloon>> ParkMassFieldHomOperator::GetMessageBalloon(int index, bool self) const
{
    std::vector<Ref<ParkMessageBalloon>> balloons;
    if (const auto user = GetHomThumbnail(index, false, MassFieldThumbnailTypeEnum::User);
        user && user->MessageBalloon())
        balloons.push_back(user->MessageBalloon());
    if (self && selfThumbnail && selfThumbnail->MessageBalloon())
        balloons.push_back(selfThumbnail->MessageBalloon());
    return balloons;
}

Ref<ParkMessageWritingBalloon> ParkMassFieldHomOperator::GetWritingBalloon(int index, bool self) const
{
    const Ref<ParkMassFieldThumbnail> thumbnail = GetHomThumbnail(index, self);
    return thumbnail ? thumbnail->WritingBalloon() : nullptr;
}

void ParkMassFieldHomOperator::ClearEffectAndBalloon(int index, bool self)
{
    for (const Ref<ParkMessageBalloon>& balloon : GetMessageBalloon(index, self))
        balloon->Hide();
    if (const Ref<ParkMessageWritingBalloon> writing = GetWritingBalloon(index, self))
        writing->Hide(true);
}

void ParkMassFieldHomOperator::ShowMessage(int index, const std::string& message, bool playSe, Callback<> onFinish,
                                           bool self)
{
    ClearEffectAndBalloon(index, self);
    const auto balloons = GetMessageBalloon(index, self);
    // The finish runs once, whichever balloon ends first, so that a writing balloon comes back only once.
    auto finished = std::make_shared<bool>(false);
    for (const Ref<ParkMessageBalloon>& balloon : balloons)
        balloon->Show(OthersText(message), playSe, {this, [finished, onFinish] {
                                                        if (*finished)
                                                            return;
                                                        *finished = true;
                                                        onFinish();
                                                    }});
    // The own stage waits beyond the right edge until the trick list opens: its balloon, which grows to its left,
    // would stand at the window's edge over nothing. It keeps its words for the stage's coming in.
    if (self && !isSubPanelMode)
        HideSelfBalloon();
}

void ParkMassFieldHomOperator::HideSelfBalloon()
{
    if (selfThumbnail && selfThumbnail->MessageBalloon())
        selfThumbnail->MessageBalloon()->Hide();
}

void ParkMassFieldHomOperator::SetWritingBalloonActive(int index, bool active, bool self)
{
    const auto balloons = GetMessageBalloon(index, false);
    const Ref<ParkMessageWritingBalloon> writing = GetWritingBalloon(index, self);
    if (balloons.empty())
        return;
    if (active) {
        if (balloons.front()->IsActive())
            return;
        ClearEffectAndBalloon(index, self);
        if (writing)
            writing->Show();
        return;
    }
    if (writing)
        writing->Hide(isSubPanelMode);
}

void ParkMassFieldHomOperator::PlayHomSkillEffect(int index)
{
    const Ref<ParkMassFieldThumbnail> thumbnail = GetHomThumbnail(index, isSubPanelMode);
    if (thumbnail && thumbnail->HomImage() && thumbnail->HomImage()->HasPicture())
        thumbnail->PlayHomSkillEff();
}

Ref<ParkMassFieldThumbnail> ParkMassFieldHomOperator::GetStonedThumbnail(int index, bool self) const
{
    if (self && selfThumbnail && selfThumbnail->IsStone())
        return selfThumbnail;
    const Ref<ParkMassFieldThumbnail> thumbnail = GetHomThumbnail(index, false);
    return thumbnail && thumbnail->IsStone() ? thumbnail : nullptr;
}

bool ParkMassFieldHomOperator::HomExists(int index) const
{
    if (index < 0 || index >= MaxUserNum)
        return false;
    const Ref<ParkMassFieldThumbnail> thumbnail = GetHomThumbnail(index, false, MassFieldThumbnailTypeEnum::User);
    return thumbnail && thumbnail->HomImage() && thumbnail->HomImage()->HasPicture();
}

std::string ParkMassFieldHomOperator::GetHitPlayersMyCode(const Camera& camera, Vec2 screenPoint) const
{
    if (isSubPanelMode)
        return {};
    std::vector<Ref<ParkMassFieldThumbnail>> order = npcThumbnails;
    order.push_back(selfThumbnail);
    order.insert(order.end(), userThumbnails.begin(), userThumbnails.end());
    for (const Ref<ParkMassFieldThumbnail>& thumbnail : order) {
        if (!thumbnail || !thumbnail->GetNode().IsActiveInHierarchy() || !thumbnail->GetRectHolder() ||
            !thumbnail->GetRectHolder()->IsHit(camera, screenPoint))
            continue;
        return thumbnail->ReadyForProfile() ? thumbnail->MyCode() : std::string();
    }
    return {};
}

void ParkMassFieldHomOperator::ActivateUserThumbnails(bool activate)
{
    for (const Ref<ParkMassFieldThumbnail>& user : userThumbnails)
        user->GetNode().SetActive(activate);
}

void ParkMassFieldHomOperator::HideUserThumbnails(bool hide)
{
    // The particles a hide switches off are remembered, so that the show brings them back.
    if (hide) {
        for (const Ref<ParkMassFieldThumbnail>& user : userThumbnails)
            for (const Ref<ParticleSystem>& particles : user->GetNode().GetAllInChildren<ParticleSystem>()) {
                particles->GetNode().SetActive(false);
                hiddenParticles.push_back(Ref<Node>(&particles->GetNode()));
            }
    } else {
        ActivateUserThumbnails(true);
        for (const Ref<Node>& particles : hiddenParticles)
            if (particles)
                particles->SetActive(true);
        hiddenParticles.clear();
    }
    const float seconds = hide ? OutTransitionSec : InTransitionSec;
    auto deactivated = std::make_shared<bool>(false);
    for (const Ref<ParkMassFieldThumbnail>& user : userThumbnails)
        for (const Ref<SpriteRenderer>& renderer : user->GetNode().GetAllInChildren<SpriteRenderer>()) {
            const Tween fade = Tweens::Fade(renderer, hide ? 0.0f : 1.0f, seconds, Ease::OutSine);
            if (hide)
                fade.OnComplete(this, [this, deactivated] {
                    if (*deactivated)
                        return;
                    *deactivated = true;
                    // A show that began meanwhile keeps the slots.
                    if (isSubPanelMode)
                        ActivateUserThumbnails(false);
                });
        }
}

Task<> ParkMassFieldHomOperator::SlideNPCSelfThumbnail(Ref<ParkMassFieldThumbnail> thumbnail, bool show, bool instant)
{
    if (!thumbnail)
        co_return;
    const float seconds = instant ? 0 : show ? InTransitionSec : OutTransitionSec;
    const float target = show ? thumbnail->DisplayPosLocalX() : -thumbnail->DisplayPosLocalX();
    Tweens::Kill(thumbnail->GetNode());
    if (seconds <= 0) {
        const Vec3 at = thumbnail->GetNode().LocalPosition();
        thumbnail->GetNode().SetLocalPosition({target, at.y, at.z});
        co_return;
    }
    Tweens::MoveLocalX(thumbnail->GetNode(), target, seconds, Ease::OutSine);
    co_await DelayMilliseconds(static_cast<std::int64_t>(seconds * 1000), Lifetime());
}

Task<> ParkMassFieldHomOperator::ShowNpcThumbnail(int index, bool show, bool instant)
{
    const int npc = GetNpcIndex(index);
    if (npc < 0 || npc >= static_cast<int>(npcThumbnails.size()))
        co_return;
    co_await SlideNPCSelfThumbnail(npcThumbnails[npc], show, instant);
}

void ParkMassFieldHomOperator::ShowSelfThumbnail(bool show)
{
    SlideNPCSelfThumbnail(selfThumbnail, show, false).Forget();
}

void ParkMassFieldHomOperator::SwitchSubPanelMode(bool on)
{
    isSubPanelMode = on;
    ShowSelfThumbnail(on);
    HideUserThumbnails(on);
    RestoreMessageBalloon(on);
    if (on) {
        for (const Ref<ParkMassFieldThumbnail>& user : userThumbnails)
            user->HideZodOvodiObjects();
    } else if (selfThumbnail) {
        selfThumbnail->HideZodOvodiObjects();
        HideSelfBalloon();
    }
}

void ParkMassFieldHomOperator::RestoreMessageBalloon(bool subPanelMode)
{
    // The balloons of the slots that come into view take up again what they were showing.
    if (subPanelMode) {
        if (selfThumbnail && selfThumbnail->MessageBalloon())
            selfThumbnail->MessageBalloon()->RestoreBalloon();
        return;
    }
    for (const Ref<ParkMassFieldThumbnail>& user : userThumbnails)
        if (user->MessageBalloon() && user->MessageBalloon()->IsActive())
            user->MessageBalloon()->RestoreBalloon();
}

void ParkMassFieldHomOperator::PlayWarpSe()
{
    if (soundHandler)
        soundHandler->PlayCharacterSe(SeType::WarpM);
}

} // namespace Verant::Pomlet::Park
