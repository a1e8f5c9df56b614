#pragma once

#include "app/care/IGetBioRecordHandlers.h"
#include "app/core/AbstractHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace common {
class SimpleUserInfo;
}
namespace island {
class VisitorHomeReply;
}

namespace Verant::Pomlet {

class PomletProfileEditor;
struct ProfilePomletEditResult;

class BioRecordLayer;
class BioRecordPomletData;
class BioRecordPomletOwnerData;
class GestureLayer;
class IslandPomlet;
class SimpleNpcBioRecordLayer;

/// The bio record of a creature on an island: while one is shown, a gesture layer over the island picks the creature
/// under a tap, and the island can still be scrolled and zoomed. Each kind of island opens its own screens for the
/// chosen creature; this base selects, closes and sends the record's buttons on.
///
///     handler->OpenBioRecord(tappedPomlet).Forget(); // the gesture layer opens, the creature's screen follows
class BioRecordHandlerBase : public AbstractHandler, public IGetBioRecordHandlers {
public:
    using GetHitPomlet = Callback<Ref<IslandPomlet>(Vec2)>;
    using GetOwnerDataFunction = Callback<Ref<const BioRecordPomletOwnerData>(const IslandPomlet&)>;

    /// What the island's camera does with the gestures that reach the record's gesture layer; each may be empty.
    struct CameraHooks {
        Callback<void(Vec2)> onScrollStarted;
        Callback<void(Vec3)> onScroll;
        Callback<void(Vec2)> onScrollCompleted;
        Callback<void(float)> onZoom;
    };

    /// `visitParam` is the visited island's reply, none on the player's own island.
    BioRecordHandlerBase(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                         Ref<const ::island::VisitorHomeReply> visitParam, GetHitPomlet getHitPomlet,
                         CameraHooks cameraHooks, GetOwnerDataFunction getOwnerData);
    ~BioRecordHandlerBase() override;

    ILayerHandler& GetLayerHandler() const override;
    MasterHandler& GetMasterHandler() const override;
    ISoundHandler& GetSoundHandler() const override;
    ISceneHandler& GetSceneHandler() const override;

    /// Whether this very creature's record is shown.
    bool IsShown(const IslandPomlet& pomlet) const;
    /// Opens the gesture layer and selects the creature; its screen follows.
    virtual Task<> OpenBioRecord(Ref<IslandPomlet> pomlet);
    /// Moves the selection: the old creature's screens close and the new one's data is built. None clears it.
    virtual void SetPomlet(Ref<IslandPomlet> pomlet);
    virtual void OnGestureLayerTapped(Vec2 screen);
    /// Closes every record screen and the gesture layer, which clears the selection.
    void Close();
    Ref<const BioRecordPomletOwnerData> GetOwnerData(const IslandPomlet& pomlet) const;

    /// Takes the creature to its dress-up.
    virtual void OnClickFashionButton();
    virtual void OnClickCageButton() {}
    void OnClickEditButton();

    /// The reduced record of a creature that no player owns: the first creature of `user`. None when one is open
    /// already or the user has no creature.
    Task<Ref<SimpleNpcBioRecordLayer>> OpenSimpleNpcBioRecord(Ref<const ::common::SimpleUserInfo> user,
                                                              std::optional<PomletSkinSetting> skinSetting);

    Ref<IslandPomlet> SelectedPomlet() const;
    const Ref<BioRecordPomletData>& SelectedPomletData() const { return selectedPomletData; }
    /// Whether the record screen is open on the middle canvas.
    bool IsBioRecordOpen() const;

protected:
    virtual void OpenMyPomletBioRecord() = 0;
    virtual void OpenOthersPomletBioRecord() = 0;
    /// The creature under a point of the screen, or none.
    Ref<IslandPomlet> HitPomlet(Vec2 screen) const;
    /// Must set `selectedPomletData`.
    virtual void UpdatePomletData(IslandPomlet& pomlet) = 0;
    /// Sends a creature's new name and comment; true once the server took them.
    Task<bool> SavePomletProfile(ProfilePomletEditResult result);

    Ref<BioRecordPomletData> selectedPomletData;
    Weak<BioRecordLayer> bioRecordLayer;
    Ref<const ::island::VisitorHomeReply> visitParam;

private:
    ISoundHandler& soundHandler;
    Weak<GestureLayer> gestureLayer;
    /// The name and comment editor opened last.
    Ref<PomletProfileEditor> pomletEditor;
    Weak<IslandPomlet> selectedPomlet;
    GetHitPomlet getHitPomlet;
    CameraHooks cameraHooks;
    GetOwnerDataFunction getOwnerData;
};

} // namespace Verant::Pomlet
