/*
 * Connects the bar's controls to the requests that SetUp stores and remembers whether the avatars,
 * the creatures and the island are shown. A tap on one of those three flips its flag, reports the
 * new state through a request and updates the matching "off" mark. The shutter starts a coroutine
 * that hides the controls, waits for the end of the frame, captures, restores them and passes the
 * picture to the review. Each button handler looks its request up when it fires, so the wiring in
 * OnOpen does not depend on the requests being there yet.
 */
#include "app/photo/screens/PhotoFooterLayer.h"

#include "app/capture/ScreenCaptureLayer.h"
#include "app/core/IAppHandlers.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/tracking/UserEvent.h"
#include "app/photo/PhotoUsingNotify.h"
#include "app/photo/camera/PhotoDeviceCameraChangeButton.h"
#include "app/photo/camera/PhotoModeDeviceCamera.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PhotoFooterLayer);

void PhotoFooterLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(ownerObject, shadowRect, closeModeButton, backHomeButton, screenShotButton, homOnOffButton, homOffObj,
           pomletOnOffButton, pomletOffObj, islandOnOffButton, islandOffObj, deviceCameraChangeButton,
           openOtherMenuButton, openActionCommandToggle, actionCommandAnimator);
    // A template may lack rectObject, which is why ShowAll tests it before use.
    OPTIONAL_FIELDS(rectObject);
}

Task<> PhotoFooterLayer::OnOpen()
{
    SafeAreaExpansionBottom(*shadowRect);
    closeModeButton->OnClick(this, [this] {
        if (requests.onClose)
            requests.onClose();
    });
    homOnOffButton->OnClick(this, [this] { ChangeHomOnOff(); });
    pomletOnOffButton->OnClick(this, [this] { ChangePomletOnOff(); });
    islandOnOffButton->OnClick(this, [this] { ChangeIslandOnOff(); });
    screenShotButton->OnClick(this, [this] { OnTapCaptureScreenshot(); });
    deviceCameraChangeButton->SetOnChangeCamera({this, [this] { ChangeCamera(); }});
    backHomeButton->OnClick(this, [this] {
        if (requests.onBackHome)
            requests.onBackHome();
    });
    openOtherMenuButton->OnClick(this, [this] {
        if (requests.onOpenSubMenu)
            requests.onOpenSubMenu();
    });
    openActionCommandToggle->onValueChanged.Connect(this, [this](bool on) { OnActionCommandToggle(on); });
    co_await AbstractSubLayer::OnOpen();
}

void PhotoFooterLayer::SetUp(Ref<PhotoModeDeviceCamera> camera, Requests given, IAppHandlers& appHandlers)
{
    deviceCamera = std::move(camera);
    requests = std::move(given);
    // Only the address is kept, so the handlers must outlive this layer.
    handlers = &appHandlers;
    backHomeButton->GetNode().SetActive(static_cast<bool>(requests.onBackHome));
    // The camera switch starts hidden and stays so without a camera, because the subscription
    // below is what shows it.
    deviceCameraChangeButton->GetNode().SetActive(false);
    if (!deviceCamera)
        return;
    // Only changes count: the camera is off as photo mode opens.
    cameraPlays = deviceCamera->IsPlay().Skip(1).Subscribe(this, [this](bool enable) {
        // Switching needs a second camera: with one, 1 > 1 is false and the button stays hidden
        // even while the camera plays.
        deviceCameraChangeButton->GetNode().SetActive(enable && deviceCamera->CameraDeviceCount() > 1);
        // While the camera's picture is the background, the island's sky stays away; it comes back with the island.
        if (requests.onIslandBGOnOff)
            requests.onIslandBGOnOff(!enable && isViewOnIsland);
    });
}

void PhotoFooterLayer::OnDestroy()
{
    // With the requests emptied first, whatever still fires during teardown finds no callback to
    // call.
    requests = {};
    cameraPlays.Dispose();
    AbstractSubLayer::OnDestroy();
}

void PhotoFooterLayer::StartMode()
{
    if (requests.onOtherUIOnOff)
        requests.onOtherUIOnOff(false);
}

void PhotoFooterLayer::ShowAll(bool active)
{
    if (rectObject)
        rectObject->SetActive(active);
    Show(active);
}

void PhotoFooterLayer::CloseActionCommand()
{
    // The toggle's change signal leads to OnActionCommandToggle, so the request and the "close"
    // animation are not repeated here.
    openActionCommandToggle->SetIsOn(false);
}

// Call this after SetUp, which sets the way home's visibility by its request and would bring the
// button back on a visited island. The shown flags are not touched, so avatars, creatures and
// island stay as they are.
void PhotoFooterLayer::SetPairworkMode()
{
    for (Q7Button* button : {homOnOffButton.Get(), pomletOnOffButton.Get(), islandOnOffButton.Get(),
                             backHomeButton.Get(), openOtherMenuButton.Get()})
        button->GetNode().SetActive(false);
    openActionCommandToggle->GetNode().SetActive(false);
}

void PhotoFooterLayer::UpdateDeviceCameraButton()
{
    deviceCameraChangeButton->UpdateIcon();
}

void PhotoFooterLayer::AllClose()
{
    if (requests.onClose)
        requests.onClose();
}

void PhotoFooterLayer::OnBack(BackReason)
{
    // The back key counts only while the close button could be tapped itself. After a capture the
    // bar's node is inactive, so back does nothing here during the review.
    if (GetNode().IsActiveInHierarchy() && closeModeButton->GetNode().IsActiveInHierarchy())
        AllClose();
}

bool PhotoFooterLayer::TapBlocked() const
{
    // Without a getTapBlock request nothing is blocked.
    return requests.getTapBlock && requests.getTapBlock();
}

bool PhotoFooterLayer::CameraPlays() const
{
    return deviceCamera && deviceCamera->IsPlay().Value();
}

void PhotoFooterLayer::ChangeHomOnOff()
{
    if (TapBlocked())
        return;
    // Tracked for hiding and showing alike, but not for a blocked tap.
    PhotoHandler::TrackUserEvent(UserEvent::PhotoHomDisappear);
    isViewOnHom = !isViewOnHom;
    // The request carries both flags, so the receiver gets the full state: a first tap here sends
    // (false, true), and a tap on the creatures' button after it sends (false, false).
    if (requests.onCharacterOnOff)
        requests.onCharacterOnOff(isViewOnHom, isViewOnPomlet);
    homOffObj->SetActive(!isViewOnHom);
}

void PhotoFooterLayer::ChangePomletOnOff()
{
    if (TapBlocked())
        return;
    PhotoHandler::TrackUserEvent(UserEvent::PhotoPomletDisappear);
    isViewOnPomlet = !isViewOnPomlet;
    if (requests.onCharacterOnOff)
        requests.onCharacterOnOff(isViewOnHom, isViewOnPomlet);
    pomletOffObj->SetActive(!isViewOnPomlet);
}

void PhotoFooterLayer::ChangeIslandOnOff()
{
    // The island may be put away even while a pose changes: it moves no character.
    PhotoHandler::TrackUserEvent(UserEvent::PhotoIslandDisappear);
    isViewOnIsland = !isViewOnIsland;
    if (requests.onIslandOnOff)
        requests.onIslandOnOff(isViewOnIsland);
    islandOffObj->SetActive(!isViewOnIsland);
    // The sky needs the island shown and the camera idle. If the island is brought back while the
    // camera plays, !true && true gives false; the sky then returns through the subscription in
    // SetUp once the camera stops.
    if (requests.onIslandBGOnOff)
        requests.onIslandBGOnOff(!CameraPlays() && isViewOnIsland);
    if (requests.onRambleMiniPomletOnOff)
        requests.onRambleMiniPomletOnOff(isViewOnIsland);
}

void PhotoFooterLayer::ChangeCamera()
{
    if (deviceCamera)
        deviceCamera->ChangeCamera(-1);
}

void PhotoFooterLayer::OnActionCommandToggle(bool on)
{
    if (requests.onChangeActionCommandLayer)
        requests.onChangeActionCommandLayer(on);
    actionCommandAnimator->Play(on ? "open" : "close");
}

void PhotoFooterLayer::OnTapCaptureScreenshot()
{
    // A second tap while a capture still waits for its frame is dropped; otherwise two coroutines
    // would hide and restore the same controls and open two reviews.
    if (TapBlocked() || capturing)
        return;
    CaptureScreenshot().Forget();
    if (requests.playShutterSound)
        requests.playShutterSound();
}

Task<> PhotoFooterLayer::CaptureScreenshot()
{
    // The flag stays raised until this guard leaves scope at the end of the coroutine, so it spans
    // the wait below.
    const auto busy = RaiseFlag(capturing);
    // For one frame no control of photo mode is on the screen.
    ownerObject->SetActive(false);
    if (requests.onScreenshotOtherLayerOnOff)
        requests.onScreenshotOtherLayerOnOff(false);
    // Hiding shows on the screen only once a frame has been drawn. A capture before this wait
    // could still contain the controls.
    co_await EndOfFrame();
    Ref<Texture> picture = ScreenCaptureLayer::CaptureScreen();
    // The server hears of the photo once it is taken, so that the connecting mark is not in it.
    if (handlers)
        PhotoUsingNotify::UsingPhotoNotify(Make<PhotoUsingNotify>(*handlers)).Forget();

    // Everything hidden for the capture comes back before the picture is handed on, so the other
    // layers are not left hidden behind the review.
    ownerObject->SetActive(true);
    if (requests.onScreenshotOtherLayerOnOff)
        requests.onScreenshotOtherLayerOnOff(true);
    Show(false);

    // Announcements follow a photo on the player's own island only.
    if (requests.getAnnounceDisplayData && handlers && handlers->SceneHandler().CurrentScene() == SceneType::Pot) {
        // An empty optional means that there is nothing to announce, and no wait is started.
        if (std::optional<PopupDataList> announcements = requests.getAnnounceDisplayData())
            OpenAnnouncementsSoon(std::move(*announcements)).Forget();
    }
    // The reference moves to the receiver; with no receiver it is dropped when this coroutine
    // ends.
    if (requests.onOpenScreenShotLayer)
        requests.onOpenScreenShotLayer(std::move(picture));
    // Photo mode shows the bar again when the review closes.
    GetNode().SetActive(false);
}

// The list is taken by value because the capture that starts this coroutine does not wait for it
// and would leave a reference dangling.
Task<> PhotoFooterLayer::OpenAnnouncementsSoon(PopupDataList announcements)
{
    // The wait is tied to this layer's lifetime. The request is looked up only afterwards, since
    // OnDestroy may have emptied the requests in the meantime.
    co_await Delay(AnnounceDelaySeconds, Lifetime());
    if (requests.openPhotoAnnouncePopup)
        requests.openPhotoAnnouncePopup(std::move(announcements));
}

} // namespace Verant::Pomlet
