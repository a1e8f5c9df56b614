#pragma once

#include "app/Prelude.h"

#include <string>

namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class DressupHom;
class MasterHandler;
class ShopHomController;
class ShopPomletController;
class ShopPotItemHolder;

/// The one way in which a shop's item lists try an item on and ask whether it is worn: avatar fashion goes to the
/// avatar, island items to the island, creature accessories to the creature, and anything else nowhere. It keeps no
/// state of its own; the three previews outlive it.
class ShopTrying final : public Object {
public:
    ShopTrying(Weak<ShopHomController> shopHomController, Weak<ShopPotItemHolder> potItemHolder,
               Weak<ShopPomletController> shopPomletController, MasterHandler& master);

    /// Whether the preview of the item's kind shows it; a hairstyle counts when any of its parts is worn.
    bool IsItemEquipped(int index, const ::master::ClientItemMst* item) const;
    /// Puts the item on or takes it off in its preview. The message is what to show, empty when nothing.
    /// `isNeedReplaceItem` lets an island item at its type's limit take the place of the first one placed.
    Task<std::string> ItemEquipAsync(int index, Ref<const ::master::ClientItemMst> item, bool isNeedReplaceItem);

private:
    Task<std::string> OnSelectFashionItem(Ref<const ::master::ClientItemMst> item, bool isNeedReplaceItem);
    Task<> UpdateHairItem(Ref<DressupHom> hom, Ref<const ::master::ClientItemMst> item);

    Weak<ShopHomController> shopHomController;
    Weak<ShopPotItemHolder> potItemHolder;
    Weak<ShopPomletController> shopPomletController;
    MasterHandler& master;
};

} // namespace Verant::Pomlet
