#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/recipe/RecipeListLayoutData.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"

#include <vector>

namespace common {
class PomletWearingItem;
}
namespace Engine {
class Animator;
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet {

class PomletRawRenderer;
class Q7Image;
class Q7RawImage;

/// The transformation as the player watches it: the creature as it was, a white flash, the creature as it has
/// become, which then leaves. Nothing skips it; the caller moves on when `Play` ends.
class RecipeUseAnimLayer final : public AbstractSubLayer {
public:
    static constexpr float OrthographicSize = 7.0f;
    static constexpr std::int64_t BeforeMilliseconds = 4300;
    static constexpr std::int64_t AfterMilliseconds = 1300;
    static constexpr std::int64_t LeaveMilliseconds = 1500;

    /// A creature that cannot be built is left out of its half and the animation plays on. `checkProgress`, when
    /// given, runs once the new creature has come out of the flash.
    Task<> Play(Ref<RecipeListLayoutData> entry, std::string pomletIdBefore, std::vector<Color> colorsBefore,
                std::vector<Color> colorsAfter, std::vector<std::string> wearingItems, Callback<> checkProgress = {});

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    void OnBack(BackReason) override {}
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnDestroy() override;

private:
    Task<> Flash(float from, float to);

    Ref<Node> radidivivUseObject;
    Ref<Node> dozodozazUseObject;
    Ref<Node> ridaduveduzUseObject;
    Ref<Q7RawImage> petImage;
    Ref<Engine::RectTransform> background;
    Ref<Q7Image> fadeImage;
    float fadeDuration = 0.2f;
    Ref<PomletRawRenderer> pomletRenderer;
};

/// A medicine's picture while the making plays; it closes itself when the animation ends.
class RecipeMakeAnimLayer final : public AbstractSubLayer {
public:
    Task<> Play(std::string medicineId);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Engine::Animator> animator;
    Ref<Q7Image> cardImage;
};

} // namespace Verant::Pomlet
