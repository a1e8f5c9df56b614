#pragma once

#include "app/board/BoardHandlers.h"
#include "app/care/IGetBioRecordHandlers.h"
#include "app/core/AbstractHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/core/scene/SceneLoadParam.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/Cell.h"
#include "app/park/ParkDefines.h"
#include "app/park/ParkInterfaces.h"
#include "app/park/ParkRoomSetup.h"
#include "app/park/RoomData.h"
#include "app/park/chat/ParkChatRoomMessageType.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/rigs/AvatarDef.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Node;
} // namespace Engine
namespace master {
class MstZodovodiSpell;
}
namespace roadmap {
class IslandEquipItem;
class RefreshChatRoomRes;
class ReserveChatRoomRes;
} // namespace roadmap
namespace system_ {
class MessageTemplate;
}

namespace Verant::Pomlet {

class AirLotteryHandler;
class CareHandler;
class CellMap;
class FeedShopHandler;
class FriendHandler;
class GenerateAromaHandler;
class ZevozuzShopHandler;
class GlobalHeader;
class ICellObject;
class MysteryFeedHandler;
class PomletEquipmentHandler;
class PomletProperty;
class ProfileHandler;
class SettingHandler;
class PotCameraHandler;
class PotObject;
class PotObjectSelectionHandler;
class ThumbnailCreator;

namespace Park {

class ChatRoomHandler;
class ParkChatLogHandler;
class ParkCreatureCarry;
class ParkDollObject;
class ParkStreetDrops;
class ParkStreetEvents;
class ParkTreasureHunt;
class ParkFooterLayerBase;
class ParkHeaderLayerBase;
class ParkJoinUpHandler;
struct ParkJoinUpFriendListData;
class ParkLayouter;
class ParkPlayer;
struct ParkPlayerServices;
class ParkPomlet;
class ParkRoomDolls;
class ParkRoomEquipment;
class ParkRoomGestures;
class ParkRoomInterface;
class ParkRoomLooks;
class ParkRoomPlayers;
class ParkRoomMessages;
class ParkRoomPopups;
class ParkRoomReconnection;
class ParkRoomRecords;
class ParkRoomTaps;
class ParkWisdomPotEffect;
class ParkAreaStateObjectHandler;
class ParkVoxHotelServiceHandler;
class ZodOvodiActionHandler;

class ParkChatRoomMessageData;
class ParkChatRoomJoinMessage;
class ParkChatRoomCreatureMoveMessage;
class ParkChatRoomTextMessage;

/// The base of every room handler of the park. One handler runs one visit of one room: the scene builds it for the
/// room being entered, awaits its `Load`, and awaits its `Unload` before the next room replaces it. It owns the room's
/// map, the chat room that links it to the others in it, its feature handlers, its timers and its parts.
///
/// It is written over several files by concern: `.Load` (loading and preparation), `.Handlers` (feature handlers),
/// `.Unload`, `.Chat` (the chat room, and which receiver each kind of message goes to), `.Moves` (going to other
/// rooms), `.Players` (how a player of this room is made, stands and leaves), `.Lifting` (which own figure a finger
/// takes up), `.Dolls`, `.Taps` and `.UI`. The concerns that stand apart are parts of their own, which the room owns
/// and which reach it through its public operations and a few links bound to it: in `room/` who stands in the room,
/// how the players look, what a finger does in it, the own figure a finger carries, the dolls of users who stepped
/// out, the equipment's layouts again, what the room opens over itself, the creatures' records, the finding of the
/// room again when its streams break, the messages it hears and sends, the taps on its map, and the screens over it;
/// the treasure hunt, the street's drops and the street's events, made as it loads. A kind of room overrides the
/// virtual operations, which keep what they do here for the others.
class ParkHandlerBase : public AbstractHandler,
                        public IGetParkHandlers,
                        public IGetBioRecordHandlers,
                        public IOpenBbs,
                        public IParkUIOperator,
                        public IGetGlobalHeader {
public:
    /// Seconds a doll takes to land when it is put up.
    static constexpr float SecUntilDollLanding = 1.0f;
    /// The camera's height in the room's view mode.
    static constexpr float CameraPosY = -2.0f;

    ParkHandlerBase(IAppHandlers& appHandlers, ParkRoomSetup setup);
    ~ParkHandlerBase() override;

    // Services of the room
    ILayerHandler& GetLayerHandler() const final;
    MasterHandler& GetMasterHandler() const final;
    AssetHandler& GetAssetHandler() const final;
    INetworkHandler& GetNetworkHandler() const final;
    ISoundHandler& GetSoundHandler() const final;
    ISceneHandler& GetSceneHandler() const final;
    Verant::Pomlet::TemporaryData& GetTemporaryData() const final;
    IUserModel& GetUserModel() const final;
    UserPrefs& GetLocalData() const final;

    // The room itself
    Node* SceneTransform() const { return setup.sceneTransform.Get(); }
    Camera* MainCamera() const { return setup.mainCamera.Get(); }
    Camera* UiCamera() const { return setup.uiCamera.Get(); }
    const ParkRoomSetup& Setup() const { return setup; }
    CellMap& PotMap() const { return *potMap; }
    /// The chat room's id and type; empty while the room has no chat room.
    std::string RoomId() const;
    std::string RoomType() const;
    const RoomData& CurrentRoomData() const { return roomData; }
    const RoomData& PrevRoomData() const { return prevRoomData; }
    /// The room's fixed equipment, as the layouter placed it.
    std::vector<Ref<PotObject>> GetIslandObjects() const;
    bool LoadingCompleted() const { return loadingCompleted; }
    /// Whether the player is on the way to another room.
    bool IsMoving() const { return isMoving; }
    /// Whether the room's map is wider than the view, and how far the view may scroll past its default on each side.
    bool IsWide() const { return screenType != ParkDefines::ScreenType::Normal; }
    Vec2 ScrollMarginBottomLeft() const { return scrollMarginBottomLeft; }
    Vec2 ScrollMarginTopRight() const { return scrollMarginTopRight; }
    /// How much wider than the view the room's map is.
    ParkDefines::ScreenType GetScreenType() const { return screenType; }
    /// Draws an effect put under a map object in that object's place among the others.
    static void DrawWithObject(Node& effect);
    /// The queues of the room's players and tricks, for the developer's panel.
    std::string GetTaskQueueStateString() const;

    // The room's parts, made with it (`room/`)
    /// Who stands in the room: every player comes in and goes out through it.
    ParkRoomPlayers& Players() const { return *players; }
    /// How the players look: their figures' parameters, the looks asked of the server, the own pair's pictures.
    ParkRoomLooks& Looks() const { return *looks; }
    /// What a finger does in the room: taps, lifting the own figures, panning and zooming the view.
    ParkRoomGestures& Gestures() const { return *gestures; }
    /// The own figure that a finger carries.
    ParkCreatureCarry& Carry() const { return *carry; }
    /// The dolls that keep the places of users who stepped out.
    ParkRoomDolls& Dolls() const { return *dolls; }
    /// The doors among the room's equipment, the half of the day it was laid out for, and its layouts again.
    ParkRoomEquipment& Equipment() const { return *roomEquipment; }
    /// What the room opens over itself: profiles, pictures, the street list and notices.
    ParkRoomPopups& Popups() const { return *popups; }
    /// The records of the creatures met in the room.
    ParkRoomRecords& Records() const { return *records; }
    /// What the room hears from the others and how the player's own acts go out to them.
    ParkRoomMessages& Messages() const { return *messages; }
    /// Routes a tap to what shows under the finger.
    ParkRoomTaps& Taps() const { return *taps; }
    /// The screens over the room: the chat log, the footer, the headers and the toggle that hides them.
    ParkRoomInterface& Interface() const { return *screens; }
    /// Answers a failure of the room's chat: a lost connection is found again, anything else ends the visit.
    void OnChatRoomError(std::exception_ptr error);

    // The parts and handlers made as the room loads; none before
    /// What places the room's equipment.
    const Ref<ParkLayouter>& Layouter() const { return potLayouter; }
    /// The room's camera.
    const Ref<PotCameraHandler>& CameraHandler() const { return cameraHandler; }
    const Ref<ChatRoomHandler>& GetChatRoomHandler() const { return chatRoomHandler; }
    const Ref<ParkTreasureHunt>& TreasureHunt() const { return treasureHunt; }
    const Ref<ParkStreetDrops>& StreetDrops() const { return streetDrops; }
    const Ref<ParkStreetEvents>& StreetEvents() const { return streetEvents; }
    /// The room's tricks, and what they left lying.
    const Ref<ZodOvodiActionHandler>& GetZodOvodiActionHandler() const { return zodOvodiActionHandler; }
    const Ref<ParkAreaStateObjectHandler>& GetAreaStateObjectHandler() const { return areaStateObjectHandler; }
    const Ref<AirLotteryHandler>& GetAirLotteryHandler() const { return airLotteryHandler; }
    const Ref<FeedShopHandler>& GetFeedShopHandler() const { return feedShopHandler; }
    /// The members' club's shop and its offer to a non-member; made at its first use.
    ZevozuzShopHandler& ClubShop();
    /// The room's header, once it is made.
    const Ref<ParkHeaderLayerBase>& ParkHeader() const;
    Ref<ParkFooterLayerBase> GetParkFooter() const;
    /// The room's chat log; none in a room without a chat room.
    const Ref<ParkChatLogHandler>& GetParkChatLogHandler() const;

    // The room's life
    /// Loads the room; the scene awaits it.
    virtual Task<> Load(RoomData roomData, RoomData prevRoomData, std::optional<std::string> joinUpFriendMycode);
    /// Leaves the room; the scene awaits it before the next room loads.
    virtual Task<> Unload();
    /// The application ends inside the park: the streams close with an exit and the chat channel shuts down.
    void OnApplicationQuit();
    /// The name of the friend followed into the room, before `Load`.
    void SetJoinUpFriendName(std::string name) { joinUpFriendName = std::move(name); }

    // Moving between rooms (.Moves)
    void ChangeChatRoom(ParkDefines::ChangeChatRoomType type);
    virtual void MoveToEntranceRoom();
    /// False when the move is not allowed now, and nothing happens.
    bool MoveStreet(const std::string& gateId, const std::string& areaId, bool fromVoxMap);
    /// Enters the room's place afresh once the server seats the player in the room no more, as after a block made
    /// there: its street, or where a room of its kind leads instead. False when no move is allowed now.
    virtual bool EnterThePlaceAfresh();
    /// From the island's list of streets: a gate, or an area behind it.
    static void MoveStreetFromIsland(ISceneHandler& sceneHandler, const std::string& gateId, const std::string& areaId);
    /// How the curtain looks on the way to that area.
    SceneLoadParam GetSceneLoadParam(const std::string& areaId) const;
    /// The park scene's back key.
    void OnBack();
    void OpenGoHomePopup();
    Task<> OpenGoHomePopupAsync();
    /// Whether this room is the one the player came from.
    bool CheckSameAsBeforeRoom() const;
    /// The area ids the player has walked into, in the stored order.
    static std::vector<std::string> GetVisitedAreas(const UserPrefs& prefs);
    /// Enters a room that the server has already seated the player in.
    void OnDirectJoin(RoomData nextRoomData, ParkDefines::ChangeChatRoomType type);
    /// Follows a friend from the join list into the room that the server seated the player in.
    void OnJoinUp(RoomData nextRoomData, ParkJoinUpFriendListData friendData);
    /// Held while a join that may seat the player in another room runs: the end of this room's streams meanwhile is
    /// the server moving the player, not a fault to recover from.
    Hold HoldDirectJoin();
    /// Walks another player's figures to the cells it tells, as its moves would have: for one whose moves the room
    /// could not hear while its streams were down.
    void WalkToToldPlace(const std::string& mycode, CellPosition hom, AvatarDef::Direction homDirection,
                         CellPosition pomlet, AvatarDef::Direction pomletDirection);
    /// The error that leads back home; the room's subscriptions end at once.
    void OpenErrorPopup();
    Task<> OpenErrorPopupAsync();
    /// Whether the area belongs to the members' club, and whether it is the club hotel's lobby.
    bool IsVoxArea(const std::string& areaId) const;
    static bool IsVoxHotelArea(const std::string& areaId);
    /// An object that leads to another area of the gate: the club's rules, then the move.
    bool OnAreaChangeObjectTapped(PotObject& object);

    // Boards and interface (.UI)
    void OpenThread(const std::string& threadId) override;
    void Show(bool isShowToggle) override;
    void Hide(bool isHideToggle) override;
    Ref<GlobalHeader> GetGlobalHeader() const override;
    /// The treasure hunt's riddle card, which the room's header opens.
    void OpenTreasureHuntLayer();

    // The room's operations that its parts and other screens ask, which a kind of room may do otherwise
    /// The player whose creature it is; none for a creature of nobody in the room.
    virtual Ref<ParkPlayer> GetOwner(const ParkPomlet& pomlet) const;
    /// The players' creature under the point, the one drawn in front first.
    virtual Ref<ParkPomlet> GetHitPomlet(Vec2 screenPoint) const;
    /// Where the player stands now, which the dress-up scene is handed so that the player comes back there.
    virtual ParkDressupData GetDressupData() const;
    /// The cell the own avatar stands on.
    virtual CellPosition GetHomCellPosition() const;
    /// Another player stands on the given cell: the own pair, which has only just landed there, jumps to a place in
    /// the clear, where both avatars and their names can be told apart and tapped.
    void StepAsideFrom(CellPosition other);
    /// Where a player's avatar stands and in which order it is drawn, as this room shows avatars.
    virtual int GetHomSortOrder(const ParkPlayer& player) const;
    virtual Vec3 GetHomPosition(const ParkPlayer& player) const;
    /// The scale of avatars and creatures in this room.
    virtual float CreatureScale() const { return ParkDefines::CreatureScale; }
    /// Whether both the player's avatar and creature stand in the room.
    virtual bool CreatureExists(const ParkPlayer& player) const;
    /// Whether a peer's avatar position can be taken: a cell of the grid, unless the room places avatars otherwise.
    virtual bool IsValidHomPosition(CellPosition cell) const;
    /// What a tap on the ground, an object or a creature does (.Taps); the part routes the tap.
    virtual void MovePomletByTap(Vec3 worldPoint);
    virtual bool OnIslandObjectTapped(PotObject& object);
    virtual bool CheckCreatureTap(Vec2 screenPoint);
    /// Puts up an avatar's doll as this room shows them and hands it back to be kept; none when it has none (.Dolls).
    virtual Ref<ParkDollObject> AddHomDoll(const std::string& mycode, int dollId, Vec3 position, int sortOrder,
                                           bool animate);
    /// Takes away an avatar's doll that has jumped out or been replaced.
    virtual void ReleaseHomDoll(const Ref<ParkDollObject>& doll);
    virtual Vec3 GetDollPosForHom(CellPosition cell) const;
    /// The room's own ending of a meal: the others are told how the creature came out of it.
    virtual void CompleteFeed(Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal,
                              const std::string& mysteryFeedId, bool isPomletColorChanged);
    /// Dresses the wisdom pot of a drop that teaches a trick; the members' club marks it as its own.
    virtual void DressWisdomPot(ParkWisdomPotEffect& pot) const;

protected:
    // Loading (.Load)
    /// Runs when a player has jumped into the room.
    virtual void OnPlayerJumpIn() {}
    virtual void InitZodOvodiActionHandler();
    /// The room's trick handler over what it reaches of the room; a room of another kind makes its own.
    virtual Ref<ZodOvodiActionHandler> CreateZodOvodiActionHandler(ZodOvodiActionHandler::Room trickRoom);
    virtual void SetupCameraHandler();
    virtual Task<> SetupPotObjectSelectionHandler();
    /// Equipment, assets, the players already seated and the chat room.
    virtual Task<> PrepareRoom(RoomData roomData);
    virtual void PlayIslandItemBgm(const std::vector<Ref<const ::roadmap::IslandEquipItem>>& items);
    Task<> SetupHandlers();
    /// The street's air lotteries again where one runs in this room; a failed reload keeps the list and the room.
    Task<> ReloadAirLotteries();
    Task<> SetupRoomState();
    void UpdateScreenInfo(ParkDefines::ScreenType parkScreenType);
    /// Takes the room's width from its equipment: a "WIDE" or "DOUBLE" position, in any case, widens it.
    void ApplyScreenType(const std::vector<Ref<const ::roadmap::IslandEquipItem>>& equipment);
    void CheckJoinUpFriendExists(int delayMilliseconds);
    Task<> CheckJoinUpFriendExistsAsync(int delayMilliseconds);
    void CheckStrain(int delayMilliseconds);
    Task<> CheckStrainAsync(int delayMilliseconds);
    /// Adds the area to those the player has walked into, unless the map lists it from the start.
    void RecordVisit();
    /// Lays the room's equipment out again, which `room/ParkRoomEquipment` asks for one layout at a time; it stops
    /// where the room has ended.
    Task<> ReLoadParkIslandEquipItemsAsync(bool reloadMaster, Subscription room);
    /// Looks at the clock now and then, where the room's equipment changes with the half of the day.
    void TimeEquipChangeTimer();
    /// Lays the equipment of the other half of the day out when the clock has passed into it.
    void CheckTimeOfDay();

    /// Whether the player may leave the room now.
    bool CanAreaChange() const;
    /// Checks out the club hotel's stay of a membership that has ended, telling of it now or at the next load.
    void HotelCheckOutIfNeeded(bool tellLater);

    // The room's map (.Taps)
    void InitClickableObjects();
    void OnCellObjectPositionChanged(ICellObject& object);

    // Lifting (.Lifting): `room/ParkRoomGestures` takes the fingers and `room/ParkCreatureCarry` carries the figure
    /// Lifts the own figure under the finger, as this room lets one be taken up.
    virtual bool OnCreatureScrollStarted(Vec2 screenPoint);
    /// Carries the lifted figure on; false when none is carried, so that the view pans.
    virtual bool OnCreatureScroll(Vec3 worldDelta);

    // The own player and the others (.Players)
    virtual Task<> UploadThumbnailIfNeeded();
    virtual void ResetPosition();
    virtual void OnFinishResetPosition() {}
    virtual CellPosition GetSelfPlayerInitialPosition();
    virtual Ref<ParkPlayer> CreateParkPlayer(bool self, std::string mycode, bool jumpIn);
    /// What a player of this room is handed: the room's scene, sounds and care effects, bound to the room.
    ParkPlayerServices CreatePlayerServices(const std::string& mycode);
    virtual void SetPlayerInitialProperties(ParkPlayer& player, CellPosition homPosition,
                                            AvatarDef::Direction homDirection, CellPosition pomletPosition,
                                            AvatarDef::Direction pomletDirection);
    virtual Task<> CreateCreature(std::string mycode, IslandHom::CreateParameter homParameter,
                                  IslandPomlet::CreateParameter pomletParameter);
    virtual void Leave(Ref<ParkPlayer> player, Callback<> onFinish, bool removeDuplicate);

    // The chat room (.Chat)
    virtual void SetupChatRoomHandler(bool isOffline);
    /// The first action registered for a kind stays.
    template<typename Message>
    void RegisterMessageAction(ParkChatRoomMessageType type, std::function<void(const Message&)> action)
    {
        if (messageActionDictionary.contains(type))
            return;
        messageActionDictionary.emplace(type, [action = std::move(action)](const ParkChatRoomMessageData& data) {
            if (const auto* message = dynamic_cast<const Message*>(&data))
                action(*message);
        });
    }
    void OnMessageReceived(const ParkChatRoomMessageData& message);
    Task<> JoinRoom(std::string roomId, std::string roomType);
    Task<Ref<const ::roadmap::ReserveChatRoomRes>> ReserveChatRoom();
    Task<> ExitRoom(bool keyDelete, int homDollId, int pomletDollId);
    void DisposeChatStream(bool sendExit);
    /// Takes the server's word on who is in the room now, once it was found again: those no longer listed go, and the
    /// others are set up.
    Task<> SeatListedPlayers(Ref<const ::roadmap::RefreshChatRoomRes> listing);
    /// Reads anew what lies in the room found again, the dolls and the weather over it, once the room is heard again.
    /// False when that read fails, and the room cannot tell what it holds now.
    Task<bool> ReadRoomStateAgain();
    virtual void RefreshSelfPlayer(const ::roadmap::RefreshChatRoomRes&) {}

    // Receiving (.Chat): the room's own operations, whose base is `room/ParkRoomMessages`'s
    virtual void OnJoinMessageReceived(const ParkChatRoomJoinMessage& message);
    virtual void OnCreatureMoveMessageReceived(const ParkChatRoomCreatureMoveMessage& message);
    virtual void OnTextMessageReceived(const ParkChatRoomTextMessage& message);

    // Interface (.UI): `room/ParkRoomInterface` keeps the screens; which a room makes, and when, is the room's
    virtual Task<> SetupUI();
    virtual Task<> SetupFooter(bool backPrevRoomButtonEnabled);
    virtual Task<Ref<ParkFooterLayerBase>>
    CreateParkFooter(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                     std::vector<Ref<const ::system_::MessageTemplate>> templates, bool backPrevRoomButtonEnabled);
    virtual Task<Ref<ParkHeaderLayerBase>> CreateParkHeader(bool enableTreasureHunt);
    /// Every room handler has a help page of its own.
    virtual void OpenHelpPopup() = 0;

    /// What ends with the room.
    SubscriptionGroup& RoomSubscriptions() { return disposables; }
    /// Sets up the choice of objects of the room's kind over the room's camera and its drags and pinches.
    Task<> SetupPotObjectSelectionHandler(Ref<PotObjectSelectionHandler> handler);
    /// The club hotel's stay, when a hotel feature needs it.
    const Ref<ParkVoxHotelServiceHandler>& HotelService() const { return parkVoxHotelServiceHandler; }

private:
    void LiftCreatures();
    void OnPomletItemUpdated(ParkPomlet& pomlet);

    // Room state
    RoomData roomData;
    RoomData prevRoomData;
    /// The friend the player followed into this room, or none.
    std::optional<std::string> joinUpFriendMycode;
    std::string joinUpFriendName;
    /// Area id and gate id of the room visited just before, or none.
    std::optional<std::array<std::string, 2>> justBeforeRoomData;
    std::string nextAreaId;
    bool isMoving = false;
    int directJoins = 0;
    /// The scene handler's count of requests when this room began to load: a later one leads the player away from it.
    int roomRequest = 0;
    bool goHomeAsked = false;
    /// The player has answered yes to going home: the room is being left, though the scene is asked for only once the
    /// pair has jumped out.
    bool goingHome = false;
    bool errorShown = false;
    bool loadingCompleted = false;
    /// Every step of `Load` has run.
    bool loadFinished = false;
    ParkDefines::ScreenType screenType = ParkDefines::ScreenType::Normal;
    Rect contentRect{};
    Vec2 scrollMarginBottomLeft{};
    Vec2 scrollMarginTopRight{};
    /// The doors among the room's equipment, the half of the day it was laid out for, and its layouts again.
    Ref<ParkRoomEquipment> roomEquipment;

    // The room's parts, and its map and drawing
    Ref<ParkRoomPlayers> players;
    /// The own figure that a finger carries.
    Ref<ParkCreatureCarry> carry;
    Ref<ParkRoomPopups> popups;
    /// The dolls that keep the places of users who stepped out.
    Ref<ParkRoomDolls> dolls;
    Ref<ParkRoomLooks> looks;
    std::unique_ptr<CellMap> potMap;
    Ref<ParkLayouter> potLayouter;
    Ref<PotCameraHandler> cameraHandler;
    Ref<ParkRoomGestures> gestures;
    /// What ends with the room.
    SubscriptionGroup disposables;

    // Chat room
    Ref<ChatRoomHandler> chatRoomHandler;
    /// Finds the room again when its streams break.
    Ref<ParkRoomReconnection> reconnection;
    Ref<ParkRoomRecords> records;
    Ref<ParkRoomMessages> messages;
    Ref<ParkRoomTaps> taps;
    std::map<ParkChatRoomMessageType, std::function<void(const ParkChatRoomMessageData&)>> messageActionDictionary;

    // Feature handlers. Those of features still to come are marked where the room would call them.
    Ref<PomletEquipmentHandler> pomletEquipmentHandler;
    BoardHandlers board;
    Ref<AirLotteryHandler> airLotteryHandler;
    Ref<FriendHandler> friendHandler;
    Ref<ProfileHandler> profileHandler;
    Ref<FeedShopHandler> feedShopHandler;
    /// The way to the transfer ID, which a present or a trade asks for first.
    Ref<SettingHandler> settingHandler;
    Ref<ZevozuzShopHandler> zevozuzShopHandler;
    Ref<GenerateAromaHandler> generateAromaHandler;
    Ref<CareHandler> careHandler;
    Ref<MysteryFeedHandler> mysteryFeedHandler;
    Ref<PotObjectSelectionHandler> potObjectSelectionHandler;
    /// The parts of the room that stand apart, made as it loads: the treasure hunt, what lies in the streets to be
    /// picked up, and the street's events.
    Ref<ParkTreasureHunt> treasureHunt;
    Ref<ParkStreetDrops> streetDrops;
    Ref<ParkStreetEvents> streetEvents;
    Ref<ZodOvodiActionHandler> zodOvodiActionHandler;
    Ref<ParkAreaStateObjectHandler> areaStateObjectHandler;
    Ref<ParkJoinUpHandler> parkJoinUpHandler;
    /// The club hotel's stay, which each load of the park fetches anew when a hotel feature needs it.
    Ref<ParkVoxHotelServiceHandler> parkVoxHotelServiceHandler;

    /// The screens over the room.
    Ref<ParkRoomInterface> screens;
    ParkRoomSetup setup;
};

} // namespace Park
} // namespace Verant::Pomlet
