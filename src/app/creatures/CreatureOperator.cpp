/*
 * Keeps the avatars and creatures of a field and acts on them as a group: hit tests, broadcasts,
 * scaling, hiding, and changes in who carries whom. Touches are tested against creatureList and
 * then hotelCreatureList, while the lists by owner serve broadcasts and visibility, so an added
 * creature enters both sorts. A change of join is a chain of callbacks: both jump out, are joined
 * or parted while away, and jump in again. A Waiter counts the completions of each jump and then
 * calls the next link. The jumps are coroutines, which check isDestroy after each wait.
 */
#include "app/creatures/CreatureOperator.h"

#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/IslandVisitEffect.h"
#include "app/creatures/mini/IslandMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "app/sound/SoundTypes.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace Verant::Pomlet {

namespace {

using A = ExternalPomletAttachType;

/// The frames that the pair stays hidden before it arrives, and between the two arrivals or departures.
constexpr int HiddenFrames = 30;
constexpr int PairFrames = 13;
// The wait between a creature's departure and its effect; an avatar's effect plays at once.
constexpr int OutEffectFrames = 8;

// Together with CarriesHom this sorts the joins by who carries. No type is in both, and None is in
// neither, which the jumps read as two that travel separately.
bool HeldByHom(A type)
{
    return type == A::HomHug1 || type == A::HomHug2 || type == A::HomHug3 || type == A::HomHug4 || type == A::HomHead;
}

bool CarriesHom(A type)
{
    return type == A::Pomlet || type == A::RidePomlet || type == A::RidePomlet2 || type == A::Pomlet2;
}

// Faces the middle of the field: at x = 2 it looks LEFT_DOWN, at x = -2 RIGHT_DOWN, and exactly at
// 0 also RIGHT_DOWN.
AvatarDef::Direction FacingIn(const Node& node)
{
    return node.LocalPosition().x > 0 ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN;
}

/// Room for the usual field: a few creatures of each side, the avatars and the rambling little ones.
constexpr std::size_t CreatureListCapacity = 11;
constexpr std::size_t HotelCreatureListCapacity = 14;

Ref<IslandPomlet> FirstOf(const CreatureOperator::PomletList& list)
{
    return list && !list->empty() ? list->front() : nullptr;
}

} // namespace

CreatureOperator::CreatureOperator(Ref<IslandHom> myHom, PomletList myPomletList, Ref<IslandHom> othersHom,
                                   PomletList othersPomletList, const Ref<IslandMiniPomlet>& miniPomlet,
                                   RambleMiniPomletList rambleMiniPomletList, Ref<IslandVisitEffect> visitEffect)
    : myHom(std::move(myHom)),
      myPomletList(std::move(myPomletList)),
      othersHom(std::move(othersHom)),
      othersPomletList(std::move(othersPomletList)),
      miniPomlet(miniPomlet),
      rambleMiniPomletList(rambleMiniPomletList ? std::move(rambleMiniPomletList)
                                                : std::make_shared<std::vector<Ref<IslandRambleMiniPomlet>>>()),
      visitEffect(std::move(visitEffect))
{
    // Room reserved ahead, not a limit; both lists grow past it when they must.
    creatureList.reserve(CreatureListCapacity);
    hotelCreatureList.reserve(HotelCreatureListCapacity);
    const auto add = [this](const PomletList& pomlets) {
        if (pomlets)
            creatureList.insert(creatureList.end(), pomlets->begin(), pomlets->end());
    };
    // The parameters of the same names have been moved from by now, so the members are named
    // through `this`.
    add(this->myPomletList);
    add(this->othersPomletList);
    creatureList.push_back(this->myHom);
    if (this->othersHom)
        creatureList.push_back(this->othersHom);
    creatureList.insert(creatureList.end(), this->rambleMiniPomletList->begin(), this->rambleMiniPomletList->end());
    // The avatar and the entries of the lists went in unchecked; the empty ones are swept out here
    // in one go.
    std::erase_if(creatureList, [](const Ref<PotCellObject>& creature) { return !creature; });
}

Ref<IslandPomlet> CreatureOperator::MyPomlet() const
{
    return FirstOf(myPomletList);
}

Ref<IslandPomlet> CreatureOperator::OtherMyPomlet() const
{
    return FirstOf(othersPomletList);
}

// Counts down in spite of its name. A Waiter made with 2 does nothing at the first call and runs
// onFinish at the second; later calls are ignored. The callback is taken out before it runs, so it
// cannot run twice, and a count of 0 from the start never runs it.
void CreatureOperator::Waiter::Increment()
{
    if (count <= 0)
        return;
    if (--count == 0 && onFinish)
        std::exchange(onFinish, nullptr)();
}

// Registry

void CreatureOperator::SetMiniPomlet(const Ref<IslandMiniPomlet>& mini)
{
    miniPomlet = mini;
}

Ref<IslandMiniPomlet> CreatureOperator::MiniPomlet() const
{
    return miniPomlet.Lock();
}

// The pair joins the hit tests, but not BroadcastList: of the broadcasts, only DisableNamePlate
// reaches its creature.
void CreatureOperator::AddPairHom(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet)
{
    pairHom = std::move(hom);
    pairPomlet = std::move(pomlet);
    creatureList.push_back(pairHom);
    creatureList.push_back(pairPomlet);
}

void CreatureOperator::AddRambleMiniPomlet(RambleMiniPomletList rambleMiniPomlets)
{
    // No list is read as an empty one, so that the insert below has something to walk over.
    if (!rambleMiniPomlets)
        rambleMiniPomlets = std::make_shared<std::vector<Ref<IslandRambleMiniPomlet>>>();
    creatureList.insert(creatureList.end(), rambleMiniPomlets->begin(), rambleMiniPomlets->end());
    // Replaces the former list, whereas creatureList was added to; RemoveRambleMiniPomlet is what
    // takes ramblers out of both.
    rambleMiniPomletList = std::move(rambleMiniPomlets);
}

void CreatureOperator::RemoveRambleMiniPomlet()
{
    // Goes by the kind of the creature rather than by the stored list, so ramblers from every
    // earlier list go too.
    std::erase_if(creatureList,
                  [](const Ref<PotCellObject>& creature) { return creature && creature->IsRambleMiniPomlet(); });
    rambleMiniPomletList = std::make_shared<std::vector<Ref<IslandRambleMiniPomlet>>>();
}

// Guests have a register of their own, because HitTest turns to them only after creatureList has
// given no hit.
void CreatureOperator::AddHotelPomlet(PomletList hotelPomlets)
{
    if (!hotelPomlets)
        hotelPomlets = std::make_shared<std::vector<Ref<IslandPomlet>>>();
    hotelCreatureList.insert(hotelCreatureList.end(), hotelPomlets->begin(), hotelPomlets->end());
    std::erase_if(hotelCreatureList, [](const Ref<PotCellObject>& creature) { return !creature; });
    hotelPomletList = std::move(hotelPomlets);
}

void CreatureOperator::AddCareHom(Ref<IslandHom> hom)
{
    // Registered before the move below empties the parameter.
    creatureList.push_back(hom);
    careHom = std::move(hom);
}

void CreatureOperator::AddCarePomlettes(PomletList pomlets)
{
    if (!pomlets)
        pomlets = std::make_shared<std::vector<Ref<IslandPomlet>>>();
    creatureList.insert(creatureList.end(), pomlets->begin(), pomlets->end());
    carePomletList = std::move(pomlets);
}

void CreatureOperator::RemoveCareCreatures()
{
    // Care creatures are known by their own flags, so this does not depend on what careHom and
    // carePomletList hold at the moment.
    std::erase_if(creatureList, [](const Ref<PotCellObject>& creature) {
        return creature && (creature->IsCareHom() || creature->IsCarePomlet());
    });
    careHom = nullptr;
    carePomletList = std::make_shared<std::vector<Ref<IslandPomlet>>>();
}

// Broadcasts

std::vector<Ref<IslandPomlet>> CreatureOperator::BroadcastList() const
{
    // A copy: a creature may leave a list while it hears of the change.
    std::vector<Ref<IslandPomlet>> list;
    // The care creatures and the pair are not among these lists, so zoom and overhead changes do
    // not reach them from here.
    for (const PomletList& pomlets : {myPomletList, othersPomletList, hotelPomletList})
        if (pomlets)
            for (const Ref<IslandPomlet>& pomlet : *pomlets)
                if (pomlet)
                    list.push_back(pomlet);
    return list;
}

void CreatureOperator::OnZoom(float zoomScale)
{
    for (const Ref<IslandPomlet>& pomlet : BroadcastList())
        pomlet->OnZoom(zoomScale);
}

void CreatureOperator::SetActiveOverhead(bool active)
{
    for (const Ref<IslandPomlet>& pomlet : BroadcastList())
        pomlet->SetActiveOverhead(active);
}

void CreatureOperator::DisableNamePlate()
{
    for (const Ref<IslandPomlet>& pomlet : BroadcastList())
        pomlet->FadeOutName();
    if (pairPomlet)
        pairPomlet->FadeOutName();
}

// Hit tests

Ref<PotCellObject> CreatureOperator::HitTest(const std::vector<Ref<PotCellObject>>& list, const Camera& camera,
                                             Vec2 screenPoint, Filter filter)
{
    std::vector<Ref<PotCellObject>> hits;
    // Walks over a copy, so the list may change while the creatures are being asked.
    for (const Ref<PotCellObject>& creature : std::vector(list)) {
        if (!creature)
            continue;
        if (filter == Filter::Pomlet && !creature->IsPomlet())
            continue;
        if (!creature->SafeActiveSelf())
            continue;
        // IsPotCellObjectChild is false for a creature that another one holds or carries. Parent
        // and Pomlet pass such a creature over; Creature accepts it, which is how a passenger can
        // be touched by itself.
        if (filter != Filter::Creature && !creature->IsPotCellObjectChild())
            continue;
        if (!creature->IsHit(camera, screenPoint))
            continue;
        // For this filter a creature must also be able to take an operation now; one without an
        // agent lets the touch through to whatever lies behind.
        if (filter == Filter::Pomlet) {
            const Ref<IslandPomlet> pomlet = creature->GetNode().Get<IslandPomlet>();
            const IslandPomletAgent* agent = pomlet ? pomlet->Agent() : nullptr;
            if (!agent || !agent->Operable())
                continue;
        }
        hits.push_back(creature);
    }
    // On a tie a creature held in another's arms, or riding on its back, is in front of the other, over which it is
    // drawn; the rest keep the order in which they were registered.
    std::ranges::stable_sort(hits, std::greater<>(), [](const Ref<PotCellObject>& creature) {
        // Sorted from high to low. If both have order 5, the passenger's (5, true) comes before
        // the carrier's (5, false), but another creature with order 6 comes before both.
        return std::pair(creature->SortOrder(), !creature->IsPotCellObjectChild());
    });
    return hits.empty() ? nullptr : hits.front();
}

Ref<PotCellObject> CreatureOperator::HitTest(const Camera& camera, Vec2 screenPoint, Filter filter) const
{
    // The hotel's guests only where nothing else is.
    if (Ref<PotCellObject> hit = HitTest(creatureList, camera, screenPoint, filter))
        return hit;
    return HitTest(hotelCreatureList, camera, screenPoint, filter);
}

Ref<PotCellObject> CreatureOperator::TryGetHitCreature(const Camera& camera, Vec2 screenPoint) const
{
    return HitTest(camera, screenPoint, Filter::Creature);
}

Ref<PotCellObject> CreatureOperator::TryGetHitParentCreature(const Camera& camera, Vec2 screenPoint) const
{
    return HitTest(camera, screenPoint, Filter::Parent);
}

Ref<IslandPomlet> CreatureOperator::TryGetHitPomlet(const Camera& camera, Vec2 screenPoint) const
{
    const Ref<PotCellObject> hit = HitTest(camera, screenPoint, Filter::Pomlet);
    return hit ? hit->GetNode().Get<IslandPomlet>() : nullptr;
}

// Scale

namespace {

// False means that the creature did not start to scale, and CharacterScale then leaves its
// animation alone.
bool StepScale(const Ref<PotCellObject>& creature, bool isBig, float creatureDefaultScale,
               const Ref<PotCellObject>& partner)
{
    return isBig ? creature->PlayBigScale(creatureDefaultScale, partner)
                 : creature->PlaySmallScale(creatureDefaultScale, partner);
}

/// A creature that grows or shrinks while it walks stops to idle.
void IdleIfWalking(const Ref<IslandPomlet>& pomlet)
{
    if (pomlet && pomlet->CurrentAnimation() == PomletAnimationType::Walk && pomlet->Agent())
        pomlet->Agent()->OperateLoopAnimation(ActionReason::Operate, PomletAnimationType::Idle);
}

// The comparisons below rest on the order of the enum: 0 is no join, values from 1 up to below
// A::Pomlet mean that the avatar carries, and A::Pomlet and above that the creature does. A new
// type must be put on the right side of A::Pomlet.
int AttachValue(A type)
{
    return static_cast<int>(type);
}

} // namespace

// Scales two who stand apart each by itself, and two who are joined through their carrier. The
// result is true when at least one has started.
bool CreatureOperator::CharacterScale(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet, bool isBig,
                                      float creatureDefaultScale)
{
    if (!hom && !pomlet)
        return false;
    if (hom && pomlet && hom->AttachType() == A::None && pomlet->AttachType() == A::None) {
        // Both are asked, whatever the first one answers. If only the avatar starts, the result is
        // still true, but the creature is not sent to idle.
        const bool homStarted = StepScale(hom, isBig, creatureDefaultScale, nullptr);
        if (!StepScale(pomlet, isBig, creatureDefaultScale, nullptr))
            return homStarted;
        IdleIfWalking(pomlet);
        return true;
    }

    // One of them carries the other: the carrier scales, and takes its passenger along.
    Ref<PotCellObject> scaled;
    Ref<PotCellObject> partner;
    if (hom) {
        const int attach = AttachValue(hom->AttachType());
        // The partner is not taken from the arguments but looked up as the first creature on the
        // avatar's side, so the avatar alone is enough to scale a joined pair. When both are
        // given, the avatar's join decides.
        const Ref<IslandPomlet> carried = hom == myHom ? MyPomlet() : OtherMyPomlet();
        if (attach >= AttachValue(A::Pomlet)) {
            scaled = carried;
            partner = hom;
        } else {
            scaled = hom;
            if (attach > 0)
                partner = carried;
        }
    } else {
        const int attach = AttachValue(pomlet->AttachType());
        const Ref<IslandHom> carrier = pomlet == MyPomlet() ? myHom : othersHom;
        // The mirror of the case above: a creature that is carried hands the scaling to its
        // avatar, while one that carries, or stands alone, scales itself.
        if (attach > 0 && attach < AttachValue(A::Pomlet)) {
            scaled = carrier;
            partner = pomlet;
        } else {
            scaled = pomlet;
            if (attach > 0)
                partner = carrier;
        }
    }
    // The looked-up carrier may be absent, and then nothing is scaled.
    if (!scaled || !StepScale(scaled, isBig, creatureDefaultScale, partner))
        return false;
    if (scaled->IsPomlet())
        IdleIfWalking(scaled->GetNode().Get<IslandPomlet>());
    return true;
}

void CreatureOperator::ForceDefaultScale()
{
    // Both sides' lists are copied below before they are walked, so a reset may change them. The
    // hotel, care and pair creatures keep their scale.
    const auto reset = [](const Ref<PotCellObject>& creature) {
        if (creature)
            creature->PlayDefaltScale();
    };
    reset(myHom);
    if (myPomletList)
        for (const Ref<IslandPomlet>& pomlet : std::vector(*myPomletList))
            reset(pomlet);
    reset(othersHom);
    if (othersPomletList)
        for (const Ref<IslandPomlet>& pomlet : std::vector(*othersPomletList))
            reset(pomlet);
}

// Show and hide

void CreatureOperator::ActivateHom(const Ref<IslandHom>& hom, bool isAttachOn, bool isHomOn)
{
    if (!hom)
        return;
    // A joined avatar follows the rule for pairs, so that it is not left showing a hug without the
    // creature in it.
    const bool target = hom->AttachType() != A::None ? isAttachOn : isHomOn;
    if (hom->SafeActiveSelf() != target)
        hom->SetActive(target);
}

void CreatureOperator::ActivatePomlet(const Ref<IslandPomlet>& pomlet, bool isAttachOn, bool isPomletOn)
{
    if (!pomlet)
        return;
    const bool target = pomlet->AttachType() != A::None ? isAttachOn : isPomletOn;
    if (pomlet->SafeActiveSelf() != target)
        pomlet->SetActive(target);
}

void CreatureOperator::ActivateRambleMiniPomlet(const Ref<IslandRambleMiniPomlet>& rambler, bool active)
{
    if (rambler && rambler->SafeActiveSelf() != active)
        rambler->SetActive(active);
}

// Care creatures follow their own switch even when they are joined, unlike ActivateHom and
// ActivatePomlet.
void CreatureOperator::ActivateCareHom(const Ref<IslandHom>& hom, bool active)
{
    if (hom && hom->SafeActiveSelf() != active)
        hom->SetActive(active);
}

void CreatureOperator::ActivateCarePomlet(const Ref<IslandPomlet>& pomlet, bool active)
{
    if (pomlet && pomlet->SafeActiveSelf() != active)
        pomlet->SetActive(active);
}

namespace {

/// One flag a present creature of the list, in order.
void RecordShown(const CreatureOperator::PomletList& pomlets, std::vector<bool>& flags)
{
    // Emptied first, so a record taken again does not add to the old one.
    flags.clear();
    if (pomlets)
        for (const Ref<IslandPomlet>& pomlet : *pomlets)
            if (pomlet)
                flags.push_back(pomlet->SafeActiveSelf());
}

/// Whether the creature at `index` was hidden when the record was taken; one beyond the record is switched.
bool WasHidden(const std::vector<bool>& flags, std::size_t index)
{
    // With the flags true, false: index 0 gives false, index 1 gives true, and index 2, which lies
    // beyond the record, gives false.
    return index < flags.size() && !flags[index];
}

} // namespace

// Hides and shows by kind, but brings back only what was visible when the record was taken.
// Creatures hidden for another reason stay hidden when everything is shown again.
void CreatureOperator::CharacterViewOnOff(bool isHomOn, bool isPomletOn)
{
    CharacterActiveData& data = characterActiveData;
    // The record is taken at the first call and kept for the later ones. Taken anew at each call,
    // it would note the creatures hidden by the last call as hidden, and they would not come back.
    if (!data.isInit) {
        data.isHomActive = myHom && myHom->SafeActiveSelf();
        data.isOtherHomActive = othersHom && othersHom->SafeActiveSelf();
        data.isLandMiniPomletActive = MiniPomlet() && MiniPomlet()->SafeActiveSelf();
        data.isCareHomActive = careHom && careHom->SafeActiveSelf();
        RecordShown(myPomletList, data.isPomletActiveList);
        RecordShown(othersPomletList, data.isOtherPomletActiveList);
        RecordShown(carePomletList, data.isCarePomletActiveList);
        RecordShown(hotelPomletList, data.isHotelPomletActiveList);
        data.isInit = true;
    }
    // A pair shows only when both kinds do. With avatars on and creatures off, a lone avatar
    // stays, but one that carries or rides a creature goes with it.
    const bool isAttachOn = isHomOn && isPomletOn;
    if (data.isHomActive)
        ActivateHom(myHom, isAttachOn, isHomOn);
    if (data.isOtherHomActive)
        ActivateHom(othersHom, isAttachOn, isHomOn);
    if (data.isCareHomActive)
        ActivateCareHom(careHom, isHomOn);

    const auto switchAll = [&](const PomletList& pomlets, const std::vector<bool>& flags, auto&& activate) {
        if (!pomlets)
            return;
        // A copy, which keeps each creature while it is shown or hidden, as that may change the list.
        const std::vector<Ref<IslandPomlet>> list = *pomlets; // NOLINT(performance-unnecessary-copy-initialization)
        for (std::size_t index = 0; index < list.size(); ++index)
            if (!WasHidden(flags, index) && list[index])
                activate(list[index]);
    };
    const auto pomletRule = [&](const Ref<IslandPomlet>& pomlet) { ActivatePomlet(pomlet, isAttachOn, isPomletOn); };
    switchAll(myPomletList, data.isPomletActiveList, pomletRule);
    switchAll(othersPomletList, data.isOtherPomletActiveList, pomletRule);
    // Held weakly, so it is looked up again here; it may have gone since the record was taken.
    if (const Ref<IslandMiniPomlet> mini = MiniPomlet();
        data.isLandMiniPomletActive && mini && mini->SafeActiveSelf() != isPomletOn)
        mini->SetActive(isPomletOn);
    switchAll(carePomletList, data.isCarePomletActiveList,
              [&](const Ref<IslandPomlet>& pomlet) { ActivateCarePomlet(pomlet, isPomletOn); });
    switchAll(hotelPomletList, data.isHotelPomletActiveList, pomletRule);
}

void CreatureOperator::RambleMiniPomletViewOnOff(bool active)
{
    CharacterActiveData& data = characterActiveData;
    const std::vector<Ref<IslandRambleMiniPomlet>> ramblers =
        rambleMiniPomletList ? *rambleMiniPomletList : std::vector<Ref<IslandRambleMiniPomlet>>{};
    // The ramblers have a record and a flag of their own, so they can be switched without touching
    // the record of the others.
    if (!data.isRambleMiniPomletInit) {
        data.isRambleMiniPomletActiveList.clear();
        for (const Ref<IslandRambleMiniPomlet>& rambler : ramblers)
            if (rambler)
                data.isRambleMiniPomletActiveList.push_back(rambler->SafeActiveSelf());
        data.isRambleMiniPomletInit = true;
    }
    for (std::size_t index = 0; index < ramblers.size(); ++index)
        if (!WasHidden(data.isRambleMiniPomletActiveList, index))
            ActivateRambleMiniPomlet(ramblers[index], active);
}

// Makes the next call of either switch take a new record. Call it while the creatures are shown as
// they should be remembered: after a hide, the new record would note them as hidden.
void CreatureOperator::InitViewOnOffData()
{
    CharacterActiveData& data = characterActiveData;
    data.isInit = false;
    data.isRambleMiniPomletInit = false;
    data.isPomletActiveList.clear();
    data.isOtherPomletActiveList.clear();
    data.isCarePomletActiveList.clear();
    data.isRambleMiniPomletActiveList.clear();
}

// Joins

void CreatureOperator::SetupPomletHomAttach(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet,
                                            const AttachConfig& config)
{
    using Hom = IslandHom::AnimationType;
    using Pom = PomletAnimationType;
    // The config holds plain integers, which are cast back to the enums here. Type None, or a
    // missing partner, leaves both untouched.
    const auto type = static_cast<A>(config.type);
    if (type == A::None || !hom || !pomlet)
        return;
    const auto pomletAnimation = static_cast<Pom>(config.pomletAnimation);
    const auto homAnimation = static_cast<Hom>(config.rovUdizodove);
    // Both sides are noted before the join, since FacingIn goes by the local position and the next
    // lines turn both to RIGHT_DOWN.
    const auto homSide = FacingIn(hom->GetNode());
    const auto pomletSide = FacingIn(pomlet->GetNode());
    hom->SetDirection(AvatarDef::Direction::RIGHT_DOWN);
    pomlet->SetDirection(AvatarDef::Direction::RIGHT_DOWN);

    // The avatar carries the creature: in its arms, with the pose of each hug, or on its head.
    const auto carry = [&](Hom pose, Hom played) {
        hom->Attach(pomlet, config.offset, type, pose);
        hom->PlayAnimation(played, true, {});
        pomlet->Attach(hom, config.offset, type, false, pomletAnimation);
        if (pomletAnimation != Pom::None)
            pomlet->PlayAnimation(pomletAnimation, true, {});
        hom->SetDirection(homSide);
    };
    // The creature carries the avatar, on its back or as a rider.
    const auto ride = [&](bool skirtRide, Hom pose) {
        pomlet->Attach(hom, config.offset, type, skirtRide, Pom::None);
        hom->Attach(pomlet, config.offset, type, pose);
        if (homAnimation != Hom::None)
            hom->PlayAnimation(homAnimation, true, {});
        pomlet->PlayAnimation(Pom::Idle, true, {});
        pomlet->SetDirection(pomletSide);
    };
    switch (type) {
    case A::HomHug1:
        return carry(Hom::Pom1, Hom::Pom1);
    case A::HomHug2:
        return carry(Hom::Pom3, Hom::Pom3);
    case A::HomHug3:
        return carry(Hom::Pom8, Hom::Pom8);
    case A::HomHug4:
        return carry(Hom::Pom12, Hom::Pom12);
    case A::HomHead:
        return carry(Hom::None, Hom::Idle1);
    case A::Pomlet:
    case A::Pomlet2:
        return ride(false, homAnimation);
    case A::RidePomlet:
    case A::RidePomlet2: {
        // An avatar that does not ride astride has the creature told so through skirtRide, and is
        // itself turned to LEFT_DOWN once the join is made.
        const bool astride = hom->RideAstridePomlet();
        ride(!astride, Hom::None); // The avatar picks its riding pose itself.
        if (!astride)
            hom->SetDirection(AvatarDef::Direction::LEFT_DOWN);
        return;
    }
    default:
        return; // Only turned.
    }
}

// Either one may be missing. The turn is cleared after Detach, so that it counts from the new
// parent.
void CreatureOperator::SetupPomletHomDetach(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet,
                                            const Ref<Node>& parent)
{
    if (hom) {
        hom->Detach(parent);
        hom->GetNode().SetLocalRotation(Rotation(1, 0, 0, 0));
    }
    if (pomlet) {
        pomlet->Detach(parent);
        pomlet->GetNode().SetLocalRotation(Rotation(1, 0, 0, 0));
    }
}

// Changing the join

namespace {

/// A creature this far from its standard size changes the avatar's size with it.
constexpr int SizeChangeThreshold = 500;

// Accepts a missing partner, while StopAgents needs both; its callers have made sure of them
// before.
void StartAgents(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet)
{
    if (hom && hom->Agent())
        hom->Agent()->Start();
    if (pomlet && pomlet->Agent())
        pomlet->Agent()->Start();
}

void StopAgents(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet)
{
    if (hom->Agent())
        hom->Agent()->Stop();
    if (pomlet->Agent())
        pomlet->Agent()->Stop();
}

} // namespace

// Brings the two together, or parts them when the type is None. A false means that nothing has
// begun: neither onStart nor onFinish is called. After a true, onFinish comes at the end of the
// whole chain of jumps and size changes.
bool CreatureOperator::ChangeAttachState(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet,
                                         const AttachConfig& config, Callback<> onStart, Callback<> onFinish,
                                         Callback<void(SeType)> playSE, float creatureScale)
{
    // Both must be here before anything of them is read.
    if (!hom || !pomlet || !hom->SafeActiveSelf() || !pomlet->SafeActiveSelf() || !pomlet->Entity())
        return false;
    const bool sizeChanged = pomlet->SizeChanged(SizeChangeThreshold);
    if (onStart)
        onStart();
    // A walking creature is brought to idle before the jumps begin.
    if (pomlet->CurrentAnimation() == PomletAnimationType::Walk && pomlet->Agent())
        pomlet->Agent()->OperateLoopAnimation(ActionReason::Operate, PomletAnimationType::Idle);
    const auto type = static_cast<A>(config.type);
    const float pomletScale = pomlet->Entity()->GetScale();

    if (type != A::None) {
        if (!sizeChanged) {
            JumpOutInPairCreature(hom, pomlet, config, std::move(onFinish));
            return true;
        }
        // The avatar takes on the creature's size: a creature at 1.5 against a standard of 1 makes
        // it grow, with the Big sound.
        if (playSE)
            playSE(pomletScale > creatureScale ? SeType::Big : SeType::Small);
        // The factor is relative to the standard size: 1.5 / 1 = 1.5. The jump waits for the
        // tween, so the size change is seen before they leave.
        hom->CreateHomToPomletScaleTween(pomletScale / creatureScale)
            .OnComplete(
                this, [this, hom, pomlet, config, onFinish] { JumpOutInPairCreature(hom, pomlet, config, onFinish); });
        return true;
    }

    // The carrier is the one whose node stands in the field itself, so its parent and position are
    // taken for both. They are read before the jump, because parting the two changes the
    // hierarchy.
    const bool carried = static_cast<int>(hom->AttachType()) >= static_cast<int>(A::Pomlet);
    const Ref<Node> parent = carried ? pomlet->GetNode().Parent() : hom->GetNode().Parent();
    const Vec3 homLanding = carried ? pomlet->GetNode().LocalPosition() : hom->GetNode().LocalPosition();
    // The creature lands one unit lower than the avatar: from (2, 3, 0) the avatar returns to (2,
    // 3, 0) and the creature to (2, 2, 0).
    const Vec3 pomletLanding = homLanding + Vec3(0, -1, 0);
    StopAgents(hom, pomlet);
    hom->SetDefaultScale();
    pomlet->SetDefaultScale();
    JumpOutCreature(hom, pomlet,
                    {this, [this, hom, pomlet, parent, homLanding, pomletLanding, sizeChanged, creatureScale,
                            pomletScale, playSE, onFinish] {
                         // Parted first and placed after, since the landing positions are local to
                         // the parent that Detach gives them. Both are out of sight at this point.
                         SetupPomletHomDetach(hom, pomlet, parent);
                         StartAgents(hom, pomlet);
                         hom->GetNode().SetLocalPosition(homLanding);
                         pomlet->GetNode().SetLocalPosition(pomletLanding);
                         // Without a size change the standard scale is set at once; otherwise the
                         // avatar comes in at its changed size, and the tween after the arrival
                         // brings it back.
                         if (!sizeChanged && hom->Entity())
                             hom->Entity()->SetScale(creatureScale);
                         JumpInCreature(
                             hom, pomlet,
                             {this,
                              [this, hom, pomlet, sizeChanged, creatureScale, pomletScale, playSE, onFinish] {
                                  StartAgents(hom, pomlet);
                                  if (!sizeChanged) {
                                      if (onFinish)
                                          onFinish();
                                      return;
                                  }
                                  // The opposite of the sound at joining: beside a creature at 1.5
                                  // the avatar had grown, so now it shrinks from 1.5 to 1 with the
                                  // Small sound.
                                  const SeType sound = pomletScale > creatureScale ? SeType::Small : SeType::Big;
                                  // The sound is handed over to be played by the tween's own
                                  // callback, while onFinish waits for the completion.
                                  hom->CreateHomToOriginalScaleTween(creatureScale, creatureScale / pomletScale,
                                                                     {this,
                                                                      [playSE, sound] {
                                                                          if (playSE)
                                                                              playSE(sound);
                                                                      }})
                                      .OnComplete(this, [onFinish] {
                                          if (onFinish)
                                              onFinish();
                                      });
                              }},
                             false);
                     }});
    return true;
}

// The join is made between the two jumps, while neither is seen. It needs both partners, which
// ChangeAttachState has checked.
void CreatureOperator::JumpOutInPairCreature(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet,
                                             const AttachConfig& config, Callback<> onFinish)
{
    // The one who will carry keeps its place, and the other comes to it: with a hug the pair
    // appears where the avatar stood, with a ride where the creature stood.
    const bool pomletLeads = config.type >= static_cast<int>(A::Pomlet);
    const Ref<Node> noted = pomletLeads ? Ref<Node>(&pomlet->GetNode()) : Ref<Node>(&hom->GetNode());
    const Vec3 position = noted->LocalPosition();
    StopAgents(hom, pomlet);
    hom->SetDefaultScale();
    pomlet->SetDefaultScale();
    JumpOutCreature(hom, pomlet,
                    {this, [this, hom, pomlet, config, noted, position, onFinish] {
                         // Put back to where it stood before the departure, so that the pair
                         // arrives there wherever the jump has left the node.
                         noted->SetLocalPosition(position);
                         // The avatar's rig takes the creature's scale and both nodes return to 1,
                         // so that no leftover node scale enters the join.
                         if (hom->Entity() && pomlet->Entity())
                             hom->Entity()->SetScale(pomlet->Entity()->GetScale());
                         hom->GetNode().SetLocalScale(Vec3(1));
                         pomlet->GetNode().SetLocalScale(Vec3(1));
                         SetupPomletHomAttach(hom, pomlet, config);
                         if (hom->Agent())
                             hom->Agent()->Start();
                         JumpInCreature(hom, pomlet,
                                        {this,
                                         [hom, pomlet, onFinish] {
                                             if (hom->Agent())
                                                 hom->Agent()->Start();
                                             if (IslandPomletAgent* agent = pomlet->Agent()) {
                                                 // A carried creature does not act by itself.
                                                 if (static_cast<int>(hom->AttachType()) >= static_cast<int>(A::Pomlet))
                                                     agent->Start();
                                                 else
                                                     agent->Stop();
                                             }
                                             if (onFinish)
                                                 onFinish();
                                         }},
                                        false);
                     }});
}

// Jumps

void CreatureOperator::JumpInCreature(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet, Callback<> onFinish,
                                      bool keepDirection)
{
    if (!hom && !pomlet) {
        // Nobody arrives: the caller must not wait for completions that never come.
        if (onFinish)
            onFinish();
        return;
    }
    // One completion for each that arrives by itself, and one for its sparkle when the field has them.
    const int arrivals = !hom || !pomlet ? 1 : hom->AttachType() != A::None ? 1 : 2;
    // Two who stand apart, with sparkles, make 2 * 2 = 4; a joined pair without sparkles makes 1.
    // The number must match the calls of `increment` in JumpIn: one too many here and onFinish
    // never runs, one too few and it runs early.
    const int count = visitEffect ? 2 * arrivals : arrivals;
    JumpIn(hom, pomlet, Make<Waiter>(count, std::move(onFinish)), keepDirection).Forget();
}

Task<> CreatureOperator::JumpIn(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet, Ref<Waiter> waiter, bool keepDirection)
{
    // The callback holds the Waiter, which lives on in the agents and effects after this coroutine
    // has ended.
    const Callback<> increment{waiter, [waiter] { waiter->Increment(); }};
    // Hidden creatures must not walk on, and nothing may stop their arrival halfway.
    if (pomlet) {
        pomlet->SetActive(false);
        if (pomlet->Agent())
            pomlet->Agent()->Stop();
        Tweens::Kill(pomlet->GetNode());
    }
    if (hom) {
        hom->SetActive(false);
        if (hom->Agent())
            hom->Agent()->Stop();
        Tweens::Kill(hom->GetNode());
    }
    co_await DelayFrames(HiddenFrames);
    if (isDestroy)
        co_return;

    if (pomlet && !pomlet->IsDisposed()) {
        if (HeldByHom(pomlet->AttachType())) {
            pomlet->SetActive(true); // It arrives in its avatar's arms.
            // Normally its avatar's entry is the arrival that is counted; without the avatar the
            // creature must report for itself.
            if (!hom)
                ArrivedWithoutShow(increment);
        } else if (IslandPomletAgent* agent = pomlet->Agent()) {
            pomlet->PlayWarpSe();
            const auto direction = keepDirection ? pomlet->GetDirection() : FacingIn(pomlet->GetNode());
            // The agent stays stopped until the entry is over. It is held by a Ref, so it is still
            // there to be started.
            agent->OperateEnter(ActionReason::Fixed, direction, {this, [increment, agent = Ref(agent)] {
                                                                     agent->Start();
                                                                     increment();
                                                                 }});
            PlayArrivalEffect(pomlet->GetNode(), increment);
        } else {
            ArrivedWithoutShow(increment);
        }
    }
    if (!hom)
        co_return;
    // A lone avatar, or one who comes beside the creature, follows a little later; a joined one
    // comes along without the gap.
    if (hom->AttachType() == A::None)
        co_await DelayFrames(PairFrames);
    if (isDestroy || hom->IsDisposed())
        co_return;
    // Nothing is counted here, because JumpInCreature counted one arrival for the pair and the
    // creature reports it.
    if (CarriesHom(hom->AttachType())) {
        hom->SetActive(true); // It arrives on its creature.
    } else if (IslandHomAgent* agent = hom->Agent()) {
        hom->PlayWarpSe();
        // When the direction is kept, the avatar looks the same way as the creature rather than
        // keeping its own.
        const auto direction = keepDirection && pomlet ? pomlet->GetDirection() : FacingIn(hom->GetNode());
        agent->OperateEnter(ActionReason::Fixed, direction, {this, [increment, agent = Ref(agent)] {
                                                                 agent->Start();
                                                                 increment();
                                                             }});
        PlayArrivalEffect(hom->GetNode(), increment);
    } else {
        ArrivedWithoutShow(increment);
    }
}

// Without sparkles the callback is dropped; JumpInCreature has not counted it in that case.
void CreatureOperator::PlayArrivalEffect(const Node& creature, const Callback<>& onFinish)
{
    if (visitEffect)
        visitEffect->PlayInEff(creature.LocalPosition(), creature.Parent(), onFinish);
}

void CreatureOperator::PlayDepartureEffect(const Node& creature, Vec3 position)
{
    if (visitEffect)
        visitEffect->PlayOutEff(position, creature.Parent(), {});
}

void CreatureOperator::ArrivedWithoutShow(const Callback<>& increment) const
{
    // Counted for itself and for the sparkle it does not get.
    increment();
    if (visitEffect)
        increment();
}

void CreatureOperator::JumpOutCreature(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet, Callback<> onFinish)
{
    if (!hom && !pomlet) {
        if (onFinish)
            onFinish();
        return;
    }
    // Counts only the departures themselves, since PlayDepartureEffect reports to nobody: 2 for
    // two who stand apart, 1 for a joined pair or a single one, with or without sparkles.
    const int count = !hom || !pomlet ? 1 : hom->AttachType() == A::None ? 2 : 1;
    JumpOut(hom, pomlet, Make<Waiter>(count, std::move(onFinish))).Forget();
}

Task<> CreatureOperator::JumpOut(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet, Ref<Waiter> waiter)
{
    const Callback<> increment{waiter, [waiter] { waiter->Increment(); }};
    if (pomlet)
        Tweens::Kill(pomlet->GetNode());
    if (hom) {
        Tweens::Kill(hom->GetNode());
        const A attach = hom->AttachType();
        if (attach == A::None || HeldByHom(attach)) {
            // Noted before OperateOut, so that the effect plays where the avatar stood even if its
            // departure moves the node.
            const Vec3 position = hom->GetNode().LocalPosition();
            if (IslandHomAgent* agent = hom->Agent())
                agent->OperateOut(ActionReason::Fixed, increment);
            else
                increment();
            PlayDepartureEffect(hom->GetNode(), position);
        } else if (!pomlet) {
            increment(); // Its creature is not here to take it away.
        }
    }
    if (!pomlet)
        co_return;
    if (pomlet->AttachType() == A::None) {
        co_await DelayFrames(PairFrames);
        if (!pomlet || pomlet->IsDisposed() || isDestroy)
            co_return;
    }
    // Read after the wait, during which the join may have changed.
    const A attach = pomlet->AttachType();
    if (attach == A::None || CarriesHom(attach)) {
        const Vec3 position = pomlet->GetNode().LocalPosition();
        if (IslandPomletAgent* agent = pomlet->Agent())
            agent->OperateOut(ActionReason::Fixed, increment);
        else
            increment();
        // The effect follows 8 frames after the start of the departure, at the position noted
        // before it. The completion does not wait for it.
        co_await DelayFrames(OutEffectFrames);
        if (isDestroy || pomlet->IsDisposed())
            co_return;
        PlayDepartureEffect(pomlet->GetNode(), position);
    } else if (!hom) {
        increment(); // Its avatar is not here to take it away.
    }
}

} // namespace Verant::Pomlet
