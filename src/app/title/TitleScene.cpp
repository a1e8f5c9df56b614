/*
 * Runs the title from loading to the jump into the next scene. Load resets the state and builds
 * the asset and settings helpers and the title layer, whose buttons start the sign-in, sign-up and
 * transfer-login flows. Each of these checks for maintenance, updates the time, calls the session,
 * and on success reaches OnLogin, which goes through the tracking step to the asset download and
 * from there to TransitionNext. Failures come together in LoginFailed. The loading indicator
 * passes from step to step: a flow opens it, and the download or the failure path closes it.
 */
#include "app/title/TitleScene.h"

#include "app/board/BbsHandler.h"
#include "app/photo/PhotoHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/ExternalUrl.h"
#include "app/core/NotAvailable.h"
#include "app/core/Q7Define.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/Version.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/core/tracking/BackendLoginDataCapture.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/field/Food.h"
#include "app/field/tree/ExtraRewardHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/network/GrpcClientException.h"
#include "app/network/INetworkHandler.h"
#include "app/network/NetworkSession.h"
#include "app/network/VersionChecker.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/settings/SettingHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundSettings.h"
#include "app/sound/SoundWaiter.h"
#include "app/title/AgreePopup.h"
#include "app/title/InvitePopupLayer.h"
#include "app/title/LoginPopupLayer.h"
#include "app/title/TitleAssetDownload.h"
#include "app/title/TitleLayer.h"
#include "app/title/UpdateConfirmLayer.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/popup/ReviewPopupLayer.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "apptracking/apptracking.client.h"
#include "engine/assets/Resources.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/device/Attribution.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "profile/profile.client.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TitleScene);

namespace {

constexpr const char* TapLoginSound = "se_tap_login";
constexpr const char* TitleBgm = "bgm_main";

} // namespace

void TitleScene::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(skinDefine);
}

// A stored, non-empty user ID is what counts as an account, so the answer can change after a
// sign-in or a sign-up.
bool TitleScene::HasAccount() const
{
    return !UserModel().Account().Uid().empty();
}

Task<> TitleScene::Load(SceneArguments args)
{
    TimeUtility::Reset();
    // Temporary data is dropped before the arguments are read, because `skip_tutorial` is stored
    // in it just below.
    TemporaryData().Dispose();
    Provider().UpdateNetwork();
    Provider().ResetUserData();
    AssetLoader().RawImage().ClearCache(false);

    for (const Trellis::SceneArgument& argument : args.All()) {
        if (argument.name == "skip_tutorial")
            TemporaryData().Add(TemporaryKey::SkipTutorial, args.Get<bool>("skip_tutorial"));
        else if (argument.name == "init_lang")
            InitializeLanguage();
    }
    // Covers a first start, where no language is saved yet, also when no `init_lang` argument was
    // given.
    if (LocalData().GetValue<std::string>(LocalSaveKey::Language).empty())
        InitializeLanguage();

    // Layers left by the scene before are cleared before the title layer is added to Back;
    // clearing later would take the new title with it.
    for (const LayerType layer : {LayerType::Back, LayerType::Middle, LayerType::Front})
        co_await LayerHandler().ClearLayerAsync(layer);
    assetDownload = Make<TitleAssetDownload>(
        Provider(), TitleAssetDownload::Scene{
                        .transitionNext = {this, [this] { TransitionNext(); }},
                        .loginFailed = {this, [this](const std::exception_ptr& error,
                                                     const std::string& body) { LoginFailed(error, body); }},
                        .hasAccount = {this, [this] { return HasAccount(); }},
                    });
    // The settings' actions go through the `assetDownload` member at the time of the click, so
    // that helper must exist as long as the settings can be opened.
    settingHandler = Make<SettingHandler>(
        Provider(), SettingHandler::TitleActions{
                        .downloadAsset = {this, [this] { assetDownload->OpenDownloadAssetConfirm(); }},
                        .clearCache = {this, [this] { assetDownload->OpenClearCacheConfirm(); }},
                    });

    // A missing key gives the text "None", and a text that is no step also becomes None.
    // SetupTitle asks only whether the step is Complete.
    tutorialStep = ParseEnum<TutorialStep>(LocalData().GetValue<std::string>(LocalSaveKey::TutorialStep, "None"))
                       .value_or(TutorialStep::None);
    title = co_await LayerHandler().AddLayerAsync<TitleLayer>(LayerType::Back, SubLayerType::Title);
    SetupTitle();

    LocalData().SetValue(LocalSaveKey::FriendFilterTypeResetOffFlag, false);
    LocalData().SetValue(LocalSaveKey::NewYearDropRewardToast, 0);
    TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, 0);
    TemporaryData().Add(TemporaryKey::DropExtraRewardToastInfo, std::vector<RewardEventInfo>{});
    SoundHandler().UpdateAllowUseSeasonalTapSound(false);
    SoundHandler().UpdateIsStartUseServerTime(false);
}

// Called by Load and again by OnLogin, when HasAccount may have changed, so the title switches to
// the returning player's controls.
void TitleScene::SetupTitle()
{
    title->Setup(
        Version::Text, HasAccount(), tutorialStep == TutorialStep::Complete,
        TitleLayer::Callbacks{
            .onClickStart = {this,
                             [this] {
                                 PlayTapSound();
                                 OnClickStart().Forget();
                             }},
            .onClickSignup = {this,
                              [this] {
                                  PlayTapSound();
                                  OnClickSignup().Forget();
                              }},
            .onClickLogin = {this, [this] { OnClickLogin().Forget(); }},
            .onClickSetting = {this, [this] { settingHandler->OpenSetting(SettingLayer::Kind::Title).Forget(); }},
        });
    // Turns the buttons back on after a sign-in or sign-up that had switched them off.
    title->SetButtonInteractable(true);
    // The game never starts again in photo mode.
    PhotoHandler::Shared().isModeContinues = false;
    // Nothing pushed before this sign-in is shown after it.
    TradeHandler::ClearPush();
    BbsHandler::ClearPush();
}

void TitleScene::Open()
{
    UserEventTracker::Start();
    ZizIviriza::Clear();
    PomletCreator::Clear();
    FoodCreator::Clear();
    // The music comes after this clear, because PlayTitleMusic puts the shipped sounds into the
    // cache and they have to be there afterwards.
    AssetLoader().Clear(true);
    PlayTitleMusic().Forget();
}

// Loads the sounds that ship as a resource and caches the system effects, so that they can play
// with no bundle. The background clips are not cached here; the caller gets them in the returned
// object.
Ref<IncludeSoundAssets> TitleScene::CacheShippedSounds()
{
    const auto included = Resources::Load<Template>(IncludeSoundAssets::ResourcePath)->Root<IncludeSoundAssets>();
    AssetLoader().Sound().SetCache(SoundGroup::SystemSe, included->seAssets);
    areShippedSoundsCached = true;
    return included;
}

void TitleScene::PlayTapSound()
{
    // Before the manifest has loaded, a sound that is not in the cache would be asked of a bundle in vain.
    if (!areShippedSoundsCached)
        CacheShippedSounds();
    SoundHandler().PlaySystemSe(TapLoginSound);
}

Task<> TitleScene::PlayTitleMusic()
{
    const Ref<IncludeSoundAssets> included = CacheShippedSounds();
    const std::string now = DateTime::UtcNow().Format("yyyy-MM-dd HH:mm:ss");
    const PomletSkinSetting* skin = skinDefine ? skinDefine->GetTitleSkin(now) : nullptr;
    if (skin && skin->titleBgm) {
        SoundHandler().PlayBgm(skin->titleBgm);
    } else {
        // Without a skin that brings its own music, the shipped clip is found by name. If no clip
        // has that name, no new music is started.
        for (const Ref<AudioClip>& clip : included->bgmAssets) {
            if (clip->Name() == TitleBgm) {
                SoundHandler().PlayBgm(clip);
                break;
            }
        }
    }
    SoundHandler().Stop(SoundGroup::EnvironmentalBgm);
    co_return;
}

// True tells the caller to stop, and a popup has then been set up. That holds for a failed check
// as well as for maintenance, where `Valid` means that maintenance is going on. The popup's answer
// is not waited for.
Task<bool> TitleScene::CheckMaintenanceAsync()
{
    const MaintenanceStatus status = co_await Network().CheckMaintenanceAsync();
    if (status == MaintenanceStatus::Valid) {
        const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::System);
        popup->SetupNotify("",
                           Localize("現在メンテナンス中です。\nサービス再開まで\nしばらくお待ちください。\n詳しくはお知"
                                    "らせをご確認ください。"),
                           Localize("お知らせへ"),
                           {this, [](bool chosen) {
                                if (chosen)
                                    OpenInBrowser(ExternalUrl::GetURL(ExternalUrlPage::Maintenance));
                            }});
        co_return true;
    }
    if (status == MaintenanceStatus::Error) {
        const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::System);
        popup->SetupNotifyOnly(Localize("通信エラー"), Localize("通信エラーが発生しました"), {}, true);
        co_return true;
    }
    co_return false;
}

Task<> TitleScene::OnClickStart()
{
    if (co_await CheckMaintenanceAsync())
        co_return;
    // The sign-in is passed on as a callback, since the cleanup prompt may have to come first.
    assetDownload->CheckCacheClear({this, [this] { SignIn().Forget(); }});
}

Task<> TitleScene::OnClickSignup()
{
    if (co_await CheckMaintenanceAsync())
        co_return;
    const Ref<AgreePopup> agree =
        co_await LayerHandler().AddLayerAsync<AgreePopup>(LayerType::Middle, SubLayerType::AgreePopup);
    agree->Setup({this, [this] { SignUp().Forget(); }},
                 {this, [this](ExternalUrlPage page) { OpenWebViewPopup(page).Forget(); }});
    // A new player has no old downloads to clean up.
    LocalData().SetValue(LocalSaveKey::Engine2021VersionupCacheClearFlag, true);
}

Task<> TitleScene::OpenWebViewPopup(ExternalUrlPage page)
{
    co_await settingHandler->OpenWebViewPopup(page);
}

Task<> TitleScene::OnClickLogin()
{
    co_await OpenLoginPopup(false, "", "");
}

// Used for the first try and for each one after a refusal, so maintenance is checked again every
// time. The strings are taken by value because the coroutine can outlive the caller's own.
Task<> TitleScene::OpenLoginPopup(bool error, std::string id, std::string password)
{
    if (co_await CheckMaintenanceAsync())
        co_return;
    const auto popup =
        co_await LayerHandler().AddLayerAsync<LoginPopupLayer>(LayerType::Front, SubLayerType::LoginPopup);
    popup->Setup(error, id, password, {this, [this](std::string loginId, std::string loginPassword) {
                                           SignIn(std::move(loginId), std::move(loginPassword)).Forget();
                                       }});
}

// The transfer login: the same course as SignIn without arguments, but with the typed pair, and
// with a way back to the popup when the pair is refused.
Task<> TitleScene::SignIn(std::string loginId, std::string password)
{
    title->SetButtonInteractable(false);
    co_await LayerHandler().OpenLoadingAsync(LoadingType::Normal);
    // The handlers run after this coroutine has ended, so they hold their own copies of the ID and
    // the password instead of references to its locals.
    const auto signInFailed = [this, loginId, password](const std::exception_ptr& error) {
        CloseLoading();
        title->SetButtonInteractable(true);
        // Only this code reopens the popup, filled with what was typed and showing the error text;
        // every other failure goes to LoginFailed.
        if (GrpcClientException::MessageCodeOf(error) == "AccountInvalidLoginIDorPassword") {
            OpenLoginPopup(true, loginId, password).Forget();
            return;
        }
        LoginFailed(error, Localize("ログインに失敗しました"));
    };
    // The session call sits inside the success callback, so no sign-in is sent when the time could
    // not be updated; the second callback then takes down the indicator and frees the buttons.
    Network().UpdateTimeAsync({this,
                               [this, loginId, password, signInFailed] {
                                   Network().Session()->SignInAsync(
                                       loginId, password,
                                       {this,
                                        [this] {
                                            // The flag goes up before OnLogin, so a player who
                                            // came in by transfer is not offered the cleanup at
                                            // the next start.
                                            LocalData().SetValue(LocalSaveKey::Engine2021VersionupCacheClearFlag, true);
                                            OnLogin();
                                        }},
                                       {this, signInFailed});
                               }},
                              {this, [this](const GrpcClientException& error) {
                                   CloseLoading();
                                   title->SetButtonInteractable(true);
                                   LoginFailed(std::make_exception_ptr(error), Localize("ログインに失敗しました"));
                               }});
}

Task<> TitleScene::SignUp()
{
    title->SetButtonInteractable(false);
    co_await LayerHandler().OpenLoadingAsync(LoadingType::Normal);
    // The saved link has to be resolved before the request, because RequestSignUp sends the result
    // along. Without a link the sign-up goes on at once.
    const auto link = LocalData().GetValue<std::string>(LocalSaveKey::DynamicLinksParameter);
    if (!link.empty())
        dynamicLinksInfo = co_await DynamicLinksInfo::Resolve(link);
    RequestSignUp();
}

void TitleScene::RequestSignUp()
{
    // Shared by the time update and the sign-up itself. It is captured by value below, since this
    // function returns before either of them answers.
    const auto failed = [this](const std::exception_ptr& error) {
        CloseLoading();
        title->SetButtonInteractable(true);
        LoginFailed(error, Localize("アカウントの作成に失敗しました"));
    };
    Network().UpdateTimeAsync(
        {this,
         [this, failed] {
             // The first days that the new player comes back are counted from this moment.
             BackendLoginDataCapture::SaveAccountCreateTime(LocalData());
             Network().Session()->SignUpAsync(dynamicLinksInfo, {this, [this] { OnSignUp().Forget(); }},
                                              {this, failed});
         }},
        {this, [failed](const GrpcClientException& error) { failed(std::make_exception_ptr(error)); }});
}

Task<> TitleScene::OnSignUp()
{
    // The inviter is read only from a link whose API is the invitation one; another link, or none
    // at all, gives nullopt and the plain login.
    const std::optional<std::string> inviter =
        dynamicLinksInfo && dynamicLinksInfo->Api() == InviteCampaignUtils::InvitationApi
            ? dynamicLinksInfo->TryGetParameter(InviteCampaignUtils::InviterParameter)
            : std::nullopt;
    // A link without an inviter's code cannot be looked up: it is no invitation.
    if (!inviter || inviter->empty()) {
        OnLogin();
        co_return;
    }

    ::profile::GetProfileRequest request;
    // The profile is looked up only to show the inviter's name in the popup.
    request.set_mycode(*inviter);
    request.set_available_user_block_to(true);
    request.set_available_user_block_from(true);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).GetProfile(request); });
    // The indicator comes down before the popup, which waits for the player.
    CloseLoading();
    if (result.Error) {
        OnLogin();
        co_return;
    }
    co_await InvitePopupLayer::Open(LayerHandler(), result.Result->hom_info().name(),
                                    {this, [this] { OnLoginAfterInvite().Forget(); }});
}

Task<> TitleScene::OnLoginAfterInvite()
{
    // Opens again the indicator that OnSignUp closed for the popup, because DownloadAssets expects
    // one level to be open and closes it.
    co_await LayerHandler().OpenLoadingAsync(LoadingType::Normal);
    OnLogin();
}

Task<> TitleScene::SignIn()
{
    title->SetButtonInteractable(false);
    // The indicator stays open when this coroutine ends. `failed` closes it, or, after a success,
    // DownloadAssets does.
    co_await LayerHandler().OpenLoadingAsync(LoadingType::Normal);
    const auto failed = [this](const std::exception_ptr& error) {
        CloseLoading();
        title->SetButtonInteractable(true);
        LoginFailed(error, Localize("ログインに失敗しました"));
    };
    Network().UpdateTimeAsync(
        {this, [this, failed] { Network().Session()->SignInAsync({this, [this] { OnLogin(); }}, {this, failed}); }},
        {this, [failed](const GrpcClientException& error) { failed(std::make_exception_ptr(error)); }});
}

// Throws the error again to sort it by type. The pointer must not be null, which rethrow_exception
// does not allow. `body` is the text for failures that bring no message of their own to show.
void TitleScene::LoginFailed(const std::exception_ptr& error, const std::string& body)
{
    try {
        std::rethrow_exception(error);
    } catch (const VersionException& refusal) {
        // A client below the lowest accepted version gets the update prompt in place of an error
        // notice.
        if (refusal.Status() == VersionStatus::LowerLimit) {
            OpenUpdateConfirm().Forget();
            return;
        }
        ShowErrorNotice(body).Forget();
    } catch (const GrpcClientException& failure) {
        // With this status the transfer login is offered even to a player who has an account, for
        // whom Setup hides the button.
        if (failure.StatusMessage() == "AccountNotAbleToLogin")
            title->SetActiveLoginButton(true);
        ShowErrorNotice(failure.Message()).Forget();
    } catch (...) {
        Log::Warning("The title's flow failed: {0}", DescribeError(error));
        ShowErrorNotice(body).Forget();
    }
}

// The prompt opens the store only when the player agrees and a store address is known. Its second
// callback opens the help page.
Task<> TitleScene::OpenUpdateConfirm()
{
    const auto prompt =
        co_await LayerHandler().AddLayerAsync<UpdateConfirmLayer>(LayerType::Middle, SubLayerType::UpdateConfirm);
    prompt->Setup({this,
                   [](bool update) {
                       const std::string store = ExternalUrl::GetStoreURL();
                       if (update && !store.empty())
                           OpenInBrowser(store);
                   }},
                  {this, [this] { OpenWebViewPopup(ExternalUrlPage::ForceUpdateHelp).Forget(); }});
}

// The message is taken by value: the task is started without waiting, so the caller's string may
// be gone before the popup is ready.
Task<> TitleScene::ShowErrorNotice(std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupNotifyOnly(Localize("エラー"), message, {}, true);
}

void TitleScene::OnLogin()
{
    // Setting up the title first shows the new account's controls and frees the buttons while the
    // download is still to come.
    SetupTitle();
    SeasonalUtils::LoadSetting(LocalData());
    // The value is ignored: whatever the player chose about tracking, the download starts. It
    // would start once for each value, so AppTrackingRequest must send exactly one. Keeping the
    // subscription lets Unload end it.
    subscriptions.Add(AppTrackingRequest().Subscribe(this, [this](bool) { assetDownload->DownloadAssets().Forget(); }));
}

Observable<bool> TitleScene::AppTrackingRequest()
{
    // Only a system that asks the player's leave to track has the step: iOS from 14.5 on. This one reports 0.
    constexpr double FirstAskingVersion = 14.5;
    // A version of 14.4 ends here with false, while 14.5 goes on to the second test.
    if (Q7Define::iOSVersion() < FirstAskingVersion || TemporaryData().Get<bool>(TemporaryKey::AppTrackingChecked))
        return Observable<bool>::Return(false);
    // Marked before the request is made, so a second login that finds the mark skips the step
    // instead of asking again.
    TemporaryData().Add(TemporaryKey::AppTrackingChecked, true);
    const int status = Attribution::Get().TrackingAuthorizationStatus();
    if (status < 0)
        return Observable<bool>::Return(false);
    // The request starts with the subscription and not here, so each subscriber would send one of
    // its own.
    return Observable<bool>(
        [this, status](const Observer<bool>& observer) { AskAboutTracking(status, observer).Forget(); });
}

Task<> TitleScene::AskAboutTracking(int status, Observer<bool> observer)
{
    ::apptracking::AppTrackingStatus request;
    request.set_app_tracking_status(static_cast<::apptracking::AppTrackingStatusEnum>(status));
    request.set_client_version(Version::Text);
    const auto reply = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::apptracking::AppTrackingClient(invoker).GetPopup(request); });
    // The pipeline has shown what went wrong; the player goes on without being asked.
    const bool isPopupTiming = !reply.Error && reply.Result->is_popup_timing();
    // Nothing is asked when the server sees no occasion for it and the system already has an
    // answer. An undetermined status still leads to the system's question.
    if (!isPopupTiming && status != ::apptracking::NOT_DETERMINED) {
        observer.OnNext(false);
        observer.OnCompleted();
        co_return;
    }
    // Turns the callback of the system's question or of the guide into something to wait for. Each
    // branch must call `onFinish` in the end, or the login would stop here.
    TaskCompletionSource<> finished;
    const Callback<> onFinish = {this, [finished] { finished.SetResult(); }};
    if (isPopupTiming)
        OpenTrackingRecommend(status, onFinish);
    else
        Attribution::Get().RequestTrackingAuthorization({this, [onFinish](int) { onFinish(); }});
    co_await finished.GetTask();
    observer.OnNext(true);
    observer.OnCompleted();
}

// Picks by status: undetermined asks through the system, authorized finishes at once because
// nothing is left to recommend, and the others get the guide.
void TitleScene::OpenTrackingRecommend(int status, Callback<> onFinish)
{
    if (status == ::apptracking::NOT_DETERMINED) {
        Attribution::Get().RequestTrackingAuthorization({this, [onFinish](int) { onFinish(); }});
        return;
    }
    if (status == ::apptracking::AUTHORIZED) {
        onFinish();
        return;
    }
    // The guide needs the player's answer, so the indicator is taken down before it opens.
    CloseLoading();
    OpenTrackingGuide(status, std::move(onFinish)).Forget();
}

Task<> TitleScene::OpenTrackingGuide(int status, Callback<> onFinish)
{
    const Ref<AppTrackingGuideLayer> guide = co_await LayerHandler().AddLayerAsync<AppTrackingGuideLayer>(
        LayerType::Front, SubLayerType::AppTrackingGuideLayer);
    // Either answer finishes the step; the choice itself is not passed on.
    guide->Setup(status, {this, [onFinish](bool) { onFinish(); }});
}

// The next scene depends on the tutorial state that is loaded here, not on the step that Load read
// from the local data.
void TitleScene::TransitionNext()
{
    subscriptions.Add(UserModel().Operator().LoadTutorialInfoAsync().Subscribe(
        this, [this](const Unit&) { LeaveTitle(UserModel().Tutorial().Completed()); }));
}

// A finished tutorial is also written to the local data, where the next Load reads it for the
// start text. An unfinished one leaves the saved step untouched and fades to white into the
// tutorial.
void TitleScene::LeaveTitle(bool tutorialCompleted)
{
    if (tutorialCompleted) {
        LocalData().SetValue(LocalSaveKey::TutorialStep, EnumName(TutorialStep::Complete));
        SceneHandler().LoadScene(SceneType::Pot);
    } else {
        SceneHandler().LoadScene(SceneType::TutorialPot, SceneLoadParam{.fadeColor = Color::White()});
    }
}

// The title layer ignores the back key, so it is answered here with the question whether to quit.
void TitleScene::OnBack()
{
    AskQuit().Forget();
}

Task<> TitleScene::AskQuit()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupSelect(Localize("アプリを終了しますか？"), {this, [this](bool yes) {
                                                                if (yes)
                                                                    ApplicationQuit();
                                                            }});
}

Task<> TitleScene::Unload()
{
    CloseLoading();
    // Missing if the scene is unloaded before Load has made it.
    if (settingHandler)
        co_await settingHandler->Unload();
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Back, {SubLayerType::Title});
    // These sheets, and the progress screen below, are opened by TitleAssetDownload with callbacks
    // or tasks that belong to the title, so they are removed along with it.
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Front,
                                                  {SubLayerType::AssetDownload, SubLayerType::CacheClear});
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Curtain, {SubLayerType::Progress});
    // Drops the pending tracking step and tutorial load, so that neither calls into the scene
    // after it has been unloaded.
    subscriptions.Clear();
}

void TitleScene::CloseLoading()
{
    LayerHandler().CloseLoading();
}

} // namespace Verant::Pomlet
