/*
 * Drives the button rows of the try-on screen and its cycle of background colours. A row's Init
 * keeps weak handles to the stage and the proxy, binds its taps, then gives the stage a delegate
 * that switches the buttons on and off. A tap on undo or reset starts a task that waits for the
 * stage to change and then goes through the proxy, so that the list's marks are worked out again.
 * Refresh sets which figures stand on the stage when a row comes up. The creature's row reuses the
 * avatar's row and redirects it through virtual methods.
 */
#include "app/derovershop/DeroverShopTryButtons.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/derovershop/DeroverShopIslandController.h"
#include "app/derovershop/DeroverShopTryLayer.h"
#include "app/dressup/DressupHom.h"
#include "app/dressup/pomlet/DressupPomletChangePanel.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/shop/ShopStageScene.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

#include "enum/gacha_enum.pb.h"
#include "fashion/fashion.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopTryUndoButton);
REGISTER_COMPONENT(DeroverShopTryHomButtonController);
REGISTER_COMPONENT(DeroverShopTryPomletButtonController);
REGISTER_COMPONENT(DeroverShopTryIslandButtonController);
REGISTER_COMPONENT(DeroverShopTryBgColorController);

namespace {

// Ends the undo, reset and creature-change tasks below: the proxy has the list work out its
// selection marks again. The handle is weak, so a task that finishes after the proxy has gone does
// nothing here.
void OnUndoOrReset(const Weak<DeroverShopTryProxy>& proxy)
{
    if (const Ref<DeroverShopTryProxy> parts = proxy.Lock())
        parts->OnUndoOrReset();
}

} // namespace

// The undo and reset buttons

void DeroverShopTryUndoButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    // Optional, unlike the fields of the rows below, which is why each use of a button in this
    // class tests it first.
    OPTIONAL_FIELDS(undoButton, undoButtonDisableObject, resetButton, resetButtonDisableObject);
}

void DeroverShopTryUndoButton::Init(Callback<> undo, Callback<> reset)
{
    onUndo = std::move(undo);
    onReset = std::move(reset);
    // The callback is tested at the tap, not here, so a row may bind a button with nothing behind
    // it. The island's row does so for reset.
    if (undoButton)
        undoButton->SetOnClick(this, [this] {
            if (onUndo)
                onUndo();
        });
    if (resetButton)
        resetButton->SetOnClick(this, [this] {
            if (onReset)
                onReset();
        });
    SetEnableUndo(false);
    SetEnableReset(false);
}

void DeroverShopTryUndoButton::SetEnableUndo(bool enable)
{
    if (undoButton)
        SetSwitchedOn(*undoButton, enable, OffTap::Refused, undoButtonDisableObject.Get());
}

void DeroverShopTryUndoButton::SetEnableReset(bool enable)
{
    if (resetButton)
        SetSwitchedOn(*resetButton, enable, OffTap::Refused, resetButtonDisableObject.Get());
}

// The avatar's row

void DeroverShopTryHomButtonController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(undoButton);
}

void DeroverShopTryHomButtonController::Init(Weak<DeroverShopIslandController> island,
                                             Weak<DeroverShopTryProxy> tryProxy)
{
    islandController = std::move(island);
    proxy = std::move(tryProxy);
    // Binding comes first because it switches both buttons off; a state reported by the stage
    // before that would be lost. The call after it is virtual, so the creature's row listens to
    // its own controller although it runs this same Init.
    BindUndoButton();
    SetDelegateUndoEnable();
}

void DeroverShopTryHomButtonController::BindUndoButton()
{
    // Through the virtual calls, so that the creature's row undoes and resets the creature.
    undoButton->Init({this, [this] { OnClickUndo().Forget(); }}, {this, [this] { OnClickReset().Forget(); }});
}

// Hands over two callbacks, the first for undo and the second for reset. From then on the avatar's
// controller decides when the buttons can be used; the row itself does not look at the history.
void DeroverShopTryHomButtonController::SetDelegateUndoEnable()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        island->HomController()->SetDelegate({this, [this](bool enable) { undoButton->SetEnableUndo(enable); }},
                                             {this, [this](bool enable) { undoButton->SetEnableReset(enable); }});
}

void DeroverShopTryHomButtonController::Refresh()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock()) {
        // The argument of Hide says whether the figure is to be seen: true shows it and false
        // takes it away, just as ShowHom passes its isShow straight on. Here the avatar stays and
        // the creature goes.
        island->HomController()->Hide(true);
        island->PomletController()->Hide(false);
    }
}

Task<> DeroverShopTryHomButtonController::OnClickUndo()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        co_await island->HomController()->UndoCoorinate();
    // Reached only after the undo has finished, so the marks are read from the new outfit and not
    // from the old one.
    OnUndoOrReset(proxy);
}

Task<> DeroverShopTryHomButtonController::OnClickReset()
{
    // Without a stage or an avatar on it there is nothing to undress, and the task ends before it
    // touches the history or the marks.
    const Ref<DeroverShopIslandController> island = islandController.Lock();
    const Ref<DressupHom> hom = island ? Ref<DressupHom>(island->HomController()->GetHom()) : nullptr;
    if (!hom)
        co_return;
    // The state is saved before the clothes come off, since afterwards there would be no earlier
    // outfit to return to. A non-empty answer means the change was refused; the saved step is then
    // dropped, so that undo does not gain a step that changes nothing.
    hom->PushHistory();
    if (!(co_await hom->UpdateFashionCoordinate(DressupHom::ResetWearing())).empty())
        hom->PopHistory();
    // Runs after a refusal too, as does the update of the marks.
    if (const Ref<DeroverShopIslandController> stage = islandController.Lock())
        stage->HomController()->ResetOrderInLayer();
    OnUndoOrReset(proxy);
}

// The creature's row

void DeroverShopTryPomletButtonController::Describe(Fields& fields)
{
    DeroverShopTryHomButtonController::Describe(fields);
    FIELDS(panel);
}

void DeroverShopTryPomletButtonController::Init(const IUserModel& userModel, Weak<DeroverShopIslandController> island,
                                                Weak<DeroverShopTryProxy> tryProxy)
{
    // Both handles are moved away here, so the code below must use the members. The base Init also
    // binds the taps and the delegate, through this class's overrides.
    DeroverShopTryHomButtonController::Init(std::move(island), std::move(tryProxy));
    const PomletProperties pomlets = userModel.Account().IslandPomletPropertyList();
    // The first creature of the list counts as the one on the stage. With creatures A and B,
    // currentUid becomes A's uid; with an empty list or a null first entry it is the empty string.
    currentUid = pomlets.empty() || !pomlets.front() ? std::string() : pomlets.front()->PomletUid();
    panel->Setup(pomlets, {this, [this](Ref<PomletProperty> pomlet) { OnSelectPomlet(std::move(pomlet)).Forget(); }},
                 {this, [this] { OpenPomletStorage(); }}, currentUid);
    // The base Init left reset off. A creature may stand there with accessories on already, so the
    // button's first state is asked for directly.
    if (const Ref<DeroverShopIslandController> stage = islandController.Lock())
        undoButton->SetEnableReset(stage->PomletController()->IsEquipAnyItems());
}

void DeroverShopTryPomletButtonController::SetDelegateUndoEnable()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        island->PomletController()->SetDelegate({this, [this](bool enable) { undoButton->SetEnableUndo(enable); }},
                                                {this, [this](bool enable) { undoButton->SetEnableReset(enable); }});
}

void DeroverShopTryPomletButtonController::Refresh()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock()) {
        // The mirror image of the avatar's Refresh: false takes the avatar away and true shows the
        // creature.
        island->HomController()->Hide(false);
        island->PomletController()->Hide(true);
    }
}

Task<> DeroverShopTryPomletButtonController::OnClickUndo()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        co_await island->PomletController()->UndoCoordinate();
    OnUndoOrReset(proxy);
}

Task<> DeroverShopTryPomletButtonController::OnClickReset()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        co_await island->PomletController()->ResetCoordinate();
    OnUndoOrReset(proxy);
}

Task<> DeroverShopTryPomletButtonController::OnSelectPomlet(Ref<PomletProperty> pomlet)
{
    // Picking the creature that is on the stage already would build it again for nothing, so it is
    // turned away together with a null pick.
    if (!pomlet || pomlet->PomletUid() == currentUid)
        co_return;
    const Ref<DeroverShopIslandController> island = islandController.Lock();
    if (!island)
        co_return;
    // currentUid changes after this wait, not before it, so CurrentUid names the old creature
    // while the new one is being made.
    co_await island->CreatePomlet(pomlet);
    // Another creature's accessories: the marks follow the one that stands now.
    currentUid = pomlet->PomletUid();
    OnUndoOrReset(proxy);
}

void DeroverShopTryPomletButtonController::OpenPomletStorage()
{
    const Ref<DeroverShopIslandController> island = islandController.Lock();
    if (!island || !island->GetPomletEquipmentHandler())
        return;
    // The storage gets currentUid as well as the callback, so it is told which creature is on the
    // stage at the moment of opening.
    island->GetPomletEquipmentHandler()->OpenPomletStorage(
        {this, [this](Ref<PomletProperty> picked) { OnSelectPomletFromStorage(std::move(picked)); }}, currentUid);
}

void DeroverShopTryPomletButtonController::OnSelectPomletFromStorage(Ref<PomletProperty> pomlet)
{
    // The task is started and not waited for, so the panel marks its storage entry without waiting
    // for the creature to stand.
    OnSelectPomlet(std::move(pomlet)).Forget();
    panel->SelectedInStorage();
}

// The island's row

void DeroverShopTryIslandButtonController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(homVisibleToggle, homVisibleIcon, pomletVisibleToggle, pomletVisibleIcon, undoButton);
}

void DeroverShopTryIslandButtonController::Init(Weak<DeroverShopIslandController> island,
                                                Weak<DeroverShopTryProxy> tryProxy, bool hasPomlet)
{
    islandController = std::move(island);
    proxy = std::move(tryProxy);
    homVisibleToggle->OnValueChanged(this, [this](bool on) { ShowHom(on); });
    pomletVisibleToggle->OnValueChanged(this, [this](bool on) { ShowPomlet(on); });
    pomletVisibleToggle->GetNode().SetActive(hasPomlet);
    // The second callback is empty: this row undoes but has no reset, and its delegate below
    // reports on undo alone.
    undoButton->Init({this, [this] { OnClickUndo().Forget(); }}, {});
    if (const Ref<DeroverShopIslandController> stage = islandController.Lock())
        stage->PotItemHolder()->SetDelegate({this, [this](bool enable) { undoButton->SetEnableUndo(enable); }});
}

void DeroverShopTryIslandButtonController::Refresh()
{
    // The toggles are set silently and the two Show calls follow by hand. Relying on the toggles'
    // own reports would miss a toggle that is on already, and the figure that another row took
    // away would stay away.
    homVisibleToggle->SetIsOnWithoutNotify(true);
    pomletVisibleToggle->SetIsOnWithoutNotify(true);
    ShowHom(true);
    ShowPomlet(true);
}

void DeroverShopTryIslandButtonController::ShowHom(bool isShow)
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        island->HomController()->Hide(isShow);
    // The icon follows the switch even when the stage has gone: 1 for a shown avatar, 0.7 for a
    // hidden one.
    homVisibleIcon->SetAlpha(isShow ? 1 : DisableAlph);
}

void DeroverShopTryIslandButtonController::ShowPomlet(bool isShow)
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        island->PomletController()->Hide(isShow);
    pomletVisibleIcon->SetAlpha(isShow ? 1 : DisableAlph);
}

// Waits for the item holder to take the last try back before the list's marks are read again.
Task<> DeroverShopTryIslandButtonController::OnClickUndo()
{
    if (const Ref<DeroverShopIslandController> island = islandController.Lock())
        co_await island->PotItemHolder()->UndoEquips();
    OnUndoOrReset(proxy);
}

// The background's colours

void DeroverShopTryBgColorController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button);
}

void DeroverShopTryBgColorController::Init(Weak<DeroverShopIslandController> island)
{
    islandController = std::move(island);
    // Kept in a member because Backdrop hands out a plain pointer to it.
    colorDefine = PomletColorDefine::Load();
    button->SetOnClick(this, [this] { OnClick(); });
}

// Gathers the stage's state anew for each call, since the island may have been shown or hidden
// since the last one. Without a stage the result is an empty Stage. The pointers in it own
// nothing, so it is meant to be used at once and not stored.
ShopBackdrop::Stage DeroverShopTryBgColorController::Backdrop() const
{
    const Ref<DeroverShopIslandController> island = islandController.Lock();
    if (!island)
        return {};
    return {.camera = island->Camera().Get(),
            .island = island->PotItemHolder().Get(),
            .islandShown = island->IsIslandActive(),
            .colors = colorDefine.Get()};
}

void DeroverShopTryBgColorController::Refresh()
{
    // The proxy calls this when the figures come or go, not when the player moves between avatar
    // and creature.
    ShopBackdrop::Reset(index, Backdrop());
}

void DeroverShopTryBgColorController::OnClick()
{
    ShopBackdrop::Next(index, Backdrop());
}

} // namespace Verant::Pomlet
