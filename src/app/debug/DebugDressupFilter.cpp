/*
 * Offers item-id prefixes in a dropdown and reports what is chosen or typed. Setup connects both
 * controls, and UpdateDropdown swaps the list behind them. SetupForItems builds on these two: it
 * collects the ids of one category and feeds each typed text back into the list through
 * DebugFilterKeys.
 */
#include "app/debug/DebugDressupFilter.h"

#include "app/master/items/ItemMasterRepository.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"

#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>
#include <set>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DebugDressupFilter);

void DebugDressupFilter::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(dropdown, filter);
}

void DebugDressupFilter::Setup(std::vector<std::string> keys, Callback<void(const std::string&)> onSelect,
                               Callback<void(const std::string&)> onFilter)
{
    UpdateDropdown(std::move(keys));
    dropdown->OnValueChanged(this, [this, onSelect](int index) {
        // Reads the member at the moment of the choice, so it follows a list changed since Setup.
        // The range check drops an index that has no key.
        if (index >= 0 && index < static_cast<int>(filterKeys.size()))
            onSelect(filterKeys[index]);
    });
    filter->onValueChanged.Connect(this, [onFilter](const std::string& text) { onFilter(text); });
}

void DebugDressupFilter::UpdateDropdown(std::vector<std::string> keys)
{
    filterKeys = std::move(keys);
    dropdown->SetOptions(filterKeys);
}

std::vector<std::string> DebugFilterKeys(const std::vector<std::string>& itemIds, const std::string& typed)
{
    // The set both sorts the prefixes and drops repeats.
    std::set<std::string> prefixes;
    for (const std::string& id : itemIds) {
        // "hat-001" gives "hat"; an id without a dash is taken whole, and one that starts with a
        // dash gives nothing and is skipped.
        std::string prefix = id.substr(0, id.find('-'));
        if (!prefix.empty() && (typed.empty() || prefix.starts_with(typed)))
            prefixes.insert(std::move(prefix));
    }
    // Ids "hat-1", "hat-2" and "bag-7" give "", "bag", "hat", "". If nothing matches, the two
    // empty entries remain.
    std::vector<std::string> keys{""};
    keys.insert(keys.end(), prefixes.begin(), prefixes.end());
    keys.emplace_back();
    return keys;
}

void DebugDressupFilter::SetupForItems(const ItemMasterRepository& items, ::item_enum::ItemCategory category,
                                       Callback<void(const std::string&)> onSelect)
{
    std::vector<std::string> ids;
    for (const auto& row : items.Settings())
        if (row->category() == category)
            ids.push_back(row->id());
    Setup(DebugFilterKeys(ids), std::move(onSelect),
          {this, [this, ids](const std::string& text) { UpdateDropdown(DebugFilterKeys(ids, text)); }});
}

} // namespace Verant::Pomlet
