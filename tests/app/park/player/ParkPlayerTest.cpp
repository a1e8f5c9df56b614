/*
 * Drives players of a park room on the fixture's island, from their making to their leaving.
 * MakePlayer hands a player its services, Build gives it its two figures, and the initial
 * properties place them; the tests go through these before they queue any step. Steps wait in a
 * queue inside the player and play out as the test moves the clock, so a check made right after a
 * call sees what happens at once, and one after Advance or StepUntil sees what takes time. The
 * services report back into the fixture's fields.
 */
#include "app/creatures/IslandLifeTest.h"

#include "app/care/PotShowerEffect.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandVisitEffect.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkMessageBalloon.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "app/ui/OthersText.h"
#include "engine/render/SpriteMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Park {
namespace {

using Direction = AvatarDef::Direction;
using CreatureType = ParkDefines::ParkOperationCreatureType;

/// Players of a park room standing on the fixture's field; the room counts as loaded once `roomLoaded` is set.
class ParkPlayerTest : public IslandLifeTest {
protected:
    void SetUp() override
    {
        // The base comes first, since the assets used next are set up there; the manifest is
        // loaded before the visit effect is initialised.
        IslandLifeTest::SetUp();
        ASSERT_TRUE(Await(assets->LoadManifestAsync()));
        visitEffect = Make<IslandVisitEffect>();
        Await(visitEffect->InitAsync());
    }

    void TearDown() override
    {
        // Players go while the scene they stand in still exists. One that has left is disposed
        // already and comes through here again, so Dispose must bear a second call.
        for (const Ref<ParkPlayer>& player : players)
            player->Dispose();
        IslandLifeTest::TearDown();
    }

    Ref<ParkPlayer> MakePlayer(std::string mycode, bool self = false, bool jumpIn = false)
    {
        ParkPlayerServices services;
        services.sceneTransform = island;
        // The room's state is asked for through the fixture and not copied, so a test can change
        // it after the player is made.
        services.isReadyScene = {this, [this] { return roomLoaded; }};
        // No effect is made here. A shower lasts until the test calls the stored end, and the
        // player has to manage with the empty reference it gets back.
        services.playShowerEffect = {this, [this](IslandPomlet&, float, const Ref<Node>&, Callback<> onComplete) {
                                         showerEnds.push_back(std::move(onComplete));
                                         return Ref<PotShowerEffect>();
                                     }};
        // The code that is asked about is ignored, so every player made here reports this one
        // trick.
        services.getRunningZodOvodiActionParameters = {
            this, [](const std::string&) { return std::vector<std::string>{"trick"}; }};
        auto player = Make<ParkPlayer>(self, std::move(mycode), jumpIn, std::move(services));
        // The fixture is a second owner beside the test's own reference, which matters to a test
        // that checks whether a player is freed.
        players.push_back(player);
        return player;
    }

    // Waits for the setup of both figures to end. All players get the same outfit and the same
    // pomlet; they differ by their code and by the name given here. The last argument counts
    // jump-ins.
    void Build(const Ref<ParkPlayer>& player, std::string name = "Kumo")
    {
        IslandHom::CreateParameter hom;
        hom.name = std::move(name);
        hom.coordinate = std::make_shared<::fashion::Coordinate>(BasicOutfit());
        hom.level = 7;
        IslandPomlet::CreateParameter pomlet = Creature("kumo-1", "001-m-000", {0, 0}, 80);
        pomlet.self = false;
        pomlet.name = "Mochi";
        Await(player->SetupCreature(pomlet, hom, ParkDefines::CreatureScale, visitEffect, nullptr, map,
                                    {this, [this] { ++jumpedIn; }}));
    }

    // The hom faces LEFT_DOWN, which is not the direction of an empty record, so a direction that
    // was not applied shows in a test.
    static ParkPlayerCreatureProperties Standing(CellPosition hom, CellPosition pomlet)
    {
        return {hom,    Direction::LEFT_DOWN,  ParkPlayerCreatureProperties::ScaleStatusType::Default,
                pomlet, Direction::RIGHT_DOWN, ParkPlayerCreatureProperties::ScaleStatusType::Default};
    }

    bool roomLoaded = true;
    /// How each shower asked for would end; the test ends them.
    std::vector<Callback<>> showerEnds;
    int jumpedIn = 0;
    Ref<IslandVisitEffect> visitEffect;
    std::vector<Ref<ParkPlayer>> players;
};

TEST_F(ParkPlayerTest, APlayerShowsOnceItsFiguresAndItsPropertiesAreKnownInEitherOrder)
{
    const auto early = MakePlayer("KUMO0003");
    // Nothing can be placed yet, so the player has to keep these properties until its figures are
    // built.
    early->SetInitialProperties(Standing({30, 28, 0}, {33, 30, 0}));
    EXPECT_FALSE(early->IsAppeared()) << "nothing to show before the figures exist";
    // Build alone completes the player: the properties are not given again and Show is not called.
    Build(early);
    EXPECT_TRUE(early->IsAppeared());
    EXPECT_EQ(early->Diz()->GetCellPosition(), (CellPosition{30, 28, 0}));
    EXPECT_EQ(early->Pomlet()->GetCellPosition(), (CellPosition{33, 30, 0}));
    EXPECT_EQ(early->Diz()->GetDirection(), Direction::LEFT_DOWN);
    EXPECT_TRUE(early->Diz()->SafeActiveSelf());

    // Now the figures come first and the room is not ready, which shows that figures and
    // properties together are not enough.
    roomLoaded = false;
    const auto late = MakePlayer("MIMI0001");
    Build(late, "Mimi");
    late->SetInitialProperties(Standing({20, 20, 0}, {22, 21, 0}));
    EXPECT_FALSE(late->IsAppeared()) << "the room is still loading";
    // Changing the flag tells the player nothing by itself; the call to Show makes it try again to
    // appear.
    roomLoaded = true;
    late->Show({}, -1);
    EXPECT_TRUE(late->IsAppeared());
    EXPECT_EQ(jumpedIn, 0) << "a player shown without its jump calls no jump-in";

    // What a newcomer is told carries the figures where they stand, and the tricks running on the user.
    const auto now = early->GetCurrentCreatureProperties();
    EXPECT_EQ(now.HomPosition, (CellPosition{30, 28, 0}));
    EXPECT_EQ(now.ZodOvodiActionParametersList, (std::vector<std::string>{"trick"}));
}

TEST_F(ParkPlayerTest, CellsOffTheGridAreNeverStoodOn)
{
    const auto player = MakePlayer("KUMO0003");
    Build(player);
    // The x lies below the grid and the y is the largest 32-bit int, so adding to it before a
    // range check would overflow. Which cell the hom gets instead is left open, as long as it is
    // on the map.
    player->SetInitialProperties(Standing({-5, 2147483647, 0}, {31, 29, 0}));
    const CellPosition placed = player->Diz()->GetCellPosition();
    EXPECT_TRUE(placed.x >= 0 && placed.x < CellMap::MapWidth && placed.y >= 0 && placed.y < CellMap::MapHeight);

    // The first move names a cell off the map, the second a good cell with a direction that does
    // not exist. Both must be dropped whole, and the wait gives a move that was wrongly taken time
    // to show.
    player->MoveCreature(CreatureType::Diz, {500, 3, 0}, Direction::RIGHT_DOWN, {});
    player->MoveCreature(CreatureType::Diz, {25, 25, 0}, static_cast<Direction>(7), {});
    Advance(1.5);
    EXPECT_EQ(player->Diz()->GetCellPosition(), placed);

    int arrived = 0;
    // The cell is the one refused above, now with a real direction. Its arrival shows that the
    // direction was what stopped the earlier move, and that the wait is long enough to see one.
    player->MoveCreature(CreatureType::Diz, {25, 25, 0}, Direction::LEFT_DOWN, {this, [&arrived] { ++arrived; }});
    Advance(1.5);
    EXPECT_EQ(player->Diz()->GetCellPosition(), (CellPosition{25, 25, 0}));
    EXPECT_EQ(player->Diz()->GetDirection(), Direction::LEFT_DOWN);
    EXPECT_EQ(arrived, 1);
}

TEST_F(ParkPlayerTest, BalloonsShowOthersWordsAsTypedAndTypingWaitsForThem)
{
    const auto player = MakePlayer("KUMO0003");
    Build(player);
    player->SetInitialProperties(Standing({30, 28, 0}, {33, 30, 0}));
    // A colour tag and a placeholder: neither may act as markup or be filled in, since the words
    // come from another player.
    const std::string typed = "<color=red>{0}</color> hi";
    player->AddTextMessageTask(typed, false);
    const Ref<ParkHom> hom = player->Diz();
    ASSERT_TRUE(hom->MessageBalloon());
    EXPECT_TRUE(hom->MessageBalloon()->IsActive());
    EXPECT_EQ(hom->MessageBalloon()->ShownText(), OthersText(typed));
    // No time has passed since the first message, so this also shows that a new line takes over
    // the balloon at once.
    player->AddTextMessageTask(std::string(10000, 'w'), false);
    EXPECT_EQ(hom->MessageBalloon()->ShownText(), OthersText(std::string(10000, 'w'), ParkHom::MaxBalloonGraphemes))
        << "a line no input could take is cut to what a balloon holds";
    player->AddTextMessageTask(typed, false);

    // The player remembers that the user types: no second call follows, yet the typing balloon
    // comes up as soon as the message has gone.
    player->AddWritingTask(true);
    EXPECT_FALSE(hom->WritingBalloon()->IsActive()) << "a message goes before the typing balloon";
    StepUntil([&] { return !hom->MessageBalloon()->IsActive(); }, 10);
    EXPECT_TRUE(hom->WritingBalloon()->IsActive()) << "the user still types";
    player->AddWritingTask(false);
    StepUntil([&] { return !hom->WritingBalloon()->IsActive(); }, 3);
}

// Where two heads stand close, the line said last is read whole: its balloon stands in front of the one before it,
// whichever figure is nearer. Balloons stood by their figures' depth, so one who answered a player standing a step
// nearer saw the answer under the older balloon.
TEST_F(ParkPlayerTest, TheBalloonOfTheLineSaidLastStandsInFrontOfTheOnesBefore)
{
    const auto near = MakePlayer("KUMO0003");
    Build(near, "Kumo");
    // With y at 27 against 29 this figure is the nearer one, so depth alone would put its balloon
    // in front.
    near->SetInitialProperties(Standing({30, 27, 0}, {33, 30, 0}));
    const auto far = MakePlayer("MIMI0001");
    Build(far, "Mimi");
    far->SetInitialProperties(Standing({30, 29, 0}, {35, 31, 0}));
    // Balloons are drawn by their sorting order before their depth.
    const auto inFront = [&] {
        const int nearOrder = near->Diz()->MessageBalloon()->GetNode().Get<Canvas>()->SortingOrder();
        const int farOrder = far->Diz()->MessageBalloon()->GetNode().Get<Canvas>()->SortingOrder();
        // Equal orders give null, so a tie counts for neither player and fails the checks below.
        return nearOrder > farOrder ? near : farOrder > nearOrder ? far : nullptr;
    };

    near->AddTextMessageTask("first words", false);
    far->AddTextMessageTask("an answer", false);
    Advance(0.5);
    // The order can be seen only where the two panels cover each other, so the test first makes
    // sure that they do.
    ASSERT_TRUE(near->Diz()->MessageBalloon()->Panel().WorldBounds().Overlaps(
        far->Diz()->MessageBalloon()->Panel().WorldBounds()));
    EXPECT_EQ(inFront(), far) << "the answer stands over the line it answers";
    // The far player was also made last. Letting the near one speak again rules out an order that
    // merely follows the making of the players.
    near->AddTextMessageTask("and again", false);
    Advance(0.5);
    EXPECT_EQ(inFront(), near);
}

// The longest line that the chat takes stands in two lines of the balloon: the Chinese words are kept whole when the
// text wraps, so a balloon that holds only ten characters a line left the last word of a full line alone on a third.
TEST_F(ParkPlayerTest, AFullChatLineInChineseStandsInTwoLinesOfItsBalloon)
{
    const auto player = MakePlayer("KUMO0003");
    Build(player);
    player->SetInitialProperties(Standing({30, 28, 0}, {33, 30, 0}));
    // Both lines have 20 characters. At ten to a line they would fit only if a break could fall
    // anywhere, so words kept whole need some room to spare.
    for (const std::string_view line :
         {"今天天氣很好，我們一起去散步吧！要不要來", "要不要一起去公園散步？我在入口大門等你喔"}) {
        player->AddTextMessageTask(std::string(line), false);
        const Ref<ParkMessageBalloon> balloon = player->Diz()->MessageBalloon();
        ASSERT_TRUE(balloon && balloon->IsActive());
        const Ref<Text> text = balloon->GetNode().GetInChildren<Text>();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->LineCount(), 2) << line;
    }
}

TEST_F(ParkPlayerTest, AShowerHoldsTheStepsBehindItWhileAMoveLetsTheShowerStartAtOnce)
{
    const auto player = MakePlayer("KUMO0003");
    Build(player);
    player->SetInitialProperties(Standing({30, 28, 0}, {33, 30, 0}));
    int washed = 0;
    player->AddMoveTask(CreatureType::Diz, {27, 28, 0}, Direction::LEFT_DOWN, {});
    // The shower's request arrives within this call, while the hom still has its three cells from
    // 30 to 27 to walk.
    player->AddShowerTask({this, [&washed] { ++washed; }});
    EXPECT_EQ(showerEnds.size(), 1u) << "a move ends its step as soon as it has started";
    player->AddMoveTask(CreatureType::Diz, {25, 25, 0}, Direction::RIGHT_DOWN, {});
    // Long enough for a move to arrive, so the hom stops at 27 because the shower is still open
    // and not for lack of time.
    Advance(1.5);
    EXPECT_EQ(player->Diz()->GetCellPosition(), (CellPosition{27, 28, 0})) << "the second move waits for the shower";
    EXPECT_TRUE(player->RunningTaskExists());
    // The running task is not listed in the queue, and a comma and a space follow every waiting
    // task, the last one too.
    EXPECT_EQ(player->GetTaskQueueStateString(),
              "isSelf:False, Mycode:KUMO0003\nRunningTask: ParkPlayerShowerTask\nQueue:ParkPlayerMoveTask, \n");
    // Calling the stored end finishes the shower: its own callback counts in washed, and the queue
    // goes on to the second move.
    showerEnds.front()();
    Advance(1.5);
    EXPECT_EQ(washed, 1);
    EXPECT_EQ(player->Diz()->GetCellPosition(), (CellPosition{25, 25, 0}));
}

TEST_F(ParkPlayerTest, ALeavingPlayerTakesNoMoreStepsAndIsGoneWhenItHasJumpedOut)
{
    const auto player = MakePlayer("KUMO0003");
    Build(player);
    player->SetInitialProperties(Standing({30, 28, 0}, {33, 30, 0}));
    int left = 0;
    player->AddLeaveTask({this, [&left] { ++left; }});
    // Sent after the leave, so the player must not take it, though it is still on the field.
    player->AddTextMessageTask("still here", false);
    EXPECT_FALSE(player->TaskAcceptable());
    // The jump out takes time, and the callback is the sign that it is over; by then the player
    // has let go of both figures.
    StepUntil([&] { return left > 0; }, 5);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(player->IsDisposed());
    EXPECT_FALSE(player->Diz());
    EXPECT_FALSE(player->Pomlet());
    // The test still holds the player, so a call can reach it after its end. With no figure left
    // to move, the call must do nothing.
    player->MoveCreature(CreatureType::Diz, {25, 25, 0}, Direction::LEFT_DOWN, {});
    EXPECT_EQ(player->GetTaskQueueStateString(), "isSelf:False, Mycode:KUMO0003\nRunningTask: null\nQueue:\n");
}

TEST_F(ParkPlayerTest, ALeaveCutShortByItsRoomEndsAtOnceWithoutFinishingAndFreesThePlayer)
{
    // Weak references, since watching the player and its avatar must not itself keep them alive.
    Weak<ParkPlayer> leaving;
    Weak<Node> avatar;
    int left = 0;
    {
        const auto player = MakePlayer("KUMO0003");
        Build(player);
        player->SetInitialProperties(Standing({30, 28, 0}, {33, 30, 0}));
        // Waits until the player is ready, so that the leave can start at once and the two steps
        // below end inside its jump.
        StepUntil([&] { return player->Ready(); }, 5);
        leaving = player;
        avatar = &player->Diz()->GetNode();
        player->AddLeaveTask({this, [&left] { ++left; }});
        Step(2);
        ASSERT_TRUE(player->RunningTaskExists()) << "the jump is under way";
        // The room goes in the middle of the jump.
        player->Dispose();
        EXPECT_FALSE(player->RunningTaskExists());
        // The node may be freed already or still be held somewhere but marked as destroyed; either
        // will do.
        EXPECT_TRUE(!avatar || avatar->IsDestroyed());
        // The fixture's reference has to go as well as the local one, or the weak reference would
        // still lock after this block.
        players.clear();
    }
    EXPECT_FALSE(leaving.Lock()) << "nothing holds the player once its room let it go";
    // Runs the clock on, so that an end left over from the broken-off jump would have time to call
    // back and be counted.
    Advance(3);
    EXPECT_EQ(left, 0) << "what was to follow the leave belongs to a room that is gone";
}

TEST_F(ParkPlayerTest, ABlinkingAvatarFlashesWhiteAndComesBackToItsOwnColours)
{
    const auto player = MakePlayer("KUMO0003");
    Build(player);
    player->SetInitialProperties(Standing({30, 28, 0}, {33, 30, 0}));
    const Ref<SpriteMesh> mesh = player->Diz()->GetNode().GetInChildren<SpriteMesh>(Search::IncludeInactive);
    ASSERT_TRUE(mesh);
    player->Diz()->Blink();
    // The first look falls inside the flash and the second, at 1.25, after it. Multiplying by
    // white is a factor of 1 in every channel, so that state leaves the picture in its own
    // colours.
    Advance(0.25);
    EXPECT_EQ(mesh->Recoloring().tintMode, TintMode::Overlay);
    EXPECT_GT(mesh->Recoloring().tint.a, 0.8f) << "white at the first step";
    Advance(1);
    EXPECT_EQ(mesh->Recoloring().tintMode, TintMode::Multiply) << "its own colours again";
    EXPECT_EQ(mesh->Recoloring().tint, Color::White());
}

TEST_F(ParkPlayerTest, ASizeChangeTakesOneStepAtMostAndAJoinedPairGrowsAsOne)
{
    using Scale = ParkPlayerCreatureProperties::ScaleStatusType;
    const auto player = MakePlayer("KUMO0003");
    Build(player);
    player->SetInitialProperties(Standing({30, 28, 0}, {33, 30, 0}));
    int finished = 0;
    const Callback<> count{this, [&finished] { ++finished; }};
    // A request for the present size still has to call back, or whoever waits for its end would
    // wait for good.
    player->Scale(CreatureType::Pomlet, Scale::Default, false, count);
    EXPECT_EQ(finished, 1) << "already there";

    player->Scale(CreatureType::Pomlet, Scale::Small, true, count);
    // The step after Small is Default, so growth towards Maximum ends there. It still calls back:
    // one call from before, one for the shrinking and one for this make three.
    player->Scale(CreatureType::Pomlet, Scale::Maximum, false, count);
    Advance(2);
    EXPECT_EQ(player->Pomlet()->ScaleStatus(), Scale::Default) << "from small, growing ends at the usual size";
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(player->Diz()->ScaleStatus(), Scale::Default) << "the avatar stands apart";

    AttachConfig ride;
    ride.type = static_cast<int>(ExternalPomletAttachType::RidePomlet);
    CreatureOperator::SetupPomletHomAttach(player->Diz(), player->Pomlet(), ride);
    // Once the two are joined, a request for the hom is turned to the pomlet that carries it. The
    // scale asked of the rider below therefore acts on the carrier, and the rider follows.
    EXPECT_EQ(player->GetScaleTargetCreature(CreatureType::Diz), Ref<PotCellObject>(player->Pomlet()));
    player->Scale(CreatureType::Diz, Scale::Big, false, count);
    Advance(2);
    EXPECT_EQ(player->Pomlet()->ScaleStatus(), Scale::Big) << "the carrier grows";
    EXPECT_EQ(player->Diz()->ScaleStatus(), Scale::Big) << "and its rider with it";
}

TEST_F(ParkPlayerTest, ACharacterWithNothingToShowStillCountsAsShown)
{
    const auto npc = MakePlayer("NPC00001");
    Build(npc);
    // With both flags false neither figure is to be seen. Being appeared thus means that the
    // showing is done, not that there is something to see.
    npc->SetInitialPropertiesNpc(Standing({0, 0, 0}, {0, 0, 0}), false, false);
    EXPECT_TRUE(npc->IsAppeared());
    EXPECT_FALSE(npc->Diz()->SafeActiveSelf());
    EXPECT_FALSE(npc->Pomlet()->SafeActiveSelf());
}

} // namespace
} // namespace Verant::Pomlet::Park
