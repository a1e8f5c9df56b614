#pragma once

#include <exception>

namespace Verant::Pomlet {

class GrpcClientException;

/// Whether the server itself refused the call, in its own words, rather than the call or its answer being lost on the
/// way or dropped by the client.
bool IsRefusal(const GrpcClientException& error);
/// The same of a failure that is one of these; false for any other failure.
bool IsRefusal(const std::exception_ptr& error);

} // namespace Verant::Pomlet
