/*
 * Runs weather over the whole room: particle effects, an optional sound and, for rain, a board
 * fitted to the camera. Setup fixes the end time and spawns the effects; activation plays them
 * until that time, then waits for them to finish. Merge lets a repeated cast prolong weather that
 * is already there. The sound and the board are shared by copies running at once, so the count of
 * running actions with the same id decides when they start and stop.
 */
#include "app/park/zodovodi/action/SpotVisualEffectZodOvodiActionBase.h"

#include "app/field/PotLayouter.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "app/park/zodovodi/effect/ZodOvodiActionParticleEffectComponent.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Global.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

/// Weather falls in front of everything in the room.
constexpr int WeatherOrder = 32000;

// The one board on screen, shared by all rain actions through Global. The reference is weak, so a
// board destroyed with its node reads as none.
struct RainBoard {
    Weak<SpriteRenderer> active;
};

} // namespace

REGISTER_COMPONENT(SnowZodOvodiAction);
REGISTER_COMPONENT(RainZodOvodiAction);
REGISTER_COMPONENT(ZodOvodiScreenBoard);

void SpotVisualEffectZodOvodiActionBase::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(effectNames);
    OPTIONAL_FIELDS(seName, seLoop, fadeInDuration);
}

// Besides the settings this passes on the live state: the spawned effects, the end time and
// whether activation has begun.
void SpotVisualEffectZodOvodiActionBase::Copy(const ZodOvodiAction& source)
{
    if (const auto* weather = dynamic_cast<const SpotVisualEffectZodOvodiActionBase*>(&source)) {
        seName = weather->seName;
        seLoop = weather->seLoop;
        effectNames = weather->effectNames;
        fadeInDuration = weather->fadeInDuration;
        effects = weather->effects;
        endTime = weather->endTime;
        activated = weather->activated;
        room = weather->room;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> SpotVisualEffectZodOvodiActionBase::Setup(Ref<const ZodOvodiActionRoom> givenRoom)
{
    room = std::move(givenRoom);
    // The cast's own duration wins over the room's default for this id. A cast at time 100 with 20
    // seconds to live ends at 120.
    const int duration =
        Parameters().TryGetTtlSeconds().value_or(room->getDefaultDurationSeconds(Parameters().ZodOvodiIdOrEmpty()));
    endTime = Time::Now() + duration;
    for (const std::string& name : effectNames) {
        const Ref<Template> loaded = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), name);
        const auto effect = SpawnEffect<ZodOvodiActionParticleEffectComponent>(loaded, room->sceneTransform.Lock());
        // An effect that fails to load or spawn is left out and the rest still play. If none is
        // left, activation ends at once.
        if (!effect)
            continue;
        effect->GetNode().SetLocalScale(Vec3(1));
        ZodOvodiActionEffectComponent::AttachSortingGroup(WeatherOrder, PotLayouter::LayerName, effect->GetNode());
        effects.push_back(effect);
    }
    co_return true;
}

// Gives 0 until Setup has stored the room.
int SpotVisualEffectZodOvodiActionBase::GetRunningSameTypeZodOvodiCount() const
{
    return room ? room->countRunningZodOvodiActions(Parameters().ZodOvodiIdOrEmpty()) : 0;
}

Task<> SpotVisualEffectZodOvodiActionBase::ActivateInternal(CancellationToken token)
{
    activated = true;
    if (effects.empty() || endTime <= Time::Now())
        co_return;
    // Another copy may have started the sound already; starting it again would double or restart
    // it.
    if (!seName.empty() && !IsPlayingSe(seName))
        PlaySe(seName, seLoop);
    for (const auto& effect : effects) {
        effect->Play();
        effect->FadeIn(fadeInDuration);
    }
    // The end time is read anew at every check, so a Merge during this wait prolongs it.
    co_await WaitUntil(this, [this] { return endTime <= Time::Now(); }, token);
    for (const auto& effect : effects)
        effect->Finish();
    // Finish() only begins the ending. The action stays alive until every effect reports the
    // Finish state, so that OnDispose does not cut them off.
    co_await WaitUntil(
        this,
        [this] {
            return std::ranges::all_of(effects, [](const auto& effect) {
                return effect->State() == ZodOvodiActionEffectComponent::EffectState::Finish;
            });
        },
        token);
}

// True means that the other cast has been absorbed. With ends at 120 and 150 this action now runs
// to 150; with 150 and 120 it stays at 150. Comparing Type() keeps apart different kinds of
// weather that share this base.
bool SpotVisualEffectZodOvodiActionBase::Merge(ZodOvodiAction& other)
{
    auto* weather = dynamic_cast<SpotVisualEffectZodOvodiActionBase*>(&other);
    if (!weather || other.ActivatorMycode() != ActivatorMycode() || other.Type() != Type())
        return false;
    endTime = std::max(endTime, weather->endTime);
    return true;
}

void SpotVisualEffectZodOvodiActionBase::OnDispose()
{
    for (const auto& effect : effects)
        DisposeEffect(effect);
    // This copy is still counted as it goes.
    if (activated && !seName.empty() && GetRunningSameTypeZodOvodiCount() <= 1)
        StopSe(seName);
}

std::string SpotVisualEffectZodOvodiActionBase::ToDebugString() const
{
    return ZodOvodiAction::ToDebugString() + Format("endTime:{0}\n", endTime);
}

void RainZodOvodiAction::Describe(Fields& fields)
{
    SpotVisualEffectZodOvodiActionBase::Describe(fields);
    OPTIONAL_FIELDS(boardPath, boardFadeDuration);
}

void RainZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* rain = dynamic_cast<const RainZodOvodiAction*>(&source)) {
        boardPath = rain->boardPath;
        boardFadeDuration = rain->boardFadeDuration;
        boardAsset = rain->boardAsset;
        camera = rain->camera;
    }
    SpotVisualEffectZodOvodiActionBase::Copy(source);
}

Ref<SpriteRenderer> RainZodOvodiAction::ActiveBoard()
{
    return Global<RainBoard>().active.Lock();
}

// The base Setup gives true on every path, so its result is not read. A board that fails to load
// does not stop the rain: boardAsset stays empty and no board is shown.
Task<bool> RainZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> givenRoom)
{
    camera = givenRoom->mainCamera;
    co_await SpotVisualEffectZodOvodiActionBase::Setup(givenRoom);
    if (!boardPath.empty())
        boardAsset = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), boardPath);
    co_return true;
}

Task<> RainZodOvodiAction::ActivateInternal(CancellationToken token)
{
    // Only the first rain brings up the board; later ones find it there or count more than one
    // running.
    if (boardAsset && !ActiveBoard() && GetRunningSameTypeZodOvodiCount() <= 1)
        ShowBoard();
    co_await SpotVisualEffectZodOvodiActionBase::ActivateInternal(std::move(token));
}

void RainZodOvodiAction::ShowBoard()
{
    const Ref<Camera> viewer = camera.Lock();
    if (!viewer)
        return;
    const Ref<Node> node = boardAsset->Instantiate(Ref<Node>(viewer->GetNode()));
    const Ref<SpriteRenderer> board = node->Get<SpriteRenderer>();
    // An instance without a sprite cannot be faded or fitted, so it is removed instead of being
    // left under the camera.
    if (!board) {
        node->Destroy();
        return;
    }
    node->SetLocalPosition(Vec3(0));
    node->Add<ZodOvodiScreenBoard>()->SetCamera(viewer);
    // The template's own opacity is read before it is zeroed and becomes the target: a board made
    // at 0.6 fades from 0 to 0.6.
    const float alpha = board->GetColor().a;
    board->SetAlpha(0);
    Tweens::Fade(board, alpha, boardFadeDuration, Ease::Linear);
    Global<RainBoard>().active = board;
}

void RainZodOvodiAction::OnDispose()
{
    // This copy is still counted, so of two rains the first to go sees 2 and leaves the board, and
    // the last sees 1 and takes it away.
    const bool last = GetRunningSameTypeZodOvodiCount() <= 1;
    SpotVisualEffectZodOvodiActionBase::OnDispose();
    const Ref<SpriteRenderer> board = ActiveBoard();
    if (!boardAsset || !Activated() || !board || !last)
        return;
    // The board is given up before it fades, so rain that starts during the fade finds none active
    // and can show its own.
    Global<RainBoard>().active = nullptr;
    // A fade-in may still be running and would pull the opacity against the fade-out.
    Tweens::Kill(board);
    Tweens::Fade(board, 0, boardFadeDuration, Ease::Linear).OnComplete(board, [board] { board->GetNode().Destroy(); });
}

// The view is 2 * orthographicSize high; one unit is added to the height and one more to the width
// so that the edges stay covered. For size 4.5, 1000 by 2000 pixels and a 2 by 5 sprite, the
// height is 10 and the width 10 / 2000 * 1000 + 1 = 6, giving a scale of 3 by 2.
Vec3 ZodOvodiScreenBoard::FitScale(float orthographicSize, Vec2 pixels, Vec2 spriteSize)
{
    const float height = 2 * orthographicSize + 1;
    return {(height / pixels.y * pixels.x + 1) / spriteSize.x, height / spriteSize.y, 0};
}

// Fitting again on every update lets the board follow changes in the camera's size, the screen's
// resolution or the sprite.
void ZodOvodiScreenBoard::LateUpdate()
{
    const Ref<Camera> viewer = camera.Lock();
    const Ref<SpriteRenderer> board = Get<SpriteRenderer>();
    if (!viewer || !board || !board->GetSprite())
        return;
    const Vec2 size = board->GetSprite()->Bounds().Size();
    // FitScale divides by both sides of the sprite, so one without area is left as it is.
    if (size.x > 0 && size.y > 0)
        GetNode().SetLocalScale(FitScale(viewer->Size(), viewer->PixelSize(), size));
}

} // namespace Verant::Pomlet::Park
