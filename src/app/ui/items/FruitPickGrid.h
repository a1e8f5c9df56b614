#pragma once

#include "app/Prelude.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// A fruit that the player may pick, as often as the screen allows: the aroma blend, up to what is held; the gift
/// catalogue's picks for several orders, as often as the player likes.
struct FruitPickData {
    std::string itemId;
    /// The pieces the fruit's tile is marked with: what is held, or what one pick gives.
    int markedCount = 0;
    /// The most picks of this fruit; 0 sets no limit of its own.
    int mostPicks = 0;
};

using FruitPickList = std::vector<FruitPickData>;

/// What a grid of fruits asks of its screen.
struct FruitPickActions {
    Callback<void(const std::string&)> onSelect;
    /// How often a fruit is picked now.
    std::function<int(const std::string&)> getSelectCount;
    /// Whether every place for a pick is taken.
    std::function<bool()> getIsLimit;
};

/// What a screen that picks fruits into places asks of its owner, the aroma's blend and the gift catalogue's orders
/// alike: the grid's picks, a place emptied, the screen's buttons and its close.
struct FruitPickerActions {
    Callback<void(const std::string&)> onSelect;
    Callback<void(int)> onDelete;
    Callback<> onGenerate;
    Callback<> onSortOpen;
    Callback<> onHelp;
    Callback<> onClose;
    std::function<int(const std::string&)> getSelectCount;
    std::function<bool()> getIsLimit;
    /// The recipes, on a screen that has their button.
    Callback<> onOpenRecipe;

    /// The part of these that the grid asks.
    FruitPickActions Grid() const { return {onSelect, getSelectCount, getIsLimit}; }
};

/// The buttons of a fruit picker that raise its actions; the recipes' button only where the screen has one.
struct FruitPickerButtons {
    Q7Button& generate;
    Q7Button& help;
    Q7Button& sort;
    Q7Button* recipe = nullptr;
};

/// Wires the buttons to the screen's actions, which each tap reads anew: actions handed over after the screen opened
/// count. `screen` owns both.
void WireFruitPickerButtons(Object& screen, const FruitPickerActions& actions, const FruitPickerButtons& buttons);

/// A fruit of the grid: its picture marked with its count, how often it is picked, and a shade once every place is
/// taken and this fruit has none.
class FruitPickCell final : public UiComponent {
public:
    void Initialize(std::function<const FruitPickData*(int)> getElement, const FruitPickActions& actions);
    bool UpdateData(int index);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> itemImage;
    Ref<Engine::Text> itemCountText;
    Ref<Node> selectCountObject;
    Ref<Engine::Text> selectCountText;
    Ref<Q7Button> selectButton;
    Ref<Node> selectFlameObject;
    Ref<Node> disableObject;

    std::function<const FruitPickData*(int)> getElement;
    FruitPickActions actions;
    int currentIndex = -1;
};

/// The recycling grid of the fruits, with a mark for none.
class FruitPickGrid final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(FruitPickList rows, FruitPickActions actions);
    /// Shows new rows from the top.
    void UpdateList(FruitPickList rows);
    /// Draws the cells again for the same rows.
    void UpdateList();

    void Describe(Fields& fields) override;

protected:
    /// The cell template is only copied.
    void OnCreate() override;
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<FruitPickCell> cellTemplate;
    Ref<Node> noItemIcon;
    FruitPickList source;
    FruitPickActions actions;
};

} // namespace Verant::Pomlet
