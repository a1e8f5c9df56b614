#pragma once

#include "app/core/ExternalUrl.h"
#include "app/core/layer/BottomSheetLayer.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <string>

namespace Engine {
class Text;
class WebView;
struct WebMessage;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// The base of the screens that show a page of the game's web site inside the game, with its title, a close button,
/// and the page's history where the template has buttons for it. Open a `WebViewPopup` or a `WebViewStretch`:
///
///     const auto page = co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front,
///     SubLayerType::WebViewPopup); co_await page->Setup(ExternalUrlPage::Howto);
///
/// A page talks to the game by linking to "webview://open?url=..." (shown in the player's browser).
class WebViewLayer : public BottomSheetLayer {
public:
    /// A configured page; `Unknown` closes the screen.
    Task<> Setup(ExternalUrlPage page, bool cleanCache = false, std::string scheme = {}, Callback<> onCloseAction = {});
    /// Ends once the screen has opened; the page goes on loading.
    Task<> Setup(std::string url, std::string title, bool cleanCache = false, std::string scheme = {},
                 Callback<> onCloseAction = {});
    /// The player's code and name, for the placeholders of the addresses that a page opens.
    void SetClientEnvironment(std::string playerCode, std::string playerName);

    bool LoadFinish() const { return loadFinish; }

    void Describe(Fields& fields) override;

protected:
    /// A page over the whole screen has nothing to dim; the popup dims the game around it.
    bool UseCurtain() const override { return false; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;

    virtual void OnPageStarted(const std::string& url);
    virtual void OnPageFinished(int statusCode, const std::string& url);
    void OnMessage(const WebMessage& message);
    void ShowLoaded();
    void Reload();

    Ref<WebView> webView;
    Ref<Node> loadingImage;
    Ref<Text> headerLabel;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> backButton;
    Ref<Q7Button> forwardButton;
    Ref<Q7Button> reloadButton;

    std::string mycode;
    std::string nickname;
    /// Where the page that `Setup` was given comes from.
    std::string origin;

private:
    bool loadFinish = false;
    Callback<> onClose;
    SubscriptionGroup notices;
};

/// A web page in a popup over the dimmed screen.
class WebViewPopup : public WebViewLayer {
public:
    void Describe(Fields& fields) override;

    Signal<bool> onToggleChecked;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    void OnPageStarted(const std::string& url) override;
    void OnPageFinished(int statusCode, const std::string& url) override;

private:
    void ShowBackButton();

    Ref<Node> notDisplayToggle;
};

/// A web page over the whole screen. It may hand the page the player's and the device's data, which a form of the
/// site fills itself with; only a page of the site that `Setup` named receives them.
class WebViewStretch : public WebViewLayer {
public:
    Task<> Setup(ExternalUrlPage page, bool cleanCache, std::string scheme, Callback<> onCloseAction,
                 bool sendEnvironmentToPage);
    Task<> Setup(std::string url, std::string title, bool cleanCache, std::string scheme, Callback<> onCloseAction,
                 bool sendEnvironmentToPage);
    using WebViewLayer::Setup;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnPageStarted(const std::string& url) override;
    void OnPageFinished(int statusCode, const std::string& url) override;

private:
    void UpdateHistoryButtons();
    Task<> SendEnvironment(int statusCode, std::string url);

    bool sendEnvironment = false;
};

} // namespace Verant::Pomlet
