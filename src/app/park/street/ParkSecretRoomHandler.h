#pragma once

#include "app/park/street/ParkStreetHandler.h"

namespace Verant::Pomlet::Park {

/// A secret room, which players reach through a key laid in another room. Its footer leads back to the area the
/// player first came from, and whoever comes in is announced.
class ParkSecretRoomHandler final : public ParkStreetHandler {
public:
    using ParkStreetHandler::ParkStreetHandler;

    /// The arrival toast: "{0}さんが<br>{1}にやってきました".
    static std::string ArrivalText(const std::string& nickName, const std::string& areaName);
    /// A secret room is entered through its key alone: once it seats the player no more, the way is back out to the
    /// area that the player came in from.
    bool EnterThePlaceAfresh() override;

protected:
    Task<> SetupUI() override;
    void MoveToEntranceRoom() override;
    void OnJoinMessageReceived(const ParkChatRoomJoinMessage& message) override;
};

} // namespace Verant::Pomlet::Park
