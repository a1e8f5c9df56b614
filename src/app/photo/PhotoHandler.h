#pragma once

#include "app/core/AbstractHandler.h"
#include "app/photo/PhotoDef.h"
#include "engine/core/Subscription.h"
#include "framework/layer/CloseMode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture;
}

namespace popup {
class PopupData;
}

namespace Verant::Pomlet {

class AnnouncePager;
class AssetHandler;
class CreatureOperator;
class FriendHandler;
class ISoundHandler;
class IslandHom;
class IslandPomlet;
class PhotoActionCommandLayer;
class PhotoFooterLayer;
class PhotoHeaderLayer;
class PhotoModeDeviceCamera;
class PhotoScreenShotLayer;
class PhotoSubMenuLayer;
class PhotoUIHideButtonLayer;
class ProfileData;
class ProfileHandler;
struct AttachConfig;
enum class SeType;
enum class UserEvent;

/// What photo mode keeps from one island scene to the next: whether it goes on, and with which background.
struct PhotoModeState {
    /// Photo mode was running when its scene went away; the next island scene opens it again.
    bool isModeContinues = false;
    /// The device camera's picture is the background.
    bool isCameraPlay = false;
    /// The device camera in use: 0 the back one, 1 the front one.
    int continuesCameraNo = 0;
};

using PopupDataList = std::vector<Ref<const ::popup::PopupData>>;

/// Photo mode on the player's own island and on a visited one. The island scene makes one as it loads and opens it
/// when the player asks (or at once, when photo mode went on from the scene before); the island's interface hides
/// and the photo screens take the back canvas: a header with the background tabs, a footer with the shutter and the
/// show and hide buttons, a switch that hides every control, a menu, the panel that poses the characters and the
/// review of a photo taken. Photo mode ends by loading the island scene again.
class PhotoHandler final : public AbstractHandler {
public:
    /// What the island scene lends photo mode; each may be empty, and an empty one is not offered.
    struct Scene {
        Ref<CreatureOperator> creatureOperator;
        Ref<PhotoModeDeviceCamera> deviceCamera;
        Callback<> onReload;
        Callback<void(bool)> setTapBlock;
        Callback<bool()> getTapBlock;
        /// Hides (false) or shows the scene's own interface.
        Callback<void(bool)> onOtherUIOnOff;
        Callback<void(bool)> onIslandOnOff;
        /// The island's sky.
        Callback<void(bool)> onIslandBGOnOff;
        Callback<> openIslandEdit;
        Callback<> openFashionEdit;
        Callback<> openPomletFashionEdit;
        Callback<> openPomletCage;
        Callback<void(const std::string&)> onScheme;
        /// Asks to go back to the player's own island; false while the scene cannot go.
        Callback<bool()> onBackHome;
    };

    /// A refusal toast is not repeated for the same command and target within this many seconds.
    static constexpr float NgToastTime = 2.0f;

    PhotoHandler(IAppHandlers& handlers, AssetHandler& assetHandler, ISoundHandler& soundHandler,
                 Ref<FriendHandler> friendHandler, Ref<ProfileHandler> profileHandler);
    ~PhotoHandler() override;

    /// Photo mode's state that outlives the scenes; the title clears it.
    static PhotoModeState& Shared();

    /// Ends once the screens are open. The scene hides its interface through `onOtherUIOnOff`.
    Task<> Open(Scene scene);
    /// Souvenir photos of pair work: only the shutter, the camera switch and the close button remain.
    void SetPairworkMode(int termNum);
    /// The public code of the island's owner, whose photos are reported to pair work; `Open` clears it.
    void SetOtherCode(std::string mycode) { otherCode = std::move(mycode); }
    /// Removes the screens; the scene awaits it as it unloads. Photo mode goes on in the next island scene unless it
    /// was closed.
    Task<> Unload();

    /// Photo mode runs: its footer is there, or a photo is being reviewed.
    bool IsPlay() const;
    /// A photo was taken since photo mode opened.
    bool IsShoot() const { return isShoot; }
    /// Ends photo mode and reloads the scene; without `force`, pair work asks first.
    void CloseMode(bool force);

    static void TrackUserEvent(UserEvent userEvent);
    /// What a photo tells the pair work.
    enum class PairWorkNotice { None, IslandPhoto, SouvenirPhoto };
    /// A photo on another owner's island is an island photo; in pair-work mode the first is the souvenir photo and
    /// the rest tell nothing. Without the other owner's code nothing is told.
    static PairWorkNotice NoticeOfPhoto(bool pairworkMode, bool shotBefore, std::string_view otherCode);
    /// The game's page in the system settings. False where the device has none to open.
    static bool OpenSettings();
    /// What the settings' popups say where there are no settings to open.
    static std::string NoSettingsText();

    /// The pose that the pair takes next, or why there is none. The creature's poses that the avatar's outfit allows
    /// come in turn, the first after the last.
    static PhotoDef::ActionNGType GetNextAttachConfig(std::optional<AttachConfig>& nextConfig, const IslandHom* hom,
                                                      const IslandPomlet* pomlet);

    // Asked by the screens of photo mode.

    void OnActionCommandButton(PhotoDef::ActionCommandType commandType, PhotoDef::ActionTargetCategory targetCategory,
                               PhotoDef::ActionTargetType targetType, PhotoDef::ActionNGType ngType);
    /// Shares the photo under review; an empty `tag` takes the island's share tags. `fromNative` keeps the text
    /// chosen before, as after a permission request.
    void OnPhotoShare(std::string tag, bool fromNative);

private:
    // Opening, switches and closing.
    void OnClose(bool force);
    void OnHideButtonVisible(bool visible);
    void ScreenshotOtherLayerOnOff(bool isOn);
    void OnTapBackHome();
    Task<> OpenSubMenuLayer();
    void CharacterViewOnOff(bool isHomOn, bool isPomletOn);
    void RambleMiniPomletViewOnOff(bool active);
    void RemovePhotoLayers(Trellis::CloseMode mode);
    Task<> OpenConfirmPopup(std::string message, std::string yesText, std::string noText, Callback<> onFinish);
    void PlaySe(SeType type);
    /// The warning of a souvenir photo session that cannot be taken up again.
    static std::string NoMoreShootingNote();

    // Poses.
    void ChangeActionCommandLayer(bool isOn);
    Task<> OpenActionCommandLayer();
    void CloseActionCommandLayer(bool force);
    bool CharacterAttachChange(bool isMyAttach, float homDefaultScale);
    void SetActionCommandTarget(PhotoDef::ActionCommandType commandType, PhotoDef::ActionTargetCategory targetCategory,
                                PhotoDef::ActionTargetType targetType);
    void ActionCommandScale(bool isBig);
    void ActionCommandCombi();
    void AddToast(PhotoDef::ActionCommandType commandType, PhotoDef::ActionTargetType targetType,
                  PhotoDef::ActionNGType ngType);

    // Review, saving and sharing.
    void PlayShutterSound();
    Task<> OpenScreenShotLayer(Ref<Texture> picture);
    void OnCloseScreenShotLayer();
    void CloseScreenShotLayer();
    void OnPhotoSave();
    void OnCameraRollPermissionByPhotoSave(const std::string& answer);
    void PhotoSave();
    Task<> OnPhotoSaveCallBack(bool result);
    void OnCameraRollPermissionByPhotoShare(const std::string& answer, bool fromNative);
    Task<> PhotoShare();
    std::string ShareText() const;
    Task<> ShareFailurePopup();
    /// Says that a picture could not be kept or handed on for a reason other than a refused access.
    Task<> NoticePopup(std::string message);
    Task<> CameraRollPermissionSettingsPopup();
    bool DeviceCameraPlays() const;

    // Announcements.
    Task<std::optional<PopupDataList>> LoadPhotoAnnounceDataList();
    std::optional<PopupDataList> SortPopupData();
    Task<> OpenPopup(PopupDataList announceData);
    void OnClosePopup(const PopupDataList& rest);
    Task<> OpenWebView(std::string url);
    std::string AlreadyJson() const;
    void SetAlreadyJson(const std::string& json);

    AssetHandler* assetHandler;
    ISoundHandler* soundHandler;
    Ref<FriendHandler> friendHandler;
    Ref<ProfileHandler> profileHandler;

    Scene scene;
    Weak<PhotoHeaderLayer> header;
    Weak<PhotoFooterLayer> footer;
    Weak<PhotoUIHideButtonLayer> hideButton;
    Weak<PhotoSubMenuLayer> subMenu;
    Weak<PhotoScreenShotLayer> screenShotLayer;
    Weak<PhotoActionCommandLayer> actionCommandLayer;

    std::optional<PopupDataList> announcementDataList;
    Weak<AnnouncePager> pager;
    std::string cachedTag;
    ScopedSubscription disposable;
    ScopedSubscription hideButtonVisibility;
    std::string otherCode;

    std::vector<Ref<IslandHom>> targetHomList;
    std::vector<Ref<IslandPomlet>> targetPomletList;
    PhotoDef::ActionCommandType prevCommandType = PhotoDef::ActionCommandType::None;
    PhotoDef::ActionTargetType prevTargetType = PhotoDef::ActionTargetType::None;
    double prevNgToastTime = -1;
    /// The panel is on its way: a second toggle does not open another.
    bool actionCommandOpening = false;

    bool isPairworkMode = false;
    int pairworkTermNum = -1;
    float myHomDefaultScale = 1;
    float otherHomDefaultScale = 1;
    bool isShoot = false;
    bool isSaved = false;
    /// While a shot hides the screens, the news toasts that it took off them wait.
    Hold newsHeldBack;
};

} // namespace Verant::Pomlet
