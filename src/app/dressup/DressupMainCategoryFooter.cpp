#include "app/dressup/DressupMainCategoryFooter.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include <array>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupMainCategoryFooter);

namespace {

using Dressup::MainCategory;

constexpr std::int64_t ApplyLockMilliseconds = 1000;

constexpr std::array<std::pair<std::string_view, MainCategory>, 10> MainCategoryNames{{
    {"WEARING", MainCategory::WEARING},
    {"ALL", MainCategory::ALL},
    {"CLOTHES", MainCategory::CLOTHES},
    {"HAIR", MainCategory::HAIR},
    {"ACCESSORY", MainCategory::ACCESSORY},
    {"MAKEUP", MainCategory::MAKEUP},
    {"PERFUME", MainCategory::PERFUME},
    {"COORDBOOK", MainCategory::COORDBOOK},
    {"POMLETACCESSORY", MainCategory::POMLETACCESSORY},
    {"OTHER", MainCategory::OTHER},
}};

} // namespace

void DressupMainCategoryFooter::Describe(Fields& fields)
{
    DressupCategorySelectLayer::Describe(fields);
    FIELDS(applyButton, saveButton, deleteToggle, undoButton, resetButton, changeButton, funcMenus, coordMenus);
}

int DressupMainCategoryFooter::Parse(std::string_view name) const
{
    for (const auto& [entry, value] : MainCategoryNames)
        if (entry == name)
            return static_cast<int>(value);
    return 0;
}

Task<> DressupMainCategoryFooter::OnOpen()
{
    applyButton->OnClick(this, [this] { Apply().Forget(); });
    saveButton->OnClick(this, [this] { onSideMenu(DressupSideMenuButton::Save, true); });
    undoButton->OnClick(this, [this] { onSideMenu(DressupSideMenuButton::Undo, true); });
    resetButton->OnClick(this, [this] { onSideMenu(DressupSideMenuButton::Reset, true); });
    changeButton->OnClick(this, [this] { onSideMenu(DressupSideMenuButton::Change, true); });
    deleteToggle->OnValueChanged(this, [this](bool on) { onSideMenu(DressupSideMenuButton::Delete, on); });
    changeButton->SetActive(false);
    SwitchApplyButton(false);
    co_await DressupCategorySelectLayer::OnOpen();
}

Task<> DressupMainCategoryFooter::Apply()
{
    applyButton->SetInteractable(false);
    onApply();
    co_await DelayMilliseconds(ApplyLockMilliseconds, Lifetime());
    applyButton->SetInteractable(true);
}

void DressupMainCategoryFooter::SwitchApplyButton(bool isCoordBook)
{
    funcMenus->SetActive(!isCoordBook);
    coordMenus->SetActive(isCoordBook);
    applyButton->SetActive(!isCoordBook);
    if (!isCoordBook)
        deleteToggle->SetIsOnWithoutNotify(false);
}

void DressupMainCategoryFooter::SetCoordBookButtonDisable()
{
    for (const Ref<Q7Toggle>& toggle : toggles)
        if (Parse(toggle->GetNode().Name()) == static_cast<int>(MainCategory::COORDBOOK))
            toggle->SetInteractable(false);
}

void DressupMainCategoryFooter::SetButtonEnable(DressupSideMenuButton button, bool enable)
{
    switch (button) {
    case DressupSideMenuButton::Undo:
        undoButton->SetInteractable(enable);
        break;
    case DressupSideMenuButton::Reset:
        resetButton->SetInteractable(enable);
        break;
    case DressupSideMenuButton::Save:
        saveButton->SetInteractable(enable);
        break;
    case DressupSideMenuButton::Delete:
        EnableCoordDelete(enable);
        break;
    default:
        break;
    }
}

void DressupMainCategoryFooter::SetButtonActive(DressupSideMenuButton button, bool active)
{
    if (button == DressupSideMenuButton::Change)
        changeButton->SetActive(active);
}

void DressupMainCategoryFooter::EnableCoordDelete(bool enable)
{
    deleteToggle->SetInteractable(enable);
    if (!enable && deleteToggle->IsOn())
        deleteToggle->SetIsOn(false);
}

} // namespace Verant::Pomlet
