/*
 * Keeps the rows of tabs and the priority toggle in step with the inventory model. A tap runs from
 * a toggle's listener through the header's callback to the handler, which writes the category to
 * the model, plays the tap sound and reports the main and sub category to its owner. A new main
 * category also swaps the sub header, which takes time, so the model is read again after the wait
 * to see whether another tap has overtaken it. The handler holds the headers weakly and locks them
 * before use.
 */
#include "app/inventory/InventoryHeaders.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"

namespace Verant::Pomlet::Inventory {

namespace {

// Length of the marker's slide between two sub tabs. The main row's marker has no slide and jumps
// to its place.
constexpr float MarkerSeconds = 0.1f;
/// Where a chosen sub tab comes to rest from the row's left edge, which centres it in the row's width.
constexpr float SubTabRestX = 272;

// OpenSubHeader asks this before SubHeaderOf, so a category without sub tabs, such as FRUIT, does
// not fall into that function's default. A category added here needs a case there too, or it gets
// the fashion header.
constexpr bool HasSubHeader(MainCategory category)
{
    return category == MainCategory::FASHION || category == MainCategory::FACE || category == MainCategory::BASE;
}

SubLayerType SubHeaderOf(MainCategory category)
{
    switch (category) {
    case MainCategory::FACE:
        return SubLayerType::InventoryMakeupSubHeader;
    case MainCategory::BASE:
        return SubLayerType::InventoryPotSubHeader;
    default:
        return SubLayerType::InventoryFashionSubHeader;
    }
}

/// The middle of a tab across, where its marker goes.
float CentreX(const Node& tab)
{
    // A tab that starts at world x 100 and is 80 wide gives 140.
    const Rect bounds = tab.Get<RectTransform>()->WorldBounds();
    return bounds.x + bounds.width / 2;
}

/// Where the marker stands across its parent when it is under the tab.
float AnchoredXUnder(RectTransform& marker, const Node& tab)
{
    // Turns the tab's world position into a distance from the parent's left edge: a centre at 140
    // under a parent that starts at 40 gives 100. Without a parent the world position is used as
    // it is.
    RectTransform* parent = marker.Parent();
    return CentreX(tab) - (parent ? parent->WorldBounds().x : 0);
}

/// Puts the marker under the tab, keeping its own height.
void PlaceUnder(RectTransform& marker, const Node& tab)
{
    marker.SetAnchoredX(AnchoredXUnder(marker, tab));
}

} // namespace

REGISTER_COMPONENT(InventoryMainHeader);
REGISTER_COMPONENT(InventorySubHeader);
REGISTER_COMPONENT(InventoryPriorityHeader);

template<typename Category>
void TaoggleInfo<Category>::Describe(Fields& fields)
{
    FIELDS(category, toggle);
}

// The template's body stands in this source file, so the instantiations that other sources link to
// are made here. A tab list with another category type needs its own line.
template struct TaoggleInfo<MainCategory>;
template struct TaoggleInfo<SubCategory>;

// The main tabs

void InventoryMainHeader::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(selectTab, toggles);
}

void InventoryMainHeader::Setup(MainCategory defaultCategory, OnChange onChange, LayerType layerType)
{
    onChangeCategory = std::move(onChange);
    layer = layerType;
    currentCategory = defaultCategory;
    // Setup can run again on the same row. Old listeners go first, or one tap would be reported
    // once for each Setup.
    listeners.Clear();
    for (const TaoggleInfo<MainCategory>& tab : toggles) {
        const bool current = tab.category == currentCategory;
        tab.toggle->SetIsOnWithoutNotify(current);
        // Setup does not wait for the marker, which gets its place a frame later.
        if (current)
            MoveMarker(tab.toggle).Forget();
        // Category and toggle are captured by themselves, because the listener outlives this pass
        // of the loop.
        listeners.Add(tab.toggle->OnValueChanged(this, [this, category = tab.category, toggle = tab.toggle](bool on) {
            if (!on || category == currentCategory)
                return;
            // Stored before the callback runs, so an event for the same tab raised meanwhile
            // counts as handled.
            currentCategory = category;
            if (onChangeCategory)
                onChangeCategory(category, layer);
            MoveMarker(toggle).Forget();
        }));
    }
}

void InventoryMainHeader::HideMainCategory(MainCategory category, bool hide)
{
    // A category that has no tab in this row is passed over. Hiding touches only the tab's node:
    // the current category and the marker stay as they are.
    const auto tab = std::ranges::find(toggles, category, &TaoggleInfo<MainCategory>::category);
    if (tab != toggles.end())
        tab->toggle->GetNode().SetActive(!hide);
}

Task<> InventoryMainHeader::MoveMarker(Ref<Q7Toggle> toggle)
{
    // The row has its final places after a layout.
    co_await NextFrame(Lifetime());
    // Checked after the frame has passed, since the toggle's node is read only now.
    if (!toggle)
        co_return;
    selectTab->SetActive(true);
    PlaceUnder(*selectTab, toggle->GetNode());
}

// The sub tabs

void InventorySubHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(selectTab, toggles, contentTransform);
}

void InventorySubHeader::Setup(SubCategory defaultCategory, Callback<void(SubCategory)> onChange)
{
    onChangeCategory = std::move(onChange);
    currentCategory = defaultCategory;
    listeners.Clear();
    for (const TaoggleInfo<SubCategory>& tab : toggles) {
        const bool current = tab.category == currentCategory;
        tab.toggle->SetIsOnWithoutNotify(current);
        // The first placement does not slide, and waits for a layout before it measures the tab.
        if (current)
            MoveMarker(tab.toggle, false);
        listeners.Add(tab.toggle->OnValueChanged(this, [this, category = tab.category, toggle = tab.toggle](bool on) {
            // Unlike the main row, this one passes on a repeat of the current tab. The handler
            // drops it by comparing with the model.
            if (!on)
                return;
            currentCategory = category;
            if (onChangeCategory)
                onChangeCategory(category);
            MoveMarker(toggle, true);
        }));
    }
}

void InventorySubHeader::SelectAllSubCategory()
{
    // One class serves the fashion, makeup and pot rows, so the test knows the whole-category
    // value of all three.
    const auto isAll = [](const TaoggleInfo<SubCategory>& tab) {
        return tab.category == SubCategory::FASHION_ALL || tab.category == SubCategory::FACE_ALL ||
               tab.category == SubCategory::POT_ALL;
    };
    const auto tab = std::ranges::find_if(toggles, isAll);
    if (tab == toggles.end() || tab->category == currentCategory)
        return;
    currentCategory = tab->category;
    // Called by hand, because the toggle is switched below without notifying. With a notification
    // the listener would report the same choice a second time.
    if (onChangeCategory)
        onChangeCategory(currentCategory);
    tab->toggle->SetIsOnWithoutNotify(true);
    MoveMarker(tab->toggle, true);
}

void InventorySubHeader::MoveMarker(const Ref<Q7Toggle>& toggle, bool animate)
{
    // Stops a slide still under way, so that two tweens do not write the marker's position at
    // once.
    markerTween.Kill();
    if (!animate) {
        PlaceMarker(toggle).Forget();
        return;
    }
    // The slide starts from where the marker stands now, even halfway through an earlier one. The
    // target is measured at once, without waiting a frame, so the row must already be laid out.
    selectTab->SetActive(true);
    markerTween = Tweens::Value(
        this, selectTab->AnchoredPosition().x, AnchoredXUnder(*selectTab, toggle->GetNode()), MarkerSeconds,
        [marker = selectTab](float x) { marker->SetAnchoredX(x); }, Ease::OutQuart);
}

Task<> InventorySubHeader::PlaceMarker(Ref<Q7Toggle> toggle)
{
    co_await NextFrame(Lifetime());
    if (!toggle)
        co_return;
    selectTab->SetActive(true);
    PlaceUnder(*selectTab, toggle->GetNode());
    // The row scrolls so that the chosen tab is in view.
    if (const Ref<RectTransform> content = contentTransform->Content()) {
        // The tab's centre is measured from the content's left edge, so the current scroll does
        // not change it. A centre at 500 gives an offset of 500 - 272 = 228; one at 100 gives
        // -172, which is handed to the scroll view as it is.
        const float tabX = CentreX(toggle->GetNode()) - content->WorldBounds().x;
        contentTransform->SetOffset({tabX - SubTabRestX, contentTransform->Offset().y});
    }
}

Task<> InventorySubHeader::OnClose(CloseMode mode)
{
    // Stopped before the base class closes the layer, so the slide does not go on moving the
    // marker meanwhile.
    markerTween.Kill();
    co_await AbstractSubLayer::OnClose(mode);
}

// The priority toggle

void InventoryPriorityHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(priorityToggle);
}

void InventoryPriorityHeader::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // Read before Setup first moves the header, as Setup counts from this position.
    defaultAnchoredPosition = Rectangle().AnchoredPosition();
    // Subscribed once. The lambda reads the callback when the toggle changes, so Setup can replace
    // it without a new subscription.
    listener = priorityToggle->OnValueChanged(this, [this](bool on) {
        if (onChangePriority)
            onChangePriority(on);
    });
}

void InventoryPriorityHeader::Setup(bool priorityOn, Callback<void(bool)> onChange, RectTransform* below)
{
    onChangePriority = std::move(onChange);
    // Starts from the stored position, not the present one, so repeated calls do not add up: a
    // default y of -100 and a sub header 80 high give -180 each time.
    Vec2 position = defaultAnchoredPosition;
    if (below)
        position.y -= below->Height();
    Rectangle().SetAnchoredPosition(position);
    priorityToggle->SetIsOnWithoutNotify(priorityOn);
}

// The handler

InventoryHeaderHandler::InventoryHeaderHandler(Ref<InventoryModel> inventoryModel, ILayerHandler& layers,
                                               Ref<InventoryMainHeader> main, OnSelectCategory onSelect,
                                               Callback<void(bool)> onPriority, ISoundHandler* sound)
    : onSelectCategory(std::move(onSelect)),
      onChangePriority(std::move(onPriority)),
      layerHandler(layers),
      model(std::move(inventoryModel)),
      mainHeader(main),
      soundHandler(sound)
{}

Task<> InventoryHeaderHandler::SetupAsync(LayerType layerType)
{
    // The main tabs can be tapped while the sub header is still opening; OpenSubHeader allows for
    // that.
    if (const Ref<InventoryMainHeader> main = mainHeader.Lock())
        main->Setup(model->MainCategory(),
                    {this, [this](MainCategory category, LayerType layer) { OnChangeMainCategory(category, layer); }},
                    layerType);
    co_await OpenSubHeader(layerType);
}

Task<> InventoryHeaderHandler::SetupMyShopAsync()
{
    if (const Ref<InventoryMainHeader> main = mainHeader.Lock()) {
        main->Setup(model->MainCategory(),
                    {this, [this](MainCategory category, LayerType layer) { OnChangeMainCategory(category, layer); }},
                    LayerType::Middle);
        main->HideMainCategory(MainCategory::FRUIT, true);
    }
    co_await OpenSubHeader(LayerType::Middle);
}

void InventoryHeaderHandler::SelectAllSubCategory()
{
    if (model->MainCategory() == MainCategory::FRUIT)
        return;
    if (const Ref<InventorySubHeader> header = subHeader.Lock())
        header->SelectAllSubCategory();
}

Task<> InventoryHeaderHandler::Unload(LayerType layerType)
{
    // Names all four sub layers without looking at which are open. The main tabs are part of the
    // inventory screen and are not removed here.
    co_await layerHandler.ForceRemoveLayerAsync(
        layerType, {SubLayerType::InventoryFashionSubHeader, SubLayerType::InventoryMakeupSubHeader,
                    SubLayerType::InventoryPotSubHeader, SubLayerType::InventoryPriorityHeader});
}

void InventoryHeaderHandler::OnChangeMainCategory(MainCategory category, LayerType layerType)
{
    if (category == model->MainCategory())
        return;
    ChangeMainCategory(category, layerType).Forget();
}

Task<> InventoryHeaderHandler::ChangeMainCategory(MainCategory category, LayerType layerType)
{
    // Changed before the wait, because OpenSubHeader takes the category from the model and an
    // earlier flow still waiting compares itself with it.
    model->ChangeCategory(category);
    PlayTap();
    co_await OpenSubHeader(layerType);
    // A later tap has taken over meanwhile and tells its own change.
    if (model->MainCategory() != category)
        co_return;
    // Told after the headers are open, so the owner's callback can already reach the new sub
    // header.
    NotifyChangeCategory();
}

void InventoryHeaderHandler::OnChangeSubCategory(SubCategory category)
{
    if (category == model->SubCategory())
        return;
    model->ChangeSubCategory(category);
    PlayTap();
    NotifyChangeCategory();
}

void InventoryHeaderHandler::NotifyChangeCategory()
{
    if (onSelectCategory)
        onSelectCategory(model->MainCategory(), model->SubCategory());
}

Task<> InventoryHeaderHandler::OpenSubHeader(LayerType layerType)
{
    // The old row goes before the wait and its reference is emptied, so SubHeader() gives nothing
    // while the next one opens.
    if (const Ref<InventorySubHeader> open = subHeader.Lock())
        open->Close(CloseMode::Force);
    subHeader = nullptr;

    const MainCategory category = model->MainCategory();
    Ref<InventorySubHeader> opened;
    if (HasSubHeader(category)) {
        opened = co_await layerHandler.AddLayerOverlappingAsync<InventorySubHeader>(layerType, SubHeaderOf(category));
        // Another tab was chosen while this one opened: its flow opens the header that stays.
        if (model->MainCategory() != category) {
            // This header was never set up or stored. The subHeader member is left alone, as the
            // later flow may have filled it already.
            opened->Close(CloseMode::Force);
            co_return;
        }
        subHeader = opened;
        opened->Setup(model->SubCategoryOf(category), {this, [this](SubCategory sub) { OnChangeSubCategory(sub); }});
    }

    if (model->IsPriorityHeader()) {
        // Opened the first time it is wanted and then reused, shown or hidden as the model asks.
        Ref<InventoryPriorityHeader> priority = priorityHeader.Lock();
        if (!priority) {
            priority = co_await layerHandler.AddLayerOverlappingAsync<InventoryPriorityHeader>(
                layerType, SubLayerType::InventoryPriorityHeader);
            priorityHeader = priority;
        }
        // The header has no transition of its own, which a hide would play: it comes and goes at once.
        priority->GetNode().SetActive(true);
        // Set up on each pass, since its place depends on the height of the sub header just
        // opened. With no sub header it takes its default place.
        priority->Setup(model->IsPriorityTargetWishItem, onChangePriority, opened ? &opened->Frame() : nullptr);
    } else if (const Ref<InventoryPriorityHeader> priority = priorityHeader.Lock()) {
        priority->GetNode().SetActive(false);
    }
}

void InventoryHeaderHandler::PlayTap()
{
    // Without a sound handler taps are silent.
    if (soundHandler)
        soundHandler->PlaySystemSe(SeType::Tap);
}

} // namespace Verant::Pomlet::Inventory
