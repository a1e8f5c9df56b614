#include "support/game/ParkGameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/dressup/pomlet/DressupPomletScene.h"
#include "app/field/Cell.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/hotel/ParkVoxHotelPomletList.h"
#include "app/park/hotel/ParkVoxHotelPomletSelectPopupLayer.h"
#include "app/park/hotel/ParkVoxHotelSelectPopupLayer.h"
#include "app/park/hotel/room/ParkVoxHotelRoomHandler.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkMessageBalloon.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/park/vox/ParkVoxRoomHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "master/vox_hotel_master.pb.h"
#include "pomlet/storage.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/hotel.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/Steps.h"
#include "voxhotel/voxhotel.client.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkPlayer.h"

#include <algorithm>

namespace Verant::Pomlet {
namespace {

using Park::ParkScene;
using Park::ParkVoxHotelRoomHandler;
using Park::ParkVoxRoomHandler;

constexpr const char* Lobby = "VOX_006";
constexpr const char* FrontDesk = "3005-1-004-P";
constexpr const char* ServiceBell = "3005-1-005-P";

/// The members' club hotel as a member uses it: a check-in at the front desk, the guest room with its food and music,
/// a change from the room service, the stay kept across restarts, and the check-out.
class ParkVoxHotelJourney : public ParkGameJourney {
protected:
    /// The front desk of the lobby: the terms, the room, the pomlet "しずく", the details with the price, the
    /// check-in, and the way on to the guest room.
    void CheckInAtTheFrontDesk(ParkVoxRoomHandler& lobby)
    {
        TapObject(lobby, FrontDesk);
        WaitForText("同意する");
        Screenshot("terms");
        TapText("同意する");
        const auto rooms = WaitFor<Park::ParkVoxHotelSelectPopupLayer>();
        Advance(1);
        EXPECT_TRUE(rooms->Rows().front().isSelect) << "the first room is chosen from the start";
        EXPECT_TRUE(rooms->ApplyShown());
        Screenshot("rooms");
        // A room's detail: the hotel's own choice, with the hotel's mark.
        Tap(*FindAll("detail").front());
        WaitForText("DARED IVEV UZIV専用");
        EXPECT_TRUE(IsShown("categoryMark"));
        Screenshot("room-detail");
        Tap("ParkVoxHotelItemDetailLayer/closeButton");
        WaitForGone("ParkVoxHotelItemDetailLayer");
        Tap("applyButton");
        const auto pomlets = WaitFor<Park::ParkVoxHotelPomletSelectPopupLayer>();
        RunUntil([&] { return !pomlets->BottomList()->ListItems().empty(); }, "the pomlets in storage");
        Advance(1);
        EXPECT_FALSE(pomlets->ApplyShown()) << "nobody chosen yet";
        TapText("しずく");
        Advance(0.5);
        EXPECT_TRUE(pomlets->ApplyShown());
        Screenshot("pomlets");
        Tap("applyButton");
        WaitForText("選び直す");
        TapText("はい");
        WaitForText("お預かり確認");
        // Over the check-in stand the GP and dd with the ways to more, while the park's own header waits.
        const auto& layers = lobby.LayerHandler();
        RunUntil([&] { return layers.HasContentsHeader(); }, "the GP and dd over the check-in");
        Advance(1);
        const Ref<Node> title = Find("ParkVoxHotelConfirmContractDetailsPopupLayer/title");
        const Rect titleBox = title->Get<RectTransform>()->ScreenBounds();
        const Rect rowBox = title->Parent()->Get<RectTransform>()->ScreenBounds();
        EXPECT_NEAR(titleBox.x + titleBox.width / 2, rowBox.x + rowBox.width / 2, 1)
            << "the title stands in the middle, the help button beside it";
        Screenshot("contract");
        Tap("checkInButton");
        WaitForText("大切にお預かりいたしますね。");
        EXPECT_FALSE(layers.HasContentsHeader()) << "the check-in's header went with it";
        Screenshot("checked-in");
        Tap("applyButton");
        WaitForText("様子をのぞきますか？");
        TapText("はい");
    }

    /// A member with a pomlet asleep in storage, "sleeper-1" called しずく, and `more` others beside it, on the island.
    void ArriveAsAMemberWithACagedPomlet(int more = 0)
    {
        sandbox.OpenClubMembers(true);
        StartOnTheIsland();
        sandbox.EditPlayer([more](Sandbox::Player player) {
            auto& creatures = player.State<stored::Creatures>();
            ::pomlet::PomletInfo sleeper = creatures.pomlets(1);
            sleeper.set_member_status(::pomlet_enum::IN_STORAGE);
            sleeper.clear_wearing_items();
            for (int index = 1; index <= 1 + more; ++index) {
                sleeper.set_pomlet_uid(Format("sleeper-{0}", index));
                sleeper.set_name(index == 1 ? std::string("しずく") : Format("ねむり{0}", index));
                *creatures.add_pomlets() = sleeper;
            }
            // The welcome's lullaby given away, its row kept at none: the member owns no island music of her own.
            for (auto& item : *player.State<stored::Inventory>().mutable_items())
                if (item.id() == "3001-1-031-P")
                    item.set_stock(0);
        });
        RestartOnTheIsland();
        Advance(1);
    }

    /// The game started anew, back on the island.
    void RestartOnTheIsland()
    {
        RestartGame();
        Tap("startButton");
        WaitForHome();
    }

    /// Puts "sleeper-1" up in the meadow room, checked in at `checkedInAt`, as the front desk would have; gives the
    /// sleeper for more to be said of it.
    static ::pomlet::PomletInfo& StayInTheMeadowRoom(Sandbox::Player player, std::int64_t checkedInAt)
    {
        auto& stay = player.State<stored::HotelStay>();
        stay.set_room_type_id("room-meadow");
        stay.add_pomlet_uids("sleeper-1");
        stay.set_last_checked_in_at(checkedInAt);
        auto& pomlets = *player.State<stored::Creatures>().mutable_pomlets();
        const auto sleeper =
            std::ranges::find_if(pomlets, [](const auto& pomlet) { return pomlet.pomlet_uid() == "sleeper-1"; });
        sleeper->set_at_vox_hotel(true);
        return *sleeper;
    }

    /// The guest room opened from the island, as the island's way to the hotel does.
    ParkVoxHotelRoomHandler& OpenTheGuestRoom(SceneArguments arguments = {{"ShowHotel", true}})
    {
        WaitFor<PotMainOperationScene>()->SceneHandler().LoadScene(SceneType::Park, std::move(arguments));
        return GuestRoom();
    }

    /// One of the room service's lists: the button that opens it, its screen, and a text that shows it filled.
    struct ServiceList {
        const char* button;
        const char* layer;
        const char* filled;
    };
    static constexpr ServiceList Foods{"foodChange", "ParkVoxHotelFoodSelectPopupLayer", "SPECIAL FOOD"};
    static constexpr ServiceList Rooms{"roomChange", "ParkVoxHotelRoomSelectPopupLayer", "ゲストルームの変更"};
    static constexpr ServiceList Music{"bgmChange", "ParkVoxHotelBgmSelectPopupLayer", "よるのこもりうた"};

    /// Opens that list of the room service and picks the row that shows `choice`.
    void Choose(const ServiceList& list, const char* choice)
    {
        Tap(list.button);
        WaitForText(list.filled);
        Advance(1);
        TapText(choice);
        Advance(0.5);
    }

    /// Applies the choice of that list, and takes in the word that it was done.
    void Apply(const ServiceList& list)
    {
        Tap(std::string(list.layer) + "/applyButton");
        WaitForText("変更を承りました");
        TapText("OK");
    }

    ParkVoxRoomHandler& EnterTheLobby()
    {
        WaitFor<PotMainOperationScene>()->OnScheme(std::string("park/gateid=GATE_001,areaid=") + Lobby);
        const Ref<ParkScene> park = WaitFor<ParkScene>();
        RunUntil(
            [&] {
                const auto* room = dynamic_cast<ParkVoxRoomHandler*>(park->Handler().Get());
                return !SceneLoads() && room && room->Players().IsSelfReady() && room->EntryAnimationFinished();
            },
            "the pair in the hotel's lobby", 30);
        Advance(1);
        return dynamic_cast<ParkVoxRoomHandler&>(*park->Handler());
    }

    /// The guest room, once the load under way is over: a change from the room service loads the room anew, and the
    /// room being left answers as ready until it goes.
    ParkVoxHotelRoomHandler& GuestRoom()
    {
        RunUntil([] { return !Scenes::FindAll<ApplicationManager>().front()->Operator()->SceneHandler().IsLoading(); },
                 "the guest room's load");
        const Ref<ParkScene> park = WaitFor<ParkScene>();
        RunUntil(
            [&] {
                const auto* room = dynamic_cast<ParkVoxHotelRoomHandler*>(park->Handler().Get());
                return !SceneLoads() && room && room->Players().IsSelfReady() && room->LoadingCompleted() &&
                       !room->HotelPomlets().empty();
            },
            "the guest room with its guest", 30);
        Advance(1);
        return dynamic_cast<ParkVoxHotelRoomHandler&>(*park->Handler());
    }

    stored::HotelStay Stay() { return sandbox.State<stored::HotelStay>(); }

    bool SleeperAtTheHotel()
    {
        const auto creatures = sandbox.State<stored::Creatures>();
        return std::ranges::any_of(creatures.pomlets(), [](const auto& pomlet) {
            return pomlet.pomlet_uid() == "sleeper-1" && pomlet.at_vox_hotel();
        });
    }

    std::int64_t Dd() { return sandbox.State<stored::Wallet>().free_dd() + sandbox.State<stored::Wallet>().paid_dd(); }
};

TEST_F(ParkVoxHotelJourney, AMemberChecksAPomletInChangesItsFoodAndChecksItOutAfterRestarts)
{
    ArriveAsAMemberWithACagedPomlet();
    const std::int64_t dd = Dd();
    ParkVoxRoomHandler& lobby = EnterTheLobby();
    Screenshot("lobby");

    CheckInAtTheFrontDesk(lobby);

    // The guest room: the room's name, the pomlet walking about, the stay and its fee on the server.
    ParkVoxHotelRoomHandler& room = GuestRoom();
    RunUntil([&] { return room.EntryAnimationFinished(); }, "the room's name shown", 20);
    EXPECT_EQ(TextOf("roomName"), "ゲストルーム");
    EXPECT_EQ(TextOf("roomSubName"), "〜はらっぱのへや〜");
    EXPECT_EQ(Stay().pomlet_uids_size(), 1);
    EXPECT_EQ(Stay().room_type_id(), "room-meadow");
    EXPECT_EQ(Stay().service_food_id(), "food-cookie");
    EXPECT_TRUE(SleeperAtTheHotel());
    EXPECT_EQ(Dd(), dd - 100) << "the fee once";
    EXPECT_TRUE(room.HotelPomlets().front()->GetNode().IsActiveInHierarchy()) << "the guest walks about the room";
    EXPECT_FALSE(IsShown("ParkHideUIToggleLayer")) << "the meadow room has no view to hide the interface for";
    Screenshot("guest-room");

    // The room service: the stay at a glance, and another food.
    TapObject(room, ServiceBell);
    WaitForText("ROOM No.1");
    EXPECT_TRUE(ShowsText("0日0時間"));
    EXPECT_TRUE(ShowsText("1/3"));
    Screenshot("room-service");
    // A member who owns no island music is told so under the owned tracks, and leaves the list as it was.
    Tap("bgmChange");
    WaitForText("所有しているBGMはありません");
    Screenshot("music");
    Tap("ParkVoxHotelBgmSelectPopupLayer/closeButton");
    WaitForGone("ParkVoxHotelBgmSelectPopupLayer");
    Choose(Foods, "いちご");
    Screenshot("foods");
    Apply(Foods);
    RunUntil([&] { return Stay().service_food_id() == "food-strawberry"; }, "the food changed");
    ParkVoxHotelRoomHandler& reloaded = GuestRoom();
    RunUntil([&] { return static_cast<bool>(reloaded.HotelFood()); }, "the food on the table");
    // It stands on its table, in sight, at the size of its picture, as the plate it takes the place of.
    const auto dish = reloaded.HotelFood()->Get<SpriteRenderer>()->WorldBounds();
    ASSERT_TRUE(dish);
    EXPECT_TRUE(reloaded.MainCamera()->VisibleArea().Contains(dish->Center()));
    EXPECT_EQ(reloaded.HotelFood()->LocalScale(), Vec3(1));
    EXPECT_TRUE(reloaded.HotelPomlets().front()->GetNode().IsActiveInHierarchy());
    Screenshot("strawberries");

    // Another room: the stay moves there on the server, and the guest room comes in with its new name.
    TapObject(reloaded, ServiceBell);
    WaitForText("ROOM No.1");
    Choose(Rooms, "ほしぞらのへや");
    Apply(Rooms);
    RunUntil([&] { return Stay().room_type_id() == "room-starry"; }, "the room changed");
    ParkVoxHotelRoomHandler& starry = GuestRoom();
    RunUntil([&] { return starry.EntryAnimationFinished(); }, "the new room's name shown", 20);
    EXPECT_EQ(TextOf("roomSubName"), "〜ほしぞらのへや〜");
    EXPECT_TRUE(IsShown("ParkHideUIToggleLayer")) << "the interface can be hidden to look at the stars";
    TapObject(starry, ServiceBell);
    WaitForText("ROOM No.2");
    Tap("ParkVoxHotelRoomServicePopupLayer/closeButton");
    WaitForGone("ParkVoxHotelRoomServicePopupLayer");
    EXPECT_EQ(Stay().service_food_id(), "food-strawberry") << "the food stays as it was";
    Screenshot("starry-room");

    // The stay outlives the servers' and the game's restarts.
    sandbox.Stop();
    sandbox.Start();
    RestartOnTheIsland();
    Advance(1);
    ParkVoxRoomHandler& again = EnterTheLobby();
    TapObject(again, FrontDesk);
    WaitForText("ご利用状況");
    EXPECT_TRUE(ShowsText("いちご"));
    EXPECT_TRUE(ShowsText("ほしぞらのへや"));
    Screenshot("stay-details");
    Tap("checkOutButton");
    WaitForText("チェックアウトしますか？");
    TapText("はい");
    WaitForText("正面広場へ");
    Screenshot("checked-out");
    EXPECT_EQ(Stay().pomlet_uids_size(), 0);
    EXPECT_FALSE(SleeperAtTheHotel());
    TapText("正面広場へ");
    const Ref<ParkScene> square = WaitFor<ParkScene>();
    RunUntil([&] { return square->Handler() && square->Handler()->CurrentRoomData().AreaId == "PARK_009"; },
             "the square in front of the hotel", 30);
}

TEST_F(ParkVoxHotelJourney, AStayingPomletIsSeenCarriedAndDressedUpInTheGuestRoom)
{
    ArriveAsAMemberWithACagedPomlet();
    // The pomlet already stays in the meadow room, and it is its birthday.
    const DateTime today = DateTime::FromUnixMilliseconds(sandbox.Now());
    sandbox.EditPlayer([&](Sandbox::Player player) {
        player.State<stored::HotelStay>().set_service_food_id("food-cookie");
        StayInTheMeadowRoom(player, sandbox.Now()).set_birth_time(today.AddYears(-2).UnixMilliseconds());
    });
    RestartOnTheIsland();
    ParkVoxHotelRoomHandler& room = OpenTheGuestRoom({{"ShowHotel", true}, {"ShowHotelAnimation", true}});
    const Ref<Park::ParkPomlet> guest = room.HotelPomlets().front();
    ASSERT_TRUE(room.GetOwner(*guest)) << "the staying pomlet is the player's";
    EXPECT_EQ(room.GetOwner(*guest).Get(), room.Players().Self().Get());
    RunUntil([&] { return guest->SafeActiveSelf(); }, "the staying pomlet seen in the room");
    // Its name comes with the player's, with the cake of its birthday.
    ASSERT_TRUE(guest->OverheadUI());
    RunUntil([&] { return guest->OverheadUI()->GetNode().IsActiveInHierarchy(); }, "the guest's name plate");
    const Ref<Node> cake = guest->OverheadUI()->GetNode().FindDescendant("cake");
    EXPECT_TRUE(cake && cake->IsActiveInHierarchy());
    Screenshot("guest-birthday");

    // Taken up by the finger, it dangles and is set down where it is let go.
    StandStill(room);
    const Camera& camera = *room.MainCamera();
    std::optional<Vec2> from;
    // A point where the finger takes up the guest itself, as the room decides what a drag takes up, once the guest is
    // free to be taken up, as a player waits for it.
    RunUntil([&] { return guest->Agent() && guest->Agent()->Operable(); }, "the staying pomlet free to be taken up");
    const auto findPoint = [&] {
        for (const float up : Steps(0, 5, 0.25f))
            for (const float side : Steps(-2, 2, 0.25f, StepEnd::Through))
                if (const Vec2 at(camera.WorldToScreen(guest->GetNode().WorldPosition() + Vec3(side, up, 0)));
                    room.Players().Self()->TryGetHitParentCreature(camera, at).Get() == guest.Get()) {
                    from = at;
                    return true;
                }
        return false;
    };
    // The own creature answers a tap before the staying one wherever it stands over it, and it stands still now: a
    // staying pomlet that it covers all over is set a few steps aside, as a player taps it once it comes clear.
    const Vec3 stood = guest->GetNode().WorldPosition();
    for (float away = 1; away <= 6 && !findPoint(); ++away)
        for (const float side : {away, -away})
            if (!from) {
                guest->GetNode().SetWorldPosition(stood + Vec3(side, 0, 0));
                findPoint();
            }
    RunUntil(findPoint, "a point of the staying pomlet");
    Screenshot("guest-seen");
    const Vec3 before = guest->GetNode().WorldPosition();
    // Towards the middle of the room, where every cell is free to stand on, so that it lands where it is let go.
    const Vec2 centre(camera.WorldToScreen(Vec3(Vec2(camera.GetNode().WorldPosition()), before.z)));
    RunUntil([&] { return ReachesTheRoom(*from); }, "no screen over the staying pomlet");
    Drag(*from, *from + glm::normalize(centre - *from) * 150.0f);
    RunUntil([&] { return guest->Agent() && guest->Agent()->Operable(); }, "the pomlet set down");
    EXPECT_GT(glm::distance(Vec2(before), Vec2(guest->GetNode().WorldPosition())), 0.5f) << "carried elsewhere";
    Screenshot("carried");

    // The avatar is lifted too, with no one but the player to see it.
    const Ref<Park::ParkHom> avatar = room.Players().Self()->Diz();
    StandStill(room);
    const Vec3 standing = avatar->GetNode().WorldPosition();
    std::optional<Vec2> held;
    RunUntil(
        [&] {
            for (float up = 0; up < 5 && !held; up += 0.25f)
                for (float side = -1; side <= 1 && !held; side += 0.25f)
                    if (const Vec2 at(camera.WorldToScreen(standing + Vec3(side, up, 0)));
                        room.Players().Self()->TryGetHitParentCreature(camera, at).Get() == avatar.Get())
                        held = at;
            return held.has_value();
        },
        "a point of the avatar");
    // Towards the middle of the room, where every cell is free to stand on.
    const Vec2 middle(camera.WorldToScreen(Vec3(Vec2(camera.GetNode().WorldPosition()), standing.z)));
    RunUntil([&] { return ReachesTheRoom(*held); }, "no screen over the avatar");
    Drag(*held, *held + glm::normalize(middle - *held) * 150.0f);
    RunUntil([&] { return avatar->Agent() && avatar->Agent()->Operable(); }, "the avatar set down");
    EXPECT_GT(glm::distance(Vec2(standing), Vec2(avatar->GetNode().WorldPosition())), 0.5f) << "the avatar moved";
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::ReserveChatRoom), 0)
        << "the guest room takes no seat in a chat room";

    // Its record opens on a tap, without care, and dressing it up brings it back into the room with the avatar.
    StandStill(room);
    TapCreature(room, *guest);
    WaitForText("バイオレコード");
    EXPECT_TRUE(IsShown("feedDisableButton"));
    Screenshot("guest-record");
    Advance(0.5);
    Tap("fashionButton");
    WaitFor<DressupPomletScene>();
    Tap("toHomeButton");
    ParkVoxHotelRoomHandler& back = GuestRoom();
    const Ref<Park::ParkPomlet> dressed = back.HotelPomlets().front();
    RunUntil([&] { return dressed->SafeActiveSelf() && back.Players().Self()->Diz()->SafeActiveSelf(); },
             "the dressed pomlet and the avatar back in the room");
    RunUntil([&] { return back.EntryAnimationFinished(); }, "the room's name shown again", 20);
    EXPECT_TRUE(back.Players().Self()->Pomlet()->SafeActiveSelf());
    Screenshot("back-from-dressup");
}

TEST_F(ParkVoxHotelJourney, ARefusedChangeOrCheckOutSaysSoAndLeavesTheStayAsItWas)
{
    ArriveAsAMemberWithACagedPomlet();
    sandbox.EditPlayer([&](Sandbox::Player player) {
        player.State<stored::HotelStay>().set_service_food_id("food-cookie");
        StayInTheMeadowRoom(player, sandbox.Now());
    });
    ParkVoxHotelRoomHandler& room = OpenTheGuestRoom();
    TapObject(room, ServiceBell);
    WaitForText("ROOM No.1");

    // The food that the server refuses: its reason, and the list still open on the choice.
    Choose(Foods, "いちご");
    sandbox.Inject(::voxhotel::VoxHotel::UpdateRoom, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("ParkVoxHotelFoodSelectPopupLayer/applyButton");
    WaitForText("ただいま混み合っています");
    Screenshot("refused-food");
    EXPECT_FALSE(ShowsText("変更を承りました"));
    TapText("OK");
    Advance(1);
    EXPECT_TRUE(IsShown("ParkVoxHotelFoodSelectPopupLayer")) << "the choice is still there to try again";
    EXPECT_EQ(Stay().service_food_id(), "food-cookie");
    EXPECT_EQ(WaitFor<ParkScene>()->Handler().Get(), &room) << "no reload for a change that did not happen";
    Tap("ParkVoxHotelFoodSelectPopupLayer/closeButton");
    WaitForText("変更を保存せずに終了しますか？");
    TapText("はい");
    WaitForGone("ParkVoxHotelFoodSelectPopupLayer");

    // A check-out that fails keeps the menu, the room and the stay.
    sandbox.Inject(::voxhotel::VoxHotel::CheckOut, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    TapText("チェックアウト");
    WaitForText("チェックアウトしますか？");
    TapText("はい");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    Advance(1);
    EXPECT_FALSE(ShowsText("正面広場へ"));
    EXPECT_TRUE(IsShown("ParkVoxHotelRoomServicePopupLayer"));
    EXPECT_TRUE(SleeperAtTheHotel());
    EXPECT_EQ(Stay().pomlet_uids_size(), 1);
}

TEST_F(ParkVoxHotelJourney, TheMusicListPlaysEachTrackPickedAndTheStayKeepsTheOneApplied)
{
    ArriveAsAMemberWithACagedPomlet();
    constexpr const char* Lullaby = "3001-1-031-P";
    sandbox.EditPlayer([&](Sandbox::Player player) {
        player.State<stored::HotelStay>().set_bgm_id("3001-1-030-P");
        StayInTheMeadowRoom(player, sandbox.Now());
        for (auto& item : *player.State<stored::Inventory>().mutable_items())
            if (item.id() == Lullaby)
                item.set_stock(1);
    });
    RestartOnTheIsland();
    ParkVoxHotelRoomHandler& room = OpenTheGuestRoom();
    const ISoundHandler& sound = room.GetSoundHandler();
    RunUntil([&] { return sound.GetPlayingBgmKey() == "3001-1-030-P_bgm"; }, "the stay's song in the room");
    TapObject(room, ServiceBell);
    WaitForText("はらっぱのうた");

    // The member's own track is heard as soon as it is picked; leaving without applying brings the stay's back.
    Tap("bgmChange");
    WaitForText("よるのこもりうた");
    Advance(1);
    EXPECT_TRUE(ShowsText("My BGM"));
    TapText("よるのこもりうた");
    RunUntil([&] { return sound.GetPlayingBgmKey() == std::string(Lullaby) + "_bgm"; }, "the lullaby heard");
    Screenshot("own-track");
    // Its detail is the game's own, as for any item the member owns.
    const auto details = FindAll("ParkVoxHotelBgmSelectPopupLayer/detail");
    ASSERT_EQ(details.size(), 3u) << "the meadow song, the season's waltz and the member's lullaby";
    Tap(*details.back());
    WaitFor<ItemDetailLayer>();
    Screenshot("own-track-detail");
    PressBack();
    WaitForGone("ItemDetailLayer");
    Tap("ParkVoxHotelBgmSelectPopupLayer/closeButton");
    WaitForText("変更を保存せずに終了しますか？");
    TapText("はい");
    RunUntil([&] { return sound.GetPlayingBgmKey() == "3001-1-030-P_bgm"; }, "the stay's song again");

    // Applied, it stays playing, and the menu below names it at once.
    Choose(Music, "よるのこもりうた");
    Apply(Music);
    WaitForGone("ParkVoxHotelBgmSelectPopupLayer");
    EXPECT_EQ(Stay().bgm_id(), Lullaby);
    EXPECT_EQ(TextOf("ParkVoxHotelRoomServicePopupLayer/bgm"), "よるのこもりうた");
    EXPECT_EQ(sound.GetPlayingBgmKey(), std::string(Lullaby) + "_bgm");
    EXPECT_EQ(WaitFor<ParkScene>()->Handler().Get(), &room) << "a music change needs no reload";
}

TEST_F(ParkVoxHotelJourney, ASeasonsRoomFoodAndMusicThatHaveEndedAreSwitchedToNumberOneAndSaidSo)
{
    ArriveAsAMemberWithACagedPomlet();
    // The stay took the winter's room, strawberries and waltz, and the winter is over by the next visit.
    constexpr std::int64_t WinterEnds = 1804550400000;
    sandbox.EditPlayer([&](Sandbox::Player player) {
        StayInTheMeadowRoom(player, sandbox.Now());
        auto& stay = player.State<stored::HotelStay>();
        stay.set_room_type_id("room-winter");
        stay.set_service_food_id("food-strawberry");
        stay.set_bgm_id("3005-1-030-P");
    });
    sandbox.AdvanceClock(std::chrono::milliseconds(WinterEnds - sandbox.Now() + 60'000));
    RestartOnTheIsland();
    ParkVoxHotelRoomHandler& room = OpenTheGuestRoom({{"ShowHotel", true}, {"ShowHotelAnimation", true}});

    // The room, food and music are number one of each again, on the server and in the room, told after the room's
    // name has shown.
    EXPECT_EQ(Stay().room_type_id(), "room-meadow");
    EXPECT_EQ(Stay().service_food_id(), "food-cookie");
    EXPECT_EQ(Stay().bgm_id(), "3001-1-030-P");
    EXPECT_EQ(Stay().pomlet_uids_size(), 1) << "the guest stays";
    WaitForText("No1.のものに切り替わりました。");
    EXPECT_TRUE(room.EntryAnimationFinished());
    EXPECT_EQ(TextOf("roomSubName"), "〜はらっぱのへや〜");
    RunUntil([&] { return room.GetSoundHandler().GetPlayingBgmKey() == "3001-1-030-P_bgm"; }, "the meadow song");
    Screenshot("season-over");
    TapText("OK");
    WaitForGone("PopupLayer");
}

TEST_F(ParkVoxHotelJourney, AGuestRoomWhoseStayHasEndedSaysSoAndLeadsToTheSquare)
{
    ArriveAsAMemberWithACagedPomlet();
    // The stay was checked out elsewhere, as from another window, while the member was away dressing its guest up:
    // the room type is still named, but nobody stays.
    sandbox.EditPlayer([](Sandbox::Player player) {
        player.State<stored::HotelStay>().set_room_type_id("room-meadow");
        player.State<stored::HotelStay>().set_last_checked_in_at(1);
    });
    WaitFor<PotMainOperationScene>()->SceneHandler().LoadScene(
        SceneType::Park, {{"ShowHotel", true}, {"ShowHotelAnimation", true}, {"DressupPomletUid", "sleeper-1"}});
    WaitForText("ゲストルームをご用意できませんでした");
    Advance(2);
    EXPECT_FALSE(IsShown("ParkVoxAnimationLayer")) << "no entrance over the notice";
    Screenshot("stay-ended");
    TapText("OK");
    const Ref<ParkScene> square = WaitFor<ParkScene>();
    RunUntil([&] { return square->Handler() && square->Handler()->CurrentRoomData().AreaId == "PARK_009"; },
             "the square in front of the hotel", 30);
    EXPECT_EQ(sandbox.CallCount(::voxhotel::VoxHotel::UpdateRoom), 0) << "nothing was asked of the ended stay";
}

TEST_F(ParkVoxHotelJourney, WordsInTheGuestRoomAreTheRoomsAloneAndItsForbiddenTricksAreBlocked)
{
    ArriveAsAMemberWithACagedPomlet();
    sandbox.EditPlayer([&](Sandbox::Player player) { StayInTheMeadowRoom(player, sandbox.Now()); });
    ParkVoxHotelRoomHandler& room = OpenTheGuestRoom();

    // Said here, it comes back at once over the player's own avatar, and no chat server hears it.
    std::optional<bool> said;
    room.Messages().SendTextMessage("おやすみ", {&room, [&said](bool success, const std::string&) { said = success; }},
                                    {});
    RunUntil([&] { return said.has_value(); }, "the words taken");
    EXPECT_TRUE(*said);
    const Ref<Park::ParkHom> avatar = room.Players().Self()->Diz();
    RunUntil([&] { return avatar->MessageBalloon() && avatar->MessageBalloon()->ShownText() == "おやすみ"; },
             "the words over the avatar");
    Advance(1);
    EXPECT_TRUE(avatar->MessageBalloon()->GetNode().IsActiveInHierarchy());
    Screenshot("words");
    EXPECT_EQ(sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom), 0);
    EXPECT_EQ(sandbox.CallCount(::chatstream::ChatStream::SendMessage), 0);
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::GetStateInfo), 0) << "the room is on no map of the chat server";

    // The tricks that would leave something behind or lead elsewhere wait outside.
    const auto& blocked = room.GetZodOvodiActionHandler()->BlockedZodOvodiActionTypes();
    using enum Park::ZodOvodiActionType;
    for (const Park::ZodOvodiActionType trick : {VerEra, WordsBomb, Key, CupidArrow, Log})
        EXPECT_NE(std::ranges::find(blocked, trick), blocked.end()) << EnumName(trick);
}

TEST_F(ParkVoxHotelJourney, AGuestRoomLaidOutWideIsWideAndItsDoorLeadsOutThroughTheParksGate)
{
    // The meadow room furnished wider than the view, with the hotel's door out to the square before it.
    constexpr const char* Door = "3005-1-002-P";
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& meadow =
            *context.EditWorld<::master::ClientVoxHotelRoomTypeMasterData>("masters/hotel-rooms").mutable_list(0);
        auto& layout = *meadow.mutable_island_json();
        layout.add_equip_items()->set_position("wide");
        auto& door = *layout.add_equip_items();
        door.set_position("ORNAMENT");
        door.set_item_id(Door);
        door.set_ar_id("PARK_009");
    });
    ArriveAsAMemberWithACagedPomlet();
    sandbox.EditPlayer([&](Sandbox::Player player) { StayInTheMeadowRoom(player, sandbox.Now()); });
    RestartOnTheIsland();
    ParkVoxHotelRoomHandler& room = OpenTheGuestRoom();
    EXPECT_EQ(room.GetScreenType(), ParkDefines::ScreenType::Wide) << "the room's own layout says how wide";
    EXPECT_TRUE(room.IsWide());
    Screenshot("wide-room");

    // The guest room has no gate of its own: its door leads out through the park's.
    StandStill(room);
    TapObject(room, Door);
    const Ref<ParkScene> square = WaitForNextRoom(Ref<Park::ParkHandlerBase>(&room), "the square before the hotel");
    EXPECT_EQ(square->Handler()->CurrentRoomData().AreaId, "PARK_009");
    EXPECT_EQ(square->Handler()->CurrentRoomData().GateId, "GATE_001");
}

TEST_F(ParkVoxHotelJourney, ACheckInAfterAStayInTheStarryRoomStartsFromTheFirstRoomWithNoneInUse)
{
    ArriveAsAMemberWithACagedPomlet();
    sandbox.EditPlayer([](Sandbox::Player player) {
        StayInTheMeadowRoom(player, 0);
        auto& stay = player.State<stored::HotelStay>();
        stay.set_room_type_id("room-starry");
        stay.set_service_food_id("food-strawberry");
    });
    RestartOnTheIsland();
    TapObject(EnterTheLobby(), FrontDesk);
    WaitForText("ご利用状況");
    Tap("checkOutButton");
    WaitForText("チェックアウトしますか？");
    TapText("はい");
    WaitForText("正面広場へ");
    TapText("正面広場へ");
    WaitFor<ParkScene>();

    // The stay that ended left nothing in use: the next starts from the first room and the first food, as a first.
    RestartOnTheIsland();
    TapObject(EnterTheLobby(), FrontDesk);
    WaitForText("同意する");
    TapText("同意する");
    const auto rooms = WaitFor<Park::ParkVoxHotelSelectPopupLayer>();
    Advance(1);
    ASSERT_GE(rooms->Rows().size(), 2u);
    EXPECT_TRUE(rooms->Rows()[0].isSelect);
    EXPECT_FALSE(rooms->Rows()[1].isSelect);
    EXPECT_TRUE(std::ranges::none_of(rooms->Rows(), &Park::ParkVoxHotelSelectRowData::isUse));
    EXPECT_TRUE(rooms->ApplyShown());
    Screenshot("rooms-after-a-stay");
    Tap("applyButton");
    WaitFor<Park::ParkVoxHotelPomletSelectPopupLayer>();
}

TEST_F(ParkVoxHotelJourney, APomletThatHasRunOffIsNotOfferedForAStay)
{
    ArriveAsAMemberWithACagedPomlet(1);
    // "sleeper-2" was put in storage after it had run off to another island, where it still is.
    sandbox.EditPlayer([](Sandbox::Player player) {
        for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
            if (pomlet.pomlet_uid() == "sleeper-2")
                pomlet.set_runaway(true);
    });
    RestartOnTheIsland();
    TapObject(EnterTheLobby(), FrontDesk);
    WaitForText("同意する");
    TapText("同意する");
    WaitFor<Park::ParkVoxHotelSelectPopupLayer>();
    Advance(1);
    Tap("applyButton");
    const auto pomlets = WaitFor<Park::ParkVoxHotelPomletSelectPopupLayer>();
    const auto& list = pomlets->BottomList()->ListItems();
    RunUntil([&] { return !list.empty(); }, "the pomlets in storage");
    Advance(1);
    const auto listed = [&](const char* uid) {
        return std::ranges::any_of(list, [&](const auto& item) { return item->PomletUId() == uid; });
    };
    EXPECT_TRUE(listed("sleeper-1"));
    EXPECT_FALSE(listed("sleeper-2")) << "the server would turn the runaway away";
    EXPECT_FALSE(ShowsText("ねむり2"));
    Screenshot("no-runaway");
}

TEST_F(ParkVoxHotelJourney, ATapOnTheGrassBetweenTheFrontDeskAndTheDoorWalksThereAndOneInTheSkyDoesNot)
{
    ArriveAsAMemberWithACagedPomlet();
    ParkVoxRoomHandler& lobby = EnterTheLobby();
    // The pair comes in through the door: a figure that the door or the desk hides leaves the tap to them.
    for (const char* object : {FrontDesk, "3005-1-002-P"})
        StepAsideFrom(lobby, object);
    const std::string mycode = lobby.Players().Self()->MyCode();
    const auto moves = [&] {
        const auto said = sandbox.Requests(::chatstream::ChatStream::SendMessage);
        return std::ranges::count_if(
            said, [&](const auto& message) { return message.my_cd() == mycode && message.act() == "/mov"; });
    };
    // The grass just behind the foot of the desk and of the door, between them, and the sky over the island.
    const struct {
        const char* what;
        Vec3 world;
        bool walks;
    } taps[] = {{"the grass between the desk and the door", {2.55f, -2.5f, 0}, true}, {"the sky", {0, 4, 0}, false}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.what);
        const Vec3 screen = lobby.MainCamera()->WorldToScreen(tap.world);
        const Vec2 point(screen.x, screen.y);
        ASSERT_FALSE(lobby.Taps().GetHitIslandObject(point)) << "no object's touch area lies there";
        ASSERT_FALSE(FigureNear(lobby, point)) << "nobody stands there";
        const auto before = moves();
        TapTheRoom(point);
        // The walk's message reaches the server over a real socket: it is waited for, so that the next tap counts
        // from after it.
        if (tap.walks) {
            RunUntil([&] { return moves() > before; }, "the walk's message");
        } else {
            Advance(1);
            EXPECT_EQ(moves(), before);
        }
    }
    Screenshot("walked-behind");
}

TEST_F(ParkVoxHotelJourney, TheFrontDeskAndTheDoorsOfTheWayToTheClubHideWhoeverStandsBehindTheirFoot)
{
    ArriveAsAMemberWithACagedPomlet();
    Ref<Park::ParkHandlerBase> room = &EnterTheLobby();
    ExpectStandingObjectsDrawnFromTheirFoot(*room);
    Screenshot("lobby");
    // The square before the hotel's door and the castle's forecourt on the way to the club.
    for (const char* area : {"PARK_009", "PARK_003"}) {
        ASSERT_TRUE(room->MoveStreet(room->CurrentRoomData().GateId, area, false)) << area;
        room = WaitForNextRoom(room, area)->Handler();
        SCOPED_TRACE(area);
        ExpectStandingObjectsDrawnFromTheirFoot(*room);
        Screenshot(area);
    }
}

TEST_F(ParkVoxHotelJourney, TheServiceBellHidesWhoeverStandsBehindItsFootAndNeverTheFood)
{
    ArriveAsAMemberWithACagedPomlet();
    sandbox.EditPlayer([&](Sandbox::Player player) { StayInTheMeadowRoom(player, sandbox.Now()); });
    RestartOnTheIsland();
    OpenTheGuestRoom();
    // The bell is drawn as the cells at its foot are, whatever height its post rises to, so that a pomlet walking
    // behind it is hidden and one before it is not; and it stands just behind the table the food is served on,
    // which hides its foot and never the food.
    const auto artOf = [&](const char* item, const char* part) {
        return Find(item)->FindDescendant(part)->Get<SpriteRenderer>()->SortingOrder();
    };
    const float foot = Find(ServiceBell)->FindDescendant("pivot")->WorldPosition().y;
    const int bell = artOf(ServiceBell, "art");
    EXPECT_GT(bell, Cell::CalculateOrderInLayer({0, foot + 0.3f, 0}));
    EXPECT_LT(bell, Cell::CalculateOrderInLayer({0, foot - 0.1f, 0}));
    constexpr const char* Table = "3001-1-002-P";
    EXPECT_LT(bell, artOf(Table, "art"));
    EXPECT_LT(bell, artOf(Table, "plate"));
}

TEST_F(ParkVoxHotelJourney, TheStorageListComesAPageAtATimeAsItIsScrolledToItsEnd)
{
    ArriveAsAMemberWithACagedPomlet(70);
    ParkVoxRoomHandler& lobby = EnterTheLobby();
    TapObject(lobby, FrontDesk);
    WaitForText("同意する");
    TapText("同意する");
    WaitFor<Park::ParkVoxHotelSelectPopupLayer>();
    Advance(1);
    // The pages that the list asks for, after those that the game read of the storage before.
    const auto storagePages = [&] { return sandbox.Requests(::pomlet::Storage::GetPomletList); };
    const std::size_t before = storagePages().size();
    const auto pages = [&] {
        const auto all = storagePages();
        return std::vector(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    };
    Tap("applyButton");
    const auto pomlets = WaitFor<Park::ParkVoxHotelPomletSelectPopupLayer>();
    const auto& list = *pomlets->BottomList();
    RunUntil([&] { return !list.ListItems().empty(); }, "the first page of the storage");
    Advance(1);
    ASSERT_EQ(pages().size(), 1u) << "one page until the list is scrolled";
    EXPECT_EQ(pages().front().list_param().offset(), 0);
    EXPECT_EQ(pages().front().list_param().limit(), 60);
    const std::size_t first = list.ListItems().size();
    EXPECT_LE(first, 60u);
    Screenshot("first-page");

    RunUntil(
        [&] {
            Flick("ParkVoxHotelPomletSelectPopupLayer/scroll", Vec2(0, 1500));
            return pages().size() == 2;
        },
        "the next page asked for at the list's end", 20);
    EXPECT_EQ(pages().back().list_param().offset(), 60);
    RunUntil([&] { return list.ListItems().size() > first; }, "the next page shown below the first");
    EXPECT_TRUE(
        std::ranges::any_of(list.ListItems(), [](const auto& item) { return item->PomletUId() == "sleeper-71"; }));
    // The server has no page beyond: the end of the list asks for nothing more.
    for (int flick = 0; flick < 3; ++flick)
        Flick("ParkVoxHotelPomletSelectPopupLayer/scroll", Vec2(0, 1500));
    Advance(1);
    EXPECT_EQ(pages().size(), 2u);
    Screenshot("second-page");
}

TEST_F(ParkVoxHotelJourney, AStayWhoseMembershipEndedIsCheckedOutAndToldOnTheIsland)
{
    ArriveAsAMemberWithACagedPomlet();
    // The stay began while the player was a member, and the membership has run out since.
    sandbox.EditPlayer([&](Sandbox::Player player) {
        StayInTheMeadowRoom(player, 0);
        player.State<stored::Profile>().set_club_expires_at(sandbox.Now() - 1);
    });
    RestartGame();
    Tap("startButton");
    WaitForText("ホテルのポムレットはケージに戻りました");
    Screenshot("checked-out-on-the-island");
    EXPECT_FALSE(SleeperAtTheHotel());
    EXPECT_EQ(Stay().pomlet_uids_size(), 0);
    Tap("applyButton");
    Advance(1);
    EXPECT_FALSE(ShowsText("ホテルのポムレットはケージに戻りました"));

    // Told once: the next start of the game says nothing more.
    RestartOnTheIsland();
    Advance(2);
    EXPECT_FALSE(ShowsText("ホテルのポムレットはケージに戻りました"));
}

// A stay whose membership ended while the player was in the club is checked out as the player goes home, and the
// island tells of it.
TEST_F(ParkVoxHotelJourney, AStayWhoseMembershipEndedInTheClubIsToldWhereThePlayerGoesNext)
{
    ArriveAsAMemberWithACagedPomlet();
    sandbox.EditPlayer([&](Sandbox::Player player) { StayInTheMeadowRoom(player, 0); });
    ParkVoxRoomHandler& lobby = EnterTheLobby();
    sandbox.EditPlayer(
        [&](Sandbox::Player player) { player.State<stored::Profile>().set_club_expires_at(sandbox.Now() - 1); });
    lobby.GetUserModel().Operator().UpdateVoxMemberInfo(nullptr);
    Tap("closeButton");
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    WaitForHome();
    WaitForText("ホテルのポムレットはケージに戻りました");
    EXPECT_FALSE(SleeperAtTheHotel());
    Screenshot("told-at-home");
    Tap("applyButton");
    Advance(1);
    EXPECT_FALSE(ShowsText("ホテルのポムレットはケージに戻りました"));
}

} // namespace
} // namespace Verant::Pomlet
