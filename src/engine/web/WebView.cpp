#include "engine/web/WebView.h"

#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/net/Fetch.h"
#include "engine/net/Url.h"
#include "engine/scene/Fields.h"
#include "engine/text/TextLanguage.h"
#include "engine/ui/InFront.h"
#include "engine/web/WebDocument.h"
#include "engine/web/WebPage.h"

namespace Engine {

REGISTER_COMPONENT(WebView);

namespace {

constexpr double TimeoutSeconds = 20;
constexpr std::size_t LargestFile = std::size_t{8} << 20;
constexpr std::size_t CacheBytes = std::size_t{32} << 20;
/// A page names style sheets, which name more sheets and pictures; the chain is followed this far.
constexpr int ResourceRounds = 3;
constexpr std::size_t MostResourcesInRound = 64;

struct ResourceCache {
    WebResources contents;
    std::size_t bytes = 0;
};

HttpRequest RequestFor(std::string url)
{
    return {.url = std::move(url),
            .headers = {{"Accept-Language", TextLanguage::Code()}},
            .timeoutSeconds = TimeoutSeconds,
            .maxBodyBytes = LargestFile};
}

/// Empty if it cannot be loaded.
Task<std::string> LoadResource(std::string url, CancellationToken token)
{
    ResourceCache& cache = Global<ResourceCache>();
    if (const auto cached = cache.contents.find(url); cached != cache.contents.end())
        co_return cached->second;

    const HttpResponse response = co_await Fetch(RequestFor(url), token);
    if (!response.Succeeded())
        co_return "";
    if (cache.bytes + response.body.size() > CacheBytes)
        cache = {};
    cache.bytes += response.body.size();
    co_return cache.contents[url] = response.body;
}

std::string WithoutFragment(const std::string& url)
{
    return url.substr(0, url.find('#'));
}

std::string ErrorPage(const std::string& text)
{
    return Format(R"(<body style="margin: 96px 24px; text-align: center; color: #777">)"
                  R"(<div style="font-size: 48px">📡</div><p>{0}</p></body>)",
                  ReplaceAll(ReplaceAll(ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), "\n", "<br>"));
}

} // namespace

void WebView::SetShowsScrollBar(bool shows)
{
    Page().SetShowsScrollBar(shows);
}

void WebView::AddMessageScheme(std::string_view scheme)
{
    messageSchemes.insert(ToLower(scheme));
}

void WebView::ClearCache()
{
    Global<ResourceCache>() = {};
}

void WebView::Load(std::string url)
{
    LeavePage();
    history.resize(++current);
    history.push_back({std::move(url), std::nullopt});
    Open(loading.Restart(Lifetime())).Forget();
}

void WebView::Reload()
{
    if (history.empty())
        return;
    // A reload starts the page over: until it answers again the view draws nothing, and what lies beside it, such as
    // a loading picture, shows.
    Page().Show(nullptr);
    CoverSiblings();
    Revisit(current);
}

void WebView::GoBack()
{
    if (CanGoBack())
        Revisit(current - 1);
}

void WebView::GoForward()
{
    if (CanGoForward())
        Revisit(current + 1);
}

std::string WebView::PageText() const
{
    return page && page->Document() ? page->Document()->PlainText() : "";
}

std::optional<Vec2> WebView::RevealElement(const std::string& selector)
{
    const auto box = Page().Document() ? page->Document()->Find(selector) : std::nullopt;
    if (!box)
        return std::nullopt;
    StopMovement();
    SetOffset({0, box->y * WebPage::Density});
    return page->Rectangle().LocalToScreen(page->PageToLocal(box->Center()));
}

Task<bool> WebView::RunScript(std::string script)
{
    // The script is left out of the log, as it can hold the player's data.
    Log::Info("The web view runs no scripts; one for {0} is skipped.", Url());
    onScriptRequested.Emit(script);
    co_return false;
}

void WebView::Describe(Fields& fields)
{
    ScrollView::Describe(fields);
    FIELDS(errorText);
}

WebPage& WebView::Page()
{
    if (!page) {
        page = Node::Create("page", GetNode())->Add<WebPage>();
        page->onLink.Connect(this, &WebView::Follow);
        Rectangle().onResized.Connect(this, [this] { page->SetWindowSize(Rectangle().Size()); });
    }
    return *page;
}

void WebView::SetPageShown(bool shown)
{
    Page().SetActive(shown);
    CoverSiblings();
}

void WebView::CoverSiblings()
{
    // As a phone's own web view lies over the game's pictures, so a page, once there is one, covers those beside it,
    // such as a loading picture; before it there is nothing to cover them with.
    const bool covers = page->IsActiveSelf() && page->Document();
    if (const auto inFront = Get<InFront>())
        inFront->SetEnabled(covers);
    else if (covers)
        GetNode().Add<InFront>();
}

void WebView::Follow(const std::string& link)
{
    if (const WebMessage message = WebMessage::Parse(link); messageSchemes.contains(message.scheme))
        onMessage.Emit(message);
    else if (link.starts_with("javascript:window.close()"))
        onCloseRequested.Emit();
    else if (!IsWebUrl(link))
        Log::Info("The web view does not follow links of the scheme \"{0}\".", message.scheme);
    else if (Contains(link, "#") && WithoutFragment(link) == WithoutFragment(Url()))
        RevealFragment(link);
    else
        Load(link);
}

void WebView::LeavePage()
{
    if (!history.empty())
        history[current].offset = Offset().y;
}

void WebView::Revisit(int index)
{
    LeavePage();
    current = index;
    Open(loading.Restart(Lifetime())).Forget();
}

Task<> WebView::Open(CancellationToken token)
{
    const Visit visit = history[current];
    onPageStarted.Emit(visit.url);
    const HttpResponse response = co_await Fetch(RequestFor(visit.url), token);
    const bool isAnswered = response.Succeeded() || response.result == HttpResult::ProtocolError;
    // As a phone's web view finishes its own page of a failure, so the view's words in place of a page that did not
    // answer are a finished page too, and whoever waits for one stops waiting.
    if (!isAnswered) {
        co_await Present(ErrorPage(TextLanguage::Translate(errorText)), visit.url, token);
        onPageError.Emit(static_cast<int>(response.result), response.error);
        onPageFinished.Emit(response.status, visit.url);
        co_return;
    }
    // A server that answers with an error has no page to show: its own words, often none, are no page of the game's.
    if (!response.Succeeded()) {
        co_await Present(ErrorPage(TextLanguage::Translate(errorText)), visit.url, token);
        onPageFinished.Emit(response.status, response.url);
        co_return;
    }

    co_await Present(response.body, response.url, token);
    history[current].url = response.url;
    if (visit.offset)
        SetOffset({0, *visit.offset});
    else
        RevealFragment(visit.url);
    onPageFinished.Emit(response.status, response.url);
}

Task<> WebView::Present(std::string html, std::string url, CancellationToken token)
{
    WebResources resources;
    const auto parse = [&] { return WebDocument::Parse(html, url, resources, Rectangle().Size() / WebPage::Density); };
    auto document = parse();
    for (int round = 0; round < ResourceRounds && !document->MissingResources().empty(); ++round) {
        std::vector<std::string> missing = document->MissingResources();
        missing.resize(std::min(missing.size(), MostResourcesInRound));
        std::vector<Task<std::string>> loads;
        loads.reserve(missing.size());
        for (const std::string& address : missing)
            loads.push_back(LoadResource(address, token));
        const std::vector<std::string> contents = co_await WhenAll(std::move(loads));
        for (std::size_t index = 0; index < missing.size(); ++index)
            resources[missing[index]] = contents[index];
        document = parse();
    }

    token.ThrowIfCancelled();
    Page().SetWindowSize(Rectangle().Size());
    page->Show(std::move(document));
    CoverSiblings();
    StopMovement();
    ScrollToTop();
}

void WebView::RevealFragment(const std::string& url)
{
    const std::size_t mark = url.find('#');
    const std::string name = mark == url.npos ? "" : UrlDecode(url.substr(mark + 1));
    if (!name.empty() && !RevealElement(Format("[id=\"{0}\"]", name)))
        RevealElement(Format("a[name=\"{0}\"]", name));
}

} // namespace Engine
