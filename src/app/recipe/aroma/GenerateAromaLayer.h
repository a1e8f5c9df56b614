#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ScalePopupLayer.h"
#include "app/ui/filter/ItemFilterSetting.h"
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

/// The numbers of an aroma blend, as the client shows them; the server keeps its own.
struct GenerateAromaDefines {
    /// Fruits a blend needs, and the most the choice holds.
    static constexpr int REQUIRED_FRUIT_COUNT = 10;
    /// The dd a blend costs.
    static constexpr int GENERATE_VERERA_COST = 100;
};

/// One place of the choice: the chosen fruit's picture and a button that takes it out again.
class GenerateAromaSelectItem final : public UiComponent {
public:
    void Initialize(Callback<void(int)> onDelete);
    void Setup(const std::optional<std::string>& itemId, int index);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> itemImage;
    Ref<Q7Button> deleteButton;
    int index = 0;
    Callback<void(int)> onDelete;
};

/// Chooses ten fruits for an aroma: the fruit grid with its sort and filter, the ten places of the choice, and the
/// blend button, shaded until ten are chosen and the dd suffice.
class GenerateAromaLayer final : public AbstractSubLayer {
public:
    using Actions = FruitPickerActions;

    void Setup(FruitPickList list, Actions actions);
    void UpdateGenerateInfo(const std::vector<std::string>& selection, bool vereraEnough);
    void SetSortName(Filter::SortType sortType);
    void UpdateFilterButton(bool on);
    void UpdateList(FruitPickList list);
    void UpdateList();

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Engine::RectTransform> bg;
    Ref<Engine::RectTransform> footer;
    Ref<Engine::RectTransform> scroll;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> sortButton;
    Ref<Engine::Text> sortName;
    Ref<Node> filterOnObject;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<FruitPickGrid> layout;
    std::vector<Ref<GenerateAromaSelectItem>> selectItems;
    Ref<Q7Button> generateButton;
    /// The off look over the generate button while the aroma cannot be made.
    Ref<Node> disableGenerateButtonObject;
    Actions actions;
};

/// Tells that an aroma has been blended, with the aroma the server gave.
class GenerateAromaResultPopupLayer final : public ScalePopupLayer {
public:
    void Setup(const std::optional<std::string>& itemId, Callback<> onClose);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Q7Button> okButton;
    Ref<Q7Image> itemImage;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
