/*
 * Runs the dressing screen: it loads the avatar, stage, closet, header and footer, and joins them
 * by callbacks. Tab changes come from the footer handler into ChangeCategory, which picks the
 * framing and refills the closet. Edits of the outfit are made on hom, with a history snapshot
 * taken first so that undo can return to it; those that wait on tasks go through UpdateTaskAsync,
 * one at a time. Nothing edited reaches the player's account until ApplyFashion uploads a picture
 * and sends the outfit. Unload drops the subscriptions first and the layers last.
 */
#include "app/dressup/DressupScene.h"
#include "app/dressup/TutorialSetChoice.h"
#include "app/network/INetworkHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/dressup/CoordDeletePopup.h"
#include "app/dressup/DressupHom.h"
#include "app/dressup/DressupMainHeader.h"
#include "app/dressup/DressupMainLayer.h"
#include "app/dressup/DressupSceneModel.h"
#include "app/dressup/closet/DressupClosetLayer.h"
#include "app/field/EffectPlayer.h"
#include "app/island/IslandMusic.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/network/GrpcClientException.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/image_upload_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "fashion/coordination.pb.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupScene);

namespace {

namespace Fashion = FashionProtoExteinsion;
using Dressup::MainCategory;

constexpr std::string_view CompleteEffectState = "eff_kisekae";
// An offset from the avatar's root node, as the effect is played with Place::Local.
constexpr Vec3 CompleteEffectPosition{0, 6, -1};
constexpr std::string_view NotEnoughMessage = "所持数が足りません";

} // namespace

void DressupScene::Describe(Fields& fields)
{
    DressupSceneBase::Describe(fields);
    FIELDS(completeEffect);
}

// The model and hom must exist before LoadScreens, which hands hom to the stage and subscribes to
// its notices. The saved outfits are also loaded by then, so the book has its list when its tab is
// first opened.
Task<> DressupScene::Load(SceneArguments args)
{
    co_await DressupSceneBase::Load(args);
    tutorialMode = false;
    co_await ReloadAsync(ReloadAssets::No, ReloadMaster::No);
    PlayIslandItemBgm(SoundHandler(), Master().Item(), UserModel().Pot(), skinDefine.Get());
    if (auto uid = args.TryGet<std::string>("pomletuid"))
        pomletUid = std::move(*uid);
    tutorialMode = args.Get<bool>("fromtutorial");
    parkReturn = args.TryGet<Park::ParkDressupData>(Park::ParkDressupDataKey);
    // From the tutorial's set choice, the dressing starts from the set that the player chose there.
    Ref<const ::fashion::Coordinate> offered;
    if (const auto set = tutorialMode ? Tutorial::HandedOverSet::Outfit(LocalData(), TemporaryData()) : std::nullopt)
        offered = co_await Tutorial::OutfitToStartFrom(Ref<INetworkHandler>(&Network()), *set);

    model = Make<DressupSceneModel>(UserModel(), Master(), Network(), debugMode);
    BindDisplayItems();

    const auto coordinates =
        debugMode ? UserModel().Fashions().Coordinates() : UserModel().Fashions().OriginCoordinates();
    ::fashion::Coordinate start;
    // The tutorial's set comes first, then the first of the player's outfits. With neither, the
    // avatar starts from an empty Coordinate.
    if (offered)
        start = *offered;
    else if (!coordinates.empty() && coordinates.front())
        start = *coordinates.front();
    const Ref<Diz> rig = co_await ZizIviriza::CreateSelfAsync(start, MainPomletColors(), Ref<Node>(&GetNode()));
    hom = Make<DressupHom>(rig, start);
    hom->PlayAnimation(Diz::AnimationTypeExtend::Idle1, 0, true);

    co_await model->LoadCoordListAsync();
    co_await LoadScreens();
}

// The order matters. ChangeCategory does nothing without a closet, so the closet opens before the
// footer handler is made, and the subscription stands before SetupAsync chooses the first tab, so
// that a change raised during the setup fills the closet.
Task<> DressupScene::LoadScreens()
{
    mainLayer = co_await LayerHandler().AddLayerAsync<DressupMainLayer>(LayerType::Back, SubLayerType::DressupMain);
    mainLayer->Setup(sceneCamera, hom, currentSelectType);
    mainLayer->OnSelectHom.Connect(this, [this] { OnSelectHom(); });

    const bool showNewItemBadge = LocalData().GetBool(LocalSaveKey::ShowNewItemBadge, true);
    // The label shows the second number of the pair, so {1, 3} reads "x3". Whether an item can be
    // put on is decided by the first, in UpdateItem.
    co_await OpenCloset({
        .cellLabel = [](Dressup::HaveCount count) { return Format("x{0}", count.second); },
        .selectCoord = {this, [this](const ::fashion::Coordinate& coordinate) { SelectCoord(coordinate); }},
        .deleteCoord = {this, [this](const std::string& id, const std::string& url) { DeleteCoord(id, url).Forget(); }},
    });

    footerHandler = Make<DressupFooterHandler>(
        LayerHandler(), UserModel(), Callback<>{this, [this] { OnSwapDurizoda(); }},
        Callback<void(DressupSideMenu::ButtonType, bool)>{
            this, [this](DressupSideMenu::ButtonType button, bool on) { OnButtonSideMenu(button, on); }},
        showNewItemBadge);
    disposables.Add(footerHandler->CategoryObservable().Subscribe(
        this, [this](const DressupFooterHandler::CategoryChange& change) { ChangeCategory(change); }));

    co_await OpenHeader({this, [this] { footerHandler->ReturnCategory(); }});

    co_await footerHandler->SetupAsync(MainCategory::WEARING, ::item_type_enum::ITEM_TYPE_NONE);
    footerHandler->SetOnApply({this, [this] { OnClickApply(); }});
    footerHandler->OnSelectColorEvent = {this, [this](int index) { OnSelectMakeupColor(index); }};
    footerHandler->OnChangeFaceEditorValueEvent = {
        this, [this](float x, float y, float scale) { UpdateFaceEditorValues(x, y, scale); }};
    disposables.Add(
        hom->UndoCountNotice().Subscribe(this, [this](int count) { footerHandler->EnableUndo(count > 0); }));
    disposables.Add(
        hom->EmptyFashionNotice().Subscribe(this, [this](bool empty) { footerHandler->EnableReset(!empty); }));
    // Called once both subscriptions above stand, so whatever it publishes finds the undo and
    // reset buttons listening.
    hom->NotifyStatus();
    if (!tutorialMode) {
        const auto ticker = co_await LayerHandler().GetGlobalTelopBarAsync();
        ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(),
                             GlobalTelopBar::LayerType::Common);
    } else {
        // The tutorial's first dressing shows no news and keeps the outfit book shut.
        footerHandler->CoordBookButtonDisable();
    }
    // From the park the player goes on to the creature's dressing and back, and only from there.
    footerHandler->ActiveChange(parkReturn.has_value());
}

void DressupScene::Open()
{
    OpenDebugFilter().Forget();
}

// The book is left out because its cells are saved outfits, not items that the filter applies to;
// refilling it here would replace them with items.
Task<> DressupScene::OpenDebugFilter()
{
    co_await DressupSceneBase::OpenDebugFilter(
        ::item_enum::fashion,
        {this, [this](const std::string& key) {
             model->UpdateFilterParameter({key});
             // The tab in view is filled again under the new filter.
             if (footerHandler && closetLayer && footerHandler->CurrentMainCategory() != MainCategory::COORDBOOK)
                 closetLayer->UpdateList(model->GetDisplayItems(footerHandler->CurrentMainCategory(),
                                                                footerHandler->CurrentDetailCategory()),
                                         0);
         }});
}

// Subscriptions go first, so no notice reaches a screen that is being taken down. hom is cleared
// before the first wait, and handlers that still fire during the waits return at their test for
// it.
Task<> DressupScene::Unload()
{
    disposables.Clear();
    CloseDebugFilter();
    UnbindDisplayItems();
    if (hom)
        hom->Dispose();
    hom = nullptr;
    if (footerHandler)
        co_await footerHandler->DisposeAsync();
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
    co_await DressupSceneBase::Unload();
}

bool InHairGroup(Dressup::ItemType type)
{
    return type == ::item_type_enum::HAIR || type == ::item_type_enum::FRONT_HAIR ||
           type == ::item_type_enum::BACK_HAIR;
}

// A report with the same main and detail category is ignored, so pressing the open tab again does
// not refill the list or reset the item name.
void DressupScene::ChangeCategory(const DressupFooterHandler::CategoryChange& change)
{
    const auto [previousMain, main] = change.main;
    const auto [previousDetail, detail] = change.detail;
    if (!closetLayer || !hom || (previousMain == main && previousDetail == detail))
        return;
    closetLayer->UpdateItemName(Localize("アイテム名が入ります"));
    // lastSelectType carries the framing across tabs, with Select and MakeupSelect swapped to suit
    // the new one. Going from MAKEUP to CLOTHES turns a remembered MakeupSelect into Select; going
    // from CLOTHES to MAKEUP does the reverse. A change of detail category alone keeps the
    // framing.
    if (previousMain != main) {
        if (main == MainCategory::WEARING)
            ChangeSelect(SelectType::Wearing);
        else if (main == MainCategory::MAKEUP)
            ChangeSelect(lastSelectType == SelectType::Select ? SelectType::MakeupSelect : lastSelectType);
        else
            ChangeSelect(lastSelectType == SelectType::MakeupSelect ? SelectType::Select : lastSelectType);
    }
    // The main categories decide the direction, and the detail categories are compared when that
    // gives 0. Inside HAIR, a step between two types of the same group, such as FRONT_HAIR to
    // BACK_HAIR, stays at 0, while a step into or out of the group gets a direction.
    int direction = DressupSceneModel::MainCategoryChangeDireciton(previousMain, main);
    if (direction == 0)
        direction = main == MainCategory::HAIR && InHairGroup(previousDetail) == InHairGroup(detail)
                        ? 0
                        : DressupSceneModel::DetailCategoryChangeDirection(previousDetail, detail);
    ChangeDetailCategory(main, detail, direction);
    if (mainHeader)
        mainHeader->SwitchButton(main == MainCategory::COORDBOOK);
}

// The list has to be filled before SetContentY, which is called for the tab now shown.
void DressupScene::ChangeDetailCategory(MainCategory main, ItemType detail, int direction)
{
    switch (main) {
    case MainCategory::COORDBOOK:
        UpdateCoordList(direction);
        break;
    case MainCategory::WEARING:
        // The avatar is never bare: its basic clothes cover whatever no worn item does.
        closetLayer->UpdateList(model->GetWearingDisplayItems(Fashion::ToIds(hom->wearing())), direction, false,
                                DressupClosetLayout::Empty::BasicsWorn);
        break;
    default:
        closetLayer->UpdateList(model->GetDisplayItems(main, detail), direction);
        break;
    }
    closetLayer->SetContentY(main);
    UpdateMakupStatus();
}

// Wearing is not stored in lastSelectType, so leaving the tab of worn items goes back to the
// framing used before it. Callers have to make sure that hom is set, as it is used here without a
// test.
void DressupScene::ChangeSelect(SelectType selectType)
{
    if (selectType == currentSelectType)
        return;
    if (selectType != SelectType::Wearing)
        lastSelectType = selectType;
    currentSelectType = selectType;
    if (mainLayer)
        mainLayer->UpdateSelect(selectType);
    if (selectType != SelectType::Wearing)
        hom->NotifyStatus();
    UpdateMakupStatus();
}

// A tap first brings the framing that the tab calls for and turns the avatar only when that
// framing is already there. On the WEARING tab the first tap moves from Wearing to Select, and the
// second turns the avatar round.
void DressupScene::OnSelectHom()
{
    if (!hom || !footerHandler)
        return;
    const SelectType wanted =
        footerHandler->CurrentMainCategory() == MainCategory::MAKEUP ? SelectType::MakeupSelect : SelectType::Select;
    if (currentSelectType != wanted) {
        ChangeSelect(wanted);
        return;
    }
    // Framed as the tab wants already: the avatar turns round.
    hom->SetDirection(hom->GetDirection() == AvatarDef::Direction::LEFT_DOWN ? AvatarDef::Direction::RIGHT_DOWN
                                                                             : AvatarDef::Direction::LEFT_DOWN);
}

// The swap button shares the tap's path but does nothing in the Wearing framing, where a tap would
// change the framing.
void DressupScene::OnSwapDurizoda()
{
    if (currentSelectType == SelectType::Select || currentSelectType == SelectType::MakeupSelect)
        OnSelectHom();
}

// Gives the footer the placement of the part as well as its colours, so the face editor can follow
// a change of part or of the whole outfit. Outside the MAKEUP tab there is nothing to fill.
void DressupScene::UpdateMakupStatus()
{
    if (!footerHandler || footerHandler->CurrentMainCategory() != MainCategory::MAKEUP || !hom)
        return;
    const ItemType type = footerHandler->CurrentDetailCategory();
    footerHandler->SetMakeupDefaultValue(hom->GetFaceInfo(type), hom->GetColorIndex(type), hom->GetColorSpecify(type),
                                         model->GetColorList(type));
}

// The lighter refresh after an item edit or a reset: the colours alone, without the face
// placement.
void DressupScene::UpdateFaceParts()
{
    if (!footerHandler || footerHandler->CurrentMainCategory() != MainCategory::MAKEUP || !hom)
        return;
    const ItemType type = footerHandler->CurrentDetailCategory();
    const int index = hom->GetColorIndex(type);
    // The current index is set again on the part as it now is. A negative index is not passed to
    // hom, though the footer still receives it.
    if (index >= 0)
        hom->SetColorIndex(type, index);
    footerHandler->UpdateFaceParts(index, hom->GetColorSpecify(type), model->GetColorList(type));
}

void DressupScene::OnSelectMakeupColor(int index)
{
    if (!hom || !footerHandler)
        return;
    // The snapshot comes before the change; taken after it, undo would bring back the new colour.
    hom->PushHistory();
    hom->SetColorIndex(footerHandler->CurrentDetailCategory(), index);
}

void DressupScene::UpdateFaceEditorValues(float x, float y, float scale)
{
    if (!hom || !footerHandler)
        return;
    hom->PushHistory();
    hom->SetPartsPosition(footerHandler->CurrentDetailCategory(), x, y, scale);
}

// Items

void DressupScene::SelectItem(const std::string& id)
{
    if (updateTaskRunning)
        return;
    const ItemRow row = Master().Item().GetOrDefault(id);
    if (!row)
        return;
    closetLayer->UpdateItemName(row->name());
    UpdateFashionItem(row).Forget();
}

// The row is taken by value because the task goes on after SelectItem has returned. The closet is
// tested after the wait, as the scene may have been unloaded meanwhile.
Task<> DressupScene::UpdateFashionItem(ItemRow row)
{
    co_await UpdateTaskAsync(
        {this, [this, row] { return row->type() == ::item_type_enum::HAIR ? UpdateHairItem(row) : UpdateItem(row); }});
    if (closetLayer)
        closetLayer->UpdateSelect();
    UpdateFaceParts();
}

// Lets one edit run at a time; a second one is dropped, not queued. This keeps the snapshots in
// step with the edits, since two interleaved edits could push and pop each other's entries.
Task<> DressupScene::UpdateTaskAsync(Callback<Task<>()> edit)
{
    if (updateTaskRunning)
        co_return;
    // The guard lives as long as this coroutine, so the flag stays up across the wait below and
    // comes down even if the edit throws.
    const auto running = RaiseFlag(updateTaskRunning);
    co_await edit();
}

Task<> DressupScene::UpdateItem(ItemRow row)
{
    // An item already worn passes even when its count is below 1, so the player can still act on
    // what the avatar has on.
    if (!Fashion::IsEquipped(hom->wearing(), row->id()) && GetHaveCount(row->id()).first < 1) {
        LayerHandler().AddToast(Localize(NotEnoughMessage));
        co_return;
    }
    hom->PushHistory();
    // An empty message means success. Otherwise the snapshot just pushed is popped again, so a
    // refused item leaves no undo step that changes nothing.
    const std::string message = co_await hom->UpdateItem(row.Get());
    if (message.empty())
        co_return;
    hom->PopHistory();
    hom->PlayAnimationOneShot(Diz::AnimationTypeExtend::Idle1);
    LayerHandler().AddToast(Localize(message));
}

// A HAIR row stands for a set, and its parts are edited one by one. If some parts are not worn,
// just those are edited: with the front hair on and the back hair off, the edit covers the back.
// If all are worn, all are edited. One missing part with a count below 1 stops the whole set
// before anything changes.
Task<> DressupScene::UpdateHairItem(ItemRow row)
{
    std::vector<ItemRow> parts;
    for (const std::string& id : row->set_item_ids())
        if (ItemRow part = Master().Item().GetOrDefault(id)) // A member without a row cannot be worn.
            parts.push_back(std::move(part));
    std::vector<ItemRow> missing;
    for (const ItemRow& part : parts)
        if (!hom->IsEquip(part->id()))
            missing.push_back(part);
    if (!missing.empty() &&
        std::ranges::any_of(missing, [this](const ItemRow& part) { return GetHaveCount(part->id()).first < 1; })) {
        LayerHandler().AddToast(Localize(NotEnoughMessage));
        co_return;
    }
    // One snapshot covers all the parts, so a single undo takes back the whole set.
    hom->PushHistory();
    std::vector<Task<std::string>> edits;
    for (const ItemRow& part : missing.empty() ? parts : missing)
        edits.push_back(hom->UpdateItem(part.Get()));
    co_await WhenAll(std::move(edits));
}

// Until the model and hom exist each item counts as {0, 0}, which the checks here read as not
// available.
Dressup::HaveCount DressupScene::GetHaveCount(const std::string& id) const
{
    return model && hom ? model->CalcHaveCount(id, *hom) : Dressup::HaveCount{0, 0};
}

// A hair set counts as worn as soon as one of its parts is, whereas UpdateHairItem looks for the
// parts still missing. A half-worn set is therefore marked, and choosing it edits the rest. Rows
// outside the fashion category are never marked.
bool DressupScene::IsEquipped(const std::string& id) const
{
    if (!hom)
        return false;
    const ItemRow row = Master().Item().GetOrDefault(id);
    if (!row || row->category() != ::item_enum::fashion)
        return false;
    if (row->type() == ::item_type_enum::HAIR)
        return std::ranges::any_of(
            row->set_item_ids(), [this](const std::string& part) { return Fashion::IsEquipped(hom->wearing(), part); });
    return Fashion::IsEquipped(hom->wearing(), id);
}

// Saved outfits, undo and reset

void DressupScene::OnButtonSideMenu(DressupSideMenu::ButtonType button, bool on)
{
    // Delete mode and the change of scene are handled before the test for a running edit, so they
    // respond during one. Reset, undo and save are refused until it ends.
    switch (button) {
    case DressupSideMenu::ButtonType::Delete:
        SetCoordinateDeleteMode(on);
        return;
    case DressupSideMenu::ButtonType::Change:
        OnClickChange();
        return;
    default:
        break;
    }
    if (updateTaskRunning)
        return;
    switch (button) {
    case DressupSideMenu::ButtonType::Reset:
        UpdateTaskAsync({this, [this] { return ResetCoordinate(); }}).Forget();
        break;
    case DressupSideMenu::ButtonType::Undo:
        UpdateTaskAsync({this, [this] { return UndoCoordinate(); }}).Forget();
        break;
    case DressupSideMenu::ButtonType::Save:
        UpdateTaskAsync({this, [this] { return SaveCoordinate(); }}).Forget();
        break;
    default:
        break;
    }
}

// Returns the ids that cannot be put on now. Empty ids and items already worn are passed over:
// with a worn shirt and an unworn hat both at 0, the result holds the hat alone.
std::vector<std::string> DressupScene::GetOutStockList(const std::vector<std::string>& ids) const
{
    std::vector<std::string> missing;
    for (const std::string& id : ids)
        if (!id.empty() && !Fashion::IsEquipped(hom->wearing(), id) && GetHaveCount(id).first < 1)
            missing.push_back(id);
    return missing;
}

void DressupScene::SelectCoord(const ::fashion::Coordinate& coordinate)
{
    if (updateTaskRunning)
        return;
    // The outfit is copied into the task, which may still run after the closet's reference has
    // gone.
    UpdateTaskAsync({this, [this, coordinate] { return UpdateCoord(coordinate); }}).Forget();
}

// Items the player lacks are taken out of the outfit before it is put on, so the rest still
// applies and a toast tells of the gap. The stock is checked against the clothes worn before the
// change, so this has to come before the update.
Task<> DressupScene::UpdateCoord(::fashion::Coordinate coordinate)
{
    const std::vector<std::string> missing = GetOutStockList(Fashion::ToFashionIds(coordinate.wearing()));
    for (const std::string& id : missing)
        Fashion::TakeFashionOff(*coordinate.mutable_wearing(), id);
    hom->PushHistory();
    co_await hom->UpdateFullCoordinate(
        std::move(coordinate), [this](const std::string& id) { return Master().Item().GetOrDefault(id).Get(); });
    if (!missing.empty())
        LayerHandler().AddToast(Localize("所持数が足りないアイテムは反映できませんでした"));
    UpdateMakupStatus();
    if (closetLayer)
        closetLayer->UpdateSelect();
}

// Takes the latest snapshot, or does nothing when there is none. No new snapshot is pushed, so
// repeated presses go further back instead of flipping between two states. The stock is checked
// again, because the snapshot may hold an item that is no longer available.
Task<> DressupScene::UndoCoordinate()
{
    std::optional<::fashion::Coordinate> entry = hom->PopHistory();
    if (!entry)
        co_return;
    const std::vector<std::string> missing = GetOutStockList(Fashion::ToIds(entry->wearing()));
    for (const std::string& id : missing)
        Fashion::TakeFashionOff(*entry->mutable_wearing(), id);
    co_await hom->UpdateFullCoordinate(
        std::move(*entry), [this](const std::string& id) { return Master().Item().GetOrDefault(id).Get(); });
    if (!missing.empty())
        LayerHandler().AddToast(Localize("所持数が足りないアイテムは反映できませんでした"));
    UpdateMakupStatus();
    if (closetLayer)
        closetLayer->UpdateSelect();
}

Task<> DressupScene::ResetCoordinate()
{
    // Pushed so that a reset can itself be undone.
    hom->PushHistory();
    co_await hom->UpdateFashionCoordinate(DressupHom::ResetWearing());
    if (closetLayer)
        closetLayer->UpdateSelect();
    UpdateFaceParts();
}

Task<> DressupScene::SaveCoordinate()
{
    // Tested before the picture is made, so a full book costs no upload. With a limit of 10, a
    // tenth outfit passes at size 9 and an eleventh is stopped at size 10.
    if (static_cast<int>(model->CoordinateList().size()) >= model->CoordinateSaveLimit()) {
        co_await ShowNotice(LayerType::Middle, {}, Localize("コーデ保存数がいっぱいです"));
        co_return;
    }
    Ref<const ::fashion::CoordinateSlotReply> reply;
    {
        auto loading = co_await LayerHandler().HoldLoading();
        const std::string url =
            co_await UploadHomThumbnail(hom->Coordinate(), ::image_upload_enum::COORDINATE_FASHION, true);
        // No address means that the picture failed, and nothing is saved without one. The overlay
        // is released by hand here because the notice comes up inside its block.
        if (url.empty()) {
            loading = {};
            co_await ShowNotice(LayerType::System, Localize("エラー"), Localize("通信エラーが発生しました。"));
            co_return;
        }
        reply = co_await model->SaveCoordinateAsync(hom, url);
    }
    UpdateCoordList(0);
    // The list is redrawn in either case, but without a reply there is no toast of success.
    if (!reply)
        co_return;
    // The reply uses -1 for a full book, which can happen even though the check on the local list
    // passed.
    if (reply->curr_coord_slot_count() == -1) {
        co_await ShowNotice(LayerType::Middle, {}, Localize("コーデ保存数がいっぱいです"));
        co_return;
    }
    LayerHandler().AddToast(ToastType::Check, Localize("コーデを保存しました。"));
}

// Nothing is deleted here. The popup gets a callback with its own copy of the id, and
// ConfirmDelete runs when that is called.
Task<> DressupScene::DeleteCoord(std::string coordId, std::string thumbUrl)
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<CoordDeletePopup>(LayerType::Middle, SubLayerType::CoordDeletePopup);
    popup->Setup(thumbUrl, {this, [this, coordId] { ConfirmDelete(coordId).Forget(); }});
}

Task<> DressupScene::ConfirmDelete(std::string coordId)
{
    // A failed deletion leaves the list as it was and shows no toast from here.
    if (!co_await model->DeleteCoordinateAsync(coordId))
        co_return;
    UpdateCoordList(0);
    LayerHandler().AddToast(ToastType::Check, Localize("削除しました。"));
}

// Does nothing unless the book is the open tab, so saving from another tab does not put outfits
// among its items. Delete is switched off when the list is empty.
void DressupScene::UpdateCoordList(int direction)
{
    if (!footerHandler || footerHandler->CurrentMainCategory() != MainCategory::COORDBOOK || !closetLayer)
        return;
    const auto& saved = model->CoordinateList();
    closetLayer->UpdateList(saved, direction, true);
    closetLayer->UpdateCoordIndicator(static_cast<int>(saved.size()), model->CoordinateSaveLimit());
    footerHandler->EnableCoordDelete(!saved.empty());
}

// The flag is written to the model's own cells before the tab is tested, so the mode is kept even
// when the book is not in view to be redrawn.
void DressupScene::SetCoordinateDeleteMode(bool on)
{
    auto& saved = const_cast<std::vector<Dressup::DisplayItem>&>(model->CoordinateList());
    for (auto& cell : saved)
        cell.isDeleteMode = on;
    if (!footerHandler || footerHandler->CurrentMainCategory() != MainCategory::COORDBOOK || !closetLayer)
        return;
    closetLayer->UpdateList(saved, 0, true);
    closetLayer->UpdateCoordIndicator(static_cast<int>(saved.size()), model->CoordinateSaveLimit());
}

// An empty title selects the form without one. The task ends once the popup is set up, not when
// the player closes it.
Task<> DressupScene::ShowNotice(LayerType layer, std::string title, std::string body)
{
    const auto popup = co_await LayerHandler().AddPopupLayer(layer);
    if (title.empty())
        popup->SetupNotifyOnly(body, Callback<>());
    else
        popup->SetupNotifyOnly(title, body, Callback<>());
}

// Apply and leave

std::vector<Color> DressupScene::MainPomletColors() const
{
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    return main ? main->Colors() : std::vector<Color>{};
}

// Failures end as an empty address: an exception is logged and not passed on, so callers test the
// string instead of catching. The creator is disposed of on each way out, including that one.
Task<std::string> DressupScene::UploadHomThumbnail(::fashion::Coordinate coordinate,
                                                   ::image_upload_enum::UploadKind kind, bool torso)
{
    const auto creator = Make<ThumbnailCreator>(
        ThumbnailCreator::AvatarUpload{this,
                                       [this](std::string png, ::image_upload_enum::UploadKind uploadKind) {
                                           return AwsUploader().UploadPngAsync(std::move(png), uploadKind);
                                       }},
        nullptr, ThumbnailCreator::RemoveCache{this, [this](const std::string& key) {
                                                   AssetLoader().RawImage().RemoveCache(key);
                                               }});
    const auto disposer = creator->DisposeOnExit();
    std::string url;
    try {
        url = co_await creator->CreateAndUploadHomThumbnail(std::move(coordinate), MainPomletColors(), kind, torso);
    } catch (const std::exception& error) {
        Log::Warning("The avatar's picture could not be uploaded: {0}", error.what());
    }
    co_return url;
}

void DressupScene::OnClickApply()
{
    ApplyFashion({this, [this] { CompleteDressup(); }}).Forget();
}

// The picture goes up first because its address is sent with the outfit; without one the outfit is
// not sent. An unchanged outfit ends with a toast and without onSuccess. The leaving paths check
// for a change before they come here.
Task<> DressupScene::ApplyFashion(Callback<> onSuccess)
{
    std::string url;
    {
        auto loading = co_await LayerHandler().HoldLoading();
        if (!model->IsChanged(*hom)) {
            // No toast shows while the loading overlay is up, so the overlay goes first.
            loading = {};
            LayerHandler().AddToast(ToastType::Check, Localize("着せ替えが完了しました"));
            co_return;
        }
        url = co_await UploadHomThumbnail(hom->Coordinate(), ::image_upload_enum::PROFILE_HOM, false);
    }
    if (url.empty()) {
        co_await ShowUploadError();
        co_return;
    }
    // The edit stays in the scene when the call fails: the network handler has shown why.
    disposables.Add(model->ApplyFashion(*hom, url).Listen({this, [onSuccess](const Unit&) { onSuccess(); }},
                                                          {this, [this](const std::exception_ptr& failure) {
                                                               // A refusal brings back the old picture. After
                                                               // another kind of failure the uploaded one is left
                                                               // in place.
                                                               if (GrpcClientException::IsRefusal(failure))
                                                                   RestoreProfilePicture().Forget();
                                                           }}));
}

// Uses the outfit held by the user model, not the one on hom, which still carries the refused
// edit. The result is not checked, so a failed upload is not tried again here.
Task<> DressupScene::RestoreProfilePicture()
{
    // The refused outfit's picture went up before the call: others are shown the outfit still worn again.
    const auto worn = UserModel().Fashions().Coordinates();
    if (worn.empty() || !worn.front())
        co_return;
    co_await UploadHomThumbnail(*worn.front(), ::image_upload_enum::PROFILE_HOM, false);
}

void DressupScene::CompleteDressup()
{
    // Skipped while the stage is moving the avatar to a new framing, as the one-shot would cut
    // into the animation that PlayFraming started.
    if (!mainLayer || !mainLayer->AnimationPlaying())
        hom->PlayAnimationOneShot(Diz::AnimationTypeExtend::Idle1);
    LayerHandler().AddToast(ToastType::Check, Localize("着せ替えが完了しました"));
    if (completeEffect && hom->GetHom())
        EffectPlayer::PlayOneShot(*completeEffect, CompleteEffectState, CompleteEffectPosition,
                                  Ref<Node>(&hom->GetHom()->RootObject()), 0, {}, EffectPlayer::Place::Local);
}

// Yes hands closeAction to ApplyFashion, so the scene is left only after the outfit has been
// accepted; a failure keeps the player here with the edit. No leaves at once and drops the edit.
// Another answer does neither.
Task<> DressupScene::OpenCloseConfirmPopup(Callback<> closeAction)
{
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupAllButtons(Localize("現在のコーデを保存しますか？"),
                           {this, [this, closeAction](PopupLayer::ButtonType button) {
                                if (button == PopupLayer::ButtonType::Yes)
                                    ApplyFashion(closeAction).Forget();
                                else if (button == PopupLayer::ButtonType::No)
                                    closeAction();
                            }});
}

// Asks only when there is something to lose; an unchanged outfit closes straight away.
void DressupScene::OnClickClose()
{
    if (!model || !hom)
        return;
    if (!model->IsChanged(*hom)) {
        CloseAction();
        return;
    }
    OpenCloseConfirmPopup({this, [this] { CloseAction(); }}).Forget();
}

void DressupScene::OnClickChange()
{
    if (!model || !hom)
        return;
    if (!model->IsChanged(*hom)) {
        ChangeDressupScene();
        return;
    }
    OpenCloseConfirmPopup({this, [this] { ChangeDressupScene(); }}).Forget();
}

// Hands on the uid and the park data when they are present, so the next dressing scene can still
// find the way back to the park.
void DressupScene::ChangeDressupScene()
{
    UserModel().Operator().ResetNewItems(::item_enum::fashion);
    SceneArguments arguments;
    if (pomletUid)
        arguments.Add({"pomletuid", *pomletUid});
    if (parkReturn)
        arguments.Add({std::string(Park::ParkDressupDataKey), *parkReturn});
    SceneHandler().LoadScene(SceneType::DressupPomlet, std::move(arguments));
}

void DressupScene::OnBack()
{
    OnClickClose();
}

// The park comes before the tutorial: with parkReturn set, the tutorial flag is not looked at.
// With neither, the player goes to the Pot scene.
void DressupScene::CloseAction()
{
    UserModel().Operator().ResetNewItems(::item_enum::fashion);
    if (parkReturn)
        Park::ReturnToParkRoom(SceneHandler(), *parkReturn, pomletUid.value_or(std::string()));
    else if (tutorialMode)
        SceneHandler().LoadScene(SceneType::TutorialPot, {{"fromdressup", true}});
    else
        SceneHandler().LoadScene(SceneType::Pot);
}

} // namespace Verant::Pomlet
