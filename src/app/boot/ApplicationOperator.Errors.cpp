/*
 * Brings failures to the player through one error popup at a time, and runs the loading that makes
 * the game ready to play. Failed asset loads and unobserved task failures arrive at
 * OnAssetLoadError and OnTaskException, which the constructor registers, and go on to
 * AddErrorPopup unless they are filtered out. An error that comes while a popup is open leaves its
 * callback and its wish for the title in shared fields, and the answer to the open popup settles
 * them. ReloadAsync chooses between the full first load and a lighter refresh by the
 * applicationReady flag, which ResetUserData lowers again.
 */
#include "app/boot/ApplicationOperator.h"

#include "app/assets/AssetHandler.h"
#include "app/core/notifications/NotificationHandler.h"
#include "app/core/scene/SceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/model/ModelOperator.h"
#include "app/model/UserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/GrpcClientException.h"
#include "app/network/NetworkPopups.h"
#include "app/ui/layer/LayerHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/assets/LoadException.h"

namespace Verant::Pomlet {

namespace {

/// A call that the pipeline dropped because one before it failed: the player has been told of that failure, and the
/// flows that waited on both have their outcome from the first.
bool IsDroppedCall(const std::exception_ptr& error)
{
    // An exception_ptr shows its type only by being thrown again, so the catch clauses do the
    // sorting. The pointer must not be null: rethrowing a null one is undefined.
    try {
        std::rethrow_exception(error);
    } catch (const GrpcClientException& failure) {
        return failure.IsCancel();
    } catch (...) {
        return false;
    }
}

} // namespace

void ApplicationOperator::AddErrorPopup(ErrorPopupParam param)
{
    // Done before the check for an open popup, so a dropped error takes the loading display down
    // as well.
    layerHandler->ClearLoading();
    if (errorPopup) {
        // One popup at a time. What waits on this one goes on when the open popup is answered.
        if (param.onClose)
            droppedOnClose.push_back(param.onClose);
        // The wish is gathered with an or: once one dropped popup has asked for the title, a later
        // one that does not ask cannot take it back.
        droppedReturnTitle = droppedReturnTitle || param.returnTitle;
        Log::Info("An error popup was dropped: {0}", param.title);
        return;
    }
    // Raised before the coroutine starts, because the popup layer is awaited there: a second error
    // that comes during that wait must already find the flag up.
    errorPopup = true;
    ShowErrorPopup(std::move(param)).Forget();
}

// Opens the layer, then ties its buttons to the state that AddErrorPopup shares with it. The flag
// stays up from before the layer exists until the player has answered.
Task<> ApplicationOperator::ShowErrorPopup(ErrorPopupParam param)
{
    Ref<PopupLayer> popup;
    try {
        popup = co_await layerHandler->AddPopupLayer(LayerType::System);
    } catch (...) {
        // Without this, every later error would be dropped for good.
        errorPopup = false;
        throw;
    }

    // Lowers the flag before it runs the callbacks, so an error raised by one of them opens a
    // popup of its own instead of queueing behind the one just answered.
    const auto answered = [this](const Callback<>& onClose, bool returnTitle) {
        errorPopup = false;
        // What the dropped popups asked for is taken whatever this one asks, so that none of it outlives the answer.
        std::vector<Callback<>> waiting = std::exchange(droppedOnClose, {});
        // Taken out of the field before the callbacks run, as the list is, so that what they add
        // belongs to the next popup. With an open popup that stays in the scene and a dropped one
        // that wanted the title, false || true leads to the title.
        const bool droppedToTitle = std::exchange(droppedReturnTitle, false);
        const bool toTitle = returnTitle || droppedToTitle;
        if (onClose)
            onClose();
        // The dropped callbacks run in the order they came, after the popup's own and before the
        // title is asked for.
        for (const Callback<>& action : waiting)
            action();
        if (toTitle)
            sceneHandler->ForceLoadScene(SceneType::Title);
    };
    // A popup with a choice passes false on ok, so its own returnTitle is not read; a dropped
    // popup's wish for the title still counts.
    if (param.select) {
        popup->SetupNotify(param.title, param.message, {this, [this, answered, param](bool ok) {
                                                            if (ok) {
                                                                answered(param.onClose, false);
                                                                return;
                                                            }
                                                            // Declining goes to the title without running
                                                            // onClose, and what the dropped popups left is
                                                            // thrown away: the flows that would have gone on are
                                                            // being left.
                                                            droppedOnClose.clear();
                                                            droppedReturnTitle = false;
                                                            errorPopup = false;
                                                            sceneHandler->ForceLoadScene(SceneType::Title);
                                                        }});
    } else {
        popup->SetupNotifyOnly(param.title, param.message,
                               {this, [answered, param] { answered(param.onClose, param.returnTitle); }}, true);
    }
}

void ApplicationOperator::OnAssetLoadError(const Trellis::LoadException& error)
{
    const std::vector<std::string> parts = Split(error.AssetBundle(), "/");
    const bool thumbnail = parts.size() >= 2 && parts[1].starts_with("thumbs");
    // Only a missing asset is forgiven in these bundles; another kind of error in the same bundle
    // still reaches the popup. For a path "a/thumbs1", parts[1] is "thumbs1", and the thumbnail
    // rule forgives whatever the error is.
    const bool missingInCreature =
        !parts.empty() && parts[0].starts_with("pomlet") && error.Error() == Trellis::ErrorType::NotFoundAsset;
    if (thumbnail || missingInCreature || assetErrorIgnore)
        return;
    Log::Warning("An asset could not be loaded ({0}): {1}", static_cast<int>(error.Error()), error.AssetBundle());
    // The callback is there but empty: the way back to the title comes from returnTitle.
    AddErrorPopup({.onClose = {this, [] {}},
                   .title = Localize("アセットエラー"),
                   .message = Localize("アセットエラーが発生しました\nタイトルに戻ります\ncode: {0}",
                                       static_cast<int>(error.Error())),
                   .returnTitle = true});
}

void ApplicationOperator::OnTaskException(const std::exception_ptr& error)
{
    // Neither kind is news to the player, so both are left out of the log and the popup.
    if (IsCancellation(error) || IsDroppedCall(error))
        return;
    Log::Error("Unobserved failure: {0}", DescribeError(error));
    AddErrorPopup({.onClose = {this, [] {}},
                   .title = Localize("システムエラー"),
                   .message = Localize("システムエラーが発生しました\nタイトルに戻ります\n[0x{0:X}]",
                                       NetworkPopups::ResultCode(error)),
                   .returnTitle = true});
}

// Yields null on success. What fails inside the try block comes back as the value, so the caller
// has to look at the result.
Task<std::exception_ptr> ApplicationOperator::ReloadAsync(ReloadAssets assets, ReloadMaster reloadMaster)
{
    // ReloadAssets::Yes fetches the manifest anew; otherwise it is fetched only when the one at
    // hand is not valid.
    if (assets == ReloadAssets::Yes || !asset->IsValid()) {
        co_await asset->LoadManifestAsync();
        if (!asset->IsValid())
            co_return std::make_exception_ptr(Error("missing manifest"));
    }
    try {
        // The flag goes up only after the whole first load has succeeded, so a load that broke off
        // half way is run from its beginning next time. The reloadMaster argument counts only in
        // the other branch.
        if (!applicationReady) {
            co_await InitializeApplicationAsync();
            applicationReady = true;
        } else {
            co_await ReloadSceneAsync(reloadMaster == ReloadMaster::Yes);
        }
    } catch (...) {
        co_return std::current_exception();
    }
    co_return nullptr;
}

Task<> ApplicationOperator::InitializeApplicationAsync()
{
    co_await master->ReloadAllAsync(true);
    co_await userModel->Operator().LoadBalanceTask();
    co_await userModel->Operator().InitializeLoadAsync();
    // This method runs again after ResetUserData, but the handler is kept, so its two listeners
    // are not connected a second time.
    if (!notification) {
        notification = Make<NotificationHandler>(LocalNotifications::Get());
        disposables.Add(notification->RecvMessageObservable().Listen(
            {this, [this](const PushMessage& message) { RecvPushMessage(message); }}));
        disposables.Add(notification->RecvTokenObservable().Listen(
            {this, [this](const std::string& token) { UpdatePushToken(token); }}));
        notification->SetupCrashReport(userModel->Account().Mycode());
    }
    ReloadNotification().Forget();
    co_await WaitCache();
    // Reads the tap sound terms from the master data, so it has to follow the master reload above.
    SetSeasonalTapSound();
}

Task<> ApplicationOperator::ReloadSceneAsync(bool force)
{
    co_await master->ReloadAllAsync(force);
    co_await userModel->Operator().ReloadAsync();
}

namespace {

/// The push service is a comfort: the game goes on without it.
Task<> StartPushService(Ref<NotificationHandler> handler)
{
    try {
        co_await handler->InitializeRemoteAsync();
    } catch (const std::exception& error) {
        Log::Warning("The push service did not start: {0}", error.what());
    }
}

} // namespace

Task<> ApplicationOperator::ReloadNotification()
{
    // A reference of its own keeps the handler alive across the await.
    const Ref<NotificationHandler> handler = notification;
    if (handler->IsAlreadyAskAuthorization())
        co_await handler->RequestAuthorizationAsync();
    // A token already at hand is registered directly. Without one, an authorized handler starts
    // the remote service in the background, and a token it receives later comes through the
    // listener made in InitializeApplicationAsync.
    if (!handler->Token().empty()) {
        UpdatePushToken(handler->Token());
    } else if (handler->Authorized()) {
        StartPushService(handler).Forget();
    }
}

Task<> ApplicationOperator::WaitCache()
{
    // The bundle cache on the disk is ready as soon as it is there; the check is the frame's.
    co_await Yield();
}

} // namespace Verant::Pomlet
