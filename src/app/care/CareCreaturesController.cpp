/*
 * Runs a researcher's visit as a chain of timers, watches and tasks. Start filters the visit
 * against two times kept on the device, then ScheduleArrival waits for the period to begin and
 * CheckDevivAndGenerateCreatures waits for the milestone visitor to go. GenerateCreatures makes
 * the researcher before its creatures and sets the timer that leads to EndVisit and Leave. The
 * tasks cannot be stopped from outside, so they look at `unloaded`, and where it matters at
 * `leaving`, after they have waited. The island controller is held weakly and locked anew in each
 * step.
 */
#include "app/care/CareCreaturesController.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/creatures/CareHom.h"
#include "app/creatures/CarePomlet.h"
#include "app/creatures/CarePomletAgent.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/notices/NoticeType.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/async/Wait.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Template.h"

#include "master/pomlet_master.pb.h"
#include "myisland/myisland.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr int FullSatiation = 100;

// Takes milliseconds and gives seconds, with a time already past counted as zero: 12500 seen from
// 10000 gives 2.5, and 9000 seen from 10000 gives 0.
double SecondsUntil(std::int64_t time, std::int64_t now)
{
    return static_cast<double>(std::max<std::int64_t>(0, time - now)) / 1000.0;
}

std::int64_t Now()
{
    return TimeUtility::GetCurrentUnixTimestampMillis();
}

} // namespace

// The user model is kept by reference and used as late as the end of the jump out, so it must
// outlive this controller.
CareCreaturesController::CareCreaturesController(Ref<Template> skillEffPrefab, IUserModel& userModel,
                                                 Callback<> onCreatureScrollCompleted)
    : skillEffPrefab(std::move(skillEffPrefab)),
      userModel(userModel),
      onCreatureScrollCompleted(std::move(onCreatureScrollCompleted))
{}

CareCreaturesController::~CareCreaturesController() = default;

PomletSize CareCreaturesController::CareCreatureSize(const ::myisland::VisitingResearcherInfo& info,
                                                     const PomletMasterRepository& master)
{
    const auto& pomlets = info.researcher_info().user_info().pomlet_list();
    if (pomlets.empty() || pomlets.Get(0).pomlet_id().empty())
        return PomletSize::Middle;
    // An id that the master does not know also falls back to `Middle`.
    const auto row = master.GetOrDefault(pomlets.Get(0).pomlet_id());
    return row ? static_cast<PomletSize>(row->size()) : PomletSize::Middle;
}

void CareCreaturesController::Start(Ref<const ::myisland::VisitingResearcherInfo> visit,
                                    Ref<IslandCreatureController> creatures, UserPrefs& prefs, bool withJumpIn,
                                    bool isDevivComing, const PomletMasterRepository& master)
{
    // A visit needs both its researcher and its appearance data, since later steps read them
    // without asking again.
    if (!visit || !visit->has_researcher_info() || !visit->has_appearance_info() || !creatures || unloaded)
        return;
    const std::int64_t startTime = visit->appearance_info().visiting_period().start_time();
    // A new visit arrives with the jump once the island is open; one already seen is simply there from the start.
    const bool isNew = startTime != prefs.GetLong(LocalSaveKey::CareCreaturesVisitTime);
    // Of the two calls for one visit, one passes. With 5000 stored and a visit starting at 5000,
    // `isNew` is false: the call without the jump goes on and the one with it returns. With a
    // visit starting at 9000 it is the other way round.
    if (withJumpIn != isNew)
        return;
    // The start time serves as the visit's identity, so a visit that was sent away blocks itself
    // but not a later one with another start.
    if (prefs.GetLong(LocalSaveKey::CareCreaturesNotAppearTime) == startTime)
        return;
    if (isDevivComing && !withJumpIn) {
        // The milestone visitor takes the island: the researcher does not come back during this visit.
        prefs.SetLong(LocalSaveKey::CareCreaturesNotAppearTime, startTime);
        return;
    }
    // All fields are set before ScheduleArrival, which may go straight on to GenerateCreatures
    // when the period has already begun.
    info = std::move(visit);
    controller = creatures;
    localData = &prefs;
    jumpIn = withJumpIn;
    size = CareCreatureSize(*info, master);
    ScheduleArrival(isDevivComing);
}

void CareCreaturesController::ScheduleArrival(bool waitDeviv)
{
    // The period includes its start and excludes its end. For 1000 to 2000, a `now` of 500 sets a
    // timer of half a second, 1000 goes on at once and 2000 does nothing.
    const auto& period = info->appearance_info().visiting_period();
    const std::int64_t now = Now();
    if (now >= period.end_time())
        return;
    if (now >= period.start_time()) {
        CheckDevivAndGenerateCreatures(waitDeviv);
        return;
    }
    // After the timer only a milestone visitor who is present at that moment holds the researcher
    // back; the announcement given to Start is not carried over.
    reserveDisposable = Streams::Timer(SecondsUntil(period.start_time(), now)).Subscribe(this, [this](Unit) {
        CheckDevivAndGenerateCreatures(false);
    });
}

void CareCreaturesController::CheckDevivAndGenerateCreatures(bool waitDeviv)
{
    const Ref<IslandCreatureController> creatures = controller.Lock();
    if (!creatures)
        return;
    // With `waitDeviv` the visitor may still be on its way, so absence now is no sign that it has
    // left. The first value is therefore skipped, and the first "not present" after it starts the
    // researcher, once.
    if (waitDeviv || creatures->NpcHomObserver().Value()) {
        // The researcher comes once the milestone visitor has gone.
        disposables.Add(creatures->NpcHomObserver()
                            .Skip(1)
                            .Where([](bool present) { return !present; })
                            .First()
                            .Subscribe(this, [this](bool) {
                                reserveDisposable.Dispose();
                                GenerateCreatures().Forget();
                            }));
        return;
    }
    reserveDisposable.Dispose();
    GenerateCreatures().Forget();
}

// Makes the creatures one stage at a time. Both waits can outlast the visit, so after each one the
// task gives up if the controller was unloaded or the researcher is already leaving.
Task<> CareCreaturesController::GenerateCreatures()
{
    const Ref<IslandCreatureController> creatures = controller.Lock();
    if (!creatures || !info)
        co_return;
    const auto& researcher = info->researcher_info();
    IslandHom::CreateParameter hom;
    hom.name = researcher.user_info().hom().name();
    // The outfit is copied into a shared object of its own, so the parameter does not point into
    // the visit's message.
    hom.coordinate = std::make_shared<const ::fashion::Coordinate>(researcher.hom_coord());
    hom.position = Pot::Define::PotNpcHomPosition;
    hom.direction = Pot::Define::PotNpcHomDirection;
    co_await creatures->CreateCareHomAsync(hom, skillEffPrefab);
    if (unloaded || leaving)
        co_return;

    if (researcher.has_user_info()) {
        std::vector<IslandPomlet::CreateParameter> params;
        for (const auto& entry : researcher.user_info().pomlet_list()) {
            IslandPomlet::CreateParameter& param = params.emplace_back();
            param.pomletId = entry.pomlet_id();
            param.name = entry.name();
            for (const auto& item : entry.wearing_items())
                param.wearingItems.push_back(item.id());
            param.position = Pot::Define::PotNpcPomletPosition;
            param.direction = Pot::Define::PotNpcPomletDirection;
            param.colors = Pomlet::ToColorArray(entry.color());
            param.satiation = FullSatiation;
            // The size class found in Start is the same for the whole group, while
            // `pomletSizeInfo` is each creature's own.
            param.pomletSize = size;
            param.pomletSizeInfo = entry.size().size();
        }
        co_await creatures->CreateCarePomlettesAsync(std::move(params));
        if (unloaded || leaving)
            co_return;
    }

    const auto& period = info->appearance_info().visiting_period();
    // After a jump the agents start from its callback; without one they start here, and the
    // researcher and its creatures are then made active.
    if (jumpIn) {
        creatures->JumpInCareCreatures({this, [this] {
                                            StartAgents();
                                            FeedAfterArrival().Forget();
                                        }});
        // Stored only after everything was made and the jump was asked for. If the app closes
        // during loading, the visit still counts as new next time and gets its jump.
        localData->SetLong(LocalSaveKey::CareCreaturesVisitTime, period.start_time());
    } else {
        StartAgents();
        if (const Ref<CareHom>& careHom = creatures->GetCareHom())
            careHom->SetActive(true);
        // The loop runs over a copy, so a change to the island's list while a creature is
        // activated cannot upset it.
        for (const Ref<IslandPomlet>& pomlet : std::vector(creatures->CarePomletList()))
            if (pomlet)
                pomlet->SetActive(true);
    }
    // The remaining time is measured now, after loading. If the period ran out meanwhile, the
    // delay is zero and the visit ends right away.
    disposables.Add(
        Streams::Timer(SecondsUntil(period.end_time(), Now())).Subscribe(this, [this](Unit) { EndVisit(); }));
}

void CareCreaturesController::StartAgents()
{
    const Ref<IslandCreatureController> creatures = controller.Lock();
    if (!creatures)
        return;
    if (const Ref<CareHom>& careHom = creatures->GetCareHom(); careHom && careHom->Agent())
        careHom->Agent()->Start();
    const auto pomlets = creatures->CarePomletList();
    for (std::size_t index = 0; index < pomlets.size(); ++index) {
        const Ref<IslandPomlet>& pomlet = pomlets[index];
        if (!pomlet)
            continue;
        // The first came with the researcher's jump; the others follow it in.
        if (jumpIn && index > 0 && !pomlet->SafeActiveSelf())
            pomlet->PlayEnter(pomlet->GetDirection(), {});
        if (pomlet->Agent())
            pomlet->Agent()->Start();
    }
}

// Waits at least one delay even if the way to feed is already set. If it is set 1200 ms after the
// arrival, feeding begins at the third look, at about 1500 ms.
Task<> CareCreaturesController::FeedAfterArrival()
{
    // The island hands the researcher its way to feed once the records are ready; until then it looks again.
    do {
        co_await DelayMilliseconds(FeedDelayMilliseconds, Lifetime());
        if (unloaded)
            co_return;
    } while (!careFeed);
    const Ref<IslandCreatureController> creatures = controller.Lock();
    if (!creatures || !info)
        co_return;
    // The targets are matched against the player's own creatures by their uid; one that is not on
    // the island is passed over.
    for (const auto& target : info->appearance_info().feeding_target_list()) {
        const auto& own = creatures->PomletList();
        const auto found = std::ranges::find_if(
            own, [&](const Ref<IslandPomlet>& pomlet) { return pomlet && pomlet->PomletUid() == target.pomlet_uid(); });
        if (found != own.end())
            careFeed(*found);
    }
}

// Reached from the end timer, from KickOutCreatures and from its own reservation, so it must bear
// being called repeatedly. With two creatures on toys, the first call reserves the first one, its
// callback reserves the second, and the next callback finds nobody playing and goes on to Leave.
void CareCreaturesController::EndVisit()
{
    const Ref<IslandCreatureController> creatures = controller.Lock();
    if (leaving || unloaded || !creatures)
        return;
    // A creature on a toy gets off first; the leave waits for the one that is on it, then looks again.
    for (const Ref<IslandPomlet>& pomlet : std::vector(creatures->CarePomletList())) {
        auto* care = dynamic_cast<CarePomlet*>(pomlet.Get());
        CarePomletAgent* agent = care ? care->GetAgent() : nullptr;
        if (!agent || !agent->IsPomletActionPlaying() || agent->IsLeaveReserved())
            continue;
        agent->ReserveLeaving({this, [this] { EndVisit(); }});
        return;
    }
    Leave().Forget();
}

Task<> CareCreaturesController::Leave()
{
    // Set before the first wait, so that further calls of EndVisit return and a GenerateCreatures
    // still loading stops after its current stage.
    leaving = true;
    if (onCreatureScrollCompleted)
        onCreatureScrollCompleted();
    co_await DelayFrames(1, Lifetime());
    const Ref<IslandCreatureController> creatures = controller.Lock();
    // Sent away before it came, the researcher leaves no word.
    if (unloaded || !creatures || (!creatures->GetCareHom() && creatures->CarePomletList().empty()))
        co_return;
    // The visitor notice is added from the callback of the jump out, not when the leave begins.
    creatures->JumpOutCareCreatures(
        {this, [this] { userModel.Operator().AddNoticeKey(NoticeType::Visitor, DateTime::Latest()); }});
}

void CareCreaturesController::KickOutCreatures(Ref<IslandCreatureController> creatures, UserPrefs& prefs,
                                               std::int64_t startTime)
{
    // Written before anything else, so the visit stays away after a restart even if the leave is
    // cut short.
    prefs.SetLong(LocalSaveKey::CareCreaturesNotAppearTime, startTime);
    // Start may have returned before it stored the island, and EndVisit does nothing without one.
    if (!controller)
        controller = creatures;
    reserveDisposable.Dispose();
    EndVisit();
}

void CareCreaturesController::Unload()
{
    // Disposing ends the timers and watches but not a task that is already waiting; the flag is
    // what makes those return when they resume.
    unloaded = true;
    disposables.Clear();
    reserveDisposable.Dispose();
}

} // namespace Verant::Pomlet
