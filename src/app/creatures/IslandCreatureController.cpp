/*
 * Creates, places, moves and removes the creatures of an island: the residents, a mini creature,
 * NPC visitors and a visiting researcher's group. The first `CreateCreatureAsync` builds the
 * residents one after another and ends by making `creatureOperator`, the registry that jumps, hit
 * tests and zoom go through. Whoever arrives before the registry exists is kept in a field and
 * registered at that point. The creature lists are shared with the registry and changed in place,
 * so that both sides see the same members. Groups of visitors leave through a waiter, which counts
 * the exits before the group is taken off the grid and disposed.
 */
#include "app/creatures/IslandCreatureController.h"

#include "app/core/Birthday.h"
#include "app/creatures/CareHom.h"
#include "app/creatures/CarePomlet.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/IslandVisitEffect.h"
#include "app/creatures/mini/IslandMiniPomletAgent.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/field/ICellMap.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr std::string_view OverheadTemplatePath = "UI/Pomlet/Pot/VizirivOverheadCanvas";
/// The hidden shop's creatures wear their own birthday mark.
constexpr int YamiCategory = 30;
/// The plate's canvas in the island's world whatever the size of its creature, and how much larger than the canvas's
/// own units the plate is drawn, so that a name reads at the island's full view.
constexpr float NamePlateWorldScale = 0.01f;
constexpr float NamePlateEnlargement = 2.4f;

/// Kept for the run; loaded again only once the engine has destroyed it.
Ref<Template>& OverheadTemplate()
{
    // Empty until the first load. Callers get a reference, so assigning through it replaces what
    // is kept for the next caller too.
    static Ref<Template> kept;
    return kept;
}

// Covers the head and the arms. Riding and the other types give false, so `Move` can still walk a
// creature attached in those ways.
bool IsHeldByHom(ExternalPomletAttachType type)
{
    using A = ExternalPomletAttachType;
    return type == A::HomHead || type == A::HomHug1 || type == A::HomHug2 || type == A::HomHug3 || type == A::HomHug4;
}

} // namespace

IslandCreatureController::IslandCreatureController(ICellMap& potMap, std::string layerName, float creatureDefaultScale,
                                                   Ref<Node> parent, ISoundHandler* soundHandler, Hooks hooks)
    : potMap(potMap),
      parent(std::move(parent)),
      layerName(std::move(layerName)),
      creatureDefaultScale(creatureDefaultScale),
      soundHandler(soundHandler),
      hooks(std::move(hooks))
{
    // Raised here, so that the island counts as loading from the start. The residents'
    // `CreateCreatureAsync` takes it back as its last step.
    busy->Set(*this, BusyReason::Loading, true);
}

// Taking the creatures off the grid and stopping their agents is the work of `Dispose`, not of the
// destructor.
IslandCreatureController::~IslandCreatureController() = default;

PotCellObject::Announce IslandCreatureController::Announcer()
{
    // Residents and visitors are given this same callback, so one subject carries the position
    // updates of them all.
    return {this, [this](const Ref<ICellObject>& object) { updatePositionSubject.OnNext(object); }};
}

// Makes the residents in sequence, so `pomletList` keeps the order of the parameters, less those
// that could not be made. That order matters: `MainPomlet` takes the first entry. Each `co_await`
// lets other code run in between, so a researcher or a mini creature may arrive before this ends.
Task<> IslandCreatureController::CreateCreatureAsync(
    IslandHom::CreateParameter homCreateParam, std::vector<IslandPomlet::CreateParameter> pomletCreateParams,
    std::vector<IslandRambleMiniPomlet::CreateParameter> mPomletCreateParams, Ref<Template> skillEffectTemplate)
{
    co_await IslandHom::PreloadItemAsync();
    co_await IslandPomlet::PreloadItemAsync();
    hom = co_await IslandHom::CreateSelfAsync(homCreateParam, creatureDefaultScale, parent);
    // The island also fills without an avatar: the creatures are still made, and the registry then
    // gets a null `hom`.
    if (hom) {
        hom->SetSoundHandler(soundHandler);
        hom->SetupCell(layerName, homCreateParam.layerOffset, homCreateParam.position, hooks.isBackground, Announcer(),
                       UnderOrderValue);
        hom->SetSkillEffTemplate(std::move(skillEffectTemplate), parent);
        hom->SetupAgent(potMap);
        hom->Agent()->Start();
    }

    for (IslandPomlet::CreateParameter& param : pomletCreateParams) {
        const Ref<IslandPomlet> pomlet = co_await IslandPomlet::CreateSelfAsync(param, creatureDefaultScale, parent);
        if (!pomlet)
            continue;
        pomlet->SetSoundHandler(soundHandler);
        pomlet->SetFeedingInterface(hooks.islandFeedingController);
        if (hooks.namePlates)
            co_await HangNamePlate(pomlet, param);
        // The order offset of a creature is always 0, whatever its parameter says.
        pomlet->SetupCell(layerName, 0, param.position, hooks.isBackground, Announcer());
        pomlet->SetupAgent(potMap, hooks.isShownBioRecord, hooks.getActionItem, ParkDefines::ScreenType::Normal);
        IslandPomletAgent& agent = *pomlet->Agent();
        // Given before `Start`, so that the agent has the value when it plans its first step.
        agent.UpdateSatiation(param.satiation);
        agent.Start();
        // Joins the agent's state to the island's busy state. `JumpOutPomlet` takes it out again
        // with `Forget` once the creature has gone.
        busy->Follow(*pomlet, agent);
        // Set up for the player's own creatures, and only if the hook is there to hear of it. The
        // callback holds the creature weakly, so that the subscription does not keep alive a
        // creature that has left; `disposables` ends it at the latest in `Dispose`.
        if (param.self && param.wearingItemsUpdated && hooks.pomletItemUpdated)
            disposables.Add(param.wearingItemsUpdated->Subscribe(pomlet, [this, weak = Weak(pomlet)](bool) {
                if (const Ref<IslandPomlet> live = weak.Lock())
                    hooks.pomletItemUpdated(*live);
            }));
        // Added once its cell and agent are set up, so that code walking the list while the next
        // creature loads meets no half-built one.
        pomletList->push_back(pomlet);
    }
    const auto rambleField =
        Make<RambleMiniPomletField>(potMap, layerName, creatureDefaultScale, parent, Announcer(), hooks.getRambleData);
    // Appended to the list that exists already, because the registry is given that same list
    // object further down.
    for (const Ref<IslandRambleMiniPomlet>& ramble : co_await rambleField->CreateAsync(std::move(mPomletCreateParams)))
        rambleMiniPomletList->push_back(ramble);
    const auto effect = Make<IslandVisitEffect>();
    co_await effect->InitAsync();
    // Set after `InitAsync` has ended, so that nobody finds an effect in the field that is still
    // loading.
    visitEffect = effect;
    // Gets `pomletList` itself and not a copy, so creatures that come or go later need no second
    // entry here.
    creatureOperator = Make<CreatureOperator>(
        hom, pomletList, nullptr, std::make_shared<std::vector<Ref<IslandPomlet>>>(), nullptr, nullptr, effect);
    // A researcher who came before the registry existed is registered now.
    if (careHom)
        creatureOperator->AddCareHom(careHom);
    if (!carePomletList->empty())
        creatureOperator->AddCarePomlettes(carePomletList);
    creatureOperator->AddRambleMiniPomlet(rambleMiniPomletList);
    // The same goes for a mini creature that landed while the residents were loading. If the
    // registry was there first, the other `CreateCreatureAsync` has registered it by itself.
    if (miniPomlet)
        creatureOperator->SetMiniPomlet(miniPomlet);
    // Cleared at the very end, since jumps and hit tests need the registry that was made just
    // above.
    busy->Set(*this, BusyReason::Loading, false);
}

Task<> IslandCreatureController::CreateCreatureAsync(IslandMiniPomlet::CreateParameter mPomletCreateParam)
{
    const Ref<IslandMiniPomlet> created =
        co_await IslandMiniPomlet::CreateAsync(mPomletCreateParam, creatureDefaultScale, parent);
    // Tested before the field is assigned, so a failed load leaves the former `miniPomlet` and its
    // action state as they were.
    if (!created)
        co_return;
    created->SetSoundHandler(soundHandler);
    miniPomlet = created;
    // Back to `None`, so that `GoOut` is refused until the new one has reached `FreeWalk`.
    miniPomletCurrentActionState = MiniPomlet::ActionState::None;
    miniPomlet->SetupCell(layerName, mPomletCreateParam.layerOffset, mPomletCreateParam.position, Announcer());
    // It never settles by itself: its walk ends only when it is sent away.
    miniPomlet->SetupAgent(0, potMap, [](const IslandMiniPomlet&) { return false; });
    if (creatureOperator)
        creatureOperator->SetMiniPomlet(miniPomlet);
}

// The field can still point to a mini creature that has been destroyed or disposed. Callers go
// through here and get null for it, so they need a single test.
Ref<IslandMiniPomlet> IslandCreatureController::LandMiniPomlet() const
{
    return miniPomlet && !miniPomlet->IsDestroyed() && !miniPomlet->IsDisposed() ? miniPomlet : nullptr;
}

// Drives the mini creature's visit as a chain in which each step starts the next when it ends:
// `Appear` walks it to the present's place, `DropPresent` plays the drop, and `FreeWalk` hands it
// to its agent. There the chain rests until someone asks for `GoOut`. Each callback comes back
// through this method, so a creature that has gone meanwhile ends the chain at the test for its
// agent.
void IslandCreatureController::StartMiniPomletAction(MiniPomlet::ActionState state)
{
    using State = MiniPomlet::ActionState;
    const Ref<IslandMiniPomlet> mini = LandMiniPomlet();
    IslandMiniPomletAgent* agent = mini ? mini->Agent() : nullptr;
    if (!agent)
        return;
    switch (state) {
    case State::Appear:
        miniPomletCurrentActionState = state;
        agent->OperateMove(ActionReason::Operate, Pot::Define::MiniPomletPresentPosition,
                           AvatarDef::Direction::RIGHT_DOWN,
                           {this, [this] { StartMiniPomletAction(MiniPomlet::ActionState::DropPresent); }}, {}, true);
        return;
    case State::DropPresent:
        miniPomletCurrentActionState = state;
        agent->OperateAnimation(ActionReason::Operate, IslandMiniPomlet::AnimationType::DropPresent,
                                {this, [this] { StartMiniPomletAction(MiniPomlet::ActionState::FreeWalk); }}, {});
        return;
    case State::FreeWalk:
        miniPomletCurrentActionState = state;
        agent->Start();
        return;
    case State::GoOut:
        // A `GoOut` during `Appear` or `DropPresent` is dropped, not queued, so the present is not
        // skipped. A second `GoOut` is dropped as well, since the state has left `FreeWalk` by
        // then.
        if (miniPomletCurrentActionState != State::FreeWalk)
            return;
        miniPomletCurrentActionState = state;
        // Runs as `Fixed`, a reason that `IsOperableReason` refuses, so the player's operations do
        // not cut the exit short. The steps before it run as `Operate`.
        agent->OperateOut(ActionReason::Fixed, {});
        return;
    case State::None:
        return;
    }
}

bool IslandCreatureController::TryGetHitMiniPomlet(const Camera& camera, Vec2 screenPoint) const
{
    const Ref<IslandMiniPomlet> mini = LandMiniPomlet();
    return mini && mini->IsHit(camera, screenPoint);
}

// Visitors

Task<> IslandCreatureController::CreateNpcHomAsync(IslandHom::CreateParameter createParameter)
{
    if (npcHom) {
        // Off the grid first, so that no move or tap reaches the one that goes.
        potMap.RemoveCellObject(*npcHom);
        npcHom->Dispose();
        // Null while the next visitor loads, so that whoever looks in the meantime finds nobody
        // instead of a disposed avatar.
        npcHom = nullptr;
    }
    npcHom = co_await IslandHom::CreateSelfAsync(createParameter, creatureDefaultScale, parent);
    if (!npcHom)
        co_return;
    npcHom->SetSoundHandler(soundHandler);
    npcHom->SetupCell(layerName, createParameter.layerOffset, createParameter.position, hooks.isBackground, Announcer(),
                      UnderOrderValue);
    npcHom->SetupAgent(potMap);
    npcHom->Agent()->Start();
    // Kept hidden until `EnterNpcAsync` brings it in.
    npcHom->SetActive(false);
    // Forced out, because the value may be true already: when one visitor replaces another, no
    // false comes in between, and observers would otherwise miss the new one.
    npcHomObserver.SetValueAndForceNotify(true);
}

// Makes the visitor's creatures, then settles how the first one and the avatar come in together.
// `npcHom` has to be made before, as both the filter for riding and the attachment read it. The
// result stays in `npcAttachType`, which decides in `EnterNpcAsync` and `OutNpcAsync` who gets a
// jump of its own.
Task<> IslandCreatureController::CreateNpcPomlettesAsync(std::vector<IslandPomlet::CreateParameter> createParameters,
                                                         PomNpcAppearanceType appearanceType)
{
    for (IslandPomlet::CreateParameter& param : createParameters) {
        const Ref<IslandPomlet> pomlet = co_await IslandPomlet::CreateSelfAsync(param, creatureDefaultScale, parent);
        if (!pomlet)
            continue; // Its species is the server's: one this client cannot draw is left out.
        pomlet->SetSoundHandler(soundHandler);
        pomlet->isNpc = true;
        pomlet->SetupCell(layerName, 0, param.position, hooks.isBackground, Announcer());
        // Gets no record or item hooks, unlike a resident, and its agent is not started here.
        pomlet->SetupAgent(potMap, {}, {}, ParkDefines::ScreenType::Normal);
        pomlet->SetActive(false);
        npcPomletList.push_back(pomlet);
    }
    if (npcPomletList.empty())
        co_return;

    // The first creature's configs alone are looked at, and the one choice then holds for the
    // entrance and exit of the whole group.
    const Ref<IslandPomlet> first = npcPomletList.front();
    using A = ExternalPomletAttachType;
    // A list of its own, as the `Random` case erases from it and the creature's configs must stay
    // whole.
    std::vector<AttachConfig> configs = first->AttachConfigs();
    std::optional<AttachConfig> chosen;
    // Takes the first match in list order. Without a match `chosen` stays empty, which becomes
    // `None` below.
    const auto firstOf = [&](auto accept) {
        const auto found = std::ranges::find_if(
            configs, [&](const AttachConfig& config) { return accept(static_cast<A>(config.type)); });
        if (found != configs.end())
            chosen = *found;
    };
    switch (appearanceType) {
    case PomNpcAppearanceType::Random:
        // Riding is struck out only if there is an avatar and it cannot ride: from `None`,
        // `HomHead` and `RidePomlet` the first two are left to pick from.
        if (npcHom && !npcHom->CanRidePomlet())
            std::erase_if(configs, [](const AttachConfig& config) {
                return config.type == static_cast<int>(A::RidePomlet) ||
                       config.type == static_cast<int>(A::RidePomlet2);
            });
        // The erasing above may have left nothing, and a pick needs at least one entry.
        if (!configs.empty())
            chosen = Random::Shared().Pick(configs);
        break;
    case PomNpcAppearanceType::Individual:
        firstOf([](A type) { return type == A::None; });
        break;
    case PomNpcAppearanceType::Carry:
        firstOf([](A type) {
            return type == A::HomHug1 || type == A::HomHug2 || type == A::HomHug3 || type == A::HomHug4;
        });
        break;
    }
    // With nothing chosen the type is `None`: the avatar and the creatures each come in by
    // themselves, and no attachment is made.
    npcAttachType = chosen ? static_cast<A>(chosen->type) : A::None;
    if (chosen)
        CreatureOperator::SetupPomletHomAttach(npcHom, first, *chosen);
}

// True for the types in which the avatar goes along with its creature. It then gets no jump of its
// own and is shown or counted straight away. `None` and the types held by the avatar give false.
bool IslandCreatureController::NpcLedByPomlet() const
{
    using A = ExternalPomletAttachType;
    return npcAttachType == A::Pomlet || npcAttachType == A::RidePomlet || npcAttachType == A::RidePomlet2 ||
           npcAttachType == A::Pomlet2;
}

void IslandCreatureController::EnterNpc(Callback<> onFinish)
{
    // One count for each creature and one for the avatar, whether or not there is one: two
    // creatures make 3. `EnterNpcAsync` therefore has to report once for each, by an animation's
    // end or at once, or the waiter would not reach its count.
    const int count = static_cast<int>(npcPomletList.size()) + 1;
    EnterNpcAsync(Make<CreatureOperator::Waiter>(count, std::move(onFinish))).Forget();
}

Task<> IslandCreatureController::EnterNpcAsync(Ref<CreatureOperator::Waiter> waiter)
{
    // The lambda holds the waiter, which keeps it alive until the last animation has reported,
    // long after this coroutine has ended.
    const Callback<> increment{waiter, [waiter] { waiter->Increment(); }};
    // Creatures jump in by themselves when nothing binds them to the avatar or when they lead it.
    // Otherwise the avatar brings them.
    const bool apart = npcAttachType == ExternalPomletAttachType::None || NpcLedByPomlet();
    for (const Ref<IslandPomlet>& pomlet : std::vector(npcPomletList)) {
        if (apart && pomlet)
            pomlet->PlayEnter(pomlet->GetDirection(), increment);
        else
            increment(); // It comes in its visitor's arms.
    }
    co_await DelayFrames(13);
    // The list is read again after the wait, so creatures that `RemoveNpc` took away meanwhile are
    // not shown.
    for (const Ref<IslandPomlet>& pomlet : std::vector(npcPomletList))
        if (pomlet)
            pomlet->SetActive(true);
    if (!npcHom || NpcLedByPomlet()) {
        if (npcHom)
            npcHom->SetActive(true);
        // No animation reports for the avatar in this branch, so its count is given by hand, also
        // when there is no avatar.
        increment();
    } else {
        npcHom->PlayEnter(npcHom->GetDirection(), increment);
    }
}

void IslandCreatureController::OutNpc(Callback<> onFinish)
{
    const int count = static_cast<int>(npcPomletList.size()) + 1;
    // `RemoveNpc` waits for the last exit, so that nobody is disposed in the middle of a jump.
    // `onFinish` is passed through it and runs when the visitors are gone.
    OutNpcAsync(Make<CreatureOperator::Waiter>(count, Callback<>{this, [this, onFinish] { RemoveNpc(onFinish); }}))
        .Forget();
}

Task<> IslandCreatureController::OutNpcAsync(Ref<CreatureOperator::Waiter> waiter)
{
    const Callback<> increment{waiter, [waiter] { waiter->Increment(); }};
    // The order is the reverse of the entrance: the avatar goes first and the creatures follow 13
    // frames later. An avatar that is led has no jump of its own and counts at once.
    if (npcHom && !NpcLedByPomlet())
        npcHom->PlayOut(increment);
    else
        increment();
    co_await DelayFrames(13);
    const bool apart = npcAttachType == ExternalPomletAttachType::None || NpcLedByPomlet();
    for (const Ref<IslandPomlet>& pomlet : std::vector(npcPomletList)) {
        // A creature in the avatar's arms leaves with it, so it has nothing to play. It still
        // counts, as does an empty entry, because the total was taken from the size of the list.
        if (apart && pomlet)
            pomlet->PlayOut(increment);
        else
            increment();
    }
}

void IslandCreatureController::PlayNpcAnimation(IslandHom::AnimationType type, bool loop, Callback<> onFinish)
{
    // A flow that waits for the cheer goes on even when the visitor has gone meanwhile.
    if (!npcHom || npcHom->IsDisposed()) {
        if (onFinish)
            onFinish();
        return;
    }
    npcHom->PlayAnimation(type, loop, std::move(onFinish));
}

// Takes the whole group off the grid before disposing any of it, so that no lookup by cell meets a
// visitor that is half gone. The callback comes last, when the fields are empty and observers have
// been told, so it may bring in the next visitor.
void IslandCreatureController::RemoveNpc(Callback<> onFinish)
{
    if (npcHom)
        potMap.RemoveCellObject(*npcHom);
    for (const Ref<IslandPomlet>& pomlet : npcPomletList)
        if (pomlet)
            potMap.RemoveCellObject(*pomlet);
    if (npcHom)
        npcHom->Dispose();
    npcHom = nullptr;
    npcHomObserver.SetValueAndForceNotify(false);
    // The exchange empties the member before the loop starts, so that whatever a `Dispose` sets
    // off finds no visitors listed any more.
    for (const Ref<IslandPomlet>& pomlet : std::exchange(npcPomletList, {}))
        if (pomlet)
            pomlet->Dispose();
    if (onFinish)
        onFinish();
}

// The visiting researcher

Task<> IslandCreatureController::CreateCareHomAsync(IslandHom::CreateParameter createParameter,
                                                    Ref<Template> skillEffect)
{
    if (careHom) {
        // Off the grid and out of the registry first, so that no move, tap or jump reaches the one that goes.
        potMap.RemoveCellObject(*careHom);
        if (creatureOperator) {
            // This drops the researcher's creatures along with the researcher. Those stay on the
            // island here, so they are added again right after.
            creatureOperator->RemoveCareCreatures();
            if (!carePomletList->empty())
                creatureOperator->AddCarePomlettes(carePomletList);
        }
        careHom->Dispose();
        careHom = nullptr;
    }
    careHom = co_await CareHom::CreateSelfAsync(createParameter, creatureDefaultScale, parent);
    if (!careHom)
        co_return;
    careHom->SetSoundHandler(soundHandler);
    careHom->SetupCell(layerName, createParameter.layerOffset, createParameter.position, hooks.isBackground,
                       Announcer(), UnderOrderValue);
    // Passes the template on without giving it up, since the next call still needs it and moves it
    // away.
    careHom->SetSkillEffect(skillEffect);
    careHom->SetSkillEffTemplate(std::move(skillEffect), parent);
    careHom->SetupAgent(potMap);
    careHom->Agent()->Start();
    careHom->SetActive(false);
    // If the registry does not exist yet, the residents' `CreateCreatureAsync` finds `careHom` in
    // its field and adds it.
    if (creatureOperator)
        creatureOperator->AddCareHom(careHom);
    careHomObserver.SetValueAndForceNotify(true);
}

// Sets these creatures up much like residents, with record and item hooks and a satiation, but
// hidden and with agents that are not started here. They are appended to what the list holds
// already.
Task<> IslandCreatureController::CreateCarePomlettesAsync(std::vector<IslandPomlet::CreateParameter> createParameters)
{
    for (IslandPomlet::CreateParameter& param : createParameters) {
        const Ref<CarePomlet> pomlet = co_await CarePomlet::CreateSelfAsync(param, creatureDefaultScale, parent);
        if (!pomlet)
            continue; // A species that this client cannot draw stays away.
        pomlet->SetSoundHandler(soundHandler);
        pomlet->SetupCell(layerName, 0, param.position, hooks.isBackground, Announcer());
        pomlet->SetupAgent(potMap, hooks.isShownBioRecord, hooks.getActionItem, ParkDefines::ScreenType::Normal);
        pomlet->Agent()->UpdateSatiation(param.satiation);
        pomlet->SetActive(false);
        carePomletList->push_back(pomlet);
    }
    // The registry keeps this very list, so that it sees the researcher's creatures leave.
    if (creatureOperator && !carePomletList->empty())
        creatureOperator->AddCarePomlettes(carePomletList);
}

void IslandCreatureController::JumpInCareCreatures(Callback<> onFinish)
{
    const Ref<IslandPomlet> first = carePomletList->empty() ? nullptr : carePomletList->front();
    // The researcher jumps in with the first creature of the list, or alone if there is none.
    // Without a registry the callback runs at once, so that a flow waiting for the jump goes on.
    if (creatureOperator)
        creatureOperator->JumpInCreature(careHom, first, std::move(onFinish), false);
    else if (onFinish)
        onFinish();
}

void IslandCreatureController::JumpOutCareCreatures(Callback<> onFinish)
{
    const int count = static_cast<int>(carePomletList->size()) + 1;
    // Counts as `OutNpc` does: one for the researcher and one for each creature, so three
    // creatures make 4. The removal runs when the last of them has reported.
    JumpOutCareAsync(
        Make<CreatureOperator::Waiter>(count, Callback<>{this, [this, onFinish] { RemoveCareCreatures(onFinish); }}))
        .Forget();
}

Task<> IslandCreatureController::JumpOutCareAsync(Ref<CreatureOperator::Waiter> waiter)
{
    const Callback<> increment{waiter, [waiter] { waiter->Increment(); }};
    if (careHom)
        careHom->PlayOut(increment);
    else
        increment();
    co_await DelayFrames(13);
    for (const Ref<IslandPomlet>& pomlet : std::vector(*carePomletList)) {
        // A creature may have been disposed during the wait. It has no jump left that could
        // report, so it is counted here.
        if (pomlet && !pomlet->IsDisposed())
            pomlet->PlayOut(increment);
        else
            increment();
    }
}

void IslandCreatureController::RemoveCareCreatures(Callback<> onFinish)
{
    if (careHom)
        potMap.RemoveCellObject(*careHom);
    for (const Ref<IslandPomlet>& pomlet : *carePomletList)
        if (pomlet)
            potMap.RemoveCellObject(*pomlet);
    if (careHom)
        careHom->Dispose();
    careHom = nullptr;
    careHomObserver.SetValueAndForceNotify(false);
    // Empties the vector in place and keeps the list object, because the registry holds the same
    // one and must see the creatures leave. The registry is told after that, and the caller last
    // of all.
    for (const Ref<IslandPomlet>& pomlet : std::exchange(*carePomletList, {}))
        if (pomlet)
            pomlet->Dispose();
    if (creatureOperator)
        creatureOperator->RemoveCareCreatures();
    if (onFinish)
        onFinish();
}

// The main creature is simply the first of the list, so it depends on the order in which the
// residents were made. Taps on the field, `Move` and the two play methods act on it alone.
Ref<IslandPomlet> IslandCreatureController::MainPomlet() const
{
    return pomletList->empty() ? nullptr : pomletList->front();
}

// Gives null for a uid that nobody on the island has. The jump methods hand that null on to the
// registry as it is.
Ref<IslandPomlet> IslandCreatureController::FindPomlet(const std::string& uid) const
{
    for (const Ref<IslandPomlet>& pomlet : *pomletList)
        if (pomlet && pomlet->PomletUid() == uid)
            return pomlet;
    return nullptr;
}

// Lets the island live by itself again. A creature in a scripted or care step, or one with an
// action still playing, is left alone so that it can finish. The avatar is started without such a
// test.
void IslandCreatureController::StartAgent()
{
    if (hom && hom->Agent())
        hom->Agent()->Start();
    for (const Ref<IslandPomlet>& pomlet : std::vector(*pomletList)) {
        IslandPomletAgent* agent = pomlet ? pomlet->Agent() : nullptr;
        if (agent && agent->Operable() && !agent->IsPomletActionPlaying())
            agent->Start();
    }
    StartRambleMiniPomletAgents();
}

void IslandCreatureController::StartRambleMiniPomletAgents()
{
    for (const Ref<IslandRambleMiniPomlet>& ramble : std::vector(*rambleMiniPomletList))
        if (IslandRambleMiniPomletAgent* agent = ramble ? ramble->Agent() : nullptr; agent && agent->Operable())
            agent->Start();
}

void IslandCreatureController::StartAgentExcludeSpecifyPomlets(const std::vector<Ref<IslandPomlet>>& excluded)
{
    if (hom && hom->Agent())
        hom->Agent()->Start();
    for (const Ref<IslandPomlet>& pomlet : std::vector(*pomletList)) {
        if (!pomlet || !pomlet->Agent())
            continue;
        // Compares uids and not references, so a different object for the same creature excludes
        // it too. Empty entries match nobody. Those not excluded are started without the tests
        // that `StartAgent` makes.
        const bool skip = std::ranges::any_of(excluded, [&](const Ref<IslandPomlet>& other) {
            return other && other->PomletUid() == pomlet->PomletUid();
        });
        if (!skip)
            pomlet->Agent()->Start();
    }
    StartRambleMiniPomletAgents();
}

void IslandCreatureController::PomletTapped(IslandPomlet& pomlet)
{
    IslandPomletAgent* agent = pomlet.Agent();
    if (!agent || !agent->Operable())
        return;
    // The agent goes back to its own plans when the animation ends by itself. The cancel callback
    // is empty: whoever cancels decides what comes next.
    agent->OperateAnimation(ActionReason::Operate, PomletAnimationType::Unique, {agent, [agent] { agent->Start(); }},
                            {});
}

// Sends the main creature to a tapped place. The checks go from the island to the place to the
// creature, and the first that fails ends the tap without effect. On arrival the creature plays
// `Idle`, and then `StartAgent` sets the whole island going again.
void IslandCreatureController::FieldTapped(CellPosition cell)
{
    if (!busy->Operable().Value())
        return;
    // A tap out in the sky is no place to walk to; one on the grass by the rim, where nobody stands, sends the
    // creature as near to it as it may go.
    if (!potMap.IsOnGround(cell.x, cell.y)) {
        const Vec3 tapped = Cell::ToScreenSpace(cell.x, cell.y, 0);
        if (!potMap.IsOnDrawnGround(tapped))
            return;
        // From here on a tap by the rim is treated like one on the ground, with the nearest ground
        // cell in its place.
        cell = Cell(potMap.NearestOnGround(tapped)).Position();
    }
    const Ref<IslandPomlet> main = MainPomlet();
    // A missing main creature passes this test, but `Move` then returns without doing anything.
    if (main && main->Agent() && (main->Agent()->IsPomletActionPlaying() || !main->CanMove()))
        return;
    Move(ActionReason::Operate, GetTargetCell(cell),
         {this, [this] {
              PlayAgentAnimation(ActionReason::SoloRandom, PomletAnimationType::Idle,
                                 {this, &IslandCreatureController::StartAgent});
          }});
}

// Accepts a cell that lies on the grid and has no object on it, so a tap on an occupied cell does
// not send the creature into what stands there. `IsValid` comes first, so that the map is not
// asked about a cell outside the grid.
CellPosition IslandCreatureController::GetTargetCell(CellPosition cell)
{
    return potMap
        .SearchValidCell(Cell(cell),
                         [this](int x, int y) { return Cell::IsValid(x, y) && !potMap.GetCellObject(x, y); })
        .Position();
}

void IslandCreatureController::Move(ActionReason reason, CellPosition target, Callback<> onFinish)
{
    const Ref<IslandPomlet> main = MainPomlet();
    // A creature on the avatar's head or in its arms does not walk by itself, so the request is
    // dropped.
    if (!main || !main->Agent() || IsHeldByHom(main->AttachType()))
        return;
    const float to = Cell::ToScreenSpace(target).x;
    const float from = Cell::ToScreenSpace(main->GetCellPosition()).x;
    // Compares places on the screen and not cells, because left and right are meant as the player
    // sees them. A target straight above or below counts as left: from x 100, a target at 100
    // gives `LEFT_DOWN` and one at 101 `RIGHT_DOWN`.
    const auto direction = to <= from ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN;
    main->Agent()->OperateMove(reason, target, direction, std::move(onFinish), {});
}

// Plays through the agent, as a step with a reason, so the rules for operating apply while it
// runs. With `None` or without an agent it calls back at once, so that a flow built on the
// callback goes on.
void IslandCreatureController::PlayAgentAnimation(ActionReason reason, PomletAnimationType type, Callback<> onFinish)
{
    const Ref<IslandPomlet> main = MainPomlet();
    if (type == PomletAnimationType::None || !main || !main->Agent()) {
        if (onFinish)
            onFinish();
        return;
    }
    main->Agent()->OperateAnimation(reason, type, std::move(onFinish), {});
}

void IslandCreatureController::PlayAnimation(PomletAnimationType type, bool loop, Callback<> onFinish)
{
    const Ref<IslandPomlet> main = MainPomlet();
    if (type == PomletAnimationType::None || !main) {
        if (onFinish)
            onFinish();
        return;
    }
    // The animation is played past the agent, so the agent is stopped first and cannot start a
    // step over it. Nothing here starts it again: that is left to the caller, for instance with
    // `StartAgent`.
    if (main->Agent())
        main->Agent()->Stop();
    main->PlayAnimation(type, loop, std::move(onFinish));
}

// Brings in the avatar together with the named creature. It needs the registry, so it has an
// effect only once the residents have been made. The variants below pass null for the one that is
// to stay out of the jump.
void IslandCreatureController::JumpInMyCreature(const std::string& pomletUid, Callback<> onFinish)
{
    if (creatureOperator)
        creatureOperator->JumpInCreature(hom, FindPomlet(pomletUid), std::move(onFinish), false);
}

void IslandCreatureController::JumpInPomlet(const std::string& pomletUid, Callback<> onFinish)
{
    if (creatureOperator)
        creatureOperator->JumpInCreature(nullptr, FindPomlet(pomletUid), std::move(onFinish), false);
}

void IslandCreatureController::JumpOutMyCreature(const std::string& pomletUid, Callback<> onFinish)
{
    if (creatureOperator)
        creatureOperator->JumpOutCreature(hom, FindPomlet(pomletUid), std::move(onFinish));
}

void IslandCreatureController::JumpOutPomlet(const std::string& pomletUid, Callback<> onFinish)
{
    if (!creatureOperator)
        return;
    // Looked up before the jump and held by the callback, because the creature may have left the
    // list by the time it ends, and its uid would then find nobody.
    const Ref<IslandPomlet> leaving = FindPomlet(pomletUid);
    // Going out, the creature was busy with its jump; once gone, it holds the island up no more.
    creatureOperator->JumpOutCreature(nullptr, leaving, {this, [this, leaving, onFinish] {
                                                             if (leaving)
                                                                 busy->Forget(*leaving);
                                                             if (onFinish)
                                                                 onFinish();
                                                         }});
}

void IslandCreatureController::JumpOutHom(Callback<> onFinish)
{
    if (creatureOperator)
        creatureOperator->JumpOutCreature(hom, nullptr, std::move(onFinish));
}

Ref<PotCellObject> IslandCreatureController::TryGetHitCreature(const Camera& camera, Vec2 screenPoint) const
{
    return creatureOperator ? creatureOperator->TryGetHitCreature(camera, screenPoint) : nullptr;
}

Ref<PotCellObject> IslandCreatureController::TryGetHitParentCreature(const Camera& camera, Vec2 screenPoint) const
{
    return creatureOperator ? creatureOperator->TryGetHitParentCreature(camera, screenPoint) : nullptr;
}

Ref<IslandPomlet> IslandCreatureController::TryGetHitPomlet(const Camera& camera, Vec2 screenPoint) const
{
    return creatureOperator ? creatureOperator->TryGetHitPomlet(camera, screenPoint) : nullptr;
}

// Loads the template when there is none or the kept one was destroyed; if the load gives nothing,
// the next call tries again. What it returns is the root of the template itself, not a plate to
// show: `HangNamePlate` makes the instance.
Task<Ref<VizirivOverhead>> IslandCreatureController::LoadOverheadTemplateAsync()
{
    Ref<Template>& kept = OverheadTemplate();
    if (!kept || kept->IsDestroyed())
        kept = Resources::TryLoad<Template>(OverheadTemplatePath);
    co_return kept ? kept->Root<VizirivOverhead>() : nullptr;
}

Task<Ref<VizirivOverhead>> IslandCreatureController::HangNamePlate(Ref<IslandPomlet> pomlet,
                                                                   IslandPomlet::CreateParameter param)
{
    const Ref<VizirivOverhead> found = co_await LoadOverheadTemplateAsync();
    const Ref<Template>& prefab = OverheadTemplate();
    // The creature may have been disposed while the template was loading. It then gets no plate.
    if (!found || !prefab || !pomlet || pomlet->IsDisposed())
        co_return nullptr;
    const Ref<VizirivOverhead> plate = prefab->Instantiate<VizirivOverhead>(Ref<Node>(&pomlet->GetNode()));
    // The day is judged with the time zone given in the parameter. Without a birth date there is
    // no mark.
    const bool birthday = param.birthDate && Birthday::IsBirthday(*param.birthDate, param.timeZone);
    plate->Initialize(param.name, 0, param.self ? 0 : 1, birthday, param.pomletCategory == YamiCategory,
                      pomlet->FeedScale());
    // One size over creatures big and small, so that every name reads alike.
    if (const float parentScale = pomlet->GetNode().WorldScale().x; parentScale > 0)
        plate->GetNode().SetLocalScale(Vec3(NamePlateWorldScale / parentScale));
    // The root has just been brought to 0.01 in the world: under a creature scaled 0.5 its local
    // scale is 0.02. The enlargement goes on its children instead, so one at scale 1 ends at 2.4
    // and the root keeps its computed size.
    for (const Ref<Node>& point : plate->GetNode().Children())
        point->SetLocalScale(point->LocalScale() * NamePlateEnlargement);
    // A tall hat, or an ear as it moves, would reach into the plate: the plate floats above them.
    plate->KeepAboveCreature();
    plate->SetSortOrder();
    // Handed over once its size, height and order are set, so the creature does not get an
    // unfinished plate.
    pomlet->SetOverheadUI(plate);
    co_return plate;
}

void IslandCreatureController::OnZoom(float zoomScale)
{
    if (creatureOperator)
        creatureOperator->OnZoom(zoomScale);
}

void IslandCreatureController::DisableNamePlate()
{
    for (const Ref<IslandPomlet>& pomlet : std::vector(*pomletList))
        if (pomlet)
            pomlet->FadeOutName();
}

void IslandCreatureController::ShowLevelUp(const std::string& pomletUid, int level)
{
    if (const Ref<IslandPomlet> pomlet = FindPomlet(pomletUid))
        pomlet->ShowLevelUp(level);
}

void IslandCreatureController::SetActiveOverhead(bool active)
{
    if (creatureOperator)
        creatureOperator->SetActiveOverhead(active);
}

namespace {

// What the preload below covers for each resident creature. A type that is not in the list is not
// loaded ahead by it.
const std::vector<PomletAnimationType> PreloadPomletAnimations{
    PomletAnimationType::Idle,     PomletAnimationType::Walk,      PomletAnimationType::Eat,
    PomletAnimationType::DD,       PomletAnimationType::Shower,    PomletAnimationType::Unique,
    PomletAnimationType::Unique2,  PomletAnimationType::PinchLoop, PomletAnimationType::Flying,
    PomletAnimationType::FlyingIn, PomletAnimationType::FlyingOut,
};

using HomAnimation = Diz::AnimationTypeExtend;
const std::vector<HomAnimation> PreLoadRovUdizodoves{
    HomAnimation::Idle1, HomAnimation::Idle2, HomAnimation::Idle3, HomAnimation::Pick1, HomAnimation::Pom1,
    HomAnimation::Pom2,  HomAnimation::Pom3,  HomAnimation::Pom4,  HomAnimation::Pom5,  HomAnimation::Pom6,
    HomAnimation::Pom7,  HomAnimation::Pom8,  HomAnimation::Pom9,  HomAnimation::Pom10, HomAnimation::Pom11,
    HomAnimation::Pom12, HomAnimation::Pom13, HomAnimation::Pom14, HomAnimation::Pom15, HomAnimation::Npc1,
    HomAnimation::Npc2,
};

using RambleAnimation = RambleMiniPomlet::AnimationType;
const std::vector<RambleAnimation> PreLoadRambleMiniPomletAnimations{
    RambleAnimation::Idle,      RambleAnimation::Walk,     RambleAnimation::PinchIn,
    RambleAnimation::PinchLoop, RambleAnimation::PinchOut,
};

} // namespace

// Loads clips ahead in three stages: the avatar alone, then the creatures together, then the
// ramblers together. Each stage is awaited before the next is gathered, and whoever has no entity
// or animation is passed over. Visitors, the researcher's group and the mini creature are not part
// of it.
Task<> IslandCreatureController::PreloadAnimationAsync()
{
    if (hom && hom->Entity() && hom->Entity()->Animation())
        co_await hom->Entity()->Animation()->PreloadAsync(PreLoadRovUdizodoves);
    std::vector<Task<>> pomlets;
    for (const Ref<IslandPomlet>& pomlet : std::vector(*pomletList))
        if (pomlet && pomlet->Entity() && pomlet->Entity()->Animation())
            pomlets.push_back(pomlet->Entity()->Animation()->PreloadAsync(PreloadPomletAnimations));
    co_await WhenAll(std::move(pomlets));
    std::vector<Task<>> rambles;
    for (const Ref<IslandRambleMiniPomlet>& ramble : std::vector(*rambleMiniPomletList))
        if (ramble && ramble->Entity() && ramble->Entity()->Animation())
            rambles.push_back(ramble->Entity()->Animation()->PreloadAsync(PreLoadRambleMiniPomletAnimations));
    co_await WhenAll(std::move(rambles));
}

void IslandCreatureController::Dispose()
{
    // Comes first, so that the registry knows of the teardown before any creature goes.
    if (creatureOperator)
        creatureOperator->SetIsDestroy(true);
    if (hom) {
        // The agent stops before its creature leaves the grid and is disposed, so that no running
        // step moves or animates one that is gone. The residents below go in the same order.
        if (hom->Agent())
            hom->Agent()->Stop();
        potMap.RemoveCellObject(*hom);
        hom->Dispose();
    }
    // Empties the shared list in place before the loop, so the registry has no disposed creature
    // left to find in it.
    for (const Ref<IslandPomlet>& pomlet : std::exchange(*pomletList, {})) {
        if (!pomlet)
            continue;
        if (pomlet->Agent())
            pomlet->Agent()->Stop();
        potMap.RemoveCellObject(*pomlet);
        pomlet->Dispose();
    }
    if (npcHom)
        npcHom->Dispose();
    npcHom = nullptr;
    for (const Ref<IslandPomlet>& pomlet : std::exchange(npcPomletList, {}))
        if (pomlet)
            pomlet->Dispose();
    if (careHom)
        careHom->Dispose();
    careHom = nullptr;
    for (const Ref<IslandPomlet>& pomlet : std::exchange(*carePomletList, {}))
        if (pomlet)
            pomlet->Dispose();
    if (miniPomlet) {
        potMap.RemoveCellObject(*miniPomlet);
        miniPomlet->Dispose();
    }
    for (const Ref<IslandRambleMiniPomlet>& ramble : std::exchange(*rambleMiniPomletList, {})) {
        if (!ramble)
            continue;
        potMap.RemoveCellObject(*ramble);
        ramble->Dispose();
    }
    // Ends what was subscribed for the residents, such as the callbacks for worn items, which
    // capture `this` and must not run once the controller is gone.
    disposables.Clear();
}

} // namespace Verant::Pomlet
