/*
 * Swaps the caster's creature for a gift box until someone opens it. Setup picks the box by seed
 * and hangs it, hidden, under the creature; ActivateInternal hides the creature, lends its
 * colours, scale and layer to the box, and waits for isOpened. A tap does not set that flag but
 * sends a reaction, and OnReaction sets it. OnDispose undoes what activation changed on the
 * creature, so a change made there needs its counterpart here.
 */
#include "app/park/zodovodi/action/GiftZodOvodiAction.h"

#include "app/creatures/IslandPomletAgent.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/GiftBox.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

#include <array>
#include <numeric>

namespace Verant::Pomlet::Park {

namespace {

using Zod = ZodOvodiActionType;
constexpr std::array GiftBlockedInSelf{Zod::Gift, Zod::Pair, Zod::Stone, Zod::Freeze};
constexpr std::array Replaced{Zod::Stamp};

// PinchOut is left out, so the box stops wobbling as soon as the creature is let go; OnDispose
// tests for it separately.
bool IsPinched(PomletAnimationType animation)
{
    return animation == PomletAnimationType::PinchIn || animation == PomletAnimationType::PinchLoop;
}

} // namespace

REGISTER_COMPONENT(GiftZodOvodiAction);

void GiftZodOvodiAction::Skin::Describe(Fields& fields)
{
    FIELDS(GiftBoxAssetName);
    OPTIONAL_FIELDS(Weight);
}

void GiftZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(skins);
}

ZodOvodiAction::Types GiftZodOvodiAction::BlockZodOvodiActionTypesInSelf() const
{
    return GiftBlockedInSelf;
}

ZodOvodiAction::Types GiftZodOvodiAction::DisposeZodOvodiActionTypes() const
{
    return Replaced;
}

void GiftZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* gift = dynamic_cast<const GiftZodOvodiAction*>(&source)) {
        skins = gift->skins;
        giftBox = gift->giftBox;
        pomlet = gift->pomlet;
        room = gift->room;
        // Carried over so that a copy of an opened gift does not wait for another tap.
        isOpened = gift->isOpened;
    }
    ZodOvodiAction::Copy(source);
}

// Draws a skin in proportion to its weight, counting negative weights as 0. With weights 2, 0 and
// 3 the total is 5: draws 0 and 1 give the first skin, 2 to 4 the third, and the second is never
// chosen. The pointer leads into skins, so it lasts only while that list is unchanged; it is null
// only when the list is empty.
const GiftZodOvodiAction::Skin* GiftZodOvodiAction::GetSkin(std::int64_t seed) const
{
    if (skins.empty())
        return nullptr;
    const int total = std::accumulate(skins.begin(), skins.end(), 0,
                                      [](int sum, const Skin& skin) { return sum + std::max(skin.Weight, 0); });
    const int drawn = DrawSeeded(seed, total);
    int reached = 0;
    for (const Skin& skin : skins) {
        reached += std::max(skin.Weight, 0);
        if (drawn < reached)
            return &skin;
    }
    // Reached when no weight is above 0, since the running sum then never passes the draw.
    return &skins.front();
}

Task<bool> GiftZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> givenRoom)
{
    room = std::move(givenRoom);
    const Ref<ParkPlayer> caster = Activator();
    const Ref<ParkPomlet> creature = caster ? caster->Pomlet() : nullptr;
    pomlet = creature;
    const ZodOvodiActionAdditionalParameters& bag = Parameters().AdditionalParameters();
    const std::optional<std::int64_t> seed = bag.TryGetRandomSeed();
    if (!seed || !creature)
        co_return false;
    // Parameters that already carry the open state let ActivateInternal pass its wait at once and
    // go straight to the opening.
    isOpened = bag.TryGetState() == std::string(OpenState);
    const Skin* skin = GetSkin(*seed);
    if (!skin)
        co_return false;
    const Ref<Template> loaded =
        co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), skin->GiftBoxAssetName);
    // Only a weak reference is held across the load, so the creature has to be locked again before
    // the box is attached to it.
    const Ref<ParkPomlet> stillThere = pomlet.Lock();
    if (!loaded || !stillThere)
        co_return false;
    const Ref<Node> copy = loaded->Instantiate(Ref<Node>(stillThere->GetNode()));
    giftBox = copy->Get<GiftBox>();
    if (!giftBox) {
        copy->Destroy();
        co_return false;
    }
    copy->SetActive(false);
    stillThere->SetOrder(stillThere->SortOrder(), true);
    co_return true;
}

Task<> GiftZodOvodiAction::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPomlet> creature = pomlet.Lock();
    if (!creature || !giftBox)
        co_return;
    // The creature must not wander while it is a box; OnDispose starts the agent again.
    if (IslandPomletAgent* agent = creature->Agent())
        agent->Stop();
    creature->skipWalkAction = true;
    creature->SetRendererEnabled(false);
    creature->AddRectHolder(giftBox->GetRectHolder());
    // The box hangs under the creature's node, so it is switched on after the creature is switched
    // off, whether or not that hiding reaches it.
    giftBox->SetRendererEnabled(true);
    if (creature->Entity())
        giftBox->SetColor(creature->Entity()->GetColor());
    giftBox->SetScale(creature->FeedScale());
    giftBox->SetLayer(creature->GetNode().Layer());
    giftBox->GetNode().SetActive(true);

    // Effects placed on the creature play on the box meanwhile.
    creature->SetOverheadEffectTransform(giftBox->OverHeadEffectTransform());
    creature->SetButtPositionTransform(giftBox->ButtPositionTransform());
    creature->SetHeadPositionTransform(giftBox->HeadPositionTransform());

    // The creature reappears during the box's animation, before the trick is over. The handler
    // holds it weakly, so it does not keep the creature alive.
    giftBox->onAnimationEventReceived.Connect(giftBox, [weak = pomlet](const std::string& event) {
        if (const Ref<ParkPomlet> shown = weak.Lock(); shown && event == "ShowPomlet")
            shown->SetRendererEnabled(true);
    });
    // The box leaves and returns with the creature: hidden once it has gone out, shown as it
    // starts to come back.
    if (IslandPomletAgent* agent = creature->Agent()) {
        agent->OnOperateOutFinish().Subscribe(giftBox, [box = Weak(giftBox)] {
            if (box)
                box->SetRendererEnabled(false);
        });
        agent->OnOperateEnterBegin().Subscribe(giftBox, [box = Weak(giftBox)] {
            if (box)
                box->SetRendererEnabled(true);
        });
    }
    if (creature->Entity() && creature->Entity()->Animation()) {
        onPlayAnimationDisposable = creature->Entity()->Animation()->OnPlayAnimation().Subscribe(
            giftBox, [box = Weak(giftBox)](PomletAnimationType animation) {
                if (box)
                    box->SetPinch(IsPinched(animation));
            });
    }
    onTapDisposable = creature->OnTapObservable().Subscribe(this, [this] { OnTap(); });

    co_await WaitUntil(this, [this] { return isOpened; }, token);
    // Needed when the reaction came from another player's tap, as this client's own subscription
    // is then still active.
    onTapDisposable.Dispose();
    giftBox->Open();
    PlaySe("se_100_07_gift", false);
    co_await DelayMilliseconds(OpeningMilliseconds, token);
    giftBox->Finish();
    // Finish only asks for the last animation; returning before it ends would let the box vanish
    // midway.
    co_await WaitUntil(this, [this] { return giftBox->IsComplete(); }, token);
}

void GiftZodOvodiAction::OnTap()
{
    // Each client asks once, and only of a box at rest.
    if (!giftBox || !giftBox->IsIdleState())
        return;
    // Nothing opens here: the box stays shut until OnReaction receives this action type.
    SendReaction(ZodOvodiReactionParameters::Create(OwnMyCode(), Parameters().ZodOvodiIdOrEmpty(), ActivatorMycode(),
                                                    std::string(BoxOpenActionType)));
    onTapDisposable.Dispose();
}

void GiftZodOvodiAction::OnReaction(const ZodOvodiReactionParameters& reaction)
{
    if (reaction.ActionType() != BoxOpenActionType)
        return;
    isOpened = true;
    // Recorded in the parameters as well, where Setup looks for it.
    Parameters().AdditionalParameters().SetState(std::string(OpenState));
    // Only the caster's own client lets go of a creature being dragged.
    if (ActivatorMycode() == OwnMyCode() && room)
        room->releaseDraggingPomlet();
}

void GiftZodOvodiAction::OnDispose()
{
    const Ref<ParkPomlet> creature = pomlet.Lock();
    if (giftBox) {
        // The holder belongs to the box, so the creature gives it up before the box is destroyed.
        if (creature)
            creature->RemoveRectHolder(giftBox->GetRectHolder());
        giftBox->GetNode().Destroy();
    }
    if (creature) {
        // Null takes back the box's transforms, which would otherwise point into a destroyed node.
        creature->SetOverheadEffectTransform(nullptr);
        creature->SetButtPositionTransform(nullptr);
        creature->SetHeadPositionTransform(nullptr);
        creature->SetRendererEnabled(true);
        creature->SetOrder(creature->SortOrder(), true);
        creature->skipWalkAction = false;
        const PomletAnimationType animation = creature->CurrentAnimation();
        // A creature that is pinched or just being let go keeps its agent stopped here: ending
        // during PinchLoop restarts nothing.
        if (!IsPinched(animation) && animation != PomletAnimationType::PinchOut && creature->Agent())
            creature->Agent()->Start();
    }
    onPlayAnimationDisposable.Dispose();
    onTapDisposable.Dispose();
}

} // namespace Verant::Pomlet::Park
