#pragma once

#include "app/rigs/pomlet/PomletAttach.h"
#include "app/test/TestStageScene.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class Diz;
class Pomlet;

/// A developer's stage on which the player's avatar and one creature stand side by side and are joined in each of the
/// creature's ways: hugged, on the head, carrying the avatar or ridden. It shows each join's offset, the animations
/// that go with it, the depth of the creature's bones against the avatar's and the order in which the two are drawn.
class AttachTestScene final : public TestStageScene {
public:
    static constexpr Vec3 HomPosition{-1, -5, 0};
    static constexpr Vec3 PomletPosition{1, -5, 0};
    static constexpr float LeastScale = 0.01f;

    AttachTestScene();
    ~AttachTestScene() override;

    void OpenDebugDialog(DebugDialog& dialog) override;
    void CloseDebugDialog(DebugDialog& dialog) override;

    /// Opens the list of joins, or builds it again when it is open.
    void OpenAnimationDialog();
    void UpdateAnimationDialog();
    Task<> InitHom();
    /// A creature of the species, or the player's of that uid, in place of the one shown, apart from the avatar.
    Task<> InitPomlet(std::string pomletId, std::optional<std::string> pomletUid);
    /// Joins the two in the configuration's way, or parts them for `None`.
    void SetupPomletHomAttach(const AttachConfig& config);
    /// Puts the creature in front, or swaps the two.
    void ForceChangeOrder(bool pomletFront);
    void CaptureOneShot();
    /// What the list offers: the creature's joins, then standing apart.
    std::vector<AttachConfig> AttachEntries() const;

    const Ref<Diz>& Hom() const { return hom; }
    const Ref<Pomlet>& ShownPomlet() const { return pomlet; }
    const Ref<Node>& Root() const { return root; }
    bool IsBoneConnecting() const { return boneConnecting; }
    bool ShadowActive() const { return shadowActive; }

protected:
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;

private:
    void FillSpeciesList(DebugDialog& list) override;
    void ConnectGestures(GestureLayer& layer) override;
    void LateUpdate() override;
    void LateUpdateBoneConnectingHom();
    void StartBoneConnecting();
    void Separate(const AttachConfig& config);
    Task<> OpenAnimationDialogAsync();
    void OnTap(Vec2 screen);
    void OnDragStarted(Vec2 screen);

    Ref<Diz> hom;
    Ref<Pomlet> pomlet;
    Ref<Node> root;
    Ref<Node> homWrapper;
    Ref<Node> pomletWrapper;
    Weak<Node> dragging;
    /// Whether the creature's bones follow the avatar's in depth, from the first use of the list of joins.
    bool boneConnecting = false;
    bool shadowActive = true;
    int buildNumber = 0;
};

} // namespace Verant::Pomlet
