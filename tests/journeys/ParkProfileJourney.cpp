#include "support/game/ParkGameJourney.h"

#include "app/core/scene/SceneType.h"
#include "app/field/CellMap.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/log/ParkChatLogLayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/room/ParkRoomTaps.h"
#include "support/Steps.h"
#include "support/game/ParkRoomGuest.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/profile/MiniProfileLayer.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileEquipmentItemListLayer.h"
#include "app/profile/ProfileFooter.h"
#include "app/profile/ProfileLayer.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/settings/AccountRegisterLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "chatgen1/chatlog/chatlog.client.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/chatuser/chatuser.pb.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "fashion/fashion.pb.h"
#include "island/visitor.client.h"
#include "profile/profile.client.h"
#include "report/report.client.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "tree/tree.client.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace {

using Button = ProfileFooterButton::Type;
using Park::ParkHandlerBase;
using Park::ParkPlayer;

/// Another player met in the park, and the small profile that a tap on them opens.
class ParkProfileJourney : public ParkGameJourney {
protected:
    /// Stands the own avatar on every cell of the room's ground where the pair may land, and expects the room to show
    /// it there.
    void ExpectEveryLandingShown(const ParkHandlerBase& room, std::string_view where)
    {
        StandStill(room);
        Park::ParkHom& avatar = *room.Players().Self()->Diz();
        int landings = 0;
        for (int x = 0; x < CellMap::MapWidth; ++x)
            for (int y = 0; y < CellMap::MapHeight; ++y) {
                if (!room.PotMap().IsOnGround(x, y) || !room.Taps().StandsInTheClear({x, y, 0}))
                    continue;
                ++landings;
                avatar.SetCellPosition(x, y, 0);
                Step();
                const AvatarCover cover = CoverOf(room, avatar);
                EXPECT_TRUE(cover.Shows())
                    << where << ": the avatar landing at " << x << ", " << y << " shows " << cover.seen << " of "
                    << cover.hits << " points, behind " << Join(cover.covers, ", ");
            }
        EXPECT_GT(landings, 20) << where << ": the pair lands almost nowhere";
    }

    /// Opens the player's own card in the room and taps a button of it that leads to this dress-up.
    void DressFromTheOwnCard(std::string_view button, SceneType dressup)
    {
        const Ref<Park::ParkScene> park = EnterThePark();
        const ParkHandlerBase& room = *park->Handler();
        RunUntil([&] { return room.Players().Self() && room.Players().Self()->Ready(); }, "the own player ready");
        Advance(1);
        TapAvatar(room, *room.Players().Self());
        WaitFor<MiniProfileLayer>();
        WaitForText("titleText", "MINI MY PROFILE");
        Advance(1);
        Tap(button);
        RunUntil([&] { return park->SceneHandler().CurrentScene() == dressup; }, "the dress-up");
    }

    /// Has Mimi stand in the gate beside the player and opens her card with a tap on her avatar.
    Ref<MiniProfileLayer> OpenMimisCard(const ParkHandlerBase& room, ParkRoomGuest& mimi)
    {
        const Ref<ParkPlayer> other = StandInTheGate(mimi, room);
        Advance(1);
        TapAvatar(room, *other);
        const Ref<MiniProfileLayer> mini = WaitFor<MiniProfileLayer>();
        WaitForText("homNameText", "ミミ");
        return mini;
    }

    /// Opens Mimi's whole profile from her card, ready to visit her island, and gives the player's mid.
    std::uint64_t OpenMimisProfile(const ParkHandlerBase& room, ParkRoomGuest& mimi)
    {
        OpenMimisCard(room, mimi);
        Tap("MiniProfileLayer/profileButton");
        WaitFor<ProfileLayer>();
        WaitForText("mycodeLable", "ID: MIMI0001");
        Advance(1);
        std::uint64_t mid = 0;
        sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
        return mid;
    }
};

} // namespace

// A player lands in the clear of the gate: not behind its signpost, whose touch area would take the taps on the
// avatar, nor on another player, whose name would lie over theirs.
TEST_F(ParkProfileJourney, APlayerLandsWhereNoSignAndNoOtherPlayerCoversTheAvatar)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    EXPECT_TRUE(room.Taps().StandsInTheClear(room.GetHomCellPosition())) << "the own landing, among the residents";
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    StandInTheGate(mimi, room);
    EXPECT_FALSE(room.Taps().StandsInTheClear({41, 29, 0})) << "one cell behind the signpost";
    EXPECT_FALSE(room.Taps().StandsInTheClear({30, 26, 0})) << "on Mimi";
    EXPECT_FALSE(room.Taps().StandsInTheClear({31, 26, 0})) << "beside Mimi, names overlapping";
    EXPECT_TRUE(room.Taps().StandsInTheClear({30, 36, 0})) << "open ground";
}

// Those in the gate tell where they stand only once the player has landed there: a player who landed on one of them
// jumps aside to where both avatars show, and tells the room where it stands now, where it stayed hidden behind her.
TEST_F(ParkProfileJourney, APlayerWhoLandedOnAnotherJumpsAsideWhereBothShow)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    const std::string own = room.Players().Self()->MyCode();
    const CellPosition landing = room.GetHomCellPosition();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    mimi.StandAt(landing, {landing.x, landing.y + 2, 0});
    RunUntil([&] { return Park::ParkRoomTaps::StandApart(room.GetHomCellPosition(), landing); },
             "the own avatar aside from Mimi");
    EXPECT_TRUE(room.Taps().StandsInTheClear(room.GetHomCellPosition()));
    EXPECT_TRUE(mimi.Hears("/mov", own)) << "the room is told where the avatar stands now";
    RunUntil([&] { return room.Players().IsSelfReady(); }, "the jump ended");
    Advance(1);
    Screenshot("aside");

    // Standing where it jumped to, the avatar stays there when the next one tells it stands on that cell.
    const CellPosition aside = room.GetHomCellPosition();
    ParkRoomGuest nagi(*this, sandbox, "nagi");
    nagi.StandAt(aside, {aside.x, aside.y + 2, 0});
    Advance(2);
    EXPECT_EQ(room.GetHomCellPosition(), aside) << "a pair that stands where it went stays there";
}

// Wings are worn on the back: in the room they draw under the avatar's body, and whatever stands just behind it.
TEST_F(ParkProfileJourney, WingsOnTheAvatarsBackDrawUnderItsBodyInTheRoom)
{
    static constexpr const char* Wings = "1001-1-036-F";
    StartOnTheIsland();
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& wings = *player.State<::fashion::CoordinateBundle>().mutable_hom()->mutable_wearing()->add_accessories();
        wings.set_id(Wings);
        wings.set_order(1);
    });
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    Advance(1);
    Tap("visitToggle");
    WaitFor("parkButton");
    Advance(0.5);
    Tap("parkButton");
    const ParkHandlerBase& room = *WaitForRoom("the pair in the park")->Handler();
    RunUntil([&] { return room.Players().IsSelfReady(); }, "the own pair ready");
    const Ref<Park::ParkHom> hom = room.Players().Self()->Diz();
    ASSERT_TRUE(hom && hom->Entity());
    const auto& worn = hom->Entity()->AttachItemList();
    const auto wings = std::ranges::find_if(worn, [](const Ref<AvatarItem>& item) { return item->ItemId() == Wings; });
    ASSERT_NE(wings, worn.end()) << "the avatar wears the wings";
    int meshes = 0;
    for (const Weak<SpriteMesh>& each : (*wings)->CachedSpriteMeshes())
        if (const Ref<SpriteMesh> mesh = each.Lock()) {
            ++meshes;
            EXPECT_LT(mesh->SortingOrder(), hom->SortOrder()) << mesh->GetNode().Name();
        }
    EXPECT_GT(meshes, 0);
    Advance(1);
    Screenshot("wings");
}

// No cell where the own pair may land draws the avatar behind an object of the room: in the gate, with its signpost,
// and in the square, with its tables and baskets.
TEST_F(ParkProfileJourney, NoCellWhereThePairMayLandHidesTheAvatarBehindAnObject)
{
    ExpectEveryLandingShown(*EnterThePark()->Handler(), "the gate");
}

TEST_F(ParkProfileJourney, NoCellOfTheSquareWhereThePairMayLandHidesTheAvatarBehindAnObject)
{
    StartOnTheIsland();
    Advance(1);
    WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_01");
    ExpectEveryLandingShown(*WaitForRoom("the pair in the square")->Handler(), "the square");
}

// A tap on another player opens their small profile with the room's actions; a report from it names the room, and
// the full profile from it offers no storage.
TEST_F(ParkProfileJourney, AnotherPlayersMiniProfileReportsWithTheRoomAndOpensTheFullProfile)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<MiniProfileLayer> mini = OpenMimisCard(room, mimi);
    WaitForText("titleText", Localized("MINI PROFILE"));
    EXPECT_EQ(sandbox.Requests(::profile::Profile::GetInfo).back().mycode(), "MIMI0001");
    EXPECT_FALSE(IsShown("dressupButton"));
    EXPECT_TRUE(IsShown("MiniProfileLayer/islandNameRow") && IsShown("MiniProfileLayer/treeNameRow"))
        << "a player's card names her island and her tree";
    EXPECT_TRUE(IsShown("MiniProfileLayer/commentWell")) << "and shows her comment";
    EXPECT_EQ(ControlsTint(*Find("MiniProfileLayer/levelText")), Color::White())
        << "her level is shown whole, though its button does nothing here";
    const auto footer = mini->GetNode().FindDescendant("footer")->Get<ProfileFooter>()->ShownTypes();
    // She is the player's friend already; the card, which goes by the relation alone, still offers a request.
    EXPECT_EQ(footer,
              (std::vector<Button>{Button::RequestFriend, Button::ViziriVote, Button::EquipmentList, Button::Other}));
    Advance(1);
    Screenshot("mini");

    // What she wears in the room, as her record in the room tells it: her avatar's pieces slot by slot, the face's
    // too, then her creature's in their order.
    const std::vector<std::string> worn = [&] {
        std::vector<std::string> ids;
        for (const ProfileEquipmentItemData& row : room.Popups().GetEquipmentItemDataList(*mini->CurrentData()))
            ids.push_back(row.ItemId);
        return ids;
    }();
    const ::chatuser::ChatUser& record = *room.Players().Get("MIMI0001")->UserData();
    std::vector<std::string> told = {"1002-1-024-F", "0-1-006-F", "0-1-002-F", "0-1-003-F",
                                     "0-1-005-F",    "0-1-004-F", "0-1-001-F", "1002-1-025-F",
                                     "1002-1-023-F", "0-0-003-F", "0-0-002-F", "1002-1-030-F"};
    for (const auto& piece : record.pom_sts().wearing_items())
        told.push_back(piece.id());
    EXPECT_EQ(worn, told);

    // On the avatar's tab first.
    Tap("MiniProfileLayer/footer15");
    WaitFor("ProfileEquipmentItemListLayer");
    Advance(1);
    const std::string placeholder = TextOf("itemNameLabel");
    // Each piece tells how many of it the player holds.
    const IUserModel& model = park->UserModel();
    for (const Ref<Node>& button : FindAll("ProfileEquipmentItemListLayer/cellButton")) {
        const auto cell = button->Parent()->Get<ProfileEquipmentItemListLayoutItem>();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->GetNode().FindDescendant("cellStock")->Get<Text>()->GetText(),
                  "x" + std::to_string(std::max(model.Own().HavingCount(cell->CurrentItemId()), 0)))
            << cell->CurrentItemId();
    }
    EXPECT_FALSE(FindAll("ProfileEquipmentItemListLayer/cellButton").empty());
    Tap("ProfileEquipmentItemListLayer/cellButton[0]");
    Advance(0.5);
    EXPECT_NE(TextOf("itemNameLabel"), placeholder);
    EXPECT_EQ(FindAll("ProfileEquipmentItemListLayer/cellFrame").size(), 1U);
    Screenshot("worn");
    // Another tab clears the choice and names no item.
    Tap("pomletToggle");
    Advance(0.5);
    EXPECT_NEAR(BoundsOf("selectTab").Center().x, BoundsOf("pomletToggle").Center().x, 1) << "the highlight follows";
    Screenshot("worn-creature");
    EXPECT_EQ(TextOf("itemNameLabel"), placeholder);
    EXPECT_TRUE(FindAll("ProfileEquipmentItemListLayer/cellFrame").empty());
    Tap("ProfileEquipmentItemListLayer/closeButton");
    WaitForGone("ProfileEquipmentItemListLayer");

    Tap("MiniProfileLayer/footer0");
    WaitFor("ProfileOptionLayer");
    Advance(1);
    Tap("reportButton");
    WaitFor("AccountReportPopupLayer");
    Advance(1);
    Tap("violentToggle");
    Tap("AccountReportPopupLayer/okButton");
    WaitForText("通報しますか？");
    Tap("yesButton");
    WaitForText("通報が完了しました");
    const auto report = sandbox.Requests(::report::Report::Report).back();
    EXPECT_EQ(report.report_type(), ::report_enum::CHAT);
    EXPECT_EQ(report.lev1_id(), room.RoomId());
    EXPECT_EQ(report.mycode(), "MIMI0001");
    Tap("ProfileOptionLayer/backButton");
    WaitForGone("ProfileOptionLayer");

    Tap("MiniProfileLayer/profileButton");
    const Ref<ProfileLayer> full = WaitFor<ProfileLayer>();
    WaitForText("mycodeLable", "ID: MIMI0001");
    EXPECT_TRUE(IsShown("buttonVisit"));
    EXPECT_EQ(ControlsTint(*Find("ProfileLayer/levelLabel")), Color::White()) << "her level is shown whole";
    const auto types = full->Footer().ShownTypes();
    EXPECT_EQ(std::ranges::count(types, Button::Storage), 0);
    Advance(1);
    Screenshot("full");
}

// A present or a trade offered from another player's profile in the room asks first for the transfer ID, and its
// answer leads to the screen where one is set, as it does on the island.
TEST_F(ParkProfileJourney, AWritersIconOnAParkBoardOpensTheWritersProfile)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    // The lane's board, as its sign opens it.
    park->Handler()->OpenThread("bbs-leafy-lane");
    WaitFor("BbsPageLayer");
    WaitForText("このこみち、木かげがきもちいいね");
    Advance(1);
    Tap("BbsPageLayer/profileButton");
    WaitFor<ProfileLayer>();
    EXPECT_EQ(sandbox.Requests(::profile::Profile::GetInfo).back().mycode(), "SORA0002");
    EXPECT_FALSE(IsShown("MiniProfileLayer")) << "the board leads to the whole profile, as on the island";
    Screenshot("writer");
}

TEST_F(ParkProfileJourney, APresentOrATradeWithoutATransferIdLeadsToItsScreen)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    sandbox.EditPlayer([](Sandbox::Player self) {
        self.State<stored::Profile>().mutable_level()->set_level(10);
        self.Account().clear_login_id();
    });
    Await(park->Handler()->GetUserModel().Operator().LoadProfileAsync());
    const ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    OpenMimisCard(room, mimi);
    Tap("MiniProfileLayer/profileButton");
    WaitForText("mycodeLable", "ID: MIMI0001");
    Advance(1);
    const struct {
        std::string_view button, asks;
    } offers[] = {
        {"ProfileLayer/footer3",
         "プレゼント機能をご利用の前に\n不正な取引を防止するため\n引き継ぎIDの設定をお願いします"},
        {"ProfileLayer/footer12", "交換機能をご利用の前に\n不正な取引を防止するため\n引き継ぎIDの設定をお願いします"},
    };
    for (const auto& offer : offers) {
        SCOPED_TRACE(offer.button);
        Tap(offer.button);
        WaitForText(offer.asks);
        TapText("設定する");
        WaitFor<AccountRegisterLayer>();
        Advance(1);
        Screenshot("transfer-id");
        EXPECT_FALSE(IsShown("PresentLayer") || IsShown("TradeRequestLayer")) << "nothing is offered without one";
        Tap("AccountRegisterLayer/closeButton");
        WaitForGone("AccountRegisterLayer");
    }
}

// A character of the park, who has no account, has a small profile of its own, marked, that asks no friendship of
// the sandbox.
TEST_F(ParkProfileJourney, AParkCharactersMiniProfileOpens)
{
    StartOnTheIsland();
    Advance(1);
    WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_01");
    const Ref<Park::ParkScene> park = WaitForRoom("the pair in the square");
    const ParkHandlerBase& room = *park->Handler();
    Ref<ParkPlayer> haruna;
    RunUntil(
        [&] {
            haruna = room.Players().Get("NPC00001");
            return haruna && haruna->Appeared().Value();
        },
        "Haruna in the square");
    Advance(1);
    TapAvatar(room, *haruna);
    WaitFor<MiniProfileLayer>();
    WaitForText("homNameText", "ハルナ");
    RunUntil(
        [&] {
            const Ref<Q7RawImage> picture = Find("MiniProfileLayer/homImage")->Get<Q7RawImage>();
            return !picture->CurrentUrl().empty() && !picture->IsLoading() && picture->GetTexture();
        },
        "her picture on the card", 10);
    EXPECT_TRUE(IsShown("MiniProfileLayer/verificationIcon"));
    // She keeps no island and no tree: the card's captions stand as on any card, with nothing after them.
    EXPECT_TRUE(IsShown("MiniProfileLayer/islandNameRow") && IsShown("MiniProfileLayer/treeNameRow"));
    EXPECT_EQ(Find("MiniProfileLayer/islandNameText")->Get<Text>()->GetText(), "");
    EXPECT_TRUE(IsShown("MiniProfileLayer/commentWell")) << "and the box of the comment she has not written";
    EXPECT_EQ(Find("MiniProfileLayer/commentText")->Get<Text>()->GetText(), "");
    EXPECT_EQ(sandbox.Requests(::profile::Profile::GetInfo).back().mycode(), "NPC00001");
    EXPECT_EQ(WaitFor<MiniProfileLayer>()->GetNode().FindDescendant("footer")->Get<ProfileFooter>()->ShownTypes(),
              (std::vector<Button>{Button::RequestFriend, Button::ViziriVote, Button::EquipmentList, Button::Other}));
    Advance(1);
    Screenshot("haruna");
}

// The own small profile offers dress-up, and only the own one does.
TEST_F(ParkProfileJourney, TheOwnMiniProfileLeadsToDressUp)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    RunUntil([&] { return room.Players().Self() && room.Players().Self()->Ready(); }, "the own player ready");
    Advance(1);
    TapAvatar(room, *room.Players().Self());
    const Ref<MiniProfileLayer> mini = WaitFor<MiniProfileLayer>();
    WaitForText("titleText", "MINI MY PROFILE");
    EXPECT_TRUE(IsShown("dressupButton"));
    EXPECT_EQ(
        mini->GetNode().FindDescendant("footer")->Get<ProfileFooter>()->ShownTypes(),
        (std::vector<Button>{Button::HomCoordinate, Button::PomletCoordinate, Button::FriendList, Button::ViziriVote}));
    Advance(1);
    Screenshot("own-mini");
    Tap("dressupButton");
    RunUntil([&] { return park->SceneHandler().CurrentScene() == SceneType::Dressup; }, "the dress-up scene");
}

// The own card's footer dresses the avatar, or the creature, each in its own dress-up.
TEST_F(ParkProfileJourney, TheOwnCardsFooterDressesTheAvatar)
{
    DressFromTheOwnCard("MiniProfileLayer/footer13", SceneType::Dressup);
}

TEST_F(ParkProfileJourney, TheOwnCardsFooterDressesTheCreature)
{
    DressFromTheOwnCard("MiniProfileLayer/footer14", SceneType::DressupPomlet);
}

// Two players in one room of the gate, of whom one blocks the other, share it no longer: the server seats the one
// blocked in another room of the gate, and each game shows it as it shows a player who leaves or moves on. First the
// game's player blocks Mimi from her card: she goes from the room at once, her card with her, and so do her words in
// the room's log, open behind the card; the server seats her elsewhere.
TEST_F(ParkProfileJourney, ABlockMadeFromACardInTheRoomTakesTheBlockedPlayerOutOfIt)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> other = StandInTheGate(mimi, room);
    const std::string she = mimi.Player().Mycode();
    const Ref<Park::ParkChatLogHandler> log = room.GetParkChatLogHandler();
    ASSERT_TRUE(log && log->SwitchLogLayer());
    const auto hersInTheLog = [&] {
        const auto& list = log->LogLayer()->ListController();
        int count = 0;
        for (int index = 0; index < list.RowCount(); ++index)
            count += list.Row(index).CommentInfo->user_info().mycode() == she;
        return count;
    };
    mimi.Say("<b>ok</b>{0}[c]<3");
    RunUntil([&] { return hersInTheLog() == 1; }, "her line in the log");
    log->SwitchLogLayer();
    Advance(1);
    TapAvatar(room, *other);
    WaitFor<MiniProfileLayer>();
    WaitForText("homNameText", "ミミ");
    Advance(1);
    BlockThroughTheOptions("MiniProfileLayer/footer0");
    RunUntil([&] { return !room.Players().Get(mimi.Player().Mycode()); }, "Mimi gone from the room");
    EXPECT_EQ(hersInTheLog(), 0) << "her words go from the log with her";
    ASSERT_TRUE(log->SwitchLogLayer());
    Advance(1);
    EXPECT_EQ(hersInTheLog(), 0) << "and stay out of it when it opens again";
    Screenshot("blocker-log");
    log->SwitchLogLayer();
    EXPECT_EQ(mimi.LeaveOf(room.Players().Self()->MyCode()), "") << "her stream of the room ended";
    std::string hers;
    sandbox.Edit([&](Sandbox::Context& context) {
        if (const auto* seated = Sandbox::Park::RoomOf(context, mimi.Player().Mid()))
            hers = seated->id;
    });
    EXPECT_FALSE(hers.empty());
    EXPECT_NE(hers, room.RoomId());
    // Her card goes with her.
    WaitForGone("MiniProfileLayer");
    Advance(1);
    Screenshot("blocker-alone");
}

// Then Mimi blocks the game's player: the game's stream of the room ends, it finds the room again as after any break,
// and the server leads it into the other room of the gate where it now sits, without her and without an error.
TEST_F(ParkProfileJourney, APlayerBlockedInTheRoomIsLedIntoAnotherRoomOfThePlace)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const Ref<ParkHandlerBase> lost = park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    StandInTheGate(mimi, *lost);
    EXPECT_EQ(BlockedBy(mimi), "/exit") << "Mimi's room hears the player go as it hears anyone";

    const Ref<Park::ParkScene> next = WaitForNextRoom(lost, "the pair in another room of the gate");
    const ParkHandlerBase& room = *next->Handler();
    EXPECT_NE(room.RoomId(), mimi.RoomId());
    EXPECT_TRUE(room.CurrentRoomData().AreaId.empty()) << "still the gate";
    EXPECT_FALSE(room.Players().Get(mimi.Player().Mycode()));
    EXPECT_EQ(SeatedOnTheServer(), room.RoomId());
    Advance(1);
    Screenshot("blocked-elsewhere");
}

// A visit started from a player's card just as the room's streams break: the room, which the player is leaving, must
// not sit them down in the park again once the visit has taken them to the friend's island, whose tree they then tend.
TEST_F(ParkProfileJourney, AVisitFromACardAsTheRoomsStreamsBreakLeavesThePlayerOnTheVisitedIsland)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::uint64_t mid = OpenMimisProfile(room, mimi);
    Tap("buttonVisit");
    ASSERT_GT(sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid), 0);
    WaitForVisitedIsland();
    WaitForRest();
    std::string standsOn;
    sandbox.EditPlayer([&](Sandbox::Player player) { standsOn = player.State<stored::Visits>().on_island(); });
    EXPECT_EQ(standsOn, "MIMI0001") << "the server has the player on Mimi's island";
    // Her tree bears fruit, which a friend's tap picks.
    WaitForIslandTaps();
    TapAt(TreeCrown());
    WaitForText("収穫成功！");
    EXPECT_EQ(sandbox.CallCount(::tree::Tree::HarvestV2), 1);
    Screenshot("harvested");
}

// A visit that the server refuses leaves the player in the room, whose broken streams are then found again.
TEST_F(ParkProfileJourney, AVisitRefusedAsTheRoomsStreamsBreakLeavesTheRoomToBeFoundAgain)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::uint64_t mid = OpenMimisProfile(room, mimi);
    sandbox.Inject(::island::Visitor::GetFriendVisitorHome, Sandbox::Fault::Refuse("Away", "The island is away."));
    AllowError("The island is away.");
    const int joins = sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom);
    Tap("buttonVisit");
    ASSERT_GT(sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid), 0);
    WaitForText("The island is away.");
    RunUntil(
        [&] {
            return sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom) > joins &&
                   room.GetChatRoomHandler()->IsJoined();
        },
        "the room found again");
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo), 1);
    EXPECT_EQ(WaitFor<Park::ParkScene>()->Handler(), park->Handler()) << "still the same room";
    Screenshot("refused");
}

// A player who taps another on the way home, as the own avatar jumps out of the room, asks for her card; when it comes
// after the room has gone, the island does not show it.
TEST_F(ParkProfileJourney, ACardThatComesAfterThePlayerHasGoneHomeStaysOffTheIsland)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> other = StandInTheGate(mimi, room);
    Advance(1);
    PressBack();
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    sandbox.Inject(::profile::Profile::GetInfo, Sandbox::Fault::Hold());
    TapAvatar(room, *other);
    RunUntil([&] { return sandbox.CallCount(::profile::Profile::GetInfo) == 1; }, "her card asked for");
    RunUntil([&] { return Scenes::FindAll<Park::ParkScene>().empty(); }, "the park left");
    sandbox.Release();
    WaitForHome();
    WaitForRest();
    EXPECT_TRUE(Scenes::FindAll<MiniProfileLayer>().empty()) << "the park's card of Mimi stands on the island";
    Screenshot("home");
}

// The servers go while the player sits in the room beside Mimi, and the player taps her: the card that is asked for,
// the room's search for its streams and its goodbye as it goes all fail, and the player is told once, with the code
// of a lost connection, and goes back to the title once, on its OK. Nothing of the room opens over the title.
TEST_F(ParkProfileJourney, ALostConnectionUnderATapOnAPlayerIsToldOnceAndLeadsToTheTitleOnce)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> other = StandInTheGate(mimi, room);
    Advance(1);
    sandbox.Stop();
    TapAvatar(room, *other);
    WaitForText(Format(Localized("通信エラーが発生しました\nタイトルに戻ります\n[{0}]"), 0));
    Advance(0.5);
    EXPECT_EQ(Scenes::FindAll<PopupLayer>().size(), 1u);
    Screenshot("lost");
    Tap("okButton");
    WaitFor("startButton");
    // The room's goodbye meets the channel that gave up, which the game tries again for a moment before it fails.
    RunUntil([&] { return IsShown("okButton") || WasLogged("the title left behind failed"); }, "the goodbye's end");
    Advance(0.5);
    EXPECT_FALSE(IsShown("okButton")) << "a popup over the title";
    Screenshot("title");
    sandbox.Start();
    EXPECT_TRUE(HomeAgainFromTheTitle());
}

} // namespace Verant::Pomlet
