#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/recipe/RecipeDefines.h"
#include "app/recipe/RecipeListLayoutData.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class PomletScrollRefresh;
class Q7Button;
class Q7Image;
class RecipeMaterialCell;

using RecipeEntries = std::vector<Ref<RecipeListLayoutData>>;
using RecipeSelect = Callback<void(const Ref<RecipeListLayoutData>&, RecipeDefines::RecipeListButtonType)>;

/// One card of the book: the medicine's picture, its materials, the new and favourite marks, and the detail, make
/// and use buttons.
class RecipeListLayoutItem final : public UiComponent {
public:
    void Initialize(RecipeSelect onSelect);
    void UpdateData(const Ref<RecipeListLayoutData>& entry);

    void Describe(Fields& fields) override;

private:
    void OnTapButton(RecipeDefines::RecipeListButtonType type);

    Ref<Q7Button> detailButton;
    Ref<Q7Button> makeButton;
    Ref<Node> makeDisableImage;
    Ref<Q7Button> useRadidivivButton;
    Ref<Q7Button> useDozodozazButton;
    Ref<Q7Button> useRidaduveduzButton;
    Ref<Node> useDisableImage;
    Ref<Q7Image> thumbnail;
    Ref<Node> newIcon;
    Ref<Node> favoriteIcon;
    std::vector<Ref<RecipeMaterialCell>> recipeMaterialCells;
    Vec2 defaultCellSize{220, 220};
    Ref<RecipeListLayoutData> currentData;
    RecipeSelect onSelect;
    bool wired = false;
};

/// The recycling grid of cards.
class RecipeListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(RecipeEntries entries, RecipeSelect onSelect);
    void UpdateList(RecipeEntries entries);
    int Count() const { return static_cast<int>(source.size()); }

    void Describe(Fields& fields) override;

protected:
    /// The cell template is only copied.
    void OnCreate() override;
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<RecipeListLayoutItem> cellTemplate;
    RecipeEntries source;
    RecipeSelect onSelect;
};

/// The recipe book: the grid of cards under a header with the sort, the counts and help.
class RecipeListLayer final : public AbstractSubLayer {
public:
    struct Actions {
        RecipeSelect onSelect;
        Callback<> onSort;
        Callback<> onClose;
        Callback<> onReload;
        Callback<> onMore;
        Callback<> onHelp;
    };

    void Setup(RecipeEntries entries, Actions actions);
    void UpdateList(RecipeEntries entries);
    void UpdateCount(int shown, int total);
    void SetSortName(const std::string& name);
    void UpdateIcon(::recipe_enum::RecipeOrderType order, int filter);
    /// Arms the pull and the end of the list again.
    void Reloaded();

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Node> bg;
    Ref<Node> header;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> sortButton;
    Ref<Q7Button> helpButton;
    Ref<Engine::Text> sortName;
    Ref<Engine::Text> count;
    Ref<Engine::Text> totalCount;
    Ref<RecipeListLayout> layout;
    Ref<PomletScrollRefresh> pomletScrollRefresh;
    Ref<Node> scroll;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<Node> filterOn;
    Actions actions;
};

} // namespace Verant::Pomlet
