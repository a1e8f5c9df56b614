/*
 * Makes the canvases and the template sources, then opens, finds, moves and closes screens on them
 * through the framework's handler. A screen request ends in OpenScreen, which brings an open
 * screen forward or adds one from the template that LoadPrefab fetches. The header and ticker
 * methods build on this and set a screen up only when it was not open before. Their services
 * arrive through SetHandlers, after construction, and are held weakly, so that setup is skipped
 * while one it needs is absent.
 */
#include "app/ui/layer/LayerHandler.h"

#include "app/core/ExternalUrl.h"
#include "app/core/UserPrefs.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/popup/ReviewPopupLayer.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/toast/ToastLayer.h"
#include "engine/animation/Tweens.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"

#include "enum/tutorial_enum.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The canvases in the order they are made, which is also their sorting order.
constexpr LayerType OverlayLayers[] = {LayerType::Back,   LayerType::Middle, LayerType::Front, LayerType::Curtain,
                                       LayerType::System, LayerType::Effect, LayerType::Debug};
/// The canvases that `SetHidden` hides.
constexpr LayerType HideLayers[] = {LayerType::Back, LayerType::Middle, LayerType::Front};
/// How far `ScaleOutLayer` pushes the edges of a canvas: well off any screen.
constexpr float ScaleOutDistance = 1000;

} // namespace

LayerHandler::LayerHandler(Param param)
    : handler(Make<Trellis::LayerHandler<LayerType, SubLayerType>>(param.defaultResolution, param.safeArea)),
      getToastIcon(std::move(param.getToastIcon)),
      getToastColor(std::move(param.getToastColor))
{
    for (const LayerType layer : OverlayLayers) {
        if (layer == LayerType::Debug && !param.debug)
            continue;
        // A canvas that the caller does not list ignores the safe area, so its screens may reach
        // under a notch.
        const bool fits = std::ranges::find(param.safeAreaLayers, layer) != param.safeAreaLayers.end();
        handler->AddLayer(layer, ToOrder(layer), *param.parent,
                          fits ? Trellis::SafeArea::Fit : Trellis::SafeArea::Ignore);
    }
    handler->InitializeNativeText(*param.parent);

    // Splits the screen types so that each one is in exactly one of the two lists. The loop relies
    // on the enum's values running from 0 to SubLayerTypeCount - 1 without gaps.
    std::vector<SubLayerType> others;
    for (int value = 0; value < SubLayerTypeCount; ++value) {
        const auto type = static_cast<SubLayerType>(value);
        if (std::ranges::find(param.fixedSubLayers, type) == param.fixedSubLayers.end())
            others.push_back(type);
    }
    // The limit is the number of fixed types themselves, 3 for a list of 3, while all the others
    // share OtherScreensLimit.
    sources.AddRepository(param.fixedSubLayers, static_cast<int>(param.fixedSubLayers.size()));
    sources.AddRepository(others, SubLayerSourceRepository::OtherScreensLimit);
    if (param.debug)
        sources.AddDebugRepository();
}

LayerHandler::~LayerHandler() = default;

// Keeps no service alive; their owner has to. A header or ticker opened before this call gets no
// Setup, and asking for it again does not make up for that while it stays open, because Setup
// belongs to the opening.
void LayerHandler::SetHandlers(ISceneHandler& scenes, IUserModel& user, UserPrefs& prefs, ISoundHandler& sounds,
                               INetworkHandler& net, MasterHandler& masters)
{
    sceneHandler = &scenes;
    userModel = &user;
    localData = &prefs;
    sound = &sounds;
    network = &net;
    master = &masters;
}

bool LayerHandler::OnBack()
{
    return handler->OnBack();
}

void LayerHandler::ClearNativeText()
{
    handler->ClearNativeText();
}

Vec2 LayerHandler::CanvasResolution() const
{
    return handler->DefaultResolution();
}

Trellis::SafeAreaSize LayerHandler::SafeAreaSize() const
{
    return handler->GetSafeAreaSize();
}

void LayerHandler::SetHidden(bool hide)
{
    // Curtain, System, Effect and Debug are not in HideLayers, so curtains and system popups still
    // show while this is set.
    hidden = hide;
    for (const LayerType layer : HideLayers)
        handler->SetActiveLayer(!hide, layer);
}

Ref<RectTransform> LayerHandler::GetLayerCanvasTransform(LayerType layer) const
{
    return handler->GetLayerCanvasTransform(layer);
}

// The Scene canvas is not among those the constructor makes: it is drawn by the given camera and
// goes again with RemoveSceneLayer.
void LayerHandler::AddSceneLayer(Node& parent, const Ref<Camera>& camera, int planeDistance)
{
    handler->AddLayer(LayerType::Scene, ToOrder(LayerType::Scene), parent,
                      Trellis::CameraCanvas{Screen::Size(), RenderMode::Camera, camera, planeDistance});
}

Task<> LayerHandler::RemoveSceneLayer()
{
    return handler->RemoveLayer(LayerType::Scene);
}

// Moves the top and bottom edges apart by the same distance, so the middle stays where it is. At
// 1000 the area is 2000 taller than at 0, and what is anchored to the top or bottom edge travels
// out with it.
void LayerHandler::TweenEdges(LayerType layer, float from, float to, float delay, float duration, Ease ease)
{
    const Ref<RectTransform> area = GetLayerCanvasTransform(layer);
    if (!area)
        return;
    // The tween calls this on later frames, when the canvas may be gone; a weak reference lets it
    // do nothing then and does not keep the area alive.
    const auto setEdges = [area = Weak<RectTransform>(area)](float distance) {
        if (area) {
            area->SetOffsetMax({0, distance});
            area->SetOffsetMin({0, -distance});
        }
    };
    // Puts the edges at the start at once instead of when the delay ends. Without it, a canvas
    // that slides in after 0.5 seconds would stand in its old place for that time and then jump
    // out.
    setEdges(from);
    Tweens::Value(area, from, to, duration, setEdges, ease).Delayed(delay);
}

void LayerHandler::ScaleOutLayer(float delay, float duration, Ease ease, const std::vector<LayerType>& layers)
{
    for (const LayerType layer : layers)
        TweenEdges(layer, 0, ScaleOutDistance, delay, duration, ease);
}

void LayerHandler::ScaleInLayer(float delay, float duration, Ease ease, const std::vector<LayerType>& layers)
{
    for (const LayerType layer : layers)
        TweenEdges(layer, ScaleOutDistance, 0, delay, duration, ease);
    // Only a ticker on a canvas that slides in waits for it.
    for (const LayerType shown : layers) {
        if (shown != LayerType::Middle && shown != LayerType::Back)
            continue;
        // The message waits for the whole slide: a delay of 0.2 and a duration of 0.3 hold it back
        // for 0.5 seconds. With no ticker open there is nothing to hold back.
        if (const Ref<GlobalTelopBar> bar = FindScreen(shown, SubLayerType::GlobalTelopBar).As<GlobalTelopBar>())
            bar->DelayShowMessage(delay + duration);
    }
}

// A missing template is logged and gives null instead of an exception, so callers have to expect
// null.
Ref<AbstractSubLayer> LayerHandler::LoadPrefab(SubLayerType type)
{
    const Ref<Template> screen = sources.Get(type);
    if (!screen) {
        Log::Error("[LayerHandler] there is no template for {0} at \"{1}\"", EnumName(type), ToResourcePath(type));
        return nullptr;
    }
    return screen->Root<AbstractSubLayer>();
}

Task<Ref<AbstractSubLayer>> LayerHandler::OpenScreen(LayerType layer, SubLayerType type, ScreenClass screenClass,
                                                     Overlap overlap)
{
    // With Overlap::No a type is open at most once per canvas through this path: a second request
    // gets the same screen, moved to the front, and loads no template. Overlap::Yes skips the
    // search and adds another.
    if (overlap == Overlap::No) {
        if (const Ref<AbstractSubLayer> open = FindScreen(layer, type)) {
            open->MoveFront();
            co_return open;
        }
    }
    const Ref<AbstractSubLayer> prefab = LoadPrefab(type);
    // Checked before the screen is added, so a template of the wrong class never gets onto a
    // canvas. The error reaches whoever awaits the task. A null template passes this check and
    // goes on to Add.
    if (prefab && !screenClass.Matches(*prefab))
        throw Error("[LayerHandler] the template of {0} is of another class", EnumName(type));
    co_return handler->Add(layer, type, prefab, overlap).As<AbstractSubLayer>();
}

// Gives null when no such screen is open, which callers use as the test for whether there is
// anything to act on.
Ref<AbstractSubLayer> LayerHandler::FindScreen(LayerType layer, SubLayerType type) const
{
    return handler->GetFirst(layer, type).As<AbstractSubLayer>();
}

bool LayerHandler::Exists(LayerType layer, SubLayerType type) const
{
    return handler->Exists(layer, type);
}

Task<Ref<PopupLayer>> LayerHandler::AddPopupLayer(LayerType layer)
{
    // Popups may stack: each call adds a new one even while another is open on that canvas.
    return AddLayerAsync<PopupLayer>(layer, SubLayerType::Popup, Overlap::Yes);
}

Task<> LayerHandler::RemoveLayerAsync(CloseMode mode, LayerType layer, std::vector<SubLayerType> types)
{
    return handler->Remove(mode, layer, types);
}

Task<> LayerHandler::ClearLayerAsync(LayerType layer)
{
    return handler->RemoveAll(layer, CloseMode::Force);
}

void LayerHandler::OpenTutorial(::tutorial_enum::TutorialFlag, Callback<> onClose)
{
    // No guide of its own opens for a flag: the caller goes on at once.
    if (onClose)
        onClose();
}

void LayerHandler::OpenReviewPopup()
{
    // Nobody waits for the task, so the caller goes on before the prompt is on screen.
    OpenReviewPopupAsync().Forget();
}

Task<> LayerHandler::OpenReviewPopupAsync()
{
    // The strong reference keeps the user model alive for the rest of the coroutine, across the
    // wait for the popup.
    const Ref<IUserModel> user = userModel;
    if (!user || user->Tutorial().IsCompleted(tutorial_enum::OpenStoreReview))
        co_return;
    // The flag goes first, so that the prompt is never shown twice, whatever the player does with it.
    user->Operator().UpdateTutorialFlagAsync(tutorial_enum::OpenStoreReview).Forget();
    const std::string storeUrl = ExternalUrl::GetStoreURL();
    const auto prompt = co_await AddLayerAsync<ReviewPopupLayer>(LayerType::Front, SubLayerType::ReviewPopup);
    prompt->Setup(storeUrl);
}

Task<Ref<GlobalHeader>> LayerHandler::GetGlobalHeaderAsync(LayerType layer)
{
    // Has to be read before the header is requested, since afterwards one exists in either case
    // and a first opening could no longer be told from a reuse.
    const bool wasOpen = Exists(layer, SubLayerType::GlobalHeader);
    const Ref<GlobalHeader> header = co_await AddLayerAsync<GlobalHeader>(layer, SubLayerType::GlobalHeader);
    if (!wasOpen && header && userModel && master) {
        // Sound is optional and is passed as null when absent, whereas the user model and the
        // master data are required for any setup.
        header->Setup(userModel->Account(), userModel->Wallet(), userModel->Notice(), sound ? &*sound : nullptr,
                      master->Setting().HpSetting());
    }
    co_return header;
}

// The contents header is a second GlobalHeader, on Middle, in front of the one on Back. The four
// settings below are applied on each call, so a reused header returns to this look; the trail
// handover is arranged only when the header is new.
Task<Ref<GlobalHeader>> LayerHandler::GetContentsHeaderAsync()
{
    const bool wasOpen = Exists(LayerType::Middle, SubLayerType::GlobalHeader);
    const Ref<GlobalHeader> header = co_await GetGlobalHeaderAsync(LayerType::Middle);
    header->ShowHeader(true, false);
    header->ZevozuzTab().ShowButton(false);
    header->SetUseEffector(true);
    header->EnableTrail(false);
    if (!wasOpen) {
        // The global header behind shows no flights while the contents header covers it.
        if (const Ref<GlobalHeader> global = FindScreen(LayerType::Back, SubLayerType::GlobalHeader).As<GlobalHeader>())
            global->EnableTrail(false);
        // Looks the global header up again when the contents header closes, because the one found
        // at opening may have been closed or replaced by then.
        header->OnCloseAction({this, [this] {
                                   if (const Ref<GlobalHeader> global =
                                           FindScreen(LayerType::Back, SubLayerType::GlobalHeader).As<GlobalHeader>())
                                       global->EnableTrail(true);
                               }});
    }
    co_return header;
}

void LayerHandler::CloseGlobalHeader(CloseMode mode)
{
    CloseHeaders(mode).Forget();
}

Task<> LayerHandler::CloseHeaders(CloseMode mode)
{
    // Unless forced, the contents header begins to close only once the global one has.
    co_await RemoveLayerAsync(mode, LayerType::Back, {SubLayerType::GlobalHeader});
    co_await RemoveLayerAsync(mode, LayerType::Middle, {SubLayerType::GlobalHeader});
}

// Sets the ticker up only when this call opened it and both master data and preferences are there.
// On Front, the live toasts are then moved forward in list order, oldest first, so the newest ends
// up in front of the others.
Task<Ref<GlobalTelopBar>> LayerHandler::GetGlobalTelopBarAsync(LayerType layer, SubLayerType type)
{
    const bool wasOpen = Exists(layer, type);
    const Ref<GlobalTelopBar> bar = co_await AddLayerAsync<GlobalTelopBar>(layer, type);
    if (!wasOpen && bar && master && localData) {
        bar->Setup(master->Telop(), *localData, {this, [this](const std::string& link) { OnClickTelopBar(link); }},
                   CanvasResolution());
    }
    // A bar opened or brought forward on the toasts' canvas stays behind them, as it does on the others.
    if (bar && layer == LayerType::Front)
        for (const Weak<ToastLayer>& toast : currentToasts)
            if (const Ref<ToastLayer> shown = toast.Lock())
                shown->MoveFront();
    co_return bar;
}

bool LayerHandler::ExistsCurtain() const
{
    // Tests only whether the Blackout screen that AddCurtainAsync opens is present, not how far
    // its fade has come.
    return Exists(LayerType::Curtain, SubLayerType::Blackout);
}

Task<Ref<FadeLayer>> LayerHandler::AddCurtainAsync()
{
    return AddLayerAsync<FadeLayer>(LayerType::Curtain, SubLayerType::Blackout);
}

} // namespace Verant::Pomlet
