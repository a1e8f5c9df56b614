#pragma once

#include "app/Prelude.h"
#include "app/core/ServiceAccess.h"

#include <cstdint>
#include <exception>

namespace roadmap {
class RefreshChatRoomRes;
}

namespace Verant::Pomlet::Park {

class ParkHandlerBase;

/// Finding a park room again when its chat streams break or the server asks for it: once the room has loaded and no
/// join that may seat the player elsewhere is under way, it waits for the network, opens a new chat channel, asks the
/// server who is in the room now, has the room seat them, joins again, and has the room read anew what lies there. A
/// refusal of the server's, or a room that cannot be found again, ends the visit with the room's error. The room owns
/// one and hands it the errors of its streams.
class ParkRoomReconnection final : public Object, public ServiceAccess {
public:
    /// What only the room knows or does.
    struct Links {
        /// Whether the room has loaded, and no join that may seat the player in another room runs nor a visit that may
        /// take them out of the park.
        Callback<bool()> settled;
        /// Whether the player is on the way to another room or out of the park, which no longer needs this one.
        Callback<bool()> leaving;
        /// Takes the server's word on who is in the room now: those no longer listed go, and the others are set up.
        Callback<Task<>(Ref<const ::roadmap::RefreshChatRoomRes>)> seatListed;
        /// Reads anew what lies in the room and the weather over it, once the room is heard again; false when the room
        /// cannot learn what it holds now.
        Callback<Task<bool>()> stateReadAgain;
    };

    ParkRoomReconnection(ParkHandlerBase& room, Links links);
    ~ParkRoomReconnection() override;

    /// A stream of the room's chat room ended with this error.
    void OnChatRoomError(std::exception_ptr error);
    /// The server asked the room to connect again.
    void OnReconnectRequested();
    /// Whether the room is asking the server who sits in it now, which seats the player in it again: a visit waits for
    /// the answer before it asks for an island, which the server would otherwise take the player off.
    bool IsSeating() const { return seating; }

private:
    Task<> OnChatRoomErrorAsync(std::exception_ptr error);
    Task<> ReconnectOrLeave();
    /// False when the room could not be found again; one reconnection runs at a time.
    Task<bool> Reconnect();
    Task<bool> ReconnectProcess();

    Weak<ParkHandlerBase> room;
    Links links;
    bool reconnecting = false;
    bool seating = false;
    /// The last join whose streams broke under the room, as the chat room handler counts its joins.
    std::uint64_t lostJoin = 0;
};

} // namespace Verant::Pomlet::Park
