#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/giftcatalog/FruitSelectionLayer.h"
#include "app/ui/items/FruitPickGrid.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// One order's place: the fruit picked for it with the pieces it gives, and a button that takes it out again.
class FruitMultiSelectionItem final : public UiComponent {
public:
    void Initialize(Callback<void(int)> onDelete);
    void Setup(const std::optional<std::string>& itemId, int index, int number);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> itemImage;
    Ref<Q7Button> deleteButton;
    Ref<Engine::Text> numText;
    int index = 0;
    Callback<void(int)> onDelete;
};

/// Picks the fruits of several orders of a fruit selection, one pick an order, a fruit as often as the player likes;
/// the exchange button stays shaded until every order has its fruit.
class FruitMultiSelectionLayer final : public AbstractSubLayer {
public:
    using Actions = FruitPickerActions;

    void Setup(FruitPickList rows, Actions actions, int limitedCount, int orderUnit);
    /// Shows the picks in their places and whether the exchange may go.
    void UpdateGenerateInfo(const std::vector<std::string>& selection, bool hasCost);
    void UpdateCunter(int count);
    void SetSortName(GiftCatalogDefines::SortType sortType) { SortButton().SetSortName(sortType); }
    void UpdateFilterButton(bool on) { SortButton().UpdateFilterButton(on); }
    void UpdateList(FruitPickList rows) { layout->UpdateList(std::move(rows)); }
    void UpdateList() { layout->UpdateList(); }

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    FruitSortButtonParts SortButton() const { return {sortName, ascIcon, descIcon, filterOnObject}; }

    Ref<RectTransform> bg;
    Ref<RectTransform> scroll;
    Ref<RectTransform> footer;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> recipeButton;
    Ref<Q7Button> sortButton;
    Ref<Engine::Text> sortName;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<Node> filterOnObject;
    Ref<FruitPickGrid> layout;
    std::vector<Ref<FruitMultiSelectionItem>> selectItems;
    Ref<Q7Button> generateButton;
    Ref<Node> disableGenerateButtonObject;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> headerMessage;
    Ref<Engine::Text> okButtonText;
    Ref<Engine::Text> limitCountText;
    Ref<Engine::Text> limitCountMaxText;

    Actions actions;
    int limitedCount = 0;
    int orderUnit = 1;
};

} // namespace Verant::Pomlet
