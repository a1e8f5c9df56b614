#pragma once

#include "app/network/ErrorPopupParam.h"

#include <cstdint>
#include <exception>

/// The error popups whose texts are the client's own.
namespace Verant::Pomlet::NetworkPopups {

/// The result code of a failure that has no more specific one, the server call's error among them.
constexpr std::uint32_t GenericResultCode = 0x80131500;

/// The device has no network: try again, or go to the title.
ErrorPopupParam Offline(Callback<> retry);

/// The server failed or its answer could not be read: back to the title, with the status code that it gave.
ErrorPopupParam ServerFailure(int statusCode);

/// The call failed on the client's side: back to the title, with the failure's result code.
ErrorPopupParam ClientFailure(std::uint32_t resultCode = GenericResultCode);

/// A number that tells one kind of failure from another in the error popups, the same in every run of a build.
std::uint32_t ResultCode(const std::exception_ptr& error);

} // namespace Verant::Pomlet::NetworkPopups
