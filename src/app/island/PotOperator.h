#pragma once

#include "app/Prelude.h"
#include "app/island/IPotFoodActionProvider.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

#include <optional>

#include <string>
#include <vector>

namespace fashion {
class Coordinate;
}

namespace Verant::Pomlet {
class CellMap;
class CreatureOperator;
class GestureLayer;
class IslandCreatureController;
class PotCameraHandler;
class PhotoHandler;
class PhotoModeDeviceCamera;
class PomletProperty;
class PotLayouter;
class PotRunawayHandler;
class QRSceneHandler;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Pot {

/// The one object through which the home island and the hub over it reach each other. The island builds it once its
/// creatures, items and gestures exist and hands it to the hub, which fills in its own callbacks and listens to the
/// island's events. Besides three shared flags it keeps nothing of its own.
class PotOperator final : public Object, public IPotFoodActionProvider {
public:
    /// What the island lends the hub; each may be empty.
    struct IslandActions {
        /// Hides (true) or shows the island's own interface.
        Callback<void(bool)> hideUi;
        Callback<> moveFrontSmellColor;
        Callback<> openMainPomletBioRecord;
        /// Opens the status page of the creature of that uid, with its details or not.
        Callback<Task<>(std::string, bool)> openBioRecord;
        Callback<> playIslandItemBgm;
        /// Every food lying on the island plays its idle animation, or stops it.
        Callback<void(bool)> enableFoodAnimation;
        /// Takes every food off the island.
        Callback<> clearFeed;
    };

    PotOperator(CellMap* cellMap, Ref<IslandCreatureController> creatureController, Ref<PotLayouter> layouter,
                Ref<PotCameraHandler> cameraHandler, const Ref<GestureLayer>& gestureLayer,
                const ReactiveProperty<bool>& isConnectingHeart, IslandActions actions);
    ~PotOperator() override;

    CellMap* Map() const { return cellMap; }
    const Ref<PotLayouter>& Layouter() const { return layouter; }
    const Ref<PotCameraHandler>& CameraHandler() const { return cameraHandler; }
    /// Null while the island has no creature controller.
    const Ref<IslandCreatureController>& CreatureController() const { return creatureController; }
    /// Where the player's avatar stands on the island, once it does.
    std::optional<Vec3> DizPosition() const;
    Ref<CreatureOperator> GetCreatureOperator() const;

    /// The island's heart link: while it is off the island keeps its interface hidden, and so does the hub. A new
    /// observer hears the current value at once.
    const Observable<bool>& IsConnectingHeart() const { return isConnectingHeart; }
    bool IsConnectingHeartNow() const { return connectingNow; }
    /// True while the player may command the creatures; never told while the island has no creature controller.
    Observable<bool> VizirivOperable() const;

    /// Every tap on the island's field.
    Signal<Vec2> OnScreenTapEvent;
    /// A tree action raised the player's level.
    Signal<> OnLevelUp;
    /// The celebration of a milestone level played.
    Signal<> OnNiceRoundLevelUp;
    /// The player leaves to visit another island.
    Signal<> OnVisit;

    void OnScreenTapped(Vec2 screen) { OnScreenTapEvent.Emit(screen); }
    void LevelUp() { OnLevelUp.Emit(); }
    void NiceRoundLevelUp() { OnNiceRoundLevelUp.Emit(); }
    void Visit() { OnVisit.Emit(); }

    void HideUi(bool hide) { actions.hideUi(hide); }
    void MoveFrontSmellColor() { actions.moveFrontSmellColor(); }
    void OpenMainPomletBioRecord() { actions.openMainPomletBioRecord(); }
    Task<> OpenPomletBioRecord(std::string pomletUid, bool openDetail)
    {
        return actions.openBioRecord(std::move(pomletUid), openDetail);
    }
    void PlayIslandItemBgm() { actions.playIslandItemBgm(); }
    void EnablePotFoodAnimation(bool isEnable) override { actions.enableFoodAnimation(isEnable); }
    void ClearFeed() { actions.clearFeed(); }

    /// The Diz and the creature of that uid jump off the island; `onFinish` when they have, at once without creatures.
    void JumpOutMyCreature(const std::string& pomletUid, Callback<> onFinish);

    /// Uploads the pictures of the creatures recoloured since the last upload, and the Diz's in that outfit when it
    /// wears the main creature's colours; nothing without creatures or an outfit. A failure reaches the caller, and
    /// what was not uploaded is tried again the next time.
    Task<> UploadThumbnailIfNeeded(Ref<const ::fashion::Coordinate> homCoordinate);
    /// The picture of one creature, uploaded; its new address, empty when nothing was uploaded.
    Task<std::string> UploadPomletThumbnail(Ref<PomletProperty> property);
    /// The Diz's profile picture in that outfit, uploaded; its new address, empty when nothing was uploaded.
    Task<std::string> UploadHomThumbnail(Ref<const ::fashion::Coordinate> homCoordinate,
                                         std::vector<Color> mainPomletColors);

    /// Each need of care that the island's creatures show, as a care status (toilet 1, shower 2, food 3).
    const Observable<int>& CareStatusUpdate() const { return careStatusUpdate; }
    void NotifyCareStatus(int status) { careStatusUpdate.OnNext(status); }

    /// What the hub lends the island; each does nothing while the hub has not set it.
    Callback<> OnPhotoOpen;
    Callback<void(std::string)> OnOpenProfile;
    Callback<> OnOpenStorage;
    /// Visits the island of that player's code.
    Callback<void(std::string)> OnMycodeVisit;
    /// Opens the board's thread for asking friends to water, with these words ready to post.
    Callback<void(std::string)> OpenWateringThread;
    Callback<void(std::string)> OpenHarvestThread;

    /// Photo mode, which the hub makes; while it plays, the island's creatures take no taps.
    Ref<PhotoHandler> photoHandler;
    /// The island's view of the device's camera, which photo mode may show behind it.
    Ref<PhotoModeDeviceCamera> photoDeviceCamera;
    /// The profile card's handler, which the hub sets; while the card shows, the island leaves its creatures alone.
    const Weak<QRSceneHandler>& QRHandler() const { return qrHandler; }
    void SetQRHandler(Weak<QRSceneHandler> handler) { qrHandler = std::move(handler); }

    /// The home island's runaway handler; the hub asks it at open whether to tell of a runaway.
    Ref<PotRunawayHandler> runawayHandler;

    /// While set, the island ignores taps and scrolls on its field.
    bool tapBlock = false;
    /// The island opened at the end of a pair work; the hub tells the player once and clears it.
    bool pairWorkEnd = false;
    /// The player's shop is open: the island leaves its creatures alone.
    bool isMyShop = false;

private:
    Weak<QRSceneHandler> qrHandler;
    CellMap* cellMap;
    Ref<IslandCreatureController> creatureController;
    Ref<PotLayouter> layouter;
    Ref<PotCameraHandler> cameraHandler;
    Observable<bool> isConnectingHeart;
    bool connectingNow = true;
    IslandActions actions;
    Subscription tapSubscription;
    Subscription heartSubscription;
    Subject<int> careStatusUpdate;
};

} // namespace Verant::Pomlet::Pot
