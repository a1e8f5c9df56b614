#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/recipe/RecipeListLayoutData.h"
#include "app/recipe/transformation/RecipeTransformationTargetListData.h"

namespace Engine {
class Image;
class Text;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class ItemTypeSpriteHolder;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// Asks before a medicine is given: the creature as it is and as it will be, with what the medicine does.
class RecipeTransformationConfirmLayer final : public ScalePopupLayer {
public:
    void Setup(const RecipeTransformationTargetListData& pomlet, const Ref<RecipeListLayoutData>& recipe,
               Ref<Texture> after, Callback<> onOk);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Engine::Text> titleText;
    Ref<ItemTypeSpriteHolder> sprites;
    Ref<Engine::Image> arrowImage;
    Ref<Q7RawImage> pomletImage;
    Ref<Q7Image> defaultPomletImage;
    Ref<Engine::Image> afterImage;
    Ref<Q7Image> afterSpeciesImage;
    Ref<Engine::Text> beforeName;
    Ref<Engine::Text> beforeSpecies;
    Ref<Engine::Text> afterName;
    Ref<Engine::Text> afterSpecies;
    Ref<Engine::Text> descriptionTitleText;
    Ref<Engine::Text> descriptionText;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> cancelButton;
    Callback<> onOkButtonTapped;
};

/// Tells that a creature in storage has changed, with its new picture.
class RecipeTransformationResultLayer final : public ScalePopupLayer {
public:
    void Setup(const Ref<RecipeListLayoutData>& recipe, Ref<Texture> after);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Engine::Text> title;
    Ref<Engine::Image> thumbnail;
    Ref<Q7Image> defaultThumbnail;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
};

} // namespace Verant::Pomlet
