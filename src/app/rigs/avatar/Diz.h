#pragma once

#include "app/Prelude.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/PomletAttachType.h"
#include "app/rigs/RigBounds.h"
#include "app/rigs/item/ExternalFashionFlag.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class ArtRenderer;
class SpriteMesh;
} // namespace Engine

namespace Verant::Pomlet {

class AvatarActionEvent;
struct AttachConfig;
class AvatarItem;
class FacialAnimController;
class RovUdizodove;

/// Loads one clip of the avatar by name; an empty result means it is missing.
using AvatarClipLoader = Callback<Task<Ref<AnimationClip>>(std::string)>;

/// The bone rig of the player's avatar, on the root of one copy of the avatar template. It finds its bones by name,
/// faces lower right or lower left, scales and places itself, and after each frame's animation puts its bones back
/// on fixed depths so that the flat meshes of body, clothes, hair and accessories overlap in one order. It wears
/// items (Diz.Items.cpp), colours its body and face (Diz.Colors.cpp) and carries or rides a creature
/// (Diz.Attach.cpp). The avatar factory builds it; callers own it as a scene object.
///
/// The template holds "bone" (the animator and the clip-event receiver) with "right_down" and the bones below it,
/// "mesh" with "right_down" and the body meshes, and "items", where worn items go.
class Diz final : public Component {
public:
    /// The clips that the avatar plays by type.
    enum class AnimationTypeExtend {
        None = 0,
        Idle1 = 1,
        Idle2 = 2,
        Idle3 = 3,
        Pick1 = 100,
        Pom1 = 200,
        Pom2,
        Pom3,
        Pom4,
        Pom5,
        Pom6,
        Pom7,
        Pom8,
        Pom9,
        Pom10,
        Pom11,
        Pom12,
        Pom13,
        Pom14,
        Pom15,
        Npc1 = 300,
        Npc2 = 301,
    };
    /// The older configurations' name for the same values; it needs no type of its own, as their numbers are alike.
    using AnimationType = AnimationTypeExtend;
    /// A display name for each value of `AnimationTypeExtend`, in the order of the values.
    static const std::array<std::string_view, 22> AnimationTypeExtendOptions;

    static constexpr float SCALE_Z = 0.02f;
    static constexpr float ITEM_Z_WEIGHT = -0.0005f;

    /// Finds the bone root and its clip-event receiver and makes the clip player.
    void SetupComponent(AvatarClipLoader loadClipAsync);
    /// Finds the bones and meshes and starts the per-frame fixing. Follows `SetupComponent`.
    void Init();

    Node& Transform() const { return GetNode(); }
    const Ref<Node>& ItemsRoot() const { return itemsRoot; }
    Node& RootObject() const { return GetNode(); }
    const std::vector<Ref<AvatarItem>>& AttachItemList() const { return itemList; }
    const Ref<RovUdizodove>& Animation() const { return animation; }
    const Ref<AvatarActionEvent>& ActionEvent() const { return actionEvent; }
    const Ref<FacialAnimController>& FacialController() const { return facialAnimController; }
    bool IsFlippedX() const { return isFlippedX; }
    bool SafeActiveSelf() const { return safeActiveSelf; }

    // Nodes

    Ref<Node> FindChildNodeInBody(std::string_view name, bool contain = false) const;
    Ref<Node> GetChildNode(std::string_view name) const { return FindChildNodeInBody(name); }

    // Facing, rotation, scale, place

    void SetDirection(AvatarDef::Direction dir);
    AvatarDef::Direction GetDirection() const { return direction; }
    void SetRotate(float x, float y, float z);
    void SetRotate(float rotate);
    float GetRotate() const;
    Vec3 GetRotateVec() const;
    void SetScale(float scale) { SetScale(scale, scale); }
    void SetScale(float x, float y);
    float GetScale() const;
    Vec3 GetScaleVec() const;
    void SetPosition(Vec3 position);
    void SetPosition(float x, float y, float z) { SetPosition({x, y, z}); }
    Vec3 GetPosition() const;
    /// The world position of a bone below "bone/right_down"; the root's when there is no such bone.
    Vec3 GetPosition(std::string_view boneName) const;
    /// The bone root's local position, forced every frame.
    void SetOffsetPosition(float x, float y, float z);
    Vec3 GetOffsetPosition() const { return offsetPosition; }

    void SetIKActive(std::string_view target, bool active);
    bool GetIKActive(std::string_view target) const;
    void SetIKPosition(std::string_view target, Vec3 position);
    void SetArmIKActive(bool active);
    void SetArmIKPosition(Vec3 position);

    void SetShadowVisible(bool visible);
    /// The body's box on x and y; inverted when there is no mesh.
    RigBounds BoundingBox();

    void SetSpringBonesRatio(float ratio);
    void PauseSpringBones() { SetSpringBonesRatio(0); }
    void ResumeSpringBones() { SetSpringBonesRatio(1); }

    /// Shows or hides the avatar; its bones keep animating.
    void SetSafeActive(bool active);
    /// No clip is overridden by the rig itself.
    std::string GetOverrideAnimationPath(AnimationTypeExtend animation) const;

    // Worn items and depth order (Diz.Items.cpp)

    void AttachItem(const Ref<AvatarItem>& item);
    void DetachItem(const Ref<AvatarItem>& item);
    void DetachItem(std::string_view id);
    void DetachTargetItem(std::string_view targetId, ExternalFashionFlag targetFlag);
    bool ExistFashionFlag(ExternalFashionFlag flag) const;
    void PushItem(const Ref<AvatarItem>& item);
    void PopItem(const Ref<AvatarItem>& item);
    void PushItemFashion(const std::vector<AvatarDef::ItemType>& types);
    void PopItemFashion(const std::vector<AvatarDef::ItemType>& types);
    void PushItemAll();
    void PopItemAll();
    /// Shows or hides the body mesh of exactly this name.
    void SetHideMesh(bool active, std::string_view name);
    void PauseAttachItemAnimations();
    void ResumeAttachItemAnimations();
    bool IgnoreFixBoneZ() const { return ignoreFixBoneZ; }
    void SetIgnoreFixBoneZ(bool ignore);
    void ClearSpriteMeshCache() { spriteMeshCache.clear(); }
    /// The worn skirts, which put the right leg behind the body.
    int SkirtCount() const { return skirtFlagCount; }

    // Colours and face (Diz.Colors.cpp)

    void SetColor(AvatarDef::ColorType type, const std::vector<Color>& colors);
    void SetColorIndex(AvatarDef::ColorType type, int index);
    /// The colours stored for a part, or null.
    const std::vector<Color>* CurrentColors(AvatarDef::ColorType type) const;
    void UpdateFaceColors();
    bool IsAbsorbMainPomletColor() const;
    std::pair<Color, Color> HairColors() const { return {hairColorA, hairColorB}; }

    void SetCustomEyePositionX(float x);
    void SetCustomEyePositionY(float y);
    void SetCustomEyeScale(float scale);
    void SetCustomEybPositionX(float x);
    void SetCustomEybPositionY(float y);
    void SetCustomNosePositionX(float x);
    void SetCustomNosePositionY(float y);
    void SetCustomMouthPositionX(float x);
    void SetCustomMouthPositionY(float y);
    void SetCustomCheekPositionX(float x);
    void SetCustomCheekPositionY(float y);
    void SetCustomPartsPosition(AvatarDef::CustomPartsType type, float x, float y, float rangeX, float rangeY);
    void SetCustomPartsPositionX(AvatarDef::CustomPartsType type, float x, float range);
    void SetCustomPartsPositionY(AvatarDef::CustomPartsType type, float y, float range);
    void SetCustomPartsScale(AvatarDef::CustomPartsType type, float scale);
    void ResetCustomParts(AvatarDef::CustomPartsType type);

    void ResetFacialAnimation();
    void ResetFacialAnimationImmediate();
    void ClearClipObjects(AnimationTypeExtend animation);
    void ResetCheekOutline();

    // Carried and ridden creatures (Diz.Attach.cpp)

    ExternalPomletAttachType AttachType() const { return attachType.Value(); }
    void SetAttachType(ExternalPomletAttachType type) { attachType.SetValue(type); }
    const ReactiveProperty<ExternalPomletAttachType>& AttachTypeObservable() const { return attachType; }
    void Attach(const Ref<Node>& child, Vec3 offset, ExternalPomletAttachType type);
    void Detach();
    void RefreshItemsAttachPomlet();
    std::vector<std::string> PushItemAttachPomlet();
    void PopItemAttachPomlet();
    bool CanRidePomlet() const { return !ExistFashionFlag(ExternalFashionFlag::k_NO_RIDE); }
    bool CanHugPomlet1() const { return !ExistFashionFlag(ExternalFashionFlag::k_NO_ATTACH_HUG1); }
    bool CanHugPomlet2() const { return !ExistFashionFlag(ExternalFashionFlag::k_NO_ATTACH_HUG2); }
    bool CanHugPomlet3() const { return !ExistFashionFlag(ExternalFashionFlag::k_NO_ATTACH_HUG3); }
    bool CanHugPomlet4() const { return !ExistFashionFlag(ExternalFashionFlag::k_NO_ATTACH_HUG4); }
    bool CanHeadPomlet() const { return !ExistFashionFlag(ExternalFashionFlag::k_NO_ATTACH_HEAD); }
    bool CanAttachPomlet() const { return !ExistFashionFlag(ExternalFashionFlag::k_NO_ATTACH_POMLET); }
    /// Astride unless a worn item asks for a side-saddle ride.
    bool RideAstridePomlet() const { return !ExistFashionFlag(ExternalFashionFlag::k_RIDE_SKIRT); }
    /// Which attach types the outfit allows, read once.
    std::function<bool(ExternalPomletAttachType)> ValidAttachTypes() const;
    /// The configurations whose type the outfit allows, in their order.
    std::vector<AttachConfig> GetValidAttachConfigs(const std::vector<AttachConfig>& configs) const;
    Ref<Node> GetHeadAttachRideTransform() const;
    float GetHeadAttachOffsetY() const;

private:
    struct CheekOutline {
        Weak<Node> targetBone;
        Vec3Precise defPosition{0};
        Rotation defRotate{1, 0, 0, 0};
    };
    struct FixedBone {
        Weak<Node> bone;
        double z = 0;
        /// The rotation last found on the bone, and that rotation turned about z alone: a bone that nothing turned
        /// since is not worked out again.
        Rotation found{1, 0, 0, 0};
        Rotation flattened{1, 0, 0, 0};
    };
    struct CustomParts {
        Vec3 defPosition{0};
        Vec3 adjPosition{0};
        Vec3 adjScale{1};
        Weak<Node> tgtBone;
    };
    struct SubBoneEntry {
        Weak<Node> object;
        Weak<Node> bone;
        double offset = 0;
    };
    struct DepthFollower {
        Weak<Node> object;
        Weak<Node> subBone;
        double offset = 0;
        Vec3Precise lastPosition{std::numeric_limits<double>::quiet_NaN()};
    };
    struct RideFollower {
        Weak<Node> child;
        Weak<Node> ride;
        Vec3Precise lastPosition{std::numeric_limits<double>::quiet_NaN()};
        Rotation lastRotation{0, 0, 0, 0};
    };

    void OnDestroy() override;
    void LateUpdate() override;
    void FixBones();
    void WatchMirror();
    static bool CalculateFlippedX(const Node& node);

    // Items
    void DetachByType(AvatarDef::ItemType type);
    void AttachBones(const Ref<AvatarItem>& item, int index);
    double DepthOf(const AvatarItem& item, const Node& object, std::string_view bone, int index) const;
    void SetBodyChildLayer(const AvatarItem& item, const Node& object, int index) const;
    void ReweightItems();
    void ChangeFashionFlags(const AvatarItem& item, int step);
    void ApplyHideRules();
    void ApplyHideRule(std::size_t rule);
    void ShowItemMeshes(std::string_view name, bool shown);
    void ChooseMeshSets();
    void RegisterSubBones(const AvatarItem& item, double offset);
    void ChangePush(const Ref<AvatarItem>& item, int step);

    // Colours
    void SetMeshColor(ArtRenderer& mesh, const std::array<Color, 3>& keys, const std::array<Color, 3>& targets,
                      const std::array<bool, 4>& layers) const;
    void ApplyBodyColors();
    void ApplyNoseColors();
    void ApplyEyeColors();
    void ApplyEyebrowColors();
    void ApplyMouthColors();
    void ApplyCheekColors();
    void ApplyHairColors(AvatarItem& item);
    void ApplyHairAbsorb(Node& itemRoot);
    void ApplyBodyAbsorb();
    void ApplyMainPomletAbsorb();
    void TakeHairColorsFromMainPomlet(const AvatarItem& item);
    Color ResolveTarget(int target) const;
    void BindFace(const Ref<AvatarItem>& item);
    void OnItemAttachedColors(const Ref<AvatarItem>& item);
    void ApplyCustomParts(AvatarDef::CustomPartsType type);
    const std::vector<Color>* Colors(AvatarDef::ColorType type) const { return CurrentColors(type); }

    // Attach
    void FollowRides();
    void FollowSubBones();

    ReactiveProperty<ExternalPomletAttachType> attachType{ExternalPomletAttachType::None};
    float xReverse = 1;
    AvatarDef::Direction direction = AvatarDef::Direction::RIGHT_DOWN;
    std::vector<Ref<AvatarItem>> itemList;
    int skirtFlagCount = 0;
    Weak<Node> rightLegBone;
    Weak<Node> offsetTrans;
    Vec3 offsetPosition{0};
    bool ignoreFixBoneZ = false;
    std::vector<FixedBone> fixParams;
    Weak<Node> bodyBone;
    std::array<CheekOutline, 3> cheekOutlineInfo;
    std::array<CustomParts, 7> customPartsInfo;
    std::map<AvatarDef::ColorType, std::vector<Color>> currentColors;
    Color hairColorA = Color::Black();
    Color hairColorB = Color::Black();
    int blendSrcColor = 0;
    int blendDstColor = 0;
    int blendSrcAlpha = 0;
    int blendDstAlpha = 0;
    Ref<FacialAnimController> facialAnimController;
    bool safeActiveSelf = true;
    Ref<Node> itemsRoot;
    Ref<Node> boneRoot;
    Ref<Node> meshRoot;
    Ref<RovUdizodove> animation;
    Ref<AvatarActionEvent> actionEvent;
    std::function<void()> resetFacialFunc;
    bool isFlippedX = false;
    float watchedScaleX = std::numeric_limits<float>::quiet_NaN();
    Rotation watchedRotation{0, 0, 0, 0};
    std::vector<Weak<Node>> subBoneEntities;
    std::vector<SubBoneEntry> itemSubBones;
    std::vector<DepthFollower> depthFollowers;
    std::vector<RideFollower> rideFollowers;
    std::array<int, 14> hideActiveCountList{};
    std::vector<Weak<SpriteMesh>> spriteMeshCache;
    bool initialized = false;
};

} // namespace Verant::Pomlet
