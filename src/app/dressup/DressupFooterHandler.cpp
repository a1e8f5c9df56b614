/*
 * Runs the dressing footer: a main row of tabs and, under some tabs, a second row of item types
 * loaded on demand. A tap on a main tab reaches OnChangeMainCategory; a tab without a second row
 * is published there, while the others are published only when the loaded row reports its type to
 * OnChangeDetailCategory. The last type of each such tab is remembered for the next visit.
 * SetupAsync has to finish before the methods that pass settings to the main footer have an
 * effect, and DisposeAsync ends that again.
 */
#include "app/dressup/DressupFooterHandler.h"

#include "app/dressup/DressupMakeupFooter.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

namespace {

// An empty result marks a tab without a row of item types, such as WEARING or COORDBOOK;
// OnChangeMainCategory uses it to decide whether to publish the change itself.
std::optional<SubLayerType> SubFooterOf(Dressup::MainCategory category)
{
    switch (category) {
    case Dressup::MainCategory::CLOTHES:
        return SubLayerType::DressupFashionFooter;
    case Dressup::MainCategory::HAIR:
        return SubLayerType::DressupHairFooter;
    case Dressup::MainCategory::ACCESSORY:
        return SubLayerType::DressupAccessaryFooter;
    case Dressup::MainCategory::MAKEUP:
        return SubLayerType::DressupMakeupFooter;
    default:
        return std::nullopt;
    }
}

} // namespace

// The types set here are what each tab opens on until a choice in its row overwrites them through
// Remembered.
DressupFooterHandler::DressupFooterHandler(ILayerHandler& layerHandler, IUserModel& userModel, Callback<> onSwap,
                                           Callback<void(DressupSideMenu::ButtonType, bool)> onButtonSideMenu,
                                           bool showNewItemBadge)
    : layerHandler(layerHandler),
      userModel(userModel),
      clothCategory(::item_type_enum::ONEPIECE),
      hairCategory(::item_type_enum::HAIR),
      accessoryCategory(::item_type_enum::ACCESSORY_HEAD),
      makeupCategory(::item_type_enum::EYE),
      noCategory(::item_type_enum::ITEM_TYPE_NONE),
      onSwap(std::move(onSwap)),
      onButtonSideMenu(std::move(onButtonSideMenu)),
      showNewItemBadge(showNewItemBadge)
{}

Task<> DressupFooterHandler::SetupAsync(MainCategory mainCategory, ItemType detailCategory)
{
    // Published before the load, so the current tab is already known when the footer reports its
    // default tab; OnChangeMainCategory then sees no change and does not publish it twice.
    Publish(mainCategory, detailCategory);
    mainFooter = co_await layerHandler.AddLayerAsync<DressupMainCategoryFooter>(
        LayerType::Middle, SubLayerType::DressupMainCategoryFooter);
    mainFooter->Setup(
        mainCategory, static_cast<int>(mainCategory),
        {this, [this](MainCategory, int tab) { OnChangeMainCategory(static_cast<MainCategory>(tab)); }},
        [this](int tab) { return ExistsNewItem(userModel.Operator(), static_cast<MainCategory>(tab)); },
        showNewItemBadge);
    mainFooter->SetSideMenuButtonAction({this, [this](DressupSideMenu::ButtonType button, bool on) {
                                             if (onButtonSideMenu)
                                                 onButtonSideMenu(button, on);
                                         }});
    mainFooter->OnSwapEvent = {this, [this] { OnSwap(); }};
    mainFooter->ShowSwapButton(mainCategory != MainCategory::WEARING);
}

void DressupFooterHandler::OnSwap()
{
    if (onSwap)
        onSwap();
}

void DressupFooterHandler::OnChangeMainCategory(MainCategory mainCategory)
{
    if (mainCategory == CurrentMainCategory())
        return;
    // Nothing is published here for a tab with a row. Going from WEARING to HAIR, the current tab
    // stays WEARING until the hair footer has loaded and its Setup reports the remembered type.
    if (!SubFooterOf(mainCategory))
        Publish(mainCategory, noCategory);
    if (mainFooter) {
        mainFooter->SwitchApplyButton(mainCategory == MainCategory::COORDBOOK);
        mainFooter->SideMenu().SetCategory(mainCategory);
        mainFooter->ShowSwapButton(mainCategory != MainCategory::WEARING);
    }
    OpenSubFooter(mainCategory).Forget();
}

Task<> DressupFooterHandler::OpenSubFooter(MainCategory mainCategory)
{
    const auto type = SubFooterOf(mainCategory);
    // A row of another kind is closed before the new one loads, so there is no sub footer in
    // between.
    if (subFooter && (!type || subFooter->Key() != *type)) {
        subFooter->Close();
        subFooter = nullptr;
    }
    if (!type)
        co_return;
    subFooter = co_await layerHandler.AddLayerAsync<DressupCategorySelectLayer>(LayerType::Middle, *type);
    // Connected ahead of the early return below. The lambdas lead to methods that look up the
    // handler's events at each call, so those events may be set or replaced later.
    if (const Ref<DressupMakeupFooter> makeup = subFooter.As<DressupMakeupFooter>()) {
        makeup->onSelectColor = {this, [this](int index) { OnSelectedMakeupColor(index); }};
        makeup->onUpdateFaceParts = {this,
                                     [this](float x, float y, float scale) { UpdateFaceEditorValues(x, y, scale); }};
    }
    // A second call for the same tab can arrive while the first still loads, as the current tab
    // has not changed yet. Once the first has published and the row shows the remembered type,
    // another Setup is not needed.
    if (CurrentMainCategory() == mainCategory &&
        subFooter->CurrentCategory() == static_cast<int>(Remembered(mainCategory)))
        co_return;
    subFooter->Setup(
        mainCategory, static_cast<int>(Remembered(mainCategory)),
        {this, [this](MainCategory main, int type) { OnChangeDetailCategory(main, static_cast<ItemType>(type)); }},
        [this](int type) { return userModel.Operator().ExistsNewItem(static_cast<ItemType>(type)); }, showNewItemBadge);
}

void DressupFooterHandler::OnChangeDetailCategory(MainCategory mainCategory, ItemType detailCategory)
{
    if (mainCategory == CurrentMainCategory() && detailCategory == CurrentDetailCategory())
        return;
    Remembered(mainCategory) = detailCategory;
    Publish(mainCategory, detailCategory);
}

Dressup::ItemType& DressupFooterHandler::Remembered(MainCategory mainCategory)
{
    switch (mainCategory) {
    case MainCategory::CLOTHES:
        return clothCategory;
    case MainCategory::HAIR:
        return hairCategory;
    case MainCategory::ACCESSORY:
        return accessoryCategory;
    case MainCategory::MAKEUP:
        return makeupCategory;
    default:
        // The caller gets a reference it can write to, so the shared slot is reset each time; a
        // type stored for a tab without a row does not carry over to the next call.
        noCategory = ::item_type_enum::ITEM_TYPE_NONE;
        return noCategory;
    }
}

void DressupFooterHandler::OnSelectedMakeupColor(int index)
{
    if (OnSelectColorEvent)
        OnSelectColorEvent(index);
}

void DressupFooterHandler::UpdateFaceEditorValues(float x, float y, float scale)
{
    if (OnChangeFaceEditorValueEvent)
        OnChangeFaceEditorValueEvent(x, y, scale);
}

void DressupFooterHandler::SetOnApply(Callback<> onApply)
{
    // Before SetupAsync has made the footer the callback is dropped, not kept for later; the
    // Enable methods below behave alike.
    if (mainFooter)
        mainFooter->OnApplyEvent = std::move(onApply);
}

void DressupFooterHandler::SetMakeupDefaultValue(const ::fashion::FaceAdjustItem* record, int colorIndex,
                                                 const std::vector<std::vector<Color>>& variants,
                                                 const std::map<int, std::vector<Color>>& list)
{
    if (CurrentMainCategory() != MainCategory::MAKEUP)
        return;
    // Leaving make-up closes its row while MAKEUP is still the current tab, so the row is checked
    // as well as the tab.
    if (const Ref<DressupMakeupFooter> makeup = subFooter ? subFooter.As<DressupMakeupFooter>() : nullptr)
        makeup->RefreshFaceEditor(CurrentDetailCategory(), record, colorIndex, variants, list);
}

void DressupFooterHandler::UpdateFaceParts(int colorIndex, const std::vector<std::vector<Color>>& variants,
                                           const std::map<int, std::vector<Color>>& list)
{
    if (CurrentMainCategory() != MainCategory::MAKEUP)
        return;
    if (const Ref<DressupMakeupFooter> makeup = subFooter ? subFooter.As<DressupMakeupFooter>() : nullptr)
        makeup->UpdateFaceParts(CurrentDetailCategory(), colorIndex, variants, list);
}

void DressupFooterHandler::EnableUndo(bool enable)
{
    if (mainFooter)
        mainFooter->SetSideMenuEnable(DressupSideMenu::ButtonType::Undo, enable);
}

void DressupFooterHandler::EnableReset(bool enable)
{
    if (mainFooter)
        mainFooter->SetSideMenuEnable(DressupSideMenu::ButtonType::Reset, enable);
}

void DressupFooterHandler::EnableCoordDelete(bool enable)
{
    if (mainFooter)
        mainFooter->EnableCoordDelete(enable);
}

void DressupFooterHandler::ActiveChange(bool active)
{
    if (mainFooter)
        mainFooter->SetSideMenuActive(DressupSideMenu::ButtonType::Change, active);
}

void DressupFooterHandler::CoordBookButtonDisable()
{
    if (mainFooter)
        mainFooter->SetCoordBookButtonDisable();
}

void DressupFooterHandler::ReturnCategory()
{
    if (mainFooter)
        mainFooter->BackTo();
}

Task<> DressupFooterHandler::DisposeAsync()
{
    // Names every footer the handler can open, so it need not know which row is up. The references
    // are cleared afterwards, which makes later calls that pass settings on do nothing.
    co_await layerHandler.ForceRemoveLayerAsync(
        LayerType::Middle,
        {SubLayerType::DressupMainCategoryFooter, SubLayerType::DressupFashionFooter, SubLayerType::DressupHairFooter,
         SubLayerType::DressupAccessaryFooter, SubLayerType::DressupMakeupFooter});
    mainFooter = nullptr;
    subFooter = nullptr;
}

} // namespace Verant::Pomlet
