/*
 * Runs the care part of the tutorial as a chain of callbacks and coroutines: the delivery, the tap
 * on the Diz, the bio record, a meal, a shower, the potty and the droppings, after which the tree
 * lesson starts. Closing a toast usually leads to the next stage, while finished care comes back
 * through the hooks given in SetupCare. tutorialStep marks how far the player has come, and
 * CareGuide picks the stage to go on with from it. SetupCare has to run before SetupCreatures,
 * which reads the feeding controller made there. Coroutines that wait on a delay stop afterwards
 * if the scene's token was cancelled.
 */
#include "app/tutorial/TutorialPotScene.h"

#include "app/care/BioRecordPomletOwnerData.h"
#include "app/care/CareHandler.h"
#include "app/care/IslandFeedingController.h"
#include "app/care/Verera.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/OwnIslandCreatures.h"
#include "app/field/CellMap.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotLayouter.h"
#include "app/field/overhead/SmellColorLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/tutorial/TutorialBioRecordHandler.h"
#include "app/tutorial/TutorialConnectHeartLayer.h"
#include "app/tutorial/TutorialCreatureController.h"
#include "app/tutorial/TutorialDelivery.h"
#include "app/tutorial/overlays/TutorialArrow.h"
#include "app/tutorial/overlays/TutorialBlocker.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/items/SpriteHolder.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"

#include <cmath>

namespace Verant::Pomlet {

using namespace Tutorial;

namespace {

constexpr float CreatureDefaultScale = 1.0f;
/// Where the camera looks at the whole island from.
constexpr Vec3 IslandCentre{0, 1.5f, -5};
/// Where the delivery hides the Diz and the creature until the parcel is opened.
constexpr Vec3 OutOfSight{0, 100, 0};
// Length of the camera moves in this lesson. The fixed delays that follow a move are longer, so
// FocusHom's toast at 1000 ms comes after the camera has arrived at 500 ms.
constexpr float FocusSeconds = 0.5f;
// Added to the Diz's position to get the camera's centre, so that the view is centred on its body
// and not on the point where it stands.
constexpr Vec3 AboveHom{0, 3, 0};
constexpr Vec3 AbovePomlet{0, 1, 0};
/// The record with its care buttons and the food list cover the lower half of the screen and the balloon its top: a
/// creature in care stands at this share of the screen's height from the bottom, above the buttons.
constexpr float CareStandShare = 0.64f;

/// Where the camera looks while a care screen is open, so that the creature stands above it: seen with half height
/// h from a centre at c, a point at y stands at the share k of the height when c = y + h (1 - 2k).
Vec3 AboveCareScreens(const IslandPomlet& pomlet)
{
    const Vec3 feet = pomlet.GetNode().WorldPosition();
    // With a half height of 5 and the share 0.64, the centre lies 5 * (1 - 1.28) = -1.4 from the
    // feet. The view then spans from 6.4 below the feet to 3.6 above them, which puts the feet at
    // 6.4 / 10 = 0.64 of the height.
    return {feet.x, feet.y + Define::CreatureCameraSize * (1 - 2 * CareStandShare), feet.z};
}
/// The pointer and the arrow over the Diz stand this far above where it stands.
constexpr Vec3 HomPointerOffset{0.3f, 5.4f, 0};
constexpr Vec3 HomArrowOffset{0, 10.5f, 0};
// This offset and the next go with AddArrowRectTransform, so they are in the space of the
// interface and not in world units like the offsets above.
constexpr Vec2 GaugeArrowOffset{0, 32};
constexpr Vec2 ButtonArrowOffset{0, 48};
/// A tap this near a dropping, in world units, picks the droppings up.
constexpr float VereraHitRadius = 1.5f;
/// The arrow over the droppings stands this far above them, and a unit to the side that the heap faces away from.
Vec3 VereraArrowOffset(const Node& heap)
{
    // The sign of the heap's x scale tells which way it is mirrored: a scale of 1 puts the arrow
    // at x -1, a scale of -1 at x +1.
    return {-heap.LocalScale().x, 1, 0};
}

/// Where a heap of droppings shows: the middle of its pieces, which land beside the creature that left them, or the
/// heap's own place, under the creature, while none shows.
Vec3 HeapCentre(Node& heap)
{
    const Ref<Verera> verera = heap.Get<Verera>();
    const std::vector<Ref<SpriteRenderer>> pieces =
        verera ? verera->GetVereraSpriteList() : std::vector<Ref<SpriteRenderer>>{};
    // Also keeps the division below from running with a count of zero.
    if (pieces.empty())
        return heap.WorldPosition();
    Vec3 sum(0);
    for (const Ref<SpriteRenderer>& piece : pieces)
        sum += piece->GetNode().WorldPosition();
    return sum / static_cast<float>(pieces.size());
}

/// Two colours are the same when their channels differ by next to nothing.
bool SameColor(const Color& a, const Color& b)
{
    const auto square = [](float value) { return value * value; };
    // The sum is a squared distance, so the limit is a distance of 0.00001. With channels from 0
    // to 1, a single step of 1/255 in one channel gives about 0.000015 and already counts as a
    // different colour.
    return square(a.r - b.r) + square(a.g - b.g) + square(a.b - b.b) + square(a.a - b.a) < 1e-10f;
}

} // namespace

// Setting up

void TutorialPotScene::SetupCare()
{
    // The three objects are built in order of need: the feeding controller takes careHandler, and
    // the bio record handler takes both. Swapping them would hand a null reference on.
    careHandler = Make<CareHandler>(AppHandlers(), SoundHandler(), showerEffPrefab, vereraEffPrefab);
    islandFeedingController = Make<IslandFeedingController>(
        Provider(),
        IslandFeedingController::Hooks{
            .careHandler = careHandler,
            .pomletList = {this,
                           [this] {
                               // The hooks look the controller, the record and the camera up at
                               // each call, because the creature controller and the record handler
                               // are made only later and SetupCreatures may replace the
                               // controller. Until then they answer with an empty list or null.
                               return tutorialCreatureController ? tutorialCreatureController->PomletList()
                                                                 : std::vector<Ref<IslandPomlet>>{};
                           }},
            .bioRecord = {this,
                          [this]() -> Ref<IFeedingBioRecord> {
                              return bioRecordHandler ? bioRecordHandler->FeedingBioRecord() : nullptr;
                          }},
            .mainCamera = {this,
                           [this]() -> Ref<Camera> { return cameraHandler ? cameraHandler->TargetCamera() : nullptr; }},
        },
        feedingHolder, Callback<>(this, [this] { OnFinishDropFeed(); }),
        IslandFeedingController::FinishEat{
            this, [this](IslandPomlet& pomlet, bool leveledUp, int level, int, const std::string& mysteryFeedId, bool) {
                // A finished meal arrives here or through the record's onCareFeed below. Both end
                // in OnPomletCareFeed, and the step check in OnFinishFeed keeps a later meal from
                // advancing the lesson again.
                OnPomletCareFeed(pomlet, leveledUp, level, mysteryFeedId);
            }});
    islandFeedingController->SetTutorialMode();

    // Turns a screen position into the creature under it, or null while the camera or the
    // creatures are not there yet.
    const auto hit = [this](Vec2 screen) -> Ref<IslandPomlet> {
        const Ref<Camera> camera = cameraHandler ? cameraHandler->TargetCamera() : nullptr;
        return camera && tutorialCreatureController ? tutorialCreatureController->TryGetHitPomlet(*camera, screen)
                                                    : nullptr;
    };
    // Whatever creature the record asks about, the owner it shows is the player's own account.
    const auto owner = [this](const IslandPomlet&) -> Ref<const BioRecordPomletOwnerData> {
        return Make<BioRecordPomletOwnerData>(UserModel().Account());
    };
    bioRecordHandler = Make<TutorialBioRecordHandler>(
        AppHandlers(), SoundHandler(), BioRecordHandler::GetHitPomlet(this, hit),
        BioRecordHandler::GetOwnerDataFunction(this, owner),
        BioRecordHandler::Setting{
            .getGlobalHeader = {this, [this] { return globalHeader.Lock(); }},
            .playFeedAction = {this,
                               [this](Ref<IslandPomlet> pomlet, Ref<const ::item::FeedEffectData> effect,
                                      Callback<Task<>(bool)> onFinish, bool) {
                                   if (pomlet && careHandler)
                                       careHandler->PlayFeedAction(*pomlet, std::move(effect), std::move(onFinish));
                               }},
            .onCareFeed = {this,
                           [this](Ref<IslandPomlet> pomlet, bool leveledUp, int level, int,
                                  const std::string& mysteryFeedId, bool) {
                               if (pomlet)
                                   OnPomletCareFeed(*pomlet, leveledUp, level, mysteryFeedId);
                           }},
            .onCareShower = {this,
                             [this](Ref<IslandPomlet> pomlet, bool, int, int) {
                                 // The levels and other values that come with a shower are
                                 // dropped: the lesson needs only the creature, to play the effect
                                 // on it.
                                 if (pomlet)
                                     OnPomletCareShower(*pomlet);
                             }},
            .onCarePotty = {this,
                            [this](Ref<IslandPomlet> pomlet, const ::pomlet::ToiletInfo& toilet, bool leveledUp,
                                   int level, int) {
                                if (pomlet)
                                    OnPomletCareVerera(*pomlet, toilet, leveledUp, level);
                            }},
            .careHandler = careHandler,
            .islandFeedingController = islandFeedingController,
        });
    // Tells the lesson when the food list opens, which is how the arrow moves on from the feed
    // button to the food.
    bioRecordHandler->SetDelegete({this, [this] { OnOpenFoodList(); }});
}

// Builds the island's creatures from the account, dropping an earlier controller first so that the
// method can run again. The caller has to await it: FirstPomlet returns null until the controller
// lists a creature.
Task<> TutorialPotScene::SetupCreatures()
{
    if (tutorialCreatureController)
        tutorialCreatureController->Dispose();
    const auto& species = Master().Pomlet();
    std::vector<IslandPomlet::CreateParameter> pomletParams;
    for (const Ref<PomletProperty>& property : UserModel().Account().IslandPomletPropertyList()) {
        // A creature that has run away is not on the island, and one whose species has no master
        // data cannot be built; both are left out rather than failing the whole set.
        if (!property || property->Runaway())
            continue;
        const auto master = species.GetOrDefault(property->PomletId());
        if (!master)
            continue;
        IslandPomlet::CreateParameter param = OwnIslandCreatures::Pomlet(*property, *master);
        // Each creature starts on the same guide cell, whatever place the account holds for it.
        // The lesson itself works with the first one only.
        param.position = glm::ivec2(Define::GuidePomletPosition.x, Define::GuidePomletPosition.y);
        param.direction = AvatarDef::Direction::LEFT_DOWN;
        pomletParams.push_back(std::move(param));
    }
    IslandHom::CreateParameter homParam =
        OwnIslandCreatures::Diz(UserModel(), glm::ivec2(Define::GuideHomPosition.x, Define::GuideHomPosition.y),
                                AvatarDef::Direction::RIGHT_DOWN);

    // The pointer is read once, here, so the feeding controller must exist already; the scene goes
    // on owning it.
    IslandCreatureController::Hooks hooks{.islandFeedingController = islandFeedingController.Get()};
    OwnIslandCreatures::UploadThroughTheGame(hooks, this, Provider());
    tutorialCreatureController =
        Make<TutorialCreatureController>(*potMap, std::string(PotLayouter::LayerName), CreatureDefaultScale,
                                         pomletHolder, &SoundHandler(), std::move(hooks));
    // Subscribed before the creatures are created, so that position updates sent while they are
    // being placed are not missed.
    disposables.Add(tutorialCreatureController->UpdatePositionSubject().Subscribe(
        this, [this](const Ref<ICellObject>& object) { OnCellObjectPositionChanged(object); }));
    co_await tutorialCreatureController->CreateCreatureAsync(homParam, std::move(pomletParams));
}

// The creature that the whole lesson is about. It is looked up anew at each stage instead of being
// stored, and callers have to handle null, which means no controller or no creature.
Ref<IslandPomlet> TutorialPotScene::FirstPomlet() const
{
    if (!tutorialCreatureController || tutorialCreatureController->PomletList().empty())
        return nullptr;
    return tutorialCreatureController->PomletList().front();
}

// Lets the account's first creature jump in, named by its uid. Does nothing when the account has
// no creature or the controller is missing.
void TutorialPotScene::JumpInFirstCreature()
{
    const auto properties = UserModel().Account().IslandPomletPropertyList();
    if (!tutorialCreatureController || properties.empty() || !properties.front())
        return;
    tutorialCreatureController->JumpInMyCreature(properties.front()->PomletUid(), {});
}

Vec3 TutorialPotScene::PomletTop(const IslandPomlet& pomlet) const
{
    return FigureTop(pomlet.GetNode());
}

// Gives the point above a figure where arrows and pointers go: the figure's own x with the top
// edge of its rect. A rect at y -2 with height 3 gives a top of 1. Without a rect it falls back to
// the figure's own position; z is 0 in both cases.
Vec3 TutorialPotScene::FigureTop(const Node& figure)
{
    const Vec3 position = figure.WorldPosition();
    // Inactive children are searched too, so the height is found even while the part that holds
    // the rect is switched off.
    const Ref<RectHolder> rect = figure.GetInChildren<RectHolder>(Search::IncludeInactive);
    if (!rect)
        return {position.x, position.y, 0};
    const Rect area = rect->GetRect();
    return {position.x, area.y + area.height, 0};
}

// Moves the camera to a world position. `onComplete` runs even when there is no camera handler,
// because lesson stages hang on it: FocusPomlet, for one, shows its toast and closes the blocker
// there.
void TutorialPotScene::FocusCamera(Vec3 position, float orthographicSize, float duration, Callback<> onComplete)
{
    if (!cameraHandler) {
        if (onComplete)
            onComplete();
        return;
    }
    // The camera moves in its parent's space and keeps its distance from the island.
    const Node& camera = cameraHandler->TargetCamera()->GetNode();
    // A camera without a parent has local space equal to world space, so the position can be used
    // as it is.
    const Node* parent = camera.ParentPointer();
    Vec3 local = parent ? parent->WorldToLocal(position) : position;
    // Taken from the camera as it stands now. The z of the target is a creature's depth, and using
    // it would move the camera into the island's plane.
    local.z = camera.LocalPosition().z;
    cameraHandler->FocusCameraTo(local, orthographicSize, duration, std::move(onComplete), true);
}

// Shows the whole island again at the view mode's size. Like FocusCamera, it still calls
// `onComplete` when there is no camera handler, so the stage that waits for it goes on.
void TutorialPotScene::FocusCenter(float duration, Callback<> onComplete)
{
    if (!cameraHandler) {
        if (onComplete)
            onComplete();
        return;
    }
    // IslandCentre is passed as it is, without the conversion that FocusCamera makes, so it has to
    // be given in the space of the camera's parent.
    cameraHandler->FocusCameraTo(IslandCentre, cameraHandler->ViewModeOrthographicSize(), duration,
                                 std::move(onComplete), true);
}

// The delivery

Task<> TutorialPotScene::ShowDeliveryAnimation()
{
    const Ref<TutorialDelivery> delivery =
        co_await LayerHandler().AddLayerAsync<TutorialDelivery>(LayerType::Middle, SubLayerType::TutorialDelivery);
    delivery->Setup({this, [this] { OnDeliverySubmit().Forget(); }});
    if (cameraHandler)
        cameraHandler->SetViewMode(LessonsViewY);
    const Ref<IslandPomlet> pomlet = FirstPomlet();
    const Ref<IslandHom> hom = tutorialCreatureController ? tutorialCreatureController->Diz() : nullptr;
    if (hom) {
        // The place is kept before the figure is moved away, since StartCareTutorial puts it back
        // from homPosition. No await lies between Setup and these lines, so both places are stored
        // before the method gives up control.
        homPosition = hom->GetNode().WorldPosition();
        hom->GetNode().SetWorldPosition(OutOfSight);
    }
    if (pomlet) {
        pomletPosition = pomlet->GetNode().WorldPosition();
        pomlet->GetNode().SetWorldPosition(OutOfSight);
    }
}

// Follows the opening of the parcel. The effect is added and faded in before the delivery screen
// is taken away, and it stays up until FocusHom removes it, so the creatures are put back while it
// is still there.
Task<> TutorialPotScene::OnDeliverySubmit()
{
    // Taken before the first await and tested after the delay, so that a cancelled lesson does not
    // go on to move creatures or open toasts.
    const CancellationToken token = cancellationTokenSource.Token();
    const Ref<TutorialDeliveryEffect> effect = co_await LayerHandler().AddLayerAsync<TutorialDeliveryEffect>(
        LayerType::Middle, SubLayerType::TutorialDeliveryEffect);
    effect->FadeIn();
    LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::TutorialDelivery}).Forget();
    co_await DelayMilliseconds(1000, token);
    if (!token.IsCancelled())
        StartCareTutorial().Forget();
}

// Puts the Diz and the creature back where ShowDeliveryAnimation found them and lets the creature
// jump in. The places have to be restored before the jump, or it would start from the spot 100
// units up.
Task<> TutorialPotScene::StartCareTutorial()
{
    const CancellationToken token = cancellationTokenSource.Token();
    if (const Ref<IslandHom> hom = tutorialCreatureController ? tutorialCreatureController->Diz() : nullptr)
        hom->GetNode().SetWorldPosition(homPosition);
    if (const Ref<IslandPomlet> pomlet = FirstPomlet())
        pomlet->GetNode().SetWorldPosition(pomletPosition);
    JumpInFirstCreature();
    // Leaves two seconds for the jump before the toast covers the scene and the creature is put to
    // sleep.
    co_await DelayMilliseconds(2000, token);
    if (token.IsCancelled())
        co_return;
    AddTutorialToast({this, [this] { FocusHom().Forget(); }}, Define::Messages({TutorialMessageType::Delivery}));
    if (tutorialCreatureController)
        tutorialCreatureController->PlayAnimation(PomletAnimationType::Sleep, true, {});
}

// The Diz

Task<> TutorialPotScene::FocusHom()
{
    // The effect layer is removed first and awaited, so the camera does not start towards the Diz
    // beneath it.
    const CancellationToken token = cancellationTokenSource.Token();
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::TutorialDeliveryEffect});
    const Ref<IslandHom> hom = tutorialCreatureController ? tutorialCreatureController->Diz() : nullptr;
    if (!hom || token.IsCancelled())
        co_return;
    const Vec3 at = hom->GetNode().WorldPosition();
    // The position is captured by value, so the pointer can be placed at the end of the move
    // without looking the Diz up again.
    FocusCamera(at + AboveHom, Define::CreatureCameraSize, FocusSeconds,
                {this, [this, at] { AddPointer(at, HomPointerOffset, Localize("ホム")); }});
    co_await DelayMilliseconds(1000, token);
    if (!token.IsCancelled())
        AddTutorialToast({this, [this] { ConnetStandBy().Forget(); }},
                         Define::Messages({TutorialMessageType::Hom1, TutorialMessageType::Hom2}));
}

Task<> TutorialPotScene::ConnetStandBy()
{
    const CancellationToken token = cancellationTokenSource.Token();
    RemoveAllPointer();
    co_await DelayMilliseconds(100, token);
    const Ref<IslandHom> hom = tutorialCreatureController ? tutorialCreatureController->Diz() : nullptr;
    if (!hom || token.IsCancelled())
        co_return;
    const Vec3 at = hom->GetNode().WorldPosition();
    // The arrow and the permission to tap come together, once the camera has arrived. A tap on the
    // Diz before that is dropped by TappedHom.
    FocusCenter(FocusSeconds, {this, [this, at] {
                                   AddArrow(at, HomArrowOffset);
                                   canTapHom = true;
                               }});
}

// Tells whether a screen position lies on the Diz; false while there is no camera or no creature
// controller.
bool TutorialPotScene::HitHom(Vec2 screen) const
{
    const Ref<Camera> camera = cameraHandler ? cameraHandler->TargetCamera() : nullptr;
    return camera && tutorialCreatureController && tutorialCreatureController->TryGetHitHom(*camera, screen);
}

void TutorialPotScene::TappedHom()
{
    if (!canTapHom)
        return;
    OpenConnectHeart().Forget();
}

Task<> TutorialPotScene::OpenConnectHeart()
{
    // One heart screen, however often the Diz is tapped meanwhile.
    if (LayerHandler().Exists(LayerType::Back, SubLayerType::TutorialConnectHeartLayer))
        co_return;
    const Ref<TutorialConnectHeartLayer> heart = co_await LayerHandler().AddLayerAsync<TutorialConnectHeartLayer>(
        LayerType::Back, SubLayerType::TutorialConnectHeartLayer);
    RemoveArrow();
    // The callback is held by the heart screen itself, so it refers back to it weakly; a strong
    // reference would make the screen keep itself alive.
    heart->Setup({this, [this, closing = Weak(heart)] {
                      if (const Ref<TutorialConnectHeartLayer> open = closing.Lock())
                          open->Close();
                      if (const Ref<GlobalHeader> header = globalHeader.Lock()) {
                          header->ShowHeader(true, true);
                          header->SetTutorialMode(true);
                      }
                      ConnectComplete();
                  }});
}

// Records the step before the next toast opens. CareGuide depends on it: with Connect as the
// current step, the record opens on the hunger lesson.
void TutorialPotScene::ConnectComplete()
{
    SaveTutorialStep(TutorialStep::Connect);
    OpenFooter();
    AddTutorialToast({this, [this] { BioRecordStandBy(); }}, Define::Messages({TutorialMessageType::Connect}));
}

// The bio record

void TutorialPotScene::BioRecordStandBy()
{
    const Ref<IslandPomlet> pomlet = FirstPomlet();
    if (!pomlet)
        return;
    // Ends the sleep that StartCareTutorial began, so the creature is awake when the arrow invites
    // the player to tap it.
    if (tutorialCreatureController)
        tutorialCreatureController->PlayAnimation(PomletAnimationType::Idle, true, {});
    AddArrow(PomletTop(*pomlet), AbovePomlet);
}

// Which creature was tapped does not matter, since the record is opened for the first one.
void TutorialPotScene::TappedPomlet(IslandPomlet&)
{
    OpenBioRecord().Forget();
}

// Opens the record once, behind a blocker that stays up until FocusPomlet's camera move has ended,
// so that the player cannot act between the tap and the first toast.
Task<> TutorialPotScene::OpenBioRecord()
{
    const CancellationToken token = cancellationTokenSource.Token();
    const Ref<IslandPomlet> pomlet = FirstPomlet();
    if (bioRecordOpened || !pomlet || !bioRecordHandler)
        co_return;
    RemoveArrow();
    // Set before the first await: a second tap while the blocker is still loading finds the flag
    // and returns.
    bioRecordOpened = true;
    tutorialBlocker =
        co_await LayerHandler().AddLayerAsync<TutorialBlocker>(LayerType::Front, SubLayerType::TutorialBlocker);
    // A reference of the coroutine's own keeps the handler alive through the awaits below, even if
    // the scene lets go of its own meanwhile.
    const Ref<TutorialBioRecordHandler> handler = bioRecordHandler;
    // The record comes up in the lesson's hands: a back key pressed as it slides in would close it, and the lesson's
    // arrows would go on pointing at its gauges.
    handler->SetTutorialMode();
    co_await handler->OpenBioRecord(pomlet);
    co_await DelayMilliseconds(300, token);
    if (token.IsCancelled())
        co_return;
    FocusPomlet();
}

// Brings the creature into the part of the screen that the record leaves free, then opens the
// toast that leads to CareGuide. The toast is added before the blocker closes, so there is no gap
// in which the record could be used.
void TutorialPotScene::FocusPomlet()
{
    const Ref<IslandPomlet> pomlet = FirstPomlet();
    if (!pomlet)
        return;
    FocusCamera(AboveCareScreens(*pomlet), Define::CreatureCameraSize, FocusSeconds,
                {this, [this] {
                     AddTutorialToast({this, [this] { CareGuide(); }},
                                      Define::Messages({TutorialMessageType::Biorecord}));
                     if (const Ref<TutorialBlocker> blocker = tutorialBlocker.Lock())
                         blocker->Close();
                 }});
}

// Goes on from the last step that was finished: after Connect comes the meal, after Food the
// shower, and after Shower the potty, which OnFinishShower introduces. With other steps nothing
// opens here.
void TutorialPotScene::CareGuide()
{
    switch (tutorialStep) {
    case TutorialStep::Connect:
        HungryGuide();
        break;
    case TutorialStep::Food:
        StartShowerGuide().Forget();
        break;
    case TutorialStep::Shower:
        OnFinishShower().Forget();
        break;
    default:
        break;
    }
}

// First of four stages linked by their toasts: hunger, smell, food, then waiting for the feed
// button. Each stage takes down the highlight and arrow of the one before, so a stage added
// between them has to do the same.
void TutorialPotScene::HungryGuide()
{
    const Ref<IslandPomlet> pomlet = FirstPomlet();
    if (!pomlet || !bioRecordHandler)
        return;
    AddPointer(PomletTop(*pomlet), {}, Localize("おなか"));
    bioRecordHandler->SetBioGrayOverlay(true);
    bioRecordHandler->SetBioSatiationHighLight(true);
    AddArrowRectTransform(bioRecordHandler->SatiationGaugeRectTransformPosition(), GaugeArrowOffset);
    AddTutorialToast({this, [this] { SmellGuide(); }}, Define::Messages({TutorialMessageType::Hungry1}));
}

void TutorialPotScene::SmellGuide()
{
    const Ref<IslandPomlet> pomlet = FirstPomlet();
    if (!pomlet || !bioRecordHandler)
        return;
    RemoveAllPointer();
    RemoveArrow();
    AddPointer(PomletTop(*pomlet), {}, Localize("におい"));
    // The grey overlay from HungryGuide stays on and only the highlighted gauge changes. FoodGuide
    // is the one that lifts both.
    bioRecordHandler->SetBioSatiationHighLight(false);
    bioRecordHandler->SetBioSmellHighLight(true);
    AddArrowRectTransform(bioRecordHandler->SmellGaugeRectTransformPosition(), GaugeArrowOffset);
    AddTutorialToast({this, [this] { FoodGuide(); }}, Define::Messages({TutorialMessageType::Smell}));
}

void TutorialPotScene::FoodGuide()
{
    RemoveAllPointer();
    RemoveArrow();
    if (bioRecordHandler) {
        bioRecordHandler->SetBioSmellHighLight(false);
        bioRecordHandler->SetBioGrayOverlay(false);
    }
    AddTutorialToast({this, [this] { FoodStandBy(); }}, Define::Messages({TutorialMessageType::Food1}));
}

void TutorialPotScene::FoodStandBy()
{
    if (!bioRecordHandler)
        return;
    // The player's turn starts here: the food button is enabled only after the explanations, and
    // the overlay comes back with the arrow on that button.
    bioRecordHandler->EnableBioRecordFood(true);
    bioRecordHandler->SetBioGrayOverlay(true);
    AddArrowRectTransform(bioRecordHandler->FeedButtonRectTransformPosition(), ButtonArrowOffset);
}

// Feeding

void TutorialPotScene::OnOpenFoodList()
{
    RemoveArrow();
    // Relies on the enum's order. While the step is still Connect the food lesson runs; once the
    // first meal has been recorded, opening the list only takes the arrow away.
    if (tutorialStep > TutorialStep::Connect || !bioRecordHandler)
        return;
    bioRecordHandler->SetFoodIconOnly();
    AddTutorialToast({this,
                      [this] {
                          // The handler is checked again because this runs when the toast closes,
                          // some time after the check above.
                          if (bioRecordHandler)
                              AddUpArrow(bioRecordHandler->FoodTapPosition(), {});
                      }},
                     Define::Messages({TutorialMessageType::Food2}));
}

void TutorialPotScene::OnFinishDropFeed()
{
    RemoveArrow();
}

void TutorialPotScene::OnPomletCareFeed(IslandPomlet& pomlet, bool, int, const std::string&)
{
    // The creature is passed on weakly, because the coroutine may outlive the reference this
    // callback was given.
    OnPomletCareFeedAsync(Weak<IslandPomlet>(&pomlet)).Forget();
}

// Brings the creature's colours and the island's smell up to date before the lesson goes on, so
// that the next toast opens over the result of the meal.
Task<> TutorialPotScene::OnPomletCareFeedAsync(Weak<IslandPomlet> fed)
{
    const Ref<IslandPomlet> pomlet = fed.Lock();
    if (!pomlet)
        co_return;
    // The food may have changed the creature's colours: it shows the ones the server now holds.
    if (const Ref<PomletProperty> property = UserModel().Account().GetPomletProperty(pomlet->PomletUid());
        property && property->Colors().size() >= 3 && pomlet->Entity() && tutorialCreatureController) {
        const BodyColors& shown = pomlet->Entity()->GetColor();
        const std::vector<Color>& held = property->Colors();
        // Repaints only when one of the three colours really differs. The size check above is what
        // allows the indexes 0 to 2 on the account's list.
        if (!SameColor(shown[0], held[0]) || !SameColor(shown[1], held[1]) || !SameColor(shown[2], held[2]))
            tutorialCreatureController->UpdatePomletColor(*pomlet, property);
    }
    co_await RefreshSmellColorAsync();
    OnFinishFeed();
}

void TutorialPotScene::OnFinishFeed()
{
    // A second meal later in the lesson fills the belly, and nothing more.
    if (tutorialStep >= TutorialStep::Food)
        return;
    RemoveArrow();
    if (bioRecordHandler)
        AddArrowRectTransform(bioRecordHandler->FeedTapPosition(), Define::ArrowOffsetY);
    // Recorded before the toast opens, which makes the check at the top turn away a further meal
    // while the toast is still showing.
    SaveTutorialStep(TutorialStep::Food);
    AddTutorialToast({this, [this] { JumpOutPomlet(); }}, Define::Messages({TutorialMessageType::Food3}));
}

// The creature may have walked to its food, so it jumps out here, gets the guide cell back in the
// next method and jumps in again there. The shower guide starts when the second jump ends.
void TutorialPotScene::JumpOutPomlet()
{
    const Ref<IslandPomlet> pomlet = FirstPomlet();
    if (!pomlet || !tutorialCreatureController)
        return;
    tutorialCreatureController->JumpOutPomlet(pomlet->PomletUid(), {this, [this] { JumpInPomletDefaultPosition(); }});
}

void TutorialPotScene::JumpInPomletDefaultPosition()
{
    const Ref<IslandPomlet> pomlet = FirstPomlet();
    if (!pomlet || !tutorialCreatureController)
        return;
    // Has to come before the jump in, which would otherwise land the creature on the cell where it
    // ate.
    pomlet->SetCellPosition(Define::GuidePomletPosition.x, Define::GuidePomletPosition.y);
    tutorialCreatureController->JumpInPomlet(pomlet->PomletUid(), {this, [this] { StartShowerGuide().Forget(); }});
}

// The shower

Task<> TutorialPotScene::StartShowerGuide()
{
    // Reached after the creature's jump back in, or straight from CareGuide when the meal was
    // already done in an earlier run, in which case no arrow or jump came before.
    const CancellationToken token = cancellationTokenSource.Token();
    RemoveArrow();
    const Ref<TutorialBioRecordHandler> handler = bioRecordHandler;
    if (!handler)
        co_return;
    co_await handler->OpenFoodMenu();
    // The menu gets a frame after opening before its buttons are limited to the shower, and the
    // token is tested again because the scene may have closed during either await.
    co_await NextFrame(token);
    if (token.IsCancelled())
        co_return;
    handler->SetShowerOnly();
    handler->SetSmellHighLight(true);
    AddTutorialToast({this, [this] { ShowerStandby(); }}, Define::Messages({TutorialMessageType::Shower}));
}

void TutorialPotScene::ShowerStandby()
{
    const Ref<IslandPomlet> pomlet = FirstPomlet();
    if (!pomlet || !bioRecordHandler)
        return;
    // The creature may have come back from its jump in the meantime, so the camera is aimed again
    // from where it stands now.
    FocusCamera(AboveCareScreens(*pomlet), Define::CreatureCameraSize, FocusSeconds, {});
    bioRecordHandler->SetSmellHighLight(false);
    AddArrowRectTransform(bioRecordHandler->WashButtonPosition(), ButtonArrowOffset);
}

// Plays the effect at the size the creature is shown in. The lesson goes on from the effect's end
// callback, not from here.
void TutorialPotScene::OnPomletCareShower(IslandPomlet& pomlet)
{
    if (!careHandler)
        return;
    // A creature without an entity has no shown size to read, so the effect plays at the plain
    // scale of 1.
    const float scale = pomlet.Entity() ? pomlet.Entity()->GetNode().WorldScale().x : 1.0f;
    careHandler->PlayShowerEffect(pomlet, scale, {this, [this] { OnShowerAnimationEnd().Forget(); }});
}

// Refreshes the smell first, so the island's tint already matches the washed creature when the
// potty lesson begins.
Task<> TutorialPotScene::OnShowerAnimationEnd()
{
    co_await RefreshSmellColorAsync();
    if (tutorialCreatureController)
        tutorialCreatureController->PlayAnimation(PomletAnimationType::Idle, true, {});
    OnFinishShower().Forget();
}

// Records the shower and introduces the potty. CareGuide also calls it when the step is Shower
// already; saving the same step again then changes nothing about where the lesson goes.
Task<> TutorialPotScene::OnFinishShower()
{
    const CancellationToken token = cancellationTokenSource.Token();
    RemoveArrow();
    SaveTutorialStep(TutorialStep::Shower);
    co_await DelayMilliseconds(1000, token);
    const Ref<TutorialBioRecordHandler> handler = bioRecordHandler;
    if (token.IsCancelled() || !handler)
        co_return;
    co_await handler->OpenFoodMenu();
    co_await NextFrame(token);
    if (token.IsCancelled())
        co_return;
    handler->SetPottyOnly();
    AddTutorialToast({this,
                      [this] {
                          if (bioRecordHandler)
                              AddArrowRectTransform(bioRecordHandler->PottyButtonPosition(), ButtonArrowOffset);
                      }},
                     Define::Messages({TutorialMessageType::Potty}));
}

// The potty and the droppings

void TutorialPotScene::OnPomletCareVerera(IslandPomlet& pomlet, const ::pomlet::ToiletInfo& toiletInfo, bool, int)
{
    if (!careHandler)
        return;
    // The account's toilet info is copied, its dd count set to 0 and the whole put back, so the
    // account no longer holds droppings that are about to appear on the island. The effect below
    // is played from the `toiletInfo` argument.
    if (const Ref<PomletProperty> property = UserModel().Account().GetPomletProperty(pomlet.PomletUid())) {
        ::pomlet::ToiletInfo collected = property->ToiletInfo();
        collected.set_excreted_dd(0);
        property->SetToiletInfo(collected);
    }
    const float scale = pomlet.Entity() ? pomlet.Entity()->GetNode().WorldScale().x : 1.0f;
    careHandler->PlayExcreteVerera(pomlet, toiletInfo, scale, placeHolder,
                                   {this,
                                    [this] {
                                        if (tutorialCreatureController)
                                            tutorialCreatureController->PlayAnimation(PomletAnimationType::Idle, true,
                                                                                      {});
                                        // This callback moves the lesson on, while the one after
                                        // it collects the heaps. OnFinishPotty waits 1.5 seconds
                                        // before it looks at the collected list.
                                        OnFinishPotty().Forget();
                                    }},
                                   {this,
                                    [this](Ref<Verera> verera) {
                                        if (verera)
                                            vereras.push_back(Ref<Node>(&verera->GetNode()));
                                    }},
                                   {});
}

Task<> TutorialPotScene::OnFinishPotty()
{
    const CancellationToken token = cancellationTokenSource.Token();
    RemoveArrow();
    SaveTutorialStep(TutorialStep::Toilet);
    co_await DelayMilliseconds(1500, token);
    if (token.IsCancelled())
        co_return;
    // Entries whose node has gone are null by now and are removed first, both for the empty check
    // and because front() is dereferenced later.
    std::erase_if(vereras, [](const Ref<Node>& verera) { return !verera; });
    // A potty that made nothing leaves nothing to pick up: the lesson ends its care here and goes on to the tree.
    if (vereras.empty()) {
        if (bioRecordHandler)
            bioRecordHandler->CloseBioRecord();
        if (const Ref<GlobalHeader> header = globalHeader.Lock())
            header->Resume(HeaderTabType::Verera);
        CareFinish();
        co_return;
    }
    AddCenterImage(GuideImageType::Verera);
    AddTutorialToast({this, [this] { PickupVereradStandby(); }},
                     Define::Messages({TutorialMessageType::Verera1, TutorialMessageType::Verera2}));
}

void TutorialPotScene::PickupVereradStandby()
{
    RemoveImage();
    if (bioRecordHandler)
        bioRecordHandler->CloseBioRecord();
    // A tap during the toasts may already have gathered the heaps, since TryTapVereras does not
    // wait for this stage. Then there is nothing to point at, and care ends from here instead of
    // from the tap.
    std::erase_if(vereras, [](const Ref<Node>& verera) { return !verera; });
    if (vereras.empty()) {
        CareFinish();
        return;
    }
    AddArrow(HeapCentre(*vereras.front()), VereraArrowOffset(*vereras.front()));
    // From now on the tap that gathers the heaps also ends the care lesson.
    canTapVerera = true;
    AddTutorialToast({}, Define::Messages({TutorialMessageType::Verera3}));
}

// Gathers all heaps when the tap lands near one of them. Returns true only when the tap was used,
// so false leaves it free for something else.
bool TutorialPotScene::TryTapVereras(Vec2 screen)
{
    std::erase_if(vereras, [](const Ref<Node>& verera) { return !verera; });
    const Ref<Camera> camera = cameraHandler ? cameraHandler->TargetCamera() : nullptr;
    if (!camera || vereras.empty())
        return false;
    const Vec3 world = camera->ScreenToWorld(screen);
    const bool hit = std::ranges::any_of(vereras, [&](const Ref<Node>& node) {
        // Only x and y count, not depth, and the limit itself is a miss. With a heap at (2, 0), a
        // tap at (3, 1) is about 1.41 away and hits; one at (3.1, 1.1) is about 1.56 away and does
        // not.
        return glm::distance(Vec2(HeapCentre(*node)), Vec2(world)) < VereraHitRadius;
    });
    if (!hit)
        return false;
    // The flag is cleared as it is read, so CareFinish runs once. A tap that comes before the flag
    // is set still gathers the heaps and leaves the ending to PickupVereradStandby.
    if (std::exchange(canTapVerera, false))
        CareFinish();
    SoundHandler().PlaySystemSe(ToName(SeType::DDGet), Playback::Once);
    // One tap gathers every dropping: their pictures fly to the header's dd.
    std::vector<Ref<SpriteRenderer>> sprites;
    for (const Ref<Node>& node : vereras) {
        if (const Ref<Verera> heap = node->Get<Verera>())
            std::ranges::copy(heap->GetVereraSpriteList(), std::back_inserter(sprites));
        node->Destroy();
    }
    // Emptied so that later taps return early and PickupVereradStandby can see that nothing is
    // left.
    vereras.clear();
    if (const Ref<GlobalHeader> header = globalHeader.Lock())
        header->GetVerera(sprites);
    return true;
}

// The common end of care, reached when the potty made nothing, when the heaps were gone before the
// arrow was shown, or when the player picked them up.
void TutorialPotScene::CareFinish()
{
    CareFinishAsync().Forget();
}

Task<> TutorialPotScene::CareFinishAsync()
{
    const CancellationToken token = cancellationTokenSource.Token();
    RemoveArrow();
    // Half a second between the pick-up and the closing toast; a scene cancelled in that time does
    // not go on to the tree lesson.
    co_await DelayMilliseconds(500, token);
    if (!token.IsCancelled())
        AddTutorialToast({this, [this] { StartTreeTutorial().Forget(); }},
                         Define::Messages({TutorialMessageType::CompleteCare}));
}

// The island's smell

Task<> TutorialPotScene::RefreshSmellColorAsync()
{
    // The sum is handed over as a callback, so it is read from the account when the tint asks for
    // it and not when the refresh is started.
    co_await smellTint->Refresh(&LayerHandler(), {this, [this] { return UserModel().Account().GetPomletSmellSum(); }});
}

} // namespace Verant::Pomlet
