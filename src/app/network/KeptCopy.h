#pragma once

#include "app/Prelude.h"
#include "engine/net/RpcMethod.h"

#include <string_view>
#include <vector>

namespace Verant::Pomlet {

/// A copy of something that the server holds, kept on the device to spare a call, bound to the calls that change what
/// it holds: whenever the network layer has the answer of one of them, the copy is told to forget, whichever flow made
/// the call, so that no flow has to remember to. The copy is bound while this object lives.
class KeptCopy final {
public:
    /// `forget` runs after every answer of a call in `changedBy`.
    KeptCopy(std::vector<RpcMethod> changedBy, Callback<> forget);
    ~KeptCopy();
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    bool IsChangedBy(std::string_view methodPath) const;

    /// Whether a copy is bound to the call now.
    static bool IsWatched(std::string_view methodPath);
    /// Tells every copy that the call changes to forget. The network layer calls it with each answer that comes.
    static void Answered(std::string_view methodPath);

private:
    std::vector<RpcMethod> changedBy;
    Callback<> forget;
};

} // namespace Verant::Pomlet
