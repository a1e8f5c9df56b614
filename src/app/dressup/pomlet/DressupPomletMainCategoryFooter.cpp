#include "app/dressup/pomlet/DressupPomletMainCategoryFooter.h"

#include "app/dressup/pomlet/DressupPomletChangePanel.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupPomletMainCategoryFooter);

namespace {

constexpr std::int64_t ApplyLockMilliseconds = 1000;

} // namespace

void DressupPomletMainCategoryFooter::Describe(Fields& fields)
{
    DressupCategorySelectLayer::Describe(fields);
    FIELDS(applyButton, undoButton, resetButton, changeButton, funcMenus, pomletChangePanel);
    OPTIONAL_FIELDS(closeButton, filterButton, coordBookButton);
}

int DressupPomletMainCategoryFooter::Parse(std::string_view name) const
{
    static constexpr std::pair<std::string_view, MainCategory> Names[]{
        {"WEARING", MainCategory::WEARING},
        {"POMLETACCESSORY", MainCategory::POMLETACCESSORY},
        {"COORDBOOK", MainCategory::COORDBOOK},
    };
    for (const auto& [entry, value] : Names)
        if (entry == name)
            return static_cast<int>(value);
    return 0;
}

Task<> DressupPomletMainCategoryFooter::OnOpen()
{
    if (closeButton)
        closeButton->OnClick(this, [this] { OnCloseEvent(); });
    if (filterButton)
        filterButton->OnClick(this, [this] { OnFilterSelectEvent(); });
    applyButton->OnClick(this, [this] { Apply().Forget(); });
    undoButton->OnClick(this, [this] { onSideMenu(DressupSideMenuButton::Undo, true); });
    resetButton->OnClick(this, [this] { onSideMenu(DressupSideMenuButton::Reset, true); });
    changeButton->OnClick(this, [this] { onSideMenu(DressupSideMenuButton::Change, true); });
    changeButton->GetNode().SetActive(false);
    if (coordBookButton)
        coordBookButton->SetActive(false); // A creature keeps no saved outfits.
    funcMenus->SetActive(true);
    co_await DressupCategorySelectLayer::OnOpen();
}

Task<> DressupPomletMainCategoryFooter::Apply()
{
    applyButton->SetInteractable(false);
    OnApplyEvent();
    co_await DelayMilliseconds(ApplyLockMilliseconds, Lifetime());
    applyButton->SetInteractable(true);
}

void DressupPomletMainCategoryFooter::SetButtonEnable(DressupSideMenuButton button, bool enable)
{
    if (button == DressupSideMenuButton::Undo)
        undoButton->SetInteractable(enable);
    else if (button == DressupSideMenuButton::Reset)
        resetButton->SetInteractable(enable);
}

void DressupPomletMainCategoryFooter::SetButtonActive(DressupSideMenuButton button, bool active)
{
    if (button == DressupSideMenuButton::Change)
        changeButton->GetNode().SetActive(active);
}

void DressupPomletMainCategoryFooter::ShowApplyButton(bool shown)
{
    applyButton->GetNode().SetActive(shown);
}

} // namespace Verant::Pomlet
