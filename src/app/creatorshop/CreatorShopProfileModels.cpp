#include "app/creatorshop/CreatorShopProfileModels.h"

#include "engine/core/Format.h"
#include "streetstore/streetstore.pb.h"

#include <algorithm>
#include <array>

namespace Verant::Pomlet {

namespace {

constexpr std::string_view SecureScheme = "https://";
/// The services' own apps open their addresses; the device hands such an address to the app.
constexpr std::string_view InstagramAppScheme = "instagram://";
constexpr std::string_view TwitterAppScheme = "twitter://";
constexpr std::array InstagramHosts{std::string_view("instagram.com"), std::string_view("www.instagram.com")};
constexpr std::array TwitterHosts{std::string_view("twitter.com"), std::string_view("www.twitter.com"),
                                  std::string_view("mobile.twitter.com"), std::string_view("x.com"),
                                  std::string_view("www.x.com")};
/// The gacha shop's link to a theme and its first gacha: the gacha id is the theme id followed by 1.
constexpr const char* GachaSchemeFormat = "theme_id={0},gacha_id={1}1";

/// The host of an https address, lower-cased; empty for anything else.
std::string SecureHost(std::string_view url)
{
    if (!url.starts_with(SecureScheme))
        return {};
    std::string_view rest = url.substr(SecureScheme.size());
    const std::size_t end = rest.find_first_of("/?#:");
    std::string host(rest.substr(0, end));
    // A user part before the host could hide another host.
    if (host.empty() || host.find('@') != std::string::npos)
        return {};
    std::ranges::transform(host, host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

template<std::size_t N>
bool IsOneOf(const std::string& host, const std::array<std::string_view, N>& hosts)
{
    return std::ranges::find(hosts, host) != hosts.end();
}

} // namespace

bool CreatorShopDetailPopupPreviewModel::IsShowComment() const
{
    const ::streetstore::DetailImageInfo* info = CurrentInfo();
    return info && !info->description().empty();
}

void CreatorShopDetailPopupPreviewModel::SetIndex(int wanted)
{
    index = std::clamp(wanted, 0, std::max(0, Count() - 1));
}

// An address counts by how it begins: its app's scheme, or the service's own web host. A service's name anywhere
// later in it, as in another site's query, names no page of the service.
bool CreatorShopDetailPopupSnsModel::CheckInstagram(std::string_view url)
{
    return url.starts_with(InstagramAppScheme) || IsOneOf(SecureHost(url), InstagramHosts);
}

bool CreatorShopDetailPopupSnsModel::CheckTwitter(std::string_view url)
{
    return url.starts_with(TwitterAppScheme) || IsOneOf(SecureHost(url), TwitterHosts);
}

bool CreatorShopDetailPopupSnsModel::CheckAppHomepage(std::string_view url, std::string_view appSitePrefix)
{
    return !appSitePrefix.empty() && url.starts_with(appSitePrefix);
}

bool CreatorShopDetailPopupSnsModel::CheckHomepage(std::string_view url)
{
    return !SecureHost(url).empty();
}

CreatorShopDetailPopupSnsModel CreatorShopDetailPopupSnsModel::Create(const std::vector<std::string>& urls,
                                                                      std::string_view appSitePrefix)
{
    CreatorShopDetailPopupSnsModel model;
    for (const std::string& url : urls) {
        if (CheckInstagram(url)) {
            model.InstagramUrl = url;
            model.IsShowInstagram = true;
        } else if (CheckTwitter(url)) {
            model.TwitterUrl = url;
            model.IsShowTwitter = true;
        } else if (CheckAppHomepage(url, appSitePrefix)) {
            model.HomepageUrl = url;
            model.IsShowHomepage = true;
            model.IsAppHomepage = true;
        } else if (CheckHomepage(url)) {
            model.HomepageUrl = url;
            model.IsShowHomepage = true;
            model.IsAppHomepage = false;
        }
    }
    return model;
}

CreatorShopGachaListItemModel CreatorShopGachaListItemModel::Create(const ::streetstore::RelatedGachaThemeInfo& info,
                                                                    std::int64_t now)
{
    return {.Scheme = Engine::Format(GachaSchemeFormat, info.theme_id(), info.theme_id()),
            .ImageUrl = info.banner_url(),
            .IsEnd = info.term().end_time() < now};
}

} // namespace Verant::Pomlet
