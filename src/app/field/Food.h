#pragma once

#include "app/field/IFoodDirectionSetter.h"
#include "app/field/PotObject.h"

#include <map>
#include <optional>
#include <string>

namespace Engine {
class Template;
}

namespace Verant::Pomlet {

class AssetHandler;
enum class Direction : std::uint8_t;

/// A food on the island: it falls out of the tree, lies where it landed until it is picked up, and is put down where
/// a creature eats it.
class Food final : public PotObject, public IFoodDirectionSetter {
public:
    static constexpr float PickUpAnimationDuration = 0.5f;
    static constexpr float PickUpAnimationMoveY = 3.0f;
    static constexpr float PickUpAnimationScale = 1.5f;
    static constexpr Rect PotFoodPositionOffsetRange{-2, 9, 4, 3};
    static constexpr Vec2 PotFoodDropYRange{2, 4};
    static constexpr Vec3 TutorialFoodOffset{-1.7f, 12, 0};
    static constexpr float TutorialFoodDropPosY = -0.5f;
    static constexpr float FoodDropDurationSec = 0.5f;
    /// In front of everything on the island while it is picked up.
    static constexpr int ForemostOrderInLayer = 30000;

    void SetPosition(Vec3 position);
    void SetScale(float scale);
    virtual void SetDirection(Direction direction);
    /// Turns to the way it goes, with the depth scale of a food.
    void SetDirection(AvatarDef::Direction direction) override;
    /// Picked up, a wandering food stops drifting.
    void StopMovement();
    /// Falls out of the tree standing at `treePosition` to a random spot.
    void Drop(Vec3 treePosition, Callback<> onComplete, bool isAnimation);
    /// Falls out of the crown of the tree standing at `treePosition`, to the lesson's own height.
    void TutorialDrop(Vec3 treePosition, Callback<> onComplete, bool isAnimation);
    /// Jumps up and swells; it can be picked only once.
    void PlayPickUpAnimation(Callback<> onFinish);

    void PlayDefaultAnimation(bool enable) override;
    void ResetAnimation() override;

private:
    void DropTo(Vec3 start, float landingY, Callback<> onComplete, bool isAnimation);
    Ref<Animator> FoodAnimator();

    Ref<Animator> animator;
};

/// Makes foods from their templates, which it keeps by item id.
class FoodCreator {
public:
    static void SetManager(AssetHandler* assets);
    static void Clear();
    /// None when the item has no template.
    static Task<Ref<Food>> CreateAsync(std::string itemId, Ref<Node> parent);
    static Ref<Food> InstantiateFood(const Engine::Template& food, const Ref<Node>& parent);
};

} // namespace Verant::Pomlet
