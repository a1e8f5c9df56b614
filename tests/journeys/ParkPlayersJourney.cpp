#include "journeys/ParkPlayersJourney.h"

namespace Verant::Pomlet {

namespace {

// The look of a player who comes in is answered empty, after which her next message asks again. She comes to stand
// in the room all the same.
TEST_F(ParkPlayersJourney, APlayerWhoseLookIsAnsweredEmptyOnTheWayInIsShownAllTheSame)
{
    const Ref<ParkScene> park = EnterThePark();
    const int asked = sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo);
    sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo, Sandbox::Fault::Reply(::chatroom::ChatJoinUserRes()));
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    RunUntil([&] { return sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo) > asked; }, "the look");
    const Ref<ParkScene> now = WaitForRoom("the room");
    StandInTheGate(mimi, *now->Handler());
    EXPECT_FALSE(now->Handler()->Players().Get("") || ShowsText("通信エラー")) << "no figure of nobody, no error";
}

// The look of a player who comes in is refused, once: the room cannot show who stands in it, so the server's words are
// shown at once, and the room's notice takes the player home.
TEST_F(ParkPlayersJourney, APlayerWhoseLookIsRefusedEndsTheVisitOnTheIsland)
{
    EnterThePark();
    const int asked = sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo);
    sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo,
                   Sandbox::Fault::Refuse("ChatUserNotFound", "ユーザーが見つかりません"));
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    WaitForText("マイアイランドへ戻ります");
    Screenshot("look-refused");
    Tap("okButton");
    WaitForHome();
    EXPECT_EQ(sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo), asked + 1) << "asked once";
}

// A player who comes in and goes before the room has her look has none to give: the room lets her go and stays.
TEST_F(ParkPlayersJourney, APlayerWhoGoesBeforeHerLookComesLeavesTheRoomAsItWas)
{
    const Ref<ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    const int asked = sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo);
    sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo, Sandbox::Fault::Hold());
    std::string she;
    {
        ParkRoomGuest mimi(*this, sandbox, "mimi");
        she = mimi.Player().Mycode();
        RunUntil([&] { return sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo) > asked; }, "her look");
    }
    RunUntil([&] { return !room.Players().Get(she); }, "Mimi gone");
    sandbox.Release();
    // Longer than the room waits to hear whether its connection broke before it ends a visit.
    Advance(6);
    EXPECT_FALSE(ShowsText("通信エラー"));
    EXPECT_FALSE(IsShown("PopupLayer"));
    EXPECT_EQ(WaitForRoom("the room").Get(), park.Get());
}

// The look of a player who comes in is lost with the connection, or its answer is lost: the game cannot tell what
// became of the call, and the player is told so and taken back to the title, once.
TEST_F(ParkPlayersJourney, APlayerWhoseLookIsLostWithTheConnectionEndsTheVisitOnTheTitle)
{
    using Sandbox::Fault;
    EnterThePark();
    for (const auto& [name, fault] :
         {std::pair("cut off", Fault::Status(RpcStatusCode::Unavailable, "cut")),
          std::pair("answer lost", Fault::Status(RpcStatusCode::Unknown).AfterHandling())}) {
        SCOPED_TRACE(name);
        if (Scenes::FindAll<ParkScene>().empty()) {
            Tap("visitToggle");
            WaitFor("parkButton");
            Advance(0.5);
            Tap("parkButton");
            WaitForRoom("the pair in the park again");
        }
        sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo, fault.Always());
        ParkRoomGuest mimi(*this, sandbox, "mimi");
        WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
        TapText("OK");
        WaitFor("startButton");
        EXPECT_FALSE(ShowsText("通信エラー"));
        sandbox.ClearFaults();
        Tap("startButton");
        WaitForHome();
        Advance(1);
    }
}

// Two who stepped out side by side leave dolls that overlap: where both are, the one drawn in front takes the tap.
TEST_F(ParkPlayersJourney, OverlappingDollsGiveATapToTheOneInFront)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    // Mimi stands in front, lower on the screen, and Kumo a step behind her.
    const CellPosition front{30, 26, 0};
    CellPosition behind{31, 27, 0};
    if (Cell::ToScreenSpace(behind).y < Cell::ToScreenSpace(front).y)
        behind = {29, 25, 0};
    mimi.StandAt(front, {front.x + 4, front.y + 1, 0});
    kumo.StandAt(behind, {behind.x + 4, behind.y + 1, 0});
    for (const std::string& mycode : {mimi.Player().Mycode(), kumo.Player().Mycode()}) {
        const Ref<ParkPlayer> player = WaitForPlayer(room, mycode);
        RunUntil([&] { return player->Ready(); }, "both jumped in");
    }
    const int mimiDoll = mimi.StepOut().first;
    const int kumoDoll = kumo.StepOut().first;
    const auto areaOf = [&](int doll) {
        const Ref<Node> found = room.SceneTransform()->FindDescendant(Format("DizDoll{0}", doll), Search::ActiveOnly);
        return found ? found->GetInChildren<RectHolder>() : nullptr;
    };
    RunUntil([&] { return areaOf(mimiDoll) && areaOf(kumoDoll); }, "both dolls");
    Advance(3); // They have landed.
    const Rect overlap = areaOf(mimiDoll)->GetHitAreaRect().Intersection(areaOf(kumoDoll)->GetHitAreaRect());
    ASSERT_FALSE(overlap.IsEmpty());
    Screenshot("dolls");
    // The room's own figures may wander over the dolls: the dolls' own answer is what is asked.
    const Camera& camera = *room.MainCamera();
    const auto hit = room.Dolls().HitAt(camera, Vec2(camera.WorldToScreen(Vec3(overlap.Center(), 0))));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->mycode, mimi.Player().Mycode());
}

TEST_F(ParkPlayersJourney, APlayerWhoStepsOutLeavesDollsThatJumpAwayWhenThePlayerComesBack)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> visitor = Stand(mimi, room);
    EXPECT_EQ(visitor->Diz()->GetCellPosition(), (CellPosition{30, 26, 0}));

    // Off to dress up: the pair jumps out and two dolls fall in where it stood.
    const auto [hom, pomlet] = mimi.StepOut();
    const std::string homDoll = Format("DizDoll{0}", hom);
    const std::string pomletDoll = Format("PomletDoll{0}", pomlet);
    RunUntil([&] { return !room.Players().Get(mimi.Player().Mycode()); }, "the player gone");
    SoundCheck sound(*this);
    const auto fell = sound.Listen(
        "dolls-fall",
        [&] {
            RunUntil([&] { return Shows(room, homDoll) && Shows(room, pomletDoll); }, "the dolls");
            WaitForSound("se_park_doll_jump_in");
        },
        3);
    EXPECT_EQ(fell.Counted().contains("se_park_doll_jump_in") ? fell.Counted().at("se_park_doll_jump_in") : 0, 1)
        << "the two dolls land together, heard once";
    Screenshot("dolls");
    EXPECT_TRUE(visitor->IsDisposed());

    // Back again: the dolls jump away and the player stands there anew.
    const auto left = sound.Listen("dolls-leave", [&] {
        mimi.ComeBack();
        RunUntil([&] { return !Shows(room, homDoll) && !Shows(room, pomletDoll); }, "the dolls gone");
        WaitForSound("se_park_doll_jump_out");
    });
    EXPECT_EQ(left.Counted().contains("se_park_doll_jump_out") ? left.Counted().at("se_park_doll_jump_out") : 0, 1);
    const Ref<ParkPlayer> back = Stand(mimi, room);
    RunUntil([&] { return back->Ready() && back->Diz()->SafeActiveSelf(); }, "the player jumped in");
    Advance(1);
    Screenshot("back");
}

// Three others come and go in the orders that a room hears at once: two come in together, one leaves as another comes,
// one's stream breaks and it finds the room again, and one who has gone speaks on. After each the room shows whom the
// server seats there, each where it said it stands, and nobody else.
TEST_F(ParkPlayersJourney, PlayersWhoComeAndGoTogetherAreShownAsTheServerSeatsThem)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    std::map<std::string, CellPosition> standing;
    const auto stand = [&](ParkRoomGuest& guest, CellPosition hom) {
        guest.StandAt(hom, {hom.x + 4, hom.y + 1, 0});
        standing[guest.Player().Mycode()] = hom;
    };

    auto kumo = std::make_unique<ParkRoomGuest>(*this, sandbox, "kumo");
    ParkRoomGuest sora(*this, sandbox, "sora");
    stand(*kumo, {20, 20, 0});
    stand(sora, {36, 30, 0});
    ExpectAsTheServerSeats(room, standing, "two who came in together");

    SecondPlayer kumoAgain(*this, sandbox, "kumo");
    kumo.reset();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    stand(mimi, {30, 26, 0});
    ExpectAsTheServerSeats(room, standing, "one who left as another came");

    sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, sora.Player().Mid());
    sora.ComeBackAfterABreak();
    stand(sora, {38, 22, 0});
    ExpectAsTheServerSeats(room, standing, "one back after its stream broke");

    // Kumo's game, still on the room's way, says a line there after he left: the server takes nothing of it.
    const auto late = ::chatstream::ChatStreamClient(kumoAgain.Invoker()).SendMessage();
    ::chatstream::SendMessageStream line;
    line.set_cr_id(room.RoomId());
    line.set_act("/cht");
    line.set_act_m("still here");
    line.add_act_p(0);
    Await(late.Write(line));
    EXPECT_THROW(Await(late.Response()), RpcError);
    ExpectAsTheServerSeats(room, standing, "a line of one who left");
    EXPECT_FALSE(ShowsText("still here"));
    Screenshot("three-others");
}

// Mimi joins the room again, as her game does after its streams broke, and shows at once where the room last saw her;
// the place she then tells is where she goes.
TEST_F(ParkPlayersJourney, APlayerWhoJoinsAgainGoesWhereSheTellsOnceShownWhereSheWas)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    mimi.Join();
    RunUntil(
        [&] {
            const Ref<ParkPlayer> again = room.Players().Get(she);
            return again && again != shown && again->Ready() && again->IsAppeared();
        },
        "Mimi shown again where she was");
    EXPECT_EQ(room.Players().Get(she)->Diz()->GetCellPosition(), (CellPosition{30, 26, 0}));
    mimi.StandAt({22, 28, 0}, {26, 29, 0});
    ExpectAsTheServerSeats(room, {{she, {22, 28, 0}}}, "Mimi where she told");
}

// Mimi joins the room again and tells where she stands before the room has her look back: she goes where she told,
// not where the room last saw her.
TEST_F(ParkPlayersJourney, APlayerWhoJoinsAgainAndTellsBeforeHerLookComesStandsWhereSheTold)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    const int asked = sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo);
    sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo, Sandbox::Fault::Hold());
    mimi.Join();
    mimi.StandAt({22, 28, 0}, {26, 29, 0});
    RunUntil(
        [&] {
            const Ref<ParkPlayer> again = room.Players().Get(she);
            return sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo) > asked && again &&
                   again->InitialCreatureProperties() &&
                   again->InitialCreatureProperties()->HomPosition == CellPosition{22, 28, 0};
        },
        "Mimi's place heard while her look is on its way");
    sandbox.Release();
    ExpectAsTheServerSeats(room, {{she, {22, 28, 0}}}, "Mimi where she told");
}

// Mimi comes in on the game's pair and steps aside before the game has her look, as a player who landed on another
// does: the game shows her where she went, as she and the server see her, not under its own avatar where she landed.
TEST_F(ParkPlayersJourney, APlayerWhoStepsAsideBeforeHerLookComesStandsWhereSheWent)
{
    const Ref<ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    const CellPosition own = room.Players().Self()->Diz()->GetCellPosition();
    sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo, Sandbox::Fault::Hold());
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string she = mimi.Player().Mycode();
    mimi.StandAt(own, {own.x + 4, own.y + 1, 0});
    const CellPosition aside{22, 28, 0};
    using ParkDefines::ParkOperationCreatureType;
    mimi.Send(Park::ParkChatRoomCreatureLiftMessage("", ParkOperationCreatureType::Diz));
    mimi.Send(Park::ParkChatRoomCreatureMoveMessage("", ParkOperationCreatureType::Diz, aside,
                                                    AvatarDef::Direction::LEFT_DOWN));
    mimi.Send(Park::ParkChatRoomCreatureMoveMessage("", ParkOperationCreatureType::Pomlet, {26, 29, 0},
                                                    AvatarDef::Direction::LEFT_DOWN));
    RunUntil(
        [&] {
            const Ref<ParkPlayer> heard = room.Players().Get(she);
            return heard && heard->InitialCreatureProperties() &&
                   heard->InitialCreatureProperties()->PomletPosition == CellPosition{26, 29, 0};
        },
        "Mimi's steps heard while her look is on its way");
    sandbox.Release();
    ExpectAsTheServerSeats(room, {{she, aside}}, "Mimi where she went");
    Screenshot("stepped-aside");
}

// A player who stepped out to dress up gives the kept place up, once the dolls have fallen in or while her pair still
// jumps away: the room takes the dolls away, as a newcomer finds none, and nobody of hers is left to see.
TEST_F(ParkPlayersJourney, APlaceGivenUpTakesItsDollsAwayAsANewcomerFindsNone)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    for (const bool dollsFell : {true, false}) {
        SCOPED_TRACE(dollsFell ? "once the dolls fell" : "while her pair jumps away");
        ParkRoomGuest mimi(*this, sandbox, "mimi");
        const std::string mycode = mimi.Player().Mycode();
        StandReady(mimi, room);
        const std::pair<int, int> dolls = mimi.StepOut();
        RunUntil([&] { return !room.Players().Get(mycode); }, "her pair jumping away");
        if (dollsFell)
            RunUntil([&] { return ShowsDolls(room, dolls); }, "the dolls");
        mimi.Player().Send(::roadmap::RoadMapClient(mimi.Player().Invoker()).ExitChat({}));
        RunUntil([&] { return !room.Dolls().Has(mycode) && ShowsNoDoll(room, dolls); }, "the dolls gone");
        Advance(3);
        EXPECT_TRUE(ShowsNoDoll(room, dolls)) << "no doll falls in after";
        EXPECT_FALSE(room.Players().Get(mycode));
        EXPECT_THAT(ListedToANewcomer({}), testing::ElementsAre(room.Players().Self()->MyCode()));
    }
}

TEST_F(ParkPlayersJourney, ARoomLeftWhileAnotherPlayerStillJumpsAwayTakesThatPlayerWithIt)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    Weak<ParkPlayer> leaving = StandReady(mimi, room);
    const Weak<Node> avatar = &leaving.Lock()->Diz()->GetNode();
    const Weak<Node> creature = &leaving.Lock()->Pomlet()->GetNode();

    // She steps out, leaving dolls behind, and the player goes home before her pair has jumped away.
    mimi.StepOut();
    RunUntil([&] { return !room.Players().Get(mimi.Player().Mycode()); }, "the other player leaving");
    ASSERT_FALSE(leaving.Lock()->IsDisposed()) << "her jump has only begun";
    room.SceneHandler().LoadScene(SceneType::Pot);
    RunUntil([&] { return Scenes::FindAll<ParkScene>().empty(); }, "the park gone");
    EXPECT_FALSE(leaving.Lock()) << "the room takes her with it, her jump ended";
    EXPECT_TRUE(!avatar || avatar->IsDestroyed());
    EXPECT_TRUE(!creature || creature->IsDestroyed());
    WaitForHome();
}

TEST_F(ParkPlayersJourney, AGameThatEndsWhileAnotherPlayerJumpsAwayFreesThatPlayer)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    Stand(mimi, room);
    // The game ends in the middle of her jump, with no room left behind to finish it: the leak check sees the rest.
    mimi.Send(Park::ParkChatRoomLeaveMessage("", false, -1, -1));
    RunUntil([&] { return !room.Players().Get(mimi.Player().Mycode()); }, "the other player leaving");
}

TEST_F(ParkPlayersJourney, AnotherPlayersCreatureHearsItsTapAndOpensItsRecordWithoutCare)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> visitor = StandReady(mimi, room);
    Advance(1);
    const Ref<Park::ParkPomlet> pomlet = visitor->Pomlet();
    ASSERT_TRUE(pomlet);
    int taps = 0;
    const ScopedSubscription heard = pomlet->OnTapObservable().Subscribe(this, [&taps](Unit) { ++taps; });
    TapCreature(room, *pomlet);
    WaitForText("バイオレコード");
    EXPECT_EQ(taps, 1);
    // What her creature is, from what she carries in the room, and whose it is; nothing to feed, wash or dress.
    EXPECT_TRUE(ShowsText(visitor->UserData()->pom_sts().pomlet_name()));
    EXPECT_TRUE(Shown("ownerNameParent"));
    EXPECT_FALSE(Shown("careButtonsHeader"));
    EXPECT_FALSE(Shown("fashionButton"));
    Advance(0.5);
    Screenshot("creature-record");
}

// The room is left as another player's stream breaks: the server says that the player went while the room ends, and
// the player's jump out, cut short with the room, is gone with it rather than kept waiting for good.
TEST_F(ParkPlayersJourney, APlayerWhoGoesAsTheRoomIsLeftGoesWithTheRoom)
{
    Weak<ParkPlayer> visitor;
    {
        const Ref<ParkScene> park = EnterThePark();
        ParkHandlerBase& room = *park->Handler();
        ParkRoomGuest mimi(*this, sandbox, "mimi");
        visitor = Stand(mimi, room);
        park->SceneHandler().LoadScene(SceneType::Pot);
    }
    WaitForHome();
    Advance(3);
    EXPECT_FALSE(visitor.Lock()) << "the player outlived the room";
}

TEST_F(ParkPlayersJourney, AnotherPlayersCreatureDropsItsDdWhichFadesWhereItLies)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> visitor = StandReady(mimi, room);

    mimi.Player().Potty();
    mimi.Send(Park::ParkChatRoomPoopMessage("", 5, false, false, 0, 0));
    const auto heaps = [&] { return room.SceneTransform()->GetAllInChildren<Verera>(Search::IncludeInactive).size(); };
    RunUntil([&] { return heaps() > 0; }, "the dd dropped");
    Screenshot("dropped");
    RunUntil([&] { return heaps() == 0; }, "the dd faded away");
    EXPECT_FALSE(ShowsText("dd、出ました")) << "another's dd is no gain of the player's";
}

// The game's own way of leaving, its goodbye as the pair goes home, is heard once by the other player, and whoever
// comes in next finds only those who are there.
TEST_F(ParkPlayersJourney, APlayerWhoGoesHomeIsHeardToLeaveOnceAndListedToNobodyAfter)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    const std::string self = room.Players().Self()->MyCode();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    StandReady(mimi, room);
    EXPECT_THAT(ListedToANewcomer({}), testing::UnorderedElementsAre(self, mimi.Player().Mycode()));

    PressBack();
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    WaitForHome();
    EXPECT_THAT(mimi.LeaveOf(self), testing::AnyOf("/out", "/exit"));
    EXPECT_THAT(mimi.HeardUntilNow(), testing::IsEmpty()) << "the room is told once";
    EXPECT_THAT(ListedToANewcomer({}), testing::ElementsAre(mimi.Player().Mycode()));
}

// Another player walks on with the gate's streams still open: the gate hears her go once and she hears it no more;
// the end of her old stream, which comes after her move, leaves her new seat alone; and once she says goodbye with
// her stream still open, the square lets her go as well.
TEST_F(ParkPlayersJourney, AnotherPlayerWhoWalksOnIsInOneRoomAtATimeOnBothSides)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& gate = *park->Handler();
    const std::string self = gate.Players().Self()->MyCode();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string she = mimi.Player().Mycode();
    StandReady(mimi, gate);

    mimi.WalkOn();
    RunUntil([&] { return !gate.Players().Get(she); }, "the other player gone from the gate");
    EXPECT_TRUE(mimi.StreamEnds()) << "the gate's stream of a seat that has gone";
    EXPECT_THAT(ListedToANewcomer({}), testing::ElementsAre(self));

    gate.ChangeChatRoom(ParkDefines::ChangeChatRoomType::Next);
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::GoForWalk) == 2; }, "the walk");
    Advance(3);
    const Ref<ParkScene> square = WaitFor<ParkScene>();
    RunUntil(
        [&] {
            return !SceneLoads() && square->Handler() && square->Handler()->Players().IsSelfReady() &&
                   square->Handler()->CurrentRoomData().AreaId == "AREA_001_01";
        },
        "the pair in the square");
    ParkHandlerBase& room = *square->Handler();
    mimi.Join();
    StandReady(mimi, room);
    EXPECT_EQ(std::ranges::count(room.Players(), she, &ParkPlayer::MyCode), 1);
    EXPECT_THAT(ListedToANewcomer("AREA_001_01"), testing::UnorderedElementsAre(self, she));
    Screenshot("square");

    mimi.Send(Park::ParkChatRoomLeaveMessage("", true, -1, -1));
    RunUntil([&] { return !room.Players().Get(she); }, "the other player gone from the square");
    EXPECT_TRUE(mimi.StreamEnds()) << "the stream of a player who said goodbye";
    EXPECT_THAT(ListedToANewcomer("AREA_001_01"), testing::ElementsAre(self));
    EXPECT_FALSE(ShowsText("通信エラー"));
}

} // namespace
} // namespace Verant::Pomlet

namespace Verant::Pomlet {
namespace {

TEST_F(ParkPlayersJourney, TheSquaresCharactersStandInTheirPlacesAndOneWhoseSeasonHasNotComeStaysAway)
{
    const Ref<ParkScene> park = EnterThePark();
    park->Handler()->ChangeChatRoom(ParkDefines::ChangeChatRoomType::Next);
    RunUntil(
        [&] {
            return !SceneLoads() && park->Handler() && park->Handler()->CurrentRoomData().AreaId == "AREA_001_01" &&
                   park->Handler()->Players().IsSelfReady();
        },
        "the square");
    const ParkHandlerBase& square = *park->Handler();
    const Ref<ParkPlayer> haruna = WaitForPlayer(square, "NPC00001");
    EXPECT_EQ(haruna->Diz()->GetCellPosition(), (CellPosition{24, 30, 0}));
    EXPECT_EQ(haruna->Diz()->GetDirection(), AvatarDef::Direction::RIGHT_DOWN);
    EXPECT_TRUE(haruna->Diz()->SafeActiveSelf());
    EXPECT_TRUE(haruna->Pomlet()->isMovableNpc);
    const Ref<ParkPlayer> sota = WaitForPlayer(square, "NPC00002");
    EXPECT_FALSE(sota->Diz()->SafeActiveSelf()) << "the festival is next summer";
    EXPECT_FALSE(sota->Pomlet()->SafeActiveSelf());
    Advance(1);
    Screenshot("square");
}

} // namespace
} // namespace Verant::Pomlet

namespace Verant::Pomlet {
namespace {

TEST_F(ParkPlayersJourney, ThePairFacesTheWayItCameAndTakesTheHillsColours)
{
    const Ref<ParkScene> park = EnterThePark();
    const auto arrive = [&](ParkDefines::ChangeChatRoomType way, const std::string& areaId) {
        park->Handler()->ChangeChatRoom(way);
        RunUntil(
            [&] {
                return !SceneLoads() && park->Handler() && park->Handler()->CurrentRoomData().AreaId == areaId &&
                       park->Handler()->Players().IsSelfReady();
            },
            "the next area");
    };
    arrive(ParkDefines::ChangeChatRoomType::Next, "AREA_001_01");
    const auto facing = [&] { return park->Handler()->Players().Self()->InitialCreatureProperties()->HomDirection; };
    EXPECT_EQ(facing(), AvatarDef::Direction::RIGHT_DOWN) << "on along the street";
    arrive(ParkDefines::ChangeChatRoomType::Next, "AREA_001_02");
    arrive(ParkDefines::ChangeChatRoomType::Back, "AREA_001_01");
    EXPECT_EQ(facing(), AvatarDef::Direction::LEFT_DOWN) << "back the way it came";
    const Ref<ParkPlayer> self = park->Handler()->Players().Self();
    const CellPosition hom = self->InitialCreatureProperties()->HomPosition;
    const CellPosition pomlet = self->InitialCreatureProperties()->PomletPosition;
    EXPECT_TRUE(std::abs(pomlet.x - hom.x) == 10 || pomlet == hom) << "ten cells from its avatar, or beside it";
    EXPECT_EQ(pomlet.y, hom.y);

    ASSERT_TRUE(park->Handler()->MoveStreet("GATE_001", "AREA_001_04", false));
    RunUntil(
        [&] {
            return !SceneLoads() && park->Handler() && park->Handler()->CurrentRoomData().AreaId == "AREA_001_04" &&
                   park->Handler()->Players().IsSelfReady();
        },
        "the hill");
    const Ref<Park::ParkPomlet> own = park->Handler()->Players().Self()->Pomlet();
    EXPECT_TRUE(own->appliedFixedColor);
    EXPECT_EQ(own->Entity()->GetColor()[0], Color::FromBytes(255, 196, 150, 255));
    Advance(1);
    Screenshot("hill");
}

} // namespace
// Another player's creature that drops dd before she says where she stands, as her messages can come in another order
// than she sent them, drops it unseen: she is shown only once she has said so, which starts her pair afresh. The pile
// that the server keeps lies all the same, rather than waiting for the end of a drop that was cut short.
TEST_F(ParkPlayersJourney, APileDroppedBeforeTheDropperIsShownLiesOnceSheIs)
{
    const Ref<ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string she = mimi.Player().Mycode();
    const auto dropper = [&] { return room.Players().Get(she); };
    RunUntil([&] { return dropper() && dropper()->Pomlet() && dropper()->Diz(); }, "her pair made");
    const CellPosition at{34, 27, 0};
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        she, Park::ZodOvodiActionParameters::CreateForVerEra("trick-verera", she, "", 5, at, 0.5f, "").ToJson()));
    RunUntil([&] { return Running(room, Park::ZodOvodiActionType::VerEra) == 1; }, "her drop heard");
    EXPECT_FALSE(dropper()->Appeared().Value());
    mimi.StandAt({30, 26, 0}, at);
    RunUntil([&] { return dropper()->Appeared().Value(); }, "her shown");
    RunUntil([&] { return LyingInTheGame(room) == LyingOnTheServer(room.RoomId()); }, "the pile lying in the game");
    RunUntil([&] { return Running(room, Park::ZodOvodiActionType::VerEra) == 0; }, "the drop over");
    EXPECT_EQ(room.SceneTransform()->GetAllInChildren<Verera>().size(), 1);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {
namespace {

// Another player's pair that is started afresh while her creature drops its dd, as showing her again does, cuts the
// drop short: what she does after is shown all the same, rather than waiting for the end of a drop that never came.
TEST_F(ParkPlayersJourney, ACreatureStartedAfreshAsItDropsItsDdGoesOnWithWhatItsPlayerDoesAfter)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    mimi.Player().Potty();
    mimi.Send(Park::ParkChatRoomPoopMessage("", 5, false, false, 0, 0));
    const auto dropping = [&] {
        return shown->Pomlet() && shown->Pomlet()->CurrentAnimation() == IslandPomlet::AnimationType::DD;
    };
    RunUntil(dropping, "her creature dropping");
    shown->Pomlet()->Agent()->Start();
    mimi.Say("after the drop");
    RunUntil([&] { return ShowsText("after the drop"); }, "her line after the drop");
    // The dd that the cut drop let fall lies and fades as any does.
    const auto heaps = [&] { return room.SceneTransform()->GetAllInChildren<Verera>(Search::IncludeInactive).size(); };
    RunUntil([&] { return heaps() > 0; }, "the dd dropped");
    RunUntil([&] { return heaps() == 0; }, "the dd faded away");
}

} // namespace
} // namespace Verant::Pomlet
