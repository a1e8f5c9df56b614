/*
 * Tells the server's own refusals from every other failure; the form for exception pointers
 * unwraps its error and hands it to the other.
 */
#include "app/network/CallRefusal.h"

#include "app/network/GrpcClientException.h"

namespace Verant::Pomlet {

bool IsRefusal(const GrpcClientException& error)
{
    using Codes = GrpcClientException;
    const std::string& code = error.StatusMessage();
    return error.StatusCode() != 0 && !code.empty() && code != Codes::ChannelErrorCode && code != Codes::CancelCode &&
           code != Codes::SystemErrorCode && code != Codes::ParseErrorCode && code != Codes::AccessTokenErrorCode;
}

bool IsRefusal(const std::exception_ptr& error)
{
    // Rethrowing a null pointer is undefined, so it is answered before the `try`.
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const GrpcClientException& failure) {
        return IsRefusal(failure);
    } catch (...) {
        return false;
    }
}

} // namespace Verant::Pomlet
