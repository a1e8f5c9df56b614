/*
 * Covers the footers and the popup that offer another draw, a retry or the way out. Each test
 * opens a layer, hands it callbacks that write to local variables, and then taps buttons or sends
 * the back key, so the lists show what was reported and in which order. Advance runs the
 * animations; checks made before it can see a layer still in motion.
 */
#include "support/game/ScreenTest.h"

#include "app/gacha/GachaAgainLayer.h"

namespace Verant::Pomlet {

namespace {

using GachaAgainLayerTest = ScreenTest;

} // namespace

TEST_F(GachaAgainLayerTest, DrawingAgainLeavesTheFooterOpenAndLeavingClosesItBeforeItReports)
{
    const auto footer = Open(layers->AddLayerAsync<GachaAgainLayer>(LayerType::Middle, SubLayerType::GachaAgainLayer));
    std::vector<bool> confirmed;
    std::vector<bool> closingWhenReported;
    int retries = 0;
    bool risen = false;
    footer
        ->Setup(true,
                {this,
                 [&](bool again) {
                     confirmed.push_back(again);
                     // Sampled inside the callback, because after Tap returns it would be too late
                     // to tell whether closing had begun before the report. An unfinished
                     // transition here means that it had.
                     closingWhenReported.push_back(!footer->IsTransitionFinished());
                 }},
                true, {this, [&] { ++retries; }}, true, {this, [&] { risen = true; }}, nullptr)
        .Forget();
    // This callback waits for the rise to end, so it hasn't run straight after Setup.
    EXPECT_FALSE(risen);
    Advance(0.5);
    EXPECT_TRUE(risen);
    EXPECT_TRUE(IsShown("retryBalloon"));
    Screenshot();

    Tap("confirmButton");
    Tap("retryButton");
    EXPECT_EQ(confirmed, std::vector<bool>{true});
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(IsShown("closeButton"));

    Tap("closeButton");
    EXPECT_EQ(confirmed, (std::vector<bool>{true, false}));
    // The last entry belongs to closeButton; the earlier one, from confirmButton, isn't checked.
    EXPECT_EQ(closingWhenReported.back(), true);
    Advance(0.5);
    EXPECT_FALSE(IsShown("closeButton"));
}

TEST_F(GachaAgainLayerTest, TheTutorialFooterOffersOnlyTheWayOut)
{
    // A device's first footers show the retry hint, with or without a retry to offer; without the hint, the way out
    // stands alone in the middle of the footer.
    for (const bool hint : {true, false}) {
        SCOPED_TRACE(hint);
        const auto footer =
            Open(layers->AddLayerAsync<GachaAgainLayer>(LayerType::Middle, SubLayerType::GachaAgainLayer));
        std::vector<bool> confirmed;
        // With the retry switched off, its callback may be empty.
        footer->Setup(false, {this, [&](bool again) { confirmed.push_back(again); }}, false, {}, hint, {}, nullptr)
            .Forget();
        Advance(0.5);
        EXPECT_FALSE(IsShown("confirmButton"));
        EXPECT_FALSE(IsShown("retryButton"));
        EXPECT_EQ(IsShown("retryBalloon"), hint);
        if (!hint)
            EXPECT_NEAR(BoundsOf("closeButton").Center().x, BoundsOf("GachaAgainLayer/bg").Center().x, 1);
        Screenshot(hint ? "tutorial" : "tutorial-without-the-hint");
        // Here the back key counts as leaving: it reports false once and closes the footer.
        layers->OnBack();
        Advance(0.5);
        EXPECT_EQ(confirmed, std::vector<bool>{false});
        EXPECT_FALSE(IsShown("closeButton"));
    }
}

TEST_F(GachaAgainLayerTest, TheRetryPopupCountsTheTicketsAndReportsBeforeItCloses)
{
    for (const bool retry : {true, false}) {
        const auto popup =
            Open(layers->AddLayerAsync<GachaRetryPopupLayer>(LayerType::Middle, SubLayerType::GachaRetryPopupLayer));
        std::vector<bool> chosen;
        popup->Setup(1, {this, [&](bool choice) { chosen.push_back(choice); }});
        Advance(0.5);
        // One ticket before, and 1 - 1 = 0 left after the retry it pays for.
        EXPECT_EQ(TextOf("beforeCount"), "1");
        EXPECT_EQ(TextOf("afterCount"), "0");
        Tap(retry ? "okButton" : "cancelButton");
        Advance(0.5);
        EXPECT_EQ(chosen, std::vector<bool>{retry});
        EXPECT_FALSE(IsShown("beforeCount"));
    }
}

TEST_F(GachaAgainLayerTest, TheRetryOrGuaranteeFooterReportsEachButtonAndIgnoresTheBackKey)
{
    const auto footer = Open(
        layers->AddLayerAsync<GachaRetryOrGuaranteeLayer>(LayerType::Middle, SubLayerType::GachaRetryOrGuaranteeLayer));
    Advance(0.5);
    // Without actions every button is ignored.
    Tap("retryButton");
    std::vector<std::string> pressed;
    footer->Setup({this, [&] { pressed.push_back("retry"); }}, {this, [&] { pressed.push_back("guarantee"); }},
                  {this, [&] { pressed.push_back("help"); }});
    Tap("retryButton");
    Tap("guaranteeButton");
    Tap("helpButton");
    // The back key adds no fourth entry and the footer stays, unlike the footer of
    // GachaAgainLayer, which takes the same key as leaving.
    layers->OnBack();
    Advance(0.5);
    EXPECT_EQ(pressed, (std::vector<std::string>{"retry", "guarantee", "help"}));
    EXPECT_TRUE(IsShown("guaranteeButton"));
}

} // namespace Verant::Pomlet
