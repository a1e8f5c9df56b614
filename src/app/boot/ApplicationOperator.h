#pragma once

#include "app/core/Configuration.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/layer/LayerType.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/SceneType.h"
#include "app/network/ErrorPopupParam.h"
#include "app/network/ServerRpc.h"
#include "app/ui/layer/ApplicationService.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Node.h"
#include "framework/scene/SceneHandler.h"

namespace Engine {
class AudioMixer;
struct PushMessage;
} // namespace Engine
namespace Trellis {
class LoadException;
}

namespace Verant::Pomlet {

class ChatMasterHandler;
class ChatNetworkHandler;
class IncludeSpriteAssets;
class LayerHandler;
class NetworkHandler;
class SceneHandler;
class SoundHandler;
class UserModel;

/// The composition root: it builds every application service in a fixed order, wires their streams to each other,
/// and gives them to scenes, feature handlers and screens. It shows the game-wide error popups one at a time, loads the
/// player's data after sign-in and follows the application's comings and goings.
class ApplicationOperator final : public Object, public IApplicationProvider {
public:
    /// What the root object hands over.
    struct Parts {
        Ref<Node> root;
        Callback<> quit;
        Configuration configuration;
        Ref<UserPrefs> preferences;
        Ref<Trellis::SceneHandler<IApplicationProvider>> sceneSwitcher;
        Ref<Node> canvasRoot;
        Vec2 referenceResolution;
        std::vector<LayerType> safeAreaLayers;
        std::vector<SubLayerType> fixedSubLayers;
        Ref<AudioMixer> audioMixer;
    };

    static constexpr std::string_view NoticeKey = "q7-notice";
    static constexpr std::string_view QuestKey = "q7-quest";
    static constexpr std::string_view BeginenrQuestKey = "qz-beginner-quest";

    explicit ApplicationOperator(Parts parts);

    IAppHandlers& Handlers() { return *this; }
    /// Whether the configuration turns the developer's tools on.
    bool IsDebug() const { return configuration.Debug(); }
    bool ApplicationReady() const { return applicationReady; }
    Pomlet::SceneHandler& Scenes() const { return *sceneHandler; }

    // IAppHandlers
    bool BackKeyIgnore() const override { return backKeyIgnore > 0; }
    void SetBackKeyIgnore(bool ignore) override { backKeyIgnore = ignore ? 1 : 0; }
    Hold HoldBackKey() override;
    ISceneHandler& SceneHandler() const override;
    ILayerHandler& LayerHandler() const override;
    INetworkHandler& Network() const override;
    Pomlet::ChatNetworkHandler& ChatNetwork() const override;
    IUserModel& UserModel() const override;
    ApplicationService& Service() const override { return *service; }
    UserPrefs& LocalData() const override { return *localData; }
    Pomlet::TemporaryData& TemporaryData() const override { return *temporaryData; }
    MasterHandler& Master() const override { return *master; }
    ChatMasterHandler& ChatMaster() const override { return *chatMaster; }
    void SetAssetErrorIgnore(bool ignore) override { assetErrorIgnore = ignore; }

    // IApplicationProvider
    const ExternalServerDefine& ServerDefine() const override { return configuration.ServerDefine(); }
    AssetHandler& Asset() const override { return *asset; }
    IItemAssetDownloads& ItemAssetDownloads() const override;
    ISoundHandler& Sound() const override;
    Ref<NotificationHandler> Notification() const override { return notification; }
    AwsFileUploader& AwsUploader() const override { return *awsUploader; }
    void ApplicationQuit() override { onApplicationQuit(); }
    void UpdateNetwork(std::optional<ExternalServerDefine::Server> server = {}) override;
    Task<std::exception_ptr> ReloadAsync(ReloadAssets assets, ReloadMaster master) override;
    void ResetUserData() override;
    void InitializeLanguage() override;
    void DeleteUser() override;

    /// The preferences, for the link handler.
    UserPrefs& GetLocalData() const { return *localData; }

    // The engine's events, which the root object forwards.
    void UpdateProcess();
    void ApplicationPause(bool pause);
    void ApplicationFocus(bool focus);
    void OnBack();

    /// Shows an error popup, unless one is open already.
    void AddErrorPopup(ErrorPopupParam param);
    void OnAssetLoadError(const Trellis::LoadException& error);
    void OnTaskException(const std::exception_ptr& error);

    /// Follows the flags in the response headers of every reply.
    void RecvGrpcHeader(const RpcHeaders& headers);
    void UpdatePushToken(const std::string& token);
    /// Turns a board mention or a trade into a toast.
    void RecvPushMessage(const PushMessage& message);
    void SetupNotificationOnFocus(bool focus);

    void SetSeasonalTapSound();
    void Dispose();

private:
    void SetStaticMethod();
    Task<> ApplicationFocusAsync(bool focus);
    Task<> ShowErrorPopup(ErrorPopupParam param);
    void UpdateServerTime(std::int64_t unixMilliseconds);
    void ChangedScene(SceneType type);
    void LoadingScene(bool loading);

    Task<> InitializeApplicationAsync();
    Task<> ReloadSceneAsync(bool force);
    Task<> ReloadNotification();
    Task<> WaitCache();
    Task<> HandleHeaders(RpcHeaders headers);

    Configuration configuration;
    Callback<> onApplicationQuit;
    Ref<Node> root;
    bool applicationReady = false;
    int backKeyIgnore = 0;
    bool assetErrorIgnore = false;
    bool errorPopup = false;
    /// The `onClose` of errors that came while a popup was open: they run when it is confirmed.
    std::vector<Callback<>> droppedOnClose;
    /// Whether an error that came meanwhile asked for the title.
    bool droppedReturnTitle = false;
    DateTime unfocusTime;
    /// Counts the focus's comings and goings, so that a return that waits learns whether the window went again.
    int focusChanges = 0;

    Ref<Pomlet::TemporaryData> temporaryData;
    Ref<Pomlet::LayerHandler> layerHandler;
    /// The pictures that the whole game shares.
    Ref<Pomlet::IncludeSpriteAssets> sprites;
    Ref<Pomlet::SceneHandler> sceneHandler;
    Ref<ApplicationService> service;
    Ref<NetworkHandler> networkHandler;
    Ref<Pomlet::ChatNetworkHandler> chatNetwork;
    Ref<MasterHandler> master;
    Ref<AssetHandler> asset;
    Ref<ChatMasterHandler> chatMaster;
    Ref<UserPrefs> localData;
    Ref<Pomlet::UserModel> userModel;
    Ref<AwsFileUploader> awsUploader;
    Ref<SoundHandler> sound;
    Ref<NotificationHandler> notification;
    SubscriptionGroup disposables;
};

} // namespace Verant::Pomlet
