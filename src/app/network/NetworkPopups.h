#pragma once

#include "app/network/ErrorPopupParam.h"

/// The error popups whose texts are the client's own.
namespace Verant::Pomlet::NetworkPopups {

/// The device has no network: try again, or go to the title.
ErrorPopupParam Offline(Callback<> retry);

/// The server failed or its answer could not be read: back to the title.
ErrorPopupParam ServerFailure(int statusCode);

/// The call failed on our side: back to the title.
ErrorPopupParam ClientFailure();

} // namespace Verant::Pomlet::NetworkPopups
