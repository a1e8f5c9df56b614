/*
 * Loads the cages page by page, opens the storage screen once the first page has come, and closes
 * it again. Open sets order and filter through ChangeOrder, which leads to UpdateList; that method
 * fetches counts and rows, then creates the screen or redraws it. islandPomlets is the party as
 * edited and beforePomlets the one it is compared with, so the server's rows are overlaid with the
 * edited places before the list is reported ready. isStorageLayer turns false when a load starts
 * and true when it succeeds, which is what OpenWithPomletDetail waits for.
 */
#include "app/storage/StorageHandler.h"

#include "app/core/ExternalUrl.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TemporaryData.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/INetworkHandler.h"
#include "app/storage/StorageLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Shared.h"
#include "fashion/fashion.pb.h"
#include "island/visitor.pb.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/storage.client.h"

namespace Verant::Pomlet {

using namespace StorageDefine;
using Define::StorageFilterSetting;

StorageHandler::StorageHandler(IAppHandlers& appHandlers, ISoundHandler& sound, Links handlerLinks)
    : AbstractHandler(appHandlers), soundHandler(sound), links(std::move(handlerLinks))
{}

// Starts a load and returns without waiting for it. The screen appears when UpdateList has the
// first page; if that call fails, none opens. The order comes from the device, so it is not
// written back.
void StorageHandler::Open()
{
    const SortType sortType =
        ParseSortType(LocalData().GetString(LocalSaveKey::StorageSortType, EnumName(Define::DEFAULT_SORT_TYPE)));
    ChangeOrder({.sortType = sortType}, SortMemory::NotKept);
    // GetOpenStorageNeeded looks just for the key's presence, so the key has to go once its
    // request is met, or storage would be asked for again.
    if (TemporaryData().ContainsKey(TemporaryKey::OpenStorageNeeded))
        TemporaryData().Remove(TemporaryKey::OpenStorageNeeded);
}

bool StorageHandler::GetOpenStorageNeeded() const
{
    return TemporaryData().ContainsKey(TemporaryKey::OpenStorageNeeded);
}

void StorageHandler::OpenWithPomletDetail(std::string pomletUid)
{
    Open();
    // Open has already set isStorageLayer to false, and Skip(1) drops the value the subscription
    // starts with. A page without the creature leaves the watch in place, so a later page can
    // still bring it; once it is found, the watch is disposed of and further reloads do not open
    // the details again.
    detailWatch = isStorageLayer.Skip(1).Subscribe(this, [this, pomletUid = std::move(pomletUid)](bool shown) {
        if (!shown)
            return;
        const auto found = std::ranges::find(currentListDatas, pomletUid, &Row::Uid);
        if (found == currentListDatas.end())
            return;
        OpenDetailFolded((*found)->pomletInfo).Forget();
        detailWatch.Dispose();
    });
}

Task<Ref<const ::pomlet::PomletListSummaryInfo>> StorageHandler::GetPomletListSummaryInfo()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).GetSummaryInfo({}); });
    co_return result.Error ? nullptr : result.Result;
}

Task<Ref<const ::pomlet::PomletListData>> StorageHandler::GetStorage(int offset, int limit, StorageFilterSetting filter)
{
    ::pomlet::PomletListRequestParam request;
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(limit);
    *request.mutable_sort_info() = GetProtoSortType(filter.sortType);
    auto& filterInfo = *request.mutable_filter_info();
    for (const std::string& id : filter.pomletIdList)
        filterInfo.add_pomlet_id_list(id);
    filterInfo.set_radidiviv_only(filter.radidivivOnly);
    filterInfo.set_dozodozaz_only(filter.dozodozazOnly);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).GetPomletList(request); });
    if (result.Error)
        co_return nullptr;
    for (const ::pomlet::PomletStorageSlotInfo& slot : result.Result->list()) {
        if (slot.status() == ::pomlet_enum::POMLET_SLOT)
            UserModel().Operator().UpsertPomletProperty(slot.pomlet_info());
    }
    co_return result.Result;
}

// Offset 0 replaces the list, a later offset appends to it. The order of steps matters: rows and
// viewCount, then the screen, then the edited party laid over the rows, and isStorageLayer last,
// so that whoever watches it finds the rows finished.
Task<> StorageHandler::UpdateList(int offset, StorageFilterSetting filter, int limit)
{
    isStorageLayer.SetValue(false);
    // The counts only head the list: without them the screen keeps the ones it had and shows its cages all the same.
    if (offset == 0) {
        if (const auto summary = co_await GetPomletListSummaryInfo())
            pomletListSummaryInfo = summary;
    }
    const auto reply = co_await GetStorage(offset, limit, filter);
    // The rows, nextOffset and viewCount keep their former values, and isStorageLayer stays false,
    // so nobody takes the old list for the new page.
    if (!reply) {
        if (storageLayer)
            storageLayer->Reloaded();
        co_return;
    }

    nextOffset = reply->next_offset();
    Rows rows;
    rows.reserve(reply->list_size());
    for (const ::pomlet::PomletStorageSlotInfo& slot : reply->list())
        rows.push_back(CreateStorageLayoutData(slot));
    if (offset < 1)
        currentListDatas = std::move(rows);
    else
        currentListDatas.insert(currentListDatas.end(), rows.begin(), rows.end());
    // The creatures that match, as far as the list has come: a further page adds to them.
    viewCount = static_cast<int>(std::ranges::count_if(currentListDatas, &Row::HasPomlet));

    if (!storageLayer) {
        // A second update that finishes while the first still opens the screen only refreshes it.
        if (isOpening)
            co_return;
        // Setup reads currentListDatas after the layer has come, so rows from an update that
        // finished meanwhile are shown too. The screen may be gone again when the await ends,
        // hence the second test.
        co_await OpenStorageLayer();
        if (!storageLayer)
            co_return;
    } else {
        storageLayer->UpdateList(currentListDatas);
    }

    storageLayer->SetSortName(filter.sortType);
    storageLayer->UpdateFilterButton(IsFilterOn());
    UpdateCount();
    if (mode != Mode::View)
        SetGray(true, selectedStorageData);
    if (telopBar)
        telopBar->GetNode().SetAsLastSibling();
    storageLayer->Reloaded();
    UpdateListSlotStatus();
    isStorageLayer.SetValue(true);
}

// Rebuilds the party from the model and opens the screen with it. This happens on opening and not
// on a reload, so swaps not yet saved survive sorting, filtering and further pages.
Task<> StorageHandler::OpenStorageLayer()
{
    // Were isOpening left true after an opening that broke off, UpdateList would return early from
    // then on and the screen could not open; the guard's callback clears it.
    Hold opening({this, [this] { isOpening = false; }});
    isOpening = true;
    islandPomlets.clear();
    for (const Ref<PomletProperty>& property : UserModel().Account().IslandPomletPropertyList())
        islandPomlets.push_back(Share(property->ToPomletInfo()));
    // Free places get an empty PomletInfo and not null, so other methods can read pomlet_uid
    // without a test: two creatures on three places give a third entry with an empty uid.
    while (islandPomlets.size() < Define::IslandSlotCount)
        islandPomlets.push_back(Share(::pomlet::PomletInfo()));
    // The two vectors share PomletInfo objects, so a swap must replace entries of islandPomlets: a
    // uid changed inside an object would change on both sides and IsDirty would miss it.
    beforePomlets = islandPomlets;
    ResetChoice();

    const auto layer =
        co_await LayerHandler().AddLayerAsync<StorageLayer>(LayerType::Middle, SubLayerType::StorageLayer);
    opening.Release();
    storageLayer = layer;
    layer->Setup(
        currentListDatas,
        StorageLayer::Actions{
            .onSelectStoragePomlet = {this, [this](Ref<Row> row,
                                                   StorageListButtonType button) { OnSelectAction(row, button); }},
            .onApply = {this, [this](bool isClose) { OnApply(isClose).Forget(); }},
            .onHelp = {this, [this] { OpenHelp(static_cast<int>(ExternalUrlPage::HelpPomletList)).Forget(); }},
            .onSort = {this, [this] { OpenSortLayer().Forget(); }},
            .onClose = {this, [this] { OnClose(); }},
            .onReload = {this, [] {}},
            .onMore = {this, [this] { OnMore(); }},
            .onCancel = {this, [this] { OnCancel(); }},
            .getPomletCategory = {this, [this](const std::string& id) { return GetPomletCategory(id); }},
        },
        Master().Setting().EnablePomletLevel());
    ShowIslandRow();

    const auto ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = ticker;
    if (ticker)
        ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(),
                             GlobalTelopBar::LayerType::Common);
}

Ref<StorageHandler::Row> StorageHandler::CreateStorageLayoutData(const ::pomlet::PomletStorageSlotInfo& slot) const
{
    const auto row = Make<Row>();
    row->status = slot.status();
    // Other states get no pomletInfo here. slotNo follows the server's view for now;
    // UpdateListSlotStatus later overwrites it from the edited party.
    if (slot.status() == ::pomlet_enum::POMLET_SLOT) {
        row->pomletInfo = Share(slot.pomlet_info());
        row->frontCanvas = false;
        row->slotNo = MemberStatusToSlotNumber(slot.pomlet_info().member_status());
        row->pomletCategory = GetPomletCategory(slot.pomlet_info().pomlet_id());
    }
    return row;
}

Ref<const ::master::ClientPomletMaster> StorageHandler::PomletMaster(const std::string& pomletId) const
{
    return pomletId.empty() ? nullptr : Master().Pomlet().GetOrDefault(pomletId);
}

::pomlet_enum::PomletCategory StorageHandler::GetPomletCategory(const std::string& pomletId) const
{
    const auto row = PomletMaster(pomletId);
    return row ? row->category() : ::pomlet_enum::POMLET_CATEGORY_NONE;
}

// The edited party outranks what the server sent. Each creature is first put back to IN_STORAGE,
// so one taken off the island loses its old place, and then gets the place where islandPomlets has
// it: a creature moved to index 1 but not yet saved still shows there after a reload.
void StorageHandler::UpdateListSlotStatus()
{
    for (const Ref<Row>& row : currentListDatas) {
        if (!row->HasPomlet())
            continue;
        ::pomlet::PomletInfo& info = *row->pomletInfo;
        info.set_member_status(::pomlet_enum::IN_STORAGE);
        for (std::size_t index = 0; index < islandPomlets.size(); ++index) {
            if (info.pomlet_uid() == islandPomlets[index]->pomlet_uid())
                info.set_member_status(SlotNumberToMemberStatus(static_cast<int>(index)));
        }
        row->slotNo = MemberStatusToSlotNumber(info.member_status());
    }
    if (storageLayer)
        storageLayer->UpdateList(currentListDatas);
}

void StorageHandler::UpdateCount()
{
    if (!storageLayer || !pomletListSummaryInfo)
        return;
    storageLayer->UpdateCount(pomletListSummaryInfo->pomlet_count(), pomletListSummaryInfo->slot_count(), viewCount,
                              IsFilterOn());
}

void StorageHandler::ShowIslandRow()
{
    if (storageLayer)
        storageLayer->SetupIslandPomlet(islandPomlets, {this, [this](int index, IslandPomletButtonType button) {
                                                            IslandPomletAction(index, button);
                                                        }});
}

// Closes gaps so that the creatures sit at the front in their old order: [_, A, B] becomes [A, _,
// B] and then [A, B, _]. The result is true if a place before the last was found empty, even when
// no creature moved: [A, _, _] gives true, [A, B, _] gives false.
bool StorageHandler::FillIslandPomlet()
{
    bool moved = false;
    const int count = static_cast<int>(islandPomlets.size());
    for (int index = 0; index + 1 < count; ++index) {
        if (!islandPomlets[index]->pomlet_uid().empty())
            continue;
        moved = true;
        islandPomlets[index] = islandPomlets[index + 1];
        islandPomlets[index + 1] = Share(::pomlet::PomletInfo());
        // A creature drawn into index may have further gaps before it, so it is carried on: [_, _,
        // A] becomes [_, A, _] at index 1 and [A, _, _] here.
        for (int back = index - 1; back >= 0; --back) {
            if (!islandPomlets[back]->pomlet_uid().empty())
                continue;
            islandPomlets[back] = islandPomlets[back + 1];
            islandPomlets[back + 1] = Share(::pomlet::PomletInfo());
        }
    }
    return moved;
}

bool StorageHandler::IsDirty() const
{
    // The slots hold creatures as the model knows them and the rows as the server sent them, so the party is
    // compared by who sits where, not by every field.
    for (std::size_t index = 0; index < islandPomlets.size(); ++index) {
        // A place that beforePomlets does not have counts as empty. Order matters too: [A, B, _]
        // against [B, A, _] is a change.
        const std::string& before = index < beforePomlets.size() ? beforePomlets[index]->pomlet_uid() : "";
        if (islandPomlets[index]->pomlet_uid() != before)
            return true;
    }
    return false;
}

void StorageHandler::OnMore()
{
    // An offset of 0 means no further page; passing it on would make UpdateList replace the list
    // with the first page instead of appending.
    if (nextOffset > 0)
        UpdateList(nextOffset, storageFilterSetting, Define::NUMBER_OF_TIME).Forget();
}

void StorageHandler::OnClose()
{
    // Gaps are closed before the comparison, so moving a lone creature to a later place is no
    // change: [A, _, _] edited to [_, A, _] is [A, _, _] again and closes without a question.
    if (FillIslandPomlet())
        ShowIslandRow();
    if (!IsDirty()) {
        CloseStorageLayer();
        return;
    }
    AskBeforeClosing().Forget();
}

Task<> StorageHandler::AskBeforeClosing()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupSelect(Localize("入れ替えが保存されていません。\nこのまま終了してもよろしいですか？"),
                       {this, [this](bool yes) {
                            if (yes)
                                CloseStorageLayer();
                        }});
}

void StorageHandler::CloseStorageLayer()
{
    // A choice left pending must not greet the next opening.
    ResetChoice();
    if (isChanged)
        BackToPotScene();
    if (storageLayer)
        storageLayer->Close();
    if (telopBar && !telopBar->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
}

void StorageHandler::BackToPotScene()
{
    if (!links.visitParam) {
        SceneHandler().LoadScene(SceneType::Pot);
        return;
    }
    SceneHandler().LoadScene(SceneType::PotVisit, {{"visitparam", links.visitParam}});
}

Task<> StorageHandler::OpenHelp(int page)
{
    const auto web = co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await web->Setup(static_cast<ExternalUrlPage>(page), true);
}

Task<> StorageHandler::Unload()
{
    // The watch goes first, so that it cannot open details while the layers are being removed.
    detailWatch = {};
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle,
                                                  {SubLayerType::StorageLayer, SubLayerType::Connecting});
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Front,
        {SubLayerType::StoragePomletLayer, SubLayerType::StorageFilterLayer, SubLayerType::ReceivableListLayer,
         SubLayerType::IndividualListLayer, SubLayerType::IndividualPopupLayer, SubLayerType::ReceivePomletPopupLayer,
         SubLayerType::StoragePopupLayer});
}

bool StorageHandler::GetHomCoordIsSync() const
{
    const auto coordinates = UserModel().Fashions().Coordinates();
    // front() on an empty list would be undefined, and without an outfit there is no item to
    // follow anything.
    if (coordinates.empty())
        return false;
    const ::fashion::Wearing& wearing = coordinates.front()->wearing();
    for (const auto* list : {&wearing.accessories(), &wearing.inners(), &wearing.outers(), &wearing.skins(),
                             &wearing.hair_accessories()}) {
        for (const ::fashion::WearingItem& item : *list) {
            const auto row = Master().Item().GetOrDefault(item.id());
            if (row && row->attribute() == ::item_enum::SYNC)
                return true;
        }
    }
    return false;
}

} // namespace Verant::Pomlet
