#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Format.h"
#include "engine/core/FunctionRef.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace Engine {

/// The base of our exceptions: `throw Error("No item {0}.", id)`.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    template<typename First, typename... Rest>
    Error(std::string_view pattern, const First& first, const Rest&... rest)
        : std::runtime_error(Format(pattern, first, rest...))
    {}
};

/// An empty `Ref` or `Weak` was dereferenced.
class EmptyHandleError : public Error {
public:
    using Error::Error;
};

/// A wait was cancelled. Nobody has to catch it: an unobserved one is not reported.
class OperationCancelled : public Error {
public:
    OperationCancelled() : Error("The operation was cancelled.") {}
};

std::string DescribeError(const std::exception_ptr& error);
bool IsCancellation(const std::exception_ptr& error);

/// Hands an error that nobody is left to catch to the error handler, or to the log when there is none.
void ReportError(const std::exception_ptr& error);
/// Sets the one handler for failed tasks that nobody awaits and exceptions that reach the frame loop.
void SetErrorHandler(Callback<void(std::exception_ptr)> handler);
/// Runs the function and reports what it throws.
void Guarded(FunctionRef<void()> function) noexcept;

} // namespace Engine
