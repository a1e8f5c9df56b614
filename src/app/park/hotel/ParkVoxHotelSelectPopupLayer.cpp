/*
 * Builds and runs the selection lists for rooms, foods and music, with one class serving all three
 * and a kind deciding the differences. Init turns master data into typed records, flattens them
 * into display rows and draws a view for each row. Picking a row moves the highlight in both rows
 * and records, stores the choice in the shared check-in info, redraws and re-evaluates the apply
 * button. Applying then either goes on to the creature selection during a check-in or changes the
 * running stay. Rows, row views and the record list of the current kind share one index, so their
 * order must stay in step.
 */
#include "app/park/hotel/ParkVoxHotelSelectPopupLayer.h"

#include "app/assets/IconType.h"
#include "app/core/ExternalUrl.h"
#include "app/core/IAppHandlers.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/hotel/VoxHotelBgmMasterRepository.h"
#include "app/master/hotel/VoxHotelRoomTypeMasterRepository.h"
#include "app/master/hotel/VoxHotelServiceFoodMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/park/hotel/ParkVoxHotelItemDetailLayer.h"
#include "app/park/hotel/ParkVoxHotelPomletSelectPopupLayer.h"
#include "app/park/hotel/ParkVoxHotelRoomServicePopupLayer.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "enum/item_type.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"
#include "master/vox_hotel_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkVoxHotelSelectRow);
REGISTER_COMPONENT(ParkVoxHotelSelectPopupLayer);

namespace {

// Limited entries use the special label as it is, others put the number into the pattern: "FOOD
// No.{0}" with 4 gives "FOOD No.4".
std::string NumberText(const char* special, const char* numbered, bool isLimit, int number)
{
    return isLimit ? std::string(special) : Format(numbered, number);
}

// Each list opens as its own sub-layer type, although the same class drives all of them. Music is
// the result after the switch, so the function returns a value on every path.
SubLayerType ScreenOf(ParkVoxHotelSelectPopupLayer::Kind kind)
{
    using Kind = ParkVoxHotelSelectPopupLayer::Kind;
    switch (kind) {
    case Kind::Room:
        return SubLayerType::ParkVoxHotelRoomSelectPopupLayer;
    case Kind::Food:
        return SubLayerType::ParkVoxHotelFoodSelectPopupLayer;
    case Kind::Bgm:
        break;
    }
    return SubLayerType::ParkVoxHotelBgmSelectPopupLayer;
}

} // namespace

void ParkVoxHotelSelectRow::Describe(Fields& fields)
{
    FIELDS(newObject, noText, nameText, descriptionText, selectBackground, realObject, limitObject, limitEndDateText,
           useIconObject, placeholderObject, selectButton);
    // These parts may be absent from a row's layout, which is why Apply tests each of them before
    // use.
    OPTIONAL_FIELDS(thumbnailImage, itemImage, titleObject, titleText, dotLineObject, itemDetailButton,
                    notPossessionObject);
}

// Draws one row's data into this view. It runs again on the same view at each Refresh, so it has
// to replace earlier state rather than add to it.
void ParkVoxHotelSelectRow::Apply(const ParkVoxHotelSelectRowData& data, bool remoteThumbnail, Callback<> onSelect,
                                  Callback<> onDetail)
{
    // Old handlers go before the new one is added; otherwise handlers from earlier refreshes could
    // pile up and one tap would act several times.
    selectButton->onClick.Clear();
    selectButton->OnClick(std::move(onSelect));
    if (itemDetailButton) {
        itemDetailButton->onClick.Clear();
        itemDetailButton->OnClick(std::move(onDetail));
        itemDetailButton->GetNode().SetActive(!data.isPlaceholder);
    }
    if (titleObject)
        titleObject->SetActive(data.showTitle);
    if (titleText)
        titleText->SetText(data.title);
    // When the view already shows this id, only the highlight is updated, which spares reloading
    // the image and texts on each pick. A change to any other field of a row with the same id
    // would therefore not show here. An empty id never takes this shortcut and is always drawn in
    // full.
    if (!shownId.empty() && shownId == data.id) {
        selectBackground->SetActive(data.isSelect);
        return;
    }
    shownId = data.id;
    realObject->SetActive(!data.isPlaceholder);
    // The general placeholder gives way to the "owns none" one only if the layout has that object.
    // Without it, the general placeholder stands in, so the row is not left blank.
    placeholderObject->SetActive(data.isPlaceholder && !(data.notPossession && notPossessionObject));
    if (notPossessionObject)
        notPossessionObject->SetActive(data.isPlaceholder && data.notPossession);
    selectBackground->SetActive(data.isSelect);
    if (dotLineObject)
        dotLineObject->SetActive(!data.hideDotLine);
    // A placeholder has no record behind it, and the object for real content is already hidden, so
    // its image and texts are left alone.
    if (data.isPlaceholder)
        return;
    // Rooms bring their own thumbnail, while foods and music are items and use the item icon found
    // through the item id.
    if (remoteThumbnail && thumbnailImage)
        thumbnailImage->SetTextureAsync(data.thumbnail);
    else if (itemImage)
        itemImage->SetItemThumbnailAsync(Q7Image::IdToType(data.itemId), IconSize::L, data.itemId);
    newObject->SetActive(data.isNew);
    noText->SetText(data.numberText);
    nameText->SetText(data.name);
    descriptionText->SetText(data.description);
    limitObject->SetActive(data.isLimit);
    limitEndDateText->SetText(data.isLimit ? Localize("ご利用期間：〜{0}", data.endDate) : std::string());
    useIconObject->SetActive(data.isUse);
}

// The weak menu reference defaults to empty and is used only after a music change.
Task<Ref<ParkVoxHotelSelectPopupLayer>> ParkVoxHotelSelectPopupLayer::Open(Ref<ParkVoxHotelServiceHandler> handlers,
                                                                           Kind kind,
                                                                           Weak<ParkVoxHotelRoomServicePopupLayer> room)
{
    const auto popup = co_await OpenWith<ParkVoxHotelSelectPopupLayer>(handlers, ScreenOf(kind));
    if (!popup)
        co_return nullptr;
    // The kind must be set before Init, because Init builds the rows from it; otherwise the
    // default, Room, would be used.
    popup->kind = kind;
    popup->roomService = std::move(room);
    popup->Init();
    co_return popup;
}

void ParkVoxHotelSelectPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(applyButton, disableApplyButton, balloonMessageObject, helpButton, closeButton, rowParent, rowPrefab);
    OPTIONAL_FIELDS(titleText, roomSelectText, roomInfoText);
}

// A detail can exist without its check-in being done, so both the pointer and the flag are tested.
bool ParkVoxHotelSelectPopupLayer::CheckedIn() const
{
    return handlers->GetHotelDetail() && handlers->GetHotelDetail()->CheckedIn;
}

// Makes one record per valid room type, then pads the list with placeholders. The room of the stay
// is marked as in use and selected; with no stay id, the first row is selected without being in
// use.
std::vector<ParkVoxHotelRoomItemData> ParkVoxHotelSelectPopupLayer::CreateHotelRoomData(ParkVoxHotelServiceHandler& h)
{
    const std::string stay = h.GetHotelDetail() ? h.GetHotelDetail()->SelectRoomId : std::string();
    std::vector<ParkVoxHotelRoomItemData> made;
    for (const auto& row : h.Master().VoxHotelRoomType().GetValidRoomTypeMasters()) {
        const bool use = row->id() == stay;
        // made.empty() is read before the record is added, so it is true for the first row only.
        made.emplace_back(row.Get(), h.Master().VoxHotelRoomType().GetRoomNo(row->id()), false, use,
                          use || (made.empty() && stay.empty()));
    }
    // Two valid rooms get one placeholder to reach 3, while five rooms get none.
    while (made.size() < MinItemCount)
        made.emplace_back(nullptr, 0, true, false, false);
    return made;
}

std::vector<ParkVoxHotelFoodItemData> ParkVoxHotelSelectPopupLayer::CreateHotelFoodData(ParkVoxHotelServiceHandler& h)
{
    const std::string stay = h.GetHotelDetail() ? h.GetHotelDetail()->SelectFoodId : std::string();
    std::vector<ParkVoxHotelFoodItemData> made;
    for (const auto& row : h.Master().VoxHotelServiceFood().GetValidServiceFoodMasters()) {
        // A food that the item table does not know has no name to show.
        const auto item = h.Master().Item().GetOrDefault(row->item_id());
        // A skipped food leaves the list empty if it came first, so the default highlight falls on
        // the first food that is really added.
        if (!item)
            continue;
        const bool use = row->id() == stay;
        made.emplace_back(row.Get(), item.Get(), h.Master().VoxHotelServiceFood().GetFoodNo(row->id()), false, use,
                          use || (made.empty() && stay.empty()));
    }
    while (made.size() < MinItemCount)
        made.emplace_back(nullptr, nullptr, 0, true, false, false);
    return made;
}

// Lists the hotel's own tracks first and then the tracks the player owns, each group under its own
// title. Unlike rooms and foods, no track is highlighted by default: without a chosen track the
// selection stays empty.
std::vector<ParkVoxHotelBgmItemData> ParkVoxHotelSelectPopupLayer::CreateHotelBgmData(ParkVoxHotelServiceHandler& h)
{
    const std::string stay = h.GetHotelDetail() ? h.GetHotelDetail()->SelectBgmId : std::string();
    std::vector<ParkVoxHotelBgmItemData> made;
    for (const auto& row : h.Master().VoxHotelBgm().GetValidBgmMasters()) {
        const auto item = h.Master().Item().GetOrDefault(row->item_id());
        if (!item)
            continue;
        // Music is matched by item id, not by the hotel row's id, since the player's own tracks
        // have no hotel row. The same id is used for playing, selecting and changing the track.
        const bool use = row->item_id() == stay;
        made.emplace_back(row.Get(), item.Get(), h.Master().VoxHotelBgm().GetBgmNo(row->item_id()), false, use, use,
                          made.empty());
    }
    // The last hotel track drops its dotted line, as the next row opens the other group. This has
    // to happen before the player's tracks are appended, while back() is still a hotel track.
    if (!made.empty())
        made.back().HideDotLine = true;
    auto owned = h.UserModel().Own().Items();
    // Sorting works on the local list and gives the player's tracks a fixed order by item id.
    std::ranges::stable_sort(owned, {}, [](const auto& item) { return item->id(); });
    bool first = true;
    for (const auto& item : owned) {
        // A track given away keeps its row at none, and is no longer the member's to play.
        const auto row = h.Master().Item().GetOrDefault(item->id());
        if (item->stock() <= 0 || !row || row->type() != ::item_type_enum::ISLAND_SOUND_BGM)
            continue;
        const bool use = item->id() == stay;
        // The null hotel row marks the track as the player's own: BuildRows and OpenDetail
        // recognise it by its empty BgmId. The -1 is never displayed, because such rows read "My
        // BGM".
        made.emplace_back(nullptr, row.Get(), -1, false, use, use, first);
        first = false;
    }
    // The flag is still set only if no owned track was added. One placeholder then carries the
    // group's title and says that the player owns none.
    if (first)
        made.emplace_back(nullptr, nullptr, -1, true, false, false, true);
    return made;
}

// Prepares the list once after opening. The rows must exist before the check-in info is filled and
// before the views are drawn, and the apply button comes last because it depends on the selection.
void ParkVoxHotelSelectPopupLayer::Init()
{
    // Remembered before any preview can start, so that LeaveList can bring this music back.
    roomBgmKey = handlers->SoundHandler().GetPlayingBgmKey();
    BuildRows();
    const bool staying = CheckedIn();
    // A check-in starts from the row that the list highlights.
    if (!staying) {
        ParkVoxHotelCheckInInfo& info = handlers->GetCheckInInfo();
        // Returns a copy of the selected record, or nothing when no row is selected, for example
        // when the list holds only placeholders.
        const auto chosen = [](const auto& records) {
            const auto found = std::ranges::find_if(records, [](const auto& record) { return record.IsSelect; });
            return found == records.end() ? std::nullopt : std::optional(*found);
        };
        if (kind == Kind::Room)
            info.SetRoomData(chosen(rooms));
        else if (kind == Kind::Food)
            info.SetFoodData(chosen(foods));
        else
            info.SetBgmData(chosen(bgms));
    }
    applyButton->SetOnClick(this, [this] { OnClickApply().Forget(); });
    disableApplyButton->SetOnClick(this, [this] { ShowBalloon(); });
    helpButton->SetOnClick(this, [this] {
        handlers->OpenHelp(CheckedIn() ? ExternalUrlPage::HotelRoomHelp : ExternalUrlPage::HotelFrontHelp);
    });
    closeButton->SetOnClick(this, [this] { OnClickClose(); });
    // Only the room list changes its headings between check-in and stay, and only if its layout
    // has all three texts.
    if (kind == Kind::Room && titleText && roomSelectText && roomInfoText) {
        titleText->SetText(staying ? std::string("ROOM SERVICE MENU") : std::string("MENU"));
        roomSelectText->SetText(staying ? Localize("ゲストルームの変更") : Localize("ゲストルームの選択"));
        roomInfoText->SetText(staying ? Localize("ご希望のお部屋をお選びください")
                                      : Localize("ご希望のゲストルームをお選びください"));
    }
    // The prefab serves as a template only and would otherwise stand in the list as an extra row.
    // Refresh switches its copies on one by one.
    rowPrefab->GetNode().SetActive(false);
    Refresh();
    UpdateApplyButton();
}

// Fills the record list of the current kind and the matching rows in the same order. The other two
// record lists stay empty, so code that indexes them has to check the kind first.
void ParkVoxHotelSelectPopupLayer::BuildRows()
{
    rows.clear();
    switch (kind) {
    case Kind::Room:
        rooms = CreateHotelRoomData(*handlers);
        for (const auto& room : rooms)
            rows.push_back({.id = room.RoomId,
                            .numberText = NumberText("SPECIAL ROOM", "ROOM No.{0}", room.IsLimit, room.RoomNo),
                            .name = room.RoomName,
                            .description = room.RoomDiscription,
                            .thumbnail = room.Thumbnail,
                            .endDate = room.EndDate,
                            .isLimit = room.IsLimit,
                            .isNew = room.IsNew,
                            .isPlaceholder = room.IsComingSoon,
                            .isUse = room.IsUse,
                            .isSelect = room.IsSelect});
        break;
    case Kind::Food:
        foods = CreateHotelFoodData(*handlers);
        for (const auto& food : foods)
            rows.push_back({.id = food.FoodId,
                            .itemId = food.ItemId,
                            .numberText = NumberText("SPECIAL FOOD", "FOOD No.{0}", food.IsLimit, food.FoodNo),
                            .name = food.FoodName,
                            .description = food.FoodDiscription,
                            .endDate = food.EndDate,
                            .isLimit = food.IsLimit,
                            .isNew = food.IsNew,
                            .isPlaceholder = food.IsComingSoon,
                            .isUse = food.IsUse,
                            .isSelect = food.IsSelect});
        break;
    case Kind::Bgm:
        bgms = CreateHotelBgmData(*handlers);
        for (const auto& bgm : bgms)
            rows.push_back({.id = bgm.ItemId,
                            .itemId = bgm.ItemId,
                            .numberText = bgm.BgmId.empty()
                                              ? std::string("My BGM")
                                              : NumberText("SPECIAL BGM", "BGM No.{0}", bgm.IsLimit, bgm.BgmNo),
                            .name = bgm.BgmName,
                            .description = bgm.BgmDiscription,
                            .endDate = bgm.EndDate,
                            .title = bgm.BgmId.empty() ? Localize("所有BGM") : Localize("DARED IVEV UZIV 専用BGM"),
                            .isLimit = bgm.IsLimit,
                            .isNew = bgm.IsNew,
                            .isPlaceholder = bgm.IsNotPossession,
                            .notPossession = bgm.IsNotPossession,
                            .isUse = bgm.IsUse,
                            .isSelect = bgm.IsSelect,
                            .showTitle = bgm.ShowTitle,
                            .hideDotLine = bgm.HideDotLine});
        break;
    }
}

// Creates views only while there are fewer than rows, then applies every row to the view at its
// index. Calls after the first one reuse the existing views.
void ParkVoxHotelSelectPopupLayer::Refresh()
{
    while (rowViews.size() < rows.size()) {
        const Ref<ParkVoxHotelSelectRow> view = Instantiate(rowPrefab, rowParent);
        view->GetNode().SetActive(true);
        rowViews.push_back(view);
    }
    // The handlers capture the index rather than the row, so they read the current contents of the
    // lists when tapped.
    for (std::size_t index = 0; index < rows.size(); ++index)
        rowViews[index]->Apply(rows[index], kind == Kind::Room, {this, [this, index] { Select(index); }},
                               {this, [this, index] { OpenDetail(index); }});
}

// Handles a tap on a row. Placeholders, indexes out of range and the row already selected are
// ignored, so tapping the current track again does not restart it.
void ParkVoxHotelSelectPopupLayer::Select(std::size_t index)
{
    if (index >= rows.size() || rows[index].isPlaceholder || rows[index].isSelect)
        return;
    const std::string picked = rows[index].id;
    // The highlight is recomputed for all rows from the picked id, which clears the former one in
    // the same pass.
    for (ParkVoxHotelSelectRowData& row : rows)
        row.isSelect = !row.isPlaceholder && row.id == picked;
    ParkVoxHotelCheckInInfo& info = handlers->GetCheckInInfo();
    if (kind == Kind::Room) {
        // The records carry their own flag and must follow the rows, because the record at this
        // index is what goes into the check-in info next.
        for (auto& room : rooms)
            room.IsSelect = !room.IsComingSoon && room.RoomId == picked;
        info.SetRoomData(rooms[index]);
    } else if (kind == Kind::Food) {
        for (auto& food : foods)
            food.IsSelect = !food.IsComingSoon && food.FoodId == picked;
        info.SetFoodData(foods[index]);
    } else {
        for (auto& bgm : bgms)
            bgm.IsSelect = !bgm.IsNotPossession && bgm.ItemId == picked;
        info.SetBgmData(bgms[index]);
        // The track picked plays at once.
        handlers->SoundHandler().PlayIslandBgmItem(picked);
    }
    Refresh();
    UpdateApplyButton();
}

void ParkVoxHotelSelectPopupLayer::OpenDetail(std::size_t index)
{
    if (index >= rows.size() || rows[index].isPlaceholder)
        return;
    // A track of the player's own is an item like any other: the game's own detail tells of it.
    if (kind == Kind::Bgm && bgms[index].BgmId.empty()) {
        handlers->AppHandlers().Service().ItemDetail().Open(bgms[index].ItemId, true, ItemLockStatus::Hide);
        return;
    }
    const ParkVoxHotelItemDetailData detail = kind == Kind::Room   ? ParkVoxHotelItemDetailData::Of(rooms[index])
                                              : kind == Kind::Food ? ParkVoxHotelItemDetailData::Of(foods[index])
                                                                   : ParkVoxHotelItemDetailData::Of(bgms[index]);
    ParkVoxHotelItemDetailLayer::Open(handlers, detail).Forget();
}

// Gives the id of the first selected row, or an empty string when none is selected;
// UpdateApplyButton relies on the empty result.
std::string ParkVoxHotelSelectPopupLayer::SelectedId() const
{
    const auto found = std::ranges::find_if(rows, [](const auto& row) { return row.isSelect; });
    return found == rows.end() ? std::string() : found->id;
}

// Gives the stay's current id for this list's kind, in the same form as the row ids so that the
// two can be compared. For music that is the item id.
std::string ParkVoxHotelSelectPopupLayer::StayId() const
{
    const auto& detail = handlers->GetHotelDetail();
    if (!detail)
        return {};
    switch (kind) {
    case Kind::Room:
        return detail->SelectRoomId;
    case Kind::Food:
        return detail->SelectFoodId;
    case Kind::Bgm:
        break;
    }
    return detail->SelectBgmId;
}

// Decides which of the two apply buttons is visible. During a stay the choice must differ from the
// current one: with room "a" in use, picking "b" enables it and going back to "a" disables it.
// With neither a track in the stay nor one selected, both ids are empty and it stays disabled.
void ParkVoxHotelSelectPopupLayer::UpdateApplyButton()
{
    bool canApply = false;
    if (CheckedIn())
        canApply = SelectedId() != StayId();
    else
        // A check-in needs a room chosen before it goes on.
        canApply = kind != Kind::Room || !SelectedId().empty();
    applyButton->GetNode().SetActive(canApply);
    disableApplyButton->GetNode().SetActive(!canApply);
    balloonMessageObject->SetActive(false);
}

bool ParkVoxHotelSelectPopupLayer::ApplyShown() const
{
    return applyButton->GetNode().IsActiveSelf();
}

void ParkVoxHotelSelectPopupLayer::ShowBalloon()
{
    // Switching it off first makes each tap a fresh activation, even if the balloon is already
    // visible.
    balloonMessageObject->SetActive(false);
    balloonMessageObject->SetActive(true);
}

Task<> ParkVoxHotelSelectPopupLayer::OnClickApply()
{
    // A second tap while the first is still waiting for a reply is dropped, so one change is not
    // requested twice. The flag is held by busy across the co_await points below.
    if (applying)
        co_return;
    const auto busy = RaiseFlag(applying);
    const Ref<ParkVoxHotelServiceHandler> services = handlers;
    // During a check-in nothing is changed yet: the choice is already in the check-in info since
    // Init or Select, so the list just closes and the creature selection follows.
    if (!CheckedIn()) {
        Close();
        co_await ParkVoxHotelPomletSelectPopupLayer::Open(services);
        co_return;
    }
    const Ref<ParkVoxHotelDetail> detail = services->GetHotelDetail();
    const std::string picked = SelectedId();
    bool changed = false;
    switch (kind) {
    case Kind::Room:
        changed = co_await detail->ChangeRoom(picked);
        break;
    case Kind::Food:
        changed = co_await detail->ChangeFood(picked);
        break;
    case Kind::Bgm:
        changed = co_await detail->ChangeBgm(picked);
        break;
    }
    // A change that did not go through has been told by its error; the list stays as it is.
    if (!changed)
        co_return;
    const Ref<PopupLayer> notice = co_await services->LayerHandler().AddPopupLayer(LayerType::Middle);
    // The list closes only when the notice is dismissed. Room and food changes then call
    // MoveHotelRoom, with true for a room and false for a food. A music change redraws the menu if
    // it still exists. It uses Close and not LeaveList, so the newly chosen track is not replaced
    // by the earlier music.
    notice->SetupNotifyOnly(Localize("変更を承りました"), {this, [this, services] {
                                                               Close();
                                                               if (kind == Kind::Room)
                                                                   services->MoveHotelRoom(true);
                                                               else if (kind == Kind::Food)
                                                                   services->MoveHotelRoom(false);
                                                               else if (const auto menu = roomService.Lock())
                                                                   menu->UpdateUI();
                                                           }});
}

void ParkVoxHotelSelectPopupLayer::OnClickClose()
{
    // Only the music list may have started previews, so only it has to restore the sound on
    // leaving.
    const auto leave = [this] {
        if (kind == Kind::Bgm)
            LeaveList();
        else
            Close();
    };
    // A hidden apply button during a stay means nothing differs from the current state, so the
    // list closes at once. An unapplied change, or any check-in, asks for confirmation first.
    if (CheckedIn() && !ApplyShown()) {
        leave();
        return;
    }
    OpenCheckInConfirmClose({this, leave});
}

// Restores the music in order of preference: the stay's track, then the music noted when the list
// opened, and if neither exists the playback is paused so that a preview does not run on.
void ParkVoxHotelSelectPopupLayer::LeaveList()
{
    // The stay's own track plays again after the previews; a stay without one has the room's music back.
    ISoundHandler& sound = handlers->SoundHandler();
    if (const auto& detail = handlers->GetHotelDetail(); detail && detail->SelectBgmItemData)
        sound.PlayIslandBgmItem(detail->SelectBgmItemData->ItemId);
    else if (!roomBgmKey.empty())
        sound.PlayBgm(roomBgmKey);
    else
        sound.PauseBgm();
    Close();
}

} // namespace Verant::Pomlet::Park
