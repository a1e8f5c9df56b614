/*
 * Turns presses in the dressing footer into callbacks and shows one of two rows, the tabs or the
 * saved-outfit book. OnOpen wires the buttons and starts on the tabs before the base class opens.
 * The book button switches the row itself and then reports COORDBOOK to the base class; BackTo
 * goes the other way. Side menu calls are passed straight on to DressupSideMenu.
 */
#include "app/dressup/DressupMainCategoryFooter.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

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

// The optional nodes may be missing from a layout, so the methods here test each of them before
// use. The four required ones are used without a test.
void DressupMainCategoryFooter::Describe(Fields& fields)
{
    DressupCategorySelectLayer::Describe(fields);
    FIELDS(applyButton, sideMenu, funcMenus, tabBar);
    OPTIONAL_FIELDS(closeButton, filterButton, swapButton, coordMenus, coordBar, coordBookButton, coordBookGrayButton);
}

// The match is exact and case-sensitive: "HAIR" gives the number of MainCategory::HAIR, while
// "Hair" falls through to 0. An unknown name raises no error.
int DressupMainCategoryFooter::Parse(std::string_view name) const
{
    for (const auto& [entry, value] : MainCategoryNames)
        if (entry == name)
            return static_cast<int>(value);
    return 0;
}

// The click handlers hold this object rather than the callbacks, so an owner may set OnCloseEvent
// or OnApplyEvent after the footer has opened.
Task<> DressupMainCategoryFooter::OnOpen()
{
    sideMenuTransform = Ref<RectTransform>(sideMenu->Rectangle());
    if (closeButton)
        closeButton->OnClick(this, [this] { OnCloseEvent(); });
    if (filterButton)
        filterButton->OnClick(this, [this] { OnFilterSelectEvent(); });
    applyButton->OnClick(this, [this] { Apply().Forget(); });
    if (swapButton)
        swapButton->OnClick(this, [this] { OnSwapEvent(); });
    if (coordBookButton)
        coordBookButton->OnClick(this, [this] {
            SwitchMenu(true);
            OnChangeCategoryToCoord(static_cast<int>(MainCategory::COORDBOOK));
        });
    SwitchMenu(false);
    co_await DressupCategorySelectLayer::OnOpen();
}

// The button goes dead before the event is raised and comes back 1000 ms later, however long the
// work behind the event takes. A press at 0 ms therefore makes one at 400 ms do nothing.
Task<> DressupMainCategoryFooter::Apply()
{
    SetSwitchedOn(*applyButton, false);
    OnApplyEvent();
    co_await DelayMilliseconds(ApplyLockMilliseconds, Lifetime());
    SetSwitchedOn(*applyButton, true);
}

void DressupMainCategoryFooter::SwitchMenu(bool toCoordinateBook)
{
    tabBar->SetActive(!toCoordinateBook);
    funcMenus->SetActive(!toCoordinateBook);
    if (coordBar)
        coordBar->SetActive(toCoordinateBook);
    if (coordMenus)
        coordMenus->SetActive(toCoordinateBook);
}

void DressupMainCategoryFooter::BackTo()
{
    SwitchMenu(false);
    ReturnCategory();
}

void DressupMainCategoryFooter::SwitchApplyButton(bool isCoordBook)
{
    applyButton->GetNode().SetActive(!isCoordBook);
}

// Swaps the live button for its grey twin. Nothing in this class swaps them back.
void DressupMainCategoryFooter::SetCoordBookButtonDisable()
{
    if (coordBookButton)
        coordBookButton->GetNode().SetActive(false);
    if (coordBookGrayButton)
        coordBookGrayButton->SetActive(true);
}

void DressupMainCategoryFooter::ShowSwapButton(bool shown)
{
    if (swapButton)
        swapButton->GetNode().SetActive(shown);
}

void DressupMainCategoryFooter::SetSideMenuButtonAction(Callback<void(ButtonType, bool)> action)
{
    sideMenu->SetOnButtonAction(std::move(action));
}

void DressupMainCategoryFooter::SetSideMenuEnable(ButtonType type, bool enable)
{
    sideMenu->SetButtonEnable(type, enable);
}

void DressupMainCategoryFooter::SetSideMenuActive(ButtonType type, bool active)
{
    sideMenu->SetButtonActive(type, active);
}

void DressupMainCategoryFooter::EnableCoordDelete(bool enable)
{
    sideMenu->EnableCoordDelete(enable);
}

} // namespace Verant::Pomlet
