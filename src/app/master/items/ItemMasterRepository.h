#pragma once

#include "app/master/KeyedMasterRepository.h"

namespace item_enum {
enum ItemCategory : int;
} // namespace item_enum

namespace master {
class ClientItemMst;
class ClientItemMstReply;
} // namespace master

namespace Verant::Pomlet {

/// Every item that the game knows, by item id.
class ItemMasterRepository final : public KeyedMasterRepository<::master::ClientItemMstReply, ::master::ClientItemMst> {
public:
    /// The item's category; `item_category_none` for an unknown id.
    ::item_enum::ItemCategory GetCategory(std::string_view itemId) const;
    /// The set, such as a hair style, that lists this item as a part; empty when none does.
    Ref<const ::master::ClientItemMst> SetItemGetOrDefault(std::string_view itemId) const;
    /// Whether the item is worn on the back, as wings are: a figure draws it under its own body.
    bool IsAccessoryBack(std::string_view itemId) const;
    /// `IsAccessoryBack` as the test that the island's and the park's figures take. The table lives for the run.
    std::function<bool(const std::string&)> AccessoryBackTest() const;
    /// The rows of one category, in the table's order.
    MasterRows<::master::ClientItemMst> GetCategories(::item_enum::ItemCategory category) const;

    void UpdateMaster(const Ref<const ::master::ClientItemMstReply>& reply) override;

private:
    UnaryCall<::master::ClientItemMstReply> StartCall(CallInvoker& invoker) const override;
    void ClearRows() override;

    /// From the id of a part to that of its set.
    std::unordered_map<std::string_view, std::string_view> setItemIdCache;
};

} // namespace Verant::Pomlet
