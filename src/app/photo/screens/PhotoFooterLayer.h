#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/photo/PhotoHandler.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Animator;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class PhotoDeviceCameraChangeButton;
class PhotoModeDeviceCamera;
class PomletToggle;
class Q7Button;

/// The bottom bar of photo mode: the shutter, the buttons that hide and show the avatars, the creatures and the
/// island, the camera switch, the menu, the posing panel's toggle, the way out and, on a visited island, the way home.
/// The shutter hides the photo screens for one frame, takes the picture and hands it on for review.
class PhotoFooterLayer final : public AbstractSubLayer {
public:
    /// What the bar asks of photo mode; each may be empty.
    struct Requests {
        Callback<> onClose;
        /// Empty on the player's own island: the bar then has no way home.
        Callback<> onBackHome;
        /// Hides (false) and shows the other photo screens around a capture.
        Callback<void(bool)> onScreenshotOtherLayerOnOff;
        Callback<bool()> getTapBlock;
        Callback<void(bool)> onOtherUIOnOff;
        /// The avatars and the creatures shown.
        Callback<void(bool, bool)> onCharacterOnOff;
        Callback<void(bool)> onRambleMiniPomletOnOff;
        Callback<void(bool)> onIslandOnOff;
        Callback<void(bool)> onIslandBGOnOff;
        Callback<> onOpenSubMenu;
        Callback<void(bool)> onChangeActionCommandLayer;
        /// The picture taken, which the receiver owns.
        Callback<void(Ref<Texture>)> onOpenScreenShotLayer;
        /// The announcements to show after a photo, or none.
        Callback<std::optional<PopupDataList>()> getAnnounceDisplayData;
        Callback<void(PopupDataList)> openPhotoAnnouncePopup;
        Callback<> playShutterSound;
    };

    /// The wait before the announcements follow a photo, in seconds.
    static constexpr float AnnounceDelaySeconds = 0.2f;

    void SetUp(Ref<PhotoModeDeviceCamera> deviceCamera, Requests requests, IAppHandlers& handlers);
    /// Hides the scene's own interface.
    void StartMode();
    void ShowAll(bool active);
    /// Turns the panel's toggle off, as a tap would.
    void CloseActionCommand();
    /// Keeps only the shutter, the camera switch and the close button.
    void SetPairworkMode();
    void UpdateDeviceCameraButton();
    void AllClose();

    bool IsViewOnHom() const { return isViewOnHom; }
    bool IsViewOnPomlet() const { return isViewOnPomlet; }
    bool IsViewOnIsland() const { return isViewOnIsland; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    void OnDestroy() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void ChangeHomOnOff();
    void ChangePomletOnOff();
    void ChangeIslandOnOff();
    void ChangeCamera();
    void OnActionCommandToggle(bool on);
    void OnTapCaptureScreenshot();
    Task<> CaptureScreenshot();
    Task<> OpenAnnouncementsSoon(PopupDataList announcements);
    bool TapBlocked() const;
    bool CameraPlays() const;

    Ref<Node> ownerObject;
    Ref<RectTransform> shadowRect;
    Ref<Q7Button> closeModeButton;
    Ref<Q7Button> backHomeButton;
    Ref<Q7Button> screenShotButton;
    Ref<Q7Button> homOnOffButton;
    Ref<Node> homOffObj;
    Ref<Q7Button> pomletOnOffButton;
    Ref<Node> pomletOffObj;
    Ref<Q7Button> islandOnOffButton;
    Ref<Node> islandOffObj;
    Ref<PhotoDeviceCameraChangeButton> deviceCameraChangeButton;
    Ref<Q7Button> openOtherMenuButton;
    Ref<PomletToggle> openActionCommandToggle;
    Ref<Animator> actionCommandAnimator;
    Ref<Node> rectObject;

    Ref<PhotoModeDeviceCamera> deviceCamera;
    Requests requests;
    IAppHandlers* handlers = nullptr;
    ScopedSubscription cameraPlays;
    bool isViewOnHom = true;
    bool isViewOnPomlet = true;
    bool isViewOnIsland = true;
    bool capturing = false;
};

} // namespace Verant::Pomlet
