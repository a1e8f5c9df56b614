#include "fashion/fashion.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/OutfitRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"

#include <google/protobuf/util/message_differencer.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

/// The item types that a slot of the outfit takes, and how many a list of them holds at most (0 for a single slot).
struct SlotRule {
    std::vector<::item_type_enum::ItemType> types;
    int limit = 0;
    /// The words of the refusal when a list holds more than its limit.
    const char* full = "";
};

const SlotRule Face{{::item_type_enum::FACE}};
const SlotRule Eye{{::item_type_enum::EYE}};
const SlotRule Eyebrow{{::item_type_enum::EYE_BROW}};
const SlotRule Nose{{::item_type_enum::NOSE}};
const SlotRule Mouth{{::item_type_enum::MOUTH}};
const SlotRule Cheek{{::item_type_enum::CHEEK}};
const SlotRule FrontHair{{::item_type_enum::FRONT_HAIR}};
const SlotRule BackHair{{::item_type_enum::BACK_HAIR}};
const SlotRule Tops{{::item_type_enum::TOPS}};
const SlotRule Bottoms{{::item_type_enum::BOTTOMS}};
const SlotRule Onepiece{{::item_type_enum::ONEPIECE}};
const SlotRule Shoes{{::item_type_enum::SHOES}};
const SlotRule Inners{
    {::item_type_enum::INNER}, 3, "{{インナーは3個まで装着できます|Up to 3 undershirts can be worn.|內搭最多可穿3件}}"};
const SlotRule Outers{{::item_type_enum::OUTER},
                      3,
                      "{{アウターは3個まで装着できます|Up to 3 outerwear items can be worn.|外套最多可穿3件}}"};
const SlotRule Skins{{::item_type_enum::ACCESSORY_SKIN},
                     3,
                     "{{メイクは3個まで装着できます|Up to 3 make-up items can be worn.|妝容最多可戴3個}}"};
const SlotRule HairAccessories{
    {::item_type_enum::ACCESSORY_HAIR},
    3,
    "{{エクステは3個まで装着できます|Up to 3 hair extensions can be worn.|接髮最多可戴3個}}"};
const SlotRule Accessories{{::item_type_enum::ACCESSORY_HEAD, ::item_type_enum::ACCESSORY_FACE,
                            ::item_type_enum::ACCESSORY_RIGHT, ::item_type_enum::ACCESSORY_LEFT,
                            ::item_type_enum::ACCESSORY_BODY, ::item_type_enum::ACCESSORY_BACK},
                           8,
                           "{{アクセサリは8個まで装着できます|Up to 8 accessories can be worn.|飾品最多可戴8個}}"};

void RequireKind(Call& call, const SlotRule& rule, const ::fashion::WearingItem& item)
{
    if (item.id().empty())
        return;
    const auto* row = ItemRow(call, item.id());
    if (row && std::ranges::find(rule.types, row->type()) == rule.types.end())
        throw Refusal("InvalidParameter",
                      "{{その場所には着られないアイテムです|That item isn't worn there.|該道具無法穿戴在此處}}");
}

/// Refuses an outfit that others could not be shown as the game dresses it: an item in a place where it is not worn,
/// a face without one of its parts, more layered pieces than a list holds, or a one-piece over tops or bottoms.
void RequireDressedAsTheGameDresses(Call& call, const ::fashion::Wearing& wearing)
{
    const std::pair<const ::fashion::WearingItem*, const SlotRule*> singles[] = {
        {&wearing.shape(), &Face},
        {&wearing.eye(), &Eye},
        {&wearing.eyebrow(), &Eyebrow},
        {&wearing.nose(), &Nose},
        {&wearing.mouth(), &Mouth},
        {&wearing.cheek(), &Cheek},
        {&wearing.front_hair(), &FrontHair},
        {&wearing.back_hair(), &BackHair},
        {&wearing.tops(), &Tops},
        {&wearing.bottoms(), &Bottoms},
        {&wearing.onepiece(), &Onepiece},
        {&wearing.shoes(), &Shoes},
    };
    for (const auto& [item, rule] : singles)
        RequireKind(call, *rule, *item);
    for (const auto* face :
         {&wearing.shape(), &wearing.eye(), &wearing.eyebrow(), &wearing.nose(), &wearing.mouth(), &wearing.cheek()}) {
        if (face->id().empty())
            throw Refusal("InvalidParameter",
                          "{{顔のパーツは外せません|A face part can't be taken off.|臉部部件無法卸下}}");
    }
    if (!wearing.onepiece().id().empty() && (!wearing.tops().id().empty() || !wearing.bottoms().id().empty()))
        throw Refusal("InvalidParameter",
                      "{{ワンピースはトップスやボトムスと一緒に着られません|A one-piece can't be worn with tops or "
                      "bottoms.|連身裙無法與上衣或下著一起穿}}");
    const std::pair<const google::protobuf::RepeatedPtrField<::fashion::WearingItem>*, const SlotRule*> lists[] = {
        {&wearing.inners(), &Inners},
        {&wearing.outers(), &Outers},
        {&wearing.skins(), &Skins},
        {&wearing.hair_accessories(), &HairAccessories},
        {&wearing.accessories(), &Accessories},
    };
    for (const auto& [list, rule] : lists) {
        for (const ::fashion::WearingItem& item : *list)
            RequireKind(call, *rule, item);
        if (list->size() > rule->limit)
            throw Refusal("InvalidParameter", rule->full);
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
    RequireDressedAsTheGameDresses(call, request.hom_coordinate().wearing());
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
