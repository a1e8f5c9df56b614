#pragma once

#include "app/Prelude.h"

#include <map>
#include <optional>
#include <string>

namespace invite_enum {
enum InviteCampaignType : int;
}

namespace Verant::Pomlet {

/// A link that opened the game or was scanned, such as ".../invitation?id=ABC&c=1", taken apart.
class DynamicLinksInfo {
public:
    /// Reads a full link at once. A short one, which has no query, is first asked where it redirects to.
    /// Gives nothing for a link that is empty, malformed or cannot be resolved.
    static Task<std::optional<DynamicLinksInfo>> Resolve(std::string url);

    /// Nothing unless the link has a query of distinct name=value pairs.
    static std::optional<DynamicLinksInfo> Parse(const std::string& link);

    /// The full link.
    const std::string& Original() const { return original; }
    /// The last segment of the path.
    const std::string& Api() const { return api; }
    std::optional<std::string> TryGetParameter(const std::string& name) const;

private:
    std::string original;
    std::string api;
    std::map<std::string, std::string> parameters;
};

/// What an invitation link holds.
namespace InviteCampaignUtils {

inline constexpr const char* InvitationApi = "invitation";
inline constexpr const char* InviterParameter = "id";
inline constexpr const char* CampaignParameter = "c";

/// The host of the invitation links, from the configuration.
void SetDomain(std::string domain);
/// "https://" + the host + "/", how every invitation link begins; empty while no host is set.
std::string ContentPrefix();

/// `GENERAL` for exactly "1", otherwise `NONE`.
::invite_enum::InviteCampaignType GetType(const std::optional<std::string>& campaign);

} // namespace InviteCampaignUtils

} // namespace Verant::Pomlet
