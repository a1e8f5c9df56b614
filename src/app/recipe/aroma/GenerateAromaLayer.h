#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ScalePopupLayer.h"
#include "app/ui/filter/ItemFilterSetting.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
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

/// One fruit the player holds.
struct GenerateAromaLayoutData {
    std::string itemId;
    int itemCount = 0;
};

using GenerateAromaList = std::vector<GenerateAromaLayoutData>;

/// A fruit of the grid: its picture, how many are held, how many are chosen, and a shade once the choice is full.
class GenerateAromaLayoutItem final : public UiComponent {
public:
    void Initialize(std::function<const GenerateAromaLayoutData*(int)> getElement,
                    Callback<void(const std::string&)> onSelect, std::function<int(const std::string&)> getSelectCount,
                    std::function<bool()> getIsLimit);
    bool UpdateData(int index);

    void Describe(Fields& fields) override;

private:
    void OnTap();

    Ref<Q7Image> itemImage;
    Ref<Engine::Text> itemCountText;
    Ref<Node> selectCountObject;
    Ref<Engine::Text> selectCountText;
    Ref<Q7Button> selectButton;
    Ref<Node> selectFlameObject;
    Ref<Node> disableObject;
    std::optional<GenerateAromaLayoutData> currentData;
    std::function<const GenerateAromaLayoutData*(int)> getElement;
    Callback<void(const std::string&)> onSelect;
    std::function<int(const std::string&)> getSelectCount;
    std::function<bool()> getIsLimit;
};

/// The recycling grid of the player's fruits.
class GenerateAromaLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(GenerateAromaList list, Callback<void(const std::string&)> onSelect,
               std::function<int(const std::string&)> getSelectCount, std::function<bool()> getIsLimit);
    void UpdateList(GenerateAromaList list);
    /// Draws the cells again for the same list.
    void UpdateList();
    int Count() const { return static_cast<int>(source.size()); }

    void Describe(Fields& fields) override;

protected:
    /// The cell template is only copied.
    void OnCreate() override;

private:
    Ref<GenerateAromaLayoutItem> cellTemplate;
    Ref<Node> noItemIcon;
    GenerateAromaList source;
    Callback<void(const std::string&)> onSelect;
    std::function<int(const std::string&)> getSelectCount;
    std::function<bool()> getIsLimit;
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
    struct Actions {
        Callback<void(const std::string&)> onSelect;
        Callback<void(int)> onDelete;
        Callback<> onGenerate;
        Callback<> onSortOpen;
        Callback<> onHelp;
        Callback<> onClose;
        std::function<int(const std::string&)> getSelectCount;
        std::function<bool()> getIsLimit;
    };

    void Setup(GenerateAromaList list, Actions actions);
    void UpdateGenerateInfo(const std::vector<std::string>& selection, bool vereraEnough);
    void SetSortName(Filter::SortType sortType);
    void UpdateFilterButton(bool on);
    void UpdateList(GenerateAromaList list);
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
    Ref<GenerateAromaLayout> layout;
    std::vector<Ref<GenerateAromaSelectItem>> selectItems;
    Ref<Q7Button> generateButton;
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
