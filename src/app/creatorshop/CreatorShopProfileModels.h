#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace streetstore {
class DetailImageInfo;
class LinkWithIcon;
class RelatedGachaThemeInfo;
} // namespace streetstore

namespace Verant::Pomlet {

/// Where the creator's slideshow stands: the image shown and the swap that waits.
class CreatorShopDetailPopupPreviewModel {
public:
    CreatorShopDetailPopupPreviewModel() = default;
    explicit CreatorShopDetailPopupPreviewModel(std::vector<const ::streetstore::DetailImageInfo*> details)
        : details(std::move(details))
    {}

    int Count() const { return static_cast<int>(details.size()); }
    int Index() const { return index; }
    bool CanSwap() const { return details.size() > 1; }
    int NextIndex() const { return index + 1 >= Count() ? 0 : index + 1; }
    int PrevIndex() const { return index - 1 < 0 ? Count() - 1 : index - 1; }
    const ::streetstore::DetailImageInfo* CurrentInfo() const { return At(index); }
    const ::streetstore::DetailImageInfo* NextInfo() const { return At(NextIndex()); }
    const ::streetstore::DetailImageInfo* PrevInfo() const { return At(PrevIndex()); }
    bool IsShowComment() const;
    void ToNext() { index = NextIndex(); }
    void ToPrev() { index = PrevIndex(); }
    /// Kept between the first and the last image.
    void SetIndex(int wanted);

    bool IsSwapNext = true;
    bool IsUpdateIndex = true;

private:
    const ::streetstore::DetailImageInfo* At(int at) const
    {
        return at >= 0 && at < Count() ? details[static_cast<std::size_t>(at)] : nullptr;
    }

    std::vector<const ::streetstore::DetailImageInfo*> details;
    int index = 0;
};

/// The creator's links, one of each kind: a later address of a kind replaces an earlier one. Only addresses of a
/// known form count: the services by their web host over https, the game's own site by its configured prefix at the
/// start, and any other homepage over https; anything else is left out.
struct CreatorShopDetailPopupSnsModel {
    bool IsShowHomepage = false;
    std::string HomepageUrl;
    bool IsAppHomepage = false;
    bool IsShowInstagram = false;
    std::string InstagramUrl;
    bool IsShowTwitter = false;
    std::string TwitterUrl;

    static CreatorShopDetailPopupSnsModel Create(const std::vector<std::string>& urls, std::string_view appSitePrefix);

    /// The kinds, tried in this order; the first that takes an address keeps it.
    static bool CheckInstagram(std::string_view url);
    static bool CheckTwitter(std::string_view url);
    static bool CheckAppHomepage(std::string_view url, std::string_view appSitePrefix);
    static bool CheckHomepage(std::string_view url);
};

/// One related gacha of the creator's page: the link into the gacha shop, its banner and whether its term is over.
struct CreatorShopGachaListItemModel {
    std::string Scheme;
    std::string ImageUrl;
    bool IsEnd = false;

    static CreatorShopGachaListItemModel Create(const ::streetstore::RelatedGachaThemeInfo& info, std::int64_t now);
};

} // namespace Verant::Pomlet
