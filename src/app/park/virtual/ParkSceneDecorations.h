#pragma once

#include "app/Prelude.h"
#include "app/park/IClickableParkObject.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class SpriteRenderer;
} // namespace Engine

namespace Verant::Pomlet {
class AssetHandler;
}

namespace Verant::Pomlet::Park {

class ParkBbs;
class IGetParkHandlers;

/// The texts written into a park's scenes (characters' names, descriptions, a board's name) in the player's
/// language; a text the tables lack shows as written.
namespace ParkObjectTextLocalizer {
std::string Get(std::string_view key);
}

/// Shows one picture picked from a list of asset ids: at random when it is enabled, or the one at an index, as the
/// ghost trick picks with its own seed so that every client shows the same. The park's rooms lend it their assets.
class RandomImageLoader final : public Component {
public:
    /// Where the pictures come from; until a room sets it, nothing loads.
    static void SetLoader(Weak<AssetHandler> assets);

    void Describe(Fields& fields) override;
    void OnEnable() override;

    Task<> LoadRandomImage();
    /// Loads the picture at the index; an index outside the list, or a failed load, leaves the picture shown.
    Task<> LoadImage(int index);
    int Index() const { return index; }
    int AssetLength() const { return static_cast<int>(assetIds.size()); }

private:
    Ref<SpriteRenderer> targetRenderer;
    std::vector<std::string> assetIds;
    std::string assetDirectory = "system/common";
    bool isAutoLoad = true;
    int index = 0;
};

/// Starts the animations of copies placed side by side at different points, so that they do not move in step.
class AnimationShifter final : public Component {
public:
    struct TargetAnimationInfo {
        Ref<Animator> target;
        /// The length of the target's animation, and how far into it a start may lie, in seconds.
        float duration = 0;
        float shiftTimeRange = 0;

        /// A start between the beginning and the range, as a share of the animation; the range is kept within it.
        float GetShiftRate();
        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void PlayWithShift();

    std::vector<TargetAnimationInfo>& TargetInfos() { return targetInfos; }

private:
    std::vector<TargetAnimationInfo> targetInfos;
    bool isAutoPlay = true;
};

/// Mirrors its object at random each time it is enabled, so that copies do not all face one way.
class RandomDirectionFlipper final : public Component {
public:
    static constexpr int DirectionRange = 2;

    void OnEnable() override;
};

/// A warning that a board of the park holds spoilers, asked before its thread opens.
class ParkBbsAttention final : public Component {
public:
    void Describe(Fields& fields) override;

    void Setup(IGetParkHandlers& handlers, ParkBbs& bbs);
    std::string BbsName() const { return ParkObjectTextLocalizer::Get(bbsName); }
    /// The four lines of the warning about the board of that name.
    static std::string AttentionText(const std::string& boardName);
    void OpenAttentionPopup();

private:
    Task<> OpenAttentionPopupAsync();

    std::string bbsName;
    IGetParkHandlers* handlers = nullptr;
    Weak<ParkBbs> parkBbs;
};

} // namespace Verant::Pomlet::Park
