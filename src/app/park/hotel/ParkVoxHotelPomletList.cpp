/*
 * Shows the hotel's creatures in two ways, both built from the same cell: a fixed row of slots for
 * the guests, and a scrolling storage list to choose them from. The storage list loads page by
 * page, and a tap changes selectItemIds, marks the records, redraws and hands the chosen records
 * to onChanged. That id list is the truth about the choice; the flag in a record only serves the
 * display. A counter, listing, ties each request to the order and filter it was made for, so late
 * replies to an old one are dropped.
 */
#include "app/park/hotel/ParkVoxHotelPomletList.h"

#include "app/assets/IconType.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/INetworkHandler.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/storage/StorageFilterLayer.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "framework/list/LayoutGroup.h"
#include "master/pomlet_master.pb.h"
#include "master/setting_master.pb.h"
#include "pomlet/storage.client.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkVoxHotelPomletCell);
REGISTER_COMPONENT(ParkVoxHotelPomletListController);
REGISTER_COMPONENT(ParkVoxHotelPomletSelectListController);

void ParkVoxHotelPomletCell::Describe(Fields& fields)
{
    FIELDS(thumbnailImage, defaultThumbnailImage, birthDayObject, yamiBirthDayObject, pomletNameText,
           pomletSelectButton);
    // These three may be missing from a prefab, so every use tests them; the fields above are used
    // without a test.
    OPTIONAL_FIELDS(selectFrameObject, backgroundObject, backgroundYamiObject);
}

void ParkVoxHotelPomletCell::SetOnSelect(Callback<> onSelect)
{
    // List cells are bound again and again to new rows. Clearing first leaves one handler per
    // cell; with two, a single tap would choose a creature and drop it again at once.
    pomletSelectButton->onClick.Clear();
    pomletSelectButton->OnClick(std::move(onSelect));
}

void ParkVoxHotelPomletCell::UpdateData(Ref<ParkVoxHotelPomletItemData> data)
{
    // Compared before itemData is overwritten. Two nulls do not count as the same, so a new cell
    // that is given null still draws its empty look.
    const bool same = data && itemData && data->PomletUId() == itemData->PomletUId();
    itemData = std::move(data);
    // The frame is set before the early return, because after a tap the selection is often the
    // only thing that changed.
    if (selectFrameObject)
        selectFrameObject->SetActive(itemData && itemData->IsSelect());
    // Skipping the redraw for the same creature avoids asking for its pictures again at each
    // selection change.
    if (same)
        return;
    if (itemData)
        RefreshItemUI();
    else
        RefreshNoItemUI();
}

void ParkVoxHotelPomletCell::RefreshNoItemUI()
{
    thumbnailImage->GetNode().SetActive(false);
    defaultThumbnailImage->GetNode().SetActive(false);
    birthDayObject->SetActive(false);
    yamiBirthDayObject->SetActive(false);
    pomletNameText->GetNode().SetActive(false);
    if (backgroundObject)
        backgroundObject->SetActive(true);
    // An empty slot shows the ordinary background, never the yami one.
    if (backgroundYamiObject)
        backgroundYamiObject->SetActive(false);
}

void ParkVoxHotelPomletCell::RefreshItemUI()
{
    // The species' icon stands under the picture: it shows while the picture comes, and where none comes.
    defaultThumbnailImage->GetNode().SetActive(true);
    defaultThumbnailImage->SetPomletThumbnailAsync(itemData->PomletId(), false, IconSize::S);
    // A creature without a picture of its own shows the icon alone, never the picture of the one the slot held.
    const bool hasPicture = !itemData->Thumbnail().empty();
    thumbnailImage->GetNode().SetActive(hasPicture);
    if (hasPicture)
        thumbnailImage->SetTextureAsync(itemData->Thumbnail());
    pomletNameText->GetNode().SetActive(true);
    pomletNameText->SetText(OthersText(itemData->PomletShortName()));
    // At most one of the two birthday marks shows, chosen by the creature's category, as with the
    // backgrounds below.
    birthDayObject->SetActive(itemData->IsBirth() && !itemData->IsYamiPomlet());
    yamiBirthDayObject->SetActive(itemData->IsBirth() && itemData->IsYamiPomlet());
    if (backgroundObject)
        backgroundObject->SetActive(!itemData->IsYamiPomlet());
    if (backgroundYamiObject)
        backgroundYamiObject->SetActive(itemData->IsYamiPomlet());
}

void ParkVoxHotelPomletListController::Describe(Fields& fields)
{
    FIELDS(cellPrefab, parentTransform);
    OPTIONAL_FIELDS(pomletCountText, useIconObject);
}

// Builds the cells once and then fills them through PomletSelectChanged, which only reuses them.
// Cells are appended and none is removed, so a second call would add another set to the first.
void ParkVoxHotelPomletListController::Init(const PomletItemDataList& items,
                                            Callback<void(Ref<ParkVoxHotelPomletItemData>)> observer, int limit,
                                            bool showBackground, bool checkIn)
{
    limitCount = limit;
    isCheckIn = checkIn;
    if (useIconObject)
        useIconObject->SetActive(!items.empty());
    // The prefab itself is hidden, so each copy has to be switched on after it is made.
    cellPrefab->GetNode().SetActive(false);
    // With backgrounds there is one cell per place: a limit of 3 and 2 guests give 3 cells, the
    // last one empty. Without them there are just 2. The clamp to 0 matters, as a negative limit
    // cast to size_t would become a huge count.
    const std::size_t slots = showBackground ? static_cast<std::size_t>(std::max(limit, 0)) : items.size();
    for (std::size_t index = 0; index < slots; ++index) {
        const Ref<ParkVoxHotelPomletCell> cell = Instantiate(cellPrefab, parentTransform);
        cell->GetNode().SetActive(true);
        // The data is read at the time of the tap, so the handler follows later updates and an
        // empty slot does nothing. The weak reference keeps the cell's own button from holding the
        // cell alive.
        cell->SetOnSelect({this, [observer, cell = Weak<ParkVoxHotelPomletCell>(cell)] {
                               if (cell && cell->Data() && observer)
                                   observer(cell->Data());
                           }});
        cells.push_back(cell);
    }
    PomletSelectChanged(items);
}

void ParkVoxHotelPomletListController::PomletSelectChanged(const PomletItemDataList& itemDatas)
{
    if (pomletCountText)
        pomletCountText->SetText(isCheckIn ? Localize("宿泊中のポムレット：{0}/{1}", itemDatas.size(), limitCount)
                                           : Localize("宿泊するポムレット：{0}/{1}", itemDatas.size(), limitCount));
    // Cells past the end of the list get null and turn empty, so a shorter list leaves no old
    // guest behind. Records beyond the number of cells are counted in the text but not shown.
    for (std::size_t index = 0; index < cells.size(); ++index)
        cells[index]->UpdateData(index < itemDatas.size() ? itemDatas[index] : nullptr);
}

void ParkVoxHotelPomletSelectListController::Describe(Fields& fields)
{
    FIELDS(cellPrefab, list, pomletScrollRefresh, balloonMessageObject, balloonMessageText, filterButton, filterText,
           filterAscIcon, filterDescIcon, filterOnIcon);
}

// The handlers and the chosen ids have to be set before the first UpdateList, which uses the one
// for its request and the other to mark the records that arrive.
void ParkVoxHotelPomletSelectListController::Init(Ref<ParkVoxHotelServiceHandler> services,
                                                  Callback<void(PomletItemDataList)> changed)
{
    handlers = std::move(services);
    onChanged = std::move(changed);
    balloonMessageObject->SetActive(false);
    // The guests now staying start out as chosen. The ids are copied, so taps here leave the
    // hotel's model alone until someone acts on onChanged.
    if (const auto& detail = handlers->GetHotelDetail())
        selectItemIds = detail->SelectPomletIds();
    list->Bind(cellPrefab, this, [this](ParkVoxHotelPomletCell& cell, int index) {
        // An index outside the current list is ignored, since listItems is replaced when a first
        // page arrives.
        if (index < 0 || index >= static_cast<int>(listItems.size()))
            return;
        cell.UpdateData(listItems[static_cast<std::size_t>(index)]);
        cell.SetOnSelect({this, [this, shown = Weak<ParkVoxHotelPomletCell>(&cell)] {
                              if (shown && shown->Data())
                                  PomletSelectChanged(shown->Data());
                          }});
    });
    filterButton->SetOnClick(this, [this] { OpenSortLayer().Forget(); });
    pomletScrollRefresh->onMore.Connect(this, &ParkVoxHotelPomletSelectListController::OnMore);
    SetSortName();
    // Raising listing starts a new generation, and offset 0 asks for the first page.
    UpdateList(0, ++listing).Forget();
}

void ParkVoxHotelPomletSelectListController::OnSelectSortSetting(StorageDefine::Define::StorageFilterSetting setting)
{
    storageFilterSetting = std::move(setting);
    // The end of the old list asks for no page of the new order before its first has come.
    nextOffset = 0;
    SetSortName();
    // If listing was 4, this request carries 5, and a reply still under way for 4 is thrown away
    // when it arrives.
    UpdateList(0, ++listing).Forget();
}

void ParkVoxHotelPomletSelectListController::OnMore()
{
    // An offset of 0 means there is no further page to ask for. The current listing is passed on
    // unraised, so the page joins the list on show instead of replacing it.
    if (nextOffset > 0)
        UpdateList(nextOffset, listing).Forget();
}

void ParkVoxHotelPomletSelectListController::SetSortName()
{
    using namespace StorageDefine::Define;
    filterText->SetText(SortTypeName(storageFilterSetting.sortType));
    const bool descending = IsDescending(storageFilterSetting.sortType);
    filterDescIcon->SetActive(descending);
    filterAscIcon->SetActive(!descending);
    filterOnIcon->SetActive(storageFilterSetting.IsFilterOn());
}

Task<> ParkVoxHotelPomletSelectListController::OpenSortLayer()
{
    std::vector<std::string> species;
    for (const auto& pomlet : handlers->UserModel().Account().PomletPropertyList())
        species.push_back(pomlet->PomletId());
    // unique drops only neighbours that are equal, so the ids must be sorted first: b, a, b
    // becomes a, b, b and then a, b.
    std::ranges::sort(species);
    species.erase(std::unique(species.begin(), species.end()), species.end());
    std::vector<StorageDefine::StorageFilterLayoutData> rows;
    const auto& chosen = storageFilterSetting.pomletIdList;
    // Species without a master row are left out, as they have no name to show. An empty filter
    // means no restriction, so every row then starts as selected.
    for (const std::string& id : species)
        if (const auto row = handlers->Master().Pomlet().GetOrDefault(id))
            rows.push_back({.pomletId = id,
                            .pomletName = row->name(),
                            .selected = chosen.empty() || std::ranges::find(chosen, id) != chosen.end()});
    const auto layer = co_await handlers->LayerHandler().AddLayerAsync<StorageFilterLayer>(
        LayerType::Front, SubLayerType::StorageFilterLayer);
    if (layer)
        layer->Setup(
            storageFilterSetting, std::move(rows),
            {this,
             [this](StorageDefine::Define::StorageFilterSetting setting) { OnSelectSortSetting(std::move(setting)); }},
            handlers->Master().Setting().EnablePomletLevel());
}

PomletItemDataList ParkVoxHotelPomletSelectListController::RecordsOf(const ::pomlet::PomletListData& page,
                                                                     const std::vector<std::string>& chosen,
                                                                     ParkVoxHotelServiceHandler& handlers)
{
    PomletItemDataList records;
    for (const ::pomlet::PomletStorageSlotInfo& slot : page.list()) {
        // The island's party and empty cages are no guests, nor a pomlet that has run off to another island: the
        // hotel takes none of them.
        if (!slot.has_pomlet_info())
            continue;
        const ::pomlet::PomletInfo& info = slot.pomlet_info();
        if (info.member_status() != ::pomlet_enum::IN_STORAGE || info.runaway())
            continue;
        // The mark comes from the uid, so a creature keeps its selection when another order or
        // filter brings it in as a new record.
        const bool selected = std::ranges::find(chosen, info.pomlet_uid()) != chosen.end();
        // The master row may be null. The pointer need only live until the constructor returns,
        // because the record keeps just the category test's result.
        records.push_back(Make<ParkVoxHotelPomletItemData>(
            info, handlers.Master().Pomlet().GetOrDefault(info.pomlet_id()).Get(), selected));
    }
    return records;
}

// Fetches one page and merges it. An offset of 0 replaces the shown list, a higher one adds to its
// end; the generation is the value of listing when the request was made.
Task<> ParkVoxHotelPomletSelectListController::UpdateList(int offset, int generation)
{
    ::pomlet::PomletListRequestParam request;
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(PageSize);
    *request.mutable_sort_info() = StorageDefine::GetProtoSortType(storageFilterSetting.sortType);
    request.mutable_filter_info()->set_radidiviv_only(storageFilterSetting.radidivivOnly);
    request.mutable_filter_info()->set_dozodozaz_only(storageFilterSetting.dozodozazOnly);
    for (const std::string& id : storageFilterSetting.pomletIdList)
        request.mutable_filter_info()->add_pomlet_id_list(id);
    // The request is captured by value, so the call has its own copy and does not lean on this
    // function's local.
    const auto result = co_await handlers->Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).GetPomletList(request); });
    // A page of an older order or filter belongs to no list that is shown.
    if (generation != listing)
        co_return;
    // A page that did not come leaves the list as it was, and the end of the list asks again.
    if (!result.Error) {
        nextOffset = result.Result->next_offset();
        // The old list is cleared only now that its replacement has come, so it stays on screen
        // while the request runs.
        if (offset < 1)
            listItems.clear();
        // selectItemIds is read after the wait, so choices made while the page was on its way are
        // marked too.
        for (const auto& record : RecordsOf(*result.Result, selectItemIds, *handlers)) {
            // items gathers every creature seen under any order or filter, once per uid, and is
            // not cleared here. This lets GetSelectItemDatas find a chosen creature that the
            // present filter hides.
            if (std::ranges::none_of(items, [&](const auto& kept) { return kept->PomletUId() == record->PomletUId(); }))
                items.push_back(record);
            listItems.push_back(record);
        }
    }
    // Reached after a failed page too. A later page that failed leaves nextOffset as it was, so
    // the next onMore asks for the same page.
    StorageListUpdate();
}

void ParkVoxHotelPomletSelectListController::StorageListUpdate()
{
    pomletScrollRefresh->Reset();
    Refresh();
    SetSortName();
}

void ParkVoxHotelPomletSelectListController::Refresh()
{
    list->ForceUpdate(static_cast<int>(listItems.size()));
}

void ParkVoxHotelPomletSelectListController::PomletSelectChanged(const Ref<ParkVoxHotelPomletItemData>& selectData)
{
    const std::string uid = selectData->PomletUId();
    const auto chosen = std::ranges::find(selectItemIds, uid);
    const int capacity = handlers->Master().Setting().VoxHotelSetting().max_pomlet_per_room();
    // The limit holds only for adding. With a capacity of 3 and 3 chosen, a tap on a fourth shows
    // the balloon and changes nothing, while a tap on a chosen one still frees its place.
    if (chosen == selectItemIds.end() && static_cast<int>(selectItemIds.size()) >= capacity) {
        ShowBalloonMessage(capacity);
        return;
    }
    if (chosen != selectItemIds.end())
        selectItemIds.erase(chosen);
    else
        selectItemIds.push_back(uid);
    // Searched afresh, because erase and push_back may have made the earlier iterator invalid.
    const bool nowChosen = std::ranges::find(selectItemIds, uid) != selectItemIds.end();
    for (const auto& record : listItems)
        if (record->PomletUId() == uid)
            record->SetIsSelect(nowChosen);
    Refresh();
    if (onChanged)
        onChanged(GetSelectItemDatas());
}

// Returns the records in the order of selectItemIds, that is, first the guests already staying and
// then the new ones as tapped. A uid found in neither source is left out, so the result can be
// shorter than the id list.
PomletItemDataList ParkVoxHotelPomletSelectListController::GetSelectItemDatas() const
{
    PomletItemDataList chosen;
    // The two branches yield a temporary list, whose life the reference extends to the end of the
    // function; with no hotel detail it is empty.
    const auto& staying =
        handlers->GetHotelDetail() ? *handlers->GetHotelDetail()->SelectPomletItemData() : PomletItemDataList();
    for (const std::string& uid : selectItemIds) {
        const auto byUid = [&](const Ref<ParkVoxHotelPomletItemData>& record) { return record->PomletUId() == uid; };
        if (const auto found = std::ranges::find_if(items, byUid); found != items.end())
            chosen.push_back(*found);
        else if (const auto stayed = std::ranges::find_if(staying, byUid); stayed != staying.end())
            chosen.push_back(*stayed);
    }
    return chosen;
}

void ParkVoxHotelPomletSelectListController::ShowBalloonMessage(int capacity)
{
    // Switched off first, so that a repeated tap at the limit activates the balloon anew even
    // while it is showing.
    balloonMessageObject->SetActive(false);
    balloonMessageText->SetText(Localize("宿泊できるのは{0}匹までです", capacity));
    balloonMessageObject->SetActive(true);
}

} // namespace Verant::Pomlet::Park
