#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/recipe/transformation/RecipeTransformationTargetListData.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class PomletScrollRefresh;
class Q7Button;
class Q7Image;
class Q7RawImage;

using TargetList = std::vector<RecipeTransformationTargetListData>;

/// One creature of the choice: its picture or its species' icon, its name, its place and the frame when chosen.
class RecipeTransformationTargetListLayoutItem final : public UiComponent {
public:
    void Initialize(std::function<const RecipeTransformationTargetListData*(int)> getElement,
                    Callback<void(int)> onSelect, std::function<bool(int)> isSelected);
    bool UpdateData(int index);

    void Describe(Fields& fields) override;

private:
    Ref<Node> selectedFrame;
    Ref<Q7RawImage> thumbnail;
    Ref<Q7Image> defaultThumbnail;
    Ref<Engine::Text> nameLabel;
    Ref<Q7Button> button;
    Ref<Node> mainBackgroundObject;
    Ref<Node> subBackgroundObject;
    Ref<Node> yamiBackgroundObject;
    Ref<Node> stayingIcon;
    std::function<const RecipeTransformationTargetListData*(int)> getElement;
    Callback<void(int)> onSelect;
    std::function<bool(int)> isSelected;
    int dataIndex = -1;
};

/// The recycling grid of the player's creatures.
class RecipeTransformationTargetListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(TargetList list, Callback<void(int)> onSelect, std::function<bool(int)> isSelected);
    void UpdateList(TargetList list);
    void UpdateSelection();
    int Count() const { return static_cast<int>(source.size()); }

    void Describe(Fields& fields) override;

protected:
    /// The cell template is only copied.
    void OnCreate() override;

private:
    Ref<RecipeTransformationTargetListLayoutItem> cellTemplate;
    TargetList source;
    Callback<void(int)> onSelect;
    std::function<bool(int)> isSelected;
};

/// Chooses the creature that takes the medicine: those on the island first, then those in storage.
class RecipeTransformationTargetSelectLayer final : public AbstractSubLayer {
public:
    struct Actions {
        Callback<> onTransformation;
        Callback<void(int)> onSelect;
        std::function<bool(int)> isSelected;
        Callback<> onMore;
        Callback<> onReload;
        Callback<> onClose;
    };

    void Setup(int medicineType, TargetList list, Actions actions);
    /// Shows the list, which the handler keeps sorted, and arms the end of the list again.
    void UpdateList(TargetList list);
    void UpdateSelection();
    void SetInteractableTransformationButton(bool interactable);

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Engine::RectTransform> background;
    Ref<RecipeTransformationTargetListLayout> listLayout;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> transformationRadidivivButton;
    Ref<Q7Button> transformationDozodozazButton;
    Ref<Q7Button> transformationRidaduveduzButton;
    Ref<PomletScrollRefresh> scrollRefresh;
    Actions actions;
};

} // namespace Verant::Pomlet
