#pragma once

#include "app/park/ParkHandlerBase.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"

#include <string>
#include <string_view>

namespace Verant::Pomlet {
class ThumbnailCreatorForMassField;
}

namespace Verant::Pomlet::Park {

class MassFieldParkPlayer;
class ParkMassFieldHomOperator;
enum class ParkFooterSidePanelTransitionEvent;

/// The room of the mass field, where many users meet at once: every user's Diz is a picture in a slot of the panels
/// that hang on the camera, and only the creatures walk, above the panels' lift limit. The server gives each user a
/// slot, which travels as the x of the Diz position.
class ParkMassFieldHandler final : public ParkHandlerBase {
public:
    static constexpr float MassFieldCreatureScale = 0.8f;
    /// A balloon of the slots shows six units of width: an ASCII letter is one, any other character two.
    static constexpr int BalloonWidthUnits = 6;

    ParkMassFieldHandler(IAppHandlers& appHandlers, ParkRoomSetup setup, int selfPlayerIndex);
    ~ParkMassFieldHandler() override;

    /// The chat line as a slot's balloon shows it: without line breaks, cut with "…" past six units of width. A
    /// character beyond the basic plane counts four and is kept whole or not at all.
    static std::string FormatMessageForBalloon(std::string_view source);
    /// Whether the UTF-16 unit takes more than one byte in UTF-8; a lone surrogate stands for the replacement sign.
    static bool IsFullWidth(char16_t unit);

    Task<> Unload() override;
    const Ref<ParkMassFieldHomOperator>& Panels() const { return thumbnailControllerObject; }
    int SelfPlayerIndex() const { return selfPlayerIndex; }

protected:
    float CreatureScale() const override;
    void InitZodOvodiActionHandler() override;
    Ref<ZodOvodiActionHandler> CreateZodOvodiActionHandler(ZodOvodiActionHandler::Room trickRoom) override;
    void SetupCameraHandler() override;
    Task<> SetupPotObjectSelectionHandler() override;
    Task<> UploadThumbnailIfNeeded() override;
    bool OnCreatureScroll(Vec3 worldDelta) override;
    void ResetPosition() override;
    void OnFinishResetPosition() override;
    CellPosition GetSelfPlayerInitialPosition() override;
    Ref<ParkPlayer> CreateParkPlayer(bool self, std::string mycode, bool jumpIn) override;
    void SetPlayerInitialProperties(ParkPlayer& player, CellPosition homPosition, AvatarDef::Direction homDirection,
                                    CellPosition pomletPosition, AvatarDef::Direction pomletDirection) override;
    void Leave(Ref<ParkPlayer> player, Callback<> onFinish, bool removeDuplicate) override;
    int GetHomSortOrder(const ParkPlayer& player) const override;
    Vec3 GetHomPosition(const ParkPlayer& player) const override;
    bool CreatureExists(const ParkPlayer& player) const override;
    bool IsValidHomPosition(CellPosition cell) const override;
    void MovePomletByTap(Vec3 worldPoint) override;
    bool CheckCreatureTap(Vec2 screenPoint) override;
    CellPosition GetHomCellPosition() const override;
    ParkDressupData GetDressupData() const override;
    Ref<ParkDollObject> AddHomDoll(const std::string& mycode, int dollId, Vec3 position, int sortOrder,
                                   bool animate) override;
    void ReleaseHomDoll(const Ref<ParkDollObject>& doll) override;
    Vec3 GetDollPosForHom(CellPosition cell) const override;
    void CompleteFeed(Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal,
                      const std::string& mysteryFeedId, bool isPomletColorChanged) override;
    void OnCreatureMoveMessageReceived(const ParkChatRoomCreatureMoveMessage& message) override;
    void OnTextMessageReceived(const ParkChatRoomTextMessage& message) override;
    void RefreshSelfPlayer(const ::roadmap::RefreshChatRoomRes& refreshInfo) override;
    Task<> SetupUI() override;
    Task<> SetupFooter(bool backPrevRoomButtonEnabled) override;
    Task<Ref<ParkFooterLayerBase>> CreateParkFooter(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                                                    std::vector<Ref<const ::system_::MessageTemplate>> templates,
                                                    bool backPrevRoomButtonEnabled) override;
    void OpenHelpPopup() override;
    void Hide(bool isHideToggle) override;

private:
    void OnTransitionEventReceived(ParkFooterSidePanelTransitionEvent event);
    void PrepareChangingUISize();
    bool CheckThumbnailTap(Vec2 screenPoint);
    Task<> UploadThumbnail();
    Task<> EnsureOwnPicture();
    Task<> CompleteFeedAsync(Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal,
                             std::string mysteryFeedId, bool isPomletColorChanged);
    void RefreshSelfPlayer(int newIndex);
    void CloseZodOvodiPanel();
    Task<> OpenHelpPage();
    /// The world y below which no creature goes.
    float LiftLimitY() const;
    Ref<MassFieldParkPlayer> SelfMassPlayer() const;

    Ref<ParkMassFieldHomOperator> thumbnailControllerObject;
    Ref<ThumbnailCreatorForMassField> thumbnailCreator;
    bool isCameraSetup = false;
    int selfPlayerIndex = 0;
};

} // namespace Verant::Pomlet::Park
