#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/web/WebMessage.h"

#include <set>
#include <string>
#include <vector>

namespace Engine {

class WebPage;

/// Shows web pages in its rectangle: `<WebView id="webView" grow="1"/>`. It loads http and https pages with their style
/// sheets and pictures, scrolls, follows links and keeps a history. It runs no scripts. Until its first page, or the
/// words it shows in place of one, it draws nothing; from then on it lies over its siblings, wherever it stands among
/// them.
class WebView : public ScrollView {
public:
    /// Links of this scheme are messages, as are those of any scheme that is added.
    static constexpr std::string_view DefaultScheme = "webview";

    void Show() { SetPageShown(true); }
    void Hide() { SetPageShown(false); }
    void SetShowsScrollBar(bool shows);
    void AddMessageScheme(std::string_view scheme);
    /// Forgets the style sheets and pictures that all web views have loaded.
    static void ClearCache();

    /// Goes to a page, which becomes the newest of the history.
    void Load(std::string url);
    /// Gives up the page that is loading, without a notice.
    void Stop() { loading.Cancel(); }
    /// Loads the current page again, drawing nothing until it answers.
    void Reload();
    bool CanGoBack() const { return current > 0; }
    bool CanGoForward() const { return current + 1 < std::ssize(history); }
    void GoBack();
    void GoForward();

    /// The address of the current page, after any redirect; empty before the first.
    std::string Url() const { return history.empty() ? "" : history[current].url; }
    /// The text of the page that is shown.
    std::string PageText() const;
    /// Scrolls to the first element that a CSS selector finds and gives its centre on the screen.
    std::optional<Vec2> RevealElement(const std::string& selector);

    /// Asks for a script to be run in the page, and tells whether it was: on the desktop, never.
    Task<bool> RunScript(std::string script);

    void Describe(Fields& fields) override;

    Signal<const std::string&> onPageStarted;
    /// With the HTTP status and the address that answered; after a page error, with 0 and the address asked for, once
    /// the view shows its own words in place of the page.
    Signal<int, const std::string&> onPageFinished;
    /// No answer came; with an `HttpResult` as its code, and the reason. A finished page follows.
    Signal<int, const std::string&> onPageError;
    Signal<const WebMessage&> onMessage;
    /// The page has a link to "javascript:window.close()", and that was tapped.
    Signal<> onCloseRequested;
    /// What `RunScript` was given.
    Signal<const std::string&> onScriptRequested;

private:
    struct Visit {
        std::string url;
        /// How far the page was scrolled when it was left.
        std::optional<float> offset;
    };

    WebPage& Page();
    void SetPageShown(bool shown);
    void CoverSiblings();
    void Follow(const std::string& link);
    void LeavePage();
    void Revisit(int index);
    Task<> Open(CancellationToken token);
    Task<> Present(std::string html, std::string url, CancellationToken token);
    void RevealFragment(const std::string& url);

    /// Shown, translated, in place of a page that did not answer.
    std::string errorText;

    Ref<WebPage> page;
    std::set<std::string> messageSchemes{std::string(DefaultScheme)};
    std::vector<Visit> history;
    int current = -1;
    CancellationSource loading;
};

} // namespace Engine
