/*
 * Builds the game's services in dependency order, connects them to each other, and passes the
 * application's events on to them. The constructor makes the layers and scenes first, then the
 * networks, assets, user model and sound, and last hands them to static hooks and to the layer
 * handler. Observables from the services lead back into methods here, which keep the clock, the
 * caches, the sound and the error popup in step. While applicationReady is down, pause, focus and
 * notification work is held back, though scene transitions still run. Dispose ends the scenes
 * before the services they use.
 */
#include "app/boot/ApplicationOperator.h"

#include <utility>

#include "app/assets/AssetHandler.h"
#include "app/assets/IncludeSpriteAssets.h"
#include "app/assets/RawImageLoader.h"
#include "app/assets/SpriteWaiter.h"
#include "app/core/DynamicLinksInfo.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/backend/BackendInitializer.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/notifications/NotificationHandler.h"
#include "app/core/scene/SceneHandler.h"
#include "app/field/Food.h"
#include "app/inventory/ItemDetailViewService.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/schedules/TapSoundMasterRepository.h"
#include "app/model/ModelOperator.h"
#include "app/model/UserModel.h"
#include "app/model/account/UserAccountModel.h"
#include "app/model/progress/UserTutorialModel.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/NetworkHandler.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/park/zodovodi/effect/ZodOvodiActionEffectComponent.h"
#include "app/quest/QuestNoticeService.h"
#include "app/rigs/RigSoundEvents.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/mini/MiniPomlet.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/sound/SoundHandler.h"
#include "app/ui/layer/LayerHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "master/tap_sound_master.pb.h"

namespace Verant::Pomlet {

namespace {

/// Away for longer than this, the maintenance page is asked again on return.
constexpr std::int64_t FocusImmediatelyMilliseconds = 15'000;
// The player's saved choice between these two rates replaces the rate that the manager set from
// the configuration.
constexpr int LowRefreshRate = 30;
constexpr int RefreshRate = 60;

/// Shows a web page in the game's own view, for a desktop that has no browser to show it in. As a browser would, the
/// page opens over whatever shows, a page of the game included, which the player finds as it was on closing it.
Task<> ShowPageInTheGame(Ref<Verant::Pomlet::LayerHandler> layers, std::string url, std::string title,
                         Callback<> onClose)
{
    // The strings and the callback are parameters by value, so they live in the coroutine until
    // the layer has been made and Setup takes them.
    const auto page =
        co_await layers->AddLayerOverlappingAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await page->Setup(std::move(url), std::move(title), false, {}, std::move(onClose));
}

} // namespace

// The order of the steps matters, since most services take earlier ones as arguments. The
// configuration is moved out of the parts first, so the body reads the member and not
// parts.configuration.
ApplicationOperator::ApplicationOperator(Parts parts)
    : configuration(std::move(parts.configuration)),
      onApplicationQuit(std::move(parts.quit)),
      root(parts.root),
      temporaryData(Make<Verant::Pomlet::TemporaryData>())
{
    // The shared sprites are optional. The toast callbacks look at the field on each call and fall
    // back to no icon and white, and SetStaticMethod skips the loading icon.
    if (const Ref<Template> shared = Resources::TryLoad<Template>(Verant::Pomlet::IncludeSpriteAssets::Path))
        sprites = shared->Root<Verant::Pomlet::IncludeSpriteAssets>();
    layerHandler = Make<Verant::Pomlet::LayerHandler>(Verant::Pomlet::LayerHandler::Param{
        .parent = parts.canvasRoot,
        .defaultResolution = parts.referenceResolution,
        .safeAreaLayers = std::move(parts.safeAreaLayers),
        .fixedSubLayers = std::move(parts.fixedSubLayers),
        .getToastIcon = {this,
                         [this](ToastType type) { return sprites ? sprites->GetToastIcon(type) : Ref<Sprite>(); }},
        .getToastColor = {this,
                          [this](ToastType type) { return sprites ? sprites->GetToastColor(type) : Color::White(); }},
        .debug = configuration.Debug(),
    });
    ShowNotAvailableOn(
        *layerHandler,
        {this, [this](std::string url, std::string title, Callback<> onClose) {
             ShowPageInTheGame(layerHandler, std::move(url), std::move(title), std::move(onClose)).Forget();
         }});
    InviteCampaignUtils::SetDomain(configuration.InviteLinkDomain());
    // Scenes get this root through a callback, so the reference is made when it is asked for and
    // not while the constructor is still running.
    sceneHandler = Make<Verant::Pomlet::SceneHandler>(
        parts.sceneSwitcher, layerHandler,
        Callback<Ref<IApplicationProvider>()>(this, [this] { return Ref<IApplicationProvider>(this); }));
    // The item detail first, then the quest notices, each a feature handler over this root.
    service = Make<ApplicationService>();
    // Both services receive this root before the networks, the master data and the user model
    // exist, so their constructors must not reach for those.
    service->SetItemDetail(Make<ItemDetailViewService>(*this));
    service->SetQuestNotice(Make<QuestNoticeService>(*this));
    // One function serves both networks, so headers on chat replies are handled like those on the
    // other calls.
    const auto onHeaders = [this](const RpcHeaders& headers) { RecvGrpcHeader(headers); };
    networkHandler = Make<NetworkHandler>(layerHandler, AbstractNetworkHandler::HeaderCallback(this, onHeaders));
    chatNetwork = Make<Verant::Pomlet::ChatNetworkHandler>(networkHandler, layerHandler,
                                                           AbstractNetworkHandler::HeaderCallback(this, onHeaders));
    // What the scenes had under way when the player went back to the title fails unheard, and opens nothing over it.
    const auto titleRound = [this] { return sceneHandler->TitleRound(); };
    networkHandler->FollowTitleRounds({this, titleRound});
    chatNetwork->FollowTitleRounds({this, titleRound});
    master = Make<MasterHandler>(Weak<INetworkHandler>(networkHandler));
    // The assets start on the default server; UpdateNetwork moves them when another one is chosen.
    const ExternalServerDefine::Server& entry = ServerDefine().Default();
    asset = Make<AssetHandler>(entry.asset, entry.nginxDomains);
    disposables.Add(asset->ErrorObservable().Subscribe(
        this, [this](const Trellis::LoadException& error) { OnAssetLoadError(error); }));
    chatMaster = Make<ChatMasterHandler>(Weak<ServerCaller>(chatNetwork));
    localData = parts.preferences;
    userModel = Make<Verant::Pomlet::UserModel>(Weak<INetworkHandler>(networkHandler), master, localData);
    // Needs the master data, the user model and the preferences, which are all in place from here
    // on. It fills the new model with the saved account.
    ResetUserData();
    disposables.Add(chatNetwork->ErrorPopupObservable().Subscribe(
        this, [this](const ErrorPopupParam& param) { AddErrorPopup(param); }));
    awsUploader = Make<AwsFileUploader>(Weak<INetworkHandler>(networkHandler));

    // Voice, jingle and effects share one saved volume: a VolumeSe of 0.4 sets all three to 0.4.
    // Music and environment have their own keys, and a volume never saved counts as 1.
    const VolumeLevels levels{
        .bgm = localData->GetValue<float>(LocalSaveKey::VolumeBgm, 1),
        .voice = localData->GetValue<float>(LocalSaveKey::VolumeSe, 1),
        .jingle = localData->GetValue<float>(LocalSaveKey::VolumeSe, 1),
        .se = localData->GetValue<float>(LocalSaveKey::VolumeSe, 1),
        .environment = localData->GetValue<float>(LocalSaveKey::VolumeEnvironment, 1),
    };
    // Takes the repositories of the asset handler, so it must come after it.
    sound = Make<SoundHandler>(*root, parts.audioMixer, asset->Repositories(), levels);
    // Music that has stopped no longer needs its bundle, so the bundle is let go by name.
    disposables.Add(sound->StopBgmObservable().Subscribe(
        this, [this](const std::string& bgmName) { asset->UnloadBgmAssetBundle(bgmName); }));
    sound->SetupSeasonalTapSoundModel(&TimeUtility::GetCurrentUnixTimestampMillis);

    disposables.Add(networkHandler->UpdateServerTimeObservable().Subscribe(
        this, [this](std::int64_t unixMilliseconds) { UpdateServerTime(unixMilliseconds); }));
    disposables.Add(networkHandler->ErrorPopupObservable().Subscribe(
        this, [this](const ErrorPopupParam& param) { AddErrorPopup(param); }));
    disposables.Add(sceneHandler->ChangedObservable().Subscribe(this, [this](SceneType type) { ChangedScene(type); }));
    disposables.Add(sceneHandler->LoadingObservable().Subscribe(this, [this](bool loading) { LoadingScene(loading); }));

    Time::SetTargetFrameRate(localData->GetValue<bool>(LocalSaveKey::LowRefreshRate) ? LowRefreshRate : RefreshRate);
    // Set once the layer and scene handlers exist, because OnTaskException opens a popup and may
    // lead to the title. Dispose takes it away again.
    SetErrorHandler({this, [this](std::exception_ptr error) { OnTaskException(error); }});
    SetStaticMethod();
    // The layer handler was made first, before the services it works with, so it receives them
    // here at the end.
    layerHandler->SetHandlers(*sceneHandler, *userModel, *localData, *sound, *networkHandler, *master);
}

// Widgets, creators and effects are made in many places without a way to this root, so they get
// their services through static setters. It must run after the assets, the master data and the
// sound have been built.
void ApplicationOperator::SetStaticMethod()
{
    ZizIviriza::SetManager(*asset);
    const auto pomletAssets = Make<AssetHandlerPomletAssets>(asset);
    PomletCreator::SetManager(pomletAssets, sound.Get());
    MiniPomletCreator::SetManager(pomletAssets, sound.Get());
    RambleMiniPomletCreator::SetManager(pomletAssets);
    FoodCreator::SetManager(asset.Get());
    if (sprites)
        Q7Image::SetLoadIcon(sprites->LoadIcon());
    // The lookup goes through the master handler on each call, so it sees the data of the latest
    // reload and not that of the time it was set.
    const Q7Image::CategoryLookup category = {
        this, [this](const std::string& itemId) { return master->Item().GetCategory(itemId); }};
    const Q7Image::IconLoader iconLoader = {
        this, [this](IconType type, IconSize size, const std::string& id, const std::string& variant) {
            return asset->Sprite().LoadIconAsync(type, size, id, variant);
        }};
    Q7Image::SetLoadIconMethod(iconLoader, category);
    SeasonalCommandBase::SetupSoundProvider(sound.Get());
    Q7RawImage::SetLoadTextureMethod(
        {this, [this](const std::string& url, bool insertTop) { return asset->RawImage().LoadAsync(url, insertTop); }});

    const Q7Button::SeMethod playSe = {this, [this](const std::string& key) { sound->PlaySystemSe(key); }};
    // Buttons take two sounds, the system one and the button one; the toggles below take only the
    // first.
    Q7Button::SetPlaySeMethod(playSe, {this, [this](const std::string& key) { sound->PlayButtonSystemSe(key); }});
    Q7Toggle::SetPlaySeMethod(playSe);
    PomletToggle::SetPlaySeMethod(playSe);
    Park::ZodOvodiActionEffectComponent::SetPlaySeAction(playSe);
    AnimationSoundEvent::SetPlayer(playSe, {this, [this](const std::string& creatureId, const std::string& key) {
                                                sound->PlayVoice(creatureId, key);
                                            }});
    AbstractSubLayer::SetSoundAction(*sound);
}

// A count and not a flag, so that holds may overlap: two of them make it 2, and when one gives its
// share back the remaining 1 still stands for the other.
Hold ApplicationOperator::HoldBackKey()
{
    ++backKeyIgnore;
    return Hold({this, [this] { --backKeyIgnore; }});
}

// This and the accessors after it dereference members that the constructor fills, so they may be
// used only once the member in question has been made.
ISceneHandler& ApplicationOperator::SceneHandler() const
{
    return *sceneHandler;
}

ILayerHandler& ApplicationOperator::LayerHandler() const
{
    return *layerHandler;
}

INetworkHandler& ApplicationOperator::Network() const
{
    return *networkHandler;
}

ChatNetworkHandler& ApplicationOperator::ChatNetwork() const
{
    return *chatNetwork;
}

IUserModel& ApplicationOperator::UserModel() const
{
    return *userModel;
}

ISoundHandler& ApplicationOperator::Sound() const
{
    return *sound;
}

// The asset handler itself serves as the download interface.
IItemAssetDownloads& ApplicationOperator::ItemAssetDownloads() const
{
    return *asset;
}

// Returns the data to the state before the first load, but keeps the account: the id and the
// tokens are read back from the preferences. With the flag down, the next ReloadAsync runs the
// full load.
void ApplicationOperator::ResetUserData()
{
    applicationReady = false;
    master->Clear();
    userModel->Reset();
    // Comes after Reset, which would otherwise wipe what is restored here.
    userModel->UpdateUserId(localData->GetValue<std::string>(LocalSaveKey::Uid),
                            localData->GetValue<std::uint64_t>(LocalSaveKey::Mid),
                            localData->GetValue<std::string>(LocalSaveKey::MyCode));
    userModel->UpdateAccessToken(localData->GetValue<std::string>(LocalSaveKey::AccessToken),
                                 localData->GetValue<std::int64_t>(LocalSaveKey::AccessTokenExpireAt));
    userModel->UpdateRefreshToken(localData->GetValue<std::string>(LocalSaveKey::RefreshToken),
                                  localData->GetValue<std::int64_t>(LocalSaveKey::RefreshTokenExpireAt));
    userModel->TutorialInternal().UpdateRequestNotificationShowAt(
        localData->GetValue<std::int64_t>(LocalSaveKey::RequestNotificationShowAt));
}

// Removes the saved account, and with it the push token, so that UpdatePushToken registers the
// token again for the account that follows.
void ApplicationOperator::DeleteUser()
{
    localData->DeleteUser(localData->UserKey());
    localData->DeleteKey({LocalSaveKey::PushToken, LocalSaveKey::Language});
    // The saved language has just been deleted, so this picks the initial one and saves it.
    InitializeLanguage();
    userModel->Reset();
}

// Uses the saved language, or picks the initial one and saves it at once, so the next start finds
// the same. The external addresses and the texts are set from the same value and so stay in one
// language.
void ApplicationOperator::InitializeLanguage()
{
    std::string language = localData->GetValue<std::string>(LocalSaveKey::Language);
    if (language.empty()) {
        language = LocalizeManager::GetInitialLanguage();
        localData->SetValue(LocalSaveKey::Language, language);
    }
    ExternalUrl::Set(configuration.ExternalUrl().GetSettings(language));
    LocalizeManager::Instance().SetCurrentLang(language);
}

// Without a server it only makes sure that there is a session: an existing one is kept, whichever
// server it is on, and otherwise the default is used. With a server it switches, unless both
// networks are already there.
void ApplicationOperator::UpdateNetwork(std::optional<ExternalServerDefine::Server> server)
{
    if (!server) {
        if (networkHandler->Session())
            return;
        server = ServerDefine().Default();
    }
    // Both names have to match. If the game network is on the wanted server but the chat is not,
    // the session is made anew along with the chat's details.
    if (networkHandler->Session() && networkHandler->CurrentServerName() == networkHandler->ServerName(*server) &&
        chatNetwork->CurrentServerName() == chatNetwork->ServerName(*server))
        return;

    networkHandler->CreateSession(*server,
                                  NetworkSession::Stores{
                                      .userAccount = userModel->AccountInternal(),
                                      .tutorialModel = Ref<IUserTutorialModel>(userModel->TutorialInternal()),
                                      .temporaryData = temporaryData,
                                      .localData = localData,
                                  },
                                  {this, [this] { InitializeLanguage(); }});
    // The chat and the assets follow the session to the same server; left out, they would go on
    // using the previous one.
    chatNetwork->UpdateServerInfo(*server, userModel->Account().AccessToken().Token);
    asset->ChangeBaseUrl(server->asset);
    asset->ChangeNginxDomains(server->nginxDomains);
}

void ApplicationOperator::UpdateServerTime(std::int64_t unixMilliseconds)
{
    // The clock is set first, because the sound handler reads its time from TimeUtility and is
    // told on the next line that server time may be used.
    TimeUtility::UpdateServerTime(unixMilliseconds);
    sound->UpdateIsStartUseServerTime(true);
}

// Drops what the last scene left in the creators and the asset handler, whichever scene comes
// next.
void ApplicationOperator::ChangedScene(SceneType /*type*/)
{
    layerHandler->ClearNativeText();
    ZizIviriza::Clear();
    PomletCreator::Clear();
    asset->Compress();
    asset->Clear(false);
}

// Called at both ends of a scene load: toasts and sounds stop when it begins, and the sound
// restarts when it ends.
void ApplicationOperator::LoadingScene(bool loading)
{
    if (loading) {
        layerHandler->RemoveAllToasts();
        sound->StopAll();
    } else {
        sound->Restart();
    }
    // Outside the branches, so the feature services are cleared at the start of a load and again
    // at its end.
    service->Clear();
}

void ApplicationOperator::SetSeasonalTapSound()
{
    sound->SetSeasonalTapSound(master->TapSoundMaster().GetTapSoundTermInfoList());
    // The presence of the key decides, not its value: a saved false would turn the seasonal sound
    // off as well.
    sound->UpdateIsUseSeasonalTapSound(!localData->HasKey(LocalSaveKey::SkinDisabled));
}

// Called each frame by the manager. Transitions are checked even before the first load is done,
// since the first scene has to open by then.
void ApplicationOperator::UpdateProcess()
{
    sceneHandler->CheckSceneTransition();
    if (applicationReady && notification)
        notification->UpdateProcess();
}

void ApplicationOperator::ApplicationPause(bool pause)
{
    if (applicationReady)
        sceneHandler->ApplicationPause(pause);
}

void ApplicationOperator::ApplicationFocus(bool focus)
{
    // The engine's event cannot wait, so the work goes on by itself and its failures are
    // unobserved ones.
    ApplicationFocusAsync(focus).Forget();
}

Task<> ApplicationOperator::ApplicationFocusAsync(bool focus)
{
    if (!applicationReady)
        co_return;
    SetupNotificationOnFocus(focus);
    if (!focus) {
        // Counts departures as well as returns, so that a return still waiting below finds out
        // that the player has left again.
        ++focusChanges;
        unfocusTime = TimeUtility::CurrentUtc();
        sceneHandler->ApplicationFocus(AppFocusType::Unfocus);
        co_return;
    }

    // 15,000 ms away still counts as an immediate return; 15,001 ms makes it a full one, with the
    // maintenance check.
    const std::int64_t away = (TimeUtility::CurrentUtc() - unfocusTime).TotalMilliseconds();
    const AppFocusType type =
        away <= FocusImmediatelyMilliseconds ? AppFocusType::FocusImmediately : AppFocusType::Focus;
    // The click that brought the window back, or a key pressed with it, is the player's: the connecting mark of the
    // checks below holds back every touch and key, so they wait until the press is over and its frame has taken it.
    const int comingBack = ++focusChanges;
    co_await WaitUntil(this, [] { return Input::HeldPointers().empty(); });
    co_await NextFrame();
    // Counting from 0, leaving makes 1 and returning 2. If the player leaves during the wait the
    // count is 3, so this return stops, and the next one carries on as 4.
    if (comingBack != focusChanges)
        co_return;
    if (type == AppFocusType::Focus) {
        const MaintenanceStatus status = co_await networkHandler->CheckMaintenanceAsync();
        // Valid here means that maintenance is going on.
        if (status == MaintenanceStatus::Valid) {
            const Ref<PopupLayer> popup = co_await layerHandler->AddPopupLayer(LayerType::System);
            popup->SetupNotifyOnly(Localize("メンテナンス中"),
                                   Localize("現在メンテナンス中です。\nタイトル画面へ戻ります。"),
                                   {this, [this] { sceneHandler->ForceLoadScene(SceneType::Title); }}, true);
            // The scene is not told of the return, since the popup leads to the title.
            co_return;
        }
    }
    // The scene hears of the return from the callback of the time request, and not before that
    // request has been made.
    networkHandler->UpdateTimeAsync({this,
                                     [this, type] {
                                         if (notification) {
                                             // The old retention notices are withdrawn first, so
                                             // each return replaces them and does not add to them.
                                             notification->CancelRetention();
                                             notification->ScheduleRetention();
                                         }
                                         sceneHandler->ApplicationFocus(type);
                                     }},
                                    {}, IsAuth::Yes);
}

// Layers lie over the scene, so they are asked first, and the scene gets the key only when no
// layer took it. While a hold from HoldBackKey is out, the press is meant to be ignored by both.
void ApplicationOperator::OnBack()
{
    if (BackKeyIgnore())
        return;
    if (!layerHandler->OnBack())
        sceneHandler->OnBack();
}

void ApplicationOperator::Dispose()
{
    // Before the services go: a scene may still speak through them.
    sceneHandler->ApplicationEnding();
    sound->Dispose();
    asset->Dispose();
    localData->Dispose();
    temporaryData->Dispose();
    networkHandler->Dispose();
    chatNetwork->Dispose();
    // Missing if the first load never got as far as making it.
    if (notification)
        notification->Dispose();
    BackendUtils::BackendInitializer::Dispose();
    // The subscriptions and the error handler hold this object in their lambdas, so both are
    // dropped once the services have been disposed of.
    disposables.Clear();
    SetErrorHandler({});
}

} // namespace Verant::Pomlet
