/*
 * Builds the closet's cells from the player's items and their master rows, and keeps the book of
 * saved outfits as the server last sent it. Item cells are made anew on each query from the stored
 * filter and the owned items, while the book is a cache that a successful load or delete replaces
 * whole; a save refreshes it by loading again. The tab functions are static and work on order
 * numbers alone. Applying an outfit first brings the working copy into the form that is kept,
 * which is what the later comparison in `IsChanged` relies on.
 */
#include "app/dressup/DressupSceneModel.h"

#include "app/dressup/DressupHom.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/INetworkHandler.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "fashion/coordination.client.h"
#include "fashion/coordination.pb.h"
#include "fashion/fashion.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <array>

namespace Verant::Pomlet {

namespace {

using Dressup::MainCategory;
using ::item_type_enum::ItemType;
using OrderEntry = std::pair<ItemType, int>;

// The closet's item types in the order the tabs step through them, with the numbers that order them.
constexpr std::array<OrderEntry, 6> FashionTypeOrder{{{::item_type_enum::ONEPIECE, 1},
                                                      {::item_type_enum::TOPS, 2},
                                                      {::item_type_enum::BOTTOMS, 3},
                                                      {::item_type_enum::SHOES, 4},
                                                      {::item_type_enum::OUTER, 5},
                                                      {::item_type_enum::INNER, 6}}};
// Inside a table the numbers run without gaps, so adding or subtracting one reaches the
// neighbouring type. Between tables they jump, from 6 to 11, 14 to 31 and 37 to 61, so one step
// past an end lands on a number no table holds. A new type has to keep both properties and stay in
// ascending order, since the first and last entries serve as the limits.
constexpr std::array<OrderEntry, 4> HairTypeOrder{{{::item_type_enum::HAIR, 11},
                                                   {::item_type_enum::FRONT_HAIR, 12},
                                                   {::item_type_enum::BACK_HAIR, 13},
                                                   {::item_type_enum::ACCESSORY_HAIR, 14}}};
constexpr std::array<OrderEntry, 7> AccessoryTypeOrder{{{::item_type_enum::ACCESSORY_HEAD, 31},
                                                        {::item_type_enum::ACCESSORY_FACE, 32},
                                                        {::item_type_enum::ACCESSORY_RIGHT, 33},
                                                        {::item_type_enum::ACCESSORY_LEFT, 34},
                                                        {::item_type_enum::ACCESSORY_BODY, 35},
                                                        {::item_type_enum::ACCESSORY_BACK, 36},
                                                        {::item_type_enum::ACCESSORY_SKIN, 37}}};
constexpr std::array<OrderEntry, 6> FaceTypeOrder{{{::item_type_enum::EYE, 61},
                                                   {::item_type_enum::MOUTH, 62},
                                                   {::item_type_enum::CHEEK, 63},
                                                   {::item_type_enum::EYE_BROW, 64},
                                                   {::item_type_enum::NOSE, 65},
                                                   {::item_type_enum::FACE, 66}}};

// The spans only view the arrays above, which live as long as the program. No type and no number
// occurs twice across the four, so both lookups can stop at the first match.
const std::array<std::span<const OrderEntry>, 4> OrderMaps{FashionTypeOrder, HairTypeOrder, AccessoryTypeOrder,
                                                           FaceTypeOrder};

// Each comparison counts as 0 or 1: for 7 this is 1 - 0 = 1, for -3 it is 0 - 1 = -1, and for 0 it
// is 0.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Judged by the enum's own number, both ends included, and not by the face table above; the order
// numbers 61 to 66 play no part here.
bool IsFaceType(ItemType type)
{
    return type >= 1 && type <= 99;
}

/// The next tab and type within one of the four typed tabs, or past its ends into the tabs beside it.
std::pair<MainCategory, ItemType> StepWithin(std::span<const OrderEntry> map, int order,
                                             std::pair<MainCategory, ItemType> before, MainCategory self,
                                             std::pair<MainCategory, ItemType> after)
{
    if (order < map.front().second)
        return before;
    if (order > map.back().second)
        return after;
    // Between the first and last number of a gapless table each order belongs to a type, so this
    // lookup does not fall through to ITEM_TYPE_NONE.
    return {self, DressupSceneModel::OrderToType(order)};
}

// FACE takes its colours from the BODY palette. NOSE, though a type of the makeup tab, has no
// palette and ends in the default.
std::optional<AvatarDef::ColorType> ColorTypeOf(ItemType type)
{
    switch (type) {
    case ::item_type_enum::FACE:
        return AvatarDef::ColorType::BODY;
    case ::item_type_enum::EYE:
        return AvatarDef::ColorType::EYE;
    case ::item_type_enum::EYE_BROW:
        return AvatarDef::ColorType::EYEBROW;
    case ::item_type_enum::MOUTH:
        return AvatarDef::ColorType::MOUTH;
    case ::item_type_enum::CHEEK:
        return AvatarDef::ColorType::CHEEK;
    default:
        return std::nullopt;
    }
}

} // namespace

// The three services are held by reference, so they must outlive the model.
DressupSceneModel::DressupSceneModel(IUserModel& userModel, MasterHandler& master, INetworkHandler& network, bool debug)
    : userModel(userModel), master(master), network(network), debug(debug)
{}

DressupSceneModel::~DressupSceneModel() = default;

// Works in two passes: first the owned items that fit the tab are gathered with their master rows
// and sorted, then each is turned into no, one or several cells.
std::vector<Dressup::DisplayItem> DressupSceneModel::GetDisplayItems(MainCategory mainCategory,
                                                                     ItemType detailCategory) const
{
    // Front and back hair are looked for inside hair sets. For these two types the first pass
    // therefore gathers HAIR rows, and the second picks the wanted part out of each set.
    const bool partOfSet =
        detailCategory == ::item_type_enum::FRONT_HAIR || detailCategory == ::item_type_enum::BACK_HAIR;
    const ItemType selected = partOfSet ? ::item_type_enum::HAIR : detailCategory;
    std::vector<Dressup::OwnedItem> owned;
    for (const auto& item : userModel.Own().Items()) {
        // The filter sees the id of the owned item, so for hair it tests the set and not its
        // parts.
        if (!filterParameter.Matches(item->id()))
            continue;
        const auto row = master.Item().GetOrDefault(item->id());
        if (!row)
            continue;
        // The ALL tab goes by the master category and ignores the detail type. The other tabs go
        // by type alone; the main category is not compared with the row.
        if (mainCategory == MainCategory::ALL ? row->category() == ::item_enum::fashion : row->type() == selected)
            owned.push_back({item, row});
    }
    // Sorting comes before the sets are split, so the parts of one set stay together at the set's
    // place.
    Dressup::SortNewestFirst(owned);

    std::vector<DisplayItem> cells;
    const auto& items = master.Item();
    // The cell bears the part's id, but its row and its new mark are the set's, because the set is
    // what the player owns.
    const auto setPartCell = [&](const std::string& memberId, const ::master::ClientItemMst& set) {
        DisplayItem cell = DisplayItem::OfItem(memberId, set, userModel.Operator().IsNewItem(set.id()));
        cells.push_back(std::move(cell));
    };
    for (const Dressup::OwnedItem& entry : owned) {
        if (mainCategory == MainCategory::ALL) {
            if (entry.row->type() != ::item_type_enum::HAIR) {
                cells.push_back(
                    DisplayItem::OfItem(entry.row->id(), *entry.row, userModel.Operator().IsNewItem(entry.row->id())));
                continue;
            }
            // A set listing a front and a back part gives two cells here. Members the master does
            // not know are skipped, so a set with no known member gives none.
            for (const std::string& member : entry.row->set_item_ids())
                if (items.GetOrDefault(member))
                    setPartCell(member, *entry.row);
        } else if (partOfSet) {
            // The first member of the wanted type ends the search, so a set gives at most one
            // cell, and none if it lacks such a part.
            for (const std::string& member : entry.row->set_item_ids()) {
                const auto part = items.GetOrDefault(member);
                if (part && part->type() == detailCategory) {
                    setPartCell(member, *entry.row);
                    break;
                }
            }
        } else {
            // Asking for HAIR itself also comes here and gives one cell for the whole set.
            cells.push_back(
                DisplayItem::OfItem(entry.item->id(), *entry.row, userModel.Operator().IsNewItem(entry.row->id())));
        }
    }
    return cells;
}

// Takes the ids as given: ownership and the filter are not consulted, and an id listed twice gives
// two cells.
std::vector<Dressup::DisplayItem> DressupSceneModel::GetWearingDisplayItems(const std::vector<std::string>& ids,
                                                                            bool enableFrame) const
{
    std::vector<DisplayItem> cells;
    for (const std::string& id : ids) {
        const auto row = master.Item().GetOrDefault(id);
        if (!row || IsFaceType(row->type()))
            continue;
        DisplayItem cell = DisplayItem::OfItem(id, *row, userModel.Operator().IsNewItem(id));
        cell.enableFrame = enableFrame;
        cells.push_back(std::move(cell));
    }
    // The stable sort leaves cells equal in both type and id in the order they were passed.
    std::ranges::stable_sort(cells, [](const DisplayItem& left, const DisplayItem& right) {
        return left.type != right.type ? left.type < right.type : left.id < right.id;
    });
    return cells;
}

// Two ids are at work: stock is looked up under the row's id, which for a part is the set's, while
// wear is counted under the id that was asked for.
Dressup::HaveCount DressupSceneModel::CalcHaveCount(const std::string& id, const DressupHom& hom) const
{
    // The set lookup has to come first: a part may have a master row of its own, and using that
    // one would search the player's items for the part instead of the set.
    auto row = master.Item().SetItemGetOrDefault(id);
    if (!row)
        row = master.Item().GetOrDefault(id);
    if (!row)
        return {0, 0};
    const auto items = userModel.Own().Items();
    const auto found = std::ranges::find_if(items, [&](const auto& item) { return item->id() == row->id(); });
    if (found == items.end())
        return {0, 0};
    const int owned = (*found)->stock();
    int worn = 0;
    // Counts how often this very id occurs in the outfit, so with a set in stock twice and its
    // front part worn once, the front part gives {1, 2}. Rows outside the fashion category
    // subtract nothing.
    if (row->category() == ::item_enum::fashion)
        worn = static_cast<int>(std::ranges::count(FashionProtoExteinsion::ToIds(hom.wearing()), id));
    // Wearing more than is owned gives 0 free: owned 1 and worn 2 become {0, 1}. The inner max
    // keeps the upper limit from falling below the lower one, which `std::clamp` requires.
    return {std::clamp(owned - worn, 0, std::max(owned, 0)), owned};
}

// Hands out a reference, so both the empty result and the palettes are static and outlive the
// call.
const std::map<int, std::vector<Color>>& DressupSceneModel::GetColorList(ItemType category) const
{
    static const std::map<int, std::vector<Color>> none;
    // Shared by all models and filled per colour type on first request. Nodes of a `std::map` do
    // not move, so a reference given out earlier stays valid when another palette is added.
    static std::map<AvatarDef::ColorType, std::map<int, std::vector<Color>>> palettes;
    const auto colorType = ColorTypeOf(category);
    if (!colorType)
        return none;
    auto& palette = palettes[*colorType];
    if (palette.empty())
        for (int index = 0; index < AvatarDef::PaletteSize(*colorType); ++index)
            palette.emplace(index, AvatarDef::PaletteRow(*colorType, index));
    return palette;
}

// Gives 0 for a type outside the tables, which is below their lowest number.
int DressupSceneModel::TypeToOrder(ItemType type)
{
    for (const auto map : OrderMaps)
        for (const auto& [entryType, order] : map)
            if (entryType == type)
                return order;
    return 0;
}

// The inverse of `TypeToOrder`; a number between two tables, such as 7, gives ITEM_TYPE_NONE.
Dressup::ItemType DressupSceneModel::OrderToType(int order)
{
    for (const auto map : OrderMaps)
        for (const auto& [entryType, entryOrder] : map)
            if (entryOrder == order)
                return entryType;
    return ::item_type_enum::ITEM_TYPE_NONE;
}

// Old minus current, so going to a tab with a higher enum value gives -1, the same sign that means
// forward in `GetNextCategory`.
int DressupSceneModel::MainCategoryChangeDireciton(MainCategory old, MainCategory current)
{
    return Sign(static_cast<int>(old) - static_cast<int>(current));
}

// Compares order numbers and not enum values: TOPS (2) to SHOES (4) is Sign(-2) = -1.
int DressupSceneModel::DetailCategoryChangeDirection(ItemType old, ItemType current)
{
    return Sign(TypeToOrder(old) - TypeToOrder(current));
}

// The tabs form a ring. Forward it runs COORDBOOK, WEARING, CLOTHES, HAIR, ACCESSORY, MAKEUP,
// PERFUME and back to COORDBOOK. Entering a typed tab going forward selects its first type,
// entering it going back its last, so stepping back retraces the way.
std::pair<MainCategory, Dressup::ItemType> DressupSceneModel::GetNextCategory(MainCategory mainCaterogy,
                                                                              ItemType currentType, int direction)
{
    constexpr ItemType None = ::item_type_enum::ITEM_TYPE_NONE;
    const bool forward = direction < 0;
    switch (mainCaterogy) {
    case MainCategory::COORDBOOK:
        return forward ? std::pair{MainCategory::WEARING, None} : std::pair{MainCategory::PERFUME, None};
    case MainCategory::PERFUME:
        return forward ? std::pair{MainCategory::COORDBOOK, None}
                       : std::pair{MainCategory::MAKEUP, FaceTypeOrder.back().first};
    case MainCategory::WEARING:
        return forward ? std::pair{MainCategory::CLOTHES, FashionTypeOrder.front().first}
                       : std::pair{MainCategory::COORDBOOK, None};
    default:
        break;
    }
    // Subtracted because forward is negative. In CLOTHES, SHOES (4) with -1 gives 5, OUTER; INNER
    // (6) gives 7, past the end, so HAIR follows; ONEPIECE (1) with 1 gives 0, before the start,
    // so WEARING follows.
    const int order = TypeToOrder(currentType) - direction;
    switch (mainCaterogy) {
    case MainCategory::CLOTHES:
        return StepWithin(FashionTypeOrder, order, {MainCategory::WEARING, None}, mainCaterogy,
                          {MainCategory::HAIR, HairTypeOrder.front().first});
    case MainCategory::HAIR:
        return StepWithin(HairTypeOrder, order, {MainCategory::CLOTHES, FashionTypeOrder.back().first}, mainCaterogy,
                          {MainCategory::ACCESSORY, AccessoryTypeOrder.front().first});
    case MainCategory::ACCESSORY:
        return StepWithin(AccessoryTypeOrder, order, {MainCategory::HAIR, HairTypeOrder.back().first}, mainCaterogy,
                          {MainCategory::MAKEUP, FaceTypeOrder.front().first});
    case MainCategory::MAKEUP:
        return StepWithin(FaceTypeOrder, order, {MainCategory::ACCESSORY, AccessoryTypeOrder.back().first},
                          mainCaterogy, {MainCategory::PERFUME, None});
    default:
        // A tab outside the ring, such as ALL, has no neighbours and stays, moving only by number;
        // forward from INNER gives 7 and thus ITEM_TYPE_NONE.
        return {mainCaterogy, OrderToType(order)};
    }
}

// Replaces limit and list together, keeping the order of the infos. The delete mode is stamped on
// each cell, so changing it through here means building the list again.
void DressupSceneModel::UpdateCoordList(int limit, const std::vector<::fashion::CoordinateInfo>& infos, bool deleteMode)
{
    coordinateSaveLimit = limit;
    // `CoordinateList` returns a reference to this vector, so cells held from it do not survive
    // this call.
    coordinateCachedList.clear();
    for (const auto& info : infos) {
        DisplayItem cell;
        cell.isCoordItem = true;
        cell.isDeleteMode = deleteMode;
        cell.id = info.coord_id();
        // The outfit is copied into shared storage, so the cell does not depend on the reply it
        // came from.
        cell.coordinate = std::make_shared<const ::fashion::Coordinate>(info.coordinate());
        cell.coordThumbUrl = info.thumb_url();
        cell.attribute = ::item_enum::ItemAttribute{};
        const ::fashion::Wearing& worn = info.coordinate().wearing();
        // Only these five lists are searched. A single item with the SYNC attribute marks the
        // whole entry, and the search stops there; with none found the zero attribute set above
        // remains.
        for (const auto* list :
             {&worn.accessories(), &worn.inners(), &worn.outers(), &worn.skins(), &worn.hair_accessories()}) {
            const bool synced = std::ranges::any_of(*list, [&](const ::fashion::WearingItem& item) {
                const auto row = master.Item().GetOrDefault(item.id());
                return row && row->attribute() == ::item_enum::SYNC;
            });
            if (synced) {
                cell.attribute = ::item_enum::SYNC;
                break;
            }
        }
        coordinateCachedList.push_back(std::move(cell));
    }
}

Task<> DressupSceneModel::LoadCoordListAsync()
{
    ::fashion::GetCoordiBookListParam request;
    // One page is asked for, so the book is read up to `CoordinateListLimit` entries and no
    // further page follows.
    request.mutable_page_param()->set_page_no(0);
    request.mutable_page_param()->set_limit(CoordinateListLimit);
    request.set_need_reset_new_items(true);
    const auto result = co_await network.AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::fashion::CoordinationClient(invoker).GetCoordiBookList(request); });
    if (result.Error)
        co_return;
    // Cells from a load are not in delete mode, so the reload after a save also takes the list out
    // of it.
    UpdateCoordList(result.Result->max_coord_slot_count(),
                    {result.Result->coord_infos().begin(), result.Result->coord_infos().end()}, false);
}

// Outfit and address are taken by value because the coroutine may resume after the caller's own
// variables are gone.
Task<Ref<const ::fashion::CoordinateSlotReply>> DressupSceneModel::SaveCoordinateAsync(Ref<DressupHom> hom,
                                                                                       std::string saveUrl)
{
    ::fashion::SaveCoordinationParam request;
    request.set_coord_thumb_url(saveUrl);
    *request.mutable_coordinate() = hom->Coordinate();
    const auto result = co_await network.AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::fashion::CoordinationClient(invoker).SaveCoordination(request); });
    if (result.Error)
        co_return nullptr;
    // Awaited before returning, so the caller normally finds the new entry in the list. If only
    // this reload fails, the reply is still returned while the list stays as before.
    co_await LoadCoordListAsync();
    co_return result.Result;
}

Task<bool> DressupSceneModel::DeleteCoordinateAsync(std::string coordId)
{
    ::fashion::CoordinateInfoRequest request;
    request.set_coord_id(coordId);
    request.set_limit(CoordinateListLimit);
    const auto result = co_await network.AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::fashion::CoordinationClient(invoker).DeleteCoordination(request); });
    if (result.Error)
        co_return false;
    // The reply already carries the remaining entries, so no second request is needed.
    UpdateCoordList(result.Result->max_coord_slot_count(),
                    {result.Result->coord_infos().begin(), result.Result->coord_infos().end()}, true);
    co_return true;
}

Observable<> DressupSceneModel::ApplyFashion(DressupHom& hom, const std::string& thumbUrl)
{
    // The operator files misplaced entries where they belong before it keeps the outfit. The working outfit is filed
    // the same way first, so that it still equals the kept one afterwards and the scene sees no unsaved change.
    ::fashion::Coordinate filed = hom.Coordinate();
    userModel.Operator().ValidateCoordinate(filed);
    // Has to precede the move below, which gives `filed` away. The working outfit changes right at
    // the call, before the server has answered, and this is not undone here if the request fails.
    hom.AdoptFiledCoordinate(filed);
    ::fashion::CoordinateParameter request;
    *request.mutable_hom_coordinate() = std::move(filed);
    request.set_thumb_url(thumbUrl);
    return userModel.Operator().UpdateCoordinateRequestAsync(std::move(request),
                                                             debug ? SaveMode::Debug : SaveMode::Server);
}

bool DressupSceneModel::IsChanged(const DressupHom& hom) const
{
    const auto coordinates = userModel.Fashions().Coordinates();
    // With no kept outfit to compare against, the working one counts as changed.
    if (coordinates.empty() || !coordinates.front())
        return true;
    // Compares field by field, and repeated fields by position, so the same items in another order
    // count as a change.
    return !google::protobuf::util::MessageDifferencer::Equals(hom.Coordinate(), *coordinates.front());
}

} // namespace Verant::Pomlet
