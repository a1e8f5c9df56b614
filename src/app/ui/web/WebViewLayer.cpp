/*
 * Shows web pages inside the game and keeps the loading picture and the history buttons in step
 * with the page. `Setup` loads an address; from then on the view's signals, connected in `OnOpen`,
 * drive the screen until `OnClose` drops them. A finished page goes through the virtual
 * `OnPageFinished` to `ShowLoaded`, which ends the loading state. `loadFinish` links that path
 * with `Setup` and `Reload`. The popup and the full-screen variant override the page hooks to
 * refresh their buttons, and their finished hooks still lead to the base one, without which the
 * loading picture would stay.
 */
#include "app/ui/web/WebViewLayer.h"

#include "app/core/WebViewDefine.h"
#include "app/sound/Volume.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/web/WebMessage.h"
#include "engine/web/WebView.h"

namespace Verant::Pomlet {

namespace {

// `WebViewStretch` mutes and unmutes with this one list, so closing restores the same sounds that
// opening silenced.
const std::vector<Volume::Type> PageMutedSounds = {Volume::Type::CharacterSe, Volume::Type::Voice};

// The history buttons are optional in the template, so a null button is passed over here rather
// than at each caller.
void SetPressable(const Ref<Q7Button>& button, bool pressable)
{
    if (button)
        SetSwitchedOn(*button, pressable);
}

} // namespace

REGISTER_COMPONENT(WebViewLayer);
REGISTER_COMPONENT(WebViewPopup);
REGISTER_COMPONENT(WebViewStretch);

void WebViewLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(webView, loadingImage, headerLabel, closeButton);
    OPTIONAL_FIELDS(backButton, forwardButton, reloadButton);
}

// The signals are connected before the base opening is awaited, so a page that starts or finishes
// while the screen is still moving in is noticed.
Task<> WebViewLayer::OnOpen()
{
    loadingImage->SetActive(false);
    webView->SetShowsScrollBar(true);
    webView->Show();
    notices.Add(webView->onPageStarted.Connect(this, &WebViewLayer::OnPageStarted));
    notices.Add(webView->onPageFinished.Connect(this, &WebViewLayer::OnPageFinished));
    notices.Add(webView->onMessage.Connect(this, &WebViewLayer::OnMessage));
    // The view then shows its own words in place of the page, as a finished page; the player reloads or closes.
    notices.Add(webView->onPageError.Connect(this, [](int code, const std::string& reason) {
        Log::Warning("[WebView] a page did not load: {0} {1}", code, reason);
    }));
    notices.Add(webView->onCloseRequested.Connect(this, [this] { Close(); }));

    if (backButton)
        backButton->OnClick(this, [this] { webView->GoBack(); });
    if (forwardButton)
        forwardButton->OnClick(this, [this] { webView->GoForward(); });
    if (reloadButton)
        reloadButton->OnClick(this, [this] { Reload(); });
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> WebViewLayer::Setup(ExternalUrlPage page, bool cleanCache, std::string scheme, Callback<> onCloseAction)
{
    // This returns before the other overload runs: no address is loaded and `onCloseAction` is not
    // stored.
    if (page == ExternalUrlPage::Unknown) {
        Close();
        co_return;
    }
    co_await Setup(ExternalUrl::GetURL(page), ExternalUrl::GetTitle(page), cleanCache, std::move(scheme),
                   std::move(onCloseAction));
}

Task<> WebViewLayer::Setup(std::string url, std::string title, bool cleanCache, std::string scheme,
                           Callback<> onCloseAction)
{
    onClose = std::move(onCloseAction);
    if (cleanCache)
        WebView::ClearCache();
    if (!scheme.empty())
        webView->AddMessageScheme(scheme);
    // The origin and the message scheme are set before the load begins, because the handlers of
    // the page's events and messages depend on them.
    origin = WebViewDefine::OriginOf(url);
    webView->Load(url);
    webView->Show();
    headerLabel->SetText(title);

    // The loading picture waits for the opening transition. A page that finishes during it has
    // already set `loadFinish`, so the picture never flashes up for a quick page. The screen can
    // also be destroyed while this waits, hence the check in the loop and again after it.
    while (!IsTransitionFinished() && !IsDestroyed())
        co_await NextFrame();
    if (!IsDestroyed() && !loadFinish)
        loadingImage->SetActive(true);
}

// Both values are read when a message arrives or a form is filled, not at `Setup`; until this is
// called they are empty strings.
void WebViewLayer::SetClientEnvironment(std::string playerCode, std::string playerName)
{
    mycode = std::move(playerCode);
    nickname = std::move(playerName);
}

void WebViewLayer::OnPageStarted(const std::string&) {}

void WebViewLayer::OnPageFinished(int, const std::string&)
{
    ShowLoaded();
}

void WebViewLayer::Reload()
{
    // The view draws nothing while the page loads again, so the paw hops on the empty view until it has a page.
    loadFinish = false;
    webView->Reload();
    loadingImage->SetActive(true);
}

void WebViewLayer::ShowLoaded()
{
    loadFinish = true;
    loadingImage->SetActive(false);
}

void WebViewLayer::OnMessage(const WebMessage& message)
{
    WebViewDefine::ParseWebViewMessage(message, mycode, nickname);
}

// Back first walks through the page's history and closes the screen once there is none left. A tap
// on the curtain does neither, and nothing happens while a transition runs.
void WebViewLayer::OnBack(BackReason reason)
{
    if (reason == BackReason::Curtain || !IsTransitionFinished())
        return;
    if (webView->CanGoBack())
        webView->GoBack();
    else
        Close();
}

// The view is stopped and the signals are dropped before the base close is awaited, so no page
// event reaches this screen while it moves out.
Task<> WebViewLayer::OnClose(CloseMode mode)
{
    loadingImage->SetActive(false);
    webView->Stop();
    webView->Hide();
    notices.Clear();
    // The callback is taken out of the member before it runs, so it can run only once, and it runs
    // before the closing transition rather than after it.
    std::exchange(onClose, {})();
    co_await AbstractSubLayer::OnClose(mode);
}

void WebViewPopup::Describe(Fields& fields)
{
    WebViewLayer::Describe(fields);
    OPTIONAL_FIELDS(notDisplayToggle);
}

// The toggle's node and the back button start hidden. The back button appears when a page event
// finds history to go back to; nothing here shows the toggle again.
Task<> WebViewPopup::OnOpen()
{
    if (notDisplayToggle) {
        notDisplayToggle->SetActive(false);
        if (const auto toggle = notDisplayToggle->Get<Toggle>())
            toggle->OnValueChanged(this, [this](bool on) { onToggleChecked.Emit(on); });
    }
    if (backButton)
        backButton->SetActive(false);
    co_await WebViewLayer::OnOpen();
}

// Called at both the start and the end of a page, since the history can differ between the two.
void WebViewPopup::ShowBackButton()
{
    if (backButton)
        backButton->SetActive(webView->CanGoBack());
}

void WebViewPopup::OnPageStarted(const std::string&)
{
    ShowBackButton();
}

void WebViewPopup::OnPageFinished(int statusCode, const std::string& url)
{
    ShowBackButton();
    WebViewLayer::OnPageFinished(statusCode, url);
}

Task<> WebViewStretch::Setup(ExternalUrlPage page, bool cleanCache, std::string scheme, Callback<> onCloseAction,
                             bool sendEnvironmentToPage)
{
    sendEnvironment = sendEnvironmentToPage;
    co_await WebViewLayer::Setup(page, cleanCache, std::move(scheme), std::move(onCloseAction));
}

Task<> WebViewStretch::Setup(std::string url, std::string title, bool cleanCache, std::string scheme,
                             Callback<> onCloseAction, bool sendEnvironmentToPage)
{
    sendEnvironment = sendEnvironmentToPage;
    co_await WebViewLayer::Setup(std::move(url), std::move(title), cleanCache, std::move(scheme),
                                 std::move(onCloseAction));
}

// The header and footer are stretched into the safe area and the history buttons switched off
// before the base opens the screen, so the first frames already look right. Unlike in the popup,
// the buttons stay visible and are only made unpressable.
Task<> WebViewStretch::OnOpen()
{
    SetMute(true, PageMutedSounds);
    if (const Ref<Node> header = GetNode().Find("header"))
        SafeAreaExpansionTop(*header->Get<RectTransform>());
    if (const Ref<Node> footer = GetNode().Find("footer"))
        SafeAreaExpansionBottom(*footer->Get<RectTransform>());
    SetPressable(backButton, false);
    SetPressable(forwardButton, false);
    co_await WebViewLayer::OnOpen();
}

// Lifts the mute set in `OnOpen`; the sounds return as the closing begins, not when it ends.
Task<> WebViewStretch::OnClose(CloseMode mode)
{
    SetMute(false, PageMutedSounds);
    co_await WebViewLayer::OnClose(mode);
}

void WebViewStretch::UpdateHistoryButtons()
{
    SetPressable(backButton, webView->CanGoBack());
    SetPressable(forwardButton, webView->CanGoForward());
}

void WebViewStretch::OnPageStarted(const std::string&)
{
    UpdateHistoryButtons();
}

// When data are sent, the base handler is left to `SendEnvironment`, so the loading picture stays
// until the form has been filled. Otherwise the page counts as loaded at once. An empty `origin`
// matches nothing, even if the finished address yields an empty one too.
void WebViewStretch::OnPageFinished(int statusCode, const std::string& url)
{
    UpdateHistoryButtons();
    // The player's data go only to the site that the screen was opened for, not to pages that its links lead to.
    if (sendEnvironment && !origin.empty() && WebViewDefine::OriginOf(url) == origin)
        SendEnvironment(statusCode, url).Forget();
    else
        WebViewLayer::OnPageFinished(statusCode, url);
}

// `url` is taken by value because the caller does not wait: its reference may be gone when the
// script answers.
Task<> WebViewStretch::SendEnvironment(int statusCode, std::string url)
{
    // The page may not have the function, and the desktop runs no scripts: the answer changes nothing.
    co_await webView->RunScript(WebViewDefine::GetSetFormValText(mycode, nickname));
    // The screen may have been closed while the script ran. The base handler is named explicitly,
    // since a virtual call would come back to the override above and send the data again.
    if (!IsDestroyed())
        WebViewLayer::OnPageFinished(statusCode, url);
}

} // namespace Verant::Pomlet
