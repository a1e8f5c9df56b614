#include "support/Holdings.h"
#include "support/game/GameJourney.h"

#include "app/dressup/DressupScene.h"
#include "app/visit/PotVisitScene.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectCensus.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Subscription.h"
#include "engine/device/Application.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/scene/Scenes.h"
#include "support/game/IslandTouch.h"
// After the scenes, whose services name the game's namespace.
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace {

constexpr int RoundTrips = 50;
/// The trips after which the caches are full.
constexpr int WarmTrips = 10;
/// What a trip leaves to finish on its own: fades, toasts, the last downloads and the deferred teardown.
constexpr double SettleSeconds = 20;

/// Where a round trip from home goes. Each kind of trip makes a test of its own, so that neither comes near a test's
/// time on a busy machine: the scenes' loading is what takes the time.
enum class Trip { DressUp, Visit };

/// Goes from home to the dress-up and back, or on a visit and back, again and again.
class GrowthJourney : public GameJourney, public ::testing::WithParamInterface<Trip> {
protected:
    void RoundTrip()
    {
        if (GetParam() == Trip::DressUp) {
            Tap("coordToggle");
            Tap("fashionButton");
            WaitFor<DressupScene>();
            Tap("toHomeButton");
            WaitForHome();
            return;
        }
        Tap("visitToggle");
        Tap("randomButton");
        WaitFor<PotVisitScene>();
        // The header comes last, and the visitor lands meanwhile: the way home, tapped at once, waits for it.
        WaitFor("profileButton");
        Tap("backButton");
        WaitForGone("careFreeButton");
        WaitForHome();
    }

    /// Waits for what a trip leaves behind to end (the island's entrance, curtains, the last downloads and answers),
    /// then tells what the game holds.
    Holdings Settled()
    {
        WaitForIslandTaps();
        WaitForRest();
        return AtRest();
    }

    /// What the game holds once the island's creatures and avatar stand still and the caches are trimmed. Which
    /// actions a creature has planned, and which sounds and clips it played last, depend on how many frames the
    /// downloads took, so they differ by a few objects from trip to trip on a busy machine; the island's own
    /// agents and caches hold them, and the next scene change lets them go.
    Holdings AtRest()
    {
        for (const Ref<IslandPomlet>& pomlet : IslandPomlets()) {
            if (IslandPomletAgent* agent = pomlet->Agent())
                agent->Stop();
        }
        for (const Ref<IslandHom>& hom : Scenes::FindAll<IslandHom>()) {
            if (IslandHomAgent* agent = hom->Agent())
                agent->Stop();
        }
        // A creature's bundle keeps each clip that was loaded from it, and the island loads only some ahead: the rest
        // come with the creatures' first random acts of that kind, on any trip. Every clip loaded now, each rest holds
        // the same ones.
        std::vector<PomletAnimationType> everyClip;
        for (const auto& [type, name] : PomletAnimation::ClipNames())
            everyClip.push_back(type);
        for (const Ref<IslandPomlet>& pomlet : IslandPomlets()) {
            if (pomlet->Entity() && pomlet->Entity()->Animation())
                Await(pomlet->Entity()->Animation()->PreloadAsync(everyClip));
        }
        // The clip that plays keeps its action until it ends, and each rig keeps the clip before it in its other slot:
        // the idle, played twice, takes both places.
        for (int slot = 0; slot < 2; ++slot) {
            for (const Ref<IslandPomlet>& pomlet : IslandPomlets())
                pomlet->PlayAnimation(PomletAnimationType::Idle, true, {});
            for (const Ref<IslandHom>& hom : Scenes::FindAll<IslandHom>())
                hom->PlayAnimation(IslandHom::AnimationType::Idle1, true, {});
            Advance(0.5);
        }
        // A voice or a step that was playing ends.
        Advance(1);
        // The avatar's pose cache keeps 20 of the poses that each island loads, the oldest going first. The idle
        // pose, asked for again in both of the avatar's clip slots, is among them, and the oldest that it pushes out
        // is in no slot, so the cache holds 20 clips again and the avatar none besides.
        Application::OnLowMemory().Emit();
        Step(2);
        return Holdings::Now();
    }
};

} // namespace

TEST_P(GrowthJourney, FiftyTripsLeaveNoMoreInMemoryThanTheFirstOnes)
{
    // Should the objects grow, the types that grew say what holds them.
    ObjectCensus::Start();
    const ScopeGuard stopCensus([] { ObjectCensus::Stop(); });
    StartOnTheIsland();
    RoundTrip();
    const Holdings first = Settled();
    // Taken with the count, before the picture: drawing it makes some hundred sprites and atlas pages, which would
    // hide what a later count holds over the first.
    std::map<std::string, int> mostObjects = ObjectCensus::Take();
    Screenshot("first");
    // What the warm trips hold at their most is the mark: the objects differ with the neighbour visited, and the first
    // trips may still wait on a download when they are counted. The visits go round the sample world's neighbours, so
    // by the tenth trip each has been seen and every cache is full; no later trip may leave more.
    Holdings most = first;
    for (int trip = 2; trip <= WarmTrips; ++trip) {
        RoundTrip();
        const Holdings now = Settled();
        if (now.objects > most.objects)
            mostObjects = ObjectCensus::Take();
        most = {std::max(most.objects, now.objects), std::max(most.tasks, now.tasks),
                std::max(most.subscriptions, now.subscriptions), std::max(most.textures, now.textures)};
    }

    for (int trip = WarmTrips + 1; trip <= RoundTrips; ++trip)
        RoundTrip();
    // A clip that the island does not load ahead, played for the first time after the warm trips, is no growth.
    for (const Ref<IslandPomlet>& pomlet : IslandPomlets())
        pomlet->PlayAnimation(PomletAnimationType::Sleep, false, {});
    Advance(1);
    // A toast or a creature's idle may still be on its way, so what runs is given time to end.
    const auto isStill = [&] {
        const Holdings now = Holdings::Now();
        return now.tasks <= most.tasks && now.subscriptions <= most.subscriptions;
    };
    for (double waited = 0; waited < SettleSeconds && !isStill(); waited += 0.5)
        Advance(0.5);
    // An object that a late reply or a creature's last action holds goes with the next rest; a leak stays.
    const auto fits = [&](const Holdings& now) {
        return now.tasks <= most.tasks && now.subscriptions <= most.subscriptions && now.textures <= most.textures &&
               now.objects <= most.objects;
    };
    Holdings last = AtRest();
    for (double waited = 0; waited < SettleSeconds && !fits(last); waited += 1) {
        Advance(1);
        last = AtRest();
    }
    EXPECT_LE(last.tasks, most.tasks) << last;
    EXPECT_LE(last.subscriptions, most.subscriptions) << last;
    EXPECT_LE(last.textures, most.textures) << last;
    EXPECT_LE(last.objects, most.objects) << last << "; more than at the warm trips' most:\n"
                                          << ObjectCensus::Growth(mostObjects, ObjectCensus::Take());
    Screenshot("last");
}

INSTANTIATE_TEST_SUITE_P(Trips, GrowthJourney, ::testing::Values(Trip::DressUp, Trip::Visit),
                         [](const ::testing::TestParamInfo<Trip>& info) {
                             return info.param == Trip::DressUp ? "ToTheDressUp" : "OnAVisit";
                         });

} // namespace Verant::Pomlet
