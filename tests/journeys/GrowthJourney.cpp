#include "support/game/GameJourney.h"

#include "app/dressup/DressupScene.h"
#include "app/visit/PotVisitScene.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/render/gl/GlTexture.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr int RoundTrips = 50;
/// The trips after which the caches are full.
constexpr int WarmTrips = 10;
/// What a trip leaves to finish on its own: fades, toasts, the last downloads and the deferred teardown.
constexpr double SettleSeconds = 20;

/// What the game holds that would show a leak.
struct Holdings {
    int objects = 0;
    int tasks = 0;
    int subscriptions = 0;
    int textures = 0;

    static Holdings Now()
    {
        return {Object::LiveCount(), PendingTaskCount(), Subscription::ActiveCount(), GlTexture::LiveCount()};
    }

    bool operator==(const Holdings&) const = default;
    friend std::ostream& operator<<(std::ostream& stream, const Holdings& holdings)
    {
        return stream << holdings.objects << " objects, " << holdings.tasks << " tasks, " << holdings.subscriptions
                      << " subscriptions and " << holdings.textures << " textures";
    }
};

/// Goes from home to the dress-up and back, then on a visit and back, again and again.
class GrowthJourney : public GameJourney {
protected:
    void RoundTrip()
    {
        Tap("coordToggle");
        Tap("fashionButton");
        WaitFor<DressupScene>();
        Tap("toHomeButton");
        WaitForHome();

        Tap("visitToggle");
        Tap("randomButton");
        WaitFor<PotVisitScene>();
        // The header comes last, and the visitor lands meanwhile.
        WaitFor("profileButton");
        Advance(3);
        Tap("backButton");
        WaitForGone("careFreeButton");
        WaitForHome();
    }

    /// Waits for what a trip leaves behind to end, then tells what the game holds.
    Holdings Settled()
    {
        Advance(3);
        return Holdings::Now();
    }
};

} // namespace

TEST_F(GrowthJourney, FiftyTripsToTheDressUpAndAVisitLeaveNoMoreInMemoryThanTheFirstOnes)
{
    StartOnTheIsland();
    RoundTrip();
    const Holdings first = Settled();
    Screenshot("first");
    // What the warm trips hold at their most is the mark: the objects differ with the neighbour visited, and the first
    // trips may still wait on a download when they are counted. The visits go round the sample world's neighbours, so
    // by the tenth trip each has been seen and every cache is full; no later trip may leave more.
    Holdings most = first;
    for (int trip = 2; trip <= WarmTrips; ++trip) {
        RoundTrip();
        const Holdings now = Settled();
        most = {std::max(most.objects, now.objects), std::max(most.tasks, now.tasks),
                std::max(most.subscriptions, now.subscriptions), std::max(most.textures, now.textures)};
    }

    for (int trip = WarmTrips + 1; trip <= RoundTrips; ++trip)
        RoundTrip();
    // A toast or a creature's idle may still be on its way, so what runs is given time to end.
    const auto isStill = [&] {
        const Holdings now = Holdings::Now();
        return now.tasks <= most.tasks && now.subscriptions <= most.subscriptions;
    };
    for (double waited = 0; waited < SettleSeconds && !isStill(); waited += 0.5)
        Advance(0.5);
    const Holdings last = Holdings::Now();
    EXPECT_LE(last.tasks, most.tasks) << last;
    EXPECT_LE(last.subscriptions, most.subscriptions) << last;
    EXPECT_LE(last.textures, most.textures) << last;
    EXPECT_LE(last.objects, most.objects) << last;
    Screenshot("last");
}

} // namespace Verant::Pomlet
