// The review of a photo taken: saving it to the player's photos, sharing it, and the permissions that both need.

#include "app/photo/PhotoHandler.h"
#include "app/core/SocialShare.h"
#include "app/network/INetworkHandler.h"
#include "app/pairwork/PairWorkHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/core/ExternalShareTag.h"
#include "app/core/device/PermissionUtils.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/tracking/UserEvent.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/photo/camera/PhotoModeDeviceCamera.h"
#include "app/photo/screens/PhotoFooterLayer.h"
#include "app/photo/screens/PhotoHeaderLayer.h"
#include "app/photo/screens/PhotoScreenShotLayer.h"
#include "app/photo/screens/PhotoUIHideButtonLayer.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/popup/ImageViewingLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/PhotoLibrary.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

namespace {

// The same layer type that RemovePhotoLayers and Unload clear, so a review still open when photo
// mode ends is taken down with the other screens.
constexpr LayerType ReviewLayerType = LayerType::Back;

// One fixed name in the cache folder: PhotoShare writes there, and DeleteSharedPhoto finds the
// file again without a remembered path.
Files::Path SharedPhotoPath()
{
    return Files::FolderPath(Files::Folder::Cache) / std::string(PhotoDef::ShareSavePhotoFileName);
}

// Runs as a review opens and as CloseScreenShotLayer ends it, not right after a share: SocialShare
// is given a path, so the file has to stay there once the call returns. A failed removal is only
// logged, since a leftover file must not stop the review from opening or closing.
void DeleteSharedPhoto()
{
    try {
        Files::Remove(SharedPhotoPath());
    } catch (const Error& error) {
        Log::Warning("The shared photo cannot be deleted. {0}", error.what());
    }
}

} // namespace

// Without a camera the answer is false, so the photo is counted as a screen photo and not as an AR
// one.
bool PhotoHandler::DeviceCameraPlays() const
{
    return scene.deviceCamera && scene.deviceCamera->IsPlay().Value();
}

void PhotoHandler::PlayShutterSound()
{
    // Over the live camera a phone plays its own shutter, which the desktop has not: the game's stands in for it.
    PlaySe(SeType::Shutter);
}

// With a code, in pair-work mode, shotBefore false gives SouvenirPhoto and true gives None.
// Outside that mode shotBefore is not looked at, so three photos on a visited island give
// IslandPhoto three times.
PhotoHandler::PairWorkNotice PhotoHandler::NoticeOfPhoto(bool pairworkMode, bool shotBefore, std::string_view otherCode)
{
    if (otherCode.empty())
        return PairWorkNotice::None;
    if (!pairworkMode)
        return PairWorkNotice::IslandPhoto;
    return shotBefore ? PairWorkNotice::None : PairWorkNotice::SouvenirPhoto;
}

Task<> PhotoHandler::OpenScreenShotLayer(Ref<Texture> picture)
{
    // Clears what a share of an earlier photo may have left behind, so the old picture cannot be
    // taken for the new one.
    DeleteSharedPhoto();
    TrackUserEvent(DeviceCameraPlays() ? UserEvent::PhotoShootAR : UserEvent::PhotoShootScreen);
    // isShoot still tells about the photos before this one here, which is what NoticeOfPhoto
    // needs.
    switch (NoticeOfPhoto(isPairworkMode, isShoot, otherCode)) {
    case PairWorkNotice::SouvenirPhoto:
        PairWorkHandler::SentActivitySouvenirPhotoTaken(Network(), pairworkTermNum, otherCode);
        break;
    case PairWorkNotice::IslandPhoto:
        PairWorkHandler::SentActivityIslandPhotoTaken(Network(), otherCode);
        break;
    case PairWorkNotice::None:
        break;
    }
    // Must follow the notice above: set any earlier, the first souvenir photo would pass for a
    // repeat and never be reported. Open resets it.
    isShoot = true;
    // Every photo starts unsaved, even if the one before was kept, so leaving this review asks
    // again. Both flags are set before the wait for the layer.
    isSaved = false;

    const Ref<PhotoScreenShotLayer> review = co_await LayerHandler().AddLayerAsync<PhotoScreenShotLayer>(
        ReviewLayerType, SubLayerType::PhotoScreenShotLayer);
    // Held weakly, so the handler does not keep the review alive. Later uses lock it and do
    // nothing when it is gone.
    screenShotLayer = review;
    // The handler passes permission answers and the result of a save to this layer through its
    // Native methods; the callbacks given here are the layer's way back into the handler.
    review->SetUp(std::move(picture),
                  {.onCloseMode = {this, [this] { OnCloseScreenShotLayer(); }},
                   .onPhotoSave = {this, [this] { OnPhotoSave(); }},
                   .onPhotoSavePermissionCallBack = {this,
                                                     [this](const std::string& answer) {
                                                         OnCameraRollPermissionByPhotoSave(answer);
                                                     }},
                   .onPhotoSaveCallBack = {this, [this](bool result) { OnPhotoSaveCallBack(result).Forget(); }},
                   .onPhotoShare = {this, [this] { OnPhotoShare({}, false); }},
                   .onPhotoSharePermissionCallBack = {this, [this](const std::string& answer, bool fromNative) {
                                                          OnCameraRollPermissionByPhotoShare(answer, fromNative);
                                                      }}});
    // The header and the hide switch give way only once the review is set up. CloseScreenShotLayer
    // brings them back.
    if (const Ref<PhotoHeaderLayer> top = header.Lock())
        top->Show(false);
    if (const Ref<PhotoUIHideButtonLayer> hide = hideButton.Lock())
        hide->GetNode().SetActive(false);
}

// Leaving has three outcomes: pair work asks and then ends photo mode altogether, a saved photo
// goes straight back to shooting, and an unsaved one asks first.
void PhotoHandler::OnCloseScreenShotLayer()
{
    if (isPairworkMode) {
        const std::string body = (isSaved ? Localize("撮影会を終了してもよろしいですか？")
                                          : Localize("撮影した写真を保存せず、\n終了してよろしいですか？")) +
                                 NoMoreShootingNote();
        // Forced, because the player has just confirmed: without force, OnClose would ask a second
        // time.
        OpenConfirmPopup(body, Localize("終了する"), Localize("撮影を続ける"), {this, [this] { CloseMode(true); }})
            .Forget();
        return;
    }
    if (isSaved) {
        CloseScreenShotLayer();
        return;
    }
    // Answering no runs nothing, so the review stays open and the photo can still be saved.
    OpenConfirmPopup(Localize("写真を保存せず<br>撮影に戻ってよろしいですか？"), {}, {},
                     {this, [this] { CloseScreenShotLayer(); }})
        .Forget();
}

// Brings back the shooting controls and then closes the review. Photo mode itself goes on, and its
// shared state is not touched.
void PhotoHandler::CloseScreenShotLayer()
{
    DeleteSharedPhoto();
    if (const Ref<PhotoHeaderLayer> top = header.Lock())
        top->Show(true);
    // Two steps: SetActive brings back the footer's node, and ShowAll the controls on it, which
    // OnHideButtonVisible can switch off separately.
    if (const Ref<PhotoFooterLayer> bar = footer.Lock()) {
        bar->GetNode().SetActive(true);
        bar->ShowAll(true);
    }
    if (const Ref<PhotoUIHideButtonLayer> hide = hideButton.Lock()) {
        hide->GetNode().SetActive(true);
        hide->Show(true);
    }
    // Closed last, when the footer is active again, so IsPlay finds one of the two screens
    // throughout.
    if (const Ref<PhotoScreenShotLayer> review = screenShotLayer.Lock())
        review->CloseMode();
}

// Without permission this only asks for it. A success comes back through
// OnCameraRollPermissionByPhotoSave, which calls this method again, and that second pass does the
// saving.
void PhotoHandler::OnPhotoSave()
{
    if (PermissionUtils::HasCameraRollPermission()) {
        PhotoSave();
        return;
    }
    // The review is locked when the answer arrives, not when the request is made: if it closed in
    // between, the answer is dropped.
    PermissionUtils::RequestCameraRollPermission({this, [this](const std::string& answer) {
                                                      if (const Ref<PhotoScreenShotLayer> review =
                                                              screenShotLayer.Lock())
                                                          review->NativeCameraRollPermissionByPhotoSave(answer);
                                                  }});
}

void PhotoHandler::OnCameraRollPermissionByPhotoSave(const std::string& answer)
{
    // Goes back through OnPhotoSave, so the permission is checked again before anything is
    // written. An answer that matches none of the three is ignored.
    if (answer == PermissionUtils::ResponseSuccess)
        OnPhotoSave();
    else if (answer == PermissionUtils::ResponseFailure)
        OnPhotoSaveCallBack(false).Forget();
    else if (answer == PermissionUtils::ResponseOpenSettings)
        CameraRollPermissionSettingsPopup().Forget();
}

void PhotoHandler::PhotoSave()
{
    const Ref<PhotoScreenShotLayer> review = screenShotLayer.Lock();
    if (!review)
        return;
    const std::string bytes = review->GetScreenshotSaveData();
    // Local time to the second, each field padded: a photo saved at 09:05:03 gets a name ending in
    // 090503.png.
    const std::string fileName = "ss" + DateTime::LocalNow().Format("yyyyMMddHHmmss") + ".png";
    // The library never replaces a picture: a second save of the same second gets a name of its own.
    const bool saved = !bytes.empty() && PhotoLibrary::Get().Save(fileName, bytes);
    // Only a photo that is really kept counts as saved: after a failure, leaving still asks before it is lost.
    if (saved) {
        // Set before the review is told, so whatever the news sets off already finds the photo
        // saved.
        isSaved = true;
        review->NativePhotoSaveCallBack("success");
        return;
    }
    // Access was granted, so the photos could not take the picture: saying access was refused would mislead.
    NoticePopup(Localize("保存に失敗しました。")).Forget();
}

// False stands for a refused access only, as the text says; PhotoSave reports its other failures
// through NoticePopup.
Task<> PhotoHandler::OnPhotoSaveCallBack(bool result)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    if (result) {
        TrackUserEvent(UserEvent::PhotoUseSaving);
        // A yes shares with an empty tag and fromNative false, which clears any tag chosen earlier
        // and makes ShareText use the general tags.
        popup->SetupSelect(std::string(), Localize("保存が完了しました。\n写真をシェアしますか？"), Localize("はい"),
                           Localize("いいえ"),
                           {this,
                            [this](bool yes) {
                                if (yes)
                                    OnPhotoShare({}, false);
                            }},
                           false);
        co_return;
    }
    popup->SetupNotifyOnly(Localize("写真へのアクセスを拒否したため、写真を保存できませんでした"), {});
}

void PhotoHandler::OnPhotoShare(std::string tag, bool fromNative)
{
    // The tag has to outlive a permission request, whose answer comes back with an empty one. If
    // "#a" was chosen and the answer arrives with fromNative true, "#a" stays; with false it would
    // be overwritten by the empty tag.
    if (!fromNative)
        cachedTag = std::move(tag);
    if (PermissionUtils::HasCameraRollPermission()) {
        PhotoShare().Forget();
        return;
    }
    PermissionUtils::RequestCameraRollPermission({this, [this](const std::string& answer) {
                                                      if (const Ref<PhotoScreenShotLayer> review =
                                                              screenShotLayer.Lock())
                                                          review->NativeCameraRollPermissionByPhotoShare(answer);
                                                  }});
}

// Mirrors the answer handling for saving, but passes fromNative on, since that decides whether the
// chosen tag survives the second call.
void PhotoHandler::OnCameraRollPermissionByPhotoShare(const std::string& answer, bool fromNative)
{
    if (answer == PermissionUtils::ResponseSuccess)
        OnPhotoShare({}, fromNative);
    else if (answer == PermissionUtils::ResponseFailure)
        ShareFailurePopup().Forget();
    else if (answer == PermissionUtils::ResponseOpenSettings)
        CameraRollPermissionSettingsPopup().Forget();
}

// A chosen tag replaces the general ones rather than joining them. The name is filled in last, so
// the placeholder works in both: the tags "#A" and "#{nickname}" with the name Momo give "#A" and
// "#Momo", parted by the wide space.
std::string PhotoHandler::ShareText() const
{
    std::string text;
    if (!cachedTag.empty()) {
        text = cachedTag;
    } else {
        // The ideographic space parts the tags.
        text = Join(ExternalShareTag::GetTags(), "\u3000");
    }
    return ReplaceAll(text, "{nickname}", UserModel().Account().HomName().Value());
}

Task<> PhotoHandler::PhotoShare()
{
    const Ref<PhotoScreenShotLayer> review = screenShotLayer.Lock();
    if (!review)
        co_return;
    const Files::Path path = SharedPhotoPath();
    const std::string bytes = review->GetScreenshotSaveData();
    // Empty picture data counts as a failed write, so no empty file is made and the player gets
    // the same notice.
    bool written = !bytes.empty();
    if (written) {
        try {
            Files::Write(path, bytes);
        } catch (const Error& error) {
            Log::Warning("The photo cannot be shared. {0}", error.what());
            written = false;
        }
    }
    // A file that could not be written is never there to be shared.
    if (!written) {
        co_await NoticePopup(Localize("シェアに失敗しました。"));
        co_return;
    }
    const std::string text = ShareText();
    // Counted once the file is written and before the share is tried, so this event does not
    // depend on what ShareImage returns.
    TrackUserEvent(DeviceCameraPlays() ? UserEvent::PhotoUseShareAR : UserEvent::PhotoUseShareScreen);
    if (!SocialShare::ShareImage(text, path.string()))
        co_await ShareController::OpenShareUnavailablePopup(&LayerHandler(), text);
}

Task<> PhotoHandler::ShareFailurePopup()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(Localize("写真へのアクセスを拒否したため、シェアできませんでした"), {});
}

// The message is taken by value because callers pass a temporary and may not wait: a reference
// would dangle once the coroutine is suspended.
Task<> PhotoHandler::NoticePopup(std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(message, {});
}

// Serves saving and sharing alike. Nothing is resumed after the settings: the player has to tap
// save or share again.
Task<> PhotoHandler::CameraRollPermissionSettingsPopup()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupSelect(Localize("アクセス権限の設定"),
                       Localize("撮影した写真を保存するために\n端末の設定画面から\n写真へのアクセスを許可してください"),
                       Localize("設定へ"), Localize("今はしない"),
                       {this,
                        [this](bool yes) {
                            // A device without settings to open says so, instead of leaving the tap unanswered.
                            if (yes && !OpenSettings())
                                NoticePopup(NoSettingsText()).Forget();
                        }},
                       false);
}

} // namespace Verant::Pomlet
