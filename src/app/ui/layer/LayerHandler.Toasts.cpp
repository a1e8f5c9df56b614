#include "app/ui/layer/LayerHandler.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/toast/ToastImageLayer.h"
#include "engine/async/Wait.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/FlowLayout.h"
#include "framework/list/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

namespace {

constexpr int ToastWaitMilliseconds = 1000;
/// How often a toast that shows looks at the screens under it.
constexpr double TitleCheckSeconds = 0.1;
/// A sheet's background at least this opaque hides the words of the screens behind it.
constexpr float OpaqueAlpha = 0.9f;
/// How long the header peeps out above a toast that leaves room for it.
constexpr float ToastHeaderPeepSeconds = 1.5f;
/// A toast that has more to say holds the next one back longer.
constexpr int LongToastWaitMilliseconds = 3000;
/// How soon the oldest toast goes when a newer one of its tag replaces it.
constexpr int ReplacedToastCloseMilliseconds = 300;

/// Icons that keep the size of the toast's icon frame.
bool KeepsFrameSize(ToastType type)
{
    using enum ToastType;
    return type == Toilet || type == Bath || type == Bed || type == Gift || type == Trade || type == BbsMention;
}

/// The card of a row that a node stands in: the nearest panel around it that shows and is smaller than half the
/// screen.
const Node* RowCardOf(const Node& node, float screenHeight)
{
    for (const Node* around = &node; around; around = around->Parent().Get()) {
        const Ref<RectTransform> place = around->Get<RectTransform>();
        const Ref<Panel> panel = around->Get<Panel>();
        if (panel && panel->Fill().a > 0 && place && place->WorldBounds().height < screenHeight / 2)
            return around;
    }
    return nullptr;
}

/// Whether a node lays its children out as rows or cells, as a recycling list, a popup's column of items or a grid of
/// cells does; a row of buttons is none.
bool IsList(const Node& node)
{
    if (node.Get<Trellis::LayoutGroup>())
        return true;
    const Ref<FlowLayout> flow = node.Get<FlowLayout>();
    return flow &&
           (flow->GetArrangement().kind == LayoutKind::Column || flow->GetArrangement().kind == LayoutKind::Grid);
}

/// The card of the list row or cell that a node stands in, where the row's card shows, whatever the list and whether
/// the row lays out its own parts or not; null for other nodes, and for a row that shows no card, such as a list's
/// heading.
const Node* ListRowCardOf(const Node& node, float screenHeight)
{
    const Node* card = RowCardOf(node, screenHeight);
    if (!card)
        return nullptr;
    // A row has another of its size beside it; a recycling list's rows count from the first. A rule between the rows,
    // or a sheet's grip, is no row.
    constexpr float LeastRowShare = 0.02f;
    const auto hasLikeSibling = [&](const Node& row, const Node& list) {
        const Rect bounds = row.Get<RectTransform>()->WorldBounds();
        if (card->Get<RectTransform>()->WorldBounds().height < LeastRowShare * screenHeight)
            return false;
        return std::ranges::any_of(list.Children(), [&](const Ref<Node>& other) {
            const Ref<RectTransform> place = other ? other->Get<RectTransform>() : nullptr;
            return other.Get() != &row && other->IsActiveInHierarchy() && place &&
                   std::abs(place->WorldBounds().height - bounds.height) < 1 &&
                   std::abs(place->WorldBounds().width - bounds.width) < 1;
        });
    };
    for (const Node* around = &node; around; around = around->Parent().Get()) {
        const Node* list = around->Parent().Get();
        if (!list || !(card == around || card->IsWithin(*around)))
            continue;
        if (list->Get<Trellis::LayoutGroup>() || (IsList(*list) && hasLikeSibling(*around, *list)))
            return card;
    }
    return nullptr;
}

/// What a toast leaves in sight on the open screens, and what already hides some of it: each part with how deep its
/// screen lies, a screen in front deeper.
struct ScreenParts {
    struct Part {
        Rect bounds;
        int depth = 0;
    };
    /// Blocks of words, the cards that hold them, the rows and cells of lists, switches, and the part of a screen
    /// above the end of its heading.
    std::vector<Part> inSight;
    /// Panels that hide what lies behind them.
    std::vector<Part> opaque;
    /// Where the headings of screens end, the bottom of each.
    std::vector<Part> headings;
};

/// The card that words stand on: the nearest panel around them that shows and is not about the whole screen.
const Node* CardOf(const Node& node, float screenHeight)
{
    constexpr float CardShare = 0.9f;
    for (const Node* around = &node; around; around = around->Parent().Get()) {
        const Ref<RectTransform> place = around->Get<RectTransform>();
        const Ref<Panel> panel = around->Get<Panel>();
        if (panel && panel->Fill().a > 0 && place && place->WorldBounds().height < CardShare * screenHeight)
            return around;
    }
    return nullptr;
}

/// Whether a screen is a dialog, in front of a curtain that dims what lies behind it: the toast stays off its cards
/// whole, where on another screen it may stand on the blank part of a large card.
enum class Dialog { No, Yes };

/// Adds what a toast leaves in sight on one screen.
void AddPartsOf(Node& screen, int depth, std::optional<float> heading, Dialog dialog, Rect canvas, ScreenParts& parts)
{
    // A card across the whole screen, as a strip under a page's controls, is no card of its words.
    constexpr float StripShare = 0.95f;
    // How thick the edge of a large card counts: a box over it cuts the card.
    constexpr float EdgeThickness = 1;
    std::vector<const Node*> cards;
    const auto addCard = [&](const Node* card) {
        if (!card || std::ranges::find(cards, card) != cards.end())
            return;
        cards.push_back(card);
        const Rect bounds = card->Get<RectTransform>()->WorldBounds();
        if (bounds.width >= StripShare * canvas.width)
            return;
        if (dialog == Dialog::Yes || bounds.height < canvas.height / 2) {
            parts.inSight.push_back({bounds, depth});
            return;
        }
        parts.inSight.push_back({{bounds.x, bounds.y, bounds.width, EdgeThickness}, depth});
        parts.inSight.push_back({{bounds.x, bounds.Max().y - EdgeThickness, bounds.width, EdgeThickness}, depth});
    };
    screen.Visit(
        [&](Node& node) {
            const Ref<RectTransform> place = node.Get<RectTransform>();
            if (!place)
                return;
            const Rect bounds = place->WorldBounds();
            if (const Ref<Text> text = node.Get<Text>(); text && !text->GetText().empty()) {
                parts.inSight.push_back({bounds, depth});
                addCard(CardOf(node, canvas.height));
            }
            const Ref<Panel> panel = node.Get<Panel>();
            if (panel && panel->IsEnabled() && panel->Fill().a * panel->Alpha() >= OpaqueAlpha)
                parts.opaque.push_back({bounds, depth});
            if (panel && panel->Fill().a > 0 && ListRowCardOf(node, canvas.height) == &node)
                addCard(&node);
            if (node.Get<Toggle>())
                parts.inSight.push_back({bounds, depth});
        },
        Search::ActiveOnly);
    if (heading) {
        const Rect above = Rect::FromCorners({canvas.x, *heading}, canvas.Max());
        parts.inSight.push_back({above, depth});
        parts.headings.push_back({above, depth});
    }
}

/// Whether `inner` lies within `outer`, give or take half a unit.
bool Encloses(Rect outer, Rect inner)
{
    constexpr float Slack = 0.5f;
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack && inner.Max().x <= outer.Max().x + Slack &&
           inner.Max().y <= outer.Max().y + Slack;
}

/// Whether a box at `place` would hide any of what is to stay in sight on the screens from `depth` on, where an
/// opaque panel of a screen in front does not hide it already.
bool HidesAnything(Rect place, const ScreenParts& parts, int depth = std::numeric_limits<int>::min())
{
    return std::ranges::any_of(parts.inSight, [&](const ScreenParts::Part& part) {
        const Rect under = part.bounds.Intersection(place);
        return part.depth >= depth && !under.IsEmpty() &&
               std::ranges::none_of(parts.opaque, [&](const ScreenParts::Part& panel) {
                   return panel.depth > part.depth && Encloses(panel.bounds, under);
               });
    });
}

/// The highest edge below which a box that stands at `top` would hide nothing, where it stays above the middle of the
/// screen; none where no such place lies between the things to stay in sight.
std::optional<float> HighestClearPlace(const ToastLayer& toast, Rect top, const ScreenParts& parts, Rect screen)
{
    // Below the heading of the screen in front that it lies on, it goes first: there it need leave whole only that
    // screen and those in front of it, as when a balloon over a sheet has the sheet's own balloon pop up beneath.
    std::optional<ScreenParts::Part> heading;
    for (const ScreenParts::Part& part : parts.headings)
        if (part.bounds.Overlaps(top) && (!heading || part.depth > heading->depth))
            heading = part;
    // A heading is the screen's own word that all above it reads as one, such as a tutorial balloon that grows with
    // its next message: the toast follows it down as far as the screen goes, where the middle of the screen bounds
    // only its walk past the words and rows of a list.
    if (heading) {
        const Rect place = toast.BoxBelow(top, heading->bounds.y);
        if (place.y >= screen.y && !HidesAnything(place, parts, heading->depth))
            return heading->bounds.y;
    }
    std::vector<float> edges;
    for (const ScreenParts::Part& part : parts.inSight)
        if (part.bounds.y < top.Max().y)
            edges.push_back(part.bounds.y);
    std::ranges::sort(edges, std::greater{});
    for (const float edge : edges) {
        const Rect place = toast.BoxBelow(top, edge);
        if (place.y < screen.Center().y)
            break;
        if (!HidesAnything(place, parts))
            return edge;
    }
    return std::nullopt;
}

} // namespace

bool LayerHandler::CreatureLevelEnabled() const
{
    return master && master->Setting().EnablePomletLevel();
}

void LayerHandler::AddToast(ToastType type, std::string message, WithHeader header, float displaySeconds)
{
    if (message.empty() || AlreadyLoading())
        return;
    int wait = ToastWaitMilliseconds;
    if (type == ToastType::NewZodOvodi || type == ToastType::StrainMax) {
        if (!CreatureLevelEnabled())
            return;
        if (type == ToastType::NewZodOvodi)
            wait = LongToastWaitMilliseconds;
    }
    if (type == ToastType::ParkDropReward)
        wait = LongToastWaitMilliseconds;

    AddToastActionToQueue(
        {this, [this, type, message = std::move(message), header,
                displaySeconds] { AddToastInternal(type, message, header, displaySeconds, ToastTag::None).Forget(); }},
        wait, ToastTag::None);
}

void LayerHandler::AddExclusiveToast(ToastType type, std::string message, ToastTag tag, WithHeader header)
{
    if (tag == ToastTag::None) {
        AddToast(type, std::move(message), header);
        return;
    }

    const auto newest = CurrentToasts();
    const bool replacesNewest = !newest.empty() && newest.back()->Tag() == tag;
    for (std::size_t index = currentToasts.size(); index-- > 0;) {
        const Ref<ToastLayer> toast = currentToasts[index];
        if (!toast || toast->Tag() != tag)
            continue;
        // Only the oldest goes at once; a later one stays until its own time is up.
        if (index == 0)
            toast->CloseWithDelay(ReplacedToastCloseMilliseconds);
        currentToasts.erase(currentToasts.begin() + static_cast<std::ptrdiff_t>(index));
    }
    std::erase_if(toastActionQueue, [tag](const ToastActionQueueData& action) { return action.tag == tag; });

    if (replacesNewest) {
        AddToastInternal(type, std::move(message), header, ToastLayer::kDisplayTime, tag).Forget();
        return;
    }
    AddToastActionToQueue(
        {this, [this, type, message = std::move(message), header,
                tag] { AddToastInternal(type, message, header, ToastLayer::kDisplayTime, tag).Forget(); }},
        ToastWaitMilliseconds, tag);
}

void LayerHandler::AddFeatureToast(Callback<Task<Ref<ToastLayer>>()> open)
{
    if (AlreadyLoading())
        return;
    AddToastActionToQueue({this, [this, open] { AddFeatureToastInternal(open).Forget(); }}, LongToastWaitMilliseconds,
                          ToastTag::None);
}

void LayerHandler::AddNewsToasts(Callback<> ask)
{
    if (newsWaiting.empty() && FreeForNews()) {
        AskForNews(ask);
        return;
    }
    newsWaiting.push_back(std::move(ask));
    if (newsWaiting.size() == 1)
        AskForNewsOnceFree().Forget();
}

void LayerHandler::AddNewsToast(ToastType type, std::string message)
{
    AddNewsToasts({this, [this, type, message = std::move(message)] { AddToast(type, message); }});
}

Task<> LayerHandler::AskForNewsOnceFree()
{
    co_await WaitUntil(this, [this] { return FreeForNews(); }, Lifetime());
    for (const Callback<>& ask : std::exchange(newsWaiting, {}))
        AskForNews(ask);
}

bool LayerHandler::FreeForNews() const
{
    // The curtain of a scene that loads stands in front of the toasts.
    const Ref<ISceneHandler> scenes = sceneHandler;
    return newsHeldBack == 0 && !AlreadyLoading() && !(scenes && scenes->IsLoading());
}

Hold LayerHandler::HoldBackNews()
{
    ++newsHeldBack;
    return Hold({this, [this] { --newsHeldBack; }});
}

void LayerHandler::AskForNews(const Callback<>& ask)
{
    const bool asking = std::exchange(askingNews, true);
    ask();
    askingNews = asking;
}

void LayerHandler::AddToastActionToQueue(Callback<> onCreate, int waitTime, ToastTag tag)
{
    toastActionQueue.push_back({std::move(onCreate), waitTime, tag, askingNews});
    if (!toastActionInProgress)
        ProcessToastAction().Forget();
}

Task<> LayerHandler::ProcessToastAction()
{
    // The first action of an idle queue runs inside the call that queued it; each later one after the wait before it.
    while (!toastActionQueue.empty()) {
        toastActionInProgress = true;
        const ToastActionQueueData action = std::move(toastActionQueue.front());
        toastActionQueue.pop_front();
        action.onCreate();
        co_await DelayMilliseconds(action.waitTime, Lifetime());
    }
    toastActionInProgress = false;
}

Task<> LayerHandler::AddToastInternal(ToastType type, std::string message, WithHeader header, float displayTime,
                                      ToastTag tag)
{
    Ref<ToastLayer> toast;
    if (type == ToastType::None) {
        toast = co_await AddLayerOverlappingAsync<ToastLayer>(LayerType::Front, SubLayerType::Toast);
    } else {
        const auto imageToast =
            co_await AddLayerOverlappingAsync<ToastImageLayer>(LayerType::Front, SubLayerType::ToastImage);
        imageToast->SetIcon(getToastIcon(type), getToastColor(type), !KeepsFrameSize(type));
        toast = imageToast;
    }
    toast->Setup(message, displayTime, tag);
    co_await SetupToast(toast, header, {});
}

Task<> LayerHandler::AddFeatureToastInternal(Callback<Task<Ref<ToastLayer>>()> open)
{
    if (const Ref<ToastLayer> toast = co_await open())
        co_await SetupToast(toast, WithHeader::No, {});
}

Task<> LayerHandler::SetupToast(Ref<ToastLayer> toast, WithHeader header, Callback<> close)
{
    currentToasts.emplace_back(toast);
    toast->SetDelegate({this, [this, close](ToastLayer& closing) {
                            std::erase_if(currentToasts, [&](const Weak<ToastLayer>& shown) {
                                return !shown || shown.Get() == &closing;
                            });
                            ArrangeToast();
                            close();
                        }});
    if (header == WithHeader::Yes) {
        const Ref<GlobalHeader> shown = co_await GetGlobalHeaderAsync();
        if (shown)
            shown->PeepHeader(ToastHeaderPeepSeconds);
    }
    // While the status header or a screen's top row of controls shows, a toast sits below it, so that neither covers
    // the other.
    toast->ExpandForHeaderSize(header == WithHeader::Yes || IsTopBarShown());
    FollowScreens(toast).Forget();
    ArrangeToast();
}

Task<> LayerHandler::FollowScreens(Weak<ToastLayer> toast)
{
    // Each screen is looked at once it stands still, and again as long as the toast shows, as when a sheet opens under
    // it, a list's rows come in or a balloon's longer message makes it grow.
    while (toast && !toast->HasBegunClosing()) {
        const ToastLook look = PlaceToastClear(*toast);
        toast->SetPlaceSettled(!look.moved && !look.screensMoving);
        co_await Delay(TitleCheckSeconds, Lifetime());
    }
}

LayerHandler::ToastLook LayerHandler::PlaceToastClear(ToastLayer& toast) const
{
    // The status header and the news ribbon are the toast's own neighbours; it never covers the header, and the
    // ribbon may pass under it.
    const auto isNeighbour = [](const Trellis::SubLayerCore& screen) {
        return dynamic_cast<const ToastLayer*>(&screen) || dynamic_cast<const GlobalHeader*>(&screen) ||
               dynamic_cast<const GlobalTelopBar*>(&screen);
    };
    const Ref<RectTransform> canvas = handler->GetLayerCanvasTransform(LayerType::Front);
    if (!canvas)
        return {};
    const Rect screen = canvas->WorldBounds();
    ToastLook look;
    ScreenParts parts;
    int layerDepth = 0;
    for (const LayerType layer : {LayerType::Back, LayerType::Middle, LayerType::Front}) {
        layerDepth += 1 << 16;
        // The curtain stands right behind the screen that wants it.
        std::optional<int> curtain;
        if (const Ref<RectTransform> layerCanvas = handler->GetLayerCanvasTransform(layer))
            for (const Ref<Node>& child : layerCanvas->GetNode().Children())
                if (child && child->Name() == "curtain" && child->IsActiveInHierarchy())
                    curtain = child->SiblingIndex();
        handler->GetFirst(layer, [&](const Trellis::SubLayerCore& shown) {
            const auto* game = dynamic_cast<const AbstractSubLayer*>(&shown);
            if (isNeighbour(shown))
                return false;
            // A screen still sliding in is looked at once it comes to rest, and one on its way out no more.
            if (game && (game->HasBegunClosing() || !game->IsTransitionFinished())) {
                look.screensMoving = true;
                return false;
            }
            const int index = shown.GetNode().SiblingIndex();
            AddPartsOf(shown.GetNode(), layerDepth + index, game ? game->HeadingBottom() : std::nullopt,
                       curtain && index == *curtain + 1 ? Dialog::Yes : Dialog::No, screen, parts);
            return false;
        });
    }
    // The box may still be sliding in from the side: what counts is where it comes to rest, in the middle.
    const auto centred = [&](Rect box) {
        box.x = screen.Center().x - box.width / 2;
        return box;
    };
    const Rect box = centred(toast.BoxBounds());
    const Rect top = centred(toast.TopBoxBounds());
    // At the top where it hides nothing there; else where it stands while it hides nothing there; else in the highest
    // clear place between what it must leave in sight, above the middle of the screen, as below a title and the
    // heading under it; else at the top again, over the title, since no place below leaves a row whole.
    std::optional<float> below;
    if (HidesAnything(top, parts)) {
        if (!HidesAnything(box, parts))
            return look;
        below = HighestClearPlace(toast, top, parts, screen);
    }
    constexpr float Tolerance = 0.5f;
    if (std::abs((below ? toast.BoxBelow(top, *below) : top).y - box.y) < Tolerance)
        return look;
    toast.PlaceBelow(below);
    look.moved = true;
    return look;
}

bool LayerHandler::IsTopBarShown() const
{
    for (const LayerType layer : {LayerType::Middle, LayerType::Back}) {
        if (const Ref<GlobalHeader> shown = FindScreen(layer, SubLayerType::GlobalHeader).As<GlobalHeader>();
            shown && shown->IsShowHeader() && !shown->HasBegunClosing())
            return true;
        const auto holdsTopBar = [](const Trellis::SubLayerCore& screen) {
            const auto* game = dynamic_cast<const AbstractSubLayer*>(&screen);
            return game && game->HoldsTopBar() && !game->HasBegunClosing();
        };
        if (handler->GetFirst(layer, holdsTopBar))
            return true;
    }
    return false;
}

void LayerHandler::ArrangeToast()
{
    std::erase_if(currentToasts, [](const Weak<ToastLayer>& toast) { return !toast; });
    for (std::size_t index = 0; index < currentToasts.size(); ++index)
        currentToasts[index]->SetTakesTaps(index + 1 == currentToasts.size());
}

std::vector<Ref<ToastLayer>> LayerHandler::CurrentToasts() const
{
    std::vector<Ref<ToastLayer>> shown;
    for (const auto& toast : currentToasts) {
        if (toast)
            shown.emplace_back(toast);
    }
    return shown;
}

void LayerHandler::AddToastScreenBounds(std::vector<Rect>& bounds) const
{
    const Ref<RectTransform> canvas = handler->GetLayerCanvasTransform(LayerType::Front);
    if (!canvas)
        return;
    std::optional<float> middle;
    handler->GetFirst(LayerType::Front, [&](const Trellis::SubLayerCore& screen) {
        const auto* toast = dynamic_cast<const ToastLayer*>(&screen);
        if (!toast)
            return false;
        // The box may still be sliding in from the side: what counts is where it comes to rest, in the middle.
        if (!middle)
            middle = canvas->ScreenBounds().Center().x;
        Rect box = toast->BoxScreenBounds();
        box.x = *middle - box.width / 2;
        bounds.push_back(box);
        return false;
    });
}

void LayerHandler::RemoveAllToasts()
{
    // A scene's load takes the toasts of the scene it leaves, and a screen that holds news back takes them as it takes
    // a picture; news that is told only once and has not shown yet is told in the next scene, or once the screen lets
    // it go, where it would be lost for good.
    if (const Ref<ISceneHandler> scenes = sceneHandler; newsHeldBack > 0 || (scenes && scenes->IsLoading()))
        for (ToastActionQueueData& action : toastActionQueue)
            if (action.news)
                AddNewsToasts({this, [this, action = std::move(action)] {
                                   AddToastActionToQueue(action.onCreate, action.waitTime, action.tag);
                               }});
    toastActionQueue.clear();
    toastActionInProgress = false;
    currentToasts.clear();
    ForceRemoveLayerAsync(LayerType::Front,
                          {SubLayerType::Toast, SubLayerType::ToastImage, SubLayerType::QuestToastLayer})
        .Forget();
}

} // namespace Verant::Pomlet
