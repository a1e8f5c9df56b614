/*
 * Fills a visited island with its figures, joins avatars to their creatures, decides when the
 * visitor may act, and clears it all away again. CreateCreatureAsync makes the owner's figures
 * first, then the visitor's through the controller in `mine`, and hands both to creatureOperator,
 * which answers the hit tests and plays the jumps. CreatePairCreatureAsync can add the partner's
 * figures once that operator exists. Steps on cells flow into updatePositionSubject, while the
 * reasons that hold the visitor back gather in `busy`, which FieldTapped asks before it passes a
 * tap on.
 */
#include "app/visit/PotVisitCreatureController.h"

#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/IslandVisitEffect.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

#include "common/common_simpleinfo.pb.h"

namespace Verant::Pomlet {

namespace {

/// How many cells along each axis the visitor's creature keeps from the owner's, so that neither stands over the other.
constexpr int KeepApartCells = 5;
/// How many cells are drawn before a cell beside an owner's creature will do.
constexpr int TriesToStandApart = 400;

} // namespace

PotVisitCreatureController::PotVisitCreatureController(ICellMap& potMap, std::string layerName,
                                                       float creatureDefaultScale, Ref<Node> parent,
                                                       ISoundHandler* soundHandler, Hooks hooks)
    : potMap(potMap),
      layerName(std::move(layerName)),
      creatureDefaultScale(creatureDefaultScale),
      parent(std::move(parent)),
      soundHandler(soundHandler),
      hooks(std::move(hooks))
{
    // Loading is set under this controller as key before a creature exists and is lifted in the
    // last line of CreateCreatureAsync, so a tap that comes while figures are still being made is
    // dropped.
    busy->Set(*this, BusyReason::Loading, true);
}

PotVisitCreatureController::~PotVisitCreatureController() = default;

Task<> PotVisitCreatureController::CreateCreatureAsync(
    IslandHom::CreateParameter othersHomParameter, std::vector<IslandPomlet::CreateParameter> othersPomlets,
    std::vector<std::shared_ptr<const ::common::SimplePomletInfo>> othersInfo,
    std::vector<IslandRambleMiniPomlet::CreateParameter> rambleParameters, IslandHom::CreateParameter myHomParameter,
    std::optional<IslandPomlet::CreateParameter> myPomletParameter, Ref<Template> homSkillEffect, Attach attach,
    ICellMap::Validator standingCell)
{
    const PotCellObject::Announce announce = Announcer();
    othersHom = co_await CreateOthersHomAsync(othersHomParameter);
    for (std::size_t index = 0; index < othersPomlets.size(); ++index) {
        const IslandPomlet::CreateParameter& param = othersPomlets[index];
        const Ref<IslandPomlet> pomlet = co_await IslandPomlet::CreateAsync(param, creatureDefaultScale, parent);
        if (!pomlet)
            continue; // A species that this client cannot draw stays away.
        pomlet->SetSoundHandler(soundHandler);
        pomlet->SetupCell(layerName, 0, param.position, hooks.isBackground, announce);
        // The lines below use Agent() without a null check, so the agent has to be set up before
        // satiation is passed on and the creature is started.
        pomlet->SetupAgent(potMap, hooks.isShownBioRecord, hooks.getActionItem, ParkDefines::ScreenType::Normal);
        pomlet->Agent()->UpdateSatiation(param.satiation);
        pomlet->Agent()->Start();
        othersPomletList->push_back(pomlet);
        co_await IslandCreatureController::HangNamePlate(pomlet, param);
        // `index` counts the parameters, not the creatures made. If entry 0 cannot be drawn, the
        // creature of entry 1 still gets othersInfo[1], although it is the first in
        // othersPomletList. When othersInfo is the shorter list, the creatures past its end have
        // no entry and GetOthersPomletInfo returns null for them.
        if (index < othersInfo.size())
            othersPomletInfoMap[pomlet.Get()] = othersInfo[index];
    }

    // The owner's ramble items bring their creatures, which wander at once.
    const auto rambleField =
        Make<RambleMiniPomletField>(potMap, layerName, creatureDefaultScale, parent, announce, hooks.getRambleData);
    for (const Ref<IslandRambleMiniPomlet>& ramble : co_await rambleField->CreateAsync(std::move(rambleParameters)))
        rambleMiniPomletList->push_back(ramble);

    // The visitor's pair stands on a free cell away from the owner's creatures: where they came and where they have
    // walked since, and not beside them, where one would be drawn over the other. On an island too crowded for that,
    // a cell of its own does.
    std::vector<IslandPomlet::CreateParameter> myPomlets;
    if (myPomletParameter) {
        std::vector<glm::ivec2> taken;
        for (const auto& other : othersPomlets)
            taken.push_back(other.position);
        for (const Ref<IslandPomlet>& other : *othersPomletList)
            if (other)
                taken.emplace_back(other->GetCellPosition());
        // The count goes down only for cells that standingCell accepts, as the validator returns
        // before reaching it otherwise. The first 400 such cells must pass the distance test; from
        // the next one on `apart` is simply true.
        int triesApart = TriesToStandApart;
        const Cell free = potMap.GetRandomValidCell([&](int x, int y) {
            if (standingCell && !standingCell(x, y))
                return false;
            // A cell is too near only when both axes are closer than KeepApartCells. With an
            // owner's creature at (10, 10), the cell (14, 14) is refused because both differences
            // are 4, while (15, 10) passes because 5 along x is enough.
            const bool apart =
                triesApart-- <= 0 || std::ranges::none_of(taken, [&](glm::ivec2 other) {
                    return std::abs(other.x - x) < KeepApartCells && std::abs(other.y - y) < KeepApartCells;
                });
            // These two conditions hold even after the tries have run out: the cell must carry no
            // object, and it must not be one where an owner's creature started or stands now.
            return apart && !potMap.GetCellObject(x, y) &&
                   std::ranges::none_of(taken, [&](glm::ivec2 other) { return other == glm::ivec2(x, y); });
        });
        // The drawn cell replaces whatever position the caller gave for the companion. Without a
        // companion no cell is drawn and myPomlets stays empty, so the avatar is created alone.
        myPomletParameter->position = {free.x, free.y};
        myPomlets.push_back(*myPomletParameter);
    }
    mine = Make<IslandCreatureController>(potMap, layerName, creatureDefaultScale, parent, soundHandler, hooks);
    co_await mine->CreateCreatureAsync(myHomParameter, std::move(myPomlets));
    if (const Ref<IslandHom> hom = MyHom())
        hom->SetSkillEffTemplate(std::move(homSkillEffect), parent);
    // The visitor's figures announce their steps through their own controller, the others through
    // Announcer(). Relaying the one into the other gives subscribers a single stream for the whole
    // island.
    disposables.Add(mine->UpdatePositionSubject().Subscribe(
        this, [this](const Ref<ICellObject>& object) { updatePositionSubject.OnNext(object); }));

    // Only a runaway that the visitor has come to fetch keeps the plate that its controller hung, and keeps it as it
    // is; a companion walks in unnamed.
    fetchingRunaway = myPomletParameter && myPomletParameter->runaway;
    if (const Ref<IslandPomlet> companion = MyPomlet(); companion && !fetchingRunaway && companion->OverheadUI()) {
        // The plate's node is destroyed first and the companion's reference cleared right after,
        // so that later calls on the companion do not reach for a plate that is gone.
        companion->OverheadUI()->GetNode().Destroy();
        companion->SetOverheadUI(nullptr);
    }

    const auto myList = std::make_shared<std::vector<Ref<IslandPomlet>>>();
    if (const Ref<IslandPomlet> companion = MyPomlet())
        myList->push_back(companion);
    visitEffect = mine->VisitEffect();
    // The owner's creatures go in as the shared list itself, the same vector that Dispose empties
    // in place, whereas myList is made here for the operator and holds at most the one companion.
    creatureOperator =
        Make<CreatureOperator>(MyHom(), myList, othersHom, othersPomletList, nullptr, nullptr, visitEffect);
    creatureOperator->AddRambleMiniPomlet(rambleMiniPomletList);

    // Each avatar joins its creature, unless the visit wants them apart or, but for a photo, a creature has been
    // grown or shrunk.
    if (attach != Attach::Disabled) {
        // Random joins a pair only if the creature still has its usual size; Forced skips that
        // test, because SetupAttach then fits the avatar to the creature.
        const bool anySize = attach == Attach::Forced;
        if (const Ref<IslandHom> hom = MyHom(); hom && MyPomlet() && (anySize || !MyPomlet()->SizeChanged()))
            SetupAttach(hom, MyPomlet(), attach);
        // Only the first of the owner's creatures that could be drawn is joined to the owner's
        // avatar; the others stay on their own. The list holds no null, since the loop above skips
        // creatures that failed.
        if (othersHom && !othersPomletList->empty()) {
            const Ref<IslandPomlet>& first = othersPomletList->front();
            if (anySize || !first->SizeChanged()) {
                SetupAttach(othersHom, first, attach);
                first->RefreshDirection();
            }
        }
    }
    // CreateOthersHomAsync leaves the avatar's agent stopped, so that it starts only now, when it
    // is settled whether the avatar carries a creature.
    if (othersHom && othersHom->Agent())
        othersHom->Agent()->Start();

    // Every creature's agent tells whether it may be disturbed; the visitor acts only when all are free. A companion
    // in the avatar's arms goes where the avatar goes, whatever its own agent is busy with.
    if (const Ref<IslandPomlet> companion = MyPomlet(); companion && companion->Agent()) {
        // The told value is ignored and the reason worked out anew from the present state. A
        // companion held as HomHug1 gives no reason even if its agent is busy; once set down, its
        // agent's own reason counts at the next notice. The weak reference keeps the callback from
        // holding the companion alive.
        const auto follow = [this, weak = Weak(companion)](bool) {
            if (const Ref<IslandPomlet> live = weak.Lock(); live && live->Agent())
                busy->SetAgentReason(*live, HeldByHom(*live) ? std::nullopt : live->Agent()->WhyBusy());
        };
        disposables.Add(companion->Agent()->OperableObservable().Subscribe(companion, follow));
        busy->ForgetWhenGone(*companion);
    }
    for (const Ref<IslandPomlet>& pomlet : *othersPomletList) {
        // The owner's creatures are followed by their agents alone; being carried makes no
        // exception for them, unlike for the companion above.
        if (IslandPomletAgent* agent = pomlet->Agent())
            busy->Follow(*pomlet, *agent);
    }
    // Lifted last, after the agents are being followed, so that there is no moment in which the
    // visitor could act before the creatures' own reasons are counted.
    busy->Set(*this, BusyReason::Loading, false);
}

PotCellObject::Announce PotVisitCreatureController::Announcer()
{
    return {this, [this](const Ref<ICellObject>& object) { updatePositionSubject.OnNext(object); }};
}

// Serves both the owner's and the partner's avatar. It returns null when the avatar cannot be
// drawn, so callers check before use, and it leaves starting the agent to them, after they have
// joined the pair.
Task<Ref<IslandHom>> PotVisitCreatureController::CreateOthersHomAsync(IslandHom::CreateParameter parameter)
{
    const Ref<IslandHom> hom = co_await IslandHom::CreateAsync(parameter, creatureDefaultScale, parent);
    if (hom) {
        hom->SetSoundHandler(soundHandler);
        hom->SetupCell(layerName, 0, parameter.position, hooks.isBackground, Announcer(),
                       IslandCreatureController::UnderOrderValue);
        hom->SetupAgent(potMap);
    }
    co_return hom;
}

// Unlike the visitor's companion, the partner's figures stand exactly on the cells given; no free
// cell is looked for here. Each of the two may come out null, and the steps below go on with
// whichever was made.
Task<> PotVisitCreatureController::CreatePairCreatureAsync(IslandHom::CreateParameter homParameter,
                                                           IslandPomlet::CreateParameter pomletParameter)
{
    co_await IslandHom::PreloadItemAsync();
    co_await IslandPomlet::PreloadItemAsync();
    pairHom = co_await CreateOthersHomAsync(homParameter);
    pairPomlet = co_await IslandPomlet::CreateAsync(pomletParameter, creatureDefaultScale, parent);
    if (pairPomlet) {
        pairPomlet->SetSoundHandler(soundHandler);
        pairPomlet->SetupCell(layerName, 0, pomletParameter.position, hooks.isBackground, Announcer());
        // The partner's creature keeps off this island's toys and has no record to open here.
        pairPomlet->SetupAgent(potMap, {}, {}, ParkDefines::ScreenType::Normal);
        pairPomlet->Agent()->UpdateSatiation(pomletParameter.satiation);
        co_await IslandCreatureController::HangNamePlate(pairPomlet, pomletParameter);
        pairPomlet->Agent()->Start();
    }

    // The partner arrives with a sparkle of its own, beside the visitor's.
    const auto effect = Make<IslandVisitEffect>();
    co_await effect->InitAsync();
    visitEffect = effect;
    // Without the operator, which CreateCreatureAsync makes, the pair would stand on the island
    // but be unknown to hit tests and unable to jump in.
    if (creatureOperator)
        creatureOperator->AddPairHom(pairHom, pairPomlet);
    if (pairHom && pairPomlet)
        SetupAttach(pairHom, pairPomlet, Attach::Forced);
    if (pairHom && pairHom->Agent())
        pairHom->Agent()->Start();
    if (pairPomlet && pairPomlet->Agent())
        pairPomlet->Agent()->Start();
    FollowPair();
}

// Files the avatar's reason under the creature as key; the creature's own reason is not asked. An
// avatar busy beside its creature holds the visitor up, but one carrying the creature does not,
// nor does a missing avatar or one without an agent.
void PotVisitCreatureController::FollowPair()
{
    if (!pairPomlet || !pairPomlet->Agent())
        return;
    const auto follow = [this, pomlet = Weak(pairPomlet), hom = Weak(pairHom)](bool) {
        const Ref<IslandPomlet> live = pomlet.Lock();
        if (!live)
            return;
        const Ref<IslandHom> avatar = hom.Lock();
        // The order of the tests matters: when `free` comes out false, the avatar and its agent
        // are known to exist, which the next line relies on.
        const bool free = HeldByHom(*live) || !avatar || !avatar->Agent() || !avatar->Agent()->WhyBusy();
        busy->SetAgentReason(*live, free ? std::nullopt : avatar->Agent()->WhyBusy());
    };
    disposables.Add(pairPomlet->Agent()->OperableObservable().Subscribe(pairPomlet, follow));
    // The avatar's word counts as soon as it is told, so that the partner never holds the visitor up on an old one.
    if (pairHom && pairHom->Agent())
        disposables.Add(pairHom->Agent()->OperableObservable().Subscribe(pairPomlet, follow));
    // Once the creature is gone, `follow` returns before it can clear a reason it set earlier, so
    // the removal is left to this call.
    busy->ForgetWhenGone(*pairPomlet);
}

// One figure is enough for the jump. With none, or before the operator exists, onFinish runs at
// once, so that a caller waiting for the arrival still goes on.
void PotVisitCreatureController::JumpInPairCreature(Callback<> onFinish)
{
    if (creatureOperator && (pairHom || pairPomlet))
        creatureOperator->JumpInCreature(pairHom, pairPomlet, std::move(onFinish), false);
    else if (onFinish)
        onFinish();
}

std::vector<Ref<IslandPomlet>> PotVisitCreatureController::PlateBearers() const
{
    // The owner's creatures and the partner's; the visitor's own plate, if any, stays as it is.
    std::vector<Ref<IslandPomlet>> bearers;
    for (const Ref<IslandPomlet>& pomlet : *othersPomletList)
        if (pomlet)
            bearers.push_back(pomlet);
    if (pairPomlet)
        bearers.push_back(pairPomlet);
    return bearers;
}

void PotVisitCreatureController::DisableNamePlate()
{
    for (const Ref<IslandPomlet>& pomlet : PlateBearers())
        pomlet->FadeOutName();
}

void PotVisitCreatureController::OnZoom(float scale)
{
    for (const Ref<IslandPomlet>& pomlet : PlateBearers())
        pomlet->OnZoom(scale);
}

void PotVisitCreatureController::SetActiveOverhead(bool active)
{
    for (const Ref<IslandPomlet>& pomlet : PlateBearers())
        pomlet->SetActiveOverhead(active);
}

// Both figures must be non-null, as they are used unchecked. The choice is among the creature's
// attach configs that this avatar accepts: of three, Random may take any, while Forced takes the
// first each time, so that a photo comes out the same way.
void PotVisitCreatureController::SetupAttach(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet, Attach attach)
{
    const std::vector<AttachConfig> configs = hom->GetValidAttachConfigs(pomlet->AttachConfigs());
    // A pair without a way to join stands apart.
    if (configs.empty())
        return;
    const bool forced = attach == Attach::Forced;
    const AttachConfig& config = forced ? configs.front() : Random::Shared().Pick(configs);
    // In a photo the avatar is as large as the creature it joins.
    if (forced && config.type != static_cast<int>(ExternalPomletAttachType::None) && hom->Entity() && pomlet->Entity())
        hom->Entity()->SetScale(pomlet->Entity()->GetScale());
    CreatureOperator::SetupPomletHomAttach(hom, pomlet, config);
}

// The visitor's figures are not stored here but asked of `mine` each time, so this and MyPomlet
// return null until CreateCreatureAsync has made that controller.
Ref<IslandHom> PotVisitCreatureController::MyHom() const
{
    return mine ? mine->Diz() : nullptr;
}

Ref<IslandPomlet> PotVisitCreatureController::MyPomlet() const
{
    return mine ? mine->MainPomlet() : nullptr;
}

void PotVisitCreatureController::StartAgent(bool force)
{
    // Without an avatar nothing is started, not even a companion that stands free.
    const Ref<IslandHom> hom = MyHom();
    if (!hom)
        return;
    if (hom->Agent())
        hom->Agent()->Start();
    const Ref<IslandPomlet> companion = MyPomlet();
    if (companion && companion->Agent() && (force || !HeldByHom(*companion)))
        companion->Agent()->Start();
}

// Only being on the head or in one of the four hugs counts as held; any other attach type leaves
// the creature on its own feet. The busy reasons and StartAgent both rest on this answer.
bool PotVisitCreatureController::HeldByHom(const IslandPomlet& pomlet)
{
    using A = ExternalPomletAttachType;
    const A type = pomlet.AttachType();
    return type == A::HomHead || type == A::HomHug1 || type == A::HomHug2 || type == A::HomHug3 || type == A::HomHug4;
}

void PotVisitCreatureController::FieldTapped(CellPosition cell)
{
    if (mine && busy->Operable().Value())
        mine->FieldTapped(cell);
}

void PotVisitCreatureController::JumpInMyCreature(Callback<> onFinish)
{
    const Ref<IslandPomlet> companion = MyPomlet();
    if (mine && companion)
        mine->JumpInMyCreature(companion->PomletUid(), std::move(onFinish));
    else
        JumpInMyHom(std::move(onFinish));
}

void PotVisitCreatureController::JumpInMyHom(Callback<> onFinish)
{
    // The creature is passed as null even when there is a companion, so the avatar jumps in alone.
    if (creatureOperator)
        creatureOperator->JumpInCreature(MyHom(), nullptr, std::move(onFinish), false);
    else if (onFinish)
        onFinish();
}

void PotVisitCreatureController::JumpOutMyCreature(Callback<> onFinish)
{
    if (creatureOperator)
        creatureOperator->JumpOutCreature(MyHom(), MyPomlet(), std::move(onFinish));
    else if (onFinish)
        onFinish();
}

void PotVisitCreatureController::ShowLevelUp(int level)
{
    if (const Ref<IslandPomlet> companion = MyPomlet())
        companion->ShowLevelUp(level);
}

Ref<PotCellObject> PotVisitCreatureController::TryGetHitCreature(const Camera& camera, Vec2 screenPoint) const
{
    return creatureOperator ? creatureOperator->TryGetHitCreature(camera, screenPoint) : nullptr;
}

Ref<PotCellObject> PotVisitCreatureController::TryGetHitParentCreature(const Camera& camera, Vec2 screenPoint) const
{
    return creatureOperator ? creatureOperator->TryGetHitParentCreature(camera, screenPoint) : nullptr;
}

std::shared_ptr<const ::common::SimplePomletInfo>
PotVisitCreatureController::GetOthersPomletInfo(const IslandPomlet& pomlet) const
{
    // The creature's address serves only as a key and is not followed. Dispose clears the map
    // along with the creatures, since a later creature could be given the same address.
    const auto found = othersPomletInfoMap.find(&pomlet);
    return found == othersPomletInfoMap.end() ? nullptr : found->second;
}

// The operator is told first and the subscriptions end next, so that stopping and disposing the
// figures below sends nothing back through them. Each figure made here has its agent stopped
// before it leaves the map and is disposed.
void PotVisitCreatureController::Dispose()
{
    if (creatureOperator)
        creatureOperator->SetIsDestroy(true);
    disposables.Clear();
    if (mine)
        mine->Dispose();
    if (othersHom) {
        if (othersHom->Agent())
            othersHom->Agent()->Stop();
        potMap.RemoveCellObject(*othersHom);
        othersHom->Dispose();
    }
    othersHom = nullptr;
    // The exchange empties the shared list before the first creature is disposed, so whoever reads
    // the list meanwhile finds it empty rather than holding half-disposed creatures. The pair and
    // the ramble creatures below are taken out in the same way.
    for (const Ref<IslandPomlet>& pomlet : std::exchange(*othersPomletList, {})) {
        if (pomlet->Agent())
            pomlet->Agent()->Stop();
        potMap.RemoveCellObject(*pomlet);
        pomlet->Dispose();
    }
    othersPomletInfoMap.clear();
    if (const Ref<IslandHom> hom = std::exchange(pairHom, nullptr)) {
        if (hom->Agent())
            hom->Agent()->Stop();
        potMap.RemoveCellObject(*hom);
        hom->Dispose();
    }
    if (const Ref<IslandPomlet> pomlet = std::exchange(pairPomlet, nullptr)) {
        if (pomlet->Agent())
            pomlet->Agent()->Stop();
        potMap.RemoveCellObject(*pomlet);
        pomlet->Dispose();
    }
    for (const Ref<IslandRambleMiniPomlet>& ramble : std::exchange(*rambleMiniPomletList, {})) {
        // The ramble creatures were added without a null check, so one that is missing is passed
        // over here.
        if (!ramble)
            continue;
        potMap.RemoveCellObject(*ramble);
        ramble->Dispose();
    }
}

} // namespace Verant::Pomlet
