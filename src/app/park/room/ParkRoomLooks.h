#pragma once

#include "app/Prelude.h"
#include "app/core/ServiceAccess.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "engine/core/Color.h"

#include <array>
#include <optional>
#include <string>

namespace chatuser {
class ChatUser;
}

namespace Verant::Pomlet {
class PomletMasterRepository;
class PomletProperty;
class ThumbnailCreator;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkHandlerBase;
class ParkPlayer;

/// How the players of a park room look. It makes the own pair's looks and the others' into the parameters that their
/// figures are built from, in the colours that the room's island gives every creature where it fixes them; asks the
/// chat server for the look of a user who comes in; and sends the own pair's pictures up. The room owns one and reads
/// its island's colours into it as it loads.
class ParkRoomLooks final : public Object, public ServiceAccess {
public:
    using FixedColors = std::optional<std::array<Color, 3>>;

    explicit ParkRoomLooks(ParkHandlerBase& room);
    ~ParkRoomLooks() override;

    /// Reads the colours that the room's island gives every creature; none where it leaves them their own.
    void ReadFixedColors();
    /// The colours read last; none before the room has loaded.
    const FixedColors& Fixed() const { return fixed; }

    /// Whether a creature of that species keeps its own colours in a room that fixes them, on every client alike.
    static bool KeepsOwnColors(const PomletMasterRepository& species, const std::string& pomletId);

    /// The own avatar and main creature as the player has them, in the room's colours.
    IslandHom::CreateParameter SelfHom() const;
    IslandPomlet::CreateParameter SelfPomlet() const;
    /// What any room makes of one of the player's own pomlets: who it is, its age where the player is, what it wears.
    static IslandPomlet::CreateParameter OwnPomlet(const PomletProperty& pomlet);
    /// Another user's avatar and creature as the chat server tells them, in the room's colours. Channels and the
    /// belly's fill are kept within their ranges, whatever the other client sent.
    IslandHom::CreateParameter OtherHom(const ::chatuser::ChatUser& user) const;
    IslandPomlet::CreateParameter OtherPomlet(const ::chatuser::ChatUser& user) const;

    /// Asks the chat server for the look of one user of this room, once; none when it has none or the call failed,
    /// which the room's chat failure handling has answered then.
    Task<Ref<const ::chatuser::ChatUser>> RequestUser(std::string mycode);

    /// A maker of the Diz's and creatures' pictures that sends them up through the room's uploader and forgets the
    /// cached copies they replace. Made for `ThumbnailCreator` and the mass field's own.
    template<typename Creator = ThumbnailCreator>
    Ref<Creator> MakeThumbnailCreator();
    /// Uploads a creature's thumbnail and gives its address; empty when it could not.
    Task<std::string> UploadPomletThumbnail(Ref<PomletProperty> pomlet);
    /// Sends the own pair's pictures up once the creature's colours have changed; the flag stays up until they are on
    /// the server, so that a failed upload is tried again.
    Task<> UploadOwnIfChanged(Ref<ParkPlayer> self);

private:
    Weak<ParkHandlerBase> room;
    FixedColors fixed;
};

} // namespace Verant::Pomlet::Park
