#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"
#include "engine/reactive/ReactiveProperty.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The player's wish list and private list. All views of an item bind to the same flag, so a change shows everywhere.
class IUserWishlistModel {
public:
    virtual ~IUserWishlistModel() = default;

    virtual std::vector<Ref<const ::wishlist::WishItemInfo>> WishList() const = 0;
    virtual const ReactiveProperty<int>& WishlistCount() const = 0;
    /// The most wishes allowed; 0 until it has been fetched.
    virtual const ReactiveProperty<int>& MaxCount() const = 0;
    virtual bool MaxCountDirty() const = 0;

    /// The item's flag: the same one until the next reset.
    virtual Ref<const ReactiveProperty<bool>> GetWishedProperty(const std::string& itemId) = 0;
    virtual Ref<const ReactiveProperty<bool>> GetPrivateProperty(const std::string& itemId) = 0;
};

} // namespace Verant::Pomlet
