#pragma once

#include "app/Prelude.h"

#include <string>
#include <vector>

namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

/// One material of a recipe, with how many the player holds.
struct RecipeMaterialData {
    int itemType = 0;
    std::string itemId;
    /// For a fruit: the tree that bears it, and the tree's name; empty otherwise.
    std::string treeId;
    std::string itemName;
    std::string treeName;
    int requiredNum = 0;
    /// Never negative: an item never held counts as none.
    int stock = 0;
};

/// One recipe of the book as the screens show it. The list, the detail and the flows share one object, so that a mark
/// set on it shows wherever it is shown.
class RecipeListLayoutData final : public Object {
public:
    /// The recipe's id, which is also its medicine's item id.
    std::string recipeId;
    Ref<const ::master::ClientItemMst> recipeItem;
    /// The species that the medicine turns a creature into, with the species' texts.
    std::string pomletId;
    std::string name;
    std::string scientificName;
    std::string description;
    /// How many of the medicine the player holds.
    int qty = 0;
    bool materialEnough = false;
    bool vereraEnough = false;
    bool canUse = false;
    bool canMake = false;
    /// Made at least once.
    bool compounded = false;
    bool isFavorite = false;
    bool isNew = false;
    int rarity = 0;
    int cost = 0;
    std::vector<RecipeMaterialData> materials;

    /// The medicine's item type; 0 when the master lacks the item.
    int MedicineType() const;
};

/// A player whose island has the tree of a fruit, as the hint screen lists them.
struct HintFriendLayoutData {
    std::string thumbUrl;
    std::string nickname;
    std::string mycode;
    bool isFriend = false;
    bool waterable = false;
    bool harvestable = false;
};

} // namespace Verant::Pomlet
