/*
 * Runs the scene in which one creature is dressed: Load reads the arguments and makes the
 * equipment handler, and LoadScreens then builds the stage, the creature, the closet, the footer
 * and the header, in an order their callbacks rely on. Edits to the worn items go through
 * UpdateTaskAsync and change the DressupPomlet alone, which keeps its own undo history. The server
 * hears of them in SaveFashion, after a new picture has been uploaded. Switching and leaving go
 * through ConfirmIfChanged, which hands its follow-up on to the save when the player agrees to
 * one. The members pomlet and pomletUid name the creature on the stage and are replaced together
 * in CreatePomlet.
 */
#include "app/dressup/pomlet/DressupPomletScene.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/creatures/IslandPomlet.h"
#include "app/debug/DebugDialog.h"
#include "app/dressup/DressupMainHeader.h"
#include "app/dressup/closet/DressupClosetLayer.h"
#include "app/dressup/pomlet/DressupPomlet.h"
#include "app/dressup/pomlet/DressupPomletMainLayer.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/island/IslandMusic.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/items/UserItemData.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/network/GrpcClientException.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/items/ItemPopupLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include "common/common_pomlet.pb.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "island/visitor.pb.h"
#include "master/item_master.pb.h"

#include <memory>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupPomletScene);

namespace {

/// The developer's window of the scene, below the header, in the screen's pixels.
constexpr Vec2 DebugDialogPosition{375, 1100};
// The same keys add the entries in OpenMainDebugDialog and remove them in CloseDebugDialog, so a
// change has to reach both.
constexpr const char* CheckThumbKey = "CheckThumb";
constexpr const char* DebugSeparateKeys[] = {"ds_s1", "ds_s2"};

namespace Fashion = PomletFashionExtension;

constexpr std::string_view NotEnoughMessage = "所持数が足りません";

// Starts from white and copies over as many colors as both sides have. Two colors fill the first
// two slots and leave the third white; colors beyond the last slot are ignored.
BodyColors ToBodyColors(const std::vector<Color>& colors)
{
    BodyColors body{Color::White(), Color::White(), Color::White()};
    for (std::size_t index = 0; index < body.size() && index < colors.size(); ++index)
        body[index] = colors[index];
    return body;
}

// Used both for the rig in CreatePomlet and for the stage in UpdatePomlet, so that the two work
// from the same size.
float SizeScale(const PomletProperty& property)
{
    return IslandPomlet::SizeInfoToScale(property.SizeInfo().size());
}

} // namespace

// The arguments are read before LoadScreens, as the footer is set up differently when the player
// came from the park, and the equipment handler is made before it, as the creature, the closet and
// the footer ask it for their data.
Task<> DressupPomletScene::Load(SceneArguments args)
{
    co_await DressupSceneBase::Load(args);
    co_await ReloadAsync(ReloadAssets::No, ReloadMaster::No);
    PlayIslandItemBgm(SoundHandler(), Master().Item(), UserModel().Pot(), skinDefine.Get());
    std::string requestedUid = args.Get<std::string>("pomletuid");
    visitParam = args.Get<Ref<const ::island::VisitorHomeReply>>("visitparam");
    parkReturn = args.TryGet<Park::ParkDressupData>(Park::ParkDressupDataKey);

    BindDisplayItems();

    pomletEquipmentHandler = PomletEquipmentHandler::ForApplication(Provider(), debugMode);
    try {
        co_await pomletEquipmentHandler->RemoveNewItemFlagsAsync();
    } catch (const std::exception& error) {
        // Only the new marks stay; the dressing goes on.
        Log::Warning("The new marks of creature items could not be cleared: {0}", error.what());
    }

    // A missing uid and one the handler does not know both fall back to the main creature. Without
    // a main one either, the uid stays as it is, LoadScreens finds no property, and the scene
    // opens with an empty stage.
    if (requestedUid.empty() || !pomletEquipmentHandler->GetPomletProperty(requestedUid))
        if (const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty())
            requestedUid = main->PomletUid();
    co_await LoadScreens(std::move(requestedUid), LocalData().GetBool(LocalSaveKey::ShowNewItemBadge, true));
}

// The closet is opened before the footer handler is made, because ChangeCategory drops changes
// while closetLayer is null. The footer handler exists before the header, whose callback uses it.
Task<> DressupPomletScene::LoadScreens(std::string requestedUid, bool showNewItemBadge)
{
    mainLayer =
        co_await LayerHandler().AddLayerAsync<DressupPomletMainLayer>(LayerType::Back, SubLayerType::DressupPomletMain);
    mainLayer->Setup(sceneCamera);
    mainLayer->OnSelectPomlet.Connect(this, [this] { OnFlipPomlet(); });

    // CreatePomlet calls SubscribeModel itself, but at this point there is no footer handler yet
    // and that call returns early. The later call in this method makes up for it.
    if (const Ref<PomletProperty> property = pomletEquipmentHandler->GetPomletProperty(requestedUid)) {
        co_await CreatePomlet(property);
        mainLayer->UpdatePomlet(pomlet, SizeScale(*property));
    }

    // The label shows the pair from GetHaveCount, free pieces first and the stock second: one free
    // out of three reads "1/3".
    co_await OpenCloset(
        {.cellLabel = [](Dressup::HaveCount count) { return Format("{0}/{1}", count.first, count.second); }});

    footerHandler = Make<DressupPomletFooterHandler>(
        LayerHandler(),
        Callback<void(DressupSideMenu::ButtonType, bool)>{
            this, [this](DressupSideMenu::ButtonType button, bool on) { OnButtonSideMenu(button, on); }},
        [this](MainCategory category) { return ExistsNewItem(UserModel().Operator(), category); }, showNewItemBadge);
    // Subscribed before SetupAsync, so that a category announced during the setup also reaches
    // ChangeCategory.
    disposables.Add(footerHandler->CategoryObservable().Subscribe(
        this, [this](const DressupPomletFooterHandler::CategoryChange& change) { ChangeCategory(change); }));

    co_await OpenHeader({this, [this] { footerHandler->ReturnCategory(); }});

    // Uses pomletUid rather than requestedUid: it is set once a rig has been made, so the footer
    // is told of the creature that really stands on the stage, or gets an empty uid when there is
    // none.
    co_await footerHandler->SetupAsync(
        MainCategory::WEARING, ::item_type_enum::ITEM_TYPE_NONE, pomletEquipmentHandler->IslandPomletList(),
        {this, [this](Ref<PomletProperty> property) { OnSelectPomlet(std::move(property), true); }},
        {this, [this] { OpenPomletStorage(); }}, pomletUid);
    // Applying from the footer saves and stays in the scene, so there is no follow-up to pass on.
    footerHandler->SetOnApply({this, [this] { ApplyFashion({}); }});
    // From the park the creature dressed is the one beside the avatar there, and the way on is the avatar's dressing.
    footerHandler->ActiveChange(parkReturn.has_value());
    footerHandler->ActivePomletChangePanel(!parkReturn);
    // Now that both the creature and the footer handler exist, the undo and reset buttons can
    // follow the creature's state.
    SubscribeModel();

    const auto ticker = co_await LayerHandler().GetGlobalTelopBarAsync();
    ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Common);
}

// Neither window is awaited, so opening the scene does not wait for the developer's tools.
void DressupPomletScene::Open()
{
    OpenDebugFilter().Forget();
    OpenMainDebugDialog().Forget();
}

Task<> DressupPomletScene::OpenDebugFilter()
{
    co_await DressupSceneBase::OpenDebugFilter(
        ::item_enum::pomlet_fashion,
        {this, [this](const std::string& key) {
             pomletEquipmentHandler->UpdateFilterParameter({key});
             // The filter may change before the footer or the closet is there. The list of worn
             // items is left as it is; the other tabs are filled again under the new filter.
             if (footerHandler && closetLayer && footerHandler->CurrentMainCategory() != MainCategory::WEARING)
                 closetLayer->UpdateList(pomletEquipmentHandler->GetDisplayItems(footerHandler->CurrentMainCategory(),
                                                                                 ::item_type_enum::POMLET_ACCESSORY),
                                         0);
         }});
}

Task<> DressupPomletScene::OpenMainDebugDialog()
{
    if (!debugMode)
        co_return;
    mainDebug =
        co_await DebugDialog::Open(LayerHandler(), this, std::string(T::_("ポムレットきせかえ")), DebugDialogPosition);
    // Opening may yield no window, and mainDebug then stays null, which OpenCheckThumbDialog and
    // CloseDebugDialog both check.
    if (!mainDebug)
        co_return;
    mainDebug->AddSeparate(DebugSeparateKeys[0]);
    mainDebug->AddButton(CheckThumbKey, std::string(T::_("サムネチェック")),
                         {this, [this] { OpenCheckThumbDialog().Forget(); }});
    mainDebug->AddSeparate(DebugSeparateKeys[1]);
}

Task<> DressupPomletScene::OpenCheckThumbDialog()
{
    if (thumbDebug || !mainDebug)
        co_return;
    thumbDebug = co_await mainDebug->CreateNewDialog(std::string(T::_("サムネチェック")));
    if (!thumbDebug)
        co_return;
    // The toggles write straight to the members that OpenItemDebugDialog reads, so a switch counts
    // from the next tap on an item.
    thumbDebug
        ->AddToggle("Popup", "PopupMode", debugItemPopupMode, {this, [this](bool on) { debugItemPopupMode = on; }})
        .AddToggle("Detail", "DetailMode", debugItemDetailMode, {this, [this](bool on) { debugItemDetailMode = on; }});
}

// The popup is looked at first, so it wins when both toggles are on. True tells SelectItem that
// the tap is used up and the item must not be put on.
bool DressupPomletScene::OpenItemDebugDialog(const ItemRow& row)
{
    if (debugItemPopupMode) {
        AddDebugItemPopup(row).Forget();
        return true;
    }
    if (debugItemDetailMode) {
        AddDebugItemDetail(row).Forget();
        return true;
    }
    return false;
}

// Takes the row by value because the coroutine outlives its caller: OpenItemDebugDialog forgets
// the task and returns, and a reference could dangle after the first await.
Task<> DressupPomletScene::AddDebugItemPopup(ItemRow row)
{
    const Ref<ItemPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<ItemPopupLayer>(LayerType::Front, SubLayerType::ItemPopupLayer);
    popup->Setup("test", {}, UserItemData{.Master = row, .Amount = 1, .IsNew = false}, &SoundHandler(), {});
}

Task<> DressupPomletScene::AddDebugItemDetail(ItemRow row)
{
    // Counted before the row is moved into the layer's data further down. A null row gives -1
    // instead of being dereferenced.
    const int stock = row ? UserModel().Own().HavingCount(row->id()) : -1;
    const Ref<ItemDetailLayer> detail =
        co_await LayerHandler().AddLayerAsync<ItemDetailLayer>(LayerType::Middle, SubLayerType::ItemDetail);
    detail->Setup({.ItemMaster = std::move(row), .Stock = stock}, false, false, {}, false);
    detail->ItemLockButtonDisable({});
}

// Removes this scene's own entries before closing the window. Clearing both references makes a
// second call harmless for them and lets the windows be opened anew.
void DressupPomletScene::CloseDebugDialog()
{
    if (mainDebug) {
        mainDebug->RemoveKey({DebugSeparateKeys[0], DebugSeparateKeys[1], CheckThumbKey});
        mainDebug->Close();
    }
    if (thumbDebug)
        thumbDebug->Close();
    mainDebug = nullptr;
    thumbDebug = nullptr;
    CloseDebugFilter();
}

// Subscriptions go first, so that no notice reaches a footer or creature that is being taken down;
// disposables also holds the listeners of a save under way. The creature is disposed of before the
// layers are cleared, and the base class is unloaded last.
Task<> DressupPomletScene::Unload()
{
    disposables.Clear();
    CloseDebugDialog();
    modelSubscriptions.Clear();
    UnbindDisplayItems();
    if (footerHandler)
        co_await footerHandler->DisposeAsync();
    if (pomlet)
        pomlet->Dispose();
    // Methods such as UpdateItem and IsEquipped take a null pomlet to mean that no creature is
    // there, so a disposed one must not stay in the member.
    pomlet = nullptr;
    if (pomletEquipmentHandler)
        co_await pomletEquipmentHandler->Unload();
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
    co_await DressupSceneBase::Unload();
}

// Turns between the two front directions; from a direction other than LEFT_DOWN the creature ends
// up facing LEFT_DOWN.
void DressupPomletScene::OnFlipPomlet()
{
    if (pomlet)
        pomlet->SetDirection(pomlet->GetDirection() == AvatarDef::Direction::LEFT_DOWN
                                 ? AvatarDef::Direction::RIGHT_DOWN
                                 : AvatarDef::Direction::LEFT_DOWN);
}

// The subscriptions belong to one DressupPomlet, so this has to run again after each replacement.
// The old ones are cleared first, or the footer would keep listening to the former creature.
void DressupPomletScene::SubscribeModel()
{
    modelSubscriptions.Clear();
    if (!pomlet || !footerHandler)
        return;
    modelSubscriptions.Add(
        pomlet->UndoCountNotice().Subscribe(this, [this](int count) { footerHandler->EnableUndo(count > 0); }));
    modelSubscriptions.Add(
        pomlet->EmptyFashionNotice().Subscribe(this, [this](bool empty) { footerHandler->EnableReset(!empty); }));
    // Asks for the current state at once, so that the undo and reset buttons fit this creature
    // before its first edit.
    pomlet->NotifyStatus();
}

void DressupPomletScene::ChangeCategory(const DressupPomletFooterHandler::CategoryChange& change)
{
    // Both pairs hold the former value first and the new one second.
    const auto [previousMain, main] = change.main;
    const auto [previousType, type] = change.detail;
    // A notice that changes neither the main tab nor the type is dropped, which spares the closet
    // a needless refill and keeps the item name shown.
    if (!closetLayer || (previousMain == main && previousType == type))
        return;
    closetLayer->UpdateItemName(Localize("アイテム名が入ります"));
    if (previousMain != main)
        ChangeMainCategory(main);
    // A creature's closet has no sub tabs to slide between.
    ChangeDetailCategory(main, type, 0);
    if (mainHeader)
        mainHeader->SwitchButton(main == MainCategory::COORDBOOK);
}

// WEARING has its own mode; the other tabs return to lastSelectType, which starts as Select. So
// WEARING, then another tab, gives Wearing, then Select. SwitchPomlet reads the result to decide
// between a new list and a mere refresh.
void DressupPomletScene::ChangeMainCategory(MainCategory main)
{
    currentSelectType = main == MainCategory::WEARING ? SelectType::Wearing : lastSelectType;
    if (currentSelectType != SelectType::Wearing)
        lastSelectType = currentSelectType;
}

// The WEARING tab is filled from what the creature has on at this moment, unsaved edits included,
// and is empty without a creature. The other tabs are filled from the equipment handler by
// category and type.
void DressupPomletScene::ChangeDetailCategory(MainCategory main, Dressup::ItemType type, int direction)
{
    if (main == MainCategory::WEARING)
        closetLayer->UpdateList(
            pomlet ? pomletEquipmentHandler->GetWearingDisplayItems(Fashion::ToIds(pomlet->WearingItems()))
                   : std::vector<Dressup::DisplayItem>{},
            direction, false, DressupClosetLayout::Empty::NothingWorn);
    else
        closetLayer->UpdateList(pomletEquipmentHandler->GetDisplayItems(main, type), direction);
    closetLayer->SetContentY(main);
}

// The creature

Task<> DressupPomletScene::CreatePomlet(Ref<PomletProperty> property)
{
    // Choosing the creature already on the stage does nothing, so its unsaved edits and its undo
    // history survive. The same uid with no creature there still builds one.
    if (!property || (property->PomletUid() == pomletUid && pomlet))
        co_return;
    ::google::protobuf::RepeatedPtrField<::common::PomletWearingItem> worn;
    for (const auto& entry : property->WearingItems())
        *worn.Add() = entry;
    // The new rig is made before the old one goes, so that nothing ever points at a destroyed one.
    const Ref<Verant::Pomlet::Pomlet> rig = co_await PomletCreator::CreateAsync(property->PomletId(), worn, nullptr);
    // A failed rig leaves pomlet and pomletUid untouched, so the former creature stays and can
    // still be dressed.
    if (!rig) {
        LayerHandler().AddToast(Localize("ポムレットを表示できませんでした"));
        co_return;
    }
    rig->SetColor(ToBodyColors(property->Colors()));
    rig->SetScale(SizeScale(*property));
    if (pomlet)
        pomlet->Dispose();
    pomlet = Make<DressupPomlet>(rig, property->WearingItems());
    pomlet->PlayAnimation(PomletAnimationType::Idle, 0, true);
    // No await stands between the new pomlet and its uid, so other code does not get to see the
    // one without the other. The handler's counts and comparisons take both and would mix two
    // creatures up.
    pomletUid = property->PomletUid();
    // The former subscriptions were bound to the creature just disposed of.
    SubscribeModel();
}

// Gives an empty name when the handler does not know pomletUid, as when no creature could be made.
std::string DressupPomletScene::PomletName() const
{
    const Ref<PomletProperty> property = pomletEquipmentHandler->GetPomletProperty(pomletUid);
    return property ? OthersText(property->Name()) : std::string();
}

// With confirm false the switch starts at once, for a caller that has already asked, as
// OpenPomletStorage does. The property is captured by value because the callback may run long
// after this call, once a popup is answered or a save has finished.
void DressupPomletScene::OnSelectPomlet(Ref<PomletProperty> property, bool confirm)
{
    if (!property)
        return;
    // Switching counts as an edit: it shares the flag with putting on, undo and reset, so the
    // creature is not replaced in the middle of one of them. A switch asked for while an edit runs
    // is dropped.
    const Callback<> switchPomlet{
        this,
        [this, property] { UpdateTaskAsync({this, [this, property] { return SwitchPomlet(property); }}).Forget(); }};
    if (!confirm) {
        switchPomlet();
        return;
    }
    ConfirmIfChanged(
        Localize("{0} の着せ替えが未保存です。\n保存して他のポムレットの着せ替えを行いますか？", PomletName()),
        switchPomlet);
}

Task<> DressupPomletScene::SwitchPomlet(Ref<PomletProperty> property)
{
    co_await CreatePomlet(property);
    if (!pomlet || !mainLayer)
        co_return;
    mainLayer->UpdatePomlet(pomlet, SizeScale(*property));
    // Frames whatever pomletUid names after CreatePomlet: the new creature, or the former one if
    // the new rig could not be made.
    MarkDressedPomlet();
    if (!closetLayer)
        co_return;
    // The item named last was on the other creature.
    closetLayer->UpdateItemName(Localize("アイテム名が入ります"));
    // The rows of the WEARING tab are the creature's own items, so they have to be built anew. The
    // other tabs keep their rows and need just their marks and counts refreshed.
    if (currentSelectType == SelectType::Wearing)
        closetLayer->UpdateList(pomletEquipmentHandler->GetWearingDisplayItems(Fashion::ToIds(pomlet->WearingItems())),
                                0, false, DressupClosetLayout::Empty::NothingWorn);
    else
        closetLayer->UpdateSelect();
}

// The question about unsaved changes comes before the storage opens, which is why the creature
// picked there is passed on with confirm false. The uid handed over is that of the creature now on
// the stage.
void DressupPomletScene::OpenPomletStorage()
{
    ConfirmIfChanged(
        Localize("{0} の着せ替えが未保存です。\n保存して他のポムレットの着せ替えを行いますか？", PomletName()),
        {this, [this] {
             pomletEquipmentHandler->OpenPomletStorage({this,
                                                        [this](Ref<PomletProperty> property) {
                                                            footerHandler->OnSelectPomletInStorage();
                                                            OnSelectPomlet(std::move(property), false);
                                                        }},
                                                       pomletUid);
         }});
}

// Items, undo and reset

void DressupPomletScene::SelectItem(const std::string& id)
{
    // UpdateTaskAsync would drop the edit anyway, but the check here also keeps the item name from
    // changing for a tap that has no effect.
    if (updateTaskRunning || !pomlet)
        return;
    const ItemRow row = Master().Item().GetOrDefault(id);
    if (!row)
        return;
    // While the developer checks thumbnails, a tap shows the item instead of putting it on.
    if (debugMode && OpenItemDebugDialog(row))
        return;
    // The name is set before the edit runs, so it shows the tapped item even when UpdateItem then
    // turns it down.
    closetLayer->UpdateItemName(row->name());
    UpdateFashionItem(row).Forget();
}

// The closet is refreshed whatever came of the edit, since UpdateItem may have changed the worn
// list or left it alone. It is checked again because the scene may have moved on during the await.
Task<> DressupPomletScene::UpdateFashionItem(ItemRow row)
{
    co_await UpdateTaskAsync({this, [this, row] { return UpdateItem(row); }});
    if (closetLayer)
        closetLayer->UpdateSelect();
}

Task<> DressupPomletScene::UpdateTaskAsync(Callback<Task<>()> edit)
{
    if (updateTaskRunning)
        co_return;
    // The guard lives in the coroutine's frame across the await, so the flag stays raised until
    // the edit has ended, even if it ends with an exception.
    const auto running = RaiseFlag(updateTaskRunning);
    co_await edit();
}

Task<> DressupPomletScene::UpdateItem(ItemRow row)
{
    if (!pomlet)
        co_return;
    // An item already worn skips the stock checks, as the same tap then takes it off.
    if (!pomlet->IsEquipped(row->id())) {
        // What this creature wears is not counted, as taking it off is always possible.
        const auto [free, stock] = pomletEquipmentHandler->CalcHaveCount(row->id(), pomletUid, nullptr);
        // The stock is checked before the free count, since with none owned nothing is free
        // either, and the popup would offer to take an item from creatures that cannot have it.
        // With two owned and both on other creatures, stock is 2 and free is 0, so the popup
        // opens.
        if (stock <= 0) {
            LayerHandler().AddToast(Localize(NotEnoughMessage));
            co_return;
        }
        if (free <= 0) {
            OpenTakeOffItemPopup(row->id()).Forget();
            co_return;
        }
    }
    // The history entry has to be made before the edit, as it holds the outfit to go back to.
    pomlet->PushHistory();
    // A reference of its own keeps the creature alive during the await, in which Unload may clear
    // the member, and makes sure the history is popped on the creature it was pushed on.
    const Ref<DressupPomlet> edited = pomlet;
    const std::string message = co_await edited->UpdateItem(row);
    if (message.empty())
        co_return;
    // A message means the edit was turned down. Its history entry is removed, or the next undo
    // would seem to do nothing.
    edited->PopHistory();
    edited->PlayAnimationOneShot(PomletAnimationType::Idle);
    LayerHandler().AddToast(message);
}

// Agreeing opens the handler's own screen for taking the item off. The tapped item is not put on
// afterwards: the closet shows the new counts, and another tap goes through UpdateItem again.
Task<> DressupPomletScene::OpenTakeOffItemPopup(std::string itemId)
{
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(Localize("他のポムレットが着用中のアイテムです。<br>他のポムレットからアイテムを外しますか？"),
                       {this, [this, itemId](bool yes) {
                            if (!yes)
                                return;
                            pomletEquipmentHandler->OpenPomletTakeOffItem(
                                itemId,
                                {this,
                                 [this](bool changed) {
                                     if (!changed)
                                         return;
                                     if (closetLayer)
                                         closetLayer->UpdateSelect();
                                     footerHandler->RefreshPomletChangePanelButtons();
                                     LayerHandler().AddToast(ToastType::Check, Localize("アイテムを外しました"));
                                 }},
                                LayerType::Middle);
                        }});
}

// Change is handled before the running check, so an edit under way does not block it, while undo
// and reset are ignored until the edit ends.
void DressupPomletScene::OnButtonSideMenu(DressupSideMenu::ButtonType button, bool)
{
    if (button == DressupSideMenu::ButtonType::Change) {
        OnClickChange();
        return;
    }
    if (updateTaskRunning)
        return;
    if (button == DressupSideMenu::ButtonType::Undo)
        UpdateTaskAsync({this, [this] { return UndoCoordinate(); }}).Forget();
    else if (button == DressupSideMenu::ButtonType::Reset)
        UpdateTaskAsync({this, [this] { return ResetCoordinate(); }}).Forget();
}

// No entry is pushed here, so repeated undos walk further back, one outfit at a time, until the
// history is empty.
Task<> DressupPomletScene::UndoCoordinate()
{
    if (!pomlet)
        co_return;
    std::optional<DressupPomlet::WornList> entry = pomlet->PopHistory();
    if (!entry)
        co_return;
    bool dropped = false;
    // An item in the old outfit may no longer be free. What the creature still wears is kept
    // without counting. If the entry holds A and B, A is still on, and B is off with 0 free, then
    // A stays, B is dropped, and the toast tells the player.
    for (const std::string& id : Fashion::ToIds(*entry)) {
        if (pomlet->IsEquipped(id) || pomletEquipmentHandler->CalcHaveCount(id, pomletUid, nullptr).first >= 1)
            continue;
        Fashion::TakeOff(*entry, id);
        dropped = true;
    }
    co_await pomlet->UpdateCoordinate(std::move(*entry));
    if (dropped)
        LayerHandler().AddToast(Localize("所持数が足りないアイテムは反映できませんでした"));
    if (closetLayer)
        closetLayer->UpdateSelect();
}

// A reset is an edit like the others: it puts on an empty list and can be undone. If it is turned
// down with a message, the entry pushed for it is removed again.
Task<> DressupPomletScene::ResetCoordinate()
{
    if (!pomlet)
        co_return;
    pomlet->PushHistory();
    const Ref<DressupPomlet> edited = pomlet;
    if (!(co_await edited->UpdateCoordinate({})).empty())
        edited->PopHistory();
    if (closetLayer)
        closetLayer->UpdateSelect();
}

// Passes the creature on the stage to the handler, where UpdateItem and UndoCoordinate pass null.
// Before Load has made the handler the answer is 0 free of 0.
Dressup::HaveCount DressupPomletScene::GetHaveCount(const std::string& id) const
{
    return pomletEquipmentHandler ? pomletEquipmentHandler->CalcHaveCount(id, pomletUid, pomlet.Get())
                                  : Dressup::HaveCount{0, 0};
}

// An id that the item master does not know counts as not worn, whatever the creature's list says.
bool DressupPomletScene::IsEquipped(const std::string& id) const
{
    return pomlet && Master().Item().GetOrDefault(id) && pomlet->IsEquipped(id);
}

// Saving and leaving

void DressupPomletScene::ConfirmIfChanged(std::string message, Callback<> followUp)
{
    // With no creature or nothing unsaved the follow-up runs at once, within this call; otherwise
    // it waits for the player's answer.
    if (!pomlet || !pomletEquipmentHandler->IsChanged(*pomlet, pomletUid)) {
        followUp();
        return;
    }
    OpenConfirmPopup(std::move(message), std::move(followUp)).Forget();
}

// Yes saves and then follows up, No follows up with the edits given up, and Close does neither, so
// the player stays with the creature as it is.
Task<> DressupPomletScene::OpenConfirmPopup(std::string message, Callback<> followUp)
{
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    // Shared because both callbacks outlive this coroutine: the button sets the value and the
    // close action reads it later.
    const auto chosen = std::make_shared<bool>(false);
    popup->SetupAllButtons(message, {this, [this, followUp, chosen](PopupLayer::ButtonType button) {
                                         *chosen = button != PopupLayer::ButtonType::Close;
                                         if (button == PopupLayer::ButtonType::Yes)
                                             ApplyFashion(followUp);
                                         else if (button == PopupLayer::ButtonType::No)
                                             followUp();
                                     }});
    // Closed without a choice, also by the back key: the panel framed the creature tapped, but the one dressed stays.
    popup->OnCloseAction({this, [this, chosen] {
                              if (!*chosen)
                                  MarkDressedPomlet();
                          }});
}

// With nothing to save, the toast and the follow-up still come, so the caller need not tell the
// two cases apart. When a save is needed they wait for its success, and a failed one runs neither.
void DressupPomletScene::ApplyFashion(Callback<> followUp)
{
    const Callback<> complete{this, [this, followUp] {
                                  LayerHandler().AddToast(ToastType::Check, Localize("着せ替えが完了しました"));
                                  followUp();
                              }};
    if (pomlet && pomletEquipmentHandler->IsChanged(*pomlet, pomletUid))
        SaveFashion(complete).Forget();
    else
        complete();
}

Task<> DressupPomletScene::SaveFashion(Callback<> followUp)
{
    const Ref<PomletProperty> property = pomletEquipmentHandler->GetPomletProperty(pomletUid);
    if (!property || !pomlet)
        co_return;
    // The creature and its uid are held locally across the awaits, so the picture, the request and
    // a possible restore all concern the same creature.
    const Ref<DressupPomlet> edited = pomlet;
    const std::string uid = pomletUid;
    auto loading = co_await LayerHandler().HoldLoading();
    std::string url;
    {
        // The inner scope disposes of the creator before the request is sent.
        const auto creator = MakeThumbnailCreator();
        const auto disposer = creator->DisposeOnExit();
        try {
            url = co_await creator->CreateAndUploadPomletThumbnail(uid, property->PomletId(), property->Colors(),
                                                                   Fashion::ToIds(edited->WearingItems()), {});
        } catch (const std::exception& error) {
            // The exception goes no further than the log: url stays empty, and the check below
            // treats a throw and an empty result alike.
            Log::Warning("The creature's picture could not be uploaded: {0}", error.what());
        }
    }
    if (url.empty()) {
        // The loading is let go before the error is shown and awaited, so that it is not held
        // while the player reads the message. The follow-up is not run, so a switch or an exit
        // that began with this save stops here.
        loading = {};
        co_await ShowSaveFailure();
        co_return;
    }
    // The change panel shows the new picture at once, as the server will from now on.
    property->SetImageUrl(property->ImageUrl().empty() ? url : property->ImageUrl(), url);
    // The edit stays in the scene when the call fails: the network handler has shown why.
    auto held = std::make_shared<Hold>(std::move(loading));
    // Either listener may end the save, so both share the hold on the loading and let it go by
    // assigning an empty one. The success listener does so before the follow-up, which may switch
    // creatures or leave the scene.
    disposables.Add(pomletEquipmentHandler->ApplyFashion(uid, *edited)
                        .Listen({this,
                                 [this, followUp, held](const Unit&) {
                                     if (closetLayer)
                                         closetLayer->UpdateSelect();
                                     if (footerHandler)
                                         footerHandler->RefreshPomletChangePanelButtons();
                                     *held = {};
                                     followUp();
                                 }},
                                {this, [this, held, uid](const std::exception_ptr& failure) {
                                     *held = {};
                                     // A refusal alone leads to a restore; after any other failure
                                     // the picture already uploaded is left as it is.
                                     if (GrpcClientException::IsRefusal(failure))
                                         RestorePomletPicture(uid).Forget();
                                 }}));
}

// The creator knows neither the uploader nor the image cache and reaches both through these
// callbacks. Its callers pair it with DisposeOnExit, so that it is disposed of on every way out,
// exceptions included.
Ref<ThumbnailCreator> DressupPomletScene::MakeThumbnailCreator()
{
    return Make<ThumbnailCreator>(nullptr,
                                  ThumbnailCreator::PomletUpload{this,
                                                                 [this](std::string png, std::string pomletUid) {
                                                                     return AwsUploader().UploadPomletThumbnail(
                                                                         std::move(png), std::move(pomletUid));
                                                                 }},
                                  ThumbnailCreator::RemoveCache{this, [this](const std::string& key) {
                                                                    AssetLoader().RawImage().RemoveCache(key);
                                                                }});
}

// Works from the property and not from the DressupPomlet, which still holds the refused edit. The
// uid is passed in because pomletUid may name another creature by the time the failure arrives.
Task<> DressupPomletScene::RestorePomletPicture(std::string uid)
{
    // The refused outfit's picture went up before the call: others are shown the creature as it is still dressed.
    const Ref<PomletProperty> property = pomletEquipmentHandler->GetPomletProperty(uid);
    if (!property)
        co_return;
    const auto creator = MakeThumbnailCreator();
    const auto disposer = creator->DisposeOnExit();
    co_await creator->CreateAndUploadPomletThumbnail(property);
}

void DressupPomletScene::MarkDressedPomlet()
{
    if (footerHandler)
        footerHandler->MarkPomlet(pomletUid);
}

// The player may have tapped another creature before the save. As the switch will not follow, the
// frame goes back to the one still being dressed.
Task<> DressupPomletScene::ShowSaveFailure()
{
    MarkDressedPomlet();
    co_await ShowUploadError();
}

// The back key takes this way too, through OnBack, so both ask about unsaved changes.
void DressupPomletScene::OnClickClose()
{
    ConfirmIfChanged(Localize("{0} の着せ替えが未保存です。\n保存しますか？", PomletName()),
                     {this, [this] { CloseAction(); }});
}

void DressupPomletScene::OnBack()
{
    OnClickClose();
}

void DressupPomletScene::OnClickChange()
{
    ConfirmIfChanged(Localize("{0} の着せ替えが未保存です。\n保存しますか？", PomletName()),
                     {this, [this] { ChangeDressupScene(); }});
}

// The new marks are cleared on the way out; ChangeDressupScene does the same, so both exits leave
// them cleared.
void DressupPomletScene::CloseAction()
{
    UserModel().Operator().ResetNewItems(::item_enum::pomlet_fashion);
    BackToPotScene();
}

// The park comes first, then the visited island, then the player's own. The park is given the uid
// of the creature dressed last, which may differ from the one the player came with.
void DressupPomletScene::BackToPotScene()
{
    if (parkReturn)
        Park::ReturnToParkRoom(SceneHandler(), *parkReturn, pomletUid);
    else if (visitParam)
        SceneHandler().LoadScene(SceneType::PotVisit, {{"visitparam", visitParam}});
    else
        SceneHandler().LoadScene(SceneType::Pot);
}

// Hands over the current creature under the key that Load reads here, and the park data if there
// is any, so that the way back to the park is not lost in the other dressing scene.
void DressupPomletScene::ChangeDressupScene()
{
    UserModel().Operator().ResetNewItems(::item_enum::pomlet_fashion);
    SceneArguments arguments{{"pomletuid", pomletUid}};
    if (parkReturn)
        arguments.Add({std::string(Park::ParkDressupDataKey), *parkReturn});
    SceneHandler().LoadScene(SceneType::Dressup, std::move(arguments));
}

} // namespace Verant::Pomlet
