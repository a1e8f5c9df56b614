#include "support/game/ParkGameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/MainMenuType.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/creatorshop/CreatorShopScene.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/loginbonus/LoginBonusV2Scene.h"
#include "app/loginbonus/classic/LoginBonusCalendars.h"
#include "app/loginbonus/classic/LoginBonusScene.h"
#include "app/luckybag/LuckyBagScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/hotel/room/ParkVoxHotelRoomHandler.h"
#include "app/park/massfield/ParkMassFieldHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/plump/ParkPlumpPygmyRoomHandler.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/street/ParkSecretRoomHandler.h"
#include "app/park/vox/ParkVoxRoomHandler.h"
#include "app/park/vox/itemshop/ParkVoxItemShopRoomHandler.h"
#include "app/shop/ShopScene.h"
#include "app/tutorial/TutorialPotScene.h"
#include "app/tutorial/overlays/TutorialArrow.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Unicode.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Keyboard.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/input/Gesture.h"
#include "engine/ui/input/HitTest.h"
#include "engine/ui/input/PointerRouter.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/hotel.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/Environment.h"
#include "support/UiSearch.h"
#include "support/WindowStandIn.h"
#include "support/game/CalendarDays.h"
#include "support/game/MiddleScreens.h"
#include "support/game/OwnPairShown.h"
#include "support/game/RoomAgreement.h"
#include "support/game/SecondPlayer.h"
#include "trade/trade.client.h"

#include <algorithm>
#include <deque>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

namespace {

/// How long the screen may take no touch anywhere, with no curtain or connecting indicator on it, before it counts
/// as locked.
constexpr double LockedSeconds = 20;
/// The touches that a locked screen is tried with, in a grid over the whole screen.
constexpr int ProbeColumns = 9;
constexpr int ProbeRows = 16;
/// A tap aimed at something that takes it looks at this many random points, and takes of what they find the one that
/// the run has tapped least.
constexpr int AimingTries = 100;
/// The actions that a failure lists, the last first.
constexpr std::size_t RememberedActions = 30;
constexpr float LongestDrag = 400;
constexpr double LongestPause = 0.8;
/// Every this many actions, what the window shows is held against a whole draw of the same frame.
constexpr int ShownCheckActions = 10;
/// The paid GP and the free GP that a seed beginning in the park holds.
constexpr std::int64_t SpentGp = 20'000;
/// How often the player types, of the actions while a field takes the typing.
constexpr float TypingChance = 0.4f;
/// The creator's atelier among the objects of the park's square.
constexpr const char* Atelier = "3003-1-012-P";
/// The creature that stays in the hotel for a seed that begins in its guest room.
constexpr const char* Guest = "hotel-guest";
/// Every this many actions, a seed that begins past the island comes back to where it began.
constexpr int ComeBackActions = 500;
/// How long a settled scene may show the player's own pair out of sight before the run notes it: longer than a jump or
/// a landing of the pair takes, which leave the ground for a moment by the game's own rule.
constexpr double UnseenSeconds = 2;
/// How many random taps the calendars that open as the player comes back take before the player goes on from each,
/// as one who has seen them.
constexpr int CalendarActions = 40;
/// How often, of the actions in a park's room that has settled, the game's streams break under the room.
constexpr float CutChance = 0.01f;
/// How often, of the actions in the tutorial, the newcomer does what the lesson asks, as a player who follows the
/// balloon does.
constexpr float LessonChance = 0.05f;
/// How long the form is up before its balloon has come over it.
constexpr double FormSettleSeconds = 1.5;
/// How long the room found again after a break may take to agree with the server, and how long it must go on agreeing.
constexpr double AgreeSeconds = 60;
constexpr double AgreedSeconds = 2;
/// What the player types: names, words that look like markup or a pattern's place, emoji, a line break, a text too
/// long for most fields.
constexpr std::string_view Typings[] = {
    "ハル",       "Pom", "ひだまり",
    "<b>Ann</b>", "{0}", "🌸🐣",
    "a b",        "\n",  "ぽむぽむぽむぽむぽむぽむぽむぽむぽむぽむぽむぽむぽむぽむ"};

/// Whether a touch there reaches something that handles it, or a gesture that watches it.
bool Reaches(Vec2 point)
{
    const Ref<Node> touched = HitTest(point);
    return touched && (PointerRouter::PressTargetAt(point) || touched->GetInParents<Gesture>());
}

/// A curtain or the connecting indicator says that the screen is on its way somewhere.
bool IsOnItsWay()
{
    return !Scenes::FindAll<FadeLayer>().empty() || !Scenes::FindAll<ConnectingLayer>().empty();
}

/// What kind of room of the park a room handler keeps.
std::string_view RoomKind(const Park::ParkHandlerBase& room)
{
    if (dynamic_cast<const Park::ParkMassFieldHandler*>(&room))
        return "mass field";
    if (dynamic_cast<const Park::ParkVoxItemShopRoomHandler*>(&room))
        return "club shop";
    if (dynamic_cast<const Park::ParkVoxRoomHandler*>(&room))
        return "club";
    if (dynamic_cast<const Park::ParkVoxHotelRoomHandler*>(&room))
        return "hotel room";
    if (dynamic_cast<const Park::ParkSecretRoomHandler*>(&room))
        return "secret room";
    if (dynamic_cast<const Park::ParkPlumpPygmyRoomHandler*>(&room))
        return "plump pygmy";
    return "street";
}

/// Where a seed begins, so that nine seeds side by side begin in each part of the world: seed 1 (as in ./test) as a
/// newcomer at the first-run tutorial, 2 in the creator's atelier in the park's square, 3 in the mass field, 4 as a
/// member in the club's hall, 5 in the gift box's trades with a friend's request waiting, 6 as a member in the
/// hotel's guest room with a creature staying, 7 as a member in the club's shop, 8 in the lucky bags' shop with a
/// bag chosen and 9 at the seaside theme of the shop, whose draws are paid in dd and play their own show. All but the
/// newcomer come from an island whose player has bought GP and dd before.
enum class Start { Tutorial, Atelier, MassField, Club, Trade, Hotel, ClubShop, LuckyBag, DdTheme };

Start StartOf(std::uint64_t seed)
{
    constexpr Start Starts[] = {Start::DdTheme, Start::Tutorial, Start::Atelier,  Start::MassField, Start::Club,
                                Start::Trade,   Start::Hotel,    Start::ClubShop, Start::LuckyBag};
    return Starts[seed % std::size(Starts)];
}

/// The names of a set, joined by commas.
std::string Joined(const std::set<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined.empty() ? "none" : joined;
}

std::uint64_t MonkeySeed()
{
    return static_cast<std::uint64_t>(NumberFromEnvironment("POMLET_MONKEY_SEED", 1));
}

/// Starts every random source of the process from the run's seed before the game and its servers are made, the
/// residents' and every particle system's too, so that a seed played again draws as it drew before.
struct SeededFromTheMonkey {
    SeededFromTheMonkey() { Random::SeedAll(MonkeySeed()); }
};

/// A player who does anything at all, at random: taps anywhere or on what takes a tap, drags, types into a field that
/// takes it, and presses back, with pauses of any length between. The game must never crash, show its system error or
/// stop taking touches. Past the newcomer's tutorial the sample neighbours live meanwhile, in the park and beyond, and
/// now and then the game's streams break under a park's room: found again, the room must show whom the server seats
/// there and what lies there as the server keeps it. POMLET_MONKEY_ACTIONS and POMLET_MONKEY_SEED ask for a longer or
/// another run, POMLET_MONKEY_WINDOW another look at what a window would show.
class MonkeyJourney : private SeededFromTheMonkey, public ParkGameJourney {
protected:
    Vec2 AnyPoint() { return {random.Range(1.0f, Screen::Width - 1.0f), random.Range(1.0f, Screen::Height - 1.0f)}; }

    /// A point where a touch reaches something that takes it, if one is found soon: of those found, on what the run
    /// has tapped least, so that it goes on to the buttons, and through them to the screens, that it has not yet
    /// opened rather than back to the ones it knows. The cells of a list share their path, and count as one.
    Vec2 AimedPoint()
    {
        std::optional<Vec2> aimed;
        std::string aimedPath;
        int fewest = std::numeric_limits<int>::max();
        for (int attempt = 0; attempt < AimingTries; ++attempt) {
            const Vec2 point = AnyPoint();
            const Ref<Node> target = PointerRouter::PressTargetAt(point);
            if (!target)
                continue;
            std::string path = target->Path();
            const auto found = taps.find(path);
            const int count = found == taps.end() ? 0 : found->second;
            if (count < fewest || (count == fewest && random.Chance(0.5f))) {
                aimed = point;
                aimedPath = std::move(path);
                fewest = count;
            }
        }
        if (!aimed)
            return AnyPoint();
        ++taps[aimedPath];
        return *aimed;
    }

    /// Comes into the game where the seed begins.
    void Begin()
    {
        const Start start = StartOf(seed);
        if (start == Start::Tutorial) {
            sandbox.OpenNewcomers(true);
            StartGame();
            Tap("signupButton");
            Tap("agreeButton");
            WaitFor<TutorialPotScene>();
            return;
        }
        if (start == Start::Club || start == Start::Hotel || start == Start::ClubShop)
            sandbox.OpenClubMembers(true);
        if (start == Start::Trade)
            // Trades ask for level 10, of the player and of the friend who comes from the same start.
            sandbox.Edit([](Sandbox::Context& context) {
                context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
            });
        StartOnTheIsland();
        TakeThePlayer();
        if (start == Start::Trade)
            AwaitAFriendsTrade();
        if (start == Start::Hotel)
            StayAtTheHotel();
        Tap("reloadButton");
        WaitForHome();
        GoWhereTheSeedBegins();
    }

    /// The player who has just signed up is the run's, one who has bought GP and dd before, so that a draw, a lucky bag
    /// or a shop's purchase plays to its end.
    void TakeThePlayer()
    {
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& wallet = player.State<stored::Wallet>();
            wallet.set_paid_gp(SpentGp);
            wallet.set_free_gp(SpentGp);
            wallet.set_free_dd(SpentGp);
            playerMid = player.Mid();
        });
        inTheCalendars = false;
    }

    /// Comes back into the game on the island: a player who left the game from its settings finds only the title's way
    /// in for a new player, and signs up anew, as one who comes back after leaving does.
    void ComeBackToTheIsland()
    {
        RunUntil([&] { return IsShown("startButton") || IsShown("signupButton"); }, "the title's way in");
        if (!IsShown("signupButton")) {
            Tap("startButton");
            PlayTheCalendars();
            WaitForHome();
            return;
        }
        actions.push_front("signed up anew, having left the game");
        ++newAccounts;
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        TakeThePlayer();
        if (StartOf(seed) == Start::Hotel)
            StayAtTheHotel();
        Tap("reloadButton");
        WaitForHome();
    }

    /// Plays at random the calendars that open between the title and the island, as a player taps through them, until
    /// the island comes; notes each calendar met, as the day's.
    void PlayTheCalendars()
    {
        // The calendars of dates, and the older kind, in a scene of its own, as the year's end's.
        const auto calendar = [] {
            return !Scenes::FindAll<LoginBonusV2Scene>().empty() || !Scenes::FindAll<LoginBonusScene>().empty();
        };
        const auto home = [&] {
            return !calendar() && !SceneLoads() && !Scenes::FindAll<PotScene>().empty() && IsShown("reloadButton");
        };
        for (int taps = 0; taps < 4 * CalendarActions;) {
            RunUntil([&] { return calendar() || home(); }, "a calendar or the island");
            calendarDays.NoteShown();
            if (!calendar())
                return;
            if (++taps % (2 * CalendarActions) < CalendarActions)
                TapAt(Remember("tap on the calendars", random.Chance(0.5f) ? AimedPoint() : AnyPoint()));
            else
                LeaveTheCalendar();
            Advance(random.Range(0.0f, static_cast<float>(LongestPause)));
        }
    }

    /// Takes the way on from the calendar that is open, as a player who has seen it does: a box's list closes, the
    /// older kind goes on with a tap beside its boxes, a calendar of dates with a tap on its days.
    void LeaveTheCalendar()
    {
        actions.push_front("on from the calendar");
        if (IsShown("LoginBonusGroupListLayer/closeButton"))
            return Tap("LoginBonusGroupListLayer/closeButton");
        if (const auto older = Scenes::FindAll<LoginBonusLimitedAsset>(); !older.empty())
            return TapAt(OnScreen(older.front()->GetNode().WorldPosition() + Vec3(-3.3f, 0, 0)));
        if (IsShown("cells"))
            Tap("cells");
    }

    /// From the island, goes to where the seed begins, as a link of the game leads there.
    void GoWhereTheSeedBegins()
    {
        const Start start = StartOf(seed);
        Advance(1);
        const Ref<PotMainOperationScene> hub = WaitFor<PotMainOperationScene>();
        switch (start) {
        case Start::Tutorial:
            return;
        case Start::Trade:
            hub->OnMenuButton(Pot::MainMenuType::Trade);
            WaitFor<GiftboxListLayer>();
            return;
        case Start::LuckyBag:
            hub->OnScheme("jump/LuckyBag/lucky_shop_id=summer");
            WaitFor<LuckyBagScene>();
            // With the bag sold without a limit chosen, as a player who came for one.
            Tap("LuckyBagLayer/luckyBagProductItem[2]/button");
            WaitFor("LuckyBagLayer/buyButton");
            return;
        case Start::DdTheme:
            // As the banner of the seaside theme leads there.
            hub->OnScheme("jump/Shop/theme_id=6,gacha_id=61");
            WaitFor<ShopScene>();
            WaitFor("ShopGachaLayer/lotteryButton");
            return;
        case Start::Hotel:
            // As the island's way to the hotel opens it.
            hub->SceneHandler().LoadScene(SceneType::Park, {{"ShowHotel", true}});
            break;
        case Start::Atelier:
            // Into the square and through the atelier's door, as a player walks in.
            hub->OnScheme("park/gateid=GATE_001,areaid=AREA_001_01");
            TapObject(*WaitForRoom("the pair in the square")->Handler(), Atelier);
            WaitFor<CreatorShopScene>();
            return;
        default:
            constexpr std::string_view Areas[] = {"", "", "AREA_001_M", "VOX_001", "", "", "VOX_005"};
            hub->OnScheme(Format("park/gateid=GATE_001,areaid={0}", Areas[static_cast<int>(start)]));
        }
        WaitForRoom("the pair in the area where the seed begins");
    }

    /// Now and then the player comes back to the game and goes straight where the seed began, as a player returns to
    /// what they came for: a run that a back key took away from it early plays there again. The newcomer's tutorial
    /// is played once.
    void ComeBackWhereTheSeedBegins(int action)
    {
        if (StartOf(seed) == Start::Tutorial)
            return;
        actions.push_front("back to where the seed begins, the next day");
        window = nullptr;
        if (StartOf(seed) == Start::Hotel)
            StayAtTheHotel();
        EndTheCalendarDay(action);
        // The player comes back the next day, when the sample world's calendars, which its own account takes part in
        // from its first coming back on, open a new day.
        if (!std::exchange(inTheCalendars, true))
            EnterTheSampleLoginBonusesFromTomorrow(playerMid);
        calendarDays.BeginDay(action, Scenes::FindAll<ApplicationManager>().front()->Operator()->LocalData());
        SetDate(DateTime::FromUnixMilliseconds(sandbox.Now()).AddHours(24));
        RestartGame();
        ComeBackToTheIsland();
        calendarDays.SetAccount(playerMid);
        GoWhereTheSeedBegins();
        if (shownCheckActions > 0)
            window = Make<WindowStandIn>();
        lastCheck = Time::Real();
    }

    /// A friend at level 10 with a transfer ID, as the player gets one too, whose request for a trade waits for the
    /// player: two strawberries offered, at the fee of 10 GP each.
    void AwaitAFriendsTrade()
    {
        std::string mycode;
        sandbox.EditPlayer([&](Sandbox::Player self) {
            self.Account().set_login_id("monkey-trader");
            mycode = self.Mycode();
        });
        friendOfTheTrade = std::make_unique<SecondPlayer>(*this, sandbox, SecondPlayer::NewAccount);
        SecondPlayer& other = *friendOfTheTrade;
        other.Edit([](Sandbox::Player self) {
            self.State<stored::Profile>().set_hom_name("ベン");
            self.Account().set_login_id("monkey-trader-two");
        });
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::FriendRules::Befriend(context.PlayerByMycode(mycode), context.PlayerByMycode(other.Mycode()),
                                           context.Now());
        });
        ::trade::TradeRequestParam offer;
        offer.set_mycode(mycode);
        offer.set_message("いちご、どう？");
        auto& item = *offer.add_item_list();
        item.set_item_id("8000-1-002-FO");
        item.set_qty(2);
        offer.set_commission_total(20);
        other.Send(::trade::TradeClient(other.Invoker()).SendTradeRequest(offer));
    }

    /// A member whose second creature stays in the hotel's meadow room since now, as a check-in at the front desk
    /// leaves it, unless one stays there already.
    void StayAtTheHotel()
    {
        const std::int64_t now = sandbox.Now();
        sandbox.EditPlayer([now](Sandbox::Player player) {
            auto& stay = player.State<stored::HotelStay>();
            auto& pomlets = *player.State<stored::Creatures>().mutable_pomlets();
            if (stay.pomlet_uids_size() > 0 || pomlets.size() < 2)
                return;
            auto guest = std::ranges::find_if(pomlets, [](const auto& pomlet) { return pomlet.pomlet_uid() == Guest; });
            if (guest == pomlets.end()) {
                ::pomlet::PomletInfo& added = *pomlets.Add();
                added = pomlets.Get(1);
                added.set_pomlet_uid(Guest);
                added.set_name("しずく");
                added.clear_wearing_items();
                guest = std::prev(pomlets.end());
            }
            guest->set_member_status(::pomlet_enum::IN_STORAGE);
            guest->set_at_vox_hotel(true);
            stay.set_room_type_id("room-meadow");
            stay.add_pomlet_uids(Guest);
            stay.set_last_checked_in_at(now);
        });
    }

    /// The sample neighbours do what falls due by now, as they live beside the player; the newcomer's tutorial is
    /// played alone.
    void LiveOthers()
    {
        if (StartOf(seed) != Start::Tutorial)
            sandbox.StepResidents();
    }

    /// The open park's room that has loaded and settled, where the game's streams may break: one that talks to the
    /// server, not the hotel's guest room, whose chat stays on the device.
    Ref<Park::ParkHandlerBase> SettledRoom() const
    {
        const auto parks = Scenes::FindAll<Park::ParkScene>();
        if (parks.size() != 1 || !parks.front()->Handler())
            return nullptr;
        const Ref<Park::ParkHandlerBase>& room = parks.front()->Handler();
        const bool settled = room->LoadingCompleted() && !room->IsMoving() && !room->RoomId().empty() &&
                             room->Players().IsSelfReady() && !IsOnItsWay();
        return settled && !dynamic_cast<const Park::ParkVoxHotelRoomHandler*>(room.Get()) ? room : nullptr;
    }

    /// Now and then the game's streams break under a park's room that has settled, as a network that fails under
    /// them: the game must find the room again and show it as the server has it.
    void MaybeCutTheStreams(int action)
    {
        if (StartOf(seed) == Start::Tutorial || !cuts.Chance(CutChance))
            return;
        const Ref<Park::ParkHandlerBase> room = SettledRoom();
        if (!room)
            return;
        if (sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, playerMid) == 0)
            return;
        actions.push_front("the game's streams cut under " + room->RoomId());
        ++cutsMade;
        std::string difference;
        const Weak<Park::ParkHandlerBase> cut = room;
        const auto agree = [&] {
            // The neighbours answer the game's coming back, telling where they stand, as their games do.
            LiveOthers();
            const Ref<Park::ParkHandlerBase> here = cut.Lock();
            // A room given up, as for another room that the server seats the player in, is no room to compare.
            if (!here || here->IsDestroyed() || here->IsMoving())
                return true;
            difference = DifferenceFromTheServer(sandbox, *here, playerMid);
            return difference.empty();
        };
        if (!StepUntilHeldFor(agree, AgreedSeconds, AgreeSeconds)) {
            Screenshot(Format("seed-{0}-{1}-found-again", seed, action));
            FAIL() << "After action " << action << " of seed " << seed
                   << " the room found again after its streams broke disagrees with the server: " << difference
                   << Recent();
        }
        // A line or a trick sent just before the break waits for an answer that the broken stream never brings, and
        // gives up after its time with a word of its own; the room that cannot find itself again says that it leads
        // home.
        StepUntil([] { return Scenes::FindAll<ConnectingLayer>().empty(); },
                  Park::ChatRoomHandler::ResponseTimeoutSeconds + 1);
        if (ShowsText("マイアイランドへ戻ります")) {
            Screenshot(Format("seed-{0}-{1}-cut", seed, action));
            FAIL() << "After action " << action << " of seed " << seed
                   << " the room did not find itself again after its streams broke." << Recent();
        }
    }

    /// The tutorial waits at each step for one act, which random play hardly ever finds before a back key leads away:
    /// a tap on a spot of the island that its arrow points at, such as the creature or its droppings, or the owner's
    /// registration, which asks for three names and the terms accepted. Now and then the newcomer does what the lesson
    /// asks, as a player who reads the balloon does; the rest of the time it plays at random.
    void FollowTheLesson()
    {
        if (StartOf(seed) != Start::Tutorial)
            return;
        // A form whose registration is on its way, which a random tap on its button and the confirmation's may have
        // sent, takes no other until the server has answered.
        const bool form = IsShown("TutorialRegist") && Find<Q7Button>("TutorialRegist/submitButton")->IsInteractable();
        const double now = Time::Real();
        if (!form)
            formSince.reset();
        else if (!formSince)
            formSince = now;
        // A balloon takes the next tap wherever it falls; the form's comes a moment after the form, over it.
        if (!lessons.Chance(LessonChance) || IsOnItsWay() || IsShown("TutorialToast") || IsShown("PopupLayer") ||
            (form && now - *formSince < FormSettleSeconds))
            return;
        if (form) {
            Register();
            return;
        }
        if (const auto arrows = Scenes::FindAll<Tutorial::TutorialArrow>(); !arrows.empty())
            TapAt(Remember("tap where the tutorial's arrow points", UnderTheArrow(*arrows.front())));
    }

    /// A point of what the arrow points at, such as a tree, a bug or a button: somewhere between its tip and the spot
    /// it points at, as a player taps the thing and not the arrow. A swipe's arrow stands on what is to be swiped.
    Vec2 UnderTheArrow(const Tutorial::TutorialArrow& arrow)
    {
        const Vec2 tip = arrow.ScreenPosition();
        const std::optional<Vec2> spot = arrow.Spot();
        return spot ? tip + (*spot - tip) * lessons.Range(0.2f, 1.0f) : tip;
    }

    /// Fills in what the registration form lacks, keeping what was typed there, accepts the terms and sends it. The
    /// server may still refuse a name that the monkey typed, as it would a player's.
    void Register()
    {
        actions.push_front("the registration filled in and sent");
        constexpr std::pair<std::string_view, std::string_view> Names[] = {
            {"homNameInput", "ハル"}, {"pomletNameInput", "ポム"}, {"islandNameInput", "ひだまり"}};
        for (const auto& [field, name] : Names)
            if (IsBlank(Find<Q7InputField>(field)->GetText()))
                GameJourney::Type(field, std::string(name));
        if (!Find<Toggle>("agreeToggle")->IsOn())
            Tap("agreeToggle");
        Tap("TutorialRegist/submitButton");
        Tap("PopupLayer/yesButton");
    }

    /// Notes what a player should never see of the screens, as `ScreenWatch` finds it, with the actions before it and
    /// a picture. None is looked for while a curtain covers a scene's change.
    void WatchTheScreens(int action)
    {
        const bool changing = !Scenes::FindAll<FadeLayer>().empty() || SceneLoads();
        for (const ScreenWatch::Note& note :
             screenWatch.Look(action, actions.empty() ? "nothing" : actions.front(), changing, Time::Now())) {
            const std::string picture = Format("seed-{0}-{1}-{2}", seed, action, note.picture);
            Screenshot(picture);
            std::cout << "Seed " << seed << " noted after action " << action << " " << note.words << " (picture "
                      << picture << ")." << Recent() << "\n"
                      << std::flush;
        }
    }

    /// Ends the day of the calendars, noting a calendar that opened though the day did not bring it, or one that the
    /// day brought and that did not open.
    void EndTheCalendarDay(int action)
    {
        const std::string differences = calendarDays.EndDay(sandbox);
        if (differences.empty())
            return;
        calendarNotes.push_back(differences);
        std::cout << "Seed " << seed << " noted at action " << action << " that " << differences << ".\n" << std::flush;
    }

    /// Keeps the kind and the area of the park's room that is open, if any.
    void NoteRoom()
    {
        for (const Ref<Park::ParkScene>& park : Scenes::FindAll<Park::ParkScene>()) {
            const Ref<Park::ParkHandlerBase>& room = park->Handler();
            if (!room)
                continue;
            const Park::RoomData& data = room->CurrentRoomData();
            // A room that is still loading knows neither its area nor its gate; the hotel's guest room, which is the
            // member's own, has neither, and counts once it has loaded.
            std::string place = data.AreaId.empty() ? data.GateId : data.AreaId;
            if (const auto* guestRoom = dynamic_cast<const Park::ParkVoxHotelRoomHandler*>(room.Get());
                place.empty() && guestRoom && guestRoom->LoadingCompleted())
                place = "guest room";
            if (!place.empty())
                rooms.insert(Format("{0} {1}", RoomKind(*room), place));
            for (const Ref<Park::ParkPlayer>& player : room->Players())
                if (!player->Self() && player->Appeared().Value())
                    met.insert(player->MyCode());
        }
    }

    /// What a settled island or park's room shows wrong of the player's own pair, as `OwnPairUnseen` tells it; none
    /// while the screen changes or a scene loads; none while the profile card or photo mode poses the island, where the
    /// player shows or hides the avatar, the creature and the island as the picture is to show them; and none while a
    /// creature's record frames its creature, the island scrolled and zoomed under it as the player likes.
    std::optional<std::string> OwnPairUnseenNow()
    {
        if (IsOnItsWay() || SceneLoads())
            return std::nullopt;
        for (const char* posing : {"QRMainLayer", "QRCaptureLayer", "PhotoFooterLayer", "BioRecordLayer"})
            if (IsShown(posing))
                return std::nullopt;
        return OwnPairUnseen([](const Park::ParkHandlerBase& room) { return std::string(RoomKind(room)); },
                             [this] { return OwnCreatureAway(); });
    }

    /// Whether the player has no creature to bring along: none is the main one, at home and not run away.
    bool OwnCreatureAway()
    {
        if (!playerMid)
            return false;
        bool away = true;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const Sandbox::Player& player : context.Players())
                if (player.Mid() == playerMid)
                    for (const auto& pomlet : player.State<stored::Creatures>().pomlets())
                        if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET && !pomlet.runaway())
                            away = false;
        });
        return away;
    }

    /// Notes each settled island or park's room that has shown the player's own pair out of sight for longer than a
    /// jump or a landing takes, with the actions before it and a picture, once until it shows them again; and one that
    /// shows a figure of the pair missing or hidden at its first look, as a curtain lifts, before any jump has begun.
    void CheckTheOwnPair(int action)
    {
        // Each settled stretch, between curtains or scene loads, is looked at from its own first moment on.
        const std::optional<std::string> found = OwnPairUnseenNow();
        if (!found) {
            pairSettled = false;
            return;
        }
        const bool first = !std::exchange(pairSettled, true);
        const std::string& unseen = *found;
        if (first || unseen.empty() || unseen != unseenNow) {
            unseenNow = unseen;
            unseenSince = Time::Now();
            unseenNoted = false;
            if (!first || (!Contains(unseen, "no ") && !Contains(unseen, " hidden")))
                return;
        } else if (unseenNoted || Time::Now() - unseenSince < UnseenSeconds) {
            return;
        }
        unseenNoted = true;
        const std::string picture = Format("seed-{0}-{1}-unseen", seed, action);
        Screenshot(picture);
        unseenNotes.push_back(Format("after action {0}, {1}, {2:.1f} s after it settled (picture {3}).{4}", action,
                                     unseen, Time::Now() - unseenSince, picture, Recent()));
        std::cout << "Seed " << seed << " noted " << unseenNotes.back() << "\n" << std::flush;
    }

    /// Types into the field that takes the typing: in place of what it holds or after it, and now and then finishes.
    void Type()
    {
        const std::string_view words = Typings[random.Index(std::size(Typings))];
        actions.push_front(Format("typing \"{0}\"", words));
        if (random.Chance(0.5f)) {
            Input::Send(KeyInput{Key::SelectAll});
            Input::Send(KeyInput{Key::Backspace});
        }
        Input::SendText(std::string(words));
        if (random.Chance(0.3f))
            Input::Send(KeyInput{Key::Enter});
    }

    void Act()
    {
        const float roll = random.Value();
        if (Keyboard::Current() && random.Chance(TypingChance)) {
            Type();
        } else if (roll < 0.3f) {
            TapAt(Remember("tap", AnyPoint()));
        } else if (roll < 0.75f) {
            TapAt(Remember("aimed tap", AimedPoint()));
        } else if (roll < 0.9f) {
            const Vec2 from = Remember("drag", random.Chance(0.5f) ? AimedPoint() : AnyPoint());
            PressPointer(from);
            MovePointer(from + random.InsideUnitCircle() * LongestDrag, random.Range(2, 20));
            ReleasePointer();
        } else {
            // Whenever it comes, as a player's may: while the connecting mark is up, the mark takes it.
            actions.push_front("back");
            UiTest::PressBack();
        }
        if (actions.size() > RememberedActions)
            actions.pop_back();
        Advance(random.Range(0.0f, static_cast<float>(LongestPause)));
    }

    /// Keeps what was touched, for the message of a failure.
    Vec2 Remember(std::string_view what, Vec2 point)
    {
        const Ref<Node> touched = HitTest(point);
        actions.push_front(Format("{0} at {1:.0f}, {2:.0f} on {3}", what, point.x, point.y,
                                  touched ? touched->Path() : std::string("nothing")));
        return point;
    }

    bool TakesSomeTouch()
    {
        for (int row = 0; row < ProbeRows; ++row) {
            for (int column = 0; column < ProbeColumns; ++column) {
                if (Reaches(
                        {(column + 0.5f) * Screen::Width / ProbeColumns, (row + 0.5f) * Screen::Height / ProbeRows}))
                    return true;
            }
        }
        return false;
    }

    /// Ends the test when the game shows its system error or has stopped taking touches for too long.
    void Check(int action)
    {
        if (ShowsText("システムエラー")) {
            Screenshot(Format("seed-{0}-system-error", seed));
            FAIL() << "Action " << action << " of seed " << seed << " led to the system error popup." << Recent();
        }
        const double now = Time::Real();
        const double elapsed = now - std::exchange(lastCheck, now);
        if (TakesSomeTouch() || IsOnItsWay()) {
            lockedSeconds = 0;
            return;
        }
        lockedSeconds += elapsed;
        if (lockedSeconds > LockedSeconds) {
            Screenshot(Format("seed-{0}-locked", seed));
            FAIL() << "After action " << action << " of seed " << seed << " no touch reached anything for "
                   << LockedSeconds << " seconds. " << DescribeState() << Recent();
        }
    }

    /// Shows the frame after each action in the window, which draws only what changed since its buffer showed last,
    /// and, every `shownCheckActions`, ends the test when what it shows differs from what drawing everything gives:
    /// something left on the screen that should be gone, or missing that should show.
    void CheckShown(int action)
    {
        if (!window)
            return;
        const bool isLooked = action % shownCheckActions == 0;
        window->ShowNextFrame(isLooked ? WindowStandIn::Look::AlsoWholeDraw : WindowStandIn::Look::Shown);
        Step();
        if (!isLooked)
            return;
        if (const std::size_t differing = WindowStandIn::DifferingPixels(window->Shown(), window->WholeDraw())) {
            const auto folder = Resources::BuildFolder().parent_path() / "screenshots" / "MonkeyJourney";
            Files::Write(folder / Format("seed-{0}-{1}-shown.png", seed, action), window->Shown().EncodePng());
            Files::Write(folder / Format("seed-{0}-{1}-whole.png", seed, action), window->WholeDraw().EncodePng());
            FAIL() << "After action " << action << " of seed " << seed << " the window showed " << differing
                   << " pixels that a whole draw does not." << Recent();
        }
    }

    /// Names the scenes that the run went through, the park's rooms it was in and the screens it opened, so that a
    /// seed says what it played, and a failing one what came before.
    void TellWhereItWent()
    {
        std::cout << "Seed " << seed << " went through " << Joined(ScenesLoaded()) << ".\n";
        std::cout << "Seed " << seed << " was in the park's rooms " << Joined(rooms) << ".\n";
        std::cout << "Seed " << seed << " opened " << Joined(screens) << ".\n";
        std::cout << "Seed " << seed << " cut the park's streams " << cutsMade << " times.\n";
        std::cout << "Seed " << seed << " left the game and signed up anew " << newAccounts << " times.\n";
        std::cout << "Seed " << seed << " met in the park " << Joined(met) << ".\n";
        std::cout << "Seed " << seed << " came back on " << calendarDays.Days() << " days, and calendars opened on "
                  << calendarDays.DaysWithACalendar() << " of them; " << calendarNotes.size()
                  << " days differed from what the server and the device had due.\n";
        for (const std::string& line : calendarDays.Summary())
            std::cout << "Seed " << seed << "'s calendar " << line << ".\n";
        std::cout << "Seed " << seed << " looked back at a calendar from the settings " << calendarDays.LookedBack()
                  << " times.\n";
        for (const std::string& line : screenWatch.Summary())
            std::cout << "Seed " << seed << " " << line << ".\n";
        std::cout << "Seed " << seed << " noted " << unseenNotes.size()
                  << " settled scenes that showed the player's own pair out of sight.\n";
        std::vector<std::pair<int, std::string>> said;
        for (const auto& [words, action] : told)
            said.emplace_back(action, words);
        std::ranges::sort(said);
        for (auto& [action, words] : said) {
            std::ranges::replace(words, '\n', ' ');
            std::cout << "Seed " << seed << " was told at action " << action << ", " << words << "\n";
        }
    }

    /// Keeps the words of each popup and toast open now, with the action that first showed them, so that a run tells
    /// what the player was told, such as an error that a player should never meet.
    void NoteWhatIsSaid(int action)
    {
        for (const Ref<AbstractSubLayer>& screen : Scenes::FindAll<AbstractSubLayer>()) {
            const std::string& name = screen->GetNode().Name();
            if (!Contains(name, "Popup") && !Contains(name, "Toast"))
                continue;
            std::string words;
            for (const UiSearch::ShownText& shown : UiSearch::ShownTexts(screen->GetNode()))
                words += (words.empty() ? "" : " / ") + shown.text;
            if (!words.empty())
                told.try_emplace(Format("{0}: {1}", name, words), action);
        }
    }

    /// The scenes that the run loaded, by their names.
    std::set<std::string> ScenesLoaded() const
    {
        std::set<std::string> scenes;
        for (const std::string& line : LinesLogged("loaded ")) {
            const std::size_t name = line.find("loaded ") + std::string_view("loaded ").size();
            // The scene handler's lines, not the bundles' ("loaded AssetBundleManifest.") or others'.
            if (const std::string scene = line.substr(name, line.find(' ', name) - name);
                !scene.empty() && scene.back() != '.' && scene != "selector")
                scenes.insert(scene);
        }
        return scenes;
    }

    /// Says how far the run has come, so that a run that is stopped from outside still tells what it reached.
    void TellProgress(int action) const
    {
        std::cout << "Seed " << seed << " after " << action << " actions: " << ScenesLoaded().size() << " scenes, "
                  << screens.size() << " screens, " << rooms.size() << " park rooms.\n"
                  << std::flush;
    }

    void TearDown() override
    {
        // Its buffers go before the graphics context does.
        window = nullptr;
        GameJourney::TearDown();
    }

    std::string Recent() const
    {
        std::string text = "\nThe last actions, the last first:";
        for (const std::string& action : actions)
            text += "\n  " + action;
        return text;
    }

    std::uint64_t seed = MonkeySeed();
    Random random{seed};
    /// When the streams break, drawn apart from the actions, so that a seed plays the same actions as ever.
    Random cuts{seed + 1};
    /// When the newcomer does what the lesson asks, drawn apart too.
    Random lessons{seed + 2};
    /// Since when the tutorial's registration form is up.
    std::optional<double> formSince;
    int cutsMade = 0;
    /// The player's account on the server, which the friend of a trade signs up after.
    std::uint64_t playerMid = 0;
    /// How often the player left the game from its settings, and signed up anew when coming back.
    int newAccounts = 0;
    std::deque<std::string> actions;
    double lockedSeconds = 0;
    double lastCheck = 0;
    /// POMLET_MONKEY_WINDOW=N holds what the window shows against a whole draw every N actions; 0 leaves it out.
    int shownCheckActions = static_cast<int>(NumberFromEnvironment("POMLET_MONKEY_WINDOW", ShownCheckActions));
    Ref<WindowStandIn> window;
    /// The screens that the run opened over the scenes, such as the friend list, by their layers' names.
    std::set<std::string> screens;
    /// The friend whose trade waits, for a seed that begins in the trades.
    std::unique_ptr<SecondPlayer> friendOfTheTrade;
    /// The park's rooms that the run was in, by their kind and area or gate.
    std::set<std::string> rooms;
    /// Who else the run saw in the park's rooms, players and characters, by their codes.
    std::set<std::string> met;
    /// What the popups and toasts said, each with the action that first showed it.
    std::map<std::string, int> told;
    /// How often the run tapped each thing that takes a tap, by its node's path.
    std::map<std::string, int> taps;
    /// Whether the player's account takes part in the sample world's calendars yet.
    bool inTheCalendars = false;
    CalendarDays calendarDays;
    /// Each day whose calendars differed from what the server and the device had due, with the difference.
    std::vector<std::string> calendarNotes;
    ScreenWatch screenWatch;
    /// Whether an island or a park's room has settled since the last curtain or load, what it shows wrong of the own
    /// pair now, since when, and whether it has been noted.
    bool pairSettled = false;
    std::string unseenNow;
    double unseenSince = 0;
    bool unseenNoted = false;
    /// Each settled scene that showed the own pair out of sight, with the actions before it.
    std::vector<std::string> unseenNotes;
};

} // namespace

TEST_F(MonkeyJourney, RandomTapsDragsAndBackKeysNeverCrashShowTheSystemErrorOrLockTheScreen)
{
    const auto actionCount = static_cast<int>(NumberFromEnvironment("POMLET_MONKEY_ACTIONS", 300));
    Begin();
    Screenshot(Format("seed-{0}-start", seed));
    lastCheck = Time::Real();
    if (shownCheckActions > 0)
        window = Make<WindowStandIn>();

    for (int action = 1; action <= actionCount; ++action) {
        Act();
        if (Application::IsQuitting()) {
            // The player left the game, and comes back.
            const bool hadWindow = static_cast<bool>(window);
            window = nullptr;
            RestartGame();
            if (hadWindow)
                window = Make<WindowStandIn>();
            lastCheck = Time::Real();
            continue;
        }
        Check(action);
        LiveOthers();
        if (!HasFatalFailure())
            MaybeCutTheStreams(action);
        if (!HasFatalFailure())
            FollowTheLesson();
        for (const Ref<AbstractSubLayer>& screen : Scenes::FindAll<AbstractSubLayer>())
            screens.insert(screen->GetNode().Name());
        NoteWhatIsSaid(action);
        NoteRoom();
        CheckTheOwnPair(action);
        WatchTheScreens(action);
        calendarDays.NoteShown();
        if (!HasFatalFailure())
            CheckShown(action);
        if (HasFatalFailure()) {
            TellWhereItWent();
            return;
        }
        if (action % 1000 == 0) {
            Screenshot(Format("seed-{0}-{1}", seed, action));
            TellProgress(action);
        }
        if (action % ComeBackActions == 0 && action < actionCount)
            ComeBackWhereTheSeedBegins(action);
    }
    Screenshot(Format("seed-{0}-last", seed));
    EndTheCalendarDay(actionCount);
    TellWhereItWent();
}

} // namespace Verant::Pomlet
