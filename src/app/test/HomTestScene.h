#pragma once

#include "app/core/scene/AbstractScene.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Subject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class AnimationCaptureUtils;
class CellMap;
class GestureLayer;
class ICellObject;
class TestSceneLists;
class IslandHom;
class IslandPomlet;

/// A developer's stage for the player's avatar with one creature, standing as they do on the island: the avatar in
/// its outfit, a creature of any species dressed and coloured like the main one, each turned with a tap and dragged,
/// the pair scaled with a pinch; each avatar animation played or saved frame by frame; and every way of the creature
/// joining the avatar tried and undone.
class HomTestScene final : public AbstractScene {
public:
    using HomAnimation = Diz::AnimationTypeExtend;

    static constexpr Vec3 HomPosition{-1, -5, 0};
    static constexpr Vec3 PomletPosition{1, -5, 0};

    HomTestScene();
    ~HomTestScene() override;

    void Describe(Fields& fields) override;
    void OpenDebugDialog(DebugDialog& dialog) override;
    void CloseDebugDialog(DebugDialog& dialog) override;

    void OpenPomletDialog();
    void OpenAnimationDialog();
    /// Opens the list of joins, or builds it again when it is open.
    void OpenAttachDialog();
    void UpdateAttachDialog();
    void DetachAvatar(const AttachConfig& config);
    Task<> InitHom();
    Task<> InitPomlet(std::string pomletId);
    void CaptureOneShot();
    void SaveSerialNumberImage(HomAnimation type);
    /// What the list offers: the creature's joins, then standing apart.
    std::vector<AttachConfig> AttachEntries() const;

    const Ref<IslandHom>& Hom() const { return islandHom; }
    const Ref<IslandPomlet>& ShownPomlet() const { return islandPomlet; }
    const Ref<Node>& AvatarRoot() const { return avatarRoot; }

protected:
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;

private:
    Task<> OpenGestureLayer();
    void CloseGestureLayer();
    Task<> OpenPomletDialogAsync();
    Task<> OpenAnimationDialogAsync();
    Task<> OpenAttachDialogAsync();
    void PlayHomAnimation(HomAnimation type);
    void PressAttach(const std::shared_ptr<AttachConfig>& config);
    void OnTap(Vec2 screen);
    void OnDragStarted(Vec2 screen);
    void OnDrag(Vec3 delta);
    void OnPinch(float delta);
    void DisposePomlet();
    void CloseLists();

    Ref<Camera> mainCamera;
    Ref<GestureLayer> gestureLayer;
    SubscriptionGroup gestures;
    Weak<DebugDialog> mainDebug;
    Ref<TestSceneLists> lists;
    Ref<Node> avatarRoot;
    Ref<IslandHom> islandHom;
    Ref<IslandPomlet> islandPomlet;
    std::unique_ptr<CellMap> cellMap;
    Weak<Node> dragging;
    Ref<AnimationCaptureUtils> captureUtils;
    Subject<Ref<ICellObject>> UpdatePositionSubject;
    /// Counts the creature builds, so that only the latest shows its creature.
    int buildNumber = 0;
};

} // namespace Verant::Pomlet
