/*
 * Drives the dressing of a player's creatures by taps and waits, then compares what the screens
 * show with the state held by a sandboxed server. The fixture opens the dressing, reads the
 * creatures and what they wear from that state, and projects a creature's drawing into screen
 * coordinates to hold it against the buttons. A chosen outfit stays in the game until applyButton
 * is tapped, so the tests read the server after the message that reports success or refusal. Tests
 * that restart the game come back by signing in, which keeps the player that the first round
 * signed up.
 */
#include "support/game/GameJourney.h"

#include "app/dressup/pomlet/DressupPomletMainLayer.h"
#include "app/dressup/pomlet/DressupPomletScene.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "pomlet/fashion.client.h"
#include "pomlet/pomlet.pb.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/player.pb.h"
#include "upload/imageupload/imageupload.client.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace Verant::Pomlet {

namespace {

constexpr const char* Ribbon = "2001-1-001-PF"; // One held, worn by Maru.
constexpr const char* Crown = "2001-1-002-PF";  // Two held.
// One held and worn by nobody at first, so its cell reads 1/1 when off and 0/1 when on.
constexpr const char* PompomHat = "2001-1-003-PF";

/// Dressing the creatures of a player who has just signed up: Maru, the main one, and Fuwari.
class DressupPomletJourney : public GameJourney {
protected:
    // Pass false after RestartGame, so that the player who signed up earlier is the one signed in
    // again. The wait for the ribbon's cell means that this helper works only while the main
    // creature still wears the ribbon on the server.
    void OpenDressup(bool signUp = true)
    {
        StartOnTheIsland(signUp ? Arrival::SignUp : Arrival::SignIn);
        Tap("coordToggle");
        Tap("pomletFashionButton");
        WaitFor<DressupPomletScene>();
        WaitFor(Cell(Ribbon));
        Advance(1);
    }

    // Gives the path of an item's cell, to which callers append a child's name: Cell(Crown) +
    // "/cellStock" is grid/2001-1-002-PF/cellStock.
    static std::string Cell(std::string_view id) { return "grid/" + std::string(id); }

    ::pomlet::PomletInfo ServerPomlet(::pomlet_enum::PomletPartyMemberStatus status)
    {
        // Read anew on each call and held as a copy, so a creature fetched before an apply doesn't
        // show what the apply changed.
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.member_status() == status)
                return pomlet;
        // No creature with this status gives a blank message, whose uid is empty and which wears
        // nothing.
        return {};
    }

    /// The box around the creature's drawing on the screen, as the stage's camera shows it.
    Rect CreatureOnScreen()
    {
        const Ref<DressupPomletMainLayer> stage = Find("pomletImage")->GetInParents<DressupPomletMainLayer>();
        const std::vector<Ref<Pomlet>> creatures = Scenes::FindAll<Pomlet>();
        // The dressing must have one creature alive at a time; a second left over from a switch
        // would make the front one ambiguous.
        EXPECT_EQ(creatures.size(), 1u);
        std::optional<Rect> drawn;
        // Joins the bounds of the active renderers only, and leaves out empty ones, which would
        // otherwise stretch the box to wherever they happen to lie.
        for (const Ref<Renderer>& part : creatures.front()->GetNode().GetAllInChildren<Renderer>(Search::ActiveOnly))
            if (const std::optional<Rect> area = part->WorldBounds(); area && !area->IsEmpty())
                drawn = drawn ? drawn->Union(*area) : *area;
        EXPECT_TRUE(drawn);
        // EXPECT_TRUE records the failure but doesn't return, so this guard keeps the empty
        // optional from being read below.
        if (!drawn)
            return {};
        const Rect screen = BoundsOf("pomletImage");
        const float size = stage->CameraZoom();
        // The zoom is half the height of the view in world units, and the width follows from the
        // layer's shape. A layer half as wide as TextureHeight, at a zoom of 4, gives half extents
        // of 2 and 4.
        const Vec2 halfView{size * stage->Rectangle().LocalRect().width / DressupStageLayer::TextureHeight, size};
        const Vec2 viewMin = Vec2(0, stage->CameraY()) - halfView;
        // Turns a world point into its share of the view and lays that share over the image's box
        // on the screen. With half extents of 2 and 4 and the camera at height 1, viewMin is (-2,
        // -3), so the world point (0, 1) has the share (0.5, 0.5) and lands in the middle of the
        // image.
        const auto toScreen = [&](Vec2 world) {
            return screen.Min() + (world - viewMin) / (2.0f * halfView) * screen.Size();
        };
        return Rect::FromCorners(toScreen(drawn->Min()), toScreen(drawn->Max()));
    }

    /// Checks that the creature's drawing, with all it wears, leaves every button of the stage free, with the row
    /// that switches the creature open.
    void ExpectTheCreatureClearOfTheButtons()
    {
        // The row can count as shown and still be folded to no width, so both are looked at before
        // openButton is tapped. Its buttons take part in the check only once it is unfolded.
        if (!IsShown("pomletSelectParent") || BoundsOf("pomletSelectParent").width < 1)
            Tap("openButton");
        // Lets the row finish opening and the creature settle, since the boxes below are measured
        // once and not waited for.
        Advance(1);
        const Rect creature = CreatureOnScreen();
        for (const char* button :
             {"openButton", "pomletStorageButton", "pomletSelectParent", "applyButton", "undoButton", "resetButton"})
            EXPECT_FALSE(creature.Overlaps(BoundsOf(button))) << "the creature reaches under " << button;
        const std::vector<Ref<GlobalTelopBar>> tickers = Scenes::FindAll<GlobalTelopBar>();
        // ASSERT leaves only this helper, not the test that called it; here it keeps front() from
        // being called on an empty list.
        ASSERT_FALSE(tickers.empty());
        EXPECT_FALSE(creature.Overlaps(tickers.front()->Rectangle().ScreenBounds()))
            << "the creature reaches the ticker";
    }

    // Pairs each worn item's id with its order, in the sequence the server stores them, so a
    // comparison checks the items, their numbering and their sequence together.
    std::vector<std::pair<std::string, int>> ServerWorn(::pomlet_enum::PomletPartyMemberStatus status)
    {
        std::vector<std::pair<std::string, int>> worn;
        const ::pomlet::PomletInfo pomlet = ServerPomlet(status);
        for (const auto& item : pomlet.wearing_items())
            worn.emplace_back(item.id(), item.order());
        return worn;
    }
};

} // namespace

TEST_F(DressupPomletJourney, ACrownIsPutOnAppliedAndWornAfterARestart)
{
    OpenDressup();
    Screenshot("wearing");
    EXPECT_TRUE(IsShown("pomletChangePanel"));
    EXPECT_FALSE(IsShown("changeButton")) << "the way to the avatar's dressing is the park's";

    Tap("POMLETACCESSORY");
    WaitFor(Cell(Crown));
    // The stock reads as free over held: two crowns with none worn give 2/2, and putting one on
    // gives 1/2.
    WaitForText(Cell(Crown) + "/cellStock", "2/2");
    Advance(1);
    Screenshot("accessories");
    Tap(Cell(Crown));
    WaitForText(Cell(Crown) + "/cellStock", "1/2");
    EXPECT_EQ(TextOf("itemName"), "はなかんむり");
    Advance(1);
    Screenshot("crown");

    // Counted before the apply, so that the check below sees only what this apply caused: one
    // request for a place to upload the picture, no more and no fewer.
    const int uploads = sandbox.CallCount(::imageupload::ImageUpload::GetPomletPresignedURL);
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::GetPomletPresignedURL), uploads + 1);
    // The ribbon keeps order 1 and the crown, put on later, comes after it with order 2.
    EXPECT_EQ(ServerWorn(::pomlet_enum::MAIN_POMLET),
              (std::vector<std::pair<std::string, int>>{{Ribbon, 1}, {Crown, 2}}));
    // The change panel shows the new picture.
    const ::pomlet::PomletInfo maru = ServerPomlet(::pomlet_enum::MAIN_POMLET);
    EXPECT_FALSE(maru.thumb_url().empty());
    Tap("openButton");
    WaitFor("pomletSelectParent/" + maru.pomlet_uid() + "/thumbnail");

    // Applied: leaving asks nothing, and the island shows the creature dressed.
    Tap("toHomeButton");
    WaitForHome();
    Advance(2);
    Screenshot("island");

    RestartGame();
    OpenDressup(false);
    // The accessory tab hasn't been tapped since the restart, so the crown's cell appears among
    // what the creature wears, which shows that the outfit came back from the server.
    WaitFor(Cell(Crown));
    Screenshot("after-restart");

    // The tallest hat keeps clear of the buttons and the news ticker above it.
    Tap("POMLETACCESSORY");
    WaitFor(Cell(PompomHat));
    Tap(Cell(PompomHat));
    WaitForText(Cell(PompomHat) + "/cellStock", "0/1");
    ExpectTheCreatureClearOfTheButtons();
    Screenshot("pompom-hat");
    // What it wears never scales it: taken off again, the creature stands at the size it had with the hat.
    const float withHat = Scenes::FindAll<Pomlet>().front()->GetNode().WorldScale().y;
    Tap(Cell(PompomHat));
    WaitForText(Cell(PompomHat) + "/cellStock", "1/1");
    Advance(1);
    EXPECT_FLOAT_EQ(Scenes::FindAll<Pomlet>().front()->GetNode().WorldScale().y, withHat);
}

// The plate keeps above everything its creature draws, the hat and the ears as they move, frame after frame, and does
// not bob up and down with them.
// A crown given away while the creature is dressed is refused by the server: the creature stays as the server holds it,
// and the picture that went up before the call gives way to one of the creature as it is still dressed.
TEST_F(DressupPomletJourney, AnOutfitRefusedLeavesTheCreaturesPictureAsItIsDressed)
{
    OpenDressup();
    Tap("POMLETACCESSORY");
    WaitFor(Cell(Crown));
    Advance(1);
    Tap(Cell(Crown));
    WaitForText(Cell(Crown) + "/cellStock", "1/2");
    // Emptied on the server only after the cell has read 1/2, so the game has already accepted the
    // crown and the refusal has to come from the server at the apply.
    sandbox.EditPlayer([](Sandbox::Player player) {
        for (auto& item : *player.State<stored::Inventory>().mutable_items())
            if (item.id() == Crown)
                item.set_stock(0);
    });
    // Taken before the apply, because the first of the two uploads goes up ahead of the call that
    // is refused.
    const int pictures = sandbox.CallCount(::imageupload::ImageUpload::UploadComplete);
    Tap("applyButton");
    WaitForText("持っていないアイテムがあります");
    TapText("OK");
    EXPECT_EQ(ServerWorn(::pomlet_enum::MAIN_POMLET), (std::vector<std::pair<std::string, int>>{{Ribbon, 1}}));
    // Two finished uploads are expected: the picture with the crown, then the one that replaces
    // it. The second may still be under way when the message is closed, so it is waited for.
    RunUntil([&] { return sandbox.CallCount(::imageupload::ImageUpload::UploadComplete) == pictures + 2; },
             "the picture of the creature as it is dressed");
    // The last place asked for must be for the main creature, so that the replacing picture lands
    // on the one whose outfit was refused.
    EXPECT_EQ(sandbox.Requests(::imageupload::ImageUpload::GetPomletPresignedURL).back().pomlet_uid(),
              ServerPomlet(::pomlet_enum::MAIN_POMLET).pomlet_uid());
}

TEST_F(DressupPomletJourney, TheNamePlateFloatsAboveATallHatOnTheIsland)
{
    OpenDressup();
    Tap("POMLETACCESSORY");
    WaitFor(Cell(PompomHat));
    Tap(Cell(PompomHat));
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    Tap("toHomeButton");
    WaitForHome();
    Advance(1);
    Screenshot("island");

    // How high a plate floats over its creature, which walks meanwhile: a turn is a rise after a fall or the other way
    // round, by more than a tenth of the plate's height.
    struct Followed {
        // The furthest height reached in the current direction, from which a reversal is measured;
        // empty until the first sighting.
        std::optional<float> extreme;
        // 1 while rising, -1 while falling, and 0 until the plate has first moved by more than the
        // threshold.
        int trend = 0;
        int turns = 0;

        // With a threshold of 0.1, the heights 1.0, 1.2, 1.25, 1.18 and 1.1 count one turn: 1.2
        // starts a rise, 1.25 moves the extreme up, 1.18 is too small a drop, and 1.1 lies more
        // than 0.1 below 1.25.
        void See(float height, float least)
        {
            if (!extreme) {
                extreme = height;
                return;
            }
            const int way = height > *extreme + least ? 1 : height < *extreme - least ? -1 : 0;
            if (way != 0 && way != trend) {
                // The first movement only sets the direction; it is no turn, as nothing came
                // before it.
                turns += trend != 0;
                trend = way;
                extreme = height;
            } else if (static_cast<float>(trend) * (height - *extreme) > 0) {
                // Follows the movement onward even by small steps, so that a slow drift the same
                // way is never left behind and a later reversal is measured from the true peak or
                // trough.
                extreme = height;
            }
        }
    };
    // Keyed by the overhead, so the plates of several creatures are followed apart and their
    // movements don't mix.
    std::map<const VizirivOverhead*, Followed> followed;
    constexpr int Frames = 300;
    for (int frame = 0; frame < Frames; ++frame) {
        Step();
        for (const Ref<VizirivOverhead>& overhead : Scenes::FindAll<VizirivOverhead>()) {
            // A plate hangs under the creature that it names.
            const Ref<Node> body = overhead->GetNode().Parent();
            const Ref<Node> plate = overhead->GetNode().FindDescendant("plate");
            // Overheads without a body or a visible plate are passed over; the check after the
            // loop makes sure that some plate was followed.
            if (!body || !plate || !plate->IsActiveInHierarchy())
                continue;
            // Starts below any real height, so the first renderer with bounds sets it.
            float top = std::numeric_limits<float>::lowest();
            for (const Ref<Renderer>& part : body->GetAllInChildren<Renderer>(Search::ActiveOnly))
                if (const std::optional<Rect> area = part->WorldBounds())
                    top = std::max(top, area->Max().y);
            const Rect bounds = plate->Get<RectTransform>()->WorldBounds();
            // Compares the plate's lower edge with the highest point drawn, in the same frame, so
            // even a single frame of overlap fails.
            ASSERT_GE(bounds.y, top) << "the name plate covers the creature's head in frame " << frame;
            // Taken relative to the body's position, so that walking up or down the island doesn't
            // count as bobbing.
            followed[overhead.Get()].See(bounds.y - body->WorldPosition().y, bounds.height / 10);
        }
    }
    EXPECT_FALSE(followed.empty());
    for (const auto& [overhead, seen] : followed)
        EXPECT_LE(seen.turns, 2) << "a name plate bobs up and down over its creature";
}

// A creature dragged as far as the player likes stays within the stage, so that it is never lost from sight.
TEST_F(DressupPomletJourney, ACreatureDraggedFarStaysInSight)
{
    OpenDressup();
    const Rect stage = BoundsOf("pomletImage");
    // Each direction starts from where the last one left the creature, and down comes last, which
    // is the state the closing screenshot shows.
    for (const Vec2 way : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, 1), Vec2(0, -1)}) {
        SCOPED_TRACE(testing::Message() << way.x << " " << way.y);
        // Four drags of 300 add up to 1200 one way, each starting anew from the stage's middle, so
        // the limit has to hold across drags and not just within one.
        for (int drag = 0; drag < 4; ++drag)
            Drag(stage.Center(), stage.Center() + way * 300.0f);
        Advance(1);
        // Only the middle of the drawing has to stay inside; its edges may pass the stage's
        // border.
        const Vec2 middle = CreatureOnScreen().Center();
        EXPECT_GT(middle.x, stage.x);
        EXPECT_LT(middle.x, stage.Max().x);
        // The closet's sheet covers the lower part of the stage, so the lower limit is the sheet's
        // top edge and not the stage's.
        EXPECT_GT(middle.y, BoundsOf("sheet").Max().y) << "the creature hides behind the closet";
        EXPECT_LT(middle.y, stage.Max().y);
    }
    Screenshot("dragged-down");
}

TEST_F(DressupPomletJourney, UndoResetAndLeavingWithAChangeAsksFirst)
{
    // Has to come before OpenDressup, whose sign-up creates the player; the question on leaving is
    // later expected to show the marked name.
    NameNewPlayersWithMarks();
    OpenDressup();
    EXPECT_EQ(sandbox.CallCount(::pomlet::Fashion::RemoveNewItemFlags), 1);
    WaitFor(Cell(Ribbon) + "/cellFrame");
    Tap(Cell(Ribbon));
    RunUntil([&] { return !IsShown(Cell(Ribbon) + "/cellFrame"); }, "the ribbon taken off");
    Tap("undoButton");
    // The frame must be back before the reset, or its absence afterwards could be left over from
    // the first tap.
    WaitFor(Cell(Ribbon) + "/cellFrame");
    // Reset takes everything off, the saved ribbon too, rather than going back to the saved
    // outfit.
    Tap("resetButton");
    RunUntil([&] { return !IsShown(Cell(Ribbon) + "/cellFrame"); }, "everything taken off");

    Tap("toHomeButton");
    WaitForText(std::string(MarkedPomletName) + " の着せ替えが未保存です。");
    Advance(1);
    Screenshot("close");
    // Closing the question cancels the leaving: the dressing stays open with its change, which is
    // why the next tap asks again.
    Tap("PopupLayer/closeButton");
    WaitForGone("PopupLayer");
    EXPECT_TRUE(IsShown(Cell(Ribbon)));

    Tap("toHomeButton");
    WaitForText("保存しますか？");
    TapText("いいえ");
    WaitForHome();
    // Answering no drops the change, so the server still has the ribbon that was taken off only on
    // the screen.
    EXPECT_EQ(ServerWorn(::pomlet_enum::MAIN_POMLET), (std::vector<std::pair<std::string, int>>{{Ribbon, 1}}));
}

TEST_F(DressupPomletJourney, AnItemWornByAnotherCreatureIsTakenOffItForThisOne)
{
    OpenDressup();
    // The uids name the creatures' nodes in the change panel and the picker, so they are read
    // before the paths below are built.
    const std::string maru = ServerPomlet(::pomlet_enum::MAIN_POMLET).pomlet_uid();
    const std::string fuwari = ServerPomlet(::pomlet_enum::SUB_POMLET_1).pomlet_uid();
    Tap("openButton");
    Advance(1);
    Screenshot("change-panel");

    // With a change, switching asks; closing the question keeps Maru, framed again.
    Tap(Cell(Ribbon));
    RunUntil([&] { return !IsShown(Cell(Ribbon) + "/cellFrame"); }, "the ribbon taken off");
    Tap("pomletSelectParent/" + fuwari);
    WaitForText("保存して他のポムレットの着せ替えを行いますか？");
    Tap("PopupLayer/closeButton");
    WaitForGone("PopupLayer");
    EXPECT_TRUE(IsShown("pomletSelectParent/" + maru + "/selectedFrame"));
    EXPECT_FALSE(IsShown("pomletSelectParent/" + fuwari + "/selectedFrame"));

    Tap("pomletSelectParent/" + fuwari);
    WaitForText("保存して他のポムレットの着せ替えを行いますか？");
    // No drops the change, so Maru wears the ribbon again; the steps below rely on that.
    TapText("いいえ");
    RunUntil([&] { return !IsShown(Cell(Ribbon)); }, "Fuwari, who wears nothing");
    WaitForText("まだなにも身につけていません"); // rather than that there are no items at all
    EXPECT_TRUE(IsShown("pomletSelectParent/" + fuwari + "/selectedFrame"));
    EXPECT_EQ(TextOf("itemName"), "アイテムをえらんでね") << "the ribbon's name, of Maru's closet, stays";

    Tap("POMLETACCESSORY");
    // The only ribbon is on Maru, so Fuwari's closet has none free, and tapping it asks to take it
    // from another creature instead of putting it on.
    WaitForText(Cell(Ribbon) + "/cellStock", "0/1");
    Tap(Cell(Ribbon));
    WaitForText("他のポムレットからアイテムを外しますか？");
    TapText("はい");
    WaitFor("DressupPomletStorageLayer");
    WaitForText("アイテム使用中： 1/1");
    Advance(1);
    Screenshot("take-off-picker");
    const Ref<Q7Button> submit = Find<Q7Button>("DressupPomletStorageLayer/submitButton");
    EXPECT_FALSE(submit->IsInteractable()) << "nobody chosen to give the ribbon up yet";
    Tap("pomletGrid/" + maru);
    // Choosing Maru lowers the count from 1/1 to 0/1 in the picker before anything is sent; the
    // submit button opens up with it.
    WaitForText("アイテム使用中： 0/1");
    EXPECT_TRUE(submit->IsInteractable());
    Tap("submitButton");
    WaitForText("アイテムを外しました");
    // Taking off is stored by the submit itself, with no apply needed.
    EXPECT_TRUE(ServerWorn(::pomlet_enum::MAIN_POMLET).empty());
    WaitForText(Cell(Ribbon) + "/cellStock", "1/1");

    // The take-off only frees the ribbon, so it takes a second tap to put it on Fuwari, and an
    // apply to store that.
    Tap(Cell(Ribbon));
    WaitForText(Cell(Ribbon) + "/cellStock", "0/1");
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    EXPECT_EQ(ServerWorn(::pomlet_enum::SUB_POMLET_1), (std::vector<std::pair<std::string, int>>{{Ribbon, 1}}));
}

TEST_F(DressupPomletJourney, ACreatureFromTheCagesIsChosenAndDressed)
{
    OpenDressup();
    // Builds a stored creature from a copy of the second one, giving it its own uid, name and
    // status and no items, so the remaining fields hold valid values.
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& creatures = player.State<stored::Creatures>();
        ::pomlet::PomletInfo sleeper = creatures.pomlets(1);
        sleeper.set_pomlet_uid("sleeper-1");
        sleeper.set_pomlet_id("003-m-000");
        sleeper.set_name("しずく");
        sleeper.set_member_status(::pomlet_enum::IN_STORAGE);
        sleeper.clear_wearing_items();
        *creatures.add_pomlets() = sleeper;
    });
    Tap("toHomeButton");
    WaitForHome();
    // The creature was added behind the game's back, so the game is restarted to load it.
    RestartGame();
    OpenDressup(false);

    Tap("openButton");
    Tap("pomletStorageButton");
    WaitForText("保管ポムレット数： 1匹");
    Advance(1);
    Screenshot("storage-picker");
    Tap("sortButton");
    WaitFor("StorageFilterLayer");
    Tap("sortGETAsc");
    Tap("confirmButton");
    WaitForGone("StorageFilterLayer");
    WaitForText("sortName", "入手順");
    Tap("pomletGrid/sleeper-1");
    RunUntil([&] { return !IsShown(Cell(Ribbon)); }, "the sleeper, who wears nothing");
    EXPECT_TRUE(IsShown("pomletStorageSelectedFrame"));

    Tap("POMLETACCESSORY");
    WaitFor(Cell(Crown));
    Tap(Cell(Crown));
    WaitForText(Cell(Crown) + "/cellStock", "1/2");
    ExpectTheCreatureClearOfTheButtons();
    Screenshot("sleeper-crown");
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    const auto creatures = sandbox.State<stored::Creatures>();
    const auto sleeper =
        std::ranges::find(creatures.pomlets(), std::string("sleeper-1"), &::pomlet::PomletInfo::pomlet_uid);
    // Stops the test when the creature is missing, before the iterator is read; the size is
    // asserted next for the same reason, ahead of wearing_items(0).
    ASSERT_NE(sleeper, creatures.pomlets().end());
    ASSERT_EQ(sleeper->wearing_items_size(), 1);
    EXPECT_EQ(sleeper->wearing_items(0).id(), Crown);
}

TEST_F(DressupPomletJourney, TheDressingReadsInEnglishAndChinese)
{
    for (const std::string language : {"en", "zh-TW"}) {
        // The first round signs up and the second signs in, as the restart at the end of a round
        // keeps the player.
        StartOnTheIsland(language == "en" ? Arrival::SignUp : Arrival::SignIn);
        ChangeLanguage(language);
        Tap("coordToggle");
        Tap("pomletFashionButton");
        WaitFor(Cell(Ribbon));
        Tap("POMLETACCESSORY");
        WaitFor(Cell(Crown));
        Tap("openButton");
        Advance(1);
        Screenshot("accessories-" + language);
        Tap(Cell(Crown));
        WaitForText(Cell(Crown) + "/cellStock", "1/2");
        Tap("toHomeButton");
        WaitFor("PopupLayer");
        Advance(1);
        Screenshot("close-" + language);
        // The crown is left unsaved, so the second round finds it off again and its tap gives 1/2
        // once more; had it been saved, that tap would take it off.
        Tap("PopupLayer/closeButton");
        WaitForGone("PopupLayer");
        RestartGame();
    }
    // The language is set on a shared instance, so it is put back for tests that wait for Japanese
    // texts.
    LocalizeManager::Instance().SetCurrentLang("ja");
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(DressupPomletJourney, TheDeveloperToolsShowAnItemInItsPopupAndOnItsOwnPage)
{
    OpenDressup();
    const Ref<DressupPomletScene> scene = WaitFor<DressupPomletScene>();
    const auto crown = scene->Master().Item().GetOrDefault(Crown);
    ASSERT_TRUE(crown);

    // Forget drops the result without waiting, so the test can go on and tap the popup's OK
    // itself.
    scene->AddDebugItemPopup(crown).Forget();
    WaitFor("ItemPopupLayer");
    TapText("OK");
    WaitForGone("ItemPopupLayer");

    scene->AddDebugItemDetail(crown).Forget();
    WaitFor("ItemDetailLayer");
    Advance(1);
    // Looks for the digit alone, as two crowns are held, and leaves the wording around it free.
    EXPECT_NE(TextOf("itemStockText").find('2'), std::string::npos) << TextOf("itemStockText");
    Screenshot("item-detail");
    PressBack();
    WaitForGone("ItemDetailLayer");
    EXPECT_TRUE(Find("applyButton")->IsActiveInHierarchy()) << "the dressing goes on";
}

} // namespace Verant::Pomlet
