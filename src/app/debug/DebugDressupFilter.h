#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>
#include <vector>

namespace Engine {
class Dropdown;
class InputField;
} // namespace Engine

namespace item_enum {
enum ItemCategory : int;
} // namespace item_enum

namespace Verant::Pomlet {

class ItemMasterRepository;

/// A developer's screen over the dressing and redecoration scenes in their debug mode: a list of item-id prefixes
/// and a text field. It only shows the prefixes and tells what was chosen or typed; the scene narrows its lists.
class DebugDressupFilter final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

    /// A choice reports the prefix at its place in the list shown at that moment; every edit reports the whole text.
    void Setup(std::vector<std::string> keys, Callback<void(const std::string&)> onSelect,
               Callback<void(const std::string&)> onFilter);
    void UpdateDropdown(std::vector<std::string> keys);
    /// Lists the prefixes of the items of one category; typing narrows the list.
    void SetupForItems(const ItemMasterRepository& items, ::item_enum::ItemCategory category,
                       Callback<void(const std::string&)> onSelect);
    const std::vector<std::string>& FilterKeys() const { return filterKeys; }

private:
    Ref<Dropdown> dropdown;
    Ref<InputField> filter;
    std::vector<std::string> filterKeys;
};

/// The distinct parts before the first "-" of the item ids, sorted, between two empty ones; with `typed`, only those
/// that begin with it.
std::vector<std::string> DebugFilterKeys(const std::vector<std::string>& itemIds, const std::string& typed = {});

} // namespace Verant::Pomlet
