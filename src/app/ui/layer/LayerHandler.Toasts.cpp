#include "app/ui/layer/LayerHandler.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/toast/ToastImageLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

namespace {

constexpr int ToastWaitMilliseconds = 1000;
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
    // Also after news that failed as it was asked for: every later toast would count as news.
    const ScopeGuard restore([this, asking = std::exchange(askingNews, true)] { askingNews = asking; });
    ask();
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
    // Also after a toast that failed to show: the queue would otherwise wait on it for good.
    const auto busy = RaiseFlag(toastActionInProgress);
    while (!toastActionQueue.empty()) {
        const ToastActionQueueData action = std::move(toastActionQueue.front());
        toastActionQueue.pop_front();
        action.onCreate();
        co_await DelayMilliseconds(action.waitTime, Lifetime());
    }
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
    toast->ExpandForHeaderSize(header == WithHeader::Yes);
    ArrangeToast();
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
