#include "pairwork/pairwork.client.h"
#include "sandbox/residents/Acts.h"

// What a senior owner among the residents does in the pair work, through the same calls as the game's screens.
namespace Sandbox {

namespace {

/// The running term as the resident sees it: the option "pairwork" names its id, "pw1" by default.
std::optional<::pairwork::GetPairworkDetailReply> Term(Resident& resident, const stored::Habit& habit)
{
    const auto found = habit.options().find("pairwork");
    ::pairwork::GetPairworkDetailRequest request;
    request.set_pairwork_id(found == habit.options().end() ? "pw1" : found->second);
    try {
        return resident.Send(::pairwork::Pairwork::GetPairworkDetail, request);
    } catch (const ResidentCallFailed&) {
        return std::nullopt;
    }
}

} // namespace

/// Accepts every pair request waiting for it, the oldest first. One that can no longer be accepted (the other found
/// another pair, or the term is over) is left.
SANDBOX_RESIDENT_ACT("answer-pair-requests")
{
    const auto term = Term(resident, habit);
    if (!term)
        return;
    ::pairwork::GetIncomingPairRequestListRequest list;
    list.set_term_num(term->term_num());
    const auto waiting = resident.Send(::pairwork::Pairwork::GetIncomingPairRequestList, list);
    for (const auto& request : waiting.request_list()) {
        if (request.req_status() != ::pairwork_enum::SENT)
            continue;
        ::pairwork::AcceptPairRequestRequest accept;
        accept.set_term_num(term->term_num());
        accept.set_mycode(request.sender_user_info().mycode());
        try {
            resident.Send(::pairwork::Pairwork::AcceptPairRequest, accept);
        } catch (const ResidentCallFailed&) {
            continue;
        }
    }
}

} // namespace Sandbox
