#pragma once

#include "app/model/ModelOperator.h"
#include "app/network/INetworkHandler.h"

#include <google/protobuf/repeated_field.h>

#include <functional>
#include <source_location>
#include <vector>

// What the operator's sources share; only they include it.

namespace Verant::Pomlet {

template<typename Message>
struct ModelOperator::Fetched {
    /// Null when the call failed, and when the account has been left while it was on its way.
    Ref<Message> Reply;
    /// The failure, which the player has seen by now. It is set for a stale call as well.
    LoadError Error;
    /// Whether the account has been left while the call was on its way.
    bool Stale = false;
};

template<UnaryBuilder Builder>
Task<ModelOperator::Fetched<ReplyOf<Builder>>>
ModelOperator::Fetch(Builder serverRpc, NetworkErrorNotifyRule notifyRule, UseConnecting useConnecting,
                     std::source_location site)
{
    const std::uint64_t epoch = generation;
    auto result = co_await Network().AsyncUnaryCallTask(std::move(serverRpc), useConnecting, notifyRule, site);
    const bool stale = IsStale(epoch);
    co_return Fetched<ReplyOf<Builder>>{
        .Reply = result.Error || stale ? nullptr : std::move(result.Result),
        .Error = std::move(result.Error),
        .Stale = stale,
    };
}

template<UnaryBuilder Builder>
Task<Ref<ReplyOf<Builder>>> ModelOperator::RequireFresh(Builder serverRpc, std::source_location site)
{
    auto fetched = co_await Fetch(std::move(serverRpc), NetworkErrorNotifyRule::OpenTiming, UseConnecting::Yes, site);
    ThrowIfFailed(fetched.Error);
    co_return std::move(fetched.Reply);
}

template<typename Reply>
Observable<> ModelOperator::ApplyWhenAnswered(const Observable<Ref<Reply>>& answered,
                                              std::function<void(const Reply&)> apply)
{
    const std::uint64_t epoch = generation;
    return answered.Select([this, epoch, apply = std::move(apply)](const Ref<Reply>& reply) {
        if (!IsStale(epoch))
            apply(*reply);
        return Unit();
    });
}

template<typename Reply>
Observable<> ModelOperator::ApplyWhenSaved(const Observable<Ref<Reply>>& saved, std::function<void()> apply)
{
    return ApplyWhenAnswered<Reply>(saved, [apply = std::move(apply)](const Reply&) { apply(); });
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
