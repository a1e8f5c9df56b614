/*
 * Takes links apart into a path segment and its parameters, and keeps the host of invitation
 * links. `Resolve` passes a link with a query straight to `Parse`; a short one costs a request
 * first, and its redirect target then goes through the same `Parse`. `ContentPrefix` is empty
 * until `SetDomain` has set a host.
 */
#include "app/core/DynamicLinksInfo.h"

#include "engine/core/Global.h"
#include "engine/core/Strings.h"
#include "engine/net/Fetch.h"
#include "enum/invite_enum.pb.h"

namespace Verant::Pomlet {

constexpr double ShortLinkTimeoutSeconds = 10;

// `url` is taken by value because the coroutine may still need it after it has been suspended.
Task<std::optional<DynamicLinksInfo>> DynamicLinksInfo::Resolve(std::string url)
{
    if (url.empty() || Contains(url, "?"))
        co_return Parse(url);
    // A short link is fetched, so only a web address is; a scanned code can hold any text.
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        co_return std::nullopt;
    // The redirect is not followed, since its `Location` header is the full link wanted here.
    // Without that header `Parse` gets an empty text and gives nothing.
    const HttpResponse response =
        co_await Fetch({.url = url, .timeoutSeconds = ShortLinkTimeoutSeconds, .redirects = HttpRedirects::Stop});
    co_return Parse(response.Header("Location").value_or(""));
}

std::optional<DynamicLinksInfo> DynamicLinksInfo::Parse(const std::string& link)
{
    const std::vector<std::string> pieces = Split(link, "?");
    if (pieces.size() < 2)
        return std::nullopt;

    DynamicLinksInfo info;
    info.original = link;
    // ".../invitation?id=ABC&c=1" gives "invitation" here.
    info.api = Split(pieces[0], "/").back();
    for (const std::string& pair : Split(pieces[1], "&")) {
        const std::vector<std::string> sides = Split(pair, "=");
        // `emplace` reports a repeated name, which refuses the whole link, as a piece without "="
        // does.
        if (sides.size() < 2 || !info.parameters.emplace(sides[0], sides[1]).second)
            return std::nullopt;
    }
    return info;
}

std::optional<std::string> DynamicLinksInfo::TryGetParameter(const std::string& name) const
{
    const auto found = parameters.find(name);
    return found == parameters.end() ? std::nullopt : std::optional(found->second);
}

namespace {

struct InviteDomain {
    std::string host;
};

} // namespace

void InviteCampaignUtils::SetDomain(std::string domain)
{
    Global<InviteDomain>().host = std::move(domain);
}

std::string InviteCampaignUtils::ContentPrefix()
{
    const std::string& host = Global<InviteDomain>().host;
    return host.empty() ? std::string() : "https://" + host + "/";
}

::invite_enum::InviteCampaignType InviteCampaignUtils::GetType(const std::optional<std::string>& campaign)
{
    return campaign == "1" ? ::invite_enum::GENERAL : ::invite_enum::NONE;
}

} // namespace Verant::Pomlet
