#pragma once

#include "app/wishlist/WishlistItemData.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// One row of a wish list: a single item, or a bundle that holds a whole outfit.
struct WishlistLayoutItemInfo {
    explicit WishlistLayoutItemInfo(WishlistItemData item) : Items{std::move(item)} {}
    WishlistLayoutItemInfo(std::string thumbUrl, std::string userName, std::vector<WishlistItemData> items)
        : IsBundle(true), ThumbUrl(std::move(thumbUrl)), UserName(std::move(userName)), Items(std::move(items))
    {}

    bool IsBundle = false;
    /// The bundle owner's picture and name; empty for a single row.
    std::string ThumbUrl;
    std::string UserName;
    /// The single entry, or the bundle's entries in order.
    std::vector<WishlistItemData> Items;
};

} // namespace Verant::Pomlet
