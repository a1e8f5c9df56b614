#pragma once

#include "app/park/player/ParkPlayer.h"

namespace Verant::Pomlet::Park {

class ParkMassFieldHomOperator;
class ParkMassFieldThumbnail;

/// A player of the mass field. It has no avatar on the field: what the park does with a player's Diz goes to the
/// player's slot in the panels (its picture, pop-in and pop-out, balloons and skill effect), while its creature walks
/// above the panels' lift limit. The slot index travels as the x of the Diz position.
class MassFieldParkPlayer final : public ParkPlayer {
public:
    MassFieldParkPlayer(bool self, std::string myCode, bool jumpIn, ParkPlayerServices services,
                        Weak<ParkMassFieldHomOperator> massHomOperator);

    int PlayerIndex() const { return playerIndex; }
    void SetPlayerIndex(int index) { playerIndex = index; }
    bool CanSlideNpcThumbnail() const { return canSlideNpcThumbnail; }
    void SetCanSlideNpcThumbnail(bool value) { canSlideNpcThumbnail = value; }
    bool IsNpc() const { return playerIndex > 99; }

    /// Loads the Diz picture into the player's slot, shown at once or kept for a jump-in.
    Task<> CreateMassHom(bool show);
    Task<> UpdateHomThumbnail();
    void JumpOutHom();
    void JumpOutPomlet(Callback<> onFinish);
    /// The same user comes in again: the creature goes, the picture stays for it.
    void JumpOutDuplicatedPomlet(Callback<> onFinish);
    Ref<ParkMassFieldThumbnail> GetHomThumbnail(bool self) const;
    Ref<ParkMassFieldThumbnail> GetStonedThumbnail(bool self) const;
    bool IsSubPanelMode() const;
    /// Fits a trick's effect placed on the slot.
    static void ApplyHomEffectPlayPosition(Node& effectTransform, Vec3 scaleMultiplier, Vec3 offsetPos, bool flipX);

    void ShowMessageBalloon(const std::string& text, bool playSe) override;
    void SetWritingBalloonActive(bool active) override;
    void ApplyInitialPositionAndDirection() override;
    void ApplyCenterPositionAndDirection(Vec3 position) override;
    void ApplyInitialProperties() override;
    bool ShouldShow() const override;
    void ActivateCreatures(bool showHom, bool showPomlet) override;
    void SetActiveHomOverHead(bool) override {}
    void FadeOutHomName() override {}
    Task<> WaitBusy() override;
    void JumpOutCreature(Callback<> onFinish) override;
    void ClearHomEffectAndBalloon() override;
    void StartHomAgent() override {}
    void StopHomAgent() override {}
    void SetHomScaleStatus(ScaleStatusType) override {}
    void JumpInCreature(Callback<> onFinish, const Ref<ParkPomlet>& parkPomlet) override;
    bool CanMovePomlet() const override;
    void MoveBeforeShown(CreatureType creatureType, CellPosition cellPosition, Direction direction) override;
    void LiftCreature(CreatureType creatureType) override;
    bool CanLiftCreature() const override;
    bool CanPinchPomlet() const override;
    void SetupPomletAgent(ICellMap& map) override;
    Task<> CreateIslandHom(IslandHom::CreateParameter parameter, float scale, IsAccessoryBack isAccessoryBack) override;
    Ref<PotCellObject> GetScaleTargetOrAttachCreature(bool target, CreatureType creatureType) const override;
    void PlayHomSkillEff() override;
    void SetCreatureColor(const std::array<Color, 3>& colors) override;
    ParkPlayerCreatureProperties GetCurrentCreatureProperties() const override;
    bool IsReady() const override;

private:
    Task<> RunActivateCreatures(bool showHom, bool showPomlet);
    Task<> RunJumpInCreature(Callback<> onFinish, Ref<ParkPomlet> parkPomlet);
    Task<> RunJumpOutDuplicatedPomlet(Callback<> onFinish);
    Task<> RefetchHomLater();
    void OnFinishShowMessage();
    std::string ThumbUrl() const;

    Weak<ParkMassFieldHomOperator> massHomOperator;
    int playerIndex = -1;
    bool canSlideNpcThumbnail = true;
};

} // namespace Verant::Pomlet::Park
