#include "care/care.client.h"
#include "sandbox/Server.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignedInTest.h"

namespace Verant::Pomlet {
namespace {

constexpr const char* Apple = "8000-1-001-FO";

/// A new player's first creature, with a belly of the case's satiation and five apples of 30 each.
class CareServiceTest : public SignedInTest {
protected:
    std::string Hungry(int satiation)
    {
        std::string uid;
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& pomlet = *player.State<stored::Creatures>().mutable_pomlets(0);
            pomlet.mutable_feed_info()->set_satiation(satiation);
            uid = pomlet.pomlet_uid();
        });
        return uid;
    }

    int Apples()
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == Apple)
                return item.stock();
        return 0;
    }

    ::care::CareClient care{invoker};
};

// A meal ends at the food that fills the belly: what follows is not eaten, and a full belly takes nothing.
TEST_F(CareServiceTest, AFullBellyEatsNothingMoreAndKeepsTheFood)
{
    struct Case {
        int satiation;
        int apples;
        const char* answer;
        int eaten;
        int after;
    };
    for (const Case& meal : {Case{20, 2, "none", 2, 80}, Case{80, 3, "none", 1, 100}, Case{99, 1, "none", 1, 100},
                             Case{100, 1, "PomletFull", 0, 100}}) {
        SCOPED_TRACE(meal.satiation);
        ::care::FeedRequestParam request;
        request.set_pomlet_uid(Hungry(meal.satiation));
        for (int apple = 0; apple < meal.apples; ++apple)
            request.add_feed_item_id_list(Apple);
        const int before = Apples();
        EXPECT_EQ(RefusalOf(care.Feed(request)), meal.answer);
        EXPECT_EQ(before - Apples(), meal.eaten);
        EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets(0).feed_info().satiation(), meal.after);
    }
}

} // namespace
} // namespace Verant::Pomlet
