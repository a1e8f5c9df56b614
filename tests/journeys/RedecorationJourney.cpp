/*
 * Drives the redecoration scene through its on-screen controls and checks each outcome in up to
 * three places: the scene's layouter and model, what is shown on the screen, and the state and
 * call counts of the sandbox that plays the server. The usual path is to open the scene, tap an
 * item's cell, wait until the old item has left the layouter, apply, and compare the stored
 * layout. Most tests swap the starting tree, 3000-1-001-P, for the palm, 3002-1-108-P. Edits,
 * uploads and scene changes run over several frames, so a step that depends on one has to wait for
 * its result first. The current language belongs to a singleton, so the tests that change it set
 * it back to Japanese at their end.
 */
#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/TemporaryData.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "app/field/tree/TreeObject.h"
#include "app/home/PotScene.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/redecoration/PotLayoutScene.h"
#include "app/rigs/color/ColorTranslateSprite.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "island/coordination.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/IslandTree.h"
#include "support/RecordingDevice.h"
#include "upload/imageupload/imageupload.client.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "sandbox/state/upload.pb.h"

namespace Verant::Pomlet {

namespace {

/// Redecorating the island of a player who has just signed up.
class RedecorationJourney : public GameJourney {
protected:
    /// The picture stored under an address that the sandbox handed out.
    Bitmap StoredPicture(const std::string& url)
    {
        // The sandbox keys its images by file name, which is whatever follows the last slash:
        // ".../a/b.png" gives "b.png". Without a slash, rfind returns npos and npos + 1 wraps to
        // 0, so the whole string becomes the key.
        const std::string fileName = url.substr(url.rfind('/') + 1);
        std::string png;
        sandbox.Edit([&](Sandbox::Context& context) { png = context.Shared<stored::Image>(fileName).png(); });
        // Only real bytes reach the decoder. An image without any yields a default Bitmap, which
        // the caller has to judge by its size.
        return png.empty() ? Bitmap() : Bitmap::Decode(png);
    }

    /// The island's picture is framed on its tree: sky along the top edge, the tree's leaves in it, and the island's
    /// ground running on past the picture's foot. Every item is outlined in dark ink, the sky is blue or pale.
    static void ExpectIslandFramedOnItsTree(const Bitmap& picture, int size)
    {
        // The loops below index the picture by size, so a picture of other dimensions must stop
        // here. ASSERT leaves only this function, which therefore has to return void; the calling
        // test goes on after the failure.
        ASSERT_EQ(picture.Width(), size);
        ASSERT_EQ(picture.Height(), size);
        // A pixel is sky if it is pale, with every channel at 0xB0 (176) or more, or if it is
        // bluish, with blue no less than red and at most 0x10 behind green. So (135, 206, 235) is
        // sky through the second rule, while a leaf green of (60, 140, 50) fails both. The sums
        // are made in int and cannot wrap at 255.
        const auto isSky = [](Rgba8 pixel) {
            return std::min({pixel.r, pixel.g, pixel.b}) >= 0xB0 || (pixel.b >= pixel.r && pixel.b + 0x10 >= pixel.g);
        };
        int leaves = 0;
        int groundAtFoot = 0;
        // The columns are kept, rather than a mere count, so that a failure prints where along the
        // top edge the tree was cut.
        std::vector<int> cutAtTop;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Row 0 is the picture's top and row size - 1 its foot. The three checks are
                // independent, so one green pixel in the bottom row counts both as leaf and as
                // ground.
                const Rgba8 pixel = picture.At(x, y);
                if (y == 0 && !isSky(pixel))
                    cutAtTop.push_back(x);
                if (y == size - 1 && !isSky(pixel))
                    ++groundAtFoot;
                // Leaf green has to lead red by more than 32 and blue by more than 48: (90, 160,
                // 70) counts, since 160 exceeds both 122 and 118.
                if (pixel.g > pixel.r + 0x20 && pixel.g > pixel.b + 0x30)
                    ++leaves;
            }
        EXPECT_THAT(cutAtTop, testing::IsEmpty()) << "the tree runs over the picture's top";
        // The limits grow with the picture. At 330 pixels a side, more than 2178 leaf pixels (a
        // fiftieth of the area) and more than 165 ground pixels along the foot are needed; at 162
        // the limits are 524 and 81.
        EXPECT_GT(leaves, size * size / 50) << "no tree in the picture";
        EXPECT_GT(groundAtFoot, size / 2)
            << "the island stands whole in the picture, its ground short of the picture's foot";
    }

    /// Taps apply once the edit before it has ended, as a player's tap would land after the item settles: the scene
    /// takes no tap on its buttons while one is under way.
    void Apply()
    {
        // Returns right after the tap, while the upload and the save are still to come. A caller
        // has to wait for the message or for the stored state before it checks anything that
        // applying changes.
        const auto scene = WaitFor<PotLayoutScene>();
        RunUntil([&] { return !scene->IsBusy(); }, "the edit to end");
        Tap("applyButton");
    }

    // Asks the layout stored in the sandbox, not the one on the screen. The layouter's IsPlaced
    // answers for unsaved edits as well, so the two differ between an edit and its apply.
    bool SavedHas(std::string_view itemId)
    {
        const auto saved = sandbox.State<::island::IslandEquipItemInfo>();
        for (const auto& entry : saved.equip_items()) {
            if (entry.item_id() == itemId)
                return true;
        }
        return false;
    }
};

} // namespace

// Follows a tree change from end to end: the tree cannot be taken off, another one replaces it,
// applying uploads one picture and stores the layout, and applying again without a change saves
// nothing.
TEST_F(RedecorationJourney, AnotherTreeIsChosenAppliedWithAPictureAndKept)
{
    const auto scene = OpenRedecoration();
    WaitFor("grid/3000-1-001-P");
    Screenshot("placing");

    Tap("ISLAND");
    WaitFor("grid/3002-1-108-P");
    Advance(1);
    Screenshot("trees");

    // Tapping the cell of a placed item normally takes that item off, as the bench shows in
    // UndoThenCloseAsksAndNoKeepsTheAppliedLayout. The tree refuses with this message, so it can
    // only be exchanged.
    Tap("grid/3000-1-001-P");
    WaitForText("ツリーは外せません");
    Tap("grid/3002-1-108-P");
    RunUntil([&] { return !scene->Layouter().IsPlaced("3000-1-001-P"); }, "the palm tree in the old one's place");
    EXPECT_TRUE(scene->Layouter().IsPlaced("3002-1-108-P"));
    WaitFor("undoButton");
    Advance(1);
    Screenshot("palm-tree");

    // Calls are compared with a count taken just before the step, so that whatever was called
    // while the scene opened does not matter.
    const int uploads = sandbox.CallCount(::imageupload::ImageUpload::GetPresignedURL);
    Apply();
    WaitForText("模様替えが完了しました");
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::GetPresignedURL), uploads + 1);
    EXPECT_TRUE(SavedHas("3002-1-108-P"));
    EXPECT_FALSE(SavedHas("3000-1-001-P"));
    // The island's own picture is 330 pixels square. The pictures of saved layouts are 162, as
    // ALayoutIsSavedChosenAndDeleted checks.
    ExpectIslandFramedOnItsTree(StoredPicture(sandbox.State<stored::Thumbnails>().island_url()), 330);
    // The palm is the player's tree for the server too, so that a new sign-in knows it as the player's tree.
    EXPECT_EQ(sandbox.State<stored::Profile>().tree_item_id(), "3002-1-108-P");

    // Nothing changed since: a second apply sends nothing.
    const int saves = sandbox.CallCount(::island::Coordination::SaveIslandEquipItem);
    // Both applies report success with the same text. The first message gets time to go, or the
    // wait below could be met by it before the second apply has done anything.
    Advance(3);
    Apply();
    WaitForText("模様替えが完了しました");
    EXPECT_EQ(sandbox.CallCount(::island::Coordination::SaveIslandEquipItem), saves);
}

// The balloons over the tree picture the fruit that the planted tree bears: the palm's coconut, not the pom fruit.
TEST_F(RedecorationJourney, ThePalmsBalloonsShowItsCoconut)
{
    const auto first = OpenRedecoration();
    Tap("ISLAND");
    WaitFor("grid/3002-1-108-P");
    Tap("grid/3002-1-108-P");
    // Applying waits for the edit to end, and a tap meanwhile does nothing: the old tree goes last.
    RunUntil([&] { return !first->Layouter().IsPlaced("3000-1-001-P"); }, "the palm tree in the old one's place");
    EXPECT_TRUE(first->Layouter().IsPlaced("3002-1-108-P"));
    WaitFor("undoButton");
    Advance(1);
    Apply();
    WaitForText("模様替えが完了しました");

    // The palm ripens while the player is away; the island that opens next shows it bearing.
    sandbox.EditPlayer([&](Sandbox::Player player) {
        auto& fruits = *Sandbox::IslandTree::Tree(player).mutable_fruits_info();
        fruits.set_item_id("6000-1-002-FR");
        fruits.set_harvestable(true);
    });
    // Taken while the redecoration still stands, because the scene is left below. The handler goes
    // on serving across the change, so the reference is used after it.
    ISceneHandler& scenes = first->SceneHandler();
    scenes.LoadScene(SceneType::Pot);
    // The current scene alone is not enough: the wait also holds until loading has ended, so that
    // the tree is looked up in a finished scene.
    RunUntil([&] { return scenes.CurrentScene() == SceneType::Pot && !scenes.IsLoading(); }, "the island");
    const auto tree = WaitFor<TreeObject>();
    RunUntil([&] { return tree->GetTreeAction() == TreeAction::Bear; }, "the palm bearing");
    const Ref<Node> balloon = tree->Overhead()->GetNode().FindDescendant("bBear");
    ASSERT_TRUE(balloon);
    // Inactive images are included, so that pictures in a part of the balloon that is switched off
    // at the moment are checked too. The assertion after it matters because a loop over an empty
    // list would pass without testing anything.
    const auto pictures = balloon->GetAllInChildren<Q7Image>(Search::IncludeInactive);
    ASSERT_FALSE(pictures.empty());
    for (const auto& picture : pictures)
        RunUntil([&] { return picture->ShownId() == "6000-1-002-FR"; }, "the coconut in the balloon");
    Advance(1);
    Screenshot("palm-bearing");
}

// Applying stores the layout and leaves the player redecorating, so its button must not read as the way out: the close
// button is that.
TEST_F(RedecorationJourney, TheApplyButtonSaysItAppliesAndKeepsThePlayerRedecorating)
{
    // A player whose device speaks English, so that the server's texts, such as the item names, do too.
    device.info.language = "en";
    const auto scene = OpenRedecoration();
    EXPECT_EQ(TextOf("applyButton"), "Apply");

    Tap("ISLAND");
    WaitFor("grid/3002-1-108-P");
    Tap("grid/3002-1-108-P");
    RunUntil([&] { return !scene->Layouter().IsPlaced("3000-1-001-P"); }, "the palm tree in the old one's place");
    WaitFor("undoButton");
    Advance(1);
    Apply();
    RunUntil([&] { return SavedHas("3002-1-108-P"); }, "the palm tree stored");
    // The toast slides in at the top, over the row of controls: a tap there closes it, and the controls are in reach
    // again as soon as it has gone.
    WaitForText("Your island has been redecorated!");
    Advance(0.6);
    Screenshot("toast-en");
    // The tap goes to a bare screen position. The button's centre must lie within the toast's
    // button, or the tap would not show that the toast takes it ahead of the control underneath.
    const Vec2 toggle = BoundsOf("pomletOnOffButton").Center();
    ASSERT_TRUE(BoundsOf("ToastImageLayer/button").Contains(toggle));
    TapAt(toggle);
    Advance(1);
    EXPECT_FALSE(IsShown("ToastImageLayer")) << "the tap did not close the toast";
    // Tapped twice, so that the creature's toggle ends as it began.
    Tap("pomletOnOffButton");
    Tap("pomletOnOffButton");
    Advance(2);
    EXPECT_TRUE(IsShown("applyButton"));
    EXPECT_TRUE(IsShown("closeButton"));
    EXPECT_FALSE(Scenes::FindAll<PotLayoutScene>().empty()) << "applying left the redecoration";
    Screenshot("applied-en");
    // The language outlives the test in its singleton, and the other tests look for Japanese
    // texts.
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// The picture's upload address is requested before the layout is saved. When that request is
// refused, the save must not be sent, and the edits stay in the scene for another try.
TEST_F(RedecorationJourney, AFailedUploadSendsNothingAndKeepsTheEditsUntilTheRetryAndAfterARestart)
{
    const auto scene = OpenRedecoration();
    Tap("ISLAND");
    Tap("grid/3002-1-108-P");
    RunUntil([&] { return !scene->Layouter().IsPlaced("3000-1-001-P"); }, "the palm tree");

    // The refusal serves for one request: the second Apply below succeeds without anything being
    // withdrawn.
    sandbox.Inject(::imageupload::ImageUpload::GetPresignedURL,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    const int saves = sandbox.CallCount(::island::Coordination::SaveIslandEquipItem);
    Apply();
    // Two dialogs follow each other, first the server's own message and then the notice that
    // saving failed. Each has its OK button, so the second is tapped only once its text has
    // appeared.
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitForText("保存に失敗しました");
    Screenshot("upload-failed");
    TapText("OK");
    EXPECT_EQ(sandbox.CallCount(::island::Coordination::SaveIslandEquipItem), saves);
    EXPECT_TRUE(scene->Layouter().IsPlaced("3002-1-108-P"));
    EXPECT_TRUE(IsShown("undoButton"));

    Apply();
    WaitForText("模様替えが完了しました");
    EXPECT_TRUE(SavedHas("3002-1-108-P"));

    // The restart drops everything held in memory, and signing in returns to the same player. What
    // the new scene shows therefore comes from the stored layout, and the scene opened before must
    // not be used any more.
    RestartGame();
    const auto again = OpenRedecoration(Arrival::SignIn);
    EXPECT_TRUE(again->Layouter().IsPlaced("3002-1-108-P"));
    EXPECT_FALSE(again->Layouter().IsPlaced("3000-1-001-P"));
}

TEST_F(RedecorationJourney, UndoThenCloseAsksAndNoKeepsTheAppliedLayout)
{
    const auto scene = OpenRedecoration();
    Tap("ISLAND");
    Tap("grid/3002-1-108-P");
    RunUntil([&] { return !scene->Layouter().IsPlaced("3000-1-001-P"); }, "the palm tree");
    Tap("undoButton");
    RunUntil([&] { return scene->Layouter().IsPlaced("3000-1-001-P"); }, "the meadow tree again");
    // The tree was the only edit, so once it is undone nothing is left to undo and the button
    // goes.
    EXPECT_FALSE(IsShown("undoButton"));

    Tap("PLACING");
    // This item is the last one of its place on the island, which needs at least one, so the tap
    // is refused with a message. The bench tapped next has no such limit.
    Tap("grid/3001-1-102-P");
    WaitForText("島デコ左後は最低1つ必要です");
    Tap("grid/3001-1-001-P");
    RunUntil([&] { return !scene->Layouter().IsPlaced("3001-1-001-P"); }, "the bench taken away");
    Tap("closeButton");
    WaitForText("現在の模様替えを保存しますか？");
    Screenshot("close");
    TapText("いいえ");
    WaitForHome();
    // The bench had left the layouter but was never applied. Answering no drops that edit, so the
    // stored layout still holds it.
    EXPECT_TRUE(SavedHas("3001-1-001-P"));
}

TEST_F(RedecorationJourney, ALayoutIsSavedChosenAndDeleted)
{
    const auto scene = OpenRedecoration();
    Tap("coordButton");
    WaitFor("saveButton");
    Tap("saveButton");
    WaitForText("コーデを保存しました。");
    Advance(1);
    Advance(2);
    Screenshot("saved");
    // Guards the front() below, which is undefined on an empty list.
    ASSERT_EQ(scene->Model().CoordinateList().size(), 1u);
    ExpectIslandFramedOnItsTree(StoredPicture(scene->Model().CoordinateList().front().coordThumbUrl), 162);

    Tap("backButton");
    Tap("ISLAND");
    Tap("grid/3002-1-108-P");
    RunUntil([&] { return !scene->Layouter().IsPlaced("3000-1-001-P"); }, "the palm tree");

    // The palm was only an unsaved edit. Choosing the saved layout puts back the tree that stood
    // when it was saved.
    Tap("coordButton");
    Tap("layout-1");
    RunUntil([&] { return scene->Layouter().IsPlaced("3000-1-001-P"); }, "the saved layout");
    Tap("deleteModeButton");
    Tap("coordDelete");
    WaitFor("CoordDeletePopup");
    Advance(0.5);
    Screenshot("delete");
    Tap("noButton");
    WaitForGone("CoordDeletePopup");
    EXPECT_EQ(scene->Model().CoordinateList().size(), 1u);
    Tap("coordDelete");
    Tap("yesButton");
    WaitForText("削除しました。");
    EXPECT_TRUE(scene->Model().CoordinateList().empty());
    // Compared with 1 outright: the deletion answered with no must have sent nothing, and the one
    // answered with yes exactly one call.
    EXPECT_EQ(sandbox.CallCount(::island::Coordination::DeleteCoordination), 1);
}

// Once the player has left the delete mode, the saved layouts show no delete buttons, also after a deletion.
TEST_F(RedecorationJourney, TheDeleteButtonsGoWithTheDeleteMode)
{
    const auto scene = OpenRedecoration();
    Tap("coordButton");
    // Two layouts are saved so that one remains after the deletion; with an empty list there would
    // be no delete button that could wrongly stay.
    for (std::size_t saved = 1; saved <= 2; ++saved) {
        WaitFor("saveButton");
        Tap("saveButton");
        RunUntil([&] { return scene->Model().CoordinateList().size() == saved; }, "the layout saved");
        // The model's list can grow before the save has ended, and the scene takes no tap on its
        // buttons until then.
        RunUntil([&] { return !scene->IsBusy(); }, "the save to end");
        Advance(3);
    }
    Tap("deleteModeButton");
    Tap("coordDelete");
    Tap("yesButton");
    WaitForText("削除しました。");
    ASSERT_EQ(scene->Model().CoordinateList().size(), 1u);

    Tap("deleteModeButton");
    Advance(0.5);
    EXPECT_FALSE(IsShown("coordDelete"));
    Tap("backButton");
    Tap("coordButton");
    Advance(0.5);
    EXPECT_FALSE(IsShown("coordDelete")) << "the list shown again keeps the mode the player left it in";
    Screenshot("normal-again");
}

TEST_F(RedecorationJourney, AnIslandLeftWithFruitOnItsTreeWarnsBeforeTheTreeIsChanged)
{
    const auto first = OpenRedecoration();
    // The store through which one scene leaves values for the next. It belongs to the
    // application's operator and not to a scene, so this reference is used across all the scene
    // changes below.
    TemporaryData& handed = Scenes::FindAll<ApplicationManager>().front()->Operator()->TemporaryData();
    EXPECT_TRUE(handed.ContainsKey(TemporaryKey::CameraZoom)) << "the island hands over its zoom";
    EXPECT_FALSE(handed.ContainsKey(TemporaryKey::TreeHasFruit)) << "a tree without fruit hands over nothing";

    // The tree ripens while the player redecorates; the island that opens next sees it.
    const std::string treeId = sandbox.State<::stored::Island>().tree().item_id();
    std::string fruit;
    sandbox.Edit([&](Sandbox::Context& world) { fruit = Sandbox::IslandTree::FruitOf(world, treeId); });
    ASSERT_FALSE(fruit.empty());
    sandbox.EditPlayer([&](Sandbox::Player player) {
        auto& fruits = *Sandbox::IslandTree::Tree(player).mutable_fruits_info();
        fruits.set_item_id(fruit);
        fruits.set_harvestable(true);
    });
    ISceneHandler& scenes = first->SceneHandler();
    const auto switchTo = [&](SceneType next) {
        scenes.LoadScene(next);
        RunUntil([&] { return scenes.CurrentScene() == next && !scenes.IsLoading(); }, "the next scene");
    };
    // The way through the island is needed: the island sees the ripened tree and leaves the fruit
    // mark behind for the redecoration. The scene opened first is gone afterwards, so it is looked
    // up anew.
    switchTo(SceneType::Pot);
    switchTo(SceneType::PotLayout);
    const auto scene = WaitFor<PotLayoutScene>();
    RunUntil([&] { return scene->Layouter().FixedObjects().size() >= 12; }, "the island's items");
    // The fallback is false, so a missing mark fails here just as a false one does.
    EXPECT_EQ(handed.Get<bool>(TemporaryKey::TreeHasFruit, false), true);

    Tap("ISLAND");
    Tap("grid/3002-1-108-P");
    RunUntil([&] { return !scene->Layouter().IsPlaced("3000-1-001-P"); }, "the palm tree in the old one's place");
    WaitFor("undoButton");
    Advance(1);
    const int saves = sandbox.CallCount(::island::Coordination::SaveIslandEquipItem);
    Apply();
    WaitForText("「木の実」が実っています");
    Screenshot("fruit-warning");
    // Answering no stops the apply, so the count of saves must not move.
    Tap("noButton");
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::island::Coordination::SaveIslandEquipItem), saves);

    // The layout scene takes the mark away with it.
    switchTo(SceneType::Pot);
    EXPECT_FALSE(handed.ContainsKey(TemporaryKey::TreeHasFruit));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// In an exchange the old tree goes last, once the new one is there. If the new tree cannot be
// loaded, the exchange is taken back: the old tree stays, nothing can be undone and the stored
// layout is untouched.
TEST_F(RedecorationJourney, ATreeThatFailsToLoadLeavesTheOldOneStanding)
{
    const auto scene = OpenRedecoration();
    sandbox.Inject("3002-1-108-p", Sandbox::Fault::HttpStatus(500));
    AllowError("3002-1-108");
    Tap("ISLAND");
    Tap("grid/3002-1-108-P");
    RunUntil([&] { return !scene->Layouter().IsPlaced("3002-1-108-P"); }, "the failed tree gone again", 60);
    Advance(1);
    EXPECT_TRUE(scene->Layouter().IsPlaced("3000-1-001-P"));
    // IsPlaced looks up an id, Find a type. Both have to agree that the island still has its tree.
    EXPECT_TRUE(scene->Layouter().Find(item_type_enum::TREE));
    EXPECT_FALSE(IsShown("undoButton")) << "the failed change leaves nothing to undo";
    EXPECT_TRUE(SavedHas("3000-1-001-P"));
    Screenshot("failed-tree");
}

TEST_F(RedecorationJourney, AFullBookSaysSoBeforeTakingAPicture)
{
    const auto scene = OpenRedecoration();
    Tap("coordButton");
    // Three layouts fill the book. The pause in each round lets the message go, since the next
    // save announces itself with the same text.
    for (int save = 0; save < 3; ++save) {
        Tap("saveButton");
        WaitForText("コーデを保存しました。");
        Advance(3);
    }
    // Each save requests an upload address for its picture, so an unchanged count shows that the
    // fourth was turned away before the upload.
    const int pictures = sandbox.CallCount(::imageupload::ImageUpload::GetPresignedURL);
    Tap("saveButton");
    WaitForText("コーデ保存数がいっぱいです");
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::GetPresignedURL), pictures);
    EXPECT_EQ(scene->Model().CoordinateList().size(), 3u);
}

TEST_F(RedecorationJourney, TheInterfaceHidesAndTheBackKeyBringsItBack)
{
    OpenRedecoration();
    Tap("uiHideButton");
    Advance(0.5);
    EXPECT_FALSE(IsShown("applyButton"));
    Screenshot("hidden");
    PressBack();
    Advance(0.5);
    EXPECT_TRUE(IsShown("applyButton"));
}

// The island's ornaments, the bench and the swing among them, stand on its ground: choosing them shows them there,
// above the item table, rather than the sky over the tree.
TEST_F(RedecorationJourney, ChoosingTheOrnamentsShowsThoseOnTheGroundAboveTheTable)
{
    const auto scene = OpenRedecoration();
    Tap("ISLAND");
    WaitFor("grid/3002-1-108-P");
    Tap("OrnamentTab");
    WaitFor("grid/3001-1-001-P");
    Advance(2);
    Screenshot("ornaments");

    // Screen heights grow upwards, so Max().y is the upper edge of the name line, and an ornament
    // is in view if its middle lies between that and Screen::Height.
    const float tableTop = BoundsOf("itemName").Max().y;
    const std::vector<Ref<PotObject>> ornaments = scene->Layouter().FindAll(::item_type_enum::ORNAMENT);
    ASSERT_FALSE(ornaments.empty());
    for (const Ref<PotObject>& ornament : ornaments) {
        // The area starts empty and takes over the first bounds as they are, because starting from
        // a zero rectangle would pull the origin in. Renderers without bounds are passed over.
        // Bounds from 0 to 2 and from 1 to 4 in height join to 0 to 4, with the middle at 2.
        std::optional<Rect> area;
        for (const Ref<Renderer>& renderer : ornament->GetNode().GetAllInChildren<Renderer>(Search::ActiveOnly))
            if (const std::optional<Rect> bounds = renderer->WorldBounds())
                area = area ? area->Union(*bounds) : *bounds;
        ASSERT_TRUE(area) << ornament->GetNode().Name();
        const float middle = OnScreen(Vec3(area->Center(), 0)).y;
        EXPECT_GT(middle, tableTop) << ornament->GetNode().Name() << " stands behind the item table";
        EXPECT_LT(middle, Screen::Height) << ornament->GetNode().Name() << " stands below the screen's top";
    }
}

// The kind already chosen, tapped again, leaves its list and the item chosen in it as they are.
TEST_F(RedecorationJourney, TappingTheItemKindAlreadyChosenKeepsItsList)
{
    OpenRedecoration();
    Tap("ISLAND");
    WaitFor("grid/3002-1-108-P");
    Tap("OrnamentTab");
    WaitFor("grid/3001-1-001-P");
    Advance(1);
    Tap("grid/3001-1-001-P");
    Advance(1);
    const std::string chosen = TextOf("itemName");
    // The placeholder text would stay the same whatever the second tap did, so a real item name
    // has to be shown before the comparison means anything.
    ASSERT_NE(chosen, "アイテム名が入ります");
    Tap("OrnamentTab");
    Advance(1);
    EXPECT_EQ(TextOf("itemName"), chosen);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(RedecorationJourney, TheBookAndTheItemKindsReadInEveryLanguageWithinTheScreen)
{
    const std::vector<std::string> languages{"ja", "en", "zh-TW"};
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        // The first round signs up the player, and the later ones sign in again after the restart
        // that ends each round. Only those need a change of language, as the first runs in
        // Japanese.
        StartOnTheIsland(language == languages.front() ? Arrival::SignUp : Arrival::SignIn);
        if (language != languages.front())
            ChangeLanguage(language);
        RedecorateFromHome();
        Tap("ISLAND");
        WaitFor("grid/3002-1-108-P");
        Advance(1);
        Screenshot("kinds-" + language);

        Tap("coordButton");
        WaitFor("saveButton");
        Advance(1);
        for (const char* button : {"backButton", "deleteModeButton", "saveButton", "undoButtonObject"}) {
            const Rect bounds = BoundsOf(button);
            EXPECT_GE(bounds.x, 0) << button;
            EXPECT_LE(bounds.Max().x, Screen::Width) << button;
        }
        const std::vector<Ref<GlobalTelopBar>> tickers = Scenes::FindAll<GlobalTelopBar>();
        ASSERT_FALSE(tickers.empty());
        // The title's upper edge must stay below the lower edge of the news bar, with heights
        // growing upwards.
        EXPECT_LT(BoundsOf("coordTitleBar").Max().y, tickers.front()->Rectangle().ScreenBounds().y)
            << "the book's title runs under the news";
        Screenshot("book-" + language);
        RestartGame();
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

namespace {

// A coroutine keeps its own copies of its parameters, so taking the scene and the result by value
// keeps both alive while the capture is suspended. The optional stays empty until the path is
// there, which is what the test polls for.
Task<> Capture(Ref<PotLayoutScene> scene, std::shared_ptr<std::optional<std::string>> path)
{
    *path = co_await scene->CaptureOneShot();
}

} // namespace

TEST_F(RedecorationJourney, TheDeveloperToolsShowIslandItemsInTheirPopupsCycleTheFruitAndTakeAPicture)
{
    const auto scene = OpenRedecoration();
    for (const char* id : {"3002-1-108-P", "3001-1-020-P"}) {
        SCOPED_TRACE(id);
        // The task is let go rather than awaited, since it may last as long as the popup is open.
        // The test follows the layer on the screen instead.
        scene->AddDebugItemPopup(scene->Master().Item().GetOrDefault(id)).Forget();
        WaitFor("ItemPopupLayer");
        Advance(1);
        Screenshot(std::string("popup-") + id);
        TapText("OK");
        WaitForGone("ItemPopupLayer");

        scene->AddDebugItemDetail(scene->Master().Item().GetOrDefault(id)).Forget();
        WaitFor("ItemDetailLayer");
        Advance(1);
        const Rect tile = BoundsOf("itemCell");
        const Rect picture = BoundsOf("itemCell/thumb");
        EXPECT_TRUE(picture.width <= tile.width + 0.5f && picture.height <= tile.height + 0.5f)
            << "the picture stays on its tile";
        Screenshot(std::string("detail-") + id);
        PressBack();
        WaitForGone("ItemDetailLayer");
    }

    const auto tree = dynamic_cast<TreeObject*>(scene->Layouter().Find(::item_type_enum::TREE).Get());
    ASSERT_TRUE(tree);
    ASSERT_FALSE(tree->Fruits().empty());
    const auto fruitShown = [&] { return tree->Fruits().front()->IsActiveSelf(); };
    std::vector<bool> shown;
    // Five steps carry the cycle past its one stage without fruit, the fourth, and on to the next,
    // where the fruit shows again.
    for (int step = 0; step < 5; ++step) {
        scene->ShowTreeObjects();
        shown.push_back(fruitShown());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, true}));

    // Read before the capture and compared exactly afterwards, so a shift of the island made for
    // the picture has to be taken back in full.
    const Vec3 root = scene->Layouter().Find(::item_type_enum::TREE)->GetNode().Parent()->LocalPosition();
    const auto path = std::make_shared<std::optional<std::string>>();
    Capture(scene, path).Forget();
    RunUntil([&] { return path->has_value(); }, "the picture of the island");
    EXPECT_TRUE(path->value().find("ScreenShots/Island_") != std::string::npos) << path->value();
    EXPECT_TRUE(Files::Exists(path->value()));
    EXPECT_EQ(scene->Layouter().Find(::item_type_enum::TREE)->GetNode().Parent()->LocalPosition(), root)
        << "the island stands where it stood";
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(RedecorationJourney, TheCushionTakesOnTheMainCreaturesColours)
{
    const auto scene = OpenRedecoration();
    Tap("ISLAND");
    // Scrolls the row of tabs to the left, to bring the ornament tab into reach before it is
    // tapped by its text.
    Drag("tabParent", {-400, 0});
    TapText("オーナメント");
    Tap("grid/3001-1-150-P");
    Ref<PotObject> cushion;
    RunUntil(
        [&] {
            // The condition also stores the cushion it finds, so the object is at hand once the
            // wait ends. While the item is still on its way the reference stays empty and the wait
            // goes on.
            for (const auto& object : scene->Layouter().FixedObjects())
                if (object->ItemId() == "3001-1-150-P")
                    cushion = object;
            return bool(cushion);
        },
        "the cushion on the island");
    TapText("すべて");
    Tap("uiHideButton");
    Advance(1);
    Screenshot("cushion");
    ASSERT_FALSE(cushion->ColorTranslateSprites().empty());
    const auto& params = cushion->ColorTranslateSprites().front()->Params();
    const auto main = scene->UserModel().Account().GetMainPomletProperty();
    ASSERT_TRUE(main);
    // Indexes 0 and 2 are read below, so at least three colours are needed. The sprite's colours
    // count from one and the creature's from zero: dstColor1 belongs to Colors()[0] and dstColor3
    // to Colors()[2].
    ASSERT_GE(main->Colors().size(), 3u);
    EXPECT_EQ(params.dstColor1, main->Colors()[0]);
    EXPECT_EQ(params.dstColor3, main->Colors()[2]);
}

} // namespace Verant::Pomlet
