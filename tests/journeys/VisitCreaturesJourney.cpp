#include "support/game/VisitGameJourney.h"

#include "engine/render/SpriteMesh.h"

namespace Verant::Pomlet {

namespace {

using VisitJourney = VisitGameJourney;

constexpr std::string_view Wings = "1001-1-036-F";

/// The own avatar among the figures found.
Ref<IslandHom> OwnAvatar(const std::vector<Ref<Node>>& figures)
{
    for (const Ref<Node>& node : figures)
        if (const auto diz = node->Get<IslandHom>(); diz && diz->Self())
            return diz;
    return nullptr;
}

/// Every piece of the wings draws under the avatar's body.
void ExpectWingsUnderTheBody(const IslandHom& hom, std::string_view where)
{
    const auto& worn = hom.Entity()->AttachItemList();
    const auto wings = std::ranges::find_if(worn, [](const Ref<AvatarItem>& item) { return item->ItemId() == Wings; });
    ASSERT_NE(wings, worn.end()) << where << ": the avatar wears the wings";
    int pieces = 0;
    for (const Weak<SpriteMesh>& each : (*wings)->CachedSpriteMeshes())
        if (const Ref<SpriteMesh> mesh = each.Lock()) {
            ++pieces;
            EXPECT_LT(mesh->SortingOrder(), hom.SortOrder()) << where << ": " << mesh->GetNode().Name();
        }
    EXPECT_GT(pieces, 0) << where;
}

} // namespace

// Wings are worn on the back: at home and on a visited island they draw under the avatar's body.
TEST_F(VisitJourney, WingsOnTheAvatarsBackDrawUnderItsBodyAtHomeAndOnAVisit)
{
    ArriveHome();
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& wings = *player.State<::fashion::CoordinateBundle>().mutable_hom()->mutable_wearing()->add_accessories();
        wings.set_id(std::string(Wings));
        wings.set_order(1);
    });
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    WaitForIslandTaps();
    const Ref<IslandHom> home = OwnAvatar(FindAll("Diz"));
    ASSERT_TRUE(home && home->Entity());
    ExpectWingsUnderTheBody(*home, "at home");

    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const Ref<IslandHom> visiting = OwnAvatar(FindAll("Diz"));
    ASSERT_TRUE(visiting && visiting->Entity());
    ExpectWingsUnderTheBody(*visiting, "on the visit");
    Advance(1);
    Screenshot("wings");
}

// A creature whose kind can be held sets out in its avatar's arms now and then; the pair lands so, the basket in the
// avatar's hand is set down meanwhile, and the held one goes home with its avatar.
TEST_F(VisitJourney, TheAvatarSometimesSetsOutWithItsCreatureInItsArms)
{
    ArriveHome();
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& basket = *player.State<::fashion::CoordinateBundle>().mutable_hom()->mutable_wearing()->add_accessories();
        basket.set_id(std::string(Basket));
        basket.set_order(13);
    });
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    WaitForIslandTaps();
    // The pair joins in one landing of three, by a draw from the game's shared source, and how many numbers the
    // island's creatures draw before it depends on how many frames the loading takes. So the seed does not fix which
    // landing it is: the pair sets out until it comes joined, in few landings but for one run in millions.
    constexpr int Landings = 40;
    Ref<IslandHom> hom;
    for (int visit = 0; visit < Landings && !hom; ++visit) {
        ChooseVisit("randomButton");
        WaitForVisitedIsland();
        for (const Ref<Node>& node : FindAll("Diz"))
            if (const auto diz = node->Get<IslandHom>();
                diz && diz->Self() && diz->AttachType() == ExternalPomletAttachType::HomHug1)
                hom = diz;
        if (hom)
            break;
        // They stood apart this time: home, and out again.
        Tap("backButton");
        WaitForHomeAgain();
        WaitForIslandTaps();
    }
    ASSERT_TRUE(hom) << "the pair never set out joined";
    const Ref<IslandPomlet> held = hom->GetChildPomlet();
    ASSERT_TRUE(held && held->Self());
    EXPECT_EQ(held->AttachType(), ExternalPomletAttachType::HomHug1);
    EXPECT_EQ(held->GetNode().Parent()->Name(), "l_2");
    EXPECT_TRUE(held->SafeActiveSelf());
    EXPECT_TRUE(BasketOf(*hom).Pushed());
    Advance(3);
    Screenshot("held");

    // The avatar's face above the creature opens the avatar's menu; the creature's body opens its record. The pair
    // may stroll off, and the island's rambling little creatures wander in front of it and take a touch there for
    // themselves; so each tap waits until the island takes taps, stands its figures still and aims where the pair
    // stands, the pair set a few steps aside if what is in front of it covers the place.
    const auto face = [&]() -> std::optional<Vec2> {
        const auto [homLow, homHigh] = hom->Entity()->BoundingBox();
        const auto [heldLow, heldHigh] = held->Entity()->BoundingBox();
        const Vec2 heldBottom = OnScreen(heldLow);
        const Vec2 heldTop = OnScreen(heldHigh);
        const Vec2 point((heldBottom.x + heldTop.x) / 2, heldTop.y + (OnScreen(homHigh).y - heldTop.y) * 0.35f);
        return TouchReaches(*hom, point) ? std::optional(point) : std::nullopt;
    };
    WaitForIslandTaps();
    const auto onFace = ClearTouchPoint(*hom, [&] { Step(); }, face);
    ASSERT_TRUE(onFace) << "the avatar's face above the creature is never in the clear";
    TapAt(*onFace);
    WaitForText("ホムのどの能力を使いますか？");
    Advance(0.5); // A tap on the island holds every button for a moment.
    Screenshot("face-tapped");
    EXPECT_FALSE(ShowsText("バイオレコード"));
    Tap("bgButton");
    WaitForGone("connectOffButton");

    WaitForIslandTaps();
    const auto onBody = ClearTouchPoint(*held, [&] { Step(); });
    ASSERT_TRUE(onBody) << "no part of the held creature in the clear";
    TapAt(*onBody);
    WaitForText("バイオレコード");
    Advance(0.5);
    Screenshot("body-tapped");
    PressBack();
    RunUntil([&] { return !ShowsText("バイオレコード"); }, "the record to close");
    Advance(1);

    Tap("backButton");
    WaitForHomeAgain();
    WaitForIslandTaps();
    Screenshot("home-again");
    for (const Ref<Node>& node : FindAll("Diz"))
        if (const auto diz = node->Get<IslandHom>(); diz && diz->Self())
            EXPECT_FALSE(BasketOf(*diz).Pushed());
}

TEST_F(VisitJourney, ACreatureSetDownOnTheSwingPlaysOnIt)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    // The swing of the meadow island, and the middle of where it takes a touch.
    const Ref<PotObject> swing = FindActionItem("3001-1-004-P");
    ASSERT_TRUE(swing);
    const auto onSwing = TouchMiddle(*swing);
    ASSERT_TRUE(onSwing);

    // A creature that stands by itself is taken up by its body once the island takes taps and the swing is free, and
    // its feet are carried onto the swing, once: the figures stand still first, so that none walks into the finger.
    // One that carries its Diz, or is held, plays on no toy.
    const auto free = [&](const IslandPomlet& pomlet) {
        return pomlet.IsPotCellObjectChild() && pomlet.AttachType() == ExternalPomletAttachType::None &&
               pomlet.Agent() && !pomlet.Agent()->InputBlock();
    };
    RunUntil(
        [&] {
            return IslandTakesTaps() && swing->ActionItem()->IsReady() &&
                   std::ranges::any_of(IslandPomlets(), [&](const auto& pomlet) { return free(*pomlet); });
        },
        "the island to take taps, with the swing and a creature free");
    Ref<IslandPomlet> carried;
    std::optional<Vec2> point;
    for (const Ref<IslandPomlet>& pomlet : IslandPomlets())
        if (!carried && free(*pomlet))
            if (point = ClearTouchPoint(*pomlet, [&] { Step(); }); point)
                carried = pomlet;
    ASSERT_TRUE(carried) << "no free creature stands in the clear";
    ASSERT_TRUE(swing->ActionItem()->IsReady());
    const Vec2 feet = OnScreen(carried->GetNode().WorldPosition());
    PressPointer(*point);
    MovePointer(*point + *onSwing - feet, 10);
    Advance(0.3);
    EXPECT_LT(glm::distance(OnScreen(carried->GetNode().WorldPosition()), *onSwing), 20)
        << "the creature was not taken up, or did not follow the finger";
    ReleasePointer();
    RunUntil([&] { return carried->Agent()->IsPomletActionPlaying(); }, "the creature to play on the swing");
    EXPECT_FALSE(swing->ActionItem()->IsReady());
    Screenshot("on-the-swing");
}

TEST_F(VisitJourney, ATapOnTheSwingLeavesItStillAndTheTapGoesToTheField)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const Camera& camera = *Camera::Main();
    const Ref<PotObject> swing = FindActionItem("3001-1-004-P");
    ASSERT_TRUE(swing);
    const std::vector<Vec2> seat = TouchPoints(*swing);
    ASSERT_FALSE(seat.empty());
    // Whether a creature or a Diz stands over the point, and would take a tap there first.
    const auto covered = [&](Vec2 point) {
        return std::ranges::any_of(FindAll("Pomlet"),
                                   [&](const Ref<Node>& node) {
                                       const auto pomlet = node->Get<IslandPomlet>();
                                       return pomlet && pomlet->IsHit(camera, point);
                                   }) ||
               std::ranges::any_of(FindAll("Diz"), [&](const Ref<Node>& node) {
                   const auto hom = node->Get<IslandHom>();
                   return hom && hom->IsHit(camera, point);
               });
    };
    // A toy is for creatures to play on: a finger on it walks the companion there and never swings it empty. The
    // finger keeps tapping, whenever the swing is free, for longer than any creature's rest, on a part of the seat
    // that no figure stands over and no screen covers: the companion it calls stands in front of the swing's middle.
    int taps = 0;
    // What held the finger back, for a run that never taps.
    int busy = 0, behind = 0, underScreen = 0;
    std::string lastOver;
    for (double waited = 0; waited < 60 && taps < 20; waited += 0.5) {
        std::vector<Vec2> open;
        std::ranges::copy_if(seat, std::back_inserter(open), [&](Vec2 point) { return !covered(point); });
        std::vector<Vec2> clear;
        std::ranges::copy_if(open, std::back_inserter(clear), [](Vec2 point) { return OnIsland(point); });
        busy += !swing->ActionItem()->IsReady();
        behind += open.empty();
        if (!open.empty() && clear.empty()) {
            ++underScreen;
            const Ref<Node> over = HitTest(open.front());
            lastOver = over ? over->Name() : "nothing";
        }
        if (const auto point = NearestTheirMiddle(clear); point && swing->ActionItem()->IsReady()) {
            TapAt(*point);
            ++taps;
            Advance(0.1);
            ASSERT_FALSE(swing->IsPlayingAnimation()) << "after tap " << taps;
        }
        Advance(0.5);
    }
    EXPECT_GE(taps, 5) << "of the looks at the seat, the swing was busy in " << busy
                       << ", figures stood over all of it "
                       << "in " << behind << " and a screen lay over what they left in " << underScreen << " (last "
                       << lastOver << ")";
}

TEST_F(VisitJourney, TheCompanionPutsOnWhatThePlayerDressesItIn)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const Ref<IslandPomlet> companion = Companion();
    ASSERT_TRUE(companion && companion->Entity());

    // The model learns of a crown, as a dressing does, and the creature on the island wears it.
    const Ref<PotVisitScene> visit = WaitFor<PotVisitScene>();
    const auto property = visit->UserModel().Account().GetPomletProperty(companion->PomletUid());
    ASSERT_TRUE(property);
    ::common::PomletWearingItem crown;
    crown.set_id("2001-1-002-PF");
    property->SetWearingItems({crown});
    const auto wears = [&](const std::string& id) {
        return std::ranges::count(companion->Entity()->AttachItemIdList(), id) == 1;
    };
    RunUntil([&] { return wears("2001-1-002-PF"); }, "the crown on the companion");
    // Once the name plates have faded, the crown shows.
    Advance(5);
    Screenshot("crowned");

    property->SetWearingItems({});
    RunUntil([&] { return companion->Entity()->AttachItemIdList().empty(); }, "the crown to come off");
}

TEST_F(VisitJourney, TheCompanionDressedOnAVisitGoesBackToTheVisitedIsland)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    const Ref<IslandPomlet> companion = Companion();
    ASSERT_TRUE(companion);
    WaitForIslandTaps();
    const auto point = ClearTouchPoint(*companion, [&] { Step(); });
    ASSERT_TRUE(point) << "no place where the companion stands in the clear";
    TapAt(*point);
    Tap("fashionButton");
    WaitFor<DressupPomletScene>();

    // The dress-up hands back the visited island it was given, and the visit goes on there.
    PressBack();
    WaitForVisitedIsland();
    EXPECT_EQ(Scenes::Active().Name(), "PotVisitScene");
}

TEST_F(VisitJourney, TheOwnersRamblingCreatureWandersAndCanBeCarried)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    // The meadow island's ladybird pom.
    const Ref<IslandRambleMiniPomlet> ramble = WaitFor<IslandRambleMiniPomlet>();
    EXPECT_EQ(ramble->RambleItemId(), "3001-1-140-P");
    Screenshot("rambling");

    // It is taken up once, when the island takes taps and it is free, with the figures standing still so that none
    // walks into the finger.
    RunUntil([&] { return IslandTakesTaps() && ramble->Agent() && ramble->Agent()->Operable(); },
             "the island to take taps, with the rambling creature free");
    const auto point = ClearTouchPoint(*ramble, [&] { Step(); });
    ASSERT_TRUE(point) << "no place near its own where the rambling creature stands in the clear";
    const Vec3 before = ramble->GetNode().WorldPosition();
    PressPointer(*point);
    MovePointer(*point + Vec2(-120, 0), 10);
    Advance(0.3);
    ASSERT_EQ(ramble->CurrentAnimation(), IslandRambleMiniPomlet::AnimationType::PinchLoop) << "it was not taken up";
    EXPECT_LT(ramble->GetNode().WorldPosition().x, before.x - 0.5f);
    ReleasePointer();
    Advance(1);
    EXPECT_NE(ramble->CurrentAnimation(), IslandRambleMiniPomlet::AnimationType::PinchLoop);
}

TEST_F(VisitJourney, TheOwnAvatarSwitchesTheHeartLinkAndTheOwnersOpensTheirProfile)
{
    ArriveHome();
    // The avatar's face is tapped below, which the creature would cover in its arms. The pair joins so in one landing
    // of three, by a draw that the seed does not fix (see above): it sets out until it lands apart.
    const auto landsApart = [this] {
        for (const Ref<Node>& node : FindAll("Diz"))
            if (const auto diz = node->Get<IslandHom>(); diz && diz->Self())
                return diz->AttachType() != ExternalPomletAttachType::HomHug1;
        return false;
    };
    constexpr int Landings = 40;
    for (int visit = 0; visit < Landings; ++visit) {
        ChooseVisit("randomButton");
        WaitForVisitedIsland();
        if (landsApart())
            break;
        Tap("backButton");
        WaitForHomeAgain();
        WaitForIslandTaps();
    }
    ASSERT_TRUE(landsApart()) << "the pair never set out apart";
    const Ref<PotVisitScene> scene = WaitFor<PotVisitScene>();
    const auto avatars = FindAll("Diz");
    // The visitor's own avatar stands to the front left, the owner's to the right.
    Ref<Node> mine;
    Ref<Node> owners;
    for (const Ref<Node>& avatar : avatars) {
        if (!mine || avatar->WorldPosition().x < mine->WorldPosition().x)
            mine = avatar;
        if (!owners || avatar->WorldPosition().x > owners->WorldPosition().x)
            owners = avatar;
    }
    // The owner's avatar opens the owner's profile, without a way to visit the island the player is on.
    TapAt(OnScreen(owners->WorldPosition() + Vec3(0, 4.8f, 0)));
    WaitFor("ProfileLayer");
    Advance(1);
    EXPECT_FALSE(IsShown("buttonVisit"));
    Tap("ProfileLayer/backButton");
    WaitForGone("ProfileLayer");
    Advance(1);

    TapAt(OnScreen(mine->WorldPosition() + Vec3(0, 5, 0))); // Its face, above the bench.
    WaitForText("ホムのどの能力を使いますか？");
    Advance(0.5); // A tap on the island holds every button for a moment.
    Screenshot("hom-action");
    Tap("connectOffButton");
    Advance(1);
    Screenshot("link-off");

    TapAt(OnScreen(mine->WorldPosition() + Vec3(0, 5, 0))); // Its face, above the bench.
    WaitForText("通心を始めますか？");
    Advance(0.5);
    Tap("okButton");
    // The hearts join before the link is on again.
    WaitForGone("okButton");
    Screenshot("link-on");
    Tap("backButton");
    WaitForHomeAgain();
}

} // namespace Verant::Pomlet
