/*
 * Exercises the title's smaller popups: a download sheet that is set up twice, an invitation that
 * its button closes, and the character filter of the login popup. The first two run on real
 * layers, with counters in the callbacks to show which action a tap reached. The filter is a plain
 * function call and needs no screen.
 */
#include "support/game/ScreenTest.h"

#include "app/title/ConfirmBottomLayer.h"
#include "app/title/InvitePopupLayer.h"
#include "app/title/LoginPopupLayer.h"
#include "app/ui/widgets/Q7Button.h"

namespace Verant::Pomlet {

namespace {

using TitlePopupsTest = ScreenTest;

} // namespace

TEST_F(TitlePopupsTest, TheDownloadSheetTellsTheSizeOrThatAllIsThere)
{
    const auto sheet =
        Open(layers->AddLayerAsync<AssetDownloadConfirmLayer>(LayerType::Front, SubLayerType::AssetDownload));
    int downloads = 0;
    int already = 0;
    sheet->Setup(12.5, true, {this, [&] { ++downloads; }}, {this, [&] { ++already; }});
    EXPECT_EQ(TextOf("sizeText"), "ダウンロードサイズ　約12.5MB");
    EXPECT_FALSE(IsShown("disableButton"));
    Advance(0.5);
    Screenshot("size");
    Tap("okButton");
    EXPECT_EQ(downloads, 1);

    // Once all is there the sheet says so; its OK is off and keeps the earlier action for no use.
    sheet->Setup(0, false, {}, {this, [&] { ++already; }});
    EXPECT_EQ(TextOf("sizeText"), "ダウンロード済みです");
    EXPECT_FALSE(Find<Q7Button>("okButton")->IsInteractable());
    Tap("disableButton");
    EXPECT_EQ(already, 1);
    Screenshot("downloaded");

    Tap("closeButton");
    WaitForGone("sizeText");
}

TEST_F(TitlePopupsTest, AnInvitationWelcomesByTheInvitersNameAsTheyWroteIt)
{
    int closed = 0;
    const auto popup = Await(InvitePopupLayer::Open(layers, "Momo<br><color=red>", {this, [&] { ++closed; }}));
    WaitForText("Momo<br><color=red>");
    Screenshot("welcome");
    Tap("button");
    WaitForGone("button");
    // The count is read two steps after the button has gone, as the callback need not run in the
    // same frame as the removal.
    Step(2);
    EXPECT_EQ(closed, 1);
}

TEST(LoginPopupLayer, TakesOnlyPrintableAsciiWithoutSpaces)
{
    // A refused character comes back as 0 and a taken one as itself. The taken samples include
    // both ends of the printable range, '!' at 0x21 and '~' at 0x7E; the space at 0x20 falls just
    // below it.
    for (const char32_t refused : {U' ', U'\u3000', U'あ', U'\t', U'é'})
        EXPECT_EQ(LoginPopupLayer::Validate("", 0, refused), 0U) << static_cast<int>(refused);
    for (const char32_t taken : {U'!', U'a', U'Z', U'0', U'~'})
        EXPECT_EQ(LoginPopupLayer::Validate("", 0, taken), taken);
}

} // namespace Verant::Pomlet
