/*
 * Runs the web view layers against a local sandbox server and checks page history, loading and
 * failure display, dimming, and where links and the player's data may go. A test adds a layer,
 * starts a page with Setup, waits for it, and then reads the page text or the screen. Faults
 * injected into the server keep a request open, so that short-lived states can be looked at. The
 * last two tests call WebViewDefine directly, without a layer.
 */
#include "support/game/ScreenTest.h"

#include "app/core/WebViewDefine.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/render/Screen.h"
#include "engine/web/WebMessage.h"
#include "engine/web/WebView.h"
#include "sandbox/Server.h"
#include "support/Pixels.h"
#include "support/RecordingDevice.h"

namespace Verant::Pomlet {

namespace {

using testing::HasSubstr;

class WebViewLayerTest : public ScreenTest {
protected:
    template<typename T>
    Ref<T> OpenPage(SubLayerType type, const std::string& page)
    {
        const auto layer = Await(layers->AddLayerAsync<T>(LayerType::Front, type));
        Await(layer->Setup(sandbox.WebUrl("pages/" + page), "ヘルプ"));
        WaitUntilLoaded(*layer);
        return layer;
    }

    void WaitUntilLoaded(const WebViewLayer& layer)
    {
        // Setup can complete while the page is still unanswered, so this polls. Both conditions
        // count: the load has ended and the paw has left the screen.
        RunUntil([&] { return layer.LoadFinish() && !IsShown("loadingImage"); }, "the page");
    }

    bool PageShows(std::string_view part)
    {
        return Find<WebView>("webView")->PageText().find(part) != std::string::npos;
    }

    void TapLink(const std::string& selector)
    {
        // A tap while the page still scrolls only stops it.
        Find<WebView>("webView")->RevealElement(selector);
        Advance(1);
        // The element is looked up a second time because the point found before the scroll settled
        // may no longer be where it is.
        TapAt(Find<WebView>("webView")->RevealElement(selector).value());
    }

    Sandbox::Server sandbox;
};

using WebViewDefineTest = EngineTest;

} // namespace

TEST_F(WebViewLayerTest, TheBackKeyGoesBackThroughThePagesAndThenCloses)
{
    const auto popup = OpenPage<WebViewPopup>(SubLayerType::WebViewPopup, "ja/Howto");
    EXPECT_FALSE(IsShown("backButton"));
    Screenshot("help");
    TapLink("#more");
    RunUntil([&] { return PageShows("ゲームの画面"); }, "the second page");
    EXPECT_TRUE(IsShown("backButton"));

    EXPECT_TRUE(layers->OnBack());
    RunUntil([&] { return PageShows("島のあるきかた"); }, "the first page again");
    EXPECT_TRUE(popup);
    // No history is left on the first page, so this second back closes the popup; the Ref then
    // tests false, which is how the closing is seen.
    layers->OnBack();
    Advance(0.5);
    EXPECT_FALSE(popup);
}

// The popup dims the game around its card; the full page covers the screen and dims nothing, also while it slides in.
TEST_F(WebViewLayerTest, OnlyThePopupDimsTheGameBehindIt)
{
    const auto popup = OpenPage<WebViewPopup>(SubLayerType::WebViewPopup, "ja/Howto");
    EXPECT_TRUE(IsShown("curtain"));
    popup->Close();
    Advance(0.5);
    EXPECT_FALSE(IsShown("curtain"));

    const auto page = Await(layers->AddLayerAsync<WebViewStretch>(LayerType::Front, SubLayerType::WebViewStretch));
    EXPECT_FALSE(IsShown("curtain"));
    Await(page->Setup(sandbox.WebUrl("pages/ja/Howto"), "ヘルプ"));
    WaitUntilLoaded(*page);
    EXPECT_FALSE(IsShown("curtain"));
}

TEST_F(WebViewLayerTest, TheLoadingPawHopsUntilAPageOrTheWordsForOneThatDidNotAnswerAndAgainOnAReload)
{
    // The paw's pixels on the screen, the colour of its picture.
    const auto pawPixels = [&] {
        const Bitmap shown = Screen::Capture();
        const Rect box = BoundsOf("loadingImage");
        int paw = 0;
        // Floor and ceil take in pixels the box only partly covers: 10.4 to 12.2 gives columns 10,
        // 11 and 12. Rows of the bitmap run the other way from the box's y, so in a capture 100
        // pixels high y 10 reads row 89.
        for (int y = FloorToInt(box.y); y < CeilToInt(box.Max().y); ++y) {
            for (int x = FloorToInt(box.x); x < CeilToInt(box.Max().x); ++x)
                paw += testing::Matches(IsColor("#E6BF6C", 6))(shown.At(x, shown.Height() - 1 - y)) ? 1 : 0;
        }
        return paw;
    };
    // The held fault leaves the request open until Release and only then drops it, so one fault
    // gives both the loading state and the failure.
    sandbox.Inject("/pages/en/Contact", Sandbox::Fault::Drop().Held());
    const auto page = Await(layers->AddLayerAsync<WebViewStretch>(LayerType::Front, SubLayerType::WebViewStretch));
    Await(page->Setup(sandbox.WebUrl("pages/en/Contact"), "Contact us"));
    Advance(0.2);
    Screenshot("loading");
    EXPECT_GT(pawPixels(), 300) << "while nothing answers, the paw hops on the empty page";

    sandbox.Release();
    RunUntil([&] { return PageShows("しばらくしてから"); }, "the words of a page that did not answer");
    Advance(0.2);
    Screenshot("unanswered");
    EXPECT_FALSE(IsShown("loadingImage")) << "the paw stops once the view has said that the page cannot be shown";

    // Hold without Drop only delays: after Release the page is served and its text appears.
    sandbox.Inject("/pages/en/Contact", Sandbox::Fault::Hold());
    Tap("reloadButton");
    Advance(0.2);
    Screenshot("reloading");
    EXPECT_FALSE(PageShows("しばらくしてから"));
    EXPECT_GT(pawPixels(), 300) << "the paw hops again while the page is asked for again";

    sandbox.Release();
    WaitUntilLoaded(*page);
    EXPECT_TRUE(PageShows("Contact"));
}

TEST_F(WebViewLayerTest, APageOpensOnlyWebAddressesInTheBrowserWithTheNameEncoded)
{
    const auto page = OpenPage<WebViewPopup>(SubLayerType::WebViewPopup, "en/Howto");
    page->SetClientEnvironment("AB12", "Momo & Kiki ♪");
    TapLink("#support");
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "mailto:x@y", "https://a.example/ok"}) {
        WebViewDefine::ParseWebViewMessage(WebMessage::Parse(std::string("webview://open?url=") + url), "", "");
    }
    AllowError("no web address");
    // The space becomes +, the & becomes %26 so that it cannot end the name parameter, and the
    // note becomes its three UTF-8 bytes.
    EXPECT_THAT(
        device.browser.opened,
        testing::ElementsAre(sandbox.WebUrl("pages/en/Contact?name=Momo+%26+Kiki+%E2%99%AA"), "https://a.example/ok"));
}

TEST_F(WebViewLayerTest, TheFullPageHandsThePlayersDataOnlyToItsOwnSite)
{
    std::vector<std::string> scripts;
    const auto page = Await(layers->AddLayerAsync<WebViewStretch>(LayerType::Front, SubLayerType::WebViewStretch));
    // Connected before Setup, because the script is requested while the page loads and a later
    // listener would miss it.
    Find<WebView>("webView")->onScriptRequested.Connect(this,
                                                        [&](const std::string& script) { scripts.push_back(script); });
    page->SetClientEnvironment("AB12", "Mo'mo");
    Await(page->Setup(sandbox.WebUrl("pages/zh-TW/Howto"), "說明", false, "", {}, true));
    WaitUntilLoaded(*page);
    Screenshot("stretch");
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_THAT(scripts[0], HasSubstr(R"("nickname": "Mo\'mo")"));

    // The same page on another host of this machine is another site.
    const std::string elsewhere = sandbox.WebUrl("pages/en/Guideline");
    // Swaps the nine characters of the numeric loopback address for a host name, so server and
    // port stay the same and only the host differs.
    Find<WebView>("webView")->Load(std::string(elsewhere).replace(elsewhere.find("127.0.0.1"), 9, "localhost"));
    RunUntil([&] { return PageShows("Content Usage"); }, "the other site");
    EXPECT_EQ(scripts.size(), 1u);
    EXPECT_TRUE(page->LoadFinish());
}

TEST_F(WebViewDefineTest, TheFormScriptKeepsEveryTextOneValue)
{
    const std::string script = WebViewDefine::GetSetFormValText("C0DE", "a\\b'c\"d\ne</script>");
    // The text is escaped twice, first for JSON and then for the single-quoted script string: a
    // backslash becomes two and then four, a newline becomes \n and then \\n, while ' needs only
    // the second step.
    EXPECT_THAT(script, testing::StartsWith(
                            R"(setFormVal('{"mycode": "C0DE", "nickname": "a\\\\b\'c\\"d\\ne</script>", "appid": )"));
    EXPECT_THAT(script, HasSubstr(R"("versioncode": 100, "os": )"));
    EXPECT_THAT(script, testing::EndsWith("}');"));
}

TEST_F(WebViewDefineTest, AddressesAreFilledDecodedAndTheirOriginsFound)
{
    EXPECT_EQ(WebViewDefine::ReplaceMyCodeAndNickName("x?c=[mycode_value]&n=[username_value]&m=[mycode_value]", "AB",
                                                      "モモ 1"),
              "x?c=AB&n=%E3%83%A2%E3%83%A2+1&m=AB");
    // Decoding is a single pass: &amp;amp; ends as &amp; and is not decoded again to &.
    EXPECT_EQ(WebViewDefine::HtmlDecode("a&amp;b&lt;c&#39;&amp;amp;"), "a&b<c'&amp;");
    // Scheme and host are lowered and the port kept, while path, query and fragment fall away.
    EXPECT_EQ(WebViewDefine::OriginOf("HTTPS://Pomlet.example:8443/help?x#y"), "https://pomlet.example:8443");
    EXPECT_EQ(WebViewDefine::OriginOf("javascript:alert(1)"), "");

    std::vector<std::string> parameters;
    const WebViewDefine::SchemeHandler collect{this,
                                               [&](const std::string& parameter) { parameters.push_back(parameter); }};
    for (const char* raw : {"webview://scheme?param=", "webview://scheme?param=shop/1", "webview://close?param=x"})
        WebViewDefine::ParseWebViewMessage(WebMessage::Parse(raw), "", "", collect);
    // The empty param and the close message do not reach the handler.
    EXPECT_THAT(parameters, testing::ElementsAre("shop/1"));
}

} // namespace Verant::Pomlet
