#include "support/game/GameJourney.h"

#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/storage/StorageLayer.h"
#include "app/visit/PotVisitScene.h"
#include "care/care.client.h"
#include "sandbox/state/player.pb.h"
// After the scene, whose services name the game's namespace.
#include "app/creatures/IslandPomlet.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

namespace {

/// A creature's bio record, opened by a tap on it, on the player's own island and on a visited one.
class BioRecordJourney : public GameJourney {
protected:
    void ArriveHome()
    {
        StartGame();
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        Advance(1);
    }

    static Vec2 OnScreen(Vec3 world) { return Vec2(Camera::Main()->WorldToScreen(world)); }

    std::vector<Ref<IslandPomlet>> Pomlets()
    {
        std::vector<Ref<IslandPomlet>> pomlets;
        for (const Ref<Node>& node : FindAll("Pomlet"))
            if (const auto pomlet = node->Get<IslandPomlet>())
                pomlets.push_back(pomlet);
        return pomlets;
    }

    /// The middle of the creature's touch area where it stands now; none while it cannot be touched, as when it is
    /// carried.
    static std::optional<Vec2> TouchPoint(const IslandPomlet& pomlet)
    {
        const Camera& camera = *Camera::Main();
        const Vec2 feet = OnScreen(pomlet.GetNode().WorldPosition());
        Vec2 sum{0};
        int count = 0;
        for (float up = -100; up < 300; up += 8)
            for (float side = -150; side < 150; side += 8)
                if (pomlet.IsHit(camera, feet + Vec2(side, up))) {
                    sum += feet + Vec2(side, up);
                    ++count;
                }
        if (count == 0)
            return std::nullopt;
        return sum / static_cast<float>(count);
    }

    /// Taps one of the island's creatures, of the player's own or not, until its record opens.
    void OpenRecordOf(bool self)
    {
        for (int attempt = 0; attempt < 20 && !ShowsText("ポムレットのきろく"); ++attempt) {
            for (const Ref<IslandPomlet>& pomlet : Pomlets()) {
                if (pomlet->Self() != self)
                    continue;
                if (const auto point = TouchPoint(*pomlet)) {
                    TapAt(*point);
                    break;
                }
            }
            Advance(0.5);
        }
        WaitForText("ポムレットのきろく");
        Advance(0.5);
    }

    std::string GaugeText(std::string_view gauge)
    {
        return Find(gauge)->FindDescendant("gaugeText")->Get<Text>()->GetText();
    }

    bool Shown(std::string_view target)
    {
        const auto found = FindAll(target);
        return !found.empty() && found.front()->IsActiveInHierarchy();
    }
};

} // namespace

TEST_F(BioRecordJourney, AnOwnCreaturesRecordWashesAndTakesItToThePottyAsTheServerCountsIt)
{
    ArriveHome();
    Advance(2);
    // Pick the arrival's droppings up first, so that the header counts freely.
    for (const Ref<Node>& dropping : FindAll("Verera"))
        if (dropping)
            TapAt(OnScreen(dropping->WorldPosition()));
    Advance(1);

    OpenRecordOf(true);
    Screenshot("record");
    IUserModel& model = WaitFor<PotScene>()->UserModel();
    const auto serverPomlet = [&] {
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET)
                return pomlet;
        return ::pomlet::PomletInfo();
    };
    EXPECT_EQ(GaugeText("satiationGauge"), std::to_string(serverPomlet().feed_info().satiation()) + "%");
    EXPECT_TRUE(ShowsText(std::to_string(serverPomlet().exp().lifetime_total()) + " EXP"));
    EXPECT_TRUE(Shown("careButtonsHeader"));

    // The wash cleans it here and there.
    ASSERT_GT(serverPomlet().smell_info().smell(), 0);
    Tap("washButton");
    RunUntil([&] { return sandbox.CallCount(::care::Care::Shower) == 1; }, "the shower");
    RunUntil([&] { return GaugeText("smellGauge") == "0%"; }, "the smell gauge");
    EXPECT_EQ(serverPomlet().smell_info().smell(), 0);
    WaitFor("PotShowerEffect");
    Advance(0.5);
    Screenshot("shower");

    // The potty pays: the wallet ends where the server's is, and the droppings fall.
    Advance(4);
    sandbox.AdvanceClock(std::chrono::hours(6)); // the potty time comes round again
    const std::int64_t before = sandbox.State<stored::Wallet>().free_dd();
    Tap("pottyButton");
    RunUntil([&] { return sandbox.CallCount(::care::Care::Toilet) == 1; }, "the potty");
    WaitFor("Verera");
    Advance(2);
    Screenshot("potty");
    EXPECT_GT(sandbox.State<stored::Wallet>().free_dd(), before);
    EXPECT_EQ(model.Wallet().TotalVerera().Value(), sandbox.State<stored::Wallet>().free_dd());

    // The feed button leads on to the foods.
    Tap("feedButton");
    WaitForText("あげる");
    Advance(0.5);
    Screenshot("foods");

    // Back on the record, the cage button leads to the storage.
    Tap("backButton");
    Advance(1);
    Tap("cageButton");
    WaitFor<StorageLayer>();
}

TEST_F(BioRecordJourney, OnAVisitTheHostsCreatureShowsItsOwnerAndNoCare)
{
    ArriveHome();
    Tap("visitToggle");
    WaitFor("randomButton");
    Advance(0.5);
    Tap("randomButton");
    WaitFor<PotVisitScene>();
    WaitFor("backButton");
    RunUntil([&] { return !WaitFor<PotVisitScene>()->SceneHandler().IsLoading(); }, "the island");
    Advance(3);

    OpenRecordOf(false);
    Screenshot("host-record");
    EXPECT_FALSE(Shown("careButtonsHeader"));
    EXPECT_FALSE(Shown("fashionButton"));
    EXPECT_TRUE(Shown("ownerNameParent"));
    EXPECT_FALSE(Shown("satiationObject"));

    // A tap on empty ground closes it.
    TapAt({40, 1000});
    RunUntil([&] { return !ShowsText("ポムレットのきろく"); }, "the record to close");
}

} // namespace Verant::Pomlet
