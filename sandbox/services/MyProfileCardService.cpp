#include "myprofilecard/myprofilecard.client.h"
#include "sandbox/Service.h"
#include "sandbox/state/profilecard.pb.h"

namespace Sandbox {

// The frames and stamps that every player's card may wear, from the sample world.
SANDBOX_CALL(::myprofilecard::MyProfileCard::GetDecoration)
{
    reply = call.World<::myprofilecard::GetDecorationReply>("profile-card");
}

// The tags that a shared card proposes, in the caller's language.
SANDBOX_CALL(::myprofilecard::MyProfileCard::GetHashtag)
{
    reply = call.World<::myprofilecard::GetHashtagReply>("profile-card");
}

// The player has put a new picture on the card; the server only counts it.
SANDBOX_CALL(::myprofilecard::MyProfileCard::ApplyCard)
{
    auto& card = call.State<::stored::ProfileCard>();
    card.set_applied(card.applied() + 1);
    card.set_applied_at(call.Now());
}

} // namespace Sandbox
