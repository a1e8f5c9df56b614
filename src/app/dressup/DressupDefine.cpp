/*
 * Builds display items from master rows, refreshes their count and worn state through two
 * functions shared by all of them, and works out the stage framing, the id filter and the closet
 * order.
 */
#include "app/dressup/DisplayItem.h"

#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Dressup {

GetHaveCount DisplayItem::GetHaveCountFunc;
IsEquiped DisplayItem::IsEquipedFunc;

void DisplayItem::UpdateInfo()
{
    haveCount = GetHaveCountFunc ? GetHaveCountFunc(id) : HaveCount{0, 0};
    equipped = IsEquipedFunc && IsEquipedFunc(id);
}

DisplayItem DisplayItem::OfItem(const std::string& id, const ::master::ClientItemMst& row, bool isNew)
{
    DisplayItem cell;
    cell.id = id;
    cell.type = row.type();
    cell.category = row.category();
    cell.rarity = row.rarity();
    cell.attribute = row.attribute();
    cell.enableFrame = true;
    cell.isNew = isNew;
    return cell;
}

void Position::Describe(Fields& fields)
{
    FIELDS(position, zoomPosition, scale, time, direction);
}

Vec3 Position::GetPosition(float zoom) const
{
    // Maps zoom 0.5 to 1 onto t 0 to 1, so 0.75 gives t = 0.5, half way; the clamp holds smaller
    // and larger zooms at the end points.
    const float t = std::clamp((zoom - 0.5f) * 2, 0.0f, 1.0f);
    return position + t * (zoomPosition - position);
}

bool FilterParameter::IsValid() const
{
    return !Trim(startsId).empty();
}

bool FilterParameter::Matches(std::string_view id) const
{
    return !IsValid() || ToLower(id).starts_with(ToLower(startsId));
}

void SortNewestFirst(std::vector<OwnedItem>& owned)
{
    // Both references of each entry must be set. The id settles equal times and orders, so items
    // with distinct ids end up in the same order however they came in.
    std::ranges::stable_sort(owned, [](const OwnedItem& left, const OwnedItem& right) {
        if (left.item->update_time() != right.item->update_time())
            return left.item->update_time() > right.item->update_time();
        if (left.row->order() != right.row->order())
            return left.row->order() < right.row->order();
        return left.item->id() < right.item->id();
    });
}

} // namespace Verant::Pomlet::Dressup
