/*
 * Keeps one global list of the living copies, which the constructor joins and the destructor
 * leaves. An answered call is matched by its method path against each copy's own list of calls,
 * and the copies that match run their callback.
 */
#include "app/network/KeptCopy.h"

#include "engine/core/Global.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The copies bound now, the oldest first.
struct KeptCopies {
    std::vector<KeptCopy*> bound;
};

} // namespace

KeptCopy::KeptCopy(std::vector<RpcMethod> changedBy, Callback<> forget)
    : changedBy(std::move(changedBy)), forget(std::move(forget))
{
    Global<KeptCopies>().bound.push_back(this);
}

KeptCopy::~KeptCopy()
{
    // Looks the list up without creating it; when there is none, there is nothing to leave.
    if (KeptCopies* copies = FindGlobal<KeptCopies>())
        std::erase(copies->bound, this);
}

bool KeptCopy::IsChangedBy(std::string_view methodPath) const
{
    return std::ranges::any_of(changedBy, [methodPath](const RpcMethod& method) { return method.path == methodPath; });
}

bool KeptCopy::IsWatched(std::string_view methodPath)
{
    const KeptCopies* copies = FindGlobal<KeptCopies>();
    return copies && std::ranges::any_of(copies->bound,
                                         [methodPath](const KeptCopy* copy) { return copy->IsChangedBy(methodPath); });
}

void KeptCopy::Answered(std::string_view methodPath)
{
    KeptCopies* copies = FindGlobal<KeptCopies>();
    if (!copies)
        return;
    // A copy that forgets may bind or let go of others meanwhile.
    const std::vector<KeptCopy*> snapshot = copies->bound;
    // Each pointer is sought in the live list before it is used: if the first copy's callback
    // destroys the second, the second is still in the snapshot but is skipped. A copy bound
    // meanwhile is not told of this answer.
    for (KeptCopy* copy : snapshot)
        if (std::ranges::count(copies->bound, copy) > 0 && copy->IsChangedBy(methodPath))
            copy->forget();
}

} // namespace Verant::Pomlet
