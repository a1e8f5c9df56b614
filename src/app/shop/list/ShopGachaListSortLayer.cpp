/*
 * Lets the player change how the theme list is sorted and filtered, through a bar and a popup
 * opened from it. Both work on one shared parameter object: the popup's controls write into its
 * current settings, while its initial settings wait as the state to return to. The popup's parts
 * report to the popup through an interface, and the popup reaches the list through the proxy.
 * Confirming sends the settings to the list and redraws the bar, whereas closing restores the
 * initial ones. Each layer needs its Setup after opening, before its controls are used.
 */
#include "app/shop/list/ShopGachaListSortLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/text/TextValidator.h"
#include "app/shop/list/ShopGachaSelectLayer.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopGachaListSortLayer);
REGISTER_COMPONENT(GachaListSortSelectPopupLayerUi);
REGISTER_COMPONENT(GachaListSortSelectPopupLayer);

using namespace ShopGachaListSetting;

Task<Ref<ShopGachaListSortLayer>> ShopGachaListSortLayer::OpenLayer(IGetShopSceneHandlers& handlers)
{
    return handlers.GetLayerHandler().AddLayerAsync<ShopGachaListSortLayer>(LayerType::Middle,
                                                                            SubLayerType::ShopGachaListSortLayer);
}

void ShopGachaListSortLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(sortSelectButton, sortButtonText, ascIcon, descIcon, filteredIcon, containsToggle);
}

void ShopGachaListSortLayer::Setup(Ref<ShopGachaSortParam> value, IGetShopSceneHandlers& sceneHandlers,
                                   Ref<ShopSortProxy> sortProxy)
{
    param = std::move(value);
    handlers = &sceneHandlers;
    proxy = std::move(sortProxy);
    // Set without a report, so that showing the stored value does not ask for a new list.
    containsToggle->SetIsOnWithoutNotify(param->currentSettings.IsContains);
    UpdateView();
    sortSelectButton->OnClick(this, [this] { OpenSortSelectPopup(); });
    containsToggle->OnValueChanged(this, [this](bool on) { OnValueChangeContainToggle(on); });
}

void ShopGachaListSortLayer::UpdateView()
{
    // Reads the settings being edited, so popup choices appear on the bar only when this is
    // called, as it is on confirming.
    const ShopGachaSortSettings& settings = param->currentSettings;
    sortButtonText->SetText(settings.SortIconText());
    ascIcon->SetActive(settings.IsAsc());
    descIcon->SetActive(!settings.IsAsc());
    filteredIcon->SetActive(settings.IsCategoryFilter() || settings.IsTextFilter());
}

void ShopGachaListSortLayer::OnValueChangeContainToggle(bool value)
{
    // Takes effect at once, with no confirmation. The bar needs no redraw, as neither its label
    // nor its icons depend on this value.
    param->currentSettings.IsContains = value;
    proxy->OnChangeItemList(param);
}

void ShopGachaListSortLayer::OpenSortSelectPopup()
{
    // A click handler cannot await the task, so it is left to run on its own.
    OpenPopup().Forget();
}

Task<> ShopGachaListSortLayer::OpenPopup()
{
    const Ref<GachaListSortSelectPopupLayer> popup = co_await GachaListSortSelectPopupLayer::OpenLayer(*handlers);
    // The popup receives the bar's own parameter object, not a copy, which is how its edits reach
    // the bar.
    popup->Setup(param, proxy, *this);
}

void ShopGachaListSortLayer::UpdateParam(const Ref<ShopGachaSortParam>&)
{
    // Works on the bar's own object and ignores the argument. From here on, closing the popup
    // returns to these settings.
    param->UpdateParam();
}

void GachaListSortSelectPopupLayerUi::SortToggleInfo::Describe(Fields& fields)
{
    FIELDS(type, toggle);
}

void GachaListSortSelectPopupLayerUi::ItemCategoryToggleInfo::Describe(Fields& fields)
{
    FIELDS(itemCategory, toggle);
}

void GachaListSortSelectPopupLayerUi::SelectTabInfo::Describe(Fields& fields)
{
    FIELDS(type, Toggle, Content);
}

void GachaListSortSelectPopupLayerUi::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(backButton, confirmButton, sortToggles, filterToggles, searchInputField, tabToggles);
}

// The order matters: the controls read param while being set up, and UpdateView relies on the sort
// handlers bound in SetupUI. The target is held as a plain pointer and must outlive this
// component's use of it.
void GachaListSortSelectPopupLayerUi::Setup(IGachaListSortPopupSettable& target, Ref<ShopGachaSortParam> value)
{
    settable = &target;
    param = std::move(value);
    SetupUI();
    SetupUiEvent();
    SetupTabInfo();
    UpdateView();
}

void GachaListSortSelectPopupLayerUi::SetupUI()
{
    // Any change of a sort toggle, on or off, sets its order: its group reports the one turned off first.
    for (const SortToggleInfo& info : sortToggles) {
        const ShopSort type = info.type;
        // Going from RELEASE_ASC to EXECUTION_DESC first reports the old toggle, which sets 0, and
        // then the new one, which sets 3, so the last report leaves the right order.
        info.toggle->OnValueChanged(this, [this, type](bool) { OnValueChangeSortToggle(type); });
    }
    for (const ItemCategoryToggleInfo& info : filterToggles) {
        // Set silently and before the handler is bound. The handler flips a bit, so a report of
        // this starting state would undo it: with a filter of 3, ISLAND would leave 2.
        info.toggle->SetIsOnWithoutNotify(CheckTargetFiler(info.itemCategory));
        const ShopFilter bit = info.itemCategory;
        // The new on or off value is ignored, so toggle and bit stay in step only because they
        // start equal and each change flips both.
        info.toggle->OnValueChanged(this, [this, bit](bool) { OnValueChangeFilter(bit); });
    }
    // The field starts with the keyword in force, which an emoji typed first must not wipe.
    temporaryText = param->currentSettings.FilterText;
    searchInputField->SetTextWithoutNotify(temporaryText);
}

void GachaListSortSelectPopupLayerUi::SetupUiEvent()
{
    backButton->OnClick(this, [this] { OnClickCloseButton(); });
    confirmButton->OnClick(this, [this] { OnClickConfirmButton(); });
    searchInputField->onValueChanged.Connect(this, [this](const std::string& text) { OnChangeSearchText(text); });
    // Only the end of an edit passes the keyword to the settings; changes while typing just update
    // temporaryText.
    searchInputField->onEndEdit.Connect(this, [this](const std::string& text) { EndEditSearchText(text); });
}

void GachaListSortSelectPopupLayerUi::SetupTabInfo()
{
    for (const SelectTabInfo& info : tabToggles) {
        const TabMenu type = info.type;
        // Any report from a tab, on or off, shows that tab's content, so the last one to report
        // wins.
        info.Toggle->OnValueChanged(this, [this, type](bool) { OnTabChange(type); });
    }
}

void GachaListSortSelectPopupLayerUi::OnTabChange(TabMenu type)
{
    for (const SelectTabInfo& info : tabToggles)
        info.Content->SetActive(info.type == type);
}

void GachaListSortSelectPopupLayerUi::UpdateView()
{
    // Bound already, so the toggle turned on reports itself as a tap would.
    for (const SortToggleInfo& info : sortToggles) {
        // The handler writes to the very setting compared here. As the toggle turned on reports
        // last, the setting ends at the value it began with.
        if (info.type == param->currentSettings.SortSetting)
            info.toggle->SetIsOn(true);
    }
}

bool GachaListSortSelectPopupLayerUi::CheckTargetFiler(ShopFilter type) const
{
    return HasAll(param->currentSettings.FilterSetting, type);
}

void GachaListSortSelectPopupLayerUi::OnClickCloseButton()
{
    settable->ClosePopup();
}

void GachaListSortSelectPopupLayerUi::OnClickConfirmButton()
{
    settable->OnConfirm();
}

void GachaListSortSelectPopupLayerUi::OnValueChangeSortToggle(ShopSort type)
{
    settable->SetSortSetting(type);
}

void GachaListSortSelectPopupLayerUi::OnValueChangeFilter(ShopFilter type)
{
    settable->SetFilterSetting(type);
}

void GachaListSortSelectPopupLayerUi::OnChangeSearchText(const std::string& text)
{
    // The earlier text is put back without a report, so this handler is not called again by its
    // own correction.
    if (TextValidator::ContainsEmoji(text))
        searchInputField->SetTextWithoutNotify(temporaryText);
    else
        temporaryText = text;
}

void GachaListSortSelectPopupLayerUi::EndEditSearchText(const std::string& text)
{
    // A text of spaces alone becomes empty, which turns the keyword filter off.
    const std::string trimmed(Trim(text));
    searchInputField->SetTextWithoutNotify(trimmed);
    temporaryText = trimmed;
    settable->SetTextFilterSetting(trimmed);
}

Task<Ref<GachaListSortSelectPopupLayer>> GachaListSortSelectPopupLayer::OpenLayer(IGetShopSceneHandlers& handlers)
{
    return handlers.GetLayerHandler().AddLayerAsync<GachaListSortSelectPopupLayer>(
        LayerType::Middle, SubLayerType::ShopGachaListSortSelectPopupLayer);
}

void GachaListSortSelectPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController);
}

Task<> GachaListSortSelectPopupLayer::OnOpen()
{
    // A layer without a node named bg skips this step and opens as usual.
    if (const Ref<Node> bg = GetNode().Find("bg"))
        SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    co_await AbstractSubLayer::OnOpen();
}

void GachaListSortSelectPopupLayer::Setup(Ref<ShopGachaSortParam> value, Ref<ShopSortProxy> sortProxy,
                                          ShopGachaListSortLayer& bar)
{
    param = std::move(value);
    proxy = std::move(sortProxy);
    settable = Weak<ShopGachaListSortLayer>(&bar);
    // Must come after param is stored: setting up the parts turns on a sort toggle, which calls
    // back into SetSortSetting and writes to param.
    uiController->Setup(*this, param);
}

void GachaListSortSelectPopupLayer::ClosePopup()
{
    // Restores all the current settings, not just those the popup edits, to the state last kept by
    // UpdateParam.
    param->InitParam();
    Close();
}

void GachaListSortSelectPopupLayer::OnBack(BackReason)
{
    // Going back drops the edits exactly as the close button does.
    ClosePopup();
}

void GachaListSortSelectPopupLayer::OnConfirm()
{
    // The list is told first, with the edits still in the current settings. The bar is then
    // redrawn if it still exists.
    proxy->OnChangeItemList(param);
    if (const Ref<ShopGachaListSortLayer> bar = settable.Lock())
        bar->UpdateView();
    // Closes directly, because ClosePopup would put the initial settings back.
    Close();
}

void GachaListSortSelectPopupLayer::SetSortSetting(ShopSort type)
{
    // Changes only the shared current settings; the list is not told until the player confirms.
    param->currentSettings.SortSetting = type;
}

void GachaListSortSelectPopupLayer::SetFilterSetting(ShopFilter type)
{
    // Flips the bit: a filter of 1 with FASHION becomes 3, and a second change makes it 1 again.
    // Turning on all three gives 7, which is ALL and filters nothing.
    param->currentSettings.FilterSetting = param->currentSettings.FilterSetting ^ type;
}

void GachaListSortSelectPopupLayer::SetTextFilterSetting(const std::string& text)
{
    param->currentSettings.FilterText = text;
}

} // namespace Verant::Pomlet
