#pragma once

#include "app/board/BoardHandlers.h"
#include "app/core/scene/AbstractScene.h"
#include "app/core/scene/VisitType.h"
#include "app/ui/header/TrailEffector.h"
#include "app/visit/PotVisitHeader.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Math.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
}
namespace island {
class VisitorHomeReply;
}
namespace pairwork {
class GetIslandForSouvenirPhotoReply;
}
namespace pomlet {
class PomletExpChangeDesc;
}
namespace tree {
class TreeActionRewardInfo;
class TreeActionReply;
} // namespace tree
namespace common {
class ItemWithQty;
}

namespace Verant::Pomlet {

class CellMap;
class CreatureDrag;
class ExtraRewardHandler;
class FriendHandler;
class ProfileHandler;
class Food;
class GestureLayer;
class GlobalHeader;
class GlobalTelopBar;
class ICellObject;
class IslandHom;
class IslandPomlet;
class PhotoHandler;
class PhotoModeDeviceCamera;
class PotCameraHandler;
class PotCellObject;
class PotDropChangeTicketObject;
class PotLayouter;
class PotHideUIMenu;
class PotReloadButtonLayer;
class PotObject;
class PotSceneModel;
class PomletProperty;
class PomletSkinDefine;
struct PomletSkinSetting;
class PotVisitCreatureController;
class VisitBioRecordHandler;
class PotVisitFooter;
class PotVisitHeader;
class PotVisitRunawayHandler;
class RambleMiniPomletHolder;
class StorageHub;
class TreeObject;
class VisitHandler;

/// Another player's island, as the visit found it: the owner's items, tree, avatar and creatures, and the visitor's
/// own avatar with the creature that came along. The visitor waters or harvests the tree, picks up what drops, looks
/// at the owner's creatures and goes on to the next island or back home.
class PotVisitScene final : public AbstractScene, public ITrailTargetHolder {
public:
    PotVisitScene();
    ~PotVisitScene() override;

    void Describe(Fields& fields) override;
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;
    void OnBack() override;
    void ApplicationFocus(AppFocusType type) override;

    /// Whether the visitor is still on its way in. Leaving waits until it has arrived, and the way home tapped
    /// meanwhile is taken then; the other ways out answer only once it has.
    bool IsArriving() const { return isArriving; }
    /// Leaves for home, unless the player is leaving already or still arriving; false then.
    bool CheckReturnPotScene();
    /// Opens photo mode over the island, unless it plays already.
    Task<> OpenPhotoMode();
    /// Goes on to the next island of that kind.
    void NextVisitScene(Pot::VisitType visitType);
    /// Shows or hides what surrounds the island.
    void UpdateUIVisibility(bool visible);
    /// The player cleared the interface away for a look at the island, or brought it back.
    /// What the player did to the interface of the island loaded before does not carry over to this load.
    void StartTheInterfaceAfresh();
    void OnHideUIMenu(bool hide);
    /// The hide button's look, from what the island lets it do.
    void RefreshHideUIMenu();
    /// The owner's shop: from the header after the level check, or on arrival by a shop visit as it came.
    void OpenOwnersShop(bool fromHeader, Pot::VisitType visitType);
    bool IsPhotoPlaying() const;
    /// Photo mode or the owner's shop lies over the island, and keeps its interface hidden.
    bool IsIslandCovered() const;
    /// Whether a tap on the island is answered now: not while the characters play out an arrival, while the last tap
    /// still holds every button, or while photo mode poses them.
    bool TakesIslandTaps() const;
    /// The player's own avatar and main creature as the island shows them, none while they are not made; with the
    /// island's ground and camera, against which a check of what the island shows finds where they stand.
    Ref<IslandHom> OwnAvatar() const;
    Ref<IslandPomlet> OwnMainCreature() const;
    const CellMap& Ground() const { return *potMap; }
    const Ref<Engine::Camera>& MainCamera() const { return mainCamera; }
    void PhotoOtherUIActive(bool isOn);
    void PhotoIslandActive(bool isOn);
    void PhotoIslandBgActive(bool isOn);
    /// Photo mode's end: the same island again, or home after a souvenir photo.
    void OnReloadPhotMode();
    /// Follows an in-app link from the island: "jump/<scene>[/<action>[/<more>]]" opens a scene, or runs the action
    /// here when it names this one; anything else is an action. What does not fit is ignored.
    void OnScheme(const std::string& scheme);
    /// An action of the island: "gpshop", "gppack", "visit/mycode=<code>", "bbs/mycode=<code>" or
    /// "bbs/threadId=<id>".
    void SchemeAction(const std::string& action);
    /// The rewards fly into the header from the tree's balloon.
    Vec2 GetTargetPosition(Canvas& canvas, TrailTag tag, Vec3 world) override;

private:
    // Loading and leaving
    void ReadArguments(const SceneArguments& args);
    /// The load's steps, in order: the handlers of the board and of the player's ways to others, those of the shops,
    /// the visited island's items brought down, the island's holders, camera and creatures' controller, the creatures
    /// and the layout placed, its music played (the name for the header given back), the screens, and the arrival.
    void MakeBoardHandlers();
    void MakeShopHandlers();
    Task<> DownloadIslandItems();
    void MakeIsland();
    Task<> PlaceIsland();
    std::string PlayIslandSounds();
    Task<> OpenVisitScreens(std::string soundItemName);
    void StartArrival();
    void CreateCamera();
    Task<> SetupCreatures();
    /// The pair partner of a souvenir photo, beside the visitor.
    Task<> SetupPairCreatures(Ref<const ::pairwork::GetIslandForSouvenirPhotoReply> pair);
    /// How the rambling creatures of ramble items move, loaded once for the scene.
    const Ref<RambleMiniPomletHolder>& RambleTable();
    /// The companion puts on what the player has just dressed it in.
    void OnPomletItemUpdated(IslandPomlet& pomlet);
    Task<> OpenGestureLayer();
    void CloseGestureLayer();
    Task<> OpenFooter();
    Task<> OpenHeader(std::string soundItemName);
    Task<> OpenGlobalHeader();
    void SetupTree();
    void PlayIslandItemBgm(const std::string& bgmItemId, const std::vector<std::string>& environmentalItemIds);
    void UpdateBackgroundColor();
    /// The island could not be built: the notice's button leads to the title.
    Task<> ShowBrokenIslandNotice();
    void Arrival(int levelUpValue, int strainValue);
    Task<> ShowDropRewardToastSoon();
    void Reload();
    Task<> ReturnPotScene();
    /// A fetched creature's pictures, and the avatar's with the main one's, are made again before it comes home.
    Task<> RenewRunawayPictures(Ref<PomletProperty> pomlet);
    /// The leave-taking before the visit handler switches: what lies on the ground is picked up, and the visitor's
    /// pair jumps out.
    void OnVisit(Callback<> onFinish);

    // Touch
    void OnScreenTapped(Vec2 screen);
    bool ProcessTapFrontObject(Vec2 screen);
    void TappedObject(const Ref<PotObject>& object);
    void TappedHom(const Ref<IslandHom>& hom);
    /// The player has found the own runaway: it may come home.
    void OpenRunawayFoundPopup();
    /// The records of the creatures here, made at the first tap on one.
    VisitBioRecordHandler& BioRecords();
    Task<> OpenHomAction();
    void SetConnectingHeart(bool connecting);
    /// The creature that the finger carries, made at the first drag.
    CreatureDrag& Drag();
    /// Whether the record that shows is this creature's, so that it stays where it is meanwhile.
    bool IsShownBioRecord(const IslandPomlet& pomlet) const;
    void OnScrollStarted(Vec2 screen);
    void OnScroll(Vec3 move);
    void OnScrollCompleted();
    void OnZoom(float factor);
    void ZoomScaleUpdate(float scale);
    /// The tree's balloons float lower where the camera would put them under the interface over the island.
    void KeepTreeBalloonClear();
    void OnCellObjectPositionChanged(const Ref<ICellObject>& object);

    // The tree
    bool CheckEnergy() const;
    void OpenNotifyTired();
    Task<> RunTreeAction(bool harvest);
    Task<> ProcessReward(bool harvest, Ref<const ::tree::TreeActionReply> reply, CancellationToken token);
    Task<> DropRewards(std::vector<::common::ItemWithQty> feeds, std::vector<::common::ItemWithQty> extras, int gp,
                       CancellationToken token);
    Task<> FinishTreeAction(Ref<const ::tree::TreeActionReply> reply, int levelToShow, CancellationToken token);
    Task<> ShowFruitReward(Ref<const ::tree::TreeActionReply> reply);
    /// Starts the bookkeeping of the extra rewards afresh, with what this reward brings, if any.
    void NoteExtraRewards(const ::tree::TreeActionRewardInfo* reward);
    void OnCompleteTreeAction(bool succeeded, CancellationToken token);
    void UpdatePomletExpInfo(const std::vector<::pomlet::PomletExpChangeDesc>& changes);
    void PlayAllDroppedFeedGetAnimation();
    bool TryPickUpDrop(Vec2 screen);

    // The first-run visit of the tutorial: the elixir explained, the tree pointed at, the way home after the watering
    Task<> StartTutorial();
    Task<> WaterStandBy();
    Task<> EndTutorial();
    Task<> BackStandBy();

    // The owner
    void OpenProfile(const std::string& mycode);
    Task<> SendGp();
    PotVisitHeader::ButtonState MyShopButtonState() const;
    /// On a pickup visit the board's button says what to do instead.
    Task<> ShowPickupHint();
    /// Tells why the owner's shop cannot be visited now.
    Task<> MyShopDisableMessagePopupLayer();

    Ref<::island::VisitorHomeReply> otherInfo;
    Ref<const ::pairwork::GetIslandForSouvenirPhotoReply> pairworkInfo;
    int pairworkTermNum = -1;
    bool isSouvenirPhoto = false;
    bool pickupPomlet = false;
    Pot::VisitType m_visitType = Pot::VisitType::None;
    SceneArguments sceneLoadArgs;
    bool isReload = false;
    bool isTutorial = false;
    /// The first-run visit's closing step has begun: it runs once, whatever tree action follows.
    bool tutorialEnding = false;
    bool isButtonBlock = false;
    bool isArriving = false;
    bool leavesOnArrival = false;
    bool isProcessingNextVisit = false;
    bool isTreeAction = false;
    /// The quests that a tree action moves are announced once the action is over, not over its rewards.
    Hold questsAfterTreeAction;
    bool isReloadButtonLowered = false;
    ReactiveProperty<bool> isConnectingHeart{true};
    /// On a pickup visit, the player's runaway that waits here.
    Ref<PomletProperty> runawaypomletProperty;
    Ref<PomletSkinDefine> skinDefine;
    /// The season's skin that the player sees, or none.
    const PomletSkinSetting* skin = nullptr;

    Ref<Node> cameraNode;
    Ref<Engine::Camera> mainCamera;
    Ref<PotSceneModel> model;
    std::unique_ptr<CellMap> potMap;
    Ref<PotCameraHandler> cameraHandler;
    Ref<PotLayouter> potLayouter;
    Ref<PotVisitCreatureController> creatureController;
    Ref<PhotoHandler> photoHandler;
    Ref<PhotoModeDeviceCamera> deviceCamera;
    Ref<VisitBioRecordHandler> bioRecordHandler;
    Weak<TreeObject> currentTree;
    BoardHandlers board;
    Ref<FriendHandler> friendHandler;
    Ref<ProfileHandler> profileHandler;
    Ref<class ZodOvodiHandler> zodOvodiHandler;
    Ref<class LevelUpBonusHandler> levelUpBonusHandler;
    Ref<PotVisitRunawayHandler> runawayHandler;
    /// The owner's shop over the island.
    Ref<class MyShopHandler> myShopHandler;
    /// The GP shop over the visited player's shop.
    Ref<class ZevozuzShopHandler> zevozuzShopHandler;
    bool myShopZoomSet = false;
    /// Made when the player first asks for storage here.
    Ref<StorageHub> storageHub;
    Weak<GestureLayer> gestureLayer;
    Weak<PotVisitHeader> header;
    Weak<PotVisitFooter> footer;
    Weak<PotReloadButtonLayer> reloadButtonLayer;
    Weak<PotHideUIMenu> hideUIMenu;
    /// Whether the visit itself showed its interface when it last said (the heart link on, no photos and no shop
    /// over it); the hide button works only then.
    bool interfaceShownByIsland = true;
    /// The player has cleared the interface away with the hide button.
    bool interfaceHiddenByMenu = false;
    Weak<GlobalHeader> globalHeader;
    Weak<GlobalTelopBar> telopBar;
    Ref<Node> islandHolder;
    Ref<Node> creatureHolder;
    Ref<Node> dropHolder;
    Ref<CreatureDrag> creatureDrag;
    Ref<ExtraRewardHandler> extraRewardHandler;
    Ref<RambleMiniPomletHolder> rambleMiniPomletHolder;
    std::vector<Ref<Food>> droppedFeedList;
    std::vector<Ref<PotDropChangeTicketObject>> droppedChangeTicketList;
    /// Ends the island's timed flows when the scene unloads.
    CancellationSource cancellationTokenSource;
    SubscriptionGroup disposables;
};

} // namespace Verant::Pomlet
