#pragma once

#include "app/care/CareView.h"
#include "app/core/scene/AbstractScene.h"
#include "app/profile/IGetProfileHandlers.h"
#include "app/rigs/mini/MiniPomlet.h"
#include "app/ui/header/TrailEffector.h"
#include "engine/async/Cancellation.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Math.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Template;
} // namespace Engine
namespace tree {
class TreeActionReply;
}

namespace levelup {
class LevelUpEffect;
}
namespace myisland {
class MyIslandReply;
}
namespace pomlet {
class PomletExpChangeDesc;
class ToiletInfo;
} // namespace pomlet

namespace Verant::Pomlet {

namespace Pot {
class PotOperator;
}

class BioRecordHandler;
class BioRecordPomletOwnerData;
class CareCreaturesController;
class CareHandler;
class CellMap;
class CreatureDrag;
class ExtraRewardHandler;
class PomletSkinDefine;
class Food;
class PotDropChangeTicketObject;
class PomletProperty;
class GestureLayer;
class ICellObject;
class CareHandler;
class IslandCreatureController;
class IslandFeedingController;
class IslandHom;
class IslandPomlet;
class PotCellObject;
class GlobalHeader;
class MysteryFeedHandler;
class GlobalTelopBar;
class RambleMiniPomletHolder;
class PotCameraHandler;
class PotLayouter;
class PotSceneModel;
class SmellTint;
class TreeObject;
enum class TreeAction;

/// The player's own island, the scene that every way home leads to. Loading it fetches the island's state in one call
/// and builds the camera, the placed items with the tree, the creatures and the menus, in that order; taps on the
/// island water and harvest the tree and collect the droppings.
class PotScene final : public AbstractScene,
                       public IMiniPomletPresentReceiver,
                       public ITrailTargetHolder,
                       public IGetProfileHandlers {
public:
    MasterHandler& GetMasterHandler() const override;
    ILayerHandler& GetLayerHandler() const override;
    /// The care actions of the island's creatures, and their feeding by drag, for the screens that care for them.
    const Ref<CareHandler>& Care() const { return careHandler; }
    const Ref<IslandFeedingController>& IslandFeeding() const { return islandFeedingController; }
    /// Applies a mystery food's effect to the creature that ate it, and tells the look of its droppings.
    const Ref<MysteryFeedHandler>& MysteryFeed() const { return mysteryFeedHandler; }
    /// Whether a tap on the island is answered now: not while it loads, while the creatures play out an entrance or a
    /// care, or while the last tap still holds every button.
    bool TakesIslandTaps() const;
    /// The player's own avatar and main creature as the island shows them, none while they are not made; with the
    /// island's ground and camera, against which a check of what the island shows finds where they stand.
    Ref<IslandHom> OwnAvatar() const;
    Ref<IslandPomlet> OwnMainCreature() const;
    const CellMap& Ground() const { return *potMap; }
    const Ref<Engine::Camera>& MainCamera() const { return mainCamera; }
    /// The dd that a tap on the droppings collects flies to the header; each dropping is this near a tap to be hit.
    static constexpr float VereraHitRadius = 0.9f;
    /// The size that the creatures are made in before their own size applies.
    static constexpr float CreatureDefaultScale = 1.0f;

    /// What the way home asks of the island, as its arguments tell it.
    struct LoadRequest {
        std::string scheme;
        /// Back from elsewhere, the main creature jumps in; back from a recipe, the creature it changed.
        bool fromOthers = false;
        std::string transformedUid;
        /// Back from the end of a pair work, which the home screen tells of once.
        bool pairWorkEnd = false;
        bool reloadMaster = false;
        /// The balances are fetched anew too, whenever the caller says whether to reload the masters.
        bool reloadBalances = false;

        /// Reads the arguments in their order, so that a later one decides what an earlier one set; a link that the
        /// scene already holds (`scheme`) wins over one among the arguments.
        static LoadRequest Read(const SceneArguments& args, std::string scheme);
    };

    PotScene();
    ~PotScene() override;

    void Describe(Fields& fields) override;
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;
    void OnBack() override;
    void ApplicationFocus(AppFocusType type) override;

    /// Hides or shows the island's interface: the creatures' overheads, the tree's balloons and the menus.
    void HideUi(bool hide);
    /// Where a flight into the header starts: at the tree's balloon, or where the dropped thing lies.
    Vec2 GetTargetPosition(Canvas& canvas, TrailTag tag, Vec3 world) override;
    /// The present flies from there into the island's header, which opens for it if it is closed.
    void PlayMiniPomletPresentGet(Vec2 screen) override;

private:
    /// The player's creature takes the colours that its feeding gave it.
    void RecolourAfterFeeding(IslandPomlet& pomlet);
    /// The pictures of the creatures recoloured meanwhile, and the Diz's with them.
    Task<> UploadCreatureThumbnails();
    void CreateHolder();
    void DestroyHolder();
    void CreateCamera();
    Task<> SetupCreatures();
    /// The feeding by drag, over the creatures that live on the island.
    void SetupFeeding();
    /// Every creature goes back to its own behaviour, once the island has opened.
    void StartCreatureAgent();
    /// The creature that comes home jumps in, and the others start once it has landed; false when none comes.
    bool JumpInArrivingCreature();
    Task<> FadeNamePlatesLater();
    /// The object whose cell changed draws in front of the others that share its height.
    void OnCellObjectPositionChanged(const Ref<ICellObject>& object);
    void OnPomletItemUpdated(IslandPomlet& pomlet);
    Task<> OpenGestureLayer();
    /// Adds the home screen over the island and hands it the island's services.
    Task<> AddOperationScene();

    void OnScreenTapped(Vec2 screen);
    /// The front-most of the placed objects and the creatures under the point takes the tap; false when there is none.
    bool ProcessTapFrontObject(Vec2 screen);
    void TappedHom();
    /// The visiting researcher, tapped, would show who it is.
    void TappedCareHom();
    Task<> OpenHomAction();
    void SetConnectingHeart(bool connecting);
    /// The Diz's photo button: the home screen opens photo mode.
    void OpenPhotoMode();
    void TappedPomlet(IslandPomlet& pomlet);
    Task<> OpenTappedBioRecord(Ref<IslandPomlet> pomlet);
    void ZoomScaleUpdate(float scale);
    /// The tree's balloons float lower where the camera would put them under the header or the news ticker.
    void KeepTreeBalloonClear();
    /// A drag that starts on a creature carries it; any other drag pans the island, and a pinch zooms it.
    void OnScrollStarted(Vec2 screen);
    void OnScroll(Vec3 move);
    void OnZoom(float factor);
    /// Picks the creature under the point up; false when there is none or it may not be carried now.
    bool OnCreatureScrollStarted(Vec2 screen);
    bool OnCreatureScroll(Vec3 move);
    /// Sets the carried creature down where it is; its agent goes on from there.
    void OnCreatureScrollCompleted();
    /// The creature that the finger carries, made at the first drag.
    CreatureDrag& Drag();
    bool TryCollectVereras(Vec2 screen);
    Task<> OnTapTree();
    /// Whether the Diz has the Diz Power for the tree's next action.
    bool CheckEnergy() const;
    /// Tells the player that the Diz is too tired for the tree, with the guide on Diz Power the first time.
    void OpenNotifyTired();
    Task<> RunTreeAction(TreeAction action);
    /// Each gives whether the player's level rose.
    Task<bool> WaterTree();
    Task<bool> HarvestTree();
    /// What watering and harvesting share once the server has answered: the rewards, the level-up and the creatures'
    /// rest. Nothing when the call failed.
    Task<std::optional<bool>> ReceiveTreeReply(Ref<const ::tree::TreeActionReply> reply, CancellationToken token);
    /// The tap that waters a tree already full of water picks its fruit instead.
    Task<> HarvestFullTree();
    Task<> CollectVozovo();
    static bool IsLevelUp(const ::tree::TreeActionReply& reply);
    /// Tells the extra-reward handler what the action brought; `isInit` forgets what earlier actions brought.
    void NoteTreeReward(const ::tree::TreeActionReply& reply, bool isInit);
    /// The change tickets, and unless only those, the foods and the coins.
    void DropRewards(const ::tree::TreeActionReply& reply, bool everything, CancellationToken token);
    Task<> PlayLevelUpEffectIfNeeded(bool leveledUp, CancellationToken token);
    /// With the visiting researcher here as a milestone's visitor is due, the researcher feeds its creatures' targets
    /// and leaves, and the celebration starts once it has gone; false when there is nobody to send away.
    bool SendResearcherAwayForCelebration();
    /// The fruit picked, in a popup; `onComplete` once it has closed, or at once without a fruit.
    Task<> ShowTreeReward(Ref<const ::tree::TreeActionReply> reply, Callback<> onComplete);
    void OnCompleteTreeAction(bool leveledUp, CancellationToken token);
    void ShowHarvested(const ::tree::TreeActionReply& reply);
    void StartAgentsAfterTreeAction();
    void UpdatePomletExp(const ::tree::TreeActionReply& reply);
    /// The creatures' new experience goes into the account, and the changes are kept for the level-up marks.
    void UpdatePomletExpInfo(const std::vector<::pomlet::PomletExpChangeDesc>& changes);
    void UpdatePomletExpInfo(const std::vector<Ref<const ::pomlet::PomletExpChangeDesc>>& changes);
    /// The creature shows its new level when the change raised it.
    void ShowPomletLevelUp(const ::pomlet::PomletExpChangeDesc& change);
    void ResumeHeader();
    /// A tap picks up the first food, else the first change ticket, that the tree dropped under it.
    bool TryPickUpDrops(Vec2 screen);
    /// Whatever the tree dropped flies into the bag, as the player leaves for another island.
    void PlayAllDroppedFeedGetAnimation();
    // Login bonuses, music and sky
    /// The login bonuses are fetched on the first island of each day in Japan.
    Task<> ReloadLoginBonusOncePerDay();
    /// Forgets the hidden bonuses that are no longer offered.
    void CleanHideLoginBonusIds();
    /// The special bonus due now that the player has not hidden, if any; a hidden one that is due counts as seen.
    std::optional<std::string> FetchSpecialLoginBonus();
    /// Asks for the scene of a special bonus with a gift that the player has not seen, and tells whether it did.
    bool OpenSpecialLoginBonusIfDue();
    /// Whether the everyday bonus is due; it counts as received from now on.
    bool FetchLoginBonus();
    /// Says what the everyday bonus brought, once its bringer has put the present down.
    /// The music and the ambient sounds that the placed items call for.
    void PlayIslandItemBgm();
    void UpdateBackgroundColor();

    Task<> FlyPresentIntoHeader(Vec2 screen);

    /// Whether a level milestone waits to be celebrated by a visitor.
    static bool CheckDevivComing();
    /// The celebration of a level milestone, when one waits: a visitor and its creatures come, cheer and go.
    Task<> PlayNiceRoundLevelActionIfNeeded();
    enum class CelebrationStep { Enter, Leave };
    /// The visitors come or go, and the celebration waits until they have.
    Task<> WaitForCelebrationStep(CelebrationStep step);
    Task<> PlayPartyPopper(Ref<const ::levelup::LevelUpEffect> effect);

    void ExcreteDdIfNeeded();
    /// The gifts that came with extra rewards still lying about are told once the island has opened.
    Task<> ShowDropRewardToastAfterArrival();
    Task<> ExcreteDdAfterArrival();
    void PlaceVerera(Vec3 position, int dd);
    /// The droppings that the server said the creature left are on the island now, and are not dropped again.
    void ForgetPendingDd(const IslandPomlet& pomlet);

    // Care: the creatures' bio records and what their care shows
    void SetupCare();
    /// Brings the visiting researcher while the creatures are made (no jump) and once the island has opened.
    void SetupCareCreatures(bool jumpIn);
    /// A visitor that the player drags is let go before it leaves.
    void StopDraggingCareCreatures();
    /// The player's own creatures have the player for their owner; another's creature has none here.
    Ref<const BioRecordPomletOwnerData> GetPomletOwnerData(const IslandPomlet& pomlet) const;
    /// Another player's creature that ran away to the island leaves alone, and takes its smell with it.
    void JumpOutRunawayPomlet(const std::string& pomletUid, Callback<> onFinish);
    /// The avatar that does the deed bursts into its power: the researcher's or the player's, if it is on the island.
    void PlayHomSkillEff(bool careHom);
    /// Whether the status page of that creature is open now.
    bool IsShownBioRecord(const IslandPomlet& pomlet) const;
    /// The care handler, with the island's effects; the feeding and the records share it.
    void EnsureCareHandler();
    Task<> OpenPomletBioRecord(std::string pomletUid, bool openDetail);
    /// Renders and uploads the creature's picture anew, as its record asks; gives its address.
    Task<std::string> UploadPomletThumbnail(Ref<PomletProperty> property);
    /// The main creature's record, unless it is at play on a toy.
    void OpenMainPomletBioRecord();
    /// The creature goes to the potty and its droppings fall; the toast tells their dd once it is done. What the
    /// server said was left is taken as dropped from now on.
    void OnPomletCareVerera(IslandPomlet& pomlet, const ::pomlet::ToiletInfo& toiletInfo, bool leveledUp, int level);
    /// A creature washed from its record stays under its shower until the wash ends; then its smell is gone.
    void OnPomletCareShower(Ref<IslandPomlet> pomlet, bool leveledUp, int level);
    /// A care leaves the tree's note guide: a tap on the tree then does what the tree asks for.
    void DeactivateTreeNoteGuide();
    /// The tint over the island follows the creatures' smell: it opens, deepens, lightens, and closes at none.
    Task<> RefreshSmellColorAsync();
    void MoveFrontSmellColor();
    /// How strong the tint is for a smell sum above 0.
    /// After a feeding: the creature's new colours and size, its level-up, and a mystery food's effect.
    void OnPomletCareFeed(IslandPomlet& pomlet, bool leveledUp, int level, const std::string& mysteryFeedId);
    /// A care that raised the creature's level shows the new one over it.
    static void ShowLevelUpIfRaised(IslandPomlet& pomlet, bool leveledUp, int level);
    /// Brings a creature cared for above the care screens, and the view back to where it was once they are closed.
    void BringAboveCareScreens(const IslandPomlet& pomlet);
    Task<> AskReturnToTitle();

    Ref<Node> cameraNode;
    Ref<Engine::Camera> mainCamera;
    Ref<PotSceneModel> model;
    Ref<ExtraRewardHandler> extraRewardHandler;
    /// Applies a mystery food's effect to the creature that ate it.
    Ref<MysteryFeedHandler> mysteryFeedHandler;
    Ref<class ZodOvodiHandler> zodOvodiHandler;
    /// The fruit of the last harvest, which the harvest guide names.
    std::string lastHarvestFruit;
    std::unique_ptr<CellMap> potMap;
    Ref<PotLayouter> potLayouter;
    Ref<PotCameraHandler> cameraHandler;
    Weak<TreeObject> currentTree;
    Weak<GestureLayer> gestureLayer;
    Weak<GlobalHeader> globalHeader;
    Weak<GlobalTelopBar> telopBar;
    Ref<Node> creatureHolder;
    Ref<Node> islandHolder;
    Ref<Node> placeHolder;
    Ref<IslandCreatureController> creatureController;
    /// How the rambling creatures of the ramble items move.
    Ref<RambleMiniPomletHolder> rambleMiniPomletHolder;
    /// The burst of the avatars' deeds, the player's and the researcher's.
    Ref<Template> homSkillEffect;
    Ref<CareHandler> careHandler;
    /// The foods dragged onto the island lie here.
    Ref<Node> feedingHolder;
    Ref<IslandFeedingController> islandFeedingController;
    Ref<BioRecordHandler> bioRecordHandler;
    Ref<CreatureDrag> creatureDrag;
    Ref<CareCreaturesController> careCreaturesController;
    /// The heart link between the Diz and the creatures; while it is off the island's interface is hidden.
    ReactiveProperty<bool> isConnectingHeart{true};
    /// The heart link went off because the player's own creature was away, not by the player's choice.
    bool heartOffWhileAway = false;
    /// What the home screen over the island reaches it by; made anew at each load.
    Ref<Pot::PotOperator> potOperator;
    std::vector<Ref<Node>> vereras;
    /// Whether the header's dd still waits for the droppings that lie on the island. Another header that comes into
    /// sight shows their dd at once, and from then on they hold nothing back.
    bool ddAwaitsDroppings = false;
    /// The first of the creatures' level changes whose level-ups have been shown.
    Ref<const ::pomlet::PomletExpChangeDesc> shownExpChange;
    Ref<const ::myisland::MyIslandReply> shownQuestReport;
    /// The tint over the island while the creatures smell, and whether it is being opened.
    Ref<SmellTint> smellTint;
    /// The creatures under their shower now.
    std::vector<Weak<IslandPomlet>> showeringPomlets;
    /// Where the view stood, and how large, before a care moved it; it goes back there when the care screens close.
    CareView careView;
    /// What the tree dropped and no tap has picked up yet.
    std::vector<Ref<Food>> droppedFeedList;
    std::vector<Ref<PotDropChangeTicketObject>> droppedChangeTicketList;
    /// Ends the island's waits and flows when the scene unloads; the scene object itself lives on for a reload.
    CancellationSource sceneCancellation;
    /// The step of the celebration that is waited for; the unload cancels it.
    TaskCompletionSource<> celebrationStep;
    std::string scheme;
    /// The island opened at the end of a pair work.
    bool pairWorkEnd = false;
    /// Who jumps in as the island opens: nobody, the main creature back from elsewhere, or one a recipe changed.
    struct Arrival {
        enum class Kind { None, MainCreature, TransformedCreature };
        Kind kind = Kind::None;
        std::string pomletUid;
    } arrival;
    Ref<PomletSkinDefine> skinDefine;
    bool loginBonusReceived = false;
    /// What the everyday bonus brought, to be said when its present lands; empty once said.
    bool isLoaded = false;
    bool isTreeAction = false;
    /// The quests that a watering or harvest moves are announced once the action is over, not over its rewards.
    Hold questsAfterTreeAction;
    bool isUiHidden = false;
    SubscriptionGroup disposables;
};

} // namespace Verant::Pomlet
