#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ScalePopupLayer.h"
#include "app/recipe/RecipeListLayoutData.h"

namespace Engine {
class Animator;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// Tells that a medicine has been made, with the making picture of its kind. Only OK leads on.
class RecipeResultLayer final : public ScalePopupLayer {
public:
    void Setup(const Ref<RecipeListLayoutData>& entry, Callback<> onOk);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Node> radidivivMakeObject;
    Ref<Node> dozodozazMakeObject;
    Ref<Node> ridaduveduzMakeObject;
    Ref<Q7Button> okButton;
    Ref<Engine::Text> titleText;
    Callback<> onOk;
};

/// The first making of a recipe reveals its card: the silhouette turns into the medicine.
class RecipeResultAnimLayer final : public AbstractSubLayer {
public:
    static constexpr std::string_view RevealState = "recipe_result_anim";

    void Setup(const Ref<RecipeListLayoutData>& entry, Callback<> onClose);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    bool IgnoreCurtainBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Q7Image> recipeOffImage;
    Ref<Q7Image> recipeOnImage;
    Ref<Engine::RectTransform> recipeOffImageRectTransform;
    Ref<Engine::RectTransform> recipeOnImageRectTransform;
    Ref<Q7Button> closeButton;
    Ref<Engine::Animator> resultAnimator;
    Vec2 defaultCellSize{220, 220};
    Callback<> onClose;
};

} // namespace Verant::Pomlet
