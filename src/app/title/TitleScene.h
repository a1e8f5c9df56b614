#pragma once

#include "app/core/DynamicLinksInfo.h"
#include "app/core/ExternalUrl.h"
#include "app/core/TutorialStep.h"
#include "app/core/scene/AbstractScene.h"
#include "app/title/TitleTimeUpdater.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Observable.h"

#include <optional>

namespace Verant::Pomlet {

class GrpcClientException;
class IncludeSoundAssets;
class PomletSkinDefine;
class SettingHandler;
class TitleAssetDownload;
class TitleLayer;

/// The first scene of every run, and the one that the game returns to after a fatal error or a change of language. It
/// clears what the last visit left, shows the title screen, signs a new player up or a returning one in, has the
/// player's data loaded and leaves for the tutorial island or the home island.
class TitleScene final : public AbstractScene, public IGetTitleSceneHandlers {
public:
    void Describe(Fields& fields) override;

    /// Whether the device holds an account.
    bool HasAccount() const;

    ILayerHandler& GetLayerHandler() const override { return LayerHandler(); }
    INetworkHandler& GetNetworkHandler() const override { return Network(); }
    UserPrefs& GetLocalData() const override { return LocalData(); }

protected:
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;
    void OnBack() override;

private:
    void SetupTitle();
    Task<> PlayTitleMusic();
    /// The sounds that ship with the game, their effects handed to the sound cache.
    Ref<IncludeSoundAssets> CacheShippedSounds();
    /// The title's buttons take touches while its curtain still fades, before it opens and caches the shipped sounds.
    void PlayTapSound();
    /// True when the player must not go on.
    Task<bool> CheckMaintenanceAsync();

    Task<> OnClickStart();
    Task<> OnClickSignup();
    Task<> OnClickLogin();
    Task<> OpenWebViewPopup(ExternalUrlPage page);
    Task<> SignUp();
    void RequestSignUp();
    Task<> OnSignUp();
    Task<> OnLoginAfterInvite();
    Task<> SignIn();
    Task<> OpenLoginPopup(bool error, std::string id, std::string password);
    /// Takes the account over from another device.
    Task<> SignIn(std::string loginId, std::string password);
    void LoginFailed(const std::exception_ptr& error, const std::string& body);
    Task<> ShowErrorNotice(std::string message);
    Task<> OpenUpdateConfirm();
    Task<> AskQuit();
    void OnLogin();
    /// Yields once, whether a consent step ran.
    Observable<bool> AppTrackingRequest();
    Task<> AskAboutTracking(int status, Observer<bool> observer);
    /// Shows what suits the player's answer about tracking, and calls back when it is over.
    void OpenTrackingRecommend(int status, Callback<> onFinish);
    Task<> OpenTrackingGuide(int status, Callback<> onFinish);
    void TransitionNext();
    void LeaveTitle(bool tutorialCompleted);

    void SetButtonsInteractable(bool value);
    void CloseLoading();

    Ref<PomletSkinDefine> skinDefine;
    Ref<TitleLayer> title;
    Ref<TitleAssetDownload> assetDownload;
    Ref<SettingHandler> settingHandler;
    TutorialStep tutorialStep = TutorialStep::None;
    bool areShippedSoundsCached = false;
    std::optional<DynamicLinksInfo> dynamicLinksInfo;
    SubscriptionGroup subscriptions;
};

} // namespace Verant::Pomlet
