#pragma once

#include "app/derovershop/DeroverShopCartItem.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

/// The cart of a street shop's visit. It holds counts only: its goods are the shop's own objects. Entries keep the
/// order in which their goods first came in, and one at 0 stays until the cart is refreshed.
class DeroverShopCartInfo {
public:
    const std::vector<DeroverShopCartItemData>& Items() const { return items; }
    std::vector<DeroverShopCartItemData>& Items() { return items; }
    /// Entries at 0 still count.
    bool IsEmpty() const { return items.empty(); }

    /// Adds to the good's entry, or appends one; a count beyond the player's limit is cut to it.
    void AddCart(const DeroverShopItemRef& item, int count);
    void DeleteItem(const DeroverShopItemData& item);
    /// Takes the counts of the map for the goods that it names; the others keep theirs.
    void UpdateCart(const DeroverShopPurchaseMap& counts);
    /// Drops the entries at 0.
    void Refresh();
    void Clear() { items.clear(); }

    const DeroverShopCartItemData* TryGetItem(const std::string& productId) const;
    DeroverShopCartItemData* TryGetItem(const std::string& productId)
    {
        return const_cast<DeroverShopCartItemData*>(std::as_const(*this).TryGetItem(productId));
    }
    int GetCartItemCount(const std::string& productId) const;
    std::int64_t GetTotalItemCount() const;
    /// At the goods' prices, or at their discount prices; in 64 bits, so that no count overflows it.
    std::int64_t GetTotalPrice(bool isDiscount) const;
    /// The entries with a count, in the cart's order: what a purchase sends.
    DeroverShopPurchaseMap GetPurchaseItems() const;

private:
    std::vector<DeroverShopCartItemData> items;
};

/// The screen that keeps the visit's cart: the shop's main screen, for as long as it is open.
class IGetDeroverShopCartInfo {
public:
    virtual ~IGetDeroverShopCartInfo() = default;
    virtual DeroverShopCartInfo& GetCartInfo() = 0;
};

/// Counts or entries of the cart changed: totals and buttons follow.
class IDeroverShopCartUpdateHandler {
public:
    virtual ~IDeroverShopCartUpdateHandler() = default;
    virtual void OnUpdateCart() = 0;
};

/// Takes one good out of the cart.
class IDeroverShopCartItemDelete {
public:
    virtual ~IDeroverShopCartItemDelete() = default;
    virtual void DeleteItem(const DeroverShopItemData& item) = 0;
};

/// Empties the cart.
class IDeroverShopCartItemClear {
public:
    virtual ~IDeroverShopCartItemClear() = default;
    virtual void ClearItem() = 0;
};

/// What a cart's rows may do to the cart: the screen that shows it.
class IDeroverShopCartItemOperator : public IDeroverShopCartUpdateHandler,
                                     public IDeroverShopCartItemDelete,
                                     public IDeroverShopCartItemClear {};

/// A row of a cart's list: it shows the entry that the list hands it.
class IDeroverShopCartListUpdateSubject {
public:
    virtual ~IDeroverShopCartListUpdateSubject() = default;
    virtual void Apply(DeroverShopCartItemData& entry) = 0;
};

/// A cart's list as its rows see it: it hands a row the entry at the index that the row has come to show, asks
/// before a good leaves the cart, and passes a row's new count on.
class IDeroverShopCartListUpdateObserver : public IDeroverShopCartUpdateHandler, public IDeroverShopCartItemDelete {
public:
    virtual void OnUpdateIndex(IDeroverShopCartListUpdateSubject& subject, int index) = 0;
};

/// Shows how many pieces the cart holds: the cart button.
class IDeroverShopCartCounter {
public:
    virtual ~IDeroverShopCartCounter() = default;
    virtual void SetCount(std::int64_t count, bool isAnimation) = 0;
};

/// How the shop's screens reach the cart of the main screen, and its button. The cart is asked of the main screen at
/// each use.
class DeroverShopCartProxy {
public:
    explicit DeroverShopCartProxy(IGetDeroverShopCartInfo& cartInfo) : cartInfo(&cartInfo) {}

    DeroverShopCartInfo& Cart() const { return cartInfo->GetCartInfo(); }
    void SetCounter(IDeroverShopCartCounter* value) { counter = value; }
    /// Redraws the button's badge; screens that add goods animate it.
    void UpdateCount(bool isAnimation) const;

private:
    IGetDeroverShopCartInfo* cartInfo;
    IDeroverShopCartCounter* counter = nullptr;
};

} // namespace Verant::Pomlet
