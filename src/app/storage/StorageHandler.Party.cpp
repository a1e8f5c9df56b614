/*
 * Rearranges the island party and saves it. Taps on cages and island slots drive a small state
 * machine made of `mode`, the chosen slot index and the chosen row: the first tap picks, the
 * second swaps or cancels, and `ResetChoice` returns to viewing. Swaps change only `islandPomlets`
 * and redraw the screen. `OnApply` sends the party to the server and, once accepted, updates the
 * user model, renews the pictures if the main creature changed and takes the party as the new
 * `beforePomlets`.
 */
#include "app/storage/StorageHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/PomletColors.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/INetworkHandler.h"
#include "app/storage/StorageLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"
#include "enum/image_upload_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "pomlet/storage.client.h"

namespace Verant::Pomlet {

using namespace StorageDefine;

void StorageHandler::OnSelectAction(Ref<Row> row, StorageListButtonType button)
{
    switch (button) {
    case StorageListButtonType::Detail:
        OpenDetail(row->pomletInfo).Forget();
        return;
    case StorageListButtonType::Select:
        // In `View` the tap picks this cage and waits for a slot. In `EditIsland` a slot is
        // already picked, so the creature goes there. In `EditList` a cage is already picked, and
        // a tap on any cage, even another one, cancels.
        if (mode == Mode::View) {
            selectedStorageData = row;
            mode = Mode::EditList;
            SetGray(true, row);
        } else if (mode == Mode::EditIsland) {
            SwapStoragePomlet(selectedIslandPomletIndex, row);
            ResetChoice();
        } else {
            ResetChoice();
        }
        return;
    case StorageListButtonType::Empty:
        OpenReceivableList().Forget();
        return;
    case StorageListButtonType::Unlock:
        UnlockCell().Forget();
        return;
    }
}

void StorageHandler::IslandPomletAction(int index, IslandPomletButtonType button)
{
    if (index < 0 || index >= static_cast<int>(islandPomlets.size()))
        return;
    switch (button) {
    case IslandPomletButtonType::Detail: {
        // The list's own message is preferred, so the detail and the cage work on the same object.
        // The slot's message serves when the creature's cage is not among the loaded rows.
        const std::string& uid = islandPomlets[index]->pomlet_uid();
        const auto found = std::ranges::find(currentListDatas, uid, &Row::Uid);
        OpenDetail(found != currentListDatas.end() ? (*found)->pomletInfo : islandPomlets[index]).Forget();
        return;
    }
    case IslandPomletButtonType::Select:
        // Has to come before the general `EditIsland` branch: a second tap on the same slot
        // cancels, and would otherwise count as a swap of the slot with itself.
        if (mode == Mode::EditIsland && selectedIslandPomletIndex == index) {
            ResetChoice();
        } else if (mode == Mode::EditList) {
            SwapStoragePomlet(index, selectedStorageData);
            ResetChoice();
        } else if (mode == Mode::EditIsland) {
            SwapIslandPomlet(selectedIslandPomletIndex, index);
            ResetChoice();
        } else {
            mode = Mode::EditIsland;
            selectedIslandPomletIndex = index;
            // A null row lifts every cage that holds a creature, since each may now be chosen for
            // this slot. Picking a cage passes that row instead and lifts it alone.
            SetGray(true, nullptr);
        }
        return;
    case IslandPomletButtonType::Leave:
        ReturnToStorage(index);
        return;
    }
}

void StorageHandler::ResetChoice()
{
    mode = Mode::View;
    selectedIslandPomletIndex = -1;
    selectedStorageData = nullptr;
    // Lowers all creature cages at once. The next choice depends on it, because `SetGray` with a
    // row leaves the other rows' flags as they are.
    SetGray(false, nullptr);
}

void StorageHandler::SetGray(bool value, const Ref<Row>& row)
{
    if (storageLayer)
        storageLayer->SetGray(value);
    for (const Ref<Row>& each : currentListDatas) {
        if (each->status != ::pomlet_enum::POMLET_SLOT)
            continue;
        if (!row || each == row)
            each->frontCanvas = value;
    }
    if (storageLayer)
        storageLayer->UpdateList(currentListDatas);
}

void StorageHandler::SwapStoragePomlet(int index, const Ref<Row>& row)
{
    if (!row || !row->HasPomlet() || index < 0 || index >= static_cast<int>(islandPomlets.size()))
        return;
    const std::string& uid = row->Uid();
    if (islandPomlets[index]->pomlet_uid() == uid)
        return;
    // A creature already in the party trades places instead of appearing twice. With A, B, C,
    // putting B at 0 first moves A to B's slot and then B to 0, giving B, A, C. Putting D at 0
    // finds no match, so A leaves and the party is D, B, C. This has to precede the assignment
    // below, which drops the last hold of the slot on A.
    for (auto& slot : islandPomlets) {
        if (slot->pomlet_uid() == uid) {
            slot = islandPomlets[index];
            break;
        }
    }
    // The slot now shares the cage's message, so a later change to it, such as a new name, shows
    // in both.
    islandPomlets[index] = row->pomletInfo;
    IslandChanged();
}

void StorageHandler::SwapIslandPomlet(int from, int to)
{
    const int count = static_cast<int>(islandPomlets.size());
    if (from < 0 || to < 0 || from >= count || to >= count)
        return;
    std::swap(islandPomlets[from], islandPomlets[to]);
    IslandChanged();
}

void StorageHandler::ReturnToStorage(int index)
{
    // A free slot is an empty message with an empty uid, never null, because the code here reads
    // every slot's uid without a test. The index is not checked again: `IslandPomletAction` has
    // done so.
    islandPomlets[index] = Share(::pomlet::PomletInfo());
    IslandChanged();
}

void StorageHandler::IslandChanged()
{
    ShowIslandRow();
    UpdateListSlotStatus();
}

Task<> StorageHandler::ShowNotice(std::string text)
{
    // The wait covers only adding the popup. Callers go on once it is set up, not when the player
    // closes it.
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(text, {this, [] {}});
}

Task<> StorageHandler::OnApply(bool isClose)
{
    // Runs ahead of the dirty check and the request, so whatever it changes in the party is
    // compared and sent as well.
    if (FillIslandPomlet())
        ShowIslandRow();
    // An unchanged party sends no request, but the player sees the same message as after a save.
    if (!IsDirty()) {
        LayerHandler().AddToast(Localize("入れ替えを保存しました"));
        co_return;
    }
    ::pomlet::UpdatePartyMemberRequestParam request;
    // Free slots are skipped and the order is kept: A, free, C is sent as A, C.
    for (const PomletInfoRef& slot : islandPomlets) {
        if (!slot->pomlet_uid().empty())
            request.add_party_member_pomlet_uid_list(slot->pomlet_uid());
    }
    // The main place must be filled before anything is sent. The loading indicator opens only
    // below, so this return has none to close.
    if (islandPomlets.front()->pomlet_uid().empty()) {
        co_await ShowNotice(Localize("ポムレットを最低1匹選択してください"));
        co_return;
    }

    co_await LayerHandler().OpenLoadingAsync(LoadingType::Normal);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).UpdatePartyMember(request); });
    // `beforePomlets` stays as it was, so the arrangement on screen is not mistaken for a saved
    // one.
    if (result.Error) {
        LayerHandler().CloseLoading();
        co_return;
    }
    ShowIslandRow();
    ModelOperator& model = UserModel().Operator();
    const ::pomlet::MyIslandPomletData& reply = *result.Result;
    model.UpdateIslandPomletProperties({reply.pomlet_list().begin(), reply.pomlet_list().end()});
    if (reply.has_runaway_my_pomlet())
        model.UpdateRunawayMyPomlet(Share(reply.runaway_my_pomlet()));
    if (reply.has_runaway_other_pomlet())
        model.UpdateRunawayOtherPomlet(Share(reply.runaway_other_pomlet()));
    isChanged = true;

    // Compares with the party as last saved, so it must stay ahead of the assignment to
    // `beforePomlets`; after that the two would always be equal and the pictures never renewed.
    if (islandPomlets.front()->pomlet_uid() != beforePomlets.front()->pomlet_uid())
        co_await RenewThumbnails();

    beforePomlets = islandPomlets;
    // A toast asked for under the indicator would be dropped, so the indicator goes first.
    LayerHandler().CloseLoading();
    if (isClose)
        OnClose();
    else
        LayerHandler().AddToast(Localize("入れ替えを保存しました"));
}

Task<> StorageHandler::RenewThumbnails()
{
    // The party is saved by now: a picture that fails only keeps the old one, and the apply goes on.
    const auto creator =
        Make<ThumbnailCreator>(links.uploadHomThumbnail, links.uploadPomletThumbnail, links.removeThumbnailCache);
    const auto disposer = creator->DisposeOnExit();
    // Copied by value, so both pictures are made from the same creature even if the slot changes
    // during the uploads.
    const ::pomlet::PomletInfo main = *islandPomlets.front();
    try {
        // The creature's picture comes first, and if it throws the second one is not tried. The
        // second also needs an outfit and is left out when there is none.
        co_await creator->CreateAndUploadPomletThumbnail(main);
        const auto coordinates = UserModel().Fashions().Coordinates();
        if (!coordinates.empty())
            co_await creator->CreateAndUploadHomThumbnail(*coordinates.front(), ToColorArray(main.color()),
                                                          ::image_upload_enum::PROFILE_HOM, false);
    } catch (const std::exception& error) {
        Log::Warning("The new main creature's pictures could not be made: {0}", error.what());
    }
}

} // namespace Verant::Pomlet
