#pragma once

#include "app/core/TutorialStep.h"
#include "app/core/scene/AbstractScene.h"
#include "app/tutorial/TutorialDefine.h"
#include "app/ui/footer/FooterDefine.h"
#include "app/ui/header/TrailEffector.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Subject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Template;
class Texture;
} // namespace Engine
namespace fashion {
class Coordinate;
}
namespace image_upload_enum {
enum UploadKind : int;
}
namespace island {
class IslandEquipItem;
}
namespace pomlet {
class GetReceivablePomletListResultData;
class ReceivablePomletInfo;
class ToiletInfo;
} // namespace pomlet
namespace tutorial {
class FashionChoiceInfo;
class IslandChoiceInfo;
class ReceiveTutorialPomletResultData;
} // namespace tutorial
namespace tree {
class TreeActionReply;
}
namespace common {
class MycodeReply;
}

namespace Verant::Pomlet {

class BioRecordHandler;
class CareHandler;
class CellMap;
class Diz;
class Food;
class GestureLayer;
class GlobalHeader;
class ICellObject;
class IndividualListLayer;
class IslandCreatureController;
class TutorialBioRecordHandler;
class TutorialCreatureController;
class IslandFeedingController;
class IslandPomlet;
class Pomlet;
class PomletMainFooter;
class PotCameraHandler;
class PotLayouter;
class PotSceneModel;
class SmellTint;
class TreeObject;
enum class TreeAction;
class VisitHandler;
/// The explanatory pictures of the lessons.
enum class GuideImageType;

namespace Tutorial {
class TutorialBlocker;
class TutorialCoordConfirm;
class TutorialCoordFashionListLayer;
class TutorialCoordIslandListLayer;
class TutorialPreview;
class TutorialProgress;
class TutorialRegist;
class TutorialSelectPomlet;
class TutorialToast;
class TutorialWhite;

/// The outfit and the island set that the player has chosen so far; a save sends these.
class TutorialCoordInfos {
public:
    void SetWearingCoord(Ref<const ::fashion::Coordinate> coordinate) { wearingHomCoord = std::move(coordinate); }
    void SetUsingPotLayout(Ref<const ::tutorial::IslandChoiceInfo> island) { islandChoiceInfos = std::move(island); }
    const Ref<const ::fashion::Coordinate>& GetCoordnate() const { return wearingHomCoord; }
    const Ref<const ::tutorial::IslandChoiceInfo>& GetIslandLayout() const { return islandChoiceInfos; }

private:
    Ref<const ::fashion::Coordinate> wearingHomCoord;
    Ref<const ::tutorial::IslandChoiceInfo> islandChoiceInfos;
};

using FashionChoices = std::vector<Ref<const ::tutorial::FashionChoiceInfo>>;
using IslandChoices = std::vector<Ref<const ::tutorial::IslandChoiceInfo>>;

} // namespace Tutorial

/// The first-run tutorial on the new player's island. It greets the player, lets them choose a starter creature and
/// the outfit and island set that come with it, registers the names, and then leads them through care, the tree, a
/// visit, the harvest and the shop. Each finished stage is kept on the device and the server keeps a coarser one, so
/// that a player who leaves comes back to the stage after the last one finished.
///
/// The scene is split by stage: this file's own .cpp builds and resumes the scene, `.Overlays.cpp` has the balloon,
/// the arrows and the guide pictures, `.Choice.cpp` the greeting and the starter creature, `.Preview.cpp` the preview
/// and the set choice, `.Regist.cpp` the names; `.Care.cpp`, `.Tree.cpp`, `.Visit.cpp`, `.Shop.cpp` and
/// `.Closing.cpp` the lessons after the delivery.
class TutorialPotScene final : public AbstractScene, public ITrailTargetHolder {
public:
    using TutorialStep = Verant::Pomlet::TutorialStep;

    TutorialPotScene();
    ~TutorialPotScene() override;

    void Describe(Fields& fields) override;
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;

    /// Where a flight into the header starts: at the tree's balloon, or where the dropped thing lies.
    Vec2 GetTargetPosition(Canvas& canvas, TrailTag tag, Vec3 world) override;

    /// The last stage the player finished, as the scene knows it now.
    TutorialStep Step() const { return tutorialStep; }
    /// The local stage that a stored one becomes once the server's own stage is known: the server's stage wins
    /// wherever it names one.
    static TutorialStep StepAfterServer(TutorialStep local, int serverStep);
    /// How strongly the island is tinted for the creatures' smell together.

    // Overlays: each returns at once and goes on by itself.
    /// Shows the messages one after the other in the balloon; `onFinish` runs once the balloon has left.
    void AddTutorialToast(Callback<> onFinish, std::vector<std::string> messages);
    /// The same over a dimmed island.
    void AddTutorialToastGray(Callback<> onFinish, std::vector<std::string> messages);
    void AddTipsImage(GuideImageType type, Vec2 position, Vec2 pivot);
    void AddCenterImage(GuideImageType type);
    void RemoveImage();
    /// Points the arrow at a spot of the island.
    void AddArrow(Vec3 worldPosition, Vec3 offset);
    /// Points the arrow at a spot of the interface, given in screen pixels; `offset` is in canvas units.
    void AddArrowRectTransform(Vec2 rectTransformPosition, Vec2 offset);
    /// The same with the upward swipe instead of the arrow's idle motion.
    void AddUpArrow(Vec2 rectTransformPosition, Vec2 offset);
    void RemoveArrow();
    /// A marker with a caption over a spot of the island; there may be several.
    void AddPointer(Vec3 worldPosition, Vec3 offset, std::string caption);
    void RemoveAllPointer();

private:
    /// The camera's height over the island once the player's own Diz and creature stand on it, from the
    /// registration's end through every lesson.
    static constexpr float LessonsViewY = 1.5f;

    Task<> OpenToast(Callback<> onFinish, std::vector<std::string> messages, bool gray);
    Task<> OpenTipsImage(GuideImageType type, Vec2 position, Vec2 pivot);
    Task<> OpenCenterImage(GuideImageType type);
    Task<> CloseImages();
    Task<> OpenArrow(Vec3 worldPosition, Vec3 offset);
    Task<> OpenArrowAt(Vec2 position, Vec2 offset, bool swipe);
    Task<> OpenPointer(Vec3 worldPosition, Vec3 offset, std::string caption);

    // Building, resuming and leaving
    void CreateHolder();
    void DestroyHolder();
    void CreateCamera();
    /// Records a finished stage on the device, with its analytics event; the server is not told.
    void SaveTutorialStep(TutorialStep step);
    /// The server's stage replaces the stored one where it names one.
    void UpdateServerStep();
    /// Whether the account has a creature on its island; without one, nothing past the choice can resume.
    bool HasIslandCreature() const;
    Task<> ResumeByStep();
    Task<> SkipTutorial();
    Task<> OpenGestureLayer();
    void CloseGestureLayer();
    void OnScreenTapped(Vec2 screen);
    /// Opens the footer with every tab off; the lessons turn them on one by one.
    void OpenFooter();
    Task<> OpenFooterAsync();
    void OnSelectPomletFooterMenu(PomletDefine::FooterMenuType menu, bool isOn);
    void OnCellObjectPositionChanged(const Ref<ICellObject>& object);
    /// The avatar for the previews and the registration, in the first outfit the account has, or in `coordinate`.
    Task<Ref<Diz>> CreateHom(Ref<const ::fashion::Coordinate> coordinate = nullptr);
    Task<Ref<Pomlet>> CreatePomlet(std::string pomletId, float scale, AvatarDef::Direction direction, Vec3 position,
                                   PomletAnimationType animation);
    void ClearHom();
    void ClearPomlets();

    // Greeting and the starter creature
    Task<> OpenTutorialGreeting();
    void OpenTutorialEntrance();
    Task<> OpenEntrance();
    Task<> OpenTutorialSelectPomlet(bool returned);
    void SelectPomlet(std::string pomletId);
    Task<> ShowSelectedPomlet(std::string pomletId);
    void OpenIndividualList();
    Task<> OpenIndividualListAsync();
    Task<std::optional<std::vector<Tutorial::TutorialSelectPomletLayoutData>>>
    GetSelectablePomlet(std::string selectedPomletId);
    Task<Ref<const ::pomlet::GetReceivablePomletListResultData>> GetReceivableIndividual(std::string pomletId);
    Task<Ref<const ::tutorial::ReceiveTutorialPomletResultData>> ReceiveTutorialPomlet(std::string receiveId);
    Task<> OnReceiveIndividual(Ref<const ::pomlet::ReceivablePomletInfo> info);
    void UpdateModel(const ::tutorial::ReceiveTutorialPomletResultData& data);

    // The island preview and the set choice
    enum class PreviewFrom { Receive, Dressup, Layout };
    Task<> PreviewIsland(bool returned);
    Task<> PreviewIslandFromDressup(bool returned);
    Task<> PreviewIslandFromLayout(bool returned);
    Task<> Preview(PreviewFrom from, bool returned);
    /// The balloon that introduces the sets, after a moment; then the lists open.
    Task<> ShowSetMessages();
    /// Fetches the outfit and island sets of the species; false when the call failed.
    Task<bool> GetTutorialCoordinateChoiceList(std::string pomletId);
    void OpenTutorialCoordConfirm();
    Task<> OpenTutorialCoordConfirmAsync();
    /// The bar's buttons are off while a set list lies open over it.
    void KeepConfirmOffUnderLists(Tutorial::TutorialCoordConfirm& confirm);
    void OpenTutorialCoord();
    void OpenTutorialCoordFashionListLayer();
    void OpenTutorialCoordFashionListLayerWithHide();
    Task<> OpenFashionList(bool hidden);
    void OpenTutorialCoordIslandListLayer();
    Task<> OpenIslandList(bool shownAtOnce);
    void ChangeIslandCoord(const std::vector<Ref<const ::island::IslandEquipItem>>& islandCoord);
    void SaveCoord();
    Task<> SaveCoordAsync();
    /// Leaves for the dress-up or the redecoration scene with the set of that index in the server's list.
    void OpenDressupScene(int coordNumber, bool isNeedTutorialCoordData);
    void OpenPotLayoutScene(int coordNumber, bool isNeedTutorialCoordData);

    // Registration
    Task<> StartTutorialRegist();
    void OnRegistError(std::string message);
    void OpenTutorialRegistConfirm(std::string homName, std::string pomletName, std::string islandName);
    Task<> ShowRegistProblems(std::string message);
    Task<> AskToRegister(std::string homName, std::string pomletName, std::string islandName);
    Task<> RegisterNames(std::string homName, std::string pomletName, std::string islandName);

    // Care lesson: the delivery, the Diz, feeding, the shower, the potty and the droppings
    /// The care handler, the feeding by drag, the bio record and the creature controller of the island.
    void SetupCare();
    /// Puts the avatar and the first island creature where the lessons expect them.
    Task<> SetupCreatures();
    /// The first island creature jumps in, as it does from the food stage on.
    void JumpInFirstCreature();
    Task<> ShowDeliveryAnimation();
    /// Whether a tap at that point hits the avatar.
    bool HitHom(Vec2 screen) const;
    void TappedHom();
    void TappedPomlet(IslandPomlet& pomlet);
    void BioRecordStandBy();
    void CareFinish();
    void OnFinishDropFeed();
    void OnPomletCareFeed(IslandPomlet& pomlet, bool leveledUp, int level, const std::string& mysteryFeedId);
    void OnPomletCareShower(IslandPomlet& pomlet);
    void OnPomletCareVerera(IslandPomlet& pomlet, const ::pomlet::ToiletInfo& toiletInfo, bool leveledUp, int level);
    /// Whether a tap hit a dropping; the droppings fly to the header and the lesson goes on.
    bool TryTapVereras(Vec2 screen);
    Ref<IslandPomlet> FirstPomlet() const;
    /// The top of the creature's picture, where arrows and pointers stand over it.
    Vec3 PomletTop(const IslandPomlet& pomlet) const;
    /// The top of a figure's picture on the island.
    static Vec3 FigureTop(const Node& figure);
    void FocusCamera(Vec3 position, float orthographicSize, float duration, Callback<> onComplete);
    /// The camera looks at the whole island again.
    void FocusCenter(float duration, Callback<> onComplete);
    Task<> OnDeliverySubmit();
    Task<> StartCareTutorial();
    Task<> FocusHom();
    Task<> ConnetStandBy();
    Task<> OpenConnectHeart();
    void ConnectComplete();
    Task<> OpenBioRecord();
    void FocusPomlet();
    /// Goes on with the care that the stored stage has not done yet.
    void CareGuide();
    void HungryGuide();
    void SmellGuide();
    void FoodGuide();
    void FoodStandBy();
    void OnOpenFoodList();
    Task<> OnPomletCareFeedAsync(Weak<IslandPomlet> fed);
    void OnFinishFeed();
    void JumpOutPomlet();
    void JumpInPomletDefaultPosition();
    Task<> StartShowerGuide();
    void ShowerStandby();
    Task<> OnShowerAnimationEnd();
    Task<> OnFinishShower();
    Task<> OnFinishPotty();
    void PickupVereradStandby();
    Task<> CareFinishAsync();
    /// Tints the island by how the creatures smell, and takes the tint away once they smell of nothing.
    Task<> RefreshSmellColorAsync();

    // Tree lessons: the watering, the insect and the harvest
    Task<> StartTreeTutorial();
    Task<> StartFuitsTutorial();
    void TappedObject(int itemType);
    /// Whether a tap picked up a food that the tree dropped.
    bool TryPickFood(Vec2 screen);
    void OnPickFood();
    Task<> FocusTreeForWater();
    /// Where a tips picture stands beside the balloon.
    Vec2 TipsPlace() const;
    void WaterStandby();
    Task<> ProcessTreeAction(TreeAction action, CancellationToken token);
    Task<> WaterTree(CancellationToken token);
    /// A watering that ripened the fruit harvests it at once.
    Task<> HarvestRipened(bool wateringLeveledUp, CancellationToken token);
    Task<> HarvestTree(CancellationToken token);
    /// Awaits a tree call; a failed one keeps the lesson's step and arrow and answers none, as does a scene that left.
    Task<Ref<const ::tree::TreeActionReply>> AwaitTreeAction(Task<Ref<const ::tree::TreeActionReply>> action,
                                                             CancellationToken token);
    /// Shows the call's reward, the lesson going on once it is closed, and lets the next tap act after a rest. Answers
    /// false when the scene left meanwhile.
    Task<bool> ShowTreeRewardAndRest(Ref<const ::tree::TreeActionReply> reply, bool leveledUp, CancellationToken token);
    Task<> DropRewards(std::vector<std::string> feedList, int gp, CancellationToken token);
    void ShowTreeReward(Ref<const ::tree::TreeActionReply> reply, Callback<> onComplete);
    /// The fruit grows and its popup shows; without a fruit `onComplete` runs at once.
    Task<> ShowFruitReward(std::string fruitId, int count, Callback<> onComplete);
    void OnCompleteTreeAction(bool succeeded, bool isLevelup, CancellationToken token);
    Task<> OnFinishWater();
    void EndTreeTutorial();
    Task<> OpenTreeGpGuide();
    void StartPickFood();
    void StandbyPickFood();
    Task<> OnPickFoodAsync();
    /// A balloon over the footer's menus, which the scene's end closes without going on.
    Task<> AddFrontToast(Callback<> onFinish, std::vector<std::string> messages);
    Task<> FocusTreeForHarvest();
    void HarvestStandBy();
    Task<> OnFinishHarvest();

    // Visit lesson
    Task<> StartVisitTutorial();
    Task<> OpenVisitInFooter();
    /// The footer, once it has opened.
    Task<Ref<PomletMainFooter>> Footer();
    /// Puts the footer's own colours back and points at its tab again, for the lesson to go on from there.
    void BackAtFooterTab(PomletDefine::FooterMenuType type);
    /// The footer's grey while a tutorial menu stands over it.
    void GrayFooter();
    /// Keeps the footer's colours as they are, for a menu's close to put back.
    void KeepFooterLook();
    Task<> OpenPomletVisitMenu(Callback<> onClose);
    Task<> OnSelectVisitMenu(PomletDefine::FooterVisitType type);
    Task<Ref<const ::common::MycodeReply>> GetVisitorMycode();
    /// The visit handler's leave-taking: the Diz and the creature jump off the island first.
    void OnVisit(Callback<> onFinish);

    // Medicine, GP and the shop
    Task<> StartShopTutorial();
    Task<> OpenMedicineGuide();
    Task<> OpenGpGuide();
    Task<> OpenShopMenu(Callback<> onClose);
    void OnSelectShopMenu(PomletDefine::FooterShopType type);

    // Menu guides and the end
    /// The registration is done: the progress screen marks it and the delivery follows.
    Task<> OpenTutorialComplete();
    Task<> StartCompleteTutorial();
    /// The progress screen over the current stage; `animate` moves its marker there.
    void SetProgressTracker(TutorialStep step, bool animate);
    /// Takes the progress screen away, when one is open; the next stage to show it opens a new one.
    void CloseProgressTracker();
    /// The island as it stands now, as a picture for the set choice and the profile.
    Task<Ref<Texture>> MakeThumbnail();
    Task<> SetProgressTrackerAsync(TutorialStep step, bool animate);
    /// One guide of the footer's menus: the menu of that tab, an arrow into it and its balloon, then `next`.
    struct MenuGuide {
        PomletDefine::FooterMenuType footerMenu;
        Callback<> next;
    };
    Task<> RunMenuGuide(MenuGuide guide);
    Task<> OpenShopGuide();
    Task<> OpenCoordGuide();
    Task<> OpenPomletGuide();
    Task<> OpenMoveGuide();
    Task<> OpenBbsGuide();
    Task<> OpenHelpGuide();
    /// Tells the server that the tutorial is done, makes the profile's first pictures and goes home.
    Task<> EndTutorial();
    Task<> UploadPomHomThumbnail();
    Task<> UploadIslandThumbnail(::image_upload_enum::UploadKind kind);

    // Set in the scene template
    Ref<Template> elixilEffPrefab;
    Ref<Template> vereraEffPrefab;
    Ref<Template> showerEffPrefab;
    Ref<Template> dropObjectPrefab;

    // The island
    Ref<Node> pomletHolder;
    Ref<Node> islandHolder;
    Ref<Node> placeHolder;
    Ref<Node> feedingHolder;
    Ref<Node> cameraNode;
    Ref<PotSceneModel> model;
    std::unique_ptr<CellMap> potMap;
    Ref<PotLayouter> potLayouter;
    Weak<TreeObject> currentTree;
    Ref<PotCameraHandler> cameraHandler;
    Ref<TutorialCreatureController> tutorialCreatureController;
    Ref<IslandFeedingController> islandFeedingController;
    Ref<CareHandler> careHandler;
    Ref<TutorialBioRecordHandler> bioRecordHandler;
    Ref<VisitHandler> visitHandler;
    Weak<GlobalHeader> globalHeader;
    Weak<GestureLayer> gestureLayer;
    Weak<PomletMainFooter> pomletMainFooter;
    Ref<SmellTint> smellTint;

    // The tutorial's screens, the last of each kind opened; each may have closed since.
    Weak<Tutorial::TutorialWhite> tutorialWhite;
    Weak<Tutorial::TutorialBlocker> tutorialBlocker;
    Weak<Tutorial::TutorialToast> tutorialToast;
    Weak<Tutorial::TutorialProgress> tutorialProgress;
    Weak<Tutorial::TutorialSelectPomlet> tutorialSelectPomlet;
    Weak<Tutorial::TutorialPreview> tutorialPreview;
    Weak<Tutorial::TutorialCoordConfirm> tutorialCoordConfirm;
    Weak<Tutorial::TutorialRegist> tutorialRegist;
    Weak<IndividualListLayer> individualListLayer;
    Weak<Tutorial::TutorialCoordFashionListLayer> tutorialCoordFashionListLayer;
    Weak<Tutorial::TutorialCoordIslandListLayer> tutorialCoordIslandListLayer;

    // The care and tree lessons
    std::vector<Ref<Node>> vereras;
    std::vector<Ref<Food>> droppedFeedList;
    bool isTreeAction = false;
    /// Whether a lesson points at the tree and waits for the tap that waters or harvests it.
    bool canTapTree = false;
    Ref<const ::tree::TreeActionReply> rewardCache;
    Vec3 homPosition{};
    Vec3 pomletPosition{};
    bool bioRecordOpened = false;
    bool canTapHom = false;
    bool canTapFood = false;
    bool canTapVerera = false;

    // The choice and the previews
    Ref<Diz> hom;
    std::vector<Ref<Pomlet>> pomlets;
    float pomletScale = 1.0f;
    bool isFirstCreate = true;
    Subject<Unit> createPomletSubject;
    Tutorial::FashionChoices tutorialFashionChoiceInfos;
    Tutorial::IslandChoices tutorialIslandChoiceInfos;
    Tutorial::TutorialCoordInfos tutorialCoordInfos;
    Ref<Texture> islandThumbnail;

    TutorialStep tutorialStep = TutorialStep::None;
    TutorialData tutorialData;
    bool isSkip = false;
    bool fromDressup = false;
    bool fromLayout = false;

    SubscriptionGroup disposables;
    /// Ends the scene's waits and flows when it unloads: the tree actions', the lessons' and the saves'.
    CancellationSource cancellationTokenSource;
    /// Whether a choice was made on the footer's menu that the lesson opened, rather than a tap beside it.
    bool footerMenuChosen = false;
    /// The footer's colours before a lesson's menu greyed it, put back when the menu closes with nothing chosen.
    std::vector<Color> footerLookBeforeMenu;
};

} // namespace Verant::Pomlet
