/*
 * Plays the debug test scenes as a developer would, from the debug menu on the island into the
 * stages behind it, and checks both the screen and the state of the scene objects. The fixture
 * starts the game with the debug tools on, and its helpers build on one another: a window is found
 * by title, brought to the front and unfolded before anything in it is tapped. The tests wait for
 * a text, a scene or a creature to appear before they read it. Captured pictures are checked by
 * reading their files back from the data folder.
 */
#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/debug/DebugDialog.h"
#include "app/debug/DebugHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/test/AnimationCaptureUtils.h"
#include "app/test/AttachTestScene.h"
#include "app/test/HomTestScene.h"
#include "app/test/ItemThumbnailScene.h"
#include "app/test/MotionCheckScene.h"
#include "app/test/MotionItemCheck.h"
#include "app/test/PomletTestColorLayer.h"
#include "app/test/PomletTestScene.h"
#include "app/test/ThumbnailEditor.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "master/pomlet_master.pb.h"

#include <filesystem>

namespace Verant::Pomlet {

namespace {

/// A developer's game on the island, whose debug menu leads into the test scenes.
class TestScenesJourney : public GameJourney {
protected:
    // Takes the first manager found, so at least one must exist: this and the helpers built on it
    // work only while a game is running.
    static Ref<ApplicationManager> Manager() { return Scenes::FindAll<ApplicationManager>().front(); }
    static Ref<DebugDialog> MainDialog() { return Manager()->Debug()->MainDialog(); }

    /// Opens the debug menu with the developer's key and takes its entry into a test scene.
    template<typename Scene>
    Ref<Scene> OpenTestScene(std::string_view entry, SceneType type)
    {
        PressPointer({375, 1320});
        ReleasePointer();
        Input::Send(KeyInput{Key::F12});
        WaitForText(entry);
        TapText(entry);
        // The handler's scene type is waited for first and the scene's own object after it, so the
        // caller gets an object that belongs to the stage asked for.
        RunUntil([&] { return Manager()->Operator()->SceneHandler().CurrentScene() == type; }, "the test scene");
        const Ref<Scene> scene = WaitFor<Scene>();
        return scene;
    }

    /// The debug window of that title, frontmost first; none when none is open.
    static Ref<DebugDialog> Dialog(std::string_view title)
    {
        // A window that has begun to close is passed over although it can still be found among the
        // scenes' objects. CloseDialog relies on this: it waits until this lookup comes back
        // empty.
        for (const Ref<DebugDialog>& dialog : Scenes::FindAll<DebugDialog>())
            if (dialog->Title().GetText() == title && !dialog->HasBegunClosing())
                return dialog;
        return nullptr;
    }

    /// Brings the window to the front and folds or unfolds it with taps on its title, as a developer does.
    void ShowDialog(std::string_view title, bool unfolded)
    {
        // A window may open some frames after the tap that asked for it. The wait also means that
        // the first lookup in the loop below has a window to work with.
        RunUntil([&] { return bool(Dialog(title)); }, "the debug window");
        for (int tap = 0; tap < 3; ++tap) {
            const Ref<DebugDialog> dialog = Dialog(title);
            // The state is read before each tap, so a window that is already in front and folded
            // as asked gets no tap at all. Both conditions must hold, since a window can be
            // unfolded and still lie behind another.
            if (dialog->Frontmost() && dialog->IsFolded() != unfolded)
                return;
            Tap(dialog->Title());
            Step(2);
        }
        // FAIL returns from this helper alone. The calling test runs on with the failure recorded,
        // so later errors in the same run may be mere consequences of this one.
        FAIL() << "the window " << title << " did not " << (unfolded ? "unfold" : "fold");
    }

    /// Takes an entry of the main window, which the scenes give theirs at its end.
    void MainEntry(std::string_view text)
    {
        // The window has to be unfolded and in front before the wheel turns over it and its
        // entries can be tapped.
        ShowDialog("debug", true);
        const Ref<DebugDialog> main = MainDialog();
        // Scrolls far towards the end of the list, where the scenes' entries are. The steps after
        // it give the list time to come to rest, so that the tap lands on the entry and not where
        // it was a moment before.
        WheelAt(main->ScreenPosition() - Vec2(0, 400), -60);
        Step(10);
        TapText(text);
    }

    /// Closes the window with its button.
    void CloseDialog(std::string_view title)
    {
        ShowDialog(title, true);
        Tap(*Dialog(title)->GetNode().FindDescendant("closeButton"));
        // The wait ends as soon as no window of this title is left that is not closing. Its object
        // may still exist then, so code that needs it gone has to look for the object itself.
        RunUntil([&] { return !Dialog(title); }, "the window closes");
    }

    /// The pictures that the capture wrote, by name.
    static std::vector<std::filesystem::path> Captures()
    {
        const Files::Path folder = Files::FolderPath(Files::Folder::Data) / AnimationCaptureUtils::FolderName;
        std::vector<std::filesystem::path> files;
        // Before the first capture the folder may not exist, and iterating over a missing one
        // would throw. The answer is then an empty list.
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                files.push_back(entry.path());
        // A directory is listed in no particular order. Sorting by path makes front() the same
        // picture on every run.
        std::ranges::sort(files);
        return files;
    }

    /// A picture of the capture is clear at its corner and opaque where the creature stands.
    static void ExpectCutOut(const std::filesystem::path& file)
    {
        const Bitmap picture = Bitmap::Decode(Files::Read(file));
        // Checked two pixels in from the edge, where the background has to have been left out: an
        // alpha of 0 means fully clear.
        EXPECT_EQ(picture.At(2, 2).a, 0) << file;
        int opaque = 0;
        for (const Rgba8& pixel : picture.Pixels())
            opaque += pixel.a == 255;
        // Only an alpha of exactly 255 counts, so the half-clear pixels along a soft outline add
        // nothing. The threshold rules out an empty picture without tying the test to the
        // creature's exact size.
        EXPECT_GT(opaque, 500) << file;
    }

    void SetUp() override
    {
        GameJourney::SetUp();
        // Set after the base fixture's own set-up and before the game starts, so the game comes up
        // with the flag already in place.
        debugTools = true;
        StartOnTheIsland();
    }
};

TEST_F(TestScenesJourney, TheCreatureStageBuildsAnOwnCreatureRecoloursItAndSavesAnAnimationFrameByFrame)
{
    const Ref<PomletTestScene> scene = OpenTestScene<PomletTestScene>("DebugPomlet", SceneType::TestPomlet);
    WaitForText("R:000");
    WaitForText("ポムレット一覧");
    ShowDialog("debug", false);
    Screenshot("empty");

    // Colouring needs a creature first, and says so.
    Tap("coloringButton");
    WaitForText("ポムレットを読み込んでから使ってください");
    Screenshot("notice");
    TapText("OK");
    // The refused tap must leave the mode as it was. The same button does switch to Coloring
    // further down, once a creature is shown.
    EXPECT_EQ(scene->CurrentMode(), PomletTestScene::ColorMode::Pomlet);

    MainEntry("ポムレット一覧");
    const std::vector<std::string> species = scene->ListedSpecies();
    // Stops the test here if the list is empty, since front() on the next line needs an element.
    ASSERT_FALSE(species.empty());
    WaitForText(species.front());
    // Three labels lead to the same creature: the id is its species' entry in the list, its own
    // name is the entry in the window which that opens, and the species' name from the masters,
    // after "my", is that window's title.
    const std::string owned = Manager()->Operator()->UserModel().Account().GetMainPomletProperty()->PomletId();
    const std::string ownName = Manager()->Operator()->UserModel().Account().GetMainPomletProperty()->Name();
    const std::string ownSpecies = Manager()->Operator()->Master().Pomlet().GetOrDefault(owned)->name();
    TapText(owned);
    // Choosing the species first builds a creature, and the player's own is picked after that.
    // This is why the later wait compares colours: a shown creature alone would not tell the two
    // apart.
    RunUntil([&] { return bool(scene->ShownPomlet()); }, "the species' creature");
    WaitForText(ownName);
    TapText(ownName);
    CloseDialog("my" + ownSpecies);
    CloseDialog("ポムレット一覧");
    ShowDialog("debug", false);
    // Its colours stand apart from the species' by what the sliders now show.
    RunUntil([&] { return scene->ShownPomlet() && scene->ShownPomlet()->GetColor() != scene->DefaultColor(); },
             "the own creature");
    Step(10);
    Screenshot("own");

    // The red slider moves the red of all three colours by one amount from the colours as built.
    Tap("pomletButton");
    // A shift of -255 spans the whole range, so each red ends at 0 whatever it was built with: 200
    // - 255 stops at 0 and does not become -55. All three colours can therefore be checked against
    // one value.
    scene->SliderLayer()->ChannelSlider(0).SetValue(-255);
    Step();
    for (const Color& color : scene->ShownPomlet()->GetColor())
        EXPECT_FLOAT_EQ(color.r, 0);
    WaitForText("R:-255");
    Tap("coloringButton");
    Step();
    EXPECT_EQ(scene->CurrentMode(), PomletTestScene::ColorMode::Coloring);
    Screenshot("coloring");

    Tap("bgButton");
    // With the background chosen, the same sliders act on the camera's background colour. Channel
    // 2 is blue, as channel 0 was red.
    scene->SliderLayer()->ChannelSlider(2).SetValue(0);
    Step();
    EXPECT_FLOAT_EQ(Camera::Main()->BackgroundColor().b, 0);
    Screenshot("background");

    // With Save on, the chosen animation plays once and each of its frames is kept.
    MainEntry("アニメーション一覧");
    WaitForText("Blend-Time");
    // Save has to be on before the animation is tapped, because that tap already starts the
    // playing that is captured.
    TapText("Save");
    TapText("Eat");
    WaitForText("キャプチャ中...");
    WaitForText("完了しました。");
    RunUntil(
        [&] {
            // Looks through all windows itself instead of using Dialog, which passes over closing
            // ones. The progress window must be gone entirely, or it could still stand in the
            // screenshot that follows.
            return std::ranges::none_of(Scenes::FindAll<DebugDialog>(), [](const Ref<DebugDialog>& dialog) {
                return dialog->Title().GetText() == "Save";
            });
        },
        "the progress window closes");
    Screenshot("finished");
    const std::vector<std::filesystem::path> frames = Captures();
    // More than three files show that a run of frames was kept and not one still. It also protects
    // the front() calls below.
    ASSERT_GT(frames.size(), 3u);
    EXPECT_NE(frames.front().filename().string().find("_Eat_"), std::string::npos) << frames.front();
    ExpectCutOut(frames.front());
    // The frame number reads -1 again once the capture is over.
    EXPECT_EQ(scene->CaptureUtils().AnimationFrameNo(), -1);
    TapText("OK");

    // A still of the creature alone.
    MainEntry("Shot");
    Step();
    // One still adds exactly one file to the frames counted before. This holds only while its name
    // differs from theirs, as a file written over a frame would leave the count unchanged.
    EXPECT_EQ(Captures().size(), frames.size() + 1);
}

TEST_F(TestScenesJourney, TheAvatarStageTurnsWhatIsTappedAndJoinsACreatureAndPartsThemAgain)
{
    const Ref<HomTestScene> scene = OpenTestScene<HomTestScene>("DebugHom", SceneType::TestHom);
    RunUntil([&] { return bool(scene->Hom()); }, "the avatar");
    WaitForText("連携");
    ShowDialog("debug", false);
    EXPECT_EQ(scene->Hom()->GetNode().LocalPosition(), HomTestScene::HomPosition);

    // A tap on the avatar turns it; one on the ground turns nothing.
    const auto facing = scene->Hom()->GetDirection();
    Advance(0.5); // the menu's last button holds every tap back a moment
    // Aims two units above the node's own position, so that the tap meets the avatar's body.
    TapAt(OnScreen(scene->Hom()->GetNode().WorldPosition() + Vec3(0, 2, 0)));
    Step(2);
    EXPECT_NE(scene->Hom()->GetDirection(), facing);
    Advance(0.4);
    TapAt({60, 500});
    Step(2);
    // The avatar must still be turned: had the tap on the ground turned it back, its direction
    // would equal the first one again.
    EXPECT_NE(scene->Hom()->GetDirection(), facing);

    const std::string species = Manager()->Operator()->UserModel().Account().GetMainPomletProperty()->PomletId();
    MainEntry("ポムレット一覧");
    WaitForText(species);
    TapText(species);
    RunUntil([&] { return bool(scene->ShownPomlet()); }, "the creature");
    CloseDialog("ポムレット一覧");
    EXPECT_EQ(scene->ShownPomlet()->GetNode().LocalPosition(), HomTestScene::PomletPosition);
    ShowDialog("debug", false);
    Screenshot("apart");

    MainEntry("連携");
    WaitForText("HomHug1");
    // Standing apart closes the list once, however often it is built.
    EXPECT_EQ(std::ranges::count(scene->AttachEntries(), 0, &AttachConfig::type), 2) << "the rig's own and the list's";
    TapText("HomHug1");
    RunUntil([&] { return scene->Hom()->AttachType() == ExternalPomletAttachType::HomHug1; }, "the hug");
    ShowDialog("連携", false);
    ShowDialog("debug", false);
    Step(20);
    Screenshot("hug");

    ShowDialog("連携", true);
    TapText("None");
    RunUntil([&] { return scene->Hom()->AttachType() == ExternalPomletAttachType::None; }, "apart again");
    // Parting has to undo what the hug did to the node tree: both figures hang directly under the
    // avatar's root again, neither of them under the other.
    EXPECT_EQ(scene->ShownPomlet()->GetNode().Parent(), scene->AvatarRoot());
    EXPECT_EQ(scene->Hom()->GetNode().Parent(), scene->AvatarRoot());
    EXPECT_EQ(scene->Hom()->GetNode().LocalRotation(), Rotation(1, 0, 0, 0));
}

TEST_F(TestScenesJourney, TheJoinStageHugsTheCreatureSwapsTheirOrderAndAStillTakesBoth)
{
    const Ref<AttachTestScene> scene = OpenTestScene<AttachTestScene>("DebugAttach", SceneType::TestAttach);
    RunUntil([&] { return bool(scene->Hom()); }, "the avatar");
    WaitForText("連携");
    const std::string species = Manager()->Operator()->UserModel().Account().GetMainPomletProperty()->PomletId();
    MainEntry("ポムレット一覧");
    WaitForText(species);
    TapText(species);
    RunUntil([&] { return bool(scene->ShownPomlet()); }, "the creature");
    CloseDialog("ポムレット一覧");
    // The species' window is found by its prefix, since the rest of its title is the name from the
    // masters. Left open, it would cover part of the stage.
    for (const Ref<DebugDialog>& dialog : Scenes::FindAll<DebugDialog>())
        if (dialog->Title().GetText().starts_with("my"))
            CloseDialog(dialog->Title().GetText());
    // The creature stands in front at first.
    EXPECT_LT(scene->ShownPomlet()->GetNode().WorldPosition().z, scene->Hom()->GetNode().WorldPosition().z);

    MainEntry("連携");
    WaitForText("ホムポム前後入替");
    TapText("ホムポム前後入替");
    Step();
    EXPECT_GT(scene->ShownPomlet()->GetNode().WorldPosition().z, scene->Hom()->GetNode().WorldPosition().z);
    // The entry is a toggle. The second tap restores the first order, and the hug below starts
    // from there.
    TapText("ホムポム前後入替");
    Step();
    EXPECT_LT(scene->ShownPomlet()->GetNode().WorldPosition().z, scene->Hom()->GetNode().WorldPosition().z);

    TapText("HomHug1");
    RunUntil([&] { return scene->Hom()->AttachType() == ExternalPomletAttachType::HomHug1; }, "the hug");
    EXPECT_TRUE(scene->ShownPomlet()->GetNode().Parent()->Parent()) << "the creature's wrapper is in the arms";
    // The wait above looks at the avatar alone, so the creature's side of the join is checked on
    // its own.
    EXPECT_EQ(scene->ShownPomlet()->AttachType(), ExternalPomletAttachType::HomHug1);
    ShowDialog("連携", false);
    ShowDialog("debug", false);
    Step(20);
    Screenshot("hug");

    // A new creature parts them first and puts the avatar back where it stood.
    MainEntry("ポムレット一覧");
    WaitForText(species);
    TapText(species);
    RunUntil(
        [&] {
            // The old creature is still shown just after the tap, so a non-null pointer proves
            // nothing yet; both sides must also have let go. The pointer is tested first because
            // there may be no creature while the new one loads.
            return scene->ShownPomlet() && scene->ShownPomlet()->AttachType() == ExternalPomletAttachType::None &&
                   scene->Hom()->AttachType() == ExternalPomletAttachType::None;
        },
        "a new creature apart");
    // The place is read from the avatar's parent node, and the small tolerance absorbs rounding in
    // the world position.
    EXPECT_NEAR(scene->Hom()->GetNode().Parent()->WorldPosition().x, AttachTestScene::HomPosition.x, 1e-4);

    MainEntry("Shot");
    Step();
    const std::vector<std::filesystem::path> stills = Captures();
    // This test captures nothing before the still, so the folder must hold exactly one picture.
    // The assertion also guards front() below.
    ASSERT_EQ(stills.size(), 1u);
    EXPECT_TRUE(stills.front().filename().string().starts_with("root_")) << stills.front();
    ExpectCutOut(stills.front());
}

TEST_F(TestScenesJourney, TheThumbnailCheckShowsAnItemsThreeIconsAndSaysWhenTheMastersLackTheId)
{
    const Ref<ItemThumbnailScene> scene = OpenTestScene<ItemThumbnailScene>("DebugThumb", SceneType::ItemThumbnail);
    WaitForText("Display");
    ShowDialog("debug", false);

    // Nothing typed yet: the masters have no such item.
    Tap("buttonDisplay");
    WaitForText("マスターデータに登録がありません");
    // A failed lookup must leave the loading icon on the thumbnails, not an empty or an older
    // picture.
    for (const Ref<Q7Image>& image : scene->ItemThumbs())
        EXPECT_EQ(image->GetSprite(), Q7Image::LoadingIcon());
    Screenshot("no-such-item");
    TapText("OK");

    Type("inputItemName", "1001-1-010-F");
    Tap("buttonDisplay");
    RunUntil(
        [&] {
            return std::ranges::all_of(scene->ItemThumbs(),
                                       [](const Ref<Q7Image>& image) { return image->ShownId() == "1001-1-010-F"; });
        },
        "the three icons");
    Screenshot("icons");

    // The editor's stage, from the check's own entry.
    MainEntry("ThumbnailEditor");
    RunUntil([&] { return Manager()->Operator()->SceneHandler().CurrentScene() == SceneType::TestThumbnailEditor; },
             "the editor");
    // The editor is a scene of its own, so its grid is looked for only after the handler has
    // switched to it.
    const Ref<ThumbnailEditorGrid> grid = WaitFor<ThumbnailEditorGrid>();
    EXPECT_TRUE(grid->IsActiveShadow());
    MainEntry("Grid");
    Step(2);
    ShowDialog("debug", false);
    Screenshot("editor");
    grid->SetBackground(ThumbnailEditorGrid::BackgroundType::Vox);
    // One of the three backgrounds is active at a time: with Vox chosen the other two are off. The
    // grid's lines do not belong to that choice and stay visible over it.
    EXPECT_TRUE(grid->GetNode().Parent()->FindDescendant("voxBackground")->IsActiveSelf());
    EXPECT_FALSE(grid->GetNode().Parent()->FindDescendant("background")->IsActiveSelf());
    EXPECT_FALSE(grid->GetNode().Parent()->FindDescendant("yamiBackground")->IsActiveSelf());
    EXPECT_TRUE(grid->GetNode().Parent()->FindDescendant("gridSprite")->IsActiveSelf());
}

TEST_F(TestScenesJourney, TheMotionCheckStepsRoundItsCreaturesMirrorsThemAndSlowsTheGame)
{
    // The motion check is entered from the creature stage's part of the debug menu, so that stage
    // is opened first and its object is not needed.
    OpenTestScene<PomletTestScene>("DebugPomlet", SceneType::TestPomlet);
    MainEntry("MotionCheck");
    RunUntil([&] { return Manager()->Operator()->SceneHandler().CurrentScene() == SceneType::MotionCheck; },
             "the motion check");
    const Ref<MotionCheckScene> scene = WaitFor<MotionCheckScene>();
    WaitForText("Mirror");
    ShowDialog("debug", false);
    // The tap that folded the menu holds back further taps for a moment, as in the avatar's test.
    // Without this pause the first step could be lost.
    Advance(0.5);
    EXPECT_FALSE(scene->Motion()->ChildObject()) << "nothing is shown before the first step";

    Tap("nextButton");
    RunUntil([&] { return bool(scene->Motion()->ChildObject()); }, "a creature");
    EXPECT_EQ(scene->Motion()->ChildObject()->Name(), "GiftPoffLarge");
    // There are two entries, 0 and 1. The first step went from 0 to 1, this one wraps round to 0,
    // and the step back after it wraps to 1 again.
    Tap("nextButton");
    Step();
    EXPECT_EQ(scene->Motion()->NowNum(), 0) << "after the last comes the first";
    Tap("prevButton");
    Step();
    EXPECT_EQ(scene->Motion()->NowNum(), 1) << "before the first comes the last";
    EXPECT_EQ(scene->Motion()->ChildObject()->Get<Animator>()->CurrentState().name, "6_pom_sleep");
    Step(10);
    Screenshot("sleeping");

    // Mirroring flips the sign of the x scale on the creature's parent, not on the creature. The
    // value is read before the tap, so the check holds for any size: 1 becomes -1, 0.5 becomes
    // -0.5.
    const float across = scene->Motion()->ChildObject()->Parent()->LocalScale().x;
    Tap("switchButton");
    Step();
    EXPECT_FLOAT_EQ(scene->Motion()->ChildObject()->Parent()->LocalScale().x, -across);
    Tap("checkButton");
    Step(10);
    Screenshot("mirrored");

    // The slider sets the game's pace from the next frame on; the space key hides and shows its panel.
    scene->Screen()->speed->GetNode().FindDescendant("speedSlider")->Get<Slider>()->SetValue(0.1f);
    Step();
    EXPECT_FLOAT_EQ(Time::Scale(), 0.1f);
    WaitForText("x 0.1");
    Input::Send(KeyInput{Key::Space});
    // The key takes effect in the next frame, so a step comes before each look at the panel. The
    // same key works both ways.
    Step();
    EXPECT_FALSE(IsShown("speedSlider"));
    Input::Send(KeyInput{Key::Space});
    Step();
    EXPECT_TRUE(IsShown("speedSlider"));
    Tap("resetButton");
    Step();
    EXPECT_FLOAT_EQ(Time::Scale(), 1);

    // Leaving gives the game its own pace back.
    scene->Screen()->speed->GetNode().FindDescendant("speedSlider")->Get<Slider>()->SetValue(3);
    // The pace is 3 when the scene is left. The 1 read on the island therefore shows that it was
    // put back, which a scene left just after the reset could not show.
    Step();
    MainEntry("Island");
    RunUntil([&] { return Manager()->Operator()->SceneHandler().CurrentScene() == SceneType::Pot; }, "the island");
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
}

} // namespace

} // namespace Verant::Pomlet
