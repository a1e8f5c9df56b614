/*
 * Keeps a bounded queue of the newest requests under its own mutex, and hands out copies so that
 * callers read them without the lock.
 */
#include "sandbox/frame/CallLog.h"

#include <algorithm>
#include <iterator>

namespace Sandbox {

constexpr std::size_t MaxLoggedCalls = 10'000;

void CallLog::Add(LoggedCall call)
{
    const std::scoped_lock lock(mutex);
    // The oldest call makes room first: the 10,001st drops the 1st.
    if (calls.size() == MaxLoggedCalls)
        calls.pop_front();
    calls.push_back(std::move(call));
}

void CallLog::Clear()
{
    const std::scoped_lock lock(mutex);
    calls.clear();
}

std::vector<LoggedCall> CallLog::Matching(std::string_view pathEnd) const
{
    const std::scoped_lock lock(mutex);
    std::vector<LoggedCall> matching;
    std::ranges::copy_if(calls, std::back_inserter(matching),
                         [&](const LoggedCall& call) { return call.path.ends_with(pathEnd); });
    return matching;
}

} // namespace Sandbox
