#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class Camera;
class Text;
} // namespace Engine
namespace tree {
class TreeInfo;
}

namespace Verant::Pomlet {

class RectHolder;

/// Whose tree is shown.
enum class TreeOwner { Myself = 0, Friend = 1, Other = 2 };

/// The balloons that float over the island's tree and tell what can be done with it: water me, water me once more,
/// I bear fruit, a sparkle reward, you cannot harvest now, and the notes that ask others for help. It decides its
/// state from the tree's record and acts on nothing itself: the tree turns the state into the action of a tap.
class TreeOverhead final : public Component {
public:
    enum class TreeUIStatus {
        None = 0,
        WaterMyself = 1,
        WaterOther = 2,
        WaterLast = 3,
        HarvestMyself = 4,
        Bear = 5,
        HarvestOther = 6,
        Vozovo = 7,
        WaterErrorMyself = 8,
        WaterErrorOther = 9,
        HarvestErrorFriend = 10,
        HarvestErrorOther = 11,
        CreateWaterNote = 12,
        CreateHarvestNote = 13,
    };

    /// One balloon, with its animator (states "Idle" and "Hide"; "show", "tap" and "peep"), touch rectangle and root.
    struct BalloonData {
        TreeUIStatus status = TreeUIStatus::None;
        Ref<Engine::Animator> animator;
        Ref<RectHolder> rect;
        Ref<Node> transform;

        void Describe(Fields& fields);
    };

    static constexpr float CanvasScale = 0.01f;
    static constexpr float PhysiologyIconScale = 0.02f;

    static TreeUIStatus GetUIStatusByInfo(const ::tree::TreeInfo& info, TreeOwner owner);
    static bool GetActiveByInfo(const ::tree::TreeInfo& info, TreeOwner owner);

    TreeUIStatus Status() const { return status; }
    bool IsWaterNoteGuide() const { return waterNoteGuide; }
    bool IsHarvestNoteGuide() const { return harvestNoteGuide; }
    bool IsIconActive() const { return iconActive; }
    /// Whether the balloon of a state that cannot be acted on shows its off look for a moment, after a tap.
    bool IsPeeping() const { return peeping; }
    bool IsPeepingHarvestError() const { return peeping && status == TreeUIStatus::HarvestErrorOther; }

    void UpdateStatus(const ::tree::TreeInfo& info, TreeOwner owner);
    void ShowIcon(bool show);
    void HideIcon(bool hide);
    /// Hides the balloons for a while, then shows them again.
    void PauseIcon(float seconds);
    void TapIcon();
    void PeepIcon();
    bool IsHit(const Engine::Camera& camera, Vec2 screenPoint, bool peep) const;
    void OnZoom(float zoomScale);
    /// Moves the balloons from their place over the tree, down or aside, just far enough that none lies under the given
    /// areas of the camera's target, which the interface over the island takes. Out of their way, they float in their
    /// place.
    void KeepClearOf(const Engine::Camera& camera, std::span<const Rect> taken);
    void ShowHarvest() { Show(TreeUIStatus::Bear); }
    void ShowErrorHarvest() { Show(TreeUIStatus::HarvestErrorFriend); }
    void ShowHarvestMyself() { Show(TreeUIStatus::HarvestMyself); }
    void ShowWaterNoteGuide();
    void ShowHarvestNoteGuide();
    void CloseWaterNoteGuide();
    void CloseHarvestNoteGuide();
    void DeactiveNoteGuide();
    /// The fruit that the balloons picture: the planted tree's own. An empty id keeps the pictures as they are.
    void ShowFruit(const std::string& fruitItemId);

    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

private:
    const BalloonData* Balloon(TreeUIStatus wanted) const;
    void Show(TreeUIStatus wanted);
    void UpdateIconShow();
    Task<> CloseTapIcon(Ref<Engine::Animator> animator);
    Task<> Pause(int milliseconds);
    Task<> Peep(Ref<Engine::Animator> animator);
    Task<> CloseNoteGuide(TreeUIStatus guide);

    std::vector<BalloonData> balloons;
    Ref<Engine::Text> fruitTimer;
    Ref<RectHolder> peepRect;
    bool iconActive = false;
    bool iconShow = true;
    bool iconHide = false;
    bool peeping = false;
    TreeUIStatus status = TreeUIStatus::None;
    bool waterNoteGuide = false;
    bool harvestNoteGuide = false;
    std::int64_t fruitEndTime = 0;
    /// Where the balloons float when nothing is in their way; known from the first time they had to keep clear.
    std::optional<Vec3> restPosition;
    /// How far, in world units, the balloons float from that place now.
    Vec2 shiftedBy{0};
    /// The view in which they were last kept clear: where the world's origin showed, its scale, and the areas.
    struct KeptView {
        Vec2 origin;
        float pixelsPerUnit;
        std::vector<Rect> taken;
    };
    std::optional<KeptView> keptView;
    /// The areas to keep clear of, as last asked; kept so that a frame's asking makes nothing anew.
    std::vector<Rect> clearOf;
    Subscription updateDisposable;
};

} // namespace Verant::Pomlet
