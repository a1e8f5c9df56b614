#pragma once

#include "app/Prelude.h"
#include "app/care/BioRecordHandler.h"
#include "app/care/CareView.h"
#include "app/core/ServiceAccess.h"
#include "engine/core/Subscription.h"

#include <string>

namespace Verant::Pomlet {
class CareHandler;
class IslandPomlet;
struct PomletSkinSetting;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkBioRecordHandler;
class ParkHandlerBase;
class ParkPomlet;

/// The records of the creatures met in a park room: the own creature's with its care, fed, washed and cleaned where it
/// stands for everyone in the room; another player's; and the first creature of a doll's owner. A tap over an open
/// record chooses only a creature whose record may open now, and the creature a record tells of is brought into view
/// above it. The room owns one and has it make its record handler as it sets up its feature handlers.
class ParkRoomRecords final : public Object, public ServiceAccess {
public:
    /// What only the room does.
    struct Links {
        /// Sends the own creature's picture up where it changed, before its record shows it.
        Callback<Task<>()> uploadOwnThumbnail;
    };

    ParkRoomRecords(ParkHandlerBase& room, Links links);
    ~ParkRoomRecords() override;

    /// Makes the record handler over the room's care; the subscription that keeps a record's creature in view ends
    /// with the room.
    Subscription Create(Ref<CareHandler> care, const PomletSkinSetting* skin);
    /// Whether the creature's record is open.
    bool IsShown(const IslandPomlet& pomlet) const;
    /// Whether a tap on this creature may open its record now: not while someone holds it or it rides on another,
    /// not of a creature of nobody in the room, and not while a trick keeps it closed.
    bool CanOpen(const ParkPomlet& pomlet) const;
    /// The record of a creature tapped in the room, when it may open.
    void Open(Ref<ParkPomlet> pomlet);
    /// The record of the creature on the profile of a doll's owner.
    void OpenDoll(std::string mycode);

private:
    Task<> OpenAsync(Ref<ParkPomlet> pomlet);
    /// Brings a creature, if any, into sight above its record and food list.
    void BringAboveCareScreens(const IslandPomlet* pomlet);
    BioRecordHandler::Setting CareSetting(const Ref<CareHandler>& care, const PomletSkinSetting* skin);

    Weak<ParkHandlerBase> room;
    Links links;
    Ref<ParkBioRecordHandler> handler;
    CareView careView;
};

} // namespace Verant::Pomlet::Park
