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
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
    RoundTrip();
    const Holdings first = Settled();
    Screenshot("first");
    // The objects that a trip leaves differ with the neighbour visited. The visits go round the sample world's
    // neighbours, so by the tenth trip each has been seen, and no later trip may leave more.
    int mostObjects = first.objects;
    for (int trip = 2; trip <= WarmTrips; ++trip) {
        RoundTrip();
        mostObjects = std::max(mostObjects, Settled().objects);
    }

    for (int trip = WarmTrips + 1; trip <= RoundTrips; ++trip)
        RoundTrip();
    // A toast or a creature's idle may still be on its way, so what runs is given time to end.
    const auto isStill = [&] {
        const Holdings now = Holdings::Now();
        return now.tasks == first.tasks && now.subscriptions == first.subscriptions;
    };
    for (double waited = 0; waited < SettleSeconds && !isStill(); waited += 0.5)
        Advance(0.5);
    const Holdings last = Holdings::Now();
    EXPECT_EQ(last.tasks, first.tasks) << last;
    EXPECT_EQ(last.subscriptions, first.subscriptions) << last;
    EXPECT_EQ(last.textures, first.textures) << last;
    EXPECT_LE(last.objects, mostObjects) << last;
    Screenshot("last");
}

} // namespace Verant::Pomlet
