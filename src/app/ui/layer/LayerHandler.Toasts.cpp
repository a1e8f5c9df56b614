#include "app/ui/layer/LayerHandler.h"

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
#include "framework/list/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace Verant::Pomlet {

namespace {

constexpr int ToastWaitMilliseconds = 1000;
/// How often a toast that shows looks for the titles of screens opened under it.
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

/// A block of words on a screen, and the card that holds it: the nearest panel around it smaller than the screen.
struct Words {
    Rect bounds;
    const Node* node = nullptr;
    const Node* card = nullptr;
};

const Node* CardOf(const Node& node, float screenHeight)
{
    constexpr float CardShare = 0.9f;
    for (const Node* around = &node; around; around = around->Parent().Get()) {
        const Ref<RectTransform> place = around->Get<RectTransform>();
        if (around->Get<Panel>() && place && place->WorldBounds().height < CardShare * screenHeight)
            return around;
    }
    return nullptr;
}

/// Where a box must end to cover none of the words that it would cover where it stands. The words of a card, such
/// as a dialog's, go with its title: the box that would cover the title moves below the card's last words under it.
std::optional<float> LowestWordsUnder(Rect box, const std::vector<Words>& words)
{
    std::optional<float> lowest;
    std::vector<const Node*> cards;
    for (bool moved = true; moved;) {
        moved = false;
        Rect below = box;
        if (lowest)
            below.y = std::min(box.y, *lowest - box.height);
        for (const Words& word : words) {
            const bool inCardAlready =
                std::ranges::any_of(cards, [&](const Node* card) { return word.node->IsWithin(*card); });
            if (!word.bounds.Overlaps(lowest && !inCardAlready ? box : below) || (lowest && word.bounds.y >= *lowest))
                continue;
            lowest = word.bounds.y;
            if (word.card && !inCardAlready)
                cards.push_back(word.card);
            moved = true;
        }
    }
    return lowest;
}

/// The card that a row's words stand on: the nearest panel around them that shows and is smaller than the screen.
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

/// The card of the list row that words stand on, where they are in a cell of a recycling list whose card shows; null
/// for other words, and for a row that shows no card, such as a list's heading.
const Node* ListRowCardOf(const Node& node, float screenHeight)
{
    for (const Node* around = &node; around; around = around->Parent().Get()) {
        const Node* list = around->Parent().Get();
        if (!list || !list->Get<Trellis::LayoutGroup>())
            continue;
        const Node* card = RowCardOf(node, screenHeight);
        return card && (card == around || card->IsWithin(*around)) ? card : nullptr;
    }
    return nullptr;
}

/// Where a box must end to clear the rows whose words it covers: below the card of each row, or, with `Cards::No` or
/// for words on no card, below the words.
enum class Cards { Yes, No };
std::optional<float> LowestRowsUnder(Rect box, const std::vector<Words>& words, Cards cards, float screenHeight)
{
    std::optional<float> lowest;
    for (const Words& word : words) {
        if (!word.bounds.Overlaps(box))
            continue;
        float bottom = word.bounds.y;
        if (const Node* card = cards == Cards::Yes ? RowCardOf(*word.node, screenHeight) : nullptr)
            bottom = std::min(bottom, card->Get<RectTransform>()->WorldBounds().y);
        lowest = std::min(lowest.value_or(bottom), bottom);
    }
    return lowest;
}

/// Whether a screen's heading has moved or come or gone since it was looked at.
bool HeadingMoved(std::optional<float> before, std::optional<float> now)
{
    constexpr float Tolerance = 1;
    return before.has_value() != now.has_value() || (before && std::abs(*before - *now) > Tolerance);
}

/// Looks at one screen's words under the box, when it is new to the toast or its words have changed since, and sets
/// where the box must end to clear them: below a title that it covers and the heading that reads with it, once, and
/// then below the row whose words it would cover there, once more, as soon as the row has come in. Words that come in
/// under a toast already shown move it only where it stays above the middle of the screen, so that a message popping
/// up over a sheet never pushes it down onto the sheet's own title. A toast that stands below a heading follows it as
/// it grows.
void LookAt(ToastSeenScreen& seen, bool isNew, Rect box, const std::vector<Words>& words, std::optional<float> heading,
            Rect screen, std::optional<float>& lowest)
{
    const int count = static_cast<int>(words.size());
    const auto under = [&](Rect where) {
        std::optional<float> bottom = LowestWordsUnder(where, words);
        if (bottom && heading)
            bottom = std::min(*bottom, *heading);
        return bottom;
    };
    const auto staysAbove = [&](float bottom) { return bottom - box.height >= screen.Center().y; };
    if (isNew || count != seen.words || HeadingMoved(seen.heading, heading)) {
        Rect below = box;
        if (const std::optional<float> title = seen.movedForTitle ? std::nullopt : under(box);
            title && (isNew || staysAbove(*title))) {
            lowest = title;
            seen.movedForTitle = true;
            below.y = *title - box.height - 1;
        }
        for (const Cards cards : {Cards::Yes, Cards::No}) {
            const std::optional<float> rows = seen.movedForTitle && !seen.movedForRows
                                                  ? LowestRowsUnder(below, words, cards, screen.height)
                                                  : std::nullopt;
            if (rows && staysAbove(*rows)) {
                lowest = std::min(lowest.value_or(*rows), *rows);
                seen.movedForRows = true;
            }
        }
    }
    if (lowest && heading)
        seen.belowHeading = true;
    if (seen.belowHeading && heading)
        lowest = std::min(lowest.value_or(*heading), *heading);
    seen.words = count;
    seen.heading = heading;
}

/// A screen as one look of the toast found it: how deep it lies, where its words would have the box end, what the
/// toast keeps of it, its words, the cards of its list rows and its opaque panels, and whether one of those lies under
/// the box.
struct LookedScreen {
    int depth = 0;
    bool hidesWhatIsBehind = false;
    std::optional<float> lowest;
    ToastSeenScreen seen;
    std::vector<Words> words;
    std::vector<Words> rowCards;
    std::vector<Rect> opaque;
};

/// The words and the cards of list rows that a box at `place` would lie on, as a grid's cells of pictures: those that
/// no opaque panel of a screen in front covers there.
std::vector<Words> RowsShownAt(Rect place, const std::vector<LookedScreen>& screens, float screenHeight)
{
    std::vector<Words> rows;
    for (const LookedScreen& looked : screens) {
        std::vector<Words> parts = looked.rowCards;
        std::ranges::copy_if(looked.words, std::back_inserter(parts),
                             [&](const Words& word) { return ListRowCardOf(*word.node, screenHeight); });
        for (const Words& word : parts) {
            const Rect under = word.bounds.Intersection(place);
            if (under.IsEmpty())
                continue;
            const bool hidden = std::ranges::any_of(screens, [&](const LookedScreen& inFront) {
                return inFront.depth > looked.depth && std::ranges::any_of(inFront.opaque, [&](const Rect& panel) {
                           return panel.Intersection(under) == under;
                       });
            });
            if (!hidden)
                rows.push_back(word);
        }
    }
    return rows;
}

/// Whether a box at `place` lies on list rows, their words or their cards, that it cannot clear: moved below those
/// rows, their cards or their words, it would come past the middle of the screen or onto the rows that follow. So it is
/// on a list whose rows are about its own height apart, or on a grid's first cells under a page's controls.
bool LeftOnRows(const ToastLayer& toast, Rect place, const std::vector<LookedScreen>& screens, Rect screen)
{
    const std::vector<Words> rows = RowsShownAt(place, screens, screen.height);
    if (rows.empty())
        return false;
    for (const Cards cards : {Cards::Yes, Cards::No}) {
        const std::optional<float> bottom = LowestRowsUnder(place, rows, cards, screen.height);
        if (!bottom)
            continue;
        const Rect cleared = toast.BoxBelow(place, *bottom);
        if (cleared.y >= screen.Center().y && RowsShownAt(cleared, screens, screen.height).empty())
            return false;
    }
    return true;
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

void LayerHandler::AddToastActionToQueue(Callback<> onCreate, int waitTime, ToastTag tag)
{
    toastActionQueue.push_back({std::move(onCreate), waitTime, tag});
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
    FollowTitles(toast).Forget();
    ArrangeToast();
}

Task<> LayerHandler::FollowTitles(Weak<ToastLayer> toast)
{
    // A sheet opened under a toast that shows already comes to rest with its title where the toast may be. Each
    // screen is looked at when it stands still, and again when its words change, as when a list's rows come in or a
    // balloon's longer message makes it grow; a toast that has moved below a title is moved once more at most by the
    // rows under it, so that it never walks down a list.
    std::vector<ToastSeenScreen> seen;
    while (toast && !toast->HasBegunClosing()) {
        toast->SetPlaceSettled(!KeepToastClearOfTitles(*toast, seen));
        co_await Delay(TitleCheckSeconds, Lifetime());
    }
}

bool LayerHandler::KeepToastClearOfTitles(ToastLayer& toast, std::vector<ToastSeenScreen>& seen) const
{
    // The status header and the news ribbon are the toast's own neighbours; it never covers the header, and the
    // ribbon may pass under it. Of the screens that are open, the words the box would hide are those at their top:
    // a title, or a sheet's heading. Words that a sheet in front already hides where the box is do not count.
    const auto isNeighbour = [](const Trellis::SubLayerCore& screen) {
        return dynamic_cast<const ToastLayer*>(&screen) || dynamic_cast<const GlobalHeader*>(&screen) ||
               dynamic_cast<const GlobalTelopBar*>(&screen);
    };
    // The box may still be sliding in from the side: what counts is where it comes to rest, in the middle.
    const Ref<RectTransform> canvas = handler->GetLayerCanvasTransform(LayerType::Front);
    if (!canvas)
        return false;
    const Rect sliding = toast.BoxBounds();
    const Rect box{canvas->WorldBounds().Center().x - sliding.width / 2, sliding.y, sliding.width, sliding.height};
    std::vector<LookedScreen> screens;
    int layerDepth = 0;
    std::erase_if(seen, [](const ToastSeenScreen& screen) { return !screen.screen; });
    for (const LayerType layer : {LayerType::Back, LayerType::Middle, LayerType::Front}) {
        layerDepth += 1 << 16;
        handler->GetFirst(layer, [&](const Trellis::SubLayerCore& screen) {
            const auto* game = dynamic_cast<const AbstractSubLayer*>(&screen);
            // A screen still sliding in is looked at once it comes to rest.
            if (isNeighbour(screen) || (game && (game->HasBegunClosing() || !game->IsTransitionFinished())))
                return false;
            const auto known = std::ranges::find_if(
                seen, [&](const ToastSeenScreen& looked) { return looked.screen.Get() == &screen.GetNode(); });
            LookedScreen looked{.depth = layerDepth + screen.GetNode().SiblingIndex(),
                                .seen = known != seen.end() ? *known : ToastSeenScreen{.screen = &screen.GetNode()}};
            std::vector<Words> words;
            screen.GetNode().Visit(
                [&](Node& node) {
                    const Ref<RectTransform> place = node.Get<RectTransform>();
                    if (!place)
                        return;
                    const Rect bounds = place->WorldBounds();
                    if (const Ref<Text> text = node.Get<Text>(); text && !text->GetText().empty())
                        words.push_back({bounds, &node, CardOf(node, canvas->WorldBounds().height)});
                    const Ref<Panel> panel = node.Get<Panel>();
                    if (panel && panel->IsEnabled() && panel->Fill().a * panel->Alpha() >= OpaqueAlpha) {
                        looked.opaque.push_back(bounds);
                        looked.hidesWhatIsBehind = looked.hidesWhatIsBehind || bounds.Overlaps(box);
                    }
                    if (panel && panel->Fill().a > 0 && ListRowCardOf(node, canvas->WorldBounds().height) == &node)
                        looked.rowCards.push_back({bounds, &node, nullptr});
                },
                Search::ActiveOnly);
            LookAt(looked.seen, known == seen.end(), box, words, game ? game->HeadingBottom() : std::nullopt,
                   canvas->WorldBounds(), looked.lowest);
            looked.words = std::move(words);
            screens.push_back(std::move(looked));
            return false;
        });
    }
    int front = std::numeric_limits<int>::min();
    for (const LookedScreen& looked : screens) {
        if (looked.hidesWhatIsBehind)
            front = std::max(front, looked.depth);
    }
    std::optional<float> lowest;
    for (const LookedScreen& looked : screens) {
        if (looked.depth >= front && looked.lowest)
            lowest = std::min(lowest.value_or(*looked.lowest), *looked.lowest);
    }
    // A box that would come to rest on a list's rows, where it could not clear them above the middle of the screen,
    // stays where it is; one that the rows came in under, or moved up under, goes back to the top, where every screen
    // is looked at afresh.
    const Rect whole = canvas->WorldBounds();
    const bool onRows = LeftOnRows(toast, lowest ? toast.BoxBelow(box, *lowest) : box, screens, whole);
    if (onRows && toast.IsLowered() && LeftOnRows(toast, box, screens, whole)) {
        toast.ReturnToTop();
        seen.clear();
        return true;
    }
    // A screen counts as looked at once nothing in front hides it: one uncovered later, when the sheet over it
    // closes, has its title looked at then.
    bool changed = false;
    for (const LookedScreen& looked : screens) {
        if (looked.depth < front)
            continue;
        const auto known = std::ranges::find_if(
            seen, [&](const ToastSeenScreen& screen) { return screen.screen.Get() == looked.seen.screen.Get(); });
        if (known == seen.end()) {
            seen.push_back(looked.seen);
            changed = true;
            continue;
        }
        changed = changed || known->words != looked.seen.words || HeadingMoved(known->heading, looked.seen.heading);
        *known = looked.seen;
    }
    const bool lowered = lowest && !onRows && toast.KeepBelow(*lowest);
    return changed || lowered;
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
    toastActionQueue.clear();
    toastActionInProgress = false;
    currentToasts.clear();
    ForceRemoveLayerAsync(LayerType::Front,
                          {SubLayerType::Toast, SubLayerType::ToastImage, SubLayerType::QuestToastLayer})
        .Forget();
}

} // namespace Verant::Pomlet
