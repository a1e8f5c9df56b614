#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The goods that the player owns. Currencies and tickets are in the wallet.
class IUserItemModel {
public:
    virtual ~IUserItemModel() = default;

    /// Whether some category must be fetched again.
    virtual bool Dirty() const = 0;
    /// A copy of the list, in order of arrival. The items in it follow local gains, losses and flags.
    virtual std::vector<Ref<const ::item::UserItem>> Items() const = 0;
    /// Changes whenever the list may have changed in any way but a stock or a flag; no two lists share a value.
    virtual std::uint64_t ItemsRevision() const = 0;
    /// The item's stock: 0 for one that is used up, and -1 for one that was never held.
    virtual int HavingCount(const std::string& itemId) const = 0;
    virtual bool CheckLock(const std::string& itemId) const = 0;
    virtual bool CheckHide(const std::string& itemId) const = 0;

    // These change the local copy only; tell the server first.
    virtual void SetItemLock(const std::string& itemId, bool isLock) = 0;
    virtual void SetPrivate(const std::string& itemId, bool isPrivate) = 0;
};

} // namespace Verant::Pomlet
