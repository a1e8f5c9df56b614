#pragma once

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerSourceRepository.h"
#include "app/core/scene/SceneType.h"
#include "framework/layer/LayerHandler.h"

#include <deque>
#include <optional>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

class ConnectingLayer;
class INetworkHandler;
class ISceneHandler;
class ISoundHandler;
class IUserModel;
class MasterHandler;
class UserPrefs;

/// The game's one screen service: its canvases, from `Back` to `Effect`, the screens on them, popups, the toast queue,
/// the headers, the curtain and the connecting indicator. The composition root makes it once, before anything else
/// that shows something, and it lives for the whole run:
///
///     layers = Make<LayerHandler>(LayerHandler::Param{.parent = canvasRoot, .safeAreaLayers = {...}});
///     ...
///     layers->SetHandlers(sceneHandler, userModel, localData, sound, network, master);
class LayerHandler final : public Object, public ILayerHandler {
public:
    struct Param {
        /// Where the canvases are made; also the parent of the native texts.
        Ref<Node> parent;
        Vec2 defaultResolution{750, 1334};
        /// The canvases whose screens keep to the device's safe area.
        std::vector<LayerType> safeAreaLayers;
        /// The part of the logical screen that no notch or bar covers; unset, the whole screen, as in a window.
        std::optional<Rect> safeArea;
        /// Screens whose templates stay loaded.
        std::vector<SubLayerType> fixedSubLayers;
        /// The icon of an image toast, and its tint.
        Callback<Ref<Sprite>(ToastType)> getToastIcon;
        Callback<Color(ToastType)> getToastColor;
        /// Makes the `Debug` canvas.
        bool debug = false;
    };

    explicit LayerHandler(Param param);
    ~LayerHandler() override;

    /// Gives it the services that headers, tickers, toasts and the indicator need. Call it before the first scene.
    void SetHandlers(ISceneHandler& sceneHandler, IUserModel& userModel, UserPrefs& localData, ISoundHandler& sound,
                     INetworkHandler& network, MasterHandler& master);

    /// Where a link of a ticker message leads: "jump/<scene or Island>/<parameter>", or
    /// "jump/<scene>/park/gateid=1,areaid=2,isvox=true" for a gate of the park.
    struct TelopLink {
        SceneType scene = SceneType::Unknown;
        std::string parameter;
        bool toPark = false;
        std::string gateId;
        std::string areaId;
        bool vox = false;
    };
    /// Nothing for a link that does not have that form.
    static std::optional<TelopLink> ParseTelopLink(std::string_view link);
    /// Follows a tapped link of a ticker message; ignores one that leads nowhere.
    void OnClickTelopBar(const std::string& link);
    /// "Island" is the home island; otherwise only the exact name of a scene, never a number.
    static std::optional<SceneType> TryParseSceneType(std::string_view text);
    void GotoPark(const std::string& gateId, const std::string& areaId, bool vox);

    /// One press of the back key; tells whether a screen took it.
    bool OnBack();
    void ClearNativeText();

    // ILayerHandler

    Vec2 CanvasResolution() const override;
    Trellis::SafeAreaSize SafeAreaSize() const override;
    bool Hidden() const override { return hidden; }
    void SetHidden(bool hide) override;
    Ref<RectTransform> GetLayerCanvasTransform(LayerType layer) const override;
    void AddSceneLayer(Node& parent, const Ref<Camera>& camera, int planeDistance) override;
    void ScaleOutLayer(float delay, float duration, Ease ease, const std::vector<LayerType>& layers) override;
    void ScaleInLayer(float delay, float duration, Ease ease, const std::vector<LayerType>& layers) override;

    Task<Ref<PopupLayer>> AddPopupLayer(LayerType layer = LayerType::System) override;
    bool Exists(LayerType layer, SubLayerType type) const override;
    using ILayerHandler::RemoveLayerAsync;
    Task<> RemoveLayerAsync(CloseMode mode, LayerType layer, std::vector<SubLayerType> types) override;
    Task<> ClearLayerAsync(LayerType layer) override;

    void AddToast(ToastType type, std::string message, WithHeader header = WithHeader::No,
                  float displaySeconds = DefaultToastSeconds) override;
    using ILayerHandler::AddToast;
    void AddExclusiveToast(ToastType type, std::string message, ToastTag tag,
                           WithHeader header = WithHeader::No) override;
    using ILayerHandler::AddExclusiveToast;
    void AddFeatureToast(Callback<Task<Ref<ToastLayer>>()> open) override;
    void AddNewsToasts(Callback<> ask) override;
    void AddNewsToast(ToastType type, std::string message) override;
    using ILayerHandler::AddNewsToast;
    Hold HoldBackNews() override;
    void RemoveAllToasts() override;
    void AddToastScreenBounds(std::vector<Rect>& bounds) const override;
    /// The toasts on screen, the oldest first.
    std::vector<Ref<ToastLayer>> CurrentToasts() const;

    void OpenTutorial(::tutorial_enum::TutorialFlag flag, Callback<> onClose) override;
    void OpenReviewPopup() override;

    Task<Ref<GlobalHeader>> GetGlobalHeaderAsync(LayerType layer = LayerType::Back) override;
    Task<Ref<GlobalHeader>> GetContentsHeaderAsync() override;
    void CloseGlobalHeader(CloseMode mode = CloseMode::Normal) override;
    Task<Ref<GlobalTelopBar>> GetGlobalTelopBarAsync(LayerType layer = LayerType::Back,
                                                     SubLayerType type = SubLayerType::GlobalTelopBar) override;

    // ILoadingLayerHandler

    Task<> RemoveSceneLayer() override;
    bool ExistsCurtain() const override;
    Task<Ref<FadeLayer>> AddCurtainAsync() override;
    bool AlreadyLoading() const override;
    LoadingType GetLoadingType() const override;
    Task<> OpenLoadingAsync(LoadingType type) override;
    void CloseLoading() override;
    void ClearLoading() override;
    Hold SetAsideLoading() override;

protected:
    Task<Ref<AbstractSubLayer>> OpenScreen(LayerType layer, SubLayerType type, ScreenClass screenClass,
                                           Overlap overlap) override;
    Ref<AbstractSubLayer> FindScreen(LayerType layer, SubLayerType type) const override;

private:
    SubLayerSourceRepository sources;
    struct ToastActionQueueData {
        Callback<> onCreate;
        int waitTime = 0;
        ToastTag tag = ToastTag::None;
        /// It tells news that is told only once, which a scene's load keeps for the next scene.
        bool news = false;
    };

    Ref<AbstractSubLayer> LoadPrefab(SubLayerType type);
    Task<> OpenReviewPopupAsync();
    void TweenEdges(LayerType layer, float from, float to, float delay, float duration, Ease ease);

    void AddToastActionToQueue(Callback<> onCreate, int waitTime, ToastTag tag);
    Task<> AskForNewsOnceFree();
    /// Whether news may be told now: nobody holds the connecting indicator or news back, and no scene loads behind
    /// its curtain.
    bool FreeForNews() const;
    /// Asks for news toasts, and marks what they queue as news.
    void AskForNews(const Callback<>& ask);
    Task<> ProcessToastAction();
    Task<> CloseHeaders(CloseMode mode);
    Task<> AddToastInternal(ToastType type, std::string message, WithHeader header, float displayTime, ToastTag tag);
    Task<> AddFeatureToastInternal(Callback<Task<Ref<ToastLayer>>()> open);
    Task<> SetupToast(Ref<ToastLayer> toast, WithHeader header, Callback<> close);
    void ArrangeToast();
    bool CreatureLevelEnabled() const;

    Ref<Trellis::LayerHandler<LayerType, SubLayerType>> handler;
    Callback<Ref<Sprite>(ToastType)> getToastIcon;
    Callback<Color(ToastType)> getToastColor;
    std::vector<Weak<ToastLayer>> currentToasts;
    std::deque<ToastActionQueueData> toastActionQueue;
    bool toastActionInProgress = false;
    /// What news waits to ask for its toasts until nobody holds the connecting indicator.
    std::vector<Callback<>> newsWaiting;
    /// News is asking for its toasts.
    bool askingNews = false;
    /// How many hold news back.
    int newsHeldBack = 0;
    Weak<ConnectingLayer> connectingLayer;
    /// How many hold the connecting indicator aside.
    int loadingAside = 0;
    bool hidden = false;

    Weak<ISceneHandler> sceneHandler;
    Weak<IUserModel> userModel;
    Weak<UserPrefs> localData;
    Weak<ISoundHandler> sound;
    Weak<INetworkHandler> network;
    Weak<MasterHandler> master;
};

} // namespace Verant::Pomlet
