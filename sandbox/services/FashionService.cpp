#include "fashion/fashion.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/OutfitRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"

#include <google/protobuf/util/message_differencer.h>

#include <cstdint>
#include <map>
#include <string>

namespace Sandbox {

namespace {

/// How many copies of the item the player holds: its own, and one for each hair set held that has it as one of its
/// parts, since a set is worn as its parts.
std::int64_t HeldCopies(Call& call, const google::protobuf::RepeatedPtrField<::item::UserItem>& items,
                        const std::string& itemId)
{
    std::int64_t copies = 0;
    for (const ::item::UserItem& item : items) {
        if (item.stock() <= 0)
            continue;
        if (item.id() == itemId) {
            copies += item.stock();
        } else if (const auto* set = ItemRow(call, item.id());
                   set && std::ranges::find(set->set_item_ids(), itemId) != set->set_item_ids().end()) {
            copies += item.stock();
        }
    }
    return copies;
}

/// Refuses an outfit with an item that the player does not hold, or holds fewer times than the outfit wears it, or that
/// is no avatar fashion.
void RequireWearable(Call& call, const ::fashion::Wearing& wearing)
{
    std::map<std::string, std::int64_t> worn;
    for (const auto* slot : {&wearing.shape(), &wearing.eye(), &wearing.eyebrow(), &wearing.nose(), &wearing.mouth(),
                             &wearing.cheek(), &wearing.front_hair(), &wearing.back_hair(), &wearing.tops(),
                             &wearing.bottoms(), &wearing.onepiece(), &wearing.shoes()})
        ++worn[slot->id()];
    for (const auto* list : {&wearing.inners(), &wearing.outers(), &wearing.accessories(), &wearing.skins(),
                             &wearing.hair_accessories()}) {
        for (const ::fashion::WearingItem& item : *list)
            ++worn[item.id()];
    }
    worn.erase(std::string());
    const auto& items = call.State<stored::Inventory>().items();
    for (const auto& [itemId, times] : worn) {
        const auto* row = ItemRow(call, itemId);
        if (!row || row->category() != ::item_enum::fashion || HeldCopies(call, items, itemId) < times)
            throw Refusal("FashionNotOwned",
                          "{{持っていないアイテムがあります|You don't have one of those items.|有未持有的道具}}");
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
    OutfitRules::RequireFaceInRange(request.hom_coordinate().face_adjust());
    auto& saved = call.State<::fashion::CoordinateBundle>();
    const ::fashion::Coordinate before = saved.hom();
    *saved.mutable_hom() = request.hom_coordinate();
    FillSlots(*saved.mutable_hom()->mutable_wearing());
    // Saving the outfit that is already worn dresses nobody up.
    if (!google::protobuf::util::MessageDifferencer::Equals(before, saved.hom()))
        QuestRules::Count(call, QuestAct::Dressup);
}

} // namespace Sandbox
