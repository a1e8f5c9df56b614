#pragma once

#include "app/network/ErrorPopupParam.h"

/// The error popups whose texts are the client's own.
namespace Verant::Pomlet::NetworkPopups {

/// The device has no network: try again, or go to the title.
ErrorPopupParam Offline(Callback<> retry);

/// The server could not be reached, failed, or answered what cannot be read: back to the title. The cause and its
/// codes are the log's; the player is told what happened in words.
ErrorPopupParam ConnectionFailure();

} // namespace Verant::Pomlet::NetworkPopups
