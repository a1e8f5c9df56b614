#include "fashion/fashion.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"

namespace Sandbox {

namespace {

/// Whether the player holds the item, or a hair set that has it as one of its parts: a set is worn as its parts.
bool Holds(Call& call, const google::protobuf::RepeatedPtrField<::item::UserItem>& items, const std::string& itemId)
{
    const auto* held = FindRow(items, &::item::UserItem::id, itemId);
    if (held && held->stock() > 0)
        return true;
    return std::ranges::any_of(items, [&](const ::item::UserItem& item) {
        const auto* set = item.stock() > 0 ? ItemRow(call, item.id()) : nullptr;
        return set && std::ranges::find(set->set_item_ids(), itemId) != set->set_item_ids().end();
    });
}

/// Refuses an outfit with an item that the player does not hold, or that is no avatar fashion.
void RequireWearable(Call& call, const ::fashion::Wearing& wearing)
{
    const auto& items = call.State<stored::Inventory>().items();
    const auto check = [&](const ::fashion::WearingItem& worn) {
        if (worn.id().empty())
            return;
        const auto* row = ItemRow(call, worn.id());
        if (!row || row->category() != ::item_enum::fashion || !Holds(call, items, worn.id()))
            throw Refusal("FashionNotOwned",
                          "{{持っていないアイテムがあります|You don't have one of those items.|有未持有的道具}}");
    };
    for (const auto* slot : {&wearing.shape(), &wearing.eye(), &wearing.eyebrow(), &wearing.nose(), &wearing.mouth(),
                             &wearing.cheek(), &wearing.front_hair(), &wearing.back_hair(), &wearing.tops(),
                             &wearing.bottoms(), &wearing.onepiece(), &wearing.shoes()})
        check(*slot);
    for (const auto* list : {&wearing.inners(), &wearing.outers(), &wearing.accessories(), &wearing.skins(),
                             &wearing.hair_accessories()}) {
        for (const ::fashion::WearingItem& worn : *list)
            check(worn);
    }
}

/// Every single slot is present, so that the client can put an item into an empty one. Asking for a slot's message
/// creates it.
void FillSlots(::fashion::Wearing& wearing)
{
    for ([[maybe_unused]] auto* slot :
         {wearing.mutable_shape(), wearing.mutable_eye(), wearing.mutable_eyebrow(), wearing.mutable_nose(),
          wearing.mutable_mouth(), wearing.mutable_cheek(), wearing.mutable_front_hair(), wearing.mutable_back_hair(),
          wearing.mutable_tops(), wearing.mutable_bottoms(), wearing.mutable_onepiece(), wearing.mutable_shoes()}) {
    }
}

} // namespace

SANDBOX_CALL(::fashion::Fashion::List)
{
    for (const ::item::UserItem& item : call.State<stored::Inventory>().items()) {
        const auto* row = ItemRow(call, item.id());
        if (row && row->category() == ::item_enum::fashion)
            *reply.add_user_items() = item;
    }
}

SANDBOX_CALL(::fashion::Fashion::GetCoordinate)
{
    reply = call.State<::fashion::CoordinateBundle>();
    FillSlots(*reply.mutable_hom()->mutable_wearing());
}

SANDBOX_CALL(::fashion::Fashion::UpdateCoordinate)
{
    RequireWearable(call, request.hom_coordinate().wearing());
    auto& saved = call.State<::fashion::CoordinateBundle>();
    *saved.mutable_hom() = request.hom_coordinate();
    FillSlots(*saved.mutable_hom()->mutable_wearing());
    QuestRules::Count(call, QuestAct::Dressup);
}

} // namespace Sandbox
