/*
 * Sends a shop item to the preview that its category belongs to, both for trying it on and for
 * asking whether it is worn. Island items and creature accessories pass straight to their
 * previews, which are skipped when gone. Avatar fashion takes a longer path: a hairstyle is a set
 * of parts, which are looked up in the master data and changed one by one on the avatar, while any
 * other piece is a single update. The text handed back comes from the preview, and is empty when
 * there was none to ask.
 */
#include "app/shop/preview/ShopTrying.h"

#include "app/dressup/DressupHom.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"

#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>
#include <iterator>

namespace Verant::Pomlet {

ShopTrying::ShopTrying(Weak<ShopHomController> shopHomController, Weak<ShopPotItemHolder> potItemHolder,
                       Weak<ShopPomletController> shopPomletController, MasterHandler& master)
    : shopHomController(std::move(shopHomController)),
      potItemHolder(std::move(potItemHolder)),
      shopPomletController(std::move(shopPomletController)),
      master(master)
{}

bool ShopTrying::IsItemEquipped(int, const ::master::ClientItemMst* item) const
{
    // A list may ask about no item at all, which counts as not worn.
    if (!item)
        return false;
    switch (item->category()) {
    case ::item_enum::pomlet_fashion:
        return shopPomletController && shopPomletController->IsEquipped(item->id());
    case ::item_enum::island:
        return potItemHolder && potItemHolder->IsEquipped(item->id());
    // Fashion alone leaves the switch here, for the set check below; the other cases return at
    // once.
    case ::item_enum::fashion:
        break;
    default:
        return false;
    }
    const DressupHom* hom = shopHomController ? shopHomController->GetHom() : nullptr;
    if (!hom)
        return false;
    // An item without parts is looked up by its own id. For a set only the part ids are asked
    // about, never the set's own.
    if (item->set_item_ids().empty())
        return hom->IsEquip(item->id());
    // A set such as a hairstyle counts as worn while any of its parts is.
    return std::ranges::any_of(item->set_item_ids(), [hom](const std::string& part) { return hom->IsEquip(part); });
}

Task<std::string> ShopTrying::ItemEquipAsync(int, Ref<const ::master::ClientItemMst> item, bool isNeedReplaceItem)
{
    switch (item->category()) {
    // The avatar's own rules decide what a new item replaces, whatever the list asked for.
    case ::item_enum::fashion:
        co_return co_await OnSelectFashionItem(item, false);
    case ::item_enum::island:
        // The locked reference stays in the coroutine while it waits, so the island lasts until
        // its update ends.
        if (const Ref<ShopPotItemHolder> island = potItemHolder.Lock())
            co_return co_await island->UpdateItem(item, isNeedReplaceItem);
        co_return "";
    case ::item_enum::pomlet_fashion:
        if (const Ref<ShopPomletController> pomlet = shopPomletController.Lock())
            co_return co_await pomlet->UpdateItem(item);
        co_return "";
    default:
        co_return "";
    }
}

Task<std::string> ShopTrying::OnSelectFashionItem(Ref<const ::master::ClientItemMst> item, bool isNeedReplaceItem)
{
    const Ref<DressupHom> hom = shopHomController ? Ref<DressupHom>(shopHomController->GetHom()) : nullptr;
    if (!hom)
        co_return "";
    if (item->type() == ::item_type_enum::HAIR) {
        // Hair always answers with an empty message, since the results of the part updates are not
        // passed on.
        co_await UpdateHairItem(hom, item);
        co_return "";
    }
    co_return co_await hom->UpdateItem(item.Get(), isNeedReplaceItem);
}

Task<> ShopTrying::UpdateHairItem(Ref<DressupHom> hom, Ref<const ::master::ClientItemMst> item)
{
    // Part ids that the master data doesn't know are left out; if none is known, both lists stay
    // empty and nothing changes.
    std::vector<Ref<const ::master::ClientItemMst>> parts;
    for (const std::string& id : item->set_item_ids())
        if (Ref<const ::master::ClientItemMst> part = master.Item().GetOrDefault(id))
            parts.push_back(std::move(part));
    // Worked out before the first change. With parts A, B and C and only A worn, B and C go on;
    // the next call finds none missing and passes all three, which takes them off.
    // `IsItemEquipped` already says worn at A alone, so a set shown as worn may still gain parts.
    std::vector<Ref<const ::master::ClientItemMst>> missing;
    std::ranges::copy_if(parts, std::back_inserter(missing),
                         [&hom](const auto& part) { return !hom->IsEquip(part->id()); });
    // The whole set comes off; otherwise only the missing parts go on, beside those already worn. The parts change
    // one after another, since each change reads the outfit and the history that the one before left.
    for (const Ref<const ::master::ClientItemMst>& part : missing.empty() ? parts : missing)
        co_await hom->UpdateItem(part.Get(), false);
}

} // namespace Verant::Pomlet
