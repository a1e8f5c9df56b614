#pragma once

#include "app/model/ModelOperator.h"
#include "app/network/INetworkHandler.h"

#include <google/protobuf/repeated_field.h>

#include <vector>

// What the operator's sources share; only they include it.

namespace Verant::Pomlet {

template<UnaryBuilder Builder>
Task<Ref<ReplyOf<Builder>>> ModelOperator::RequireFresh(Builder serverRpc, std::source_location site)
{
    const std::uint64_t epoch = generation;
    const auto result = co_await Network().AsyncUnaryCallTask(std::move(serverRpc), UseConnecting::Yes,
                                                              NetworkErrorNotifyRule::OpenTiming, site);
    if (result.Error)
        throw *result.Error;
    co_return IsStale(epoch) ? nullptr : result.Result;
}

namespace ModelReplies {

/// A reply's list as a vector of its messages.
template<typename Message>
std::vector<Message> ToVector(const google::protobuf::RepeatedPtrField<Message>& list)
{
    return {list.begin(), list.end()};
}

} // namespace ModelReplies

} // namespace Verant::Pomlet
