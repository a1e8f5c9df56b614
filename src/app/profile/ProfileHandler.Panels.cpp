// The small panels of a profile, the way into dress-up, the code copy and the creatures' pictures.

#include "app/profile/ProfileHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileEquipmentItemListLayer.h"
#include "app/profile/VoxInfoLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/device/Clipboard.h"

#include "enum/item_enum.pb.h"
#include "enum/profile_enum.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

void ProfileHandler::OpenFriendPoint(Ref<ProfileData> data)
{
    // The friend handler is held weakly and may be gone; then the tap has no effect. The main
    // creature is optional too, and a profile without one passes an empty picture address.
    const Ref<FriendHandler> friends = friendHandler.Lock();
    if (!friends || !data)
        return;
    const Ref<ProfilePomletData> main = data->MainPomlet();
    friends->Actions().OpenFriendPoint(data->Mycode(), ::profile_enum::FRIEND_PROFILE, data->HomName(),
                                       data->HomThumbUrl(), main ? main->ThumbUrl() : std::string{},
                                       data->FriendPointRank());
}

void ProfileHandler::OpenEquipmentItemListLayer()
{
    OpenEquipmentItemListFlow().Forget();
}

// The rows are fetched once when the list opens and live in a shared vector, because the tab
// callback outlasts this coroutine. Changing tabs filters that vector again and does not ask the
// park a second time.
Task<> ProfileHandler::OpenEquipmentItemListFlow()
{
    const Ref<ProfileEquipmentItemListLayer> list =
        co_await LayerHandler().AddLayerAsync<ProfileEquipmentItemListLayer>(
            LayerType::Middle, SubLayerType::ProfileEquipmentItemListLayer);
    // Only the park knows what its players wear; elsewhere, and for a player who has left, the list is empty.
    auto rows = std::make_shared<std::vector<ProfileEquipmentItemData>>();
    // Both the action and a loaded profile are needed; if either is missing the vector stays empty
    // and the tabs show no rows.
    if (actions.getEquipmentItemDataList && profileData)
        *rows = actions.getEquipmentItemDataList(*profileData);
    const Weak<ProfileEquipmentItemListLayer> shown = list;
    // With three rows of category fashion and two of pomlet_fashion, the Diz tab gets the three
    // and any other tab gets the two. Rows of a third category would appear on neither.
    list->Setup(ProfileEquipmentTabs::Tab::Diz,
                {this,
                 [rows, shown](ProfileEquipmentTabs::Tab tab) {
                     const Ref<ProfileEquipmentItemListLayer> open = shown.Lock();
                     if (!open)
                         return;
                     // Selection does not carry over between tabs: the flags are cleared in the
                     // shared rows before the matching ones are copied out, and the item name goes
                     // back to its placeholder text.
                     for (ProfileEquipmentItemData& row : *rows)
                         row.Selected = false;
                     open->SetItemName(Localize("アイテム名が入ります"));
                     const ::item_enum::ItemCategory category =
                         tab == ProfileEquipmentTabs::Tab::Diz ? ::item_enum::fashion : ::item_enum::pomlet_fashion;
                     std::vector<ProfileEquipmentItemData> shownRows;
                     std::ranges::copy_if(
                         *rows, std::back_inserter(shownRows),
                         [&](const ProfileEquipmentItemData& row) { return row.Category == category; });
                     // The layer receives its own filtered copies, so the shared rows stay
                     // complete for the next tab change.
                     open->UpdateItemDataList(std::move(shownRows));
                 }},
                {this, [shown](const ProfileEquipmentItemData& row) {
                     // Selection goes by item id, not by position, since a position in the
                     // filtered copy says nothing about the shared list.
                     if (const Ref<ProfileEquipmentItemListLayer> open = shown.Lock())
                         open->Select(row.ItemId);
                 }});
}

void ProfileHandler::OpenVoxInfo(Ref<ProfileData>)
{
    // The flow takes its own reference to the current profile, so a profile loaded while the
    // card's layer is being added does not change what the card shows.
    OpenVoxInfoFlow(profileData).Forget();
}

Task<> ProfileHandler::OpenVoxInfoFlow(Ref<ProfileData> data)
{
    // Without a loaded profile no layer is added, so no empty card appears.
    if (!data)
        co_return;
    const Ref<VoxInfoLayer> card =
        co_await LayerHandler().AddLayerAsync<VoxInfoLayer>(LayerType::Middle, SubLayerType::VoxInfoLayer);
    card->Setup(*data);
}

namespace {

/// The main creature and, from the park, the way back to its room.
SceneArguments DressupArguments(const Ref<ProfileData>& profile, const ProfileHandlerActions& actions)
{
    // Both arguments are optional, and an argument that does not apply is left out altogether. An
    // avatar without creatures, opened outside the park, travels with an empty list.
    SceneArguments arguments;
    // A profile without creatures dresses the avatar alone.
    if (const Ref<ProfilePomletData> main = profile ? profile->MainPomlet() : nullptr)
        arguments.Add({"pomletuid", main->Uid()});
    // Two cases mean that there is no room to return to: the action was not given, or it was given
    // but returns nothing.
    if (actions.getDressupData)
        if (const std::optional<Park::ParkDressupData> park = actions.getDressupData())
            arguments.Add({std::string(Park::ParkDressupDataKey), *park});
    return arguments;
}

} // namespace

void ProfileHandler::OpenDressup()
{
    // A null profile is allowed here, as DressupArguments then simply adds no creature.
    SceneHandler().LoadScene(SceneType::Dressup, DressupArguments(profileData, actions));
}

void ProfileHandler::OpenPomletDressup()
{
    // There is no creature to dress on a profile without one.
    if (!profileData || !profileData->MainPomlet())
        return;
    // After the check above, the arguments are sure to contain the creature's uid.
    SceneHandler().LoadScene(SceneType::DressupPomlet, DressupArguments(profileData, actions));
}

void ProfileHandler::CopyMyCode(Ref<ProfileData> data)
{
    // data must not be null. It is the profile handed over by the layer, so the copied code
    // belongs to the player on screen.
    Clipboard::Get().SetText(data->Mycode());
    LayerHandler().AddToast(ToastType::Check, Localize("コピーしました"));
}

void ProfileHandler::OnClickPomletThumbnailConfirm(std::string pomletUid, Callback<void(bool)> reload)
{
    // Without a way to redraw the picture the question is not asked, and reload is not called.
    // This test also covers RefreshThumbnail, which calls the action without testing it again.
    if (!actions.updatePomletThumbnail)
        return;
    ThumbnailConfirmFlow(std::move(pomletUid), std::move(reload)).Forget();
}

Task<> ProfileHandler::ThumbnailConfirmFlow(std::string pomletUid, Callback<void(bool)> reload)
{
    const Ref<PopupLayer> question = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    question->SetupSelect(
        Localize("最新の状態に更新しますか？"),
        {this, [this, pomletUid, reload](bool yes) { RefreshThumbnail(yes, pomletUid, reload).Forget(); }});
}

// The creature is looked up again by uid after the answer, so one removed while the popup was open
// is noticed. A No and a missing creature share one path: reload gets false and nothing is drawn.
Task<> ProfileHandler::RefreshThumbnail(bool yes, std::string pomletUid, Callback<void(bool)> reload)
{
    // A creature that has gone meanwhile is drawn no more.
    const Ref<PomletProperty> pomlet = yes ? UserModel().Account().GetPomletProperty(pomletUid) : nullptr;
    if (!pomlet) {
        if (reload)
            reload(false);
        co_return;
    }
    // Awaited so that reload(true) runs once the update has finished; an earlier call could bring
    // back the old picture.
    co_await actions.updatePomletThumbnail(pomlet);
    if (reload)
        reload(true);
}

} // namespace Verant::Pomlet
