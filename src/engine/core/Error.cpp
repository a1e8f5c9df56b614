/*
 * Brings exceptions that nobody catches to one handler or to the log. Guarded catches what its
 * function throws and passes it to ReportError, which drops cancellations and then chooses between
 * the two. The handler itself runs inside Guarded, so an exception of its own comes back to
 * ReportError, where the raised flag sends it to the log and ends the recursion.
 */
#include "engine/core/Error.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"

namespace Engine {

namespace {

struct ErrorRouting {
    Callback<void(std::exception_ptr)> handler;
    bool isReporting = false;
};

} // namespace

std::string DescribeError(const std::exception_ptr& error)
{
    try {
        // Rethrowing is how the object behind the pointer is reached; a null pointer must not be
        // rethrown.
        if (error)
            std::rethrow_exception(error);
        return "No error.";
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "An exception of an unknown type.";
    }
}

bool IsCancellation(const std::exception_ptr& error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

void ReportError(const std::exception_ptr& error)
{
    if (IsCancellation(error))
        return;
    auto& routing = Global<ErrorRouting>();
    if (!routing.handler || routing.isReporting) {
        Log::Error("Unhandled: {0}", DescribeError(error));
        return;
    }
    const auto reporting = RaiseFlag(routing.isReporting);
    Guarded([&] { routing.handler(error); });
}

void SetErrorHandler(Callback<void(std::exception_ptr)> handler)
{
    Global<ErrorRouting>().handler = std::move(handler);
}

void Guarded(FunctionRef<void()> function) noexcept
{
    try {
        function();
    } catch (...) {
        ReportError(std::current_exception());
    }
}

} // namespace Engine
