#pragma once

#include "app/Prelude.h"
#include "app/rigs/AvatarDef.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Verant::Pomlet {

/// The avatar's face by frame swapping: the eye, eyebrow and mouth items each bring numbered frames, and exactly one
/// frame per eye, per eyebrow and of the mouth is shown. The numbers are plain values that the avatar's clips or a
/// caller set; the component shows the matching frames on the next frame, and never changes them over time itself.
///
///     <Set node="b_H" eyeNoL="1; 2.9: 3; 3.0: 1" eyeNoR="1; 2.9: 3; 3.0: 1"/>
class FacialAnimController final : public Component {
public:
    enum class FacialType : std::uint8_t { k_Eye, k_Eyebrow, k_Mouth };

    int eyeNoL = 1;
    int eyeNoR = 1;
    int eyeBrowNoL = 1;
    int eyeBrowNoR = 1;
    int mouthNo = 1;

    int EyeMax() const { return eyeMax; }
    int EyeBrowMax() const { return eyeBrowMax; }
    int MouthMax() const { return mouthMax; }

    /// When inactive it changes nothing on screen, and does not correct the numbers either.
    void SetActive(bool value) { active = value; }
    bool IsActive() const { return active; }

    /// The first time: all numbers 1 and all frame slots empty.
    void Initialize();
    /// Forgets every bound frame.
    void ForceInitialize();
    /// All numbers 1; nothing changes on screen until the next refresh.
    void resetMeshNo();
    /// All numbers 1, shown at once.
    void ResetAnimation();
    /// Binds the frames of a face item for the avatar's facing.
    void BindItem(FacialType type, const Ref<Node>& item, AvatarDef::Direction direction);
    /// Shows the frames of the current numbers.
    void Refresh();

    /// The frame mesh of a slot; slot k holds frame k + 1.
    Ref<Node> EyeMesh(bool left, int slot) const;

    void Describe(Fields& fields) override;

private:
    void OnStart() override { Initialize(); }
    void Update() override { Refresh(); }
    void BindMeshes(FacialType type, AvatarDef::Direction direction);

    int eyeMax = 6;
    int eyeBrowMax = 4;
    int mouthMax = 4;
    Weak<Node> eyeItem;
    Weak<Node> eyeBrowItem;
    Weak<Node> mouthItem;
    std::vector<Weak<Node>> eyeMeshL;
    std::vector<Weak<Node>> eyeMeshR;
    std::vector<Weak<Node>> eyeBrowMeshL;
    std::vector<Weak<Node>> eyeBrowMeshR;
    std::vector<Weak<Node>> mouthMesh;
    bool active = true;
    bool initialized = false;
};

} // namespace Verant::Pomlet
