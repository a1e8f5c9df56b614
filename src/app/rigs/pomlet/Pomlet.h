#pragma once

#include "app/Prelude.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "app/rigs/pomlet/PomletBodyColor.h"
#include "engine/core/Math.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
}

namespace common {
class PomletColor;
}

namespace Verant::Pomlet {

class ActionEventActor;
class AvatarActionEvent;
class AvatarItem;
class PomletAnimation;

/// The rig of one creature, on the root of a copy of its template. It finds the rig's nodes by name and keeps the
/// creature's facing, scale and place; shows and hides it; holds its worn items, body colours, join with the avatar
/// and clip player; and carries its tuning. The art faces right-down only: left-down is a half turn about the
/// vertical axis with the depth scale negated, and asymmetric meshes under "mesh/left_down" replace their twins while
/// the creature is shown mirrored.
///
/// Made by `PomletCreator`, which calls `Init` and then `SetupComponent`.
class Pomlet final : public Component {
public:
    using Direction = AvatarDef::Direction;
    using ClipLoader = Callback<Task<Ref<AnimationClip>>(std::string)>;
    using VoicePlayer = Callback<void(const std::string&)>;

    /// The magnitude of the root's depth scale.
    static constexpr float SCALE_Z = 0.001f;
    static constexpr Color DefaultSrcColorBcA = PomletBodyColor::DefaultSrcColorBcA;
    static constexpr Color DefaultSrcColorBcB = PomletBodyColor::DefaultSrcColorBcB;
    static constexpr Color DefaultSrcColorBcC = PomletBodyColor::DefaultSrcColorBcC;

    Pomlet();
    ~Pomlet() override;

    // Set-up

    /// Reads the template's components and finds the rig's nodes; the first call after the copy is made.
    void Init();
    /// Makes the clip player, with the loader of this creature's clips, and hands the voice player to the clip events.
    void SetupComponent(ClipLoader loadClipAsync, VoicePlayer playVoice);
    void SetActionEventActor(ActionEventActor* actor);

    bool SafeActiveSelf() const { return safeActiveSelf; }
    Node& Transform() const { return GetNode(); }
    Node& RootObject() const { return GetNode(); }
    const Ref<Node>& ItemsRoot() const { return itemsRoot; }
    /// Empty before `SetupComponent`.
    PomletAnimation* Animation() const { return animation.Get(); }
    Ref<AvatarActionEvent> ActionEvent() const { return actionEvent.Lock(); }
    float FixedBlendTime() const { return fixedBlendTime; }
    float ActWalkSpeed() const { return actWalkSpeed; }
    int WalkWeight() const { return walkWeight; }
    float ActFlySpeed() const { return actFlySpeed; }
    int FlyWeight() const { return flyWeight; }
    int Unique1Weight() const { return unique1Weight; }
    int Unique2Weight() const { return unique2Weight; }
    const VoicePlayer& PlayVoice() const { return playVoice; }

    // Placement, all of the root

    void SetPosition(Vec3 position) { GetNode().SetWorldPosition(position); }
    void SetPosition(float x, float y, float z) { SetPosition({x, y, z}); }
    Vec3 GetPosition() const { return GetNode().WorldPosition(); }
    /// Degrees; the rig's z angle is clockwise-positive.
    void SetRotate(float x, float y, float z);
    void SetRotate(float z);
    Vec3 GetRotateVec() const;
    float GetRotate() const { return GetRotateVec().z; }
    /// The depth scale follows the facing. A tween takes 0.2 s.
    void SetScale(float scale, bool tween = false) { SetScale(scale, scale, tween); }
    void SetScale(float x, float y, bool tween = false);
    float GetScale() const { return GetNode().LocalScale().x; }
    Vec3 GetScaleVec() const { return GetNode().LocalScale(); }
    void SetDirection(Direction direction);
    Direction GetDirection() const { return direction; }
    /// The place of the "bone" node, held every frame so that clips cannot move it.
    void SetOffsetPosition(float x, float y, float z);
    Vec3 GetOffsetPosition() const { return offsetPosition; }

    // Visibility and parts

    /// Hides or shows the meshes and items; the bones stay active, so what is attached keeps following.
    void SetSafeActive(bool active);
    void SetShadowVisible(bool visible);
    /// The plane bounds of the active meshes, from (min x, min y, 0) to (max x, max y, 0).
    std::pair<Vec3, Vec3> BoundingBox();
    /// The same for any rig: the active meshes below `root`, from the largest float inwards.
    static std::pair<Vec3, Vec3> PlaneBoundsOf(const Node& root);
    std::optional<Vec3> TryGetBonePosition(std::string_view name) const;
    void PauseSpringBones() { SetSpringRatio(0); }
    void ResumeSpringBones() { SetSpringRatio(1); }
    void PauseAttachItemAnimations();
    void ResumeAttachItemAnimations();
    void SetIKActive(std::string_view target, bool active);
    bool GetIKActive(std::string_view target) const;
    void SetIKPosition(std::string_view target, Vec3 position);
    void SetArmIKActive(bool active);
    void SetArmIKPosition(Vec3 position);
    Ref<Node> GetChildNode(std::string_view name) const { return FindChildNode(GetNode(), name, false); }
    /// Depth first in child order, each child before its own children; with `contain` a part of the name matches.
    static Ref<Node> FindChildNode(const Node& root, std::string_view name, bool contain);
    /// Puts a feed effect at the mouth, or an accessory effect at "b_eff" at half the rig's scale.
    void AttachEffect(const Ref<Node>& effect, PomletDecorationType type);
    /// Removes what clip events have added.
    void ClearClipObjects();

    // Colours

    static BodyColors ToColorArray(const common::PomletColor& color);
    void SetSrcColor(const BodyColors& colors) { srcColor = colors; }
    const BodyColors& GetSrcColor() const { return srcColor; }
    /// Applies the colour rules of the template, then recolours every body mesh.
    void SetColor(const BodyColors& colors);
    const BodyColors& GetColor() const { return currentColor; }
    const BodyColors& DefaultColor() const { return defaultColor; }
    std::vector<int> GetHsvIndices() const;
    void SetShaderForRenderTexture();

    // Worn items, in attach order

    const std::vector<Ref<AvatarItem>>& AttachItemList() const { return itemList; }
    std::vector<std::string> AttachItemIdList() const;
    void AttachItem(const Ref<AvatarItem>& item);
    void DetachItem(const Ref<AvatarItem>& item);
    void DetachItem(std::string_view itemId);
    void DetachAllItems();
    bool PushItem(const Ref<AvatarItem>& item);
    bool PopItem(const Ref<AvatarItem>& item);
    bool PushItemAll();
    bool PopItemAll();
    void UpdateItemDirection(AvatarItem& item);

    // Joined with the avatar

    void Attach(const Ref<Node>& child, Vec2 offset, ExternalPomletAttachType type, bool skirtRide);
    void Detach();
    ExternalPomletAttachType AttachType() const { return attachType.Value(); }
    const ReactiveProperty<ExternalPomletAttachType>& AttachTypeObservable() const { return attachType; }
    bool CanMove() const;
    PomletBoneHomConnector* BoneHomConnector() const { return boneHomConnector.Get(); }
    PomletAnimationType OverrideAttachAnimation(PomletAnimationType type) const;
    std::string GetOverrideAnimationPath(PomletAnimationType type) const;

    /// The world flip test: a half turn about y and a mirroring scale each count once.
    static bool IsFlipped(const Node& node);

private:
    /// One left-down mesh of an item and its right-down twin, with the flip state last applied.
    struct MeshPair {
        Weak<Node> left;
        Weak<Node> right;
        Weak<Node> boneParent;
        std::optional<bool> flipped;
        /// The parent's transform when it was last tested.
        std::optional<std::uint32_t> seenVersion;
    };
    struct ItemPairs {
        Weak<AvatarItem> item;
        std::vector<MeshPair> pairs;
    };

    void LateUpdate() override;
    void OnDestroy() override;
    void SetSpringRatio(float ratio);
    void SwapAsymmetryMeshes(bool flipped);
    void RefreshFlip();
    void SetupItemDirection(AvatarItem& item);
    void WatchItemDirections();
    std::vector<MeshPair> FindMeshPairs(AvatarItem& item) const;
    void ApplyPair(AvatarItem& item, MeshPair& pair, bool flipped);
    void LayerNode(Node& node, std::string_view bone, const AvatarItem& item, int index);
    void Relayer();
    Ref<Node> DestinationBone(std::string_view boneName, const AvatarItem& item) const;

    float xReverse = 1;
    Direction direction = Direction::RIGHT_DOWN;
    std::vector<Ref<AvatarItem>> itemList;
    std::vector<Ref<AvatarItem>> detachList;
    Weak<Node> offsetTrans;
    Vec3 offsetPosition{0};
    BodyColors srcColor{DefaultSrcColorBcA, DefaultSrcColorBcB, DefaultSrcColorBcC};
    BodyColors currentColor{Color::White(), Color::White(), Color::White()};
    BodyColors defaultColor{Color::White(), Color::White(), Color::White()};
    int blendSrcColor = 0;
    int blendDstColor = 0;
    int blendSrcAlpha = 0;
    int blendDstAlpha = 0;
    bool safeActiveSelf = true;
    std::map<std::string, Weak<Node>, std::less<>> boneTransformCache;
    Ref<Node> itemsRoot;
    Ref<PomletAnimation> animation;
    Weak<AvatarActionEvent> actionEvent;
    float fixedBlendTime = -1;
    float actWalkSpeed = 2;
    int walkWeight = 1;
    float actFlySpeed = 2;
    int flyWeight = 0;
    int unique1Weight = 1;
    int unique2Weight = 0;
    ReactiveProperty<ExternalPomletAttachType> attachType{ExternalPomletAttachType::None};
    bool isFlippedX = false;
    std::optional<std::uint32_t> lastFlipVersion;
    std::vector<Weak<Node>> asymmetryMeshes;
    Weak<PomletBoneHomConnector> boneHomConnector;
    VoicePlayer playVoice;
    std::vector<AttachAnimationOverride> attachAnimationOverrides;
    Weak<PomletBodyColorExtend> bodyColorExtend;
    std::vector<ItemPairs> itemPairs;
};

} // namespace Verant::Pomlet
