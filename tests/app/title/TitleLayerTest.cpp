/*
 * Drives the title screen with taps, passing time and language changes, and checks what a player
 * sees: which buttons show, what the start text says, how the welcome text fades and how the
 * logo's two words sit. Each test opens the layer first and then calls Setup, which can run again
 * on the same open layer to change the player's state. Setup's first flag decides between the
 * sign-up view and the start view. SetButtonInteractable comes after Setup wherever a test taps.
 */
#include "support/game/ScreenTest.h"

#include "app/localization/LocalizeManager.h"
#include "app/title/TitleLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

using TitleLayerTest = ScreenTest;

} // namespace

TEST_F(TitleLayerTest, ANewPlayerSignsUpWhileTheWelcomeBreathes)
{
    const auto title = Open(layers->AddLayerAsync<TitleLayer>(LayerType::Back, SubLayerType::Title));
    int signups = 0;
    int starts = 0;
    title->Setup("1.2.3", false, false,
                 {.onClickStart = {this, [&] { ++starts; }}, .onClickSignup = {this, [&] { ++signups; }}});
    title->SetButtonInteractable(true);

    EXPECT_EQ(TextOf("versionText"), "Ver. 1.2.3");
    EXPECT_TRUE(IsShown("loginButton"));
    EXPECT_FALSE(IsShown("startText"));
    // SetButtonInteractable(true) has just run, yet in this view the start button has to stay off,
    // so that only signing up or logging in leads on.
    EXPECT_FALSE(title->GetNode().Find("notFirstLoginRoot/startButton")->Get<Q7Button>()->IsInteractable());
    const auto welcome = Find("title_txt_start");
    Advance(1);
    // The alpha is read twice, near 0.5 after the first Advance(1) and near 1 after the second.
    // One reading could not tell a text that fades and returns from one that stays dim or stays
    // full.
    EXPECT_NEAR(welcome->Get<CanvasGroup>()->Alpha(), 0.5f, 0.05f);
    Advance(1);
    EXPECT_NEAR(welcome->Get<CanvasGroup>()->Alpha(), 1, 0.05f);
    Screenshot("new-player");

    Tap("signupButton");
    EXPECT_EQ(signups, 1);
    // Both handlers were passed in together, so a zero here shows that the sign-up tap did not
    // reach the start handler as well.
    EXPECT_EQ(starts, 0);
}

TEST_F(TitleLayerTest, AReturningPlayerTapsAnywhereToStart)
{
    const auto title = Open(layers->AddLayerAsync<TitleLayer>(LayerType::Back, SubLayerType::Title));
    int starts = 0;
    // Both passes use the same open layer, so the second also shows that Setup replaces the
    // earlier text. The loop ends with completed true, which is the state that the screenshot and
    // the tap below find.
    for (const bool completed : {false, true}) {
        title->Setup("1.0.0", true, completed, {.onClickStart = {this, [&] { ++starts; }}});
        title->SetButtonInteractable(true);
        EXPECT_EQ(TextOf("startText"), completed ? "はじめる" : "タップしてはじめる");
        EXPECT_FALSE(IsShown("signupButton"));
        EXPECT_FALSE(IsShown("loginButton"));
    }
    Screenshot("returning-player");
    Tap("startButton");
    // Setup has run twice with a counting handler. A count of 1 shows that the second handler
    // replaced the first; had both stayed, one tap would have given 2.
    EXPECT_EQ(starts, 1);

    // While a sign-in runs the title takes no second start; a transfer stays possible once asked for.
    title->SetButtonInteractable(false);
    EXPECT_FALSE(Find<Q7Button>("startButton")->IsInteractable());
    title->SetActiveLoginButton(true);
    EXPECT_TRUE(IsShown("loginButton"));
}

TEST_F(TitleLayerTest, TheTitleReadsInEveryLanguage)
{
    struct Case {
        const char* language;
        const char* start;
        const char* tapToStart;
    };
    for (const Case& expected : {Case{"ja", "はじめる", "タップしてはじめる"}, Case{"en", "Start", "Tap to start"},
                                 Case{"zh-TW", "開始", "點擊開始"}}) {
        // The language is switched before the layer opens, so this test covers a title built in
        // its language. The logo test below covers a switch while the title is open.
        LocalizeManager::Instance().SetCurrentLang(expected.language);
        const std::string language = expected.language;
        const auto title = Open(layers->AddLayerAsync<TitleLayer>(LayerType::Back, SubLayerType::Title));
        title->Setup("1.0.0", false, false, {});
        Advance(0.5);
        Screenshot("first-run-" + language);
        // A returning player is past the tutorial and simply starts; one still in it is asked to tap.
        title->Setup("1.0.0", true, true, {});
        Advance(0.5);
        EXPECT_EQ(TextOf("startText"), expected.start);
        Screenshot("returning-" + language);
        title->Setup("1.0.0", true, false, {});
        Advance(0.5);
        EXPECT_EQ(TextOf("startText"), expected.tapToStart);
        Screenshot("returning-in-the-tutorial-" + language);
        // Waiting for the removal lets the next pass open its title from scratch in the next
        // language, not while this one is still going away.
        Await(layers->ForceRemoveLayerAsync(LayerType::Back, {SubLayerType::Title}));
    }
}

TEST_F(TitleLayerTest, TheLogoStacksItsWordsWhereTheNameIsTwoAndKeepsOneWordOnOneLine)
{
    LocalizeManager::Instance().SetCurrentLang("en");
    Open(layers->AddLayerAsync<TitleLayer>(LayerType::Back, SubLayerType::Title))->Setup("1.0.0", false, false, {});
    // Screen y grows upwards. Stacked means that the top of the second word is no higher than the
    // bottom of the first, with centres at most 1 apart. Side by side, the second word starts at
    // or after the right edge of the first, and their lower edges differ by at most a tenth of the
    // first word's height, so 8 for a height of 80.
    const auto expectStacked = [this](bool stacked, const char* language) {
        Advance(0.5);
        const Rect first = BoundsOf("logoFirstWord");
        const Rect second = BoundsOf("logoSecondWord");
        if (stacked) {
            EXPECT_LE(second.Max().y, first.y) << language;
            EXPECT_NEAR(second.Center().x, first.Center().x, 1) << language;
        } else {
            EXPECT_GE(second.x, first.Max().x) << language;
            EXPECT_NEAR(second.y, first.y, 0.1 * first.height) << language;
            // The name is one word, so its last character is as large as the rest.
            EXPECT_EQ(Find<Text>("logoSecondWord")->Layout().FontSize(),
                      Find<Text>("logoFirstWord")->Layout().FontSize())
                << language;
        }
        Screenshot(language);
    };
    expectStacked(true, "en");
    // The logo follows a change of language made while the title shows, as from its settings.
    LocalizeManager::Instance().SetCurrentLang("zh-TW");
    // A name of one word is still split over the two text nodes, so the whole name can be read
    // only by joining them.
    EXPECT_EQ(TextOf("logoFirstWord") + TextOf("logoSecondWord"), "波姆雷特島");
    expectStacked(false, "zh-TW");
    LocalizeManager::Instance().SetCurrentLang("ja");
    expectStacked(true, "ja");
}

} // namespace Verant::Pomlet
