#pragma once

#include "app/park/massfield/ParkMassFieldThumbnail.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet::Park {

/// The panels of the mass field that hang on the camera: fourteen slots for users along the bottom, three for the
/// park's characters that slide in from the left and one for the player's own Diz that slides in from the right while
/// a side panel of the footer is open (the sub-panel mode). It finds a player's slot by index, keeps the panels their
/// size on screen whatever the zoom, and says whose Diz is under a tap.
class ParkMassFieldHomOperator final : public Component {
public:
    static constexpr std::string_view TemplatePath = "Park/MassField/ParkMassFieldHomOperator";
    static constexpr int MaxUserNum = 14;
    static constexpr int MaxNpcNum = 3;
    static constexpr int NpcMinIndex = 100;
    static constexpr float InTransitionSec = 0.3f;
    static constexpr float OutTransitionSec = 0.2f;
    static constexpr float BaseOrthoSize = 20.01f;
    static constexpr float BaseAspectRate = 0.5622189f;
    static constexpr int HomDelayFrameToPomlet = 43;

    void Describe(Fields& fields) override;

    void Setup(ISoundHandler* soundHandler, Ref<Template> skillEffPrefab, int selfPlayerIndex,
               Weak<RawImageLoader> images);
    void SaveInitialCameraOrthSize(float size) { initialCameraOrthSize = size; }
    /// The own slot after the server moved the player, so that its jump-out in the sub-panel mode finds the self slot.
    void SetSelfPlayerIndex(int index) { selfPlayerIndex = index; }
    int SelfPlayerIndex() const { return selfPlayerIndex; }
    void SetScaleAndPosition(const Camera& mainCamera);
    void SetSizeByCameraZoom(float size);
    /// Loads a user's Diz into its slot; the own one goes mirrored onto the self slot too.
    Task<Ref<Sprite>> CreateHomThumbnail(std::string url, int index, std::string myCode, bool self, bool show);
    void SetActive(int index, bool show);
    Ref<ParkMassFieldThumbnail>
    GetHomThumbnail(int index, bool self, MassFieldThumbnailTypeEnum forced = MassFieldThumbnailTypeEnum::None) const;
    /// Pops the slot's picture in 43 frames from now; nothing, and no `onFinish`, for an index without a slot.
    void JumpIn(Callback<> onFinish, int index);
    void JumpOut(Callback<> onFinish, int index, const std::string& mycode);
    void ClearEffectAndBalloon(int index, bool self);
    void PlayHomSkillEffect(int index);
    /// Another player's words are shown as typed.
    void ShowMessage(int index, const std::string& message, bool playSe, Callback<> onFinish, bool self);
    void SetWritingBalloonActive(int index, bool active, bool self);
    Ref<ParkMassFieldThumbnail> GetStonedThumbnail(int index, bool self) const;
    bool HomExists(int index) const;
    /// The user whose Diz is under the point; empty for none, for a slot showing nobody, or in the sub-panel mode.
    std::string GetHitPlayersMyCode(const Camera& camera, Vec2 screenPoint) const;
    void HideUserThumbnails(bool hide);
    Task<> ShowNpcThumbnail(int index, bool show, bool instant);
    void ShowSelfThumbnail(bool show);
    void SwitchSubPanelMode(bool on);

    bool IsSubPanelMode() const { return isSubPanelMode; }
    Node* PomletLiftLimit() const { return pomletLiftLimit.Get(); }
    const std::vector<Ref<ParkMassFieldThumbnail>>& UserThumbnails() const { return userThumbnails; }
    const std::vector<Ref<ParkMassFieldThumbnail>>& NpcThumbnails() const { return npcThumbnails; }
    const Ref<ParkMassFieldThumbnail>& SelfThumbnail() const { return selfThumbnail; }
    float InitialCameraOrthSize() const { return initialCameraOrthSize; }

    /// Whether the index names a slot: 0 to 13 for users, 100 to 102 for characters.
    static bool CheckIndex(int index);

private:
    static int GetNpcIndex(int index) { return index - NpcMinIndex; }
    void SetScale(Vec2 screen);
    void SetPosition(const Camera& camera, Vec2 screen);
    void FitToSideScreen(const Camera& camera, Vec2 screen);
    void RestoreMessageBalloon(bool subPanelMode);
    /// The own stage's balloon, out of sight with the stage, keeps its words until the stage comes in again.
    void HideSelfBalloon();
    Task<> SlideNPCSelfThumbnail(Ref<ParkMassFieldThumbnail> thumbnail, bool show, bool instant);
    void ActivateUserThumbnails(bool activate);
    std::vector<Ref<ParkMessageBalloon>> GetMessageBalloon(int index, bool self) const;
    Ref<ParkMessageWritingBalloon> GetWritingBalloon(int index, bool self) const;
    void PlayWarpSe();

    Ref<Node> cameraSizeRect;
    Ref<Node> sizeRect;
    Ref<Node> npcTransform;
    Ref<Node> selfTransform;
    std::vector<Ref<ParkMassFieldThumbnail>> npcThumbnails;
    Ref<ParkMassFieldThumbnail> selfThumbnail;
    std::vector<Ref<ParkMassFieldThumbnail>> userThumbnails;
    Ref<Node> pomletLiftLimit;

    float initialCameraOrthSize = BaseOrthoSize;
    int selfPlayerIndex = -1;
    bool isSubPanelMode = false;
    ISoundHandler* soundHandler = nullptr;
    /// Particles that a hide switched off, switched on again by the next show.
    std::vector<Ref<Node>> hiddenParticles;
};

} // namespace Verant::Pomlet::Park
