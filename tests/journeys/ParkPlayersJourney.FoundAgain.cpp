// The journeys of a room whose chat streams broke under it, found again with what changed meanwhile.

#include "journeys/ParkPlayersJourney.h"

#include "app/field/Cell.h"
#include "app/park/player/ParkDollObject.h"

#include <cmath>
#include <vector>

namespace Verant::Pomlet {

namespace {

// While the game's streams are down, Mimi steps out, changes her accessory and comes back to stand elsewhere, Kumo
// walks off, and Sora leaves. Once the game has found the room again it shows Mimi as she is now, each where it now
// stands, and Sora no more.
TEST_F(ParkPlayersJourney, APlayerWhoChangedWhileTheRoomWasLostIsShownAsSheIsNow)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    auto sora = std::make_unique<ParkRoomGuest>(*this, sandbox, "sora");
    const std::string soraCode = sora->Player().Mycode();
    kumo.StandAt({20, 20, 0}, {24, 21, 0});
    sora->StandAt({36, 30, 0}, {40, 31, 0});
    for (const std::string& other : {kumo.Player().Mycode(), soraCode})
        RunUntil([&] { return room.Players().Get(other) && room.Players().Get(other)->Ready(); }, "the others in");
    constexpr std::string_view Before = "1002-1-030-F";
    constexpr std::string_view After = "1001-1-031-F";
    const auto wears = [&](std::string_view item) {
        const Ref<ParkPlayer> player = room.Players().Get(she);
        return player && player->Diz() &&
               std::ranges::any_of(player->Diz()->Entity()->AttachItemList(),
                                   [&](const Ref<AvatarItem>& worn) { return worn->ItemId() == item; });
    };
    ASSERT_TRUE(wears(Before));

    const std::uint64_t mid = BreakTheRoom();
    mimi.StepOut();
    mimi.Player().Edit([&](Sandbox::Player player) {
        player.State<::fashion::CoordinateBundle>().mutable_hom()->mutable_wearing()->mutable_accessories(0)->set_id(
            std::string(After));
    });
    mimi.ComeBack();
    mimi.StandAt({22, 28, 0}, {26, 29, 0});
    kumo.Send(Park::ParkChatRoomCreatureMoveMessage("", ParkDefines::ParkOperationCreatureType::Diz, {24, 32, 0},
                                                    AvatarDef::Direction::LEFT_DOWN));
    kumo.StandAt({24, 32, 0}, {24, 21, 0});
    sora.reset();
    FindTheRoomAgain(mid, room);

    // Mimi hears the game come in again and tells it where she stands, as her game does.
    ASSERT_TRUE(mimi.AnswerNewcomers());
    ASSERT_TRUE(kumo.AnswerNewcomers());
    RunUntil([&] { return wears(After); }, "Mimi in her new accessory");
    EXPECT_FALSE(wears(Before));
    std::map<std::string, CellPosition> standing{{she, {22, 28, 0}}, {kumo.Player().Mycode(), {24, 32, 0}}};
    ExpectAsTheServerSeats(room, standing, "the room found again");
    Screenshot("found-again");
}

// Mimi steps out to dress up while the game's streams are down: once the game has found the room again, her dolls keep
// her place there, as they do for everybody else in the room and for whoever comes in.
TEST_F(ParkPlayersJourney, APlayerWhoSteppedOutWhileTheRoomWasLostLeavesHerDollsThere)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    StayThroughout(kumo, room);

    const std::uint64_t mid = BreakTheRoom();
    const auto [hom, pomlet] = mimi.StepOut();
    FindTheRoomAgain(mid, room);
    // Kumo hears the game come in again and tells it where he stands, as his game does.
    ASSERT_TRUE(kumo.AnswerNewcomers());
    RunUntil([&] { return !room.Players().Get(she); }, "Mimi gone from the room");
    RunUntil([&] { return Shows(room, Format("DizDoll{0}", hom)) && Shows(room, Format("PomletDoll{0}", pomlet)); },
             "her dolls");
    ExpectAsTheServerSeats(room, {{kumo.Player().Mycode(), {20, 20, 0}}}, "the room found again");
    EXPECT_TRUE(room.Dolls().Has(she));
    Screenshot("dolls-after-the-break");
}

// Mimi has stepped out to dress up, and her dolls keep her place. While the game's streams are down she comes back, or
// gives the place up: once the game has found the room again her dolls are gone either way, as a newcomer finds none,
// and she stands in the room where she told it, or not at all.
TEST_F(ParkPlayersJourney, DollsWhosePlaceWasTakenAgainOrGivenUpWhileTheRoomWasLostAreGoneOnceItIsFound)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    const std::string he = kumo.Player().Mycode();
    StayThroughout(kumo, room);
    for (const bool cameBack : {false, true}) {
        SCOPED_TRACE(cameBack ? "she came back" : "she gave the place up");
        ParkRoomGuest mimi(*this, sandbox, "mimi");
        const std::string she = mimi.Player().Mycode();
        const std::pair<int, int> dolls = StepOutInView(mimi, room);

        const std::uint64_t mid = BreakTheRoom();
        if (cameBack) {
            mimi.ComeBack();
            mimi.StandAt({22, 28, 0}, {26, 29, 0});
        } else {
            mimi.Player().Send(::roadmap::RoadMapClient(mimi.Player().Invoker()).ExitChat({}));
        }
        FindTheRoomAgain(mid, room);
        ASSERT_TRUE(kumo.AnswerNewcomers());
        if (cameBack) {
            ASSERT_TRUE(mimi.AnswerNewcomers());
            ExpectAsTheServerSeats(room, {{she, {22, 28, 0}}, {he, {20, 20, 0}}}, "Mimi back");
        } else {
            ExpectAsTheServerSeats(room, {{he, {20, 20, 0}}}, "Mimi gone");
        }
        RunUntil([&] { return !room.Dolls().Has(she) && ShowsNoDoll(room, dolls); }, "her dolls gone");
        Advance(3);
        EXPECT_TRUE(ShowsNoDoll(room, dolls)) << "no doll falls in after";
        Screenshot(cameBack ? "came-back-in-the-break" : "gave-up-in-the-break");
    }
}

// Mimi has stepped out to dress up, and her dolls keep her place. While the game's streams are down she stays out, or
// comes back, stands elsewhere and steps out again, once or three times: the server answers with other dolls, or, as it
// hands its few dolls out in turn, with the very ones of her first step out. Once the game has found the room again her
// last dolls keep her place, each once, where she last stood, and those of an earlier step out are gone; dolls that
// stayed as they were stand on without a jump.
TEST_F(ParkPlayersJourney, DollsOfALaterStepOutWhileTheRoomWasLostTakeThePlaceOfTheFirst)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    const std::string he = kumo.Player().Mycode();
    StayThroughout(kumo, room);
    const auto standing = [&](const std::string& name) {
        std::vector<Ref<Node>> found;
        for (const Ref<Park::ParkDollObject>& doll : room.SceneTransform()->GetAllInChildren<Park::ParkDollObject>())
            if (doll->GetNode().Name() == name && !doll->GetNode().IsDestroyed())
                found.push_back(Ref<Node>(&doll->GetNode()));
        return found;
    };
    for (const int stepOuts : {0, 1, 3}) {
        SCOPED_TRACE(Format("{0} step outs in the break", stepOuts));
        ParkRoomGuest mimi(*this, sandbox, "mimi");
        const std::string she = mimi.Player().Mycode();
        const std::pair<int, int> first = StepOutInView(mimi, room);
        const std::vector<Ref<Node>> firstHom = standing(Format("DizDoll{0}", first.first));

        const std::uint64_t mid = BreakTheRoom();
        std::pair<int, int> last = first;
        CellPosition lastStood{30, 26, 0};
        for (int time = 0; time < stepOuts; ++time) {
            mimi.ComeBack();
            lastStood = {22, 28, 0};
            mimi.StandAt(lastStood, {26, 29, 0});
            last = mimi.StepOut();
        }
        ASSERT_EQ(first == last, stepOuts != 1);
        FindTheRoomAgain(mid, room);
        ASSERT_TRUE(kumo.AnswerNewcomers());
        ExpectAsTheServerSeats(room, {{he, {20, 20, 0}}}, "Mimi out");

        const auto standsWhereSheLastStood = [&] {
            const auto hom = standing(Format("DizDoll{0}", last.first));
            const auto pomlet = standing(Format("PomletDoll{0}", last.second));
            const Vec3 there = Cell::ToScreenSpace(lastStood);
            return hom.size() == 1 && pomlet.size() == 1 && std::abs(hom[0]->WorldPosition().x - there.x) < 1e-3f &&
                   std::abs(hom[0]->WorldPosition().y - there.y) < 1e-3f && (first == last || ShowsNoDoll(room, first));
        };
        RunUntil(standsWhereSheLastStood, "her last dolls alone, where she last stood");
        Advance(3);
        EXPECT_TRUE(standsWhereSheLastStood()) << "the first dolls come back";
        EXPECT_TRUE(room.Dolls().Has(she));
        if (stepOuts == 0)
            EXPECT_EQ(standing(Format("DizDoll{0}", first.first)), firstHom) << "her doll jumped away and in again";
        Screenshot(Format("stepped-out-{0}-times-in-the-break", stepOuts));
    }
}

// While the game's streams are down, Kumo picks up the dd that Mimi dropped before, Mimi drops another pile and casts
// rain over the room. Once the game has found the room again it shows what lies there as the server keeps it, each pile
// once, and the rain, which it did not see cast, once.
TEST_F(ParkPlayersJourney, WhatLiesInTheRoomAndItsWeatherAreShownAsTheServerKeepsThemAfterABreak)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    kumo.StandAt({20, 20, 0}, {24, 21, 0});
    DropDd(mimi, *shown, 5);
    RunUntil([&] { return LyingInTheGame(room).size() == 1 && Running(room, Park::ZodOvodiActionType::VerEra) == 0; },
             "the first pile lying");
    const std::string first = LyingInTheGame(room).front();

    const std::uint64_t mid = BreakTheRoom();
    kumo.Send(Park::ParkChatRoomObjectPickupMessage("", first, 5));
    DropDd(mimi, *shown, 7);
    Park::ZodOvodiActionParameters rain = Park::ZodOvodiActionParameters::CreateForSpotEffect("trick-rain", she, "");
    rain.SetTtlSeconds(120);
    rain.AdditionalParameters().SetTime(120);
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(she, rain.ToJson()));
    // Each was handled once it was sent: the server keeps the second pile alone, and the rain, cast while the game's
    // streams are down.
    const auto lying = LyingOnTheServer(room.RoomId());
    ASSERT_EQ(lying.size(), 1u) << Join(lying, " ");
    ASSERT_NE(lying, std::vector{first});
    ASSERT_EQ(CastOverTheRoomOnTheServer(room.RoomId()), std::vector<std::string>{"trick-rain"});
    FindTheRoomAgain(mid, room);
    ASSERT_TRUE(mimi.AnswerNewcomers());

    std::string difference;
    const auto agree = [&] {
        const auto server = LyingOnTheServer(room.RoomId());
        const auto game = LyingInTheGame(room);
        const std::size_t piles = room.SceneTransform()->GetAllInChildren<Verera>().size();
        difference = Format("the server keeps {0}, the game {1}, shown as {2} piles, under {3} rains",
                            Join(server, " "), Join(game, " "), piles, Running(room, Park::ZodOvodiActionType::Rain));
        return server == game && piles == server.size() && Running(room, Park::ZodOvodiActionType::Rain) == 1;
    };
    EXPECT_TRUE(StepUntilHeldFor(agree, 1, 30)) << difference;
    EXPECT_FALSE(ShowsText("通信エラー"));
    Screenshot("lying-after-the-break");
}

// Mimi casts rain while the game, having found the room again, is still joining it: the server takes the cast before
// its stream to the game listens, so that the game hears of it only in the room's state. The game reads that state once
// it hears the room again, and shows the rain, where it had read it before joining and never saw the rain.
TEST_F(ParkPlayersJourney, WeatherCastWhileTheGameJoinsTheRoomAgainIsShownOnceItHearsTheRoom)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    std::uint64_t mid = 0;
    sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
    const int joins = sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom);
    sandbox.Inject(::chatstream::ChatStream::JoinChatRoom, Sandbox::Fault::Hold());
    sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid);
    RunUntil([&] { return sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom) > joins; },
             "the game joining the room again");

    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        she, Park::ZodOvodiActionParameters::CreateForSpotEffect("trick-rain", she, "").ToJson()));
    RunUntil([&] { return CastOverTheRoomOnTheServer(room.RoomId()) == std::vector<std::string>{"trick-rain"}; },
             "the server keeping the rain");
    sandbox.Release();
    RunUntil([&] { return JoinedOnTheServer(mid, room.RoomId()); }, "the game back in the room");
    ASSERT_TRUE(mimi.AnswerNewcomers());

    EXPECT_TRUE(StepUntilHeldFor([&] { return Running(room, Park::ZodOvodiActionType::Rain) == 1; }, 1, 30))
        << Running(room, Park::ZodOvodiActionType::Rain) << " rains";
    EXPECT_FALSE(ShowsText("通信エラー"));
    Screenshot("rain-cast-while-joining");
}

// While the game's streams are down Mimi picks up the dd she dropped before, and the room's state cannot be read as the
// game finds the room again: not knowing what lies there now, the game ends the visit on the title, where it went on
// showing the pile that had gone.
TEST_F(ParkPlayersJourney, ARoomFoundAgainWhoseStateCannotBeReadEndsTheVisitRatherThanShowWhatWent)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    DropDd(mimi, *shown, 5);
    RunUntil([&] { return LyingInTheGame(room).size() == 1 && Running(room, Park::ZodOvodiActionType::VerEra) == 0; },
             "the pile lying");
    const std::string pile = LyingInTheGame(room).front();

    BreakTheRoom();
    mimi.Send(Park::ParkChatRoomObjectPickupMessage("", pile, 5));
    RunUntil([&] { return LyingOnTheServer(room.RoomId()).empty(); }, "the server keeping no pile");
    sandbox.Inject(::roadmap::RoadMap::GetStateInfo, Sandbox::Fault::Status(RpcStatusCode::Internal).Always());
    sandbox.Release();
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    Advance(1);
    Screenshot("state-unread");
    TapText("OK");
    WaitFor("startButton");
}

// While the game's streams are down Mimi gives her creature a present to open, with the ghost that she cast before
// still following her, and grows big. Once the game has found the room again and she tells it what runs on her and how
// big she is, it shows the present, which it did not see cast, and her size, and goes on showing the ghost that it saw:
// each once.
TEST_F(ParkPlayersJourney, ATrickCastWhileTheRoomWasLostRunsOnThePlayerOnceTheRoomIsFoundAgain)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    const std::string ghost = Park::ZodOvodiActionParameters::CreateForGhost("trick-ghost", she, "", 2024).ToJson();
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(she, ghost));
    RunUntil([&] { return Running(room, Park::ZodOvodiActionType::Ghost) == 1; }, "her ghost");
    const Weak<Park::ZodOvodiAction> seen =
        room.GetZodOvodiActionHandler()->GetRunningZodOvodiActions(Park::ZodOvodiActionType::Ghost).front();
    // Her name plate hangs under her figure: its size in the world follows hers.
    const auto plateSize = [&] { return shown->Diz()->OverheadUI()->GetNode().WorldScale().y; };
    const auto herSize = [&] { return shown->Diz()->OverheadUI()->GetNode().Parent()->WorldScale().y; };
    const float sizeBefore = herSize();
    const float plateAtHerSize = plateSize() / sizeBefore;

    const std::uint64_t mid = BreakTheRoom();
    const std::string present =
        Park::ZodOvodiActionParameters::CreateForGift("trick-gift", she, "", shown->Pomlet()->PomletUid(), 31337)
            .ToJson();
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(she, present));
    Park::ParkPlayerCreatureProperties told;
    told.HomPosition = {30, 26, 0};
    told.PomletPosition = {34, 27, 0};
    told.HomScale = Park::ParkPlayerCreatureProperties::ScaleStatusType::Big;
    told.ZodOvodiActionParametersList = {ghost, present};
    mimi.Tell(told);
    FindTheRoomAgain(mid, room);
    ASSERT_TRUE(mimi.AnswerNewcomers());

    const auto once = [&] {
        return Running(room, Park::ZodOvodiActionType::Gift) == 1 &&
               Running(room, Park::ZodOvodiActionType::Ghost) == 1;
    };
    EXPECT_TRUE(StepUntilHeldFor(once, 1, 30)) << Running(room, Park::ZodOvodiActionType::Gift) << " presents, "
                                               << Running(room, Park::ZodOvodiActionType::Ghost) << " ghosts";
    EXPECT_EQ(room.GetZodOvodiActionHandler()->GetRunningZodOvodiActions(Park::ZodOvodiActionType::Ghost).front(),
              seen.Lock())
        << "the ghost seen before goes on";
    EXPECT_EQ(shown->Diz()->ScaleStatus(), Park::ParkPlayerCreatureProperties::ScaleStatusType::Big);
    Advance(0.1);
    EXPECT_GT(herSize(), sizeBefore * 1.1f) << "she has grown";
    EXPECT_NEAR(plateSize() / herSize(), plateAtHerSize, 1e-3f * plateAtHerSize) << "her name grows with her";
    Screenshot("present-after-the-break");
}

// While the game's streams are down its room fills up with newcomers: finding it again, the server seats the player in
// another room of the gate, which the game enters and shows as the server has it, and nobody of the full one.
TEST_F(ParkPlayersJourney, ARoomThatFilledUpWhileItWasLostLeadsIntoAnotherAsTheServerSeatsThePlayer)
{
    const Ref<ParkScene> park = EnterThePark();
    const Ref<ParkHandlerBase> lost = park->Handler();
    const std::string full = lost->RoomId();
    std::uint64_t mid = 0;
    sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
    const auto seatedIn = [&] {
        std::string roomId;
        sandbox.Edit([&](Sandbox::Context& context) {
            if (const Sandbox::Park::ParkRoom* seated = Sandbox::Park::RoomOf(context, mid))
                roomId = seated->id;
        });
        return roomId;
    };
    sandbox.Inject(::roadmap::RoadMap::RefreshCurrentRoomInfo, Sandbox::Fault::Hold());
    sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid);
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo) == 1 && seatedIn().empty(); },
             "the game's seat given up");
    std::vector<std::unique_ptr<SecondPlayer>> crowd;
    while (crowd.size() < Sandbox::Park::SeatsPerRoom) {
        SecondPlayer& newcomer =
            *crowd.emplace_back(std::make_unique<SecondPlayer>(*this, sandbox, SecondPlayer::NewAccount));
        ASSERT_EQ(newcomer.Send(::roadmap::RoadMapClient(newcomer.Invoker()).GetJoinGateInfo({}))->cr_id(), full);
    }
    sandbox.Release();

    const Ref<ParkScene> next = WaitForNextRoom(lost, "the pair in another room of the gate");
    const ParkHandlerBase& room = *next->Handler();
    EXPECT_NE(room.RoomId(), full);
    EXPECT_EQ(seatedIn(), room.RoomId());
    EXPECT_TRUE(room.CurrentRoomData().AreaId.empty()) << "still the gate";
    ExpectAsTheServerSeats(room, {}, "the other room");
    Screenshot("other-room");
}

} // namespace
} // namespace Verant::Pomlet
