#pragma once

#include "app/Prelude.h"
#include "engine/core/Subscription.h"

#include <cstdint>

namespace Engine {
class Template;
}
namespace myisland {
class VisitingResearcherInfo;
}

namespace Verant::Pomlet {

class IUserModel;
class IslandCreatureController;
class IslandPomlet;
class PomletMasterRepository;
class UserPrefs;
enum class PomletSize : std::int32_t;

/// Brings the visiting researcher and its creatures to the player's island for the visit that the server names:
/// they jump in when a new visit begins, and feed the creatures the server lists; on a visit already seen they are
/// simply there. They leave when the visit ends, once none of them is on a toy, and do not come back during a visit
/// from which they were sent away. The device remembers both, so that a restart changes nothing.
class CareCreaturesController final : public Object {
public:
    using CareFeed = Callback<void(Ref<IslandPomlet>)>;

    /// How long after the arrival the researcher feeds, and how often it looks again for a way to feed.
    static constexpr std::int64_t FeedDelayMilliseconds = 500;

    CareCreaturesController(Ref<Template> skillEffPrefab, IUserModel& userModel, Callback<> onCreatureScrollCompleted);
    ~CareCreaturesController() override;

    /// How the researcher feeds one of the player's creatures.
    void SetDelegateFromBioRecordHandler(CareFeed feed) { careFeed = std::move(feed); }

    /// Decides and schedules the visit. The island calls it while it makes its creatures (`jumpIn` false) and once
    /// it has opened (`jumpIn` true); `isDevivComing` when the milestone visitor is about to arrive.
    void Start(Ref<const ::myisland::VisitingResearcherInfo> info, Ref<IslandCreatureController> controller,
               UserPrefs& localData, bool jumpIn, bool isDevivComing, const PomletMasterRepository& master);
    /// Ends the visit that began at `startTime` early; it does not come back.
    void KickOutCreatures(Ref<IslandCreatureController> controller, UserPrefs& localData, std::int64_t startTime);
    /// Ends every timer and watch.
    void Unload();

    /// The size class of the researcher's creatures: the species size of the first, else `Middle`.
    static PomletSize CareCreatureSize(const ::myisland::VisitingResearcherInfo& info,
                                       const PomletMasterRepository& master);

private:
    void ScheduleArrival(bool waitDeviv);
    void CheckDevivAndGenerateCreatures(bool waitDeviv);
    Task<> GenerateCreatures();
    void StartAgents();
    Task<> FeedAfterArrival();
    void EndVisit();
    Task<> Leave();

    Ref<Template> skillEffPrefab;
    IUserModel& userModel;
    Callback<> onCreatureScrollCompleted;
    CareFeed careFeed;

    Ref<const ::myisland::VisitingResearcherInfo> info;
    Weak<IslandCreatureController> controller;
    UserPrefs* localData = nullptr;
    bool jumpIn = false;
    PomletSize size{};
    SubscriptionGroup disposables;
    ScopedSubscription reserveDisposable;
    bool unloaded = false;
    bool leaving = false;
};

} // namespace Verant::Pomlet
