/*
 * Gives dress-up scenes their common parts: the closet and header layers, a cycling background
 * colour, an upload error popup and an item filter for debug mode. Taps in the closet and header
 * come back through callbacks to methods such as SelectItem and OnClickClose. Display items
 * instead ask through two shared function slots, which a scene fills with BindDisplayItems and
 * empties with UnbindDisplayItems.
 */
#include "app/dressup/DressupSceneBase.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/debug/DebugDressupFilter.h"
#include "app/dressup/DisplayItem.h"
#include "app/dressup/DressupMainHeader.h"
#include "app/dressup/closet/DressupClosetLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

void DressupSceneBase::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
    FIELDS(sceneCamera);
    OPTIONAL_FIELDS(skinDefine, debugMode);
}

void DressupSceneBase::BindDisplayItems()
{
    // The slot holds the scene weakly, so an item that asks after the scene is gone gets a count
    // of 0, 0.
    Dressup::DisplayItem::GetHaveCountFunc = [scene = Weak(this)](const std::string& id) {
        return scene ? scene->GetHaveCount(id) : Dressup::HaveCount{0, 0};
    };
    Dressup::DisplayItem::IsEquipedFunc = [scene = Weak(this)](const std::string& id) {
        return scene && scene->IsEquipped(id);
    };
}

// Clears the slots whichever scene filled them, so a scene that is leaving must call this before
// the next one binds.
void DressupSceneBase::UnbindDisplayItems()
{
    Dressup::DisplayItem::GetHaveCountFunc = nullptr;
    Dressup::DisplayItem::IsEquipedFunc = nullptr;
}

Task<> DressupSceneBase::OpenCloset(ClosetOptions options)
{
    // closetLayer is set only once the layer has been added; code that runs during the wait can't
    // count on it.
    closetLayer =
        co_await LayerHandler().AddLayerAsync<DressupClosetLayer>(LayerType::Back, SubLayerType::DressupCloset);
    closetLayer->SetDelegate(
        {
            .selectItem = {this, [this](const std::string& id) { SelectItem(id); }},
            .selectCoord = std::move(options.selectCoord),
            .deleteCoord = std::move(options.deleteCoord),
            .getHaveCount =
                [scene = Weak(this)](const std::string& id) {
                    return scene ? scene->GetHaveCount(id) : Dressup::HaveCount{0, 0};
                },
            .isEquipped = [scene = Weak(this)](const std::string& id) { return scene && scene->IsEquipped(id); },
            .getCellLabel = std::move(options.cellLabel),
        },
        LocalData().GetBool(LocalSaveKey::ShowNewItemBadge, true));
}

Task<> DressupSceneBase::OpenHeader(Callback<> onBackTo)
{
    mainHeader =
        co_await LayerHandler().AddLayerAsync<DressupMainHeader>(LayerType::Back, SubLayerType::DressupMainHeader);
    mainHeader->SwitchButton(false);
    mainHeader->OnCloseEvent = {this, [this] { OnClickClose(); }};
    mainHeader->OnSwitchBGColorEvent = {this, [this] { OnSwitchBGColor(); }};
    mainHeader->OnBackTo = std::move(onBackTo);
    if (const Ref<PomletColorDefine> colors = PomletColorDefine::Load())
        bgColors = colors->coordBgColors;
    // Shows a first colour at once; the list must be loaded before this, or the call does nothing.
    OnSwitchBGColor();
}

void DressupSceneBase::OnSwitchBGColor()
{
    // An empty list would make the remainder below divide by zero.
    if (bgColors.empty() || !sceneCamera)
        return;
    // With three colours and a counter of 2, this shows the third and the counter returns to 0.
    sceneCamera->SetBackgroundColor(bgColors[bgColorCnt % bgColors.size()]);
    bgColorCnt = (bgColorCnt + 1) % bgColors.size();
}

// Finishes once the popup is set up, without waiting for the player to close it.
Task<> DressupSceneBase::ShowUploadError()
{
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupNotifyOnly(Localize("通信エラー"), Localize("保存に失敗しました"), Callback<>());
}

Task<> DressupSceneBase::OpenDebugFilter(::item_enum::ItemCategory category,
                                         Callback<void(const std::string&)> onSelect)
{
    // Outside debug mode no layer is added and onSelect is never called.
    if (!debugMode)
        co_return;
    const auto filter =
        co_await LayerHandler().AddLayerAsync<DebugDressupFilter>(LayerType::Front, SubLayerType::DebugDressupFilter);
    filter->SetupForItems(Master().Item(), category, std::move(onSelect));
}

void DressupSceneBase::CloseDebugFilter()
{
    // The removal isn't awaited, so it may still be running when this returns.
    LayerHandler().ForceRemoveLayerAsync(LayerType::Front, {SubLayerType::DebugDressupFilter}).Forget();
}

} // namespace Verant::Pomlet
