#pragma once

#include "app/care/BioRecordHandlerBase.h"

#include <memory>
#include <optional>

namespace common {
class SimplePomletInfo;
}

namespace Verant::Pomlet {

/// The bio records on a visited island, where the player's own creature walks beside the host's. Every record opens
/// without care; only the player's main creature keeps its dress-up, storage and edit buttons. On a visit made to
/// pick up a runaway, a tap on the player's own creature tells of the runaway instead.
class VisitBioRecordHandler final : public BioRecordHandlerBase {
public:
    using GetOthersPomletInfo = Callback<std::shared_ptr<const ::common::SimplePomletInfo>(const IslandPomlet&)>;

    /// What the visited island gives the handler; any of it may be empty.
    struct Setting {
        /// The host's server record of one of its creatures.
        GetOthersPomletInfo getOthersPomletInfo;
        /// Whether the visit was made to pick up a runaway.
        Callback<bool()> isPickupVisit;
        /// Tells that the player's own creature, which was tapped, has found the runaway.
        Callback<void(const IslandPomlet&)> openRunawayFoundPopup;
        Callback<> openStorage;
        std::optional<PomletSkinSetting> skin;
    };

    VisitBioRecordHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                          Ref<const ::island::VisitorHomeReply> visitParam, GetHitPomlet getHitPomlet,
                          CameraHooks cameraHooks, GetOwnerDataFunction getOwnerData, Setting setting);

    void SetPomlet(Ref<IslandPomlet> pomlet) override;
    void OnGestureLayerTapped(Vec2 screen) override;
    void OnClickCageButton() override;

protected:
    void OpenMyPomletBioRecord() override;
    void OpenOthersPomletBioRecord() override;
    void UpdatePomletData(IslandPomlet& pomlet) override;

private:
    Task<> OpenRecord();

    Setting setting;
};

} // namespace Verant::Pomlet
