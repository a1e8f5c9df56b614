#pragma once

#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "app/test/TestStageScene.h"
#include "engine/reactive/Subject.h"

#include <memory>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class CellMap;
class ICellObject;
class IslandHom;
class IslandPomlet;

/// A developer's stage for the player's avatar with one creature, standing as they do on the island: the avatar in
/// its outfit, a creature of any species dressed and coloured like the main one, each turned with a tap and dragged,
/// the pair scaled with a pinch; each avatar animation played or saved frame by frame; and every way of the creature
/// joining the avatar tried and undone.
class HomTestScene final : public TestStageScene {
public:
    using HomAnimation = Diz::AnimationTypeExtend;

    static constexpr Vec3 HomPosition{-1, -5, 0};
    static constexpr Vec3 PomletPosition{1, -5, 0};

    HomTestScene();
    ~HomTestScene() override;

    void OpenDebugDialog(DebugDialog& dialog) override;
    void CloseDebugDialog(DebugDialog& dialog) override;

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
    void FillSpeciesList(DebugDialog& list) override;
    void ConnectGestures(GestureLayer& layer) override;
    Task<> OpenAnimationDialogAsync();
    Task<> OpenAttachDialogAsync();
    void PlayHomAnimation(HomAnimation type);
    void PressAttach(const std::shared_ptr<AttachConfig>& config);
    void OnTap(Vec2 screen);
    void OnDragStarted(Vec2 screen);
    void OnDrag(Vec3 delta);
    void OnPinch(float delta);
    void DisposePomlet();

    Ref<Node> avatarRoot;
    Ref<IslandHom> islandHom;
    Ref<IslandPomlet> islandPomlet;
    std::unique_ptr<CellMap> cellMap;
    Weak<Node> dragging;
    Subject<Ref<ICellObject>> UpdatePositionSubject;
    /// Counts the creature builds, so that only the latest shows its creature.
    int buildNumber = 0;
};

} // namespace Verant::Pomlet
