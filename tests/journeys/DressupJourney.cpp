#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/dressup/DressupMainLayer.h"
#include "app/dressup/DressupScene.h"
#include "app/home/PotScene.h"
#include "app/localization/LocalizeManager.h"
#include "app/rigs/avatar/Diz.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fashion/fashion.client.h"
#include "island/visitor.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/upload.pb.h"
#include "upload/imageupload/imageupload.client.h"

#include "fashion/fashion.pb.h"

namespace Verant::Pomlet {

namespace {

/// Dressing the avatar of a player who has just signed up.
class DressupJourney : public GameJourney {
protected:
    void OpenDressup(bool signUp = true, std::string_view worn = "grid/1001-1-023-F")
    {
        StartOnTheIsland(signUp ? Arrival::SignUp : Arrival::SignIn);
        Tap("coordToggle");
        Tap("fashionButton");
        WaitFor<DressupScene>();
        WaitFor(worn);
        Advance(1);
    }

    ::fashion::Wearing ServerWearing() { return sandbox.State<::fashion::CoordinateBundle>().hom().wearing(); }

    /// The rows of the screen that the avatar's drawing covers, hat and shoes included, as the stage's camera shows
    /// it over the whole screen.
    std::pair<float, float> AvatarRowsOnScreen()
    {
        const Ref<Node> image = Find("homImage");
        const Ref<DressupMainLayer> stage = image->GetInParents<DressupMainLayer>();
        const std::vector<Ref<Diz>> avatars = Scenes::FindAll<Diz>();
        EXPECT_EQ(avatars.size(), 1u);
        float bottom = std::numeric_limits<float>::max();
        float top = std::numeric_limits<float>::lowest();
        for (const Ref<SpriteMesh>& mesh : avatars.front()->GetNode().GetAllInChildren<SpriteMesh>(Search::ActiveOnly))
            if (const std::optional<Rect> area = mesh->WorldBounds()) {
                bottom = std::min(bottom, area->y);
                top = std::max(top, area->Max().y);
            }
        const float cameraY = stage->IsMakeupState() ? stage->MakeupCameraY() : stage->CameraY();
        const float cameraSize = stage->IsMakeupState() ? stage->MakeupCameraZoom() : stage->CameraZoom();
        const float viewBottom = cameraY - cameraSize;
        const float viewHeight = 2 * cameraSize;
        const Rect screen = BoundsOf("homImage");
        const auto row = [&](float y) { return screen.y + (y - viewBottom) / viewHeight * screen.height; };
        return {row(bottom), row(top)};
    }

    /// The columns of the screen that the avatar's drawing covers, as the stage's camera shows it.
    std::pair<float, float> AvatarColumnsOnScreen()
    {
        const Ref<DressupMainLayer> stage = Find("homImage")->GetInParents<DressupMainLayer>();
        const RigBounds box = Scenes::FindAll<Diz>().front()->BoundingBox();
        const Rect screen = BoundsOf("homImage");
        const float halfWidth =
            stage->CameraZoom() * stage->Rectangle().LocalRect().width / DressupStageLayer::TextureHeight;
        const auto column = [&](float x) { return screen.x + (x + halfWidth) / (2 * halfWidth) * screen.width; };
        return {column(box.min.x), column(box.max.x)};
    }

    float TickerBottomRow()
    {
        const std::vector<Ref<GlobalTelopBar>> tickers = Scenes::FindAll<GlobalTelopBar>();
        EXPECT_FALSE(tickers.empty());
        return tickers.empty() ? 0 : tickers.front()->Rectangle().ScreenBounds().y;
    }

    /// The avatar stands whole in the band between the news ticker and the closet.
    void ExpectAvatarBetweenTickerAndCloset()
    {
        const auto [bottom, top] = AvatarRowsOnScreen();
        EXPECT_LT(top, TickerBottomRow()) << "the avatar reaches under the ticker";
        EXPECT_GT(bottom, BoundsOf("sheet").Max().y) << "the avatar's feet stand behind the closet";
    }

    /// In the face close-up the hat stays under the ticker and the face, hat included, fills most of the band above
    /// the palette.
    void ExpectFaceBetweenTickerAndPalette()
    {
        const Ref<DressupMainLayer> stage = Find("homImage")->GetInParents<DressupMainLayer>();
        ASSERT_TRUE(stage->IsMakeupState());
        const float top = AvatarRowsOnScreen().second;
        const float ticker = TickerBottomRow();
        const float palette = BoundsOf("colorButton").Max().y;
        EXPECT_LT(top, ticker) << "the hat reaches under the ticker";
        EXPECT_GT(top, palette + (ticker - palette) * 0.8f) << "the face stands small and low";
    }
};

} // namespace

TEST_F(DressupJourney, ATopIsTriedOnAppliedAndWornAfterARestart)
{
    OpenDressup();
    Screenshot("wearing");
    ExpectAvatarBetweenTickerAndCloset();

    Tap("CLOTHES");
    WaitFor("Onepiece");
    Tap("Tops");
    WaitFor("grid/0-0-000-F");
    Advance(1);
    Screenshot("tops");
    ExpectAvatarBetweenTickerAndCloset();
    Tap("grid/0-0-000-F");
    RunUntil([&] { return TextOf("itemName") == "きほんのシャツ"; }, "the shirt's name");
    Advance(1);
    Screenshot("basic-shirt");

    const int uploads = sandbox.CallCount(::imageupload::ImageUpload::GetPresignedURL);
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::GetPresignedURL), uploads + 1);
    EXPECT_EQ(ServerWearing().tops().id(), "0-0-000-F");
    // Another player who comes to the island meets the avatar as it was just dressed.
    SecondPlayer mimi(*this, sandbox, "mimi");
    ::island::VisitorHomeParam visit;
    sandbox.EditPlayer([&](Sandbox::Player player) { visit.set_mycode(player.Mycode()); });
    EXPECT_EQ(
        mimi.Send(::island::VisitorClient(mimi.Invoker()).GetVisitorHome(visit))->hom_coord().wearing().tops().id(),
        "0-0-000-F");

    // Applied: leaving asks nothing.
    Tap("toHomeButton");
    WaitForHome();

    RestartGame();
    OpenDressup(false, "grid/0-0-000-F");
    Screenshot("after-restart");
    EXPECT_FALSE(IsShown("grid/1001-1-023-F"));
}

TEST_F(DressupJourney, AHairSetIsWornAsItsPartsAndApplied)
{
    OpenDressup();
    Tap("HAIR");
    WaitFor("grid/1001-1-010-F");
    Advance(1);
    Tap("grid/1001-1-010-F");
    RunUntil([&] { return TextOf("itemName") == "ふんわりボブ"; }, "the set's name");
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    EXPECT_EQ(ServerWearing().front_hair().id(), "1001-1-011-F");
    EXPECT_EQ(ServerWearing().back_hair().id(), "1001-1-012-F");
}

TEST_F(DressupJourney, LeavingWithAChangeAsksAndAFailedUploadKeepsTheEdit)
{
    OpenDressup();
    Tap("toHomeButton");
    WaitForHome();

    Tap("coordToggle");
    Tap("fashionButton");
    WaitFor("grid/1001-1-023-F");
    Tap("grid/1001-1-023-F");
    RunUntil([&] { return !IsShown("grid/1001-1-023-F/cellFrame"); }, "the shirt taken off");

    sandbox.Inject(::imageupload::ImageUpload::GetPresignedURL,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("applyButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitForText("保存に失敗しました");
    Screenshot("upload-failed");
    TapText("OK");
    EXPECT_EQ(ServerWearing().tops().id(), "1001-1-023-F");

    Tap("toHomeButton");
    WaitForText("現在のコーデを保存しますか？");
    Screenshot("close");
    TapText("いいえ");
    WaitForHome();
    EXPECT_EQ(ServerWearing().tops().id(), "1001-1-023-F");
}

// A piece given away while the player dresses is refused by the server: the refusal says so, the outfit that others see
// stays as it was, and the edit stays on the stage to be applied once the piece is held again.
TEST_F(DressupJourney, AnOutfitWithAPieceNoLongerHeldIsRefusedAndTheEditStays)
{
    OpenDressup();
    Tap("CLOTHES");
    WaitFor("grid/1001-1-020-F");
    Advance(1);
    Tap("grid/1001-1-020-F");
    WaitFor("grid/1001-1-020-F/cellFrame");
    const auto holdDresses = [&](int stock) {
        sandbox.EditPlayer([stock](Sandbox::Player player) {
            for (auto& item : *player.State<stored::Inventory>().mutable_items())
                if (item.id() == "1001-1-020-F")
                    item.set_stock(stock);
        });
    };
    holdDresses(0);
    const int pictures = sandbox.CallCount(::imageupload::ImageUpload::UploadComplete);
    Tap("applyButton");
    WaitForText("持っていないアイテムがあります");
    Screenshot("refused");
    TapText("OK");
    EXPECT_EQ(ServerWearing().onepiece().id(), "");
    EXPECT_EQ(ServerWearing().tops().id(), "1001-1-023-F");
    // The dress's picture went up before the call; the picture of the outfit still worn takes its place again.
    RunUntil([&] { return sandbox.CallCount(::imageupload::ImageUpload::UploadComplete) == pictures + 2; },
             "the worn outfit's picture");
    EXPECT_EQ(sandbox.Requests(::imageupload::ImageUpload::GetPresignedURL).back().upload_kind(),
              ::image_upload_enum::PROFILE_HOM);

    holdDresses(1);
    // The apply button takes one press a second.
    Advance(1);
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    EXPECT_EQ(ServerWearing().onepiece().id(), "1001-1-020-F");
    Tap("toHomeButton");
    WaitForHome();
}

TEST_F(DressupJourney, AnOutfitIsSavedInTheBookAndUndoBringsTheShirtBack)
{
    OpenDressup();
    Tap("coordBookButton");
    WaitFor("saveButton");
    Tap("saveButton");
    WaitForText("コーデを保存しました。");
    WaitForText("1/20");
    Advance(1);
    Screenshot("saved");

    // Delete mode frames every outfit and gives it a delete button; leaving it takes both away.
    EXPECT_TRUE(IsShown("coordBar"));
    EXPECT_FALSE(IsShown("tabBar"));
    Tap("deleteButton");
    WaitFor("coordFrame");
    EXPECT_TRUE(IsShown("coordDelete"));
    EXPECT_FALSE(IsShown("deleteButton"));
    Screenshot("delete-mode");
    Tap("deleteOffButton");
    RunUntil([&] { return !IsShown("coordFrame") && !IsShown("coordDelete"); }, "delete mode left");

    Tap("backButton");
    WaitFor("tabBar");
    WaitFor("grid/1001-1-023-F");
    Tap("grid/1001-1-023-F");
    RunUntil([&] { return !IsShown("grid/1001-1-023-F/cellFrame"); }, "the shirt taken off");
    Tap("undoButton");
    WaitFor("grid/1001-1-023-F/cellFrame");
}

// The island's saved layouts share the Japanese of this message; in English and Chinese the book speaks of outfits.
TEST_F(DressupJourney, SavingAnOutfitSaysAnOutfitWasSaved)
{
    StartOnTheIsland(Arrival::SignUp);
    ChangeLanguage("en");
    Tap("coordToggle");
    Tap("fashionButton");
    WaitFor("grid/1001-1-023-F");
    Tap("coordBookButton");
    WaitFor("saveButton");
    Tap("saveButton");
    WaitForText("Outfit saved.");
    Advance(1);
    Screenshot("saved-en");
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// With everything taken off the avatar still wears its basic clothes, and the worn tab says so in the player's words.
TEST_F(DressupJourney, TheWornTabOfAnAvatarInItsBasicClothesSaysSo)
{
    StartOnTheIsland(Arrival::SignUp);
    ChangeLanguage("en");
    Tap("coordToggle");
    Tap("fashionButton");
    WaitFor("grid/1001-1-023-F");
    Tap("resetButton");
    RunUntil([&] { return !IsShown("grid/1001-1-023-F/cellFrame"); }, "everything taken off");
    Tap("ALL");
    WaitFor("grid/0-0-000-F");
    Tap("WEARING");
    WaitForText("Just the basic clothes for now");
    Advance(1);
    Screenshot("basics-en");
    EXPECT_FALSE(IsShown("grid/1001-1-023-F"));
    EXPECT_FALSE(IsShown("noWornIcon")) << "the avatar is not bare";
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// Walking back from the outfit book, the avatar is scaled to its place as it turns to face the player; from either
// facing it must end with its face and clothes in front of its body.
TEST_F(DressupJourney, BackFromTheBookTheAvatarStillShowsItsFront)
{
    OpenDressup();
    // The depth of the part drawn now: each part has a mesh for either facing, and one of them is hidden.
    const auto depthOf = [&](std::string_view name) {
        const std::vector<Ref<Diz>> avatars = Scenes::FindAll<Diz>();
        for (const Ref<SpriteMesh>& mesh : avatars.front()->GetNode().GetAllInChildren<SpriteMesh>(Search::ActiveOnly))
            if (mesh->GetNode().Name() == name)
                return mesh->Depth();
        ADD_FAILURE() << name << " is not drawn";
        return 0.0;
    };
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        Tap("coordBookButton");
        WaitFor("saveButton");
        Advance(1);
        Tap("backButton");
        WaitFor("tabBar");
        Advance(2);
        EXPECT_LT(depthOf("m_F"), depthOf("m_B")) << "the face is drawn behind the body";
        EXPECT_LT(depthOf("m_TOP_body"), depthOf("m_B")) << "the shirt is drawn behind the body";
        Screenshot("back-from-book-" + std::to_string(turn));
        Tap("gesture"); // turns the avatar to its other facing
        Advance(1);
    }
}

// The footer's swap button turns the avatar round, as a tap on it does, where the stage frames it for choosing clothes
// or make-up; on the tab of what it wears, where a tap on the avatar only frames it, the button neither shows nor turns
// it.
TEST_F(DressupJourney, TheSwapButtonTurnsTheAvatarWhereItIsFramedForChoosing)
{
    OpenDressup();
    const auto facing = [] { return Scenes::FindAll<Diz>().front()->GetDirection(); };
    const AvatarDef::Direction front = facing();
    EXPECT_FALSE(IsShown("swapButton"));
    WaitFor<DressupScene>()->OnSwapDurizoda();
    Advance(0.5);
    EXPECT_EQ(facing(), front) << "the worn tab turns nothing";

    for (const char* tab : {"CLOTHES", "MAKEUP"}) {
        SCOPED_TRACE(tab);
        Tap(tab);
        Advance(1);
        const AvatarDef::Direction before = facing();
        Tap("swapButton");
        Advance(0.5);
        EXPECT_NE(facing(), before);
        Screenshot(std::string("turned-") + tab);
        Tap("swapButton");
        Advance(0.5);
        EXPECT_EQ(facing(), before) << "two turns face the way it began";
    }
}

// However far the player drags the avatar, it stays on the stage between the closet and the top of the screen.
TEST_F(DressupJourney, TheAvatarDraggedFarStaysInSight)
{
    OpenDressup();
    const Rect stage = BoundsOf("homImage");
    for (const Vec2 way : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, 1), Vec2(0, -1)}) {
        SCOPED_TRACE(testing::Message() << way.x << " " << way.y);
        for (int drag = 0; drag < 4; ++drag)
            Drag(stage.Center(), stage.Center() + way * 300.0f);
        Advance(1);
        const auto [left, right] = AvatarColumnsOnScreen();
        const auto [bottom, top] = AvatarRowsOnScreen();
        EXPECT_GT((left + right) / 2, stage.x);
        EXPECT_LT((left + right) / 2, stage.Max().x);
        EXPECT_GT((bottom + top) / 2, BoundsOf("sheet").Max().y) << "the avatar hides behind the closet";
        EXPECT_LT((bottom + top) / 2, stage.Max().y);
    }
    Screenshot("dragged-down");
}

TEST_F(DressupJourney, AMakeupColourRecoloursTheEyesAndIsApplied)
{
    OpenDressup();
    Tap("MAKEUP");
    WaitFor("colorButton");
    Advance(1);
    Screenshot("makeup");
    ExpectFaceBetweenTickerAndPalette();
    WaitFor("grid/0-1-002-F");
    EXPECT_LT(BoundsOf("faceEditor").Max().y, BoundsOf("grid/0-1-002-F").y) << "the face editor covers the eyes' cell";
    const int before = sandbox.State<::fashion::CoordinateBundle>().hom().color().eye_index();
    const auto colours = FindAll("colorButton");
    ASSERT_GE(colours.size(), 2u);
    Tap(*colours[before == 1 ? 2 : 1]);
    Advance(1);
    Screenshot("makeup-colour");
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    EXPECT_EQ(sandbox.State<::fashion::CoordinateBundle>().hom().color().eye_index(), before == 1 ? 2 : 1);
}

TEST_F(DressupJourney, TheFaceEditorMovesTheEyesAndEachStepCanBeUndone)
{
    OpenDressup();
    Tap("MAKEUP");
    WaitFor("heightUpButton");
    Advance(1);
    Tap("heightUpButton");
    Tap("heightUpButton");
    Tap("widthDownButton");
    WaitForText("heightCount", "2");
    WaitForText("widthCount", "-1");
    Advance(1);
    Screenshot("eyes-moved");
    Tap("undoButton");
    WaitForText("widthCount", "0");

    Tap("Nose");
    RunUntil([&] { return !IsShown("widthSlider"); }, "only the height for the nose");
    Tap("Eye");
    WaitFor("widthSlider");
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    const auto eye = sandbox.State<::fashion::CoordinateBundle>().hom().face_adjust().eye();
    EXPECT_FLOAT_EQ(eye.position_y(), 0.2f);
    EXPECT_FLOAT_EQ(eye.position_x(), 0);
}

TEST_F(DressupJourney, TheTutorialsDressingShowsNoNewsAndNoOutfitBook)
{
    StartOnTheIsland(Arrival::SignUp);
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Dressup, {{"fromtutorial", true}});
    WaitFor<DressupScene>();
    WaitFor("grid/1001-1-023-F");
    Advance(1);
    EXPECT_TRUE(IsShown("coordBookGrayButton"));
    EXPECT_FALSE(IsShown("coordBookButton"));
    for (const Ref<GlobalTelopBar>& ticker : Scenes::FindAll<GlobalTelopBar>())
        EXPECT_FALSE(ticker->GetNode().IsActiveInHierarchy()) << "the news runs over the tutorial";
}

TEST_F(DressupJourney, TheDressingReadsInEnglishAndChinese)
{
    for (const std::string language : {"en", "zh-TW"}) {
        StartOnTheIsland(language == "en" ? Arrival::SignUp : Arrival::SignIn);
        ChangeLanguage(language);
        Tap("coordToggle");
        Tap("fashionButton");
        WaitFor("grid/1001-1-023-F");
        Tap("HAIR");
        WaitFor("FrontHair");
        Advance(1);
        Screenshot("hair-" + language);
        for (const char* tab : {"ALL", "ACCESSORY"}) {
            Tap(tab);
            Advance(1);
            Screenshot(std::string(tab) + "-" + language);
            ExpectAvatarBetweenTickerAndCloset();
        }
        for (const char* kind : {"AccessoryHead", "AccessoryFace", "AccessoryRight", "AccessoryLeft", "AccessoryBody",
                                 "AccessoryBack", "AccessorySkin"})
            EXPECT_EQ(Find(kind)->GetInChildren<Text>()->LineCount(), 1) << kind << " breaks onto two lines";
        Tap("MAKEUP");
        WaitFor("colorButton");
        Advance(1);
        Screenshot("makeup-" + language);
        ExpectFaceBetweenTickerAndPalette();
        Tap("coordBookButton");
        WaitFor("coordBar");
        Advance(1);
        Screenshot("book-" + language);
        Tap("backButton");
        WaitFor("tabBar");
        RestartGame();
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// Applying what is already worn sends nothing, and still tells the player that the dressing is done.
TEST_F(DressupJourney, ApplyingTheOutfitAlreadyWornSaysItIsDoneAndSendsNothing)
{
    OpenDressup();
    const int uploads = sandbox.CallCount(::imageupload::ImageUpload::GetPresignedURL);
    const int updates = sandbox.CallCount(::fashion::Fashion::UpdateCoordinate);
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    Advance(0.5);
    Screenshot("unchanged");
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::GetPresignedURL), uploads);
    EXPECT_EQ(sandbox.CallCount(::fashion::Fashion::UpdateCoordinate), updates);
}

// The picture taken of the outfit just applied is the player's own at once: the own board shows it, as the others'
// screens do, where it had shown the picture of the outfit before.
TEST_F(DressupJourney, TheOwnBoardShowsThePictureOfTheOutfitJustApplied)
{
    OpenDressup();
    const std::string before = sandbox.State<stored::Thumbnails>().avatar_url();
    Tap("CLOTHES");
    WaitFor("Onepiece");
    Tap("Tops");
    WaitFor("grid/0-0-000-F");
    Tap("grid/0-0-000-F");
    RunUntil([&] { return TextOf("itemName") == "きほんのシャツ"; }, "the shirt's name");
    Tap("applyButton");
    WaitForText("着せ替えが完了しました");
    const std::string applied = sandbox.State<stored::Thumbnails>().avatar_url();
    ASSERT_NE(applied, before);
    Tap("toHomeButton");
    WaitForHome();

    OpenOwnBoard();
    Advance(1);
    Screenshot("own-board");
    const std::string shown = Find<Q7RawImage>("BbsPageLayer/homThumb")->CurrentUrl();
    EXPECT_TRUE(shown.ends_with(applied.substr(applied.rfind('/')))) << shown;
}

} // namespace Verant::Pomlet
