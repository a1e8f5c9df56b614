/*
 * Loads a player's profile and shows it as the full profile, the mini profile or the tutorial's
 * variant, then routes taps on those layers back into the handler. The work runs in coroutines
 * that get the data, add a layer, remember it weakly and pass it callbacks through Setup.
 * profileData, profileLayer and miniProfileLayer are shared state that another opening or an edit
 * can replace during a wait. Code that resumes later therefore works on its own reference, or
 * locks the layer and compares the profile it shows before painting.
 */
#include "app/profile/ProfileHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/CallRefusal.h"
#include "app/network/GrpcClientException.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/MiniProfileLayer.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileEditLayer.h"
#include "app/profile/ProfileLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"

#include "app/yamishop/YamiShopHandler.h"
#include "common/common_simpleinfo.pb.h"
#include "enum/friend_enum.pb.h"
#include "enum/store_enum.pb.h"
#include "profile/profile.client.h"

namespace Verant::Pomlet {

// The friend handler is kept weakly, so this handler does not prolong its life. The skin setting
// stays optional, and the mini profile gets a null pointer when there is none.
ProfileHandler::ProfileHandler(IAppHandlers& handlers, Weak<FriendHandler> friends, Actions given,
                               std::optional<PomletSkinSetting> skinSetting)
    : AbstractHandler(handlers),
      friendHandler(std::move(friends)),
      actions(std::move(given)),
      skin(std::move(skinSetting))
{
    // Made here, before a profile can open, because the shop button's callback and
    // UpdateYamiShopStain use it without a null test.
    yamiShopHandler = Make<YamiShopHandler>(handlers);
}

ProfileHandler::~ProfileHandler() = default;

// Players are compared by code, not by object, since the own profile is built anew in several
// places.
bool ProfileHandler::IsMe(const ProfileData& data) const
{
    return data.Mycode() == UserModel().Account().Mycode();
}

// Returns null when there is nothing to open: the scene has changed, the call failed or the server
// refused. The own profile is built from the local account without a request, so it does not
// depend on the network and cannot fail in these ways.
Task<Ref<ProfileData>> ProfileHandler::LoadProfileData(std::string mycode)
{
    if (mycode == UserModel().Account().Mycode())
        co_return Make<ProfileData>(UserModel().Account(), Master());
    ::common::MycodeRequest request;
    request.set_mycode(mycode);
    // Taken before the wait and compared after it. If the count is 4 when asking and 5 when the
    // reply arrives, a scene was requested in between and the reply is dropped; if it is still 4,
    // the profile goes on to its screen.
    const int asked = SceneHandler().RequestCount();
    // The lambda captures the request by value, so it does not depend on this frame's copy.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).GetInfo(request); });
    // A profile that comes after the player has set off for another scene, such as one asked for by a tap in the park
    // on the way home, has no screen left to open on: what it would open would stand over the next scene.
    if (SceneHandler().RequestCount() != asked)
        co_return nullptr;
    // Tested after the scene check, so a refusal that arrives once the player has left does not
    // touch the screens. An error that is not a refusal, such as a lost connection, says nothing
    // about the player and leaves them shown.
    if (result.Error) {
        // The server's refusal in its own words, such as a block's, says that the player is out of reach now: the
        // screens that still show them let them go.
        if (IsRefusal(*result.Error))
            ShowAsGone(request.mycode());
        co_return nullptr;
    }
    // The result is dereferenced only here, after the error branch has returned.
    co_return Make<ProfileData>(*result.Result, Master());
}

// Asks for the profile only to learn whether the server still gives it out; the content is
// discarded. Unlike LoadProfileData it does not compare scene requests, and it passes the Ignore
// rule for network errors.
Task<bool> ProfileHandler::StillInReach(std::string mycode)
{
    ::common::MycodeRequest request;
    request.set_mycode(mycode);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).GetInfo(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    // Only a refusal counts as out of reach. A success and an ordinary network failure both give
    // true, so a bad connection does not make a player disappear.
    if (!result.Error || !IsRefusal(*result.Error))
        co_return true;
    ShowAsGone(request.mycode());
    co_return false;
}

void ProfileHandler::OpenProfile(std::string mycode)
{
    // The short form forces neither button out of sight and reports neither the close nor the
    // level-up bonus.
    OpenProfile(std::move(mycode), false, false, {}, {});
}

void ProfileHandler::OpenProfile(std::string mycode, bool forceUnvisibleVisitButton, bool forceUnvisibleStorageButton,
                                 Callback<> onClose, Callback<> onOpenLevelUpBonusInfo)
{
    OpenProfileByCode(std::move(mycode), forceUnvisibleVisitButton, forceUnvisibleStorageButton, std::move(onClose),
                      std::move(onOpenLevelUpBonusInfo))
        .Forget();
}

void ProfileHandler::OpenProfile(Ref<ProfileData> data, bool forceUnvisibleVisitButton,
                                 bool forceUnvisibleStorageButton, Callback<> onClose,
                                 Callback<> onOpenLevelUpBonusInfo)
{
    // For callers that already have the data. Nothing is loaded and profileData is not set here,
    // so the field keeps whatever profile it held.
    OpenProfileFlow(std::move(data), forceUnvisibleVisitButton, forceUnvisibleStorageButton, std::move(onClose),
                    std::move(onOpenLevelUpBonusInfo))
        .Forget();
}

Task<> ProfileHandler::OpenProfileByCode(std::string mycode, bool forceUnvisibleVisitButton,
                                         bool forceUnvisibleStorageButton, Callback<> onClose,
                                         Callback<> onOpenLevelUpBonusInfo)
{
    // The field takes the result even when it is null, so a failed load also clears the profile
    // held before. OpenProfileFlow then stops at its first test.
    profileData = co_await LoadProfileData(std::move(mycode));
    co_await OpenProfileFlow(profileData, forceUnvisibleVisitButton, forceUnvisibleStorageButton, std::move(onClose),
                             std::move(onOpenLevelUpBonusInfo));
}

// The ticker is fetched first, so that the close callback can be tied to it before the layer
// exists. The layer is then added, remembered and set up, and only at the end does the ticker
// change to this player.
Task<> ProfileHandler::OpenProfileFlow(Ref<ProfileData> data, bool forceUnvisibleVisitButton,
                                       bool forceUnvisibleStorageButton, Callback<> onClose,
                                       Callback<> onOpenLevelUpBonusInfo)
{
    // A null profile opens nothing, and onClose does not run either, since no layer existed that
    // could close.
    if (!data)
        co_return;
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    // Held weakly for the close callback: if the bar has gone by then, there is nothing to restore
    // or to close.
    const Weak<GlobalTelopBar> shownTicker = ticker;
    // Once the profile closes, the ticker goes back to what it showed before, or away when it showed nothing.
    Callback<> closing{this, [this, onClose = std::move(onClose), shownTicker] {
                           if (onClose)
                               onClose();
                           // ShowBeforeTelop does the restoring and tells whether there was
                           // something to restore. Only when it returns false, with the bar still
                           // there, is the bar closed.
                           if (const Ref<GlobalTelopBar> bar = shownTicker.Lock(); bar && !bar->ShowBeforeTelop())
                               LayerHandler().CloseContentsTelopBar(CloseMode::Force);
                       }};
    const Ref<ProfileLayer> layer =
        co_await LayerHandler().AddLayerAsync<ProfileLayer>(LayerType::Middle, SubLayerType::ProfileLayer);
    // Stored before Setup, because UpdateYamiShopStain, the translations and the button positions
    // all reach the layer through this field.
    profileLayer = layer;
    const bool me = IsMe(*data);
    // The translation callbacks hold the profile weakly. Once it has been replaced and released, a
    // tap on translate starts no request.
    const Weak<ProfileData> shown = data;
    // Most of these callbacks act on the profile or creature that the layer hands them and not on
    // profileData, so they follow what is on screen even after the field has changed.
    ProfileLayer::Callbacks callbacks{
        .onSelect = {this, [this](Type type, Ref<ProfileData> chosen) { OnSelect(type, std::move(chosen)); }},
        .onHomEditButtonTapped = {this, [this](Ref<ProfileData> chosen) { OpenHomEditLayer(std::move(chosen)); }},
        .onPomletEditButtonTapped = {this,
                                     [this](Ref<ProfilePomletData> pomlet) { OpenPomletEditLayer(std::move(pomlet)); }},
        .onCopyButtonTapped = {this, [this](Ref<ProfileData> chosen) { CopyMyCode(std::move(chosen)); }},
        .onPomletThumbnailTapped = {this,
                                    [this](const std::string& uid, Callback<void(bool)> reload) {
                                        OnClickPomletThumbnailConfirm(uid, std::move(reload));
                                    }},
        .onYamiShopButtonTapped = {this, [this] { yamiShopHandler->OpenYamiShopScene(::store_enum::DEVIV_PROFILE); }},
        .onHomTranslation = {this,
                             [this, shown](const std::string& text) {
                                 if (const Ref<ProfileData> profile = shown.Lock())
                                     TranslateHomComment(profile, text).Forget();
                             }},
        .onPomletTranslation = {this,
                                [this, shown](Ref<ProfilePomletData> pomlet) {
                                    if (const Ref<ProfileData> profile = shown.Lock())
                                        TranslatePomletComment(profile, std::move(pomlet)).Forget();
                                }},
        .onClose = std::move(closing),
        .onOpenLevelUpBonusIndo = std::move(onOpenLevelUpBonusInfo),
        .onFriendPointRequest = {this, [this](Ref<ProfileData> chosen) { OpenFriendPoint(std::move(chosen)); }},
        .onOpenVoxMemberInfo = {this, [this](Ref<ProfileData> chosen) { OpenVoxInfo(std::move(chosen)); }},
    };
    // data and not profileData is shown, since the field may have been replaced while the ticker
    // and the layer were awaited.
    layer->Setup(data, me, forceUnvisibleVisitButton, forceUnvisibleStorageButton, Master().Setting().Enable().Present,
                 Master().Setting().EnablePomletLevel(), std::move(callbacks));
    // Follows Setup so that the shop button's state is applied to a layer that is already filled.
    UpdateYamiShopStain(data->Mycode());
    ShowOnTicker(*ticker, *data);
    LayerHandler().GetContentsTelopBarAsync().Forget();
}

void ProfileHandler::ShowOnTicker(GlobalTelopBar& ticker, const ProfileData& data)
{
    // A blank comment still introduces the player: the ticker shows the heading alone.
    ticker.ShowTelopBar(GlobalTelopBar::ShowType::Profile, data.Comment(), GlobalTelopBar::LayerType::Profile);
    // A profile without creatures puts no creature on the ticker.
    if (const Ref<ProfilePomletData> main = data.MainPomlet())
        ticker.SetPomletImage(main->Id(), main->ThumbUrl());
}

// Sends the comment with the code of the player who wrote it. The text is moved into the request,
// as it is not needed afterwards.
Task<> ProfileHandler::TranslateHomComment(Ref<ProfileData> data, std::string text)
{
    const auto translated = co_await LocalizeManager::Instance().SendHomeProfileTranslateRequest(
        Network(), std::move(text), data->Mycode());
    // The translation is shown only if it succeeded and the layer still shows the very same data
    // object. Comparing objects is stricter than comparing codes: after an edit the same player
    // has a new object, so a late translation of the old comment is dropped.
    if (const Ref<ProfileLayer> layer = profileLayer.Lock(); translated && layer && layer->CurrentData() == data)
        layer->SetHomTranslationText(true, *translated);
}

Task<> ProfileHandler::TranslatePomletComment(Ref<ProfileData> data, Ref<ProfilePomletData> pomlet)
{
    // The creature's uid goes along with the request and is used again below, so the translated
    // text lands on the right creature when the profile has several.
    const auto translated = co_await LocalizeManager::Instance().SendPomletProfileTranslateRequest(
        Network(), pomlet->Comment(), data->Mycode(), pomlet->Uid());
    // The same test as for the home comment: a translation for a profile that is no longer shown
    // is thrown away.
    if (const Ref<ProfileLayer> layer = profileLayer.Lock(); translated && layer && layer->CurrentData() == data)
        layer->SetPomletTranslationText(pomlet->Uid(), *translated);
}

void ProfileHandler::OpenMiniProfile(std::string mycode, std::string roomId, Callback<> onOpenLevelUpBonusInfo)
{
    OpenMiniProfileFlow(std::move(mycode), std::move(roomId), std::move(onOpenLevelUpBonusInfo)).Forget();
}

Task<> ProfileHandler::OpenMiniProfileFlow(std::string mycode, std::string roomId, Callback<> onOpenLevelUpBonusInfo)
{
    // Set before the load, so the room is known by the time a footer button can be tapped. It is
    // also replaced when the load then fails.
    chatRoomId = std::move(roomId);
    profileData = co_await LoadProfileData(mycode);
    // Without a profile no layer is added, and a mini profile that is already open is left as it
    // is.
    if (!profileData)
        co_return;
    // Another profile may be loaded while the layer is being added. This reference makes sure that
    // the layer is set up with the player it was opened for.
    const Ref<ProfileData> data = profileData;
    const Ref<MiniProfileLayer> layer =
        co_await LayerHandler().AddLayerAsync<MiniProfileLayer>(LayerType::Back, SubLayerType::MiniProfileLayer);
    miniProfileLayer = layer;
    const bool me = IsMe(*data);
    MiniProfileLayer::Callbacks callbacks{
        .onProfileOpen = {this,
                          [this, me, onOpenLevelUpBonusInfo] {
                              // Reads profileData at the tap, so an edit made meanwhile is
                              // included. The full profile keeps its visit button and hides the
                              // storage one, and the level-up bonus callback is passed on only for
                              // the player's own profile.
                              OpenProfile(profileData, false, true, {}, me ? onOpenLevelUpBonusInfo : Callback<>{});
                          }},
        .onFooterButtonTapped = {this, [this](Type type) { OnSelect(type, profileData); }},
        .onOpenLevelUpBonus = onOpenLevelUpBonusInfo,
        .onOpenDressup = {this, [this] { OpenDressup(); }},
        .removeThumbnailCacheFunc = actions.removeThumbnailCacheFunc,
    };
    // The skin pointer refers to this handler's own member and is null when no skin was given.
    layer->Setup(me, data, std::move(callbacks), Master().Setting().EnablePomletLevel(), skin ? &*skin : nullptr);
    // Applied after Setup, so the seasonal look goes onto a layer that already has its content.
    layer->ApplySeasonalSetting(GetSeasonalCommands("ParkUI"));
}

// Works only from what it is given and leaves this handler's shared fields alone. The flow
// receives Refs made from the two handlers, so the coroutine does not rely on the handlers
// argument staying valid across its waits.
Task<Ref<MiniProfileLayer>> ProfileHandler::OpenSimpleMiniProfile(const IGetProfileHandlers& handlers,
                                                                  Ref<const ::common::SimpleUserInfo> user,
                                                                  std::optional<PomletSkinSetting> skinSetting)
{
    return OpenSimpleMiniProfileFlow(Ref<const MasterHandler>(&handlers.GetMasterHandler()),
                                     Ref<ILayerHandler>(&handlers.GetLayerHandler()), std::move(user),
                                     std::move(skinSetting));
}

Task<Ref<MiniProfileLayer>> ProfileHandler::OpenSimpleMiniProfileFlow(Ref<const MasterHandler> master,
                                                                      Ref<ILayerHandler> layers,
                                                                      Ref<const ::common::SimpleUserInfo> user,
                                                                      std::optional<PomletSkinSetting> skinSetting)
{
    // At least one creature is required, because the first list entry is read right below. The
    // caller gets null for a missing user as well as for an empty list.
    if (!user || user->pomlet_list().empty())
        co_return nullptr;
    // Only the first creature is used, even when the user has several.
    const auto pomlet = Make<ProfilePomletData>(user->pomlet_list(0), user->time_zone(), *master);
    // Simple user info does not fill a whole profile, so fixed placeholders stand in for the
    // remaining texts and the number.
    const auto data = Make<ProfileData>(*user, "???", "???", 0, ProfilePomletList{pomlet});
    const Ref<MiniProfileLayer> layer =
        co_await layers->AddLayerAsync<MiniProfileLayer>(LayerType::Middle, SubLayerType::SimpleNpcMiniProfileLayer);
    // Set up as someone else's profile without callbacks and with the creature level off, so taps
    // on this layer do not lead back into a handler.
    layer->Setup(false, data, {}, false, skinSetting ? &*skinSetting : nullptr);
    co_return layer;
}

void ProfileHandler::OpenTutorialProfile(std::string mycode, Callback<> onClose, Callback<> onFinish)
{
    OpenTutorialProfileFlow(std::move(mycode), std::move(onClose), std::move(onFinish)).Forget();
}

// Differs from OpenProfileFlow in that it leaves the ticker and profileData alone and fills only
// the select and close callbacks.
Task<> ProfileHandler::OpenTutorialProfileFlow(std::string mycode, Callback<> onClose, Callback<> onFinish)
{
    isTutorial = true;
    const Ref<ProfileData> data = co_await LoadProfileData(std::move(mycode));
    if (!data)
        co_return;
    // The tutorial's profile is the plain one with its footers asleep; it reports its close, and so its end.
    Callback<> closing{this, [onClose = std::move(onClose), onFinish = std::move(onFinish)] {
                           if (onClose)
                               onClose();
                           if (onFinish)
                               onFinish();
                       }};
    const Ref<ProfileLayer> layer =
        co_await LayerHandler().AddLayerAsync<ProfileLayer>(LayerType::Middle, SubLayerType::ProfileLayer);
    profileLayer = layer;
    // The two true values force the visit and storage buttons out of sight, and the false stands
    // where OpenProfileFlow passes the Present setting.
    layer->Setup(data, IsMe(*data), true, true, false, Master().Setting().EnablePomletLevel(),
                 {.onSelect = {this, [this](Type type, Ref<ProfileData> chosen) { OnSelect(type, std::move(chosen)); }},
                  .onClose = std::move(closing)});
}

Task<> ProfileHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Middle, {SubLayerType::ProfileLayer, SubLayerType::MiniProfileLayer,
                            SubLayerType::ProfileHomEditLayer, SubLayerType::ProfilePomletEditLayer,
                            SubLayerType::ProfileOptionLayer, SubLayerType::ProfileFriendPointLayer});
}

// Can be called at any time: without an open profile nothing happens. The stain is looked up for
// the given player's code, so the caller must pass the code of the player on screen.
void ProfileHandler::UpdateYamiShopStain(const std::string& mycode)
{
    if (const Ref<ProfileLayer> layer = profileLayer.Lock())
        layer->SetYamiShopButtunActive(yamiShopHandler->IsStainActiveForProfile(::store_enum::DEVIV_PROFILE, mycode));
}

SeasonalCommands ProfileHandler::GetSeasonalCommands(const std::string& featureName) const
{
    // The master data holds the commands as raw text per feature name; the mini profile asks for
    // "ParkUI". The text is parsed anew on each call and not cached.
    return SeasonalCommandParser::Parse(Master().Seasonal().GetSeasonalSetting(featureName).Get());
}

void ProfileHandler::EnableBackButton(bool enable)
{
    // Without an open profile the call is dropped, not remembered: a layer opened later starts
    // with its own state.
    if (const Ref<ProfileLayer> layer = profileLayer.Lock())
        layer->EnableBackButton(enable);
}

void ProfileHandler::SetOnFriendStatusUpdated(Callback<void(::friend_enum::FriendStatus)> action)
{
    // There is room for one listener. A second call replaces the first, and an empty callback
    // removes it.
    onFriendStatusUpdated = std::move(action);
}

Vec3 ProfileHandler::BackButtonPosition() const
{
    const Ref<ProfileLayer> layer = profileLayer.Lock();
    // Without an open profile the answer is the zero vector, so a caller that needs a real
    // position has to ask while the layer is up.
    return layer ? layer->BackButtonPosition() : Vec3{};
}

Vec3 ProfileHandler::RequestFriendButtonPosition() const
{
    const Ref<ProfileLayer> layer = profileLayer.Lock();
    // Zero without an open profile, as for the back button.
    return layer ? layer->RequestFriendButtonPosition() : Vec3{};
}

// Players are matched by code here, because data has just been rebuilt and is a different object
// from the one on screen. Once updated, the layer is expected to hold this new object, which
// ShowEditOnTicker relies on.
void ProfileHandler::RefreshScreens(const Ref<ProfileData>& data)
{
    // Only a screen that is open and shows the same player is repainted: another may have been opened since.
    if (const Ref<ProfileLayer> layer = profileLayer.Lock();
        layer && !layer->HasBegunClosing() && layer->CurrentData()->Mycode() == data->Mycode())
        layer->UpdateInfo(data);
    // The two screens are tested separately, so both are repainted when the full profile was
    // opened from the mini one. A mini profile that has no data yet is skipped before its code is
    // read.
    if (const Ref<MiniProfileLayer> mini = miniProfileLayer.Lock();
        mini && !mini->HasBegunClosing() && mini->CurrentData() && mini->CurrentData()->Mycode() == data->Mycode())
        mini->UpdateInfo(data);
}

} // namespace Verant::Pomlet
