#pragma once

#include <string>
#include <string_view>

namespace Sandbox {

/// The host of the sandbox's invitation links, which the client's configuration names too. It is short, so that a
/// link with a player's code and campaign fits the card's QR code (44 bytes).
inline constexpr std::string_view InviteLinkDomain = "p.test";

/// A player's invitation link in its full form: "https://p.test/invitation?id=CODE&c=1".
inline std::string InvitationLink(std::string_view mycode, int campaign)
{
    return std::string("https://").append(InviteLinkDomain).append("/invitation?id=").append(mycode).append("&c=") +
           std::to_string(campaign);
}

} // namespace Sandbox
