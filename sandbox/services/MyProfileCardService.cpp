#include "myprofilecard/myprofilecard.client.h"
#include "sandbox/Service.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/profilecard.pb.h"

namespace Sandbox {

namespace {

/// The stamps come with the avatar's second level; the frames are every player's from the start.
constexpr int StampLevel = 2;

} // namespace

// The frames and stamps that the player's card may wear, from the sample world.
SANDBOX_CALL(::myprofilecard::MyProfileCard::GetDecoration)
{
    const auto& world = call.World<::myprofilecard::GetDecorationReply>("profile-card");
    const bool ownsStamps = call.State<stored::Profile>().level().level() >= StampLevel;
    for (const ::myprofilecard::Decoration& decoration : world.decorations()) {
        if (decoration.type() != ::myprofile_card_enum::DECO_TYPE_STAMP || ownsStamps)
            *reply.add_decorations() = decoration;
    }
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
