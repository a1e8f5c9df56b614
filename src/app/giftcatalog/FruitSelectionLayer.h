#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/giftcatalog/GiftCatalogDefines.h"
#include "bourse/bourse.pb.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// The sort button of a fruit list: the order's label, which way it runs, and a mark while a kind is filtered out.
struct FruitSortButtonParts {
    Ref<Engine::Text> sortName;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<Node> filterOnObject;

    void SetSortName(GiftCatalogDefines::SortType sortType) const;
    void UpdateFilterButton(bool on) const { filterOnObject->SetActive(on); }
};

/// A fruit on offer, with the pieces that one order of it gives.
class FruitSelectionListLayoutItem final : public UiComponent {
public:
    using OnSelect = Callback<void(const ::bourse::BourseProductDetail&, const ::bourse::FruitData&)>;

    void Initialize(std::function<const ::bourse::FruitData*(int)> getElement, OnSelect onSelect,
                    const ::bourse::BourseProductDetail* catalogData);
    bool UpdateData(int index);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> selectButton;
    Ref<Q7Image> itemThumb;
    Ref<Engine::Text> itemCount;

    std::function<const ::bourse::FruitData*(int)> getElement;
    OnSelect onSelect;
    const ::bourse::BourseProductDetail* catalogData = nullptr;
    int currentIndex = -1;
};

/// The recycling grid of the fruits on offer.
class FruitSelectionListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    using Fruits = std::vector<::bourse::FruitData>;

    void Setup(Fruits fruits, FruitSelectionListLayoutItem::OnSelect onSelect, ::bourse::BourseProductDetail product);
    void UpdateList(Fruits fruits);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<FruitSelectionListLayoutItem> cellTemplate;
    Fruits source;
    FruitSelectionListLayoutItem::OnSelect onSelect;
    ::bourse::BourseProductDetail catalogData;
};

/// Picks the fruit that one order of a fruit selection gives; a tap asks to confirm the exchange for it.
class FruitSelectionLayer final : public AbstractSubLayer {
public:
    void Setup(const ::bourse::BourseProductDetail& product, FruitSelectionListLayout::Fruits fruits,
               FruitSelectionListLayoutItem::OnSelect onSelect, Callback<> onOpenRecipe, Callback<> onOpenSort);
    void SetSortName(GiftCatalogDefines::SortType sortType) { SortButton().SetSortName(sortType); }
    void UpdateFilterButton(bool on) { SortButton().UpdateFilterButton(on); }
    void UpdateList(FruitSelectionListLayout::Fruits fruits);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;

private:
    FruitSortButtonParts SortButton() const { return {sortName, ascIcon, descIcon, filterOnObject}; }

    Ref<RectTransform> bg;
    Ref<RectTransform> header;
    Ref<RectTransform> scroll;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> recipeButton;
    Ref<Q7Button> sortButton;
    Ref<FruitSelectionListLayout> layout;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<Engine::Text> sortName;
    Ref<Node> filterOnObject;

    Callback<> onOpenRecipe;
    Callback<> onOpenSort;
};

} // namespace Verant::Pomlet
