#include "app/ui/web/WebViewLayer.h"
#include "engine/web/WebView.h"
#include "support/RecordingDevice.h"
#include "support/game/GameJourney.h"

#include "app/rigs/avatar/Diz.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/storage/IndividualListLayer.h"
#include "app/tutorial/TutorialPotScene.h"
#include "app/tutorial/TutorialProgress.h"
#include "app/tutorial/choice/TutorialSelectPomlet.h"
#include "app/tutorial/overlays/TutorialToast.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/device/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "fashion/fashion.client.h"
#include "island/coordination.client.h"
#include "profile/profile.client.h"
#include "sandbox/state/player.pb.h"
#include "tutorial/tutorial.client.h"

namespace Verant::Pomlet {

namespace {

/// A newcomer's first minutes: the greeting, the lab's door, the starter species and the one individual, the island
/// preview with its sets, and the owner's registration.
class TutorialJourney : public GameJourney {
protected:
    TutorialJourney() { sandbox.OpenNewcomers(true); }

    Ref<TutorialPotScene> SignUp()
    {
        StartGame();
        Tap("signupButton");
        Tap("agreeButton");
        return WaitFor<TutorialPotScene>();
    }

    /// Reads the balloon through: a tap shows the rest of a message, the next goes on, the last one closes it.
    void ReadBalloon(std::string_view picture = {})
    {
        WaitFor("TutorialToast/button");
        ExpectBalloonClearOfTheProgressLine(picture);
        while (IsShown("TutorialToast/button")) {
            Tap("TutorialToast/button");
            Advance(0.1);
        }
        WaitForGone("TutorialToast");
    }

    /// Once the first message is typed, the balloon leaves the names of the opening's stages readable.
    void ExpectBalloonClearOfTheProgressLine(std::string_view picture)
    {
        WaitFor("TutorialToast/nextIcon");
        const Rect card = WaitFor<Tutorial::TutorialToast>()->CardBounds();
        for (const Ref<Tutorial::TutorialProgress>& line : Scenes::FindAll<Tutorial::TutorialProgress>())
            for (const Ref<Text>& caption : line->GetNode().GetAllInChildren<Text>())
                EXPECT_FALSE(card.Overlaps(caption->Rectangle().WorldBounds()))
                    << "the balloon covers the stage's \"" << caption->GetText() << "\"";
        if (!picture.empty())
            Screenshot(picture);
    }

    /// Waits until every shown picture of the target has its texture: the set cards load theirs from the sets'
    /// addresses after the list opens.
    void WaitForPictures(std::string_view target)
    {
        RunUntil(
            [&] {
                const auto shown = FindAll(target);
                return !shown.empty() && std::ranges::all_of(shown, [](const Ref<Node>& node) {
                    const Ref<Q7RawImage> picture = node->Get<Q7RawImage>();
                    return picture && picture->GetTexture();
                });
            },
            "the set pictures");
    }

    /// Signs up and receives the first creature that the lab offers, which leaves the tutorial at the preview.
    void ReceiveTheFirstStarter()
    {
        const Ref<TutorialPotScene> scene = SignUp();
        Tap("TutorialGreeting/submitButton");
        Tap("TutorialEntrance/submitButton");
        ReadBalloon();
        Advance(1);
        Tap("TutorialSelectPomlet/submitButton");
        Tap("individualCell[0]/selectButton");
        RunUntil([&] { return scene->Step() == TutorialStep::SelectPomlet; }, "the starter received");
    }

    int ServerStep() { return sandbox.State<stored::Profile>().tutorial_step(); }
};

// The greeting's introduction opens in the player's browser, and on a desktop without one in the game's own web view.
TEST_F(TutorialJourney, TheIntroductionOpensInTheBrowserOrInTheGame)
{
    SignUp();
    Tap("TutorialGreeting/movieButton");
    RunUntil([&] { return !device.browser.opened.empty(); }, "the introduction in the browser");
    EXPECT_TRUE(device.browser.opened.back().ends_with("/ja/TutorialMovie")) << device.browser.opened.back();
    EXPECT_FALSE(IsShown("WebViewPopup"));

    device.browser.launches = false;
    Advance(1);
    Tap("TutorialGreeting/movieButton");
    RunUntil([&] { return IsShown("WebViewPopup") && Find<WebViewPopup>("WebViewPopup")->LoadFinish(); },
             "the introduction in the game");
    EXPECT_TRUE(Find<Engine::WebView>("WebViewPopup/webView")->Url().ends_with("/ja/TutorialMovie"));
    // The page's header names it as the greeting's button does, where it stood empty.
    EXPECT_EQ(TextOf("WebViewPopup/headerLabel"), "紹介ムービー");
    Advance(1);
    Screenshot("introduction");
    Tap("WebViewPopup/closeButton");
    WaitForGone("WebViewPopup");
    Tap("TutorialGreeting/submitButton");
    WaitFor("TutorialEntrance/submitButton");
}

TEST_F(TutorialJourney, ANewcomerChoosesAPomletAndItsSetsAndRegistersTheNames)
{
    const Ref<TutorialPotScene> scene = SignUp();
    Tap("TutorialGreeting/submitButton");
    Tap("TutorialEntrance/submitButton");
    ReadBalloon();
    EXPECT_EQ(scene->Step(), TutorialStep::Introduction);
    RunUntil([&] { return !Find<Tutorial::TutorialSelectPomlet>("TutorialSelectPomlet")->IsFading(); },
             "the creature shown");
    Advance(0.5);
    Screenshot("species");

    // Another species shows in the live view; then its individuals, and the second of them is received.
    Tap("TutorialSelectPomlet/item[1]/selectButton");
    RunUntil([&] { return sandbox.CallCount(::tutorial::Tutorial::GetTutorialSelectPomletList) == 1; }, "the list");
    Advance(1);
    Tap("TutorialSelectPomlet/submitButton");
    WaitFor("IndividualListLayer");
    // The individuals enter together once the list has come: none stands whole before its entrance.
    const auto cells = [] {
        std::vector<Ref<Animator>> shown;
        for (const Ref<IndividualCell>& cell : Scenes::FindAll<IndividualCell>())
            if (cell->GetNode().IsActiveInHierarchy())
                shown.push_back(cell->GetNode().Get<Animator>());
        return shown;
    };
    ASSERT_FALSE(cells().empty());
    for (int frame = 0; frame < 10; ++frame, Step())
        for (const Ref<Animator>& pop : cells())
            EXPECT_TRUE(pop->CurrentState().Is("IndividualListIn")) << "an individual stands whole before it enters";
    // The picture shows the individuals once they have popped in, as the player is left with them.
    RunUntil(
        [&] {
            return std::ranges::all_of(Scenes::FindAll<IndividualCell>(), [](const Ref<IndividualCell>& cell) {
                const Ref<Animator> pop = cell->GetNode().Get<Animator>();
                return !cell->GetNode().IsActiveInHierarchy() ||
                       (pop->CurrentState().Is("IndividualListIn") && pop->HasEnded());
            });
        },
        "the individuals popped in");
    Screenshot("individuals");
    Tap("individualCell[1]/selectButton");
    RunUntil([&] { return sandbox.CallCount(::tutorial::Tutorial::ReceiveTutorialPomlet) == 1; }, "the receipt");
    RunUntil([&] { return scene->Step() == TutorialStep::SelectPomlet; }, "the starter received");
    const auto received = sandbox.State<stored::Creatures>();
    ASSERT_EQ(received.pomlets_size(), 1);
    EXPECT_EQ(received.pomlets(0).pomlet_id(), "002-m-000");

    // The preview tells of the sets, and the outfit list opens without the set the Diz wears already.
    WaitFor("TutorialPreview");
    ReadBalloon("sets balloon");
    WaitFor("TutorialCoordFashionListLayer/moveIslandCoordButton");
    WaitForPictures("TutorialCoordFashionListLayer/image");
    // The Diz puts on the set of the first page, so that the set kept is the one seen.
    RunUntil(
        [&] {
            return std::ranges::any_of(WaitFor<Diz>()->AttachItemList(),
                                       [](const Ref<AvatarItem>& item) { return item->ItemId() == "1002-1-023-F"; });
        },
        "the Diz in the first page's set");
    Screenshot("outfits");
    // The bar under the lists is plainly off while they are open over it, and on again once they close.
    const auto barIsOn = [&] {
        return Find("TutorialCoordConfirm/submitButton")->Get<Q7Button>()->IsInteractable() &&
               Find("TutorialCoordConfirm/backButton")->Get<Q7Button>()->IsInteractable();
    };
    EXPECT_FALSE(barIsOn());
    Tap("TutorialCoordFashionListLayer/moveIslandCoordButton");
    WaitFor("TutorialCoordIslandListLayer/checkCoordButton");
    WaitForPictures("TutorialCoordIslandListLayer/image");
    Screenshot("islands");
    Tap("TutorialCoordIslandListLayer/checkCoordButton");
    RunUntil([&] { return sandbox.CallCount(::island::Coordination::SaveIslandEquipItem) == 1; }, "the sets saved");
    const auto worn = sandbox.Requests(::fashion::Fashion::UpdateCoordinate);
    ASSERT_EQ(worn.size(), 1u);
    // The first page of a first showing is the server's second outfit: the seaside one.
    EXPECT_EQ(worn.front().hom_coordinate().wearing().tops().id(), "1002-1-023-F");

    // The registration: every problem at once, then the names, trimmed, once the player says yes.
    RunUntil(barIsOn, "the bar on again under the closed lists");
    Tap("TutorialCoordConfirm/submitButton");
    WaitFor("TutorialRegist");
    ReadBalloon("registration balloon");
    EXPECT_EQ(scene->Step(), TutorialStep::DressUp);
    const auto formAt = [&] { return Find("TutorialRegist/formScroll")->Get<ScrollView>()->Offset(); };
    const Vec2 before = formAt();
    Tap("TutorialRegist/submitButton");
    WaitForText("飼い主規約に同意してください");
    Tap("PopupLayer/okButton");
    // The player is back on the form as it was, to put right what the message names.
    Advance(0.5);
    EXPECT_EQ(formAt(), before) << "the form was moved";
    // An emoji typed after a name is not taken: the field keeps the name.
    Type("pomletNameInput", "ポム");
    Input::SendText("🐶");
    Advance(0.1);
    EXPECT_EQ(Find<InputField>("pomletNameInput")->GetText(), "ポム");
    Type("homNameInput", "  ハル ");
    Type("islandNameInput", "ひだまり");
    Tap("agreeToggle");
    Screenshot("registration");
    Tap("TutorialRegist/submitButton");
    WaitForText("この情報で登録してもよろしいですか？");
    Tap("PopupLayer/yesButton");
    RunUntil([&] { return sandbox.CallCount(::profile::Profile::Edit) == 1; }, "the names sent");
    const auto named = sandbox.Requests(::profile::Profile::Edit).front();
    EXPECT_EQ(named.hom_name(), "ハル");
    EXPECT_EQ(named.island_name(), "ひだまり");
    ASSERT_EQ(named.pomlet_info_list_size(), 1);
    EXPECT_EQ(named.pomlet_info_list(0).name(), "ポム");
    RunUntil([&] { return ServerStep() == 10; }, "the server's step at the names");

    // The milestone shows over the island that the form no longer hides.
    WaitFor("TutorialComplete");
    WaitForGone("TutorialRegist");
    Screenshot("registered");
}

// Shown again, the island list opens on the island as it stands, drawn by the game, before the server's other sets.
TEST_F(TutorialJourney, TheIslandListShownAgainOpensOnAPictureOfTheIslandAsItStands)
{
    ReceiveTheFirstStarter();
    WaitFor("TutorialPreview");
    ReadBalloon();
    for (int showing = 0; showing < 2; ++showing) {
        WaitFor("TutorialCoordFashionListLayer/moveIslandCoordButton");
        WaitForPictures("TutorialCoordFashionListLayer/image");
        Advance(1);
        Tap("TutorialCoordFashionListLayer/moveIslandCoordButton");
        WaitFor("TutorialCoordIslandListLayer/checkCoordButton");
        WaitForPictures("TutorialCoordIslandListLayer/image");
        if (showing == 0) {
            Tap("TutorialCoordIslandListLayer/backButton");
            WaitForGone("TutorialCoordIslandListLayer");
        }
    }
    Advance(1);
    Screenshot("islands again");
    const Ref<Q7RawImage> first = Find<Q7RawImage>("TutorialCoordIslandListLayer/image[0]");
    ASSERT_TRUE(first && first->GetTexture());
    const Bitmap picture = first->GetTexture()->Read();
    const auto shows = [](Rgba8 pixel) { return pixel.a == 255; };
    EXPECT_TRUE(std::ranges::all_of(picture.Pixels(), shows)) << "the island's picture is clear where it should show";
    EXPECT_TRUE(std::ranges::any_of(picture.Pixels(), [&](Rgba8 pixel) { return pixel != picture.At(0, 0); }))
        << "the island's picture is of one colour";
}

// The back key leads from the species to the lab's door once the screen's first second is over, past the line of
// stages over it, and takes that line away with the species; in again, one line comes back.
TEST_F(TutorialJourney, TheWayBackToTheDoorTakesTheStagesAwayUntilThePlayerIsInAgain)
{
    SignUp();
    Tap("TutorialGreeting/submitButton");
    Tap("TutorialEntrance/submitButton");
    WaitFor("TutorialSelectPomlet");
    PressBack();
    EXPECT_TRUE(IsShown("TutorialSelectPomlet"));
    ReadBalloon();
    WaitFor("TutorialProgress");
    Advance(1);
    PressBack();
    WaitFor("TutorialEntrance/submitButton");
    WaitForGone("TutorialProgress");
    Screenshot("door again");

    Tap("TutorialEntrance/submitButton");
    ReadBalloon();
    WaitFor("TutorialProgress");
    Advance(1);
    EXPECT_EQ(Scenes::FindAll<Tutorial::TutorialProgress>().size(), 1u);
}

TEST_F(TutorialJourney, QuittingAfterTheChoiceResumesAtThePreview)
{
    ReceiveTheFirstStarter();

    RestartGame();
    Tap("startButton");
    const Ref<TutorialPotScene> again = WaitFor<TutorialPotScene>();
    WaitFor("TutorialPreview");
    EXPECT_EQ(again->Step(), TutorialStep::SelectPomlet);
    EXPECT_FALSE(IsShown("TutorialGreeting"));
    // The preview's way back, once the outfit list is closed, saves the first step again.
    ReadBalloon();
    Tap("TutorialCoordFashionListLayer/closeButton");
    WaitForGone("TutorialCoordFashionListLayer");
    Tap("TutorialPreview/backButton");
    WaitFor("TutorialSelectPomlet");
    RunUntil([&] { return again->Step() == TutorialStep::Introduction; }, "the step back at the species");
}

// Resumed after a restart, the registration ends over the island that the lessons will show, its tree in view below
// the line of stages, as it does straight after the island preview.
TEST_F(TutorialJourney, TheRegistrationResumedAfterARestartEndsOverTheWholeIsland)
{
    ReceiveTheFirstStarter();
    WaitFor("TutorialPreview");
    ReadBalloon();
    Tap("TutorialCoordFashionListLayer/closeButton");
    WaitForGone("TutorialCoordFashionListLayer");
    Tap("TutorialCoordConfirm/submitButton");
    WaitFor("TutorialRegist");

    RestartGame();
    Tap("startButton");
    WaitFor("TutorialRegist");
    ReadBalloon();
    Type("homNameInput", "ハル");
    Type("pomletNameInput", "ポム");
    Type("islandNameInput", "ひだまり");
    Tap("agreeToggle");
    Tap("TutorialRegist/submitButton");
    Tap("PopupLayer/yesButton");
    WaitFor("TutorialComplete/submitButton");
    Advance(1);
    Screenshot("registered after a restart");
    EXPECT_LT(TreeCrown().y, BoundsOf("TutorialProgress/line").y) << "the tree's crown is under the line of stages";
}

TEST_F(TutorialJourney, APreviewLeftWhileItsSetsLoadShowsNothingOnceTheyCome)
{
    ReceiveTheFirstStarter();
    RestartGame();
    sandbox.Inject(::tutorial::Tutorial::GetTutorialCoordinateChoiceListV2, Sandbox::Fault::Hold());
    Tap("startButton");
    const int asked = sandbox.CallCount(::tutorial::Tutorial::GetTutorialCoordinateChoiceListV2);
    const Ref<TutorialPotScene> again = WaitFor<TutorialPotScene>();
    RunUntil([&] { return sandbox.CallCount(::tutorial::Tutorial::GetTutorialCoordinateChoiceListV2) > asked; },
             "the preview asking for the sets");

    // The player is sent back to the title while the sets are on their way, and they come there.
    again->SceneHandler().LoadScene(SceneType::Title);
    WaitFor("TitleLayer");
    sandbox.Release();
    Advance(1);
    EXPECT_FALSE(IsShown("TutorialPreview"));
    Tap("startButton");
    WaitFor("TutorialPreview");
}

TEST_F(TutorialJourney, ARefusedReceiptOrRegistrationLosesNothingAndTheNextTrySucceeds)
{
    const Ref<TutorialPotScene> scene = SignUp();
    Tap("TutorialGreeting/submitButton");
    Tap("TutorialEntrance/submitButton");
    ReadBalloon();
    Advance(1);
    Tap("TutorialSelectPomlet/submitButton");

    // The lab refuses once: the list stays for another pick, and nothing was kept.
    sandbox.Inject(::tutorial::Tutorial::ReceiveTutorialPomlet,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("individualCell[0]/selectButton");
    WaitForText("ただいま混み合っています");
    Tap("PopupLayer/okButton");
    EXPECT_EQ(scene->Step(), TutorialStep::Introduction);
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets_size(), 0);
    Tap("individualCell[0]/selectButton");
    RunUntil([&] { return scene->Step() == TutorialStep::SelectPomlet; }, "the starter received");

    ReadBalloon();
    Tap("TutorialCoordFashionListLayer/closeButton");
    WaitForGone("TutorialCoordFashionListLayer");
    Tap("TutorialCoordConfirm/submitButton");
    ReadBalloon();
    Type("homNameInput", "ハル");
    Type("pomletNameInput", "ポム");
    Type("islandNameInput", "ひだまり");
    Tap("agreeToggle");

    // A registration that fails keeps the form filled in, and its button usable.
    sandbox.Inject(::profile::Profile::Edit, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("TutorialRegist/submitButton");
    Tap("PopupLayer/yesButton");
    WaitForText("通信エラーです。通信環境を確認してください。");
    while (IsShown("PopupLayer/okButton")) {
        Tap("PopupLayer/okButton");
        Advance(0.5);
    }
    EXPECT_EQ(ServerStep(), 0);
    EXPECT_EQ(scene->Step(), TutorialStep::DressUp);
    Tap("TutorialRegist/submitButton");
    Tap("PopupLayer/yesButton");
    RunUntil([&] { return ServerStep() == 10; }, "the names registered");
    EXPECT_EQ(sandbox.State<stored::Profile>().hom_name(), "ハル");
}

} // namespace

} // namespace Verant::Pomlet
