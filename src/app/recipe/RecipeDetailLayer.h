#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/recipe/RecipeListLayoutData.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class PomletRawRenderer;
class Q7Button;
class Q7Image;
class Q7RawImage;
class RecipeGesture;
class RecipeMaterialCell;
class UserPrefs;

/// The creature species whose card shows a backdrop behind it.
struct RecipeCardBgSetting {
    static bool CheckShowBg(std::string_view pomletId);
};

/// A recipe's card, with two faces: the creature that the medicine makes, alive and tapped into its motions, and the
/// recipe itself with its materials, price and the make and use buttons. A button or a flick turns it.
class RecipeDetailLayer final : public AbstractSubLayer {
public:
    using Entry = Ref<RecipeListLayoutData>;
    struct Actions {
        /// The flag is true only from the balloon.
        Callback<void(const Entry&, bool)> onMake;
        Callback<void(const Entry&)> onUse;
        Callback<void(const Entry&, const RecipeMaterialData&)> onMaterial;
        Callback<> onFavorite;
        Callback<> onClose;
    };

    static constexpr float OrthographicSize = 5.0f;
    /// The fruit hint shows this long after the first turn to the back, and for as long.
    static constexpr double FruitHintSeconds = 3;

    void Setup(Entry entry, Actions actions, UserPrefs& prefs);
    /// Rewrites the held counts of the medicine and of its materials.
    void UpdateData(const Entry& entry);
    void UpdateFavorite(bool favorite);
    /// Where the material tapped last stands, for the balloon.
    Vec3 BalloonPosition() const { return balloonPosition; }
    bool IsBack() const { return isBack; }

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    bool IgnoreCurtainBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnDestroy() override;

private:
    Task<> Fill();
    Task<> CreatePomlet(std::string pomletId);
    void SetMaterials(const RecipeListLayoutData& entry);
    void Tapped(Vec2 screen);
    void TurnCard();
    void SwapFaces();
    void StartFruitHint();
    void CancelFruitHint();

    Ref<RectTransform> trunRectTransform;
    Ref<Q7Button> bgButton;
    Ref<RecipeGesture> pomletGester;
    Ref<RecipeGesture> flickGester;
    Ref<Node> frontRoot;
    Ref<Q7Button> frontCloseButton;
    Ref<Q7Button> toBackButton;
    Ref<Node> frontFavorite;
    Ref<Q7Button> frontFavoriteButton;
    Ref<Q7RawImage> petImage;
    Ref<Node> petImageBase;
    Ref<Node> backRoot;
    Ref<Engine::Text> recipeName;
    Ref<Engine::Text> pomletName;
    Ref<Engine::Text> scientificName;
    Ref<Engine::Text> description;
    Ref<Engine::Text> stock;
    Ref<Q7Button> backCloseButton;
    Ref<Q7Button> toFrontButton;
    Ref<Q7Image> cardImage;
    Ref<Node> backFavorite;
    Ref<Q7Button> backFavoriteButton;
    Ref<Q7Button> makeButton;
    Ref<Node> makeDisableImage;
    Ref<Engine::Text> makeCost;
    Ref<Q7Button> useRadidivivButton;
    Ref<Q7Button> useDozodozazButton;
    Ref<Q7Button> useRidaduveduzButton;
    Ref<Node> useDisableImage;
    std::vector<Ref<RecipeMaterialCell>> recipeMaterialCells;
    Ref<Node> fruitHintObject;

    Entry currentData;
    Actions actions;
    UserPrefs* userPrefs = nullptr;
    bool isBack = false;
    int currentAnimationType = 0;
    std::vector<PomletAnimationType> animationTypes{
        PomletAnimationType::Walk,  PomletAnimationType::Eat,    PomletAnimationType::DD,  PomletAnimationType::Shower,
        PomletAnimationType::Sleep, PomletAnimationType::Unique, PomletAnimationType::Idle};
    Vec3 balloonPosition{};
    Ref<PomletRawRenderer> pomletRenderer;
    Subscription showFruitHintTimer;
    SubscriptionGroup gestures;
};

} // namespace Verant::Pomlet
