/*
 * Loads small pages from a local test server into a web view and checks what it draws, where links
 * lead and how failures are reported. SetUp writes the pages, styles and pictures into the folder
 * that the server hands out, then shows the view and connects its two signals to outcome. Visit
 * starts a load, and WaitForPage runs until a signal has filled outcome. A test that follows a
 * link to another page or goes back has to call WaitForPage itself.
 */
#include "engine/web/WebView.h"

#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "sandbox/Server.h"
#include "support/UiTest.h"

namespace Engine {
namespace {

using testing::HasSubstr;

constexpr Rgba8 PictureColor{40, 160, 90, 255};

class WebViewTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The sheet imports itself, so following imports without keeping track of them would never
        // end.
        Files::Write(TemporaryFolder() / "site.css", R"(@import url(site.css);
            body { background: #FFF8E7; color: #684B09; margin: 16px; line-height: 1.6 }
            .card { border: 2px solid #C19C54; border-radius: 12px; padding: 12px; background: white }
            td { border-bottom: 1px solid #ccc; padding: 4px 12px })");
        Files::Write(TemporaryFolder() / "green.png", Bitmap(60, 40, PictureColor).EncodePng());
        Files::Write(TemporaryFolder() / "broken.png", "not a picture");
        Files::Write(TemporaryFolder() / "second.html", "<p>Second page</p>");
        Files::Write(TemporaryFolder() / "first.html", R"(<link rel="stylesheet" href="site.css">
            <h1>ヘルプ 🍎</h1><img src="green.png"><img src="broken.png"><img src="file:///etc/hostname">
            <div class="card">ポムレットにごはんをあげると、おなかがいっぱいになります。<br>
              Feed your <b>pomlets</b> <i>every day</i> and they stay happy. 這裡歡迎你。</div>
            <ul><li><a id="jump" href="#end">To the end</a><li><a id="message" href="game://open?url=a%20b&amp;x">Message</a></ul>
            <ol><li>One<li>Two</ol><table><tr><td>Apple<td>30</tr><tr><td>Cake<td>120</tr></table>
            <div style="height: 2000px"></div><p id="end"><a id="next" href="second.html">Next page</a></p>)");

        // The entity puts a real < into errorText. The failure test looks for it in the page's
        // text, so the view has to show it as text and not take it for a tag.
        view = Show(R"(<WebView id="view" anchor="fill" errorText="No &lt;answer>"/>)")->Get<WebView>();
        view->SetShowsScrollBar(true);
        view->onPageFinished.Connect(this, [this](int status, const std::string&) { outcome = status; });
        view->onPageError.Connect(this, [this] { outcome = 0; });
    }

    /// The status of the next page, or 0 for an error.
    int WaitForPage()
    {
        RunUntil([&] { return outcome.has_value(); }, "a page");
        // Emptying outcome here keeps the next wait from ending at once on this page's status.
        return *std::exchange(outcome, std::nullopt);
    }

    int Visit(std::string_view file)
    {
        view->Load(sandbox.WebUrl(Format("assets/{0}", file)));
        return WaitForPage();
    }

    void TapElement(const std::string& selector) { TapAt(view->RevealElement(selector).value()); }

    Sandbox::Server sandbox{{.assetFolder = TemporaryFolder()}};
    Ref<WebView> view;
    std::optional<int> outcome;
};

TEST_F(WebViewTest, DrawsAPageWithItsStylesAndPictures)
{
    EXPECT_NE(Screen::Capture().At(4, 600), Rgba8::White()) << "before its first page it draws nothing";
    ASSERT_EQ(Visit("first.html"), 200);
    Screenshot("page");
    const Bitmap picture = Screen::Capture();
    EXPECT_EQ(picture.At(4, 600), (Rgba8{0xFF, 0xF8, 0xE7, 255}));
    // The picture is 60 by 40 and is expected at twice that size, 120 * 80 = 9600 pixels, give or
    // take 400.
    EXPECT_NEAR(std::ranges::count(picture.Pixels(), PictureColor), 120 * 80, 400);

    Drag("view", {0, 300});
    EXPECT_GT(view->Offset().y, 200);
}

TEST_F(WebViewTest, FollowsLinksAndReturnsToWhereThePageWasLeft)
{
    Visit("first.html");
    TapElement("#jump");
    // A jump within the page adds nothing to the history.
    EXPECT_FALSE(view->CanGoBack());
    const float end = view->Offset().y;
    EXPECT_GT(end, 3000);

    // The link stands inside #end, which the jump has already brought into view, so the page is
    // left at the very offset kept in end.
    TapElement("#next");
    WaitForPage();
    EXPECT_THAT(view->PageText(), HasSubstr("Second page"));

    view->GoBack();
    WaitForPage();
    EXPECT_FLOAT_EQ(view->Offset().y, end);
    EXPECT_TRUE(view->CanGoForward());
}

TEST_F(WebViewTest, LinksOfAMessageSchemeBecomeMessages)
{
    std::vector<WebMessage> messages;
    view->onMessage.Connect(this, [&](const WebMessage& message) { messages.push_back(message); });
    Visit("first.html");
    // This first tap comes before the scheme is added and must yield no message; the single
    // message counted below belongs to the second tap.
    TapElement("#message");
    view->AddMessageScheme("game");
    TapElement("#message");

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].path, "open");
    // The address is decoded in steps: the page turns &amp; into &, the query is split there, and
    // %20 becomes a blank. An argument without a value is kept with an empty one.
    EXPECT_EQ(messages[0].arguments, (std::map<std::string, std::string>{{"url", "a b"}, {"x", ""}}));
}

TEST_F(WebViewTest, FailuresAreReportedAndAStoppedLoadIsSilent)
{
    // A server's error is a finished load that shows the view's own words, not the server's empty answer.
    EXPECT_EQ(Visit("missing.html"), 404);
    EXPECT_THAT(view->PageText(), HasSubstr("No <answer>"));
    for (const char* url : {"", "file:///etc/hostname", "http://127.0.0.1:1/"}) {
        view->Load(url);
        EXPECT_EQ(WaitForPage(), 0) << url;
    }
    EXPECT_THAT(view->PageText(), HasSubstr("No <answer>"));

    view->Load(sandbox.WebUrl("assets/second.html"));
    view->Stop();
    Advance(0.2);
    // The last wait emptied outcome, so either signal from the stopped load would show here.
    EXPECT_FALSE(outcome);
}

} // namespace
} // namespace Engine
