/*
 * Plays the visible side of feeding, showering and the toilet on a creature. Each care first takes
 * off the worn items that its situation calls for through StashPomletItems, then plays the
 * animation, and finally puts the items back and starts the creature's agent again. The items laid
 * beside the creature are built in a task that may finish after the care, so both sides share a
 * Stash whose `restored` flag settles who cleans up. Creatures are held weakly across animations,
 * as they may be gone when one ends. The toilet adds a second strand, DropVerera, and the agent
 * waits for both.
 */
#include "app/care/CareHandler.h"

#include "app/care/PotShowerEffect.h"
#include "app/care/Verera.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/Cell.h"
#include "app/field/PotLayouter.h"
#include "app/rigs/item/ItemStash.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/sound/ISoundHandler.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "item/item.pb.h"
#include "pomlet/pomlet.pb.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Verant::Pomlet {

namespace {

constexpr const char* ShowerSound = "se_shower";
constexpr const char* EmptySound = "se_dd_release_fart";
constexpr std::string_view ButtPositionName = "ButtPosition";
/// The droppings stand this much larger than the creature's scale.
constexpr float VereraScale = 3;

/// Behind the creature once the laid item stands further back than it.
constexpr float BehindTolerance = 0.00001f;

// Does nothing if the creature has gone since the care began or has no agent.
void RestartAgent(const Weak<IslandPomlet>& pomlet)
{
    if (const Ref<IslandPomlet> held = pomlet.Lock(); held && held->Agent())
        held->Agent()->Start();
}

Ref<Node> ParentOf(IslandPomlet& pomlet)
{
    return pomlet.GetNode().Parent();
}

} // namespace

/// What one care took off a creature, until it is put back.
class CareHandler::Stash final : public Object {
public:
    // Weak, so that a pending restore does not keep a removed creature alive.
    Weak<IslandPomlet> pomlet;
    ItemStashSituation situation = ItemStashSituation::Eat;
    Weak<Node> accessoryEffect;
    // Null until BuildAccessoryTorso has finished; from then on Restore destroys it.
    Ref<Node> torso;
    Subscription effectEnd;
    // Set by Restore and read by BuildAccessoryTorso, which discards what it built if the items
    // are already back on.
    bool restored = false;
};

// Takes off the items for the situation and returns the callback that puts them back, or an empty
// callback if nothing was taken off. The callback holds the Stash, which therefore lives as long
// as the care may still need it.
Callback<> CareHandler::StashPomletItems(IslandPomlet& pomlet, ItemStashSituation situation, Ref<Node> placeHolder)
{
    IslandPomlet::StashedItems stashed = pomlet.PushItems(situation);
    if (!stashed.any)
        return {};
    const Ref<Stash> stash = Make<Stash>();
    stash->pomlet = Weak<IslandPomlet>(&pomlet);
    stash->situation = situation;
    if (const Ref<Node> effect = pomlet.SetDecorationEffect(true, PomletDecorationType::Accessory)) {
        stash->accessoryEffect = Weak<Node>(effect);
        if (const Ref<ParticleSystem> particles = effect->Get<ParticleSystem>()) {
            particles->Stop();
            // A meal keeps the sparkle for when the items come back.
            if (situation != ItemStashSituation::Eat)
                particles->Play();
        }
    }
    // Not awaited, so the care's animation does not wait for the laid items to load.
    if (!stashed.landIds.empty())
        BuildAccessoryTorso(stash, std::move(stashed.landIds), std::move(placeHolder)).Forget();
    return {this, [stash] { Restore(*stash); }};
}

// Builds a stand that shows the taken items beside the creature. It takes its arguments by value,
// because the caller has gone on long before loading ends.
Task<> CareHandler::BuildAccessoryTorso(Ref<Stash> stash, std::vector<std::string> itemIds, Ref<Node> placeHolder)
{
    Ref<Pomlet> torso;
    try {
        torso = co_await PomletCreator::CreateAccTorsoAsync(std::move(itemIds), placeHolder);
    } catch (const Error& error) {
        // The items stay the creature's and come back after the care; only their stand beside it is not shown.
        Log::Warning("The items that the creature took off are not shown beside it: {0}", error.what());
        co_return;
    }
    if (!torso)
        co_return;
    const Ref<IslandPomlet> pomlet = stash->pomlet.Lock();
    // Loading may outlast the care or the creature. Restore has then had no torso to destroy, so
    // the new one must be removed here or it would stay on the island.
    if (stash->restored || !pomlet) {
        torso->GetNode().Destroy();
        co_return;
    }
    stash->torso = Ref<Node>(&torso->GetNode());
    const AvatarDef::Direction direction = pomlet->GetDirection();
    const auto [low, high] = Pomlet::PlaneBoundsOf(torso->GetNode());
    // Half the width of the items: bounds from -0.4 to 0.8 give 0.6. Bounds whose high end lies
    // below the low end count as width 0.
    const float itemWidth = high.x >= low.x ? (high.x - low.x) / 2 : 0;
    const Vec3 position = pomlet->GetShowerItemPosition(direction, itemWidth);
    // The parent comes before the world position. As the local placement is kept, parenting
    // afterwards would move the stand away from the computed spot.
    if (placeHolder)
        torso->GetNode().SetParent(placeHolder, Keep::Local);
    torso->GetNode().SetWorldPosition(position);
    torso->SetDirection(direction);
    // The scale is read from the creature's rig where there is one, as the island node may be
    // scaled differently.
    const Node& rig = pomlet->Entity() ? pomlet->Entity()->GetNode() : pomlet->GetNode();
    torso->SetScale(rig.WorldScale().x);
    // For a creature at sort order 10, a z of 0.2 puts the items at 9, behind it; a z of 0 or
    // below puts them at 11, in front.
    const bool behind = position.z > 0 && std::abs(position.z) > BehindTolerance;
    Cell::SetOrderInLayerInChildren(torso->GetNode(), PotLayouter::LayerName, pomlet->SortOrder() + (behind ? -1 : 1));
}

void CareHandler::Restore(Stash& stash)
{
    // The first call wins and later ones do nothing, since a care hands the same ending to more
    // than one callback.
    if (std::exchange(stash.restored, true))
        return;
    const Ref<IslandPomlet> pomlet = stash.pomlet.Lock();
    if (pomlet)
        pomlet->PopItems(stash.situation);
    if (const Ref<Node> effect = stash.accessoryEffect.Lock(); effect && pomlet) {
        const Ref<ParticleSystem> particles = effect->Get<ParticleSystem>();
        if (particles) {
            // The sparkle plays once more as the items come back, and goes with its last spark.
            particles->Stop();
            particles->Play();
            // Connected after the restart above, so a stop signalled during that call does not
            // remove the effect early. The weak reference keeps the handler from holding the
            // creature.
            stash.effectEnd = particles->stopped.Connect(pomlet, [weak = Weak(pomlet)] {
                if (const Ref<IslandPomlet> live = weak.Lock())
                    live->SetDecorationEffect(false, PomletDecorationType::Accessory);
            });
        } else {
            pomlet->SetDecorationEffect(false, PomletDecorationType::Accessory);
        }
    }
    // Destroyed even when the creature is gone, as the stand sits under another parent and would
    // not vanish with it.
    if (stash.torso)
        stash.torso->Destroy();
    stash.torso = nullptr;
}

CareHandler::CareHandler(IAppHandlers& appHandlers, ISoundHandler& sound, Ref<Template> shower, Ref<Template> verera)
    : AbstractHandler(appHandlers),
      soundHandler(&sound),
      showerEffectPrefab(std::move(shower)),
      vereraEffectPrefab(std::move(verera))
{}

CareHandler::~CareHandler() = default;

// Plays the meal and reports through `onFinish` when it is over. Missing effect data counts as
// effect type 0.
void CareHandler::PlayFeedAction(IslandPomlet& pomlet, Ref<const ::item::FeedEffectData> effectData,
                                 Callback<Task<>(bool)> onFinish)
{
    const Callback<> restore = StashPomletItems(pomlet, ItemStashSituation::Eat, ParentOf(pomlet));
    pomlet.SetDecorationEffect(true, PomletCreator::GetFeedEffectType(effectData ? effectData->type() : 0));
    const Weak<IslandPomlet> weak(&pomlet);
    // The order matters to the caller: when `onFinish` runs, the items are back on and the agent
    // has been started again.
    const auto finished = [weak, onFinish, restore] {
        restore();
        RestartAgent(weak);
        onFinish(false).Forget();
    };
    // The same ending serves both callbacks of the agent. Without an agent no animation can report
    // back, so the ending runs at once.
    if (IslandPomletAgent* agent = pomlet.Agent())
        agent->OperateAnimation(ActionReason::Care, PomletAnimationType::Eat, {this, finished}, {this, finished});
    else
        finished();
}

// Returns the shower effect, or null if there is no prefab or it lacks the component; the
// animation, the sound and `onComplete` do not depend on it.
Ref<PotShowerEffect> CareHandler::PlayShowerEffect(IslandPomlet& pomlet, float scale, Callback<> onComplete)
{
    Ref<PotShowerEffect> effect;
    if (showerEffectPrefab) {
        const Ref<Node> made = showerEffectPrefab->Instantiate(pomlet.GetNode().Parent());
        // The prefab's own offset shrinks with the scale but never grows past its full length: at
        // scale 0.5 it is halved, while at 1.5 the effect is drawn 1.5 times as large at the plain
        // offset.
        const Vec3 offset = made->LocalPosition() * std::clamp(scale, 0.0f, 1.0f);
        const Node& rig = pomlet.Entity() ? pomlet.Entity()->GetNode() : pomlet.GetNode();
        made->SetWorldPosition(rig.WorldPosition() + offset);
        made->SetLocalScale({scale, scale, 1});
        Cell::SetOrderInLayerInChildren(*made, PotLayouter::LayerName, pomlet.SortOrder() + 1);
        effect = made->Get<PotShowerEffect>();
        if (effect)
            effect->Play();
    }
    const Callback<> restore = StashPomletItems(pomlet, ItemStashSituation::Shower, ParentOf(pomlet));
    if (soundHandler)
        soundHandler->PlayCharacterSe(ShowerSound);
    const Weak<IslandPomlet> weak(&pomlet);
    const Weak<PotShowerEffect> shown(effect);
    const auto finished = [weak, shown, onComplete, restore] {
        restore();
        if (const Ref<PotShowerEffect> showing = shown.Lock())
            showing->Stop();
        RestartAgent(weak);
        onComplete();
    };
    if (IslandPomletAgent* agent = pomlet.Agent())
        agent->OperateAnimation(ActionReason::Care, PomletAnimationType::Shower, {this, finished}, {this, finished});
    else
        finished();
    return effect;
}

// Starts the toilet animation and, when that animation calls `drop`, the fall of the droppings.
// The caller hears of each end separately, while the agent restarts only after both.
void CareHandler::PlayExcreteVerera(IslandPomlet& pomlet, const ::pomlet::ToiletInfo& toiletInfo, float scale,
                                    const Ref<Node>& placeHolder, Callback<> onPomletAnimationFinished,
                                    Callback<void(Ref<Verera>)> onExcreteDd, Callback<> onVereraAnimationFinished,
                                    const Ref<Node>& pileParent)
{
    const int amount = toiletInfo.excreted_dd();
    const bool trouble = toiletInfo.toilet_trouble();
    // A creature left of its parent's origin, or exactly on it, faces left; one to the right faces
    // right.
    pomlet.SetDirection(pomlet.GetNode().LocalPosition().x <= 0 ? AvatarDef::Direction::LEFT_DOWN
                                                                : AvatarDef::Direction::RIGHT_DOWN);
    // The creature goes on once both its own animation and the fall of its droppings have ended.
    const Weak<IslandPomlet> weak(&pomlet);
    // Shared by both strands, as they outlive this call. The first report raises it to 1 and does
    // nothing; the second makes it 2 and restarts the agent, whichever strand comes last.
    const auto reports = std::make_shared<int>(0);
    const Callback<> report(this, [weak, reports] {
        if (++*reports == 2)
            RestartAgent(weak);
    });
    const Callback<> restore = StashPomletItems(pomlet, ItemStashSituation::Dd, placeHolder);
    const auto finished = [report, onPomletAnimationFinished, restore] {
        restore();
        report();
        onPomletAnimationFinished();
    };
    // Everything needed from `toiletInfo` is copied, since the reference may no longer hold when
    // the animation drops the pile. Without a `pileParent` the pile goes under the place holder.
    const Callback<> drop(this, [this, weak, amount, trouble, scale, parent = pileParent ? pileParent : placeHolder,
                                 onExcreteDd, onVereraAnimationFinished, report,
                                 mystery = toiletInfo.mystery_feed_item_id()] {
        DropVerera(weak, amount, trouble, scale, parent, onExcreteDd, onVereraAnimationFinished, report, mystery)
            .Forget();
    });
    pomlet.PlayExcreteDdAnimation({this, finished}, drop);
}

// Every way out must call `report` once; a new early return without it would leave the count at 1
// and the creature's agent stopped.
Task<> CareHandler::DropVerera(Weak<IslandPomlet> pomlet, int amount, bool trouble, float scale, Ref<Node> parent,
                               Callback<void(Ref<Verera>)> onExcreteDd, Callback<> onVereraAnimationFinished,
                               Callback<> report, std::string mysteryFeedId)
{
    const Ref<IslandPomlet> held = pomlet.Lock();
    if (!held) {
        report();
        co_return;
    }
    const Ref<Node> butt = held->GetNode().FindDescendant(ButtPositionName);
    // With nothing to drop there is only a sound, and neither `onExcreteDd` nor
    // `onVereraAnimationFinished` is called.
    if (amount < 1) {
        report();
        if (soundHandler)
            soundHandler->PlayCharacterSe(EmptySound);
        co_return;
    }
    // Setup takes the sound handler by reference, so from here on it must exist.
    if (!vereraEffectPrefab || !soundHandler) {
        report();
        co_return;
    }
    const Node& rig = held->Entity() ? held->Entity()->GetNode() : held->GetNode();
    const Ref<Node> made = vereraEffectPrefab->Instantiate(parent);
    made->SetWorldPosition(rig.WorldPosition());
    // At a creature scale of 0.5 the droppings get 1.5 on each axis.
    made->SetLocalScale(Vec3(scale * VereraScale));
    const Ref<Verera> verera = made->Get<Verera>();
    if (!verera) {
        report();
        co_return;
    }
    // Handed over before the wait, so the caller already has the droppings while they are still
    // falling.
    onExcreteDd(verera);
    // One step behind the creature in sort order. `held` keeps the creature referenced until the
    // fall is over.
    co_await verera->Setup(amount, butt, std::string(PotLayouter::LayerName), held->SortOrder() - 1, trouble,
                           *soundHandler, onVereraAnimationFinished, MysteryVereraAnim(mysteryFeedId));
    report();
}

// Gives the special look for a mystery food, or null for none: when no such food was eaten, no
// path is known for it, or the asset is missing or lacks a VereraAnim.
Ref<VereraAnim> CareHandler::MysteryVereraAnim(const std::string& mysteryFeedId) const
{
    if (mysteryFeedId.empty() || !poopEffectPathOf)
        return nullptr;
    const std::optional<std::string> path = poopEffectPathOf(mysteryFeedId);
    if (!path)
        return nullptr;
    const Ref<Template> look = Resources::TryLoad<Template>(*path);
    if (!look || !look->Prototype().Get<VereraAnim>()) {
        Log::Warning("The droppings' look {0} of the mystery food {1} is missing.", *path, mysteryFeedId);
        return nullptr;
    }
    return look->Root<VereraAnim>();
}

} // namespace Verant::Pomlet
