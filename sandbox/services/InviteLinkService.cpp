#include "invitelink/invitelink.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/InviteLinks.h"

namespace Sandbox {

// The caller's own link, in its full form: a short form would need a redirect over HTTPS, which the sandbox cannot
// give.
SANDBOX_CALL(::invite::InviteLink::GenerateInviteDynamicLinks)
{
    Require(::invite_enum::InviteCampaignType_IsValid(request.campaign_num()));
    reply.set_invitation_link(InvitationLink(call.Caller().Mycode(), request.campaign_num()));
}

} // namespace Sandbox
