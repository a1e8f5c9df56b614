#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Subscription.h"

#include <utility>

// A callback on a timer, apart from the waits, for the streams' timed operators and the many sources that include them.
namespace Engine {

/// Calls back after the delay, unless the callback's owner is gone or the subscription is disposed by then.
Subscription After(double seconds, Callback<> callback);

template<typename OwnerType, typename Function>
Subscription After(double seconds, OwnerType&& owner, Function function)
{
    return After(seconds, Callback<>(owner, std::move(function)));
}

} // namespace Engine
