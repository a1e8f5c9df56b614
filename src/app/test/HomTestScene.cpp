// Not translated: a developer's scene, whose texts stand as they are.
#include "app/test/HomTestScene.h"

#include <utility>

#include "app/assets/AssetHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/debug/DebugDialog.h"
#include "app/field/CellMap.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/test/AnimationCaptureUtils.h"
#include "app/test/TestSceneSpecies.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "common/common_pomlet.pb.h"
#include "engine/core/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "fashion/fashion.pb.h"

namespace Verant::Pomlet {

// Builds the avatar while loading, then leaves the stage to the debug dialog and the gestures.
// Load has to make the root node and the cell map before InitHom, which passes both on.
// InitPomlet, started from the species list, replaces the creature and rebuilds an open list of
// joins, whose buttons go through PressAttach to join or part the two. Taps and drags are tested
// against both figures, while a pinch, or a drag that picks neither, acts on the root they share.
REGISTER_COMPONENT(HomTestScene);

namespace {

constexpr float TapLockSeconds = 0.3f;
constexpr float DetachBlendTime = 0.1f;
constexpr std::string_view CellLayer = "Default";
// OpenDebugDialog adds its rows by index into this list and CloseDebugDialog removes the list as a
// whole, so a new row needs its key here to go away with the others.
const std::vector<std::string> HomMainKeys{"ds_s1", "CheckAnimation", "CheckPomlet", "CheckAttach", "Shot"};

/// Where nothing stands behind: the test scene hides no accessory.
bool IsAccessoryBack(const std::string&)
{
    return false;
}

AvatarDef::Direction HomTurned(AvatarDef::Direction direction)
{
    using Direction = AvatarDef::Direction;
    // A direction other than these two also goes to LEFT_DOWN, so from then on taps swing between
    // LEFT_DOWN and RIGHT_DOWN.
    return direction == Direction::LEFT_DOWN ? Direction::RIGHT_DOWN : Direction::LEFT_DOWN;
}

} // namespace

HomTestScene::HomTestScene() = default;

HomTestScene::~HomTestScene() = default;

Task<> HomTestScene::Load(SceneArguments args)
{
    co_await AbstractScene::Load(std::move(args));
    co_await ReloadAsync(ReloadAssets::Yes, ReloadMaster::No);
    avatarRoot = Node::Create("AvatarRoot");
    cellMap = std::make_unique<CellMap>();
    co_await InitHom();
    co_await OpenGestureLayer();
}

Task<> HomTestScene::Unload()
{
    if (islandHom) {
        islandHom->Dispose();
        islandHom->GetNode().DestroyImmediately();
        islandHom = nullptr;
    }
    DisposePomlet();
    CloseStage();
    co_await AbstractScene::Unload();
}

void HomTestScene::OpenDebugDialog(DebugDialog& dialog)
{
    // Kept because the animation and join lists are opened against this dialog later, when a
    // button is pressed.
    mainDebug = &dialog;
    dialog.AddSeparate(HomMainKeys[0])
        .AddButton(HomMainKeys[1], "アニメーション一覧", {this, [this] { OpenAnimationDialog(); }})
        .AddButton(HomMainKeys[2], std::string(TestSceneSpecies::SpeciesListTitle),
                   {this, [this] { OpenPomletDialog(); }})
        .AddButton(HomMainKeys[3], std::string(TestSceneSpecies::AttachListTitle),
                   {this, [this] { OpenAttachDialog(); }})
        .AddButton(HomMainKeys[4], "Shot", {this, [this] { CaptureOneShot(); }});
}

void HomTestScene::CloseDebugDialog(DebugDialog& dialog)
{
    dialog.RemoveKey(HomMainKeys);
    mainDebug = nullptr;
}

Task<> HomTestScene::InitHom()
{
    IslandHom::CreateParameter parameter;
    parameter.name = UserModel().Account().HomName().Value();
    // Without a saved outfit the avatar wears the defaults.
    if (const auto coordinates = UserModel().Fashions().Coordinates(); !coordinates.empty() && coordinates.front())
        parameter.coordinate = std::make_shared<const ::fashion::Coordinate>(*coordinates.front());
    parameter.position = {0, 0};
    parameter.direction = AvatarDef::Direction::RIGHT_DOWN;
    if (const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty())
        parameter.pomletColors = main->Colors();
    parameter.self = true;
    parameter.layerOffset = 0;
    parameter.level = 0;
    const Ref<IslandHom> made = co_await IslandHom::CreateSelfAsync(parameter, 1.0f, avatarRoot);
    // A failed build leaves islandHom null and lets loading go on, which is why the handlers test
    // it before each use.
    if (!made) {
        Log::Warning("The avatar could not be built for the test scene.");
        co_return;
    }
    islandHom = made;
    islandHom->SetSoundHandler(&SoundHandler());
    islandHom->SetupCell(std::string(CellLayer), parameter.layerOffset, {0, 0}, IsAccessoryBack,
                         {this, [this](const Ref<ICellObject>& cell) { UpdatePositionSubject.OnNext(cell); }}, -1);
    islandHom->SetupAgent(*cellMap);
    // Both figures get {0, 0} in their parameters and cell set-up, so their places on the stage
    // come from these node positions: x -1 here and x 1 for the creature, two units apart at the
    // same height.
    islandHom->GetNode().SetLocalPosition(HomPosition);
}

void HomTestScene::ConnectGestures(GestureLayer& layer)
{
    gestures.Add(layer.onScreenTapped.Connect(this, [this](Vec2 screen) { OnTap(screen); }));
    gestures.Add(layer.onTransformStarted.Connect(this, [this](Vec2 screen) { OnDragStarted(screen); }));
    gestures.Add(layer.onTransform.Connect(this, [this](Vec3 delta) { OnDrag(delta); }));
    // One drag spans three handlers: the start picks a node, each delta moves it, and the end
    // clears it here. OnDragStarted does not clear an earlier pick, so without this a drag that
    // hits nothing would move the last figure instead of the root.
    gestures.Add(layer.onTransformCompleted.Connect(this, [this](Vec2) { dragging = nullptr; }));
    gestures.Add(layer.onPinch.Connect(this, [this](float delta) { OnPinch(delta); }));
}

void HomTestScene::OnTap(Vec2 screen)
{
    if (Q7Button::AnyProcess() || !mainCamera)
        return;
    // The tap joins the check made above for the buttons, with 0.3 seconds as its time, even when
    // it then hits neither figure.
    Q7Button::AnyButtonAsync(TapLockSeconds);
    // One tap on both turns both.
    if (islandHom && islandHom->IsHit(*mainCamera, screen))
        islandHom->SetDirection(HomTurned(islandHom->GetDirection()));
    if (islandPomlet && islandPomlet->IsHit(*mainCamera, screen))
        islandPomlet->SetDirection(HomTurned(islandPomlet->GetDirection()));
}

// The creature is tested first and so wins where the two overlap. Each branch asks the other
// figure's AttachType: a hit on the creature counts only while the avatar's is None, and a hit on
// the avatar only while the creature's is None or no creature stands. When neither branch applies,
// dragging stays as it was, normally unset, and OnDrag moves the root with both figures.
void HomTestScene::OnDragStarted(Vec2 screen)
{
    if (!mainCamera)
        return;
    using A = ExternalPomletAttachType;
    // A creature in the avatar's arms goes with the avatar.
    if (islandPomlet && islandPomlet->IsHit(*mainCamera, screen) && islandHom && islandHom->AttachType() == A::None)
        dragging = &islandPomlet->GetNode();
    else if (islandHom && islandHom->IsHit(*mainCamera, screen) &&
             (!islandPomlet || islandPomlet->AttachType() == A::None))
        dragging = &islandHom->GetNode();
}

void HomTestScene::OnDrag(Vec3 delta)
{
    const Ref<Node> target = dragging ? dragging.Lock() : avatarRoot;
    if (target)
        target->SetLocalPosition(target->LocalPosition() + delta);
}

void HomTestScene::OnPinch(float delta)
{
    if (!avatarRoot)
        return;
    // The delta is a factor around 1 whose excess is added, not multiplied: 1.1 takes a scale of 1
    // to 1.1 and a scale of 2 to 2.1, and 1 changes nothing.
    const float scale = avatarRoot->LocalScale().x + delta - 1;
    avatarRoot->SetLocalScale({scale, scale, 1});
}

// A press does not wait for its build, so builds can overlap; the count in InitPomlet settles
// which creature is shown.
void HomTestScene::FillSpeciesList(DebugDialog& list)
{
    // Every species alike: the creature is dressed and coloured as the main one, whichever it is.
    TestSceneSpecies::AddSpeciesButtons(
        list, TestSceneSpecies::FromBundleNames(AssetLoader().GetAssetBundleNames(TestSceneSpecies::BundleKey)), {},
        this, {this, [this](std::string id, bool) { InitPomlet(std::move(id)).Forget(); }});
}

void HomTestScene::DisposePomlet()
{
    if (!islandPomlet)
        return;
    // Apart first: a ridden creature carries the avatar, which must not go with it.
    islandPomlet->Detach(avatarRoot);
    // Either figure can be the one that carries the other, so both are detached. Only the avatar
    // stays on the stage, so only its rotation is reset.
    if (islandHom) {
        islandHom->Detach(avatarRoot);
        islandHom->GetNode().SetLocalRotation(Rotation(1, 0, 0, 0));
    }
    islandPomlet->Dispose();
    islandPomlet->GetNode().DestroyImmediately();
    islandPomlet = nullptr;
}

Task<> HomTestScene::InitPomlet(std::string pomletId)
{
    // The first press takes 1 and a second, made while the first still builds, takes 2. When the
    // first resumes, its 1 no longer matches and its creature is discarded, whichever build
    // finishes earlier.
    const int build = ++buildNumber;
    // The old creature goes before the new one is awaited, so the stage has none in the meantime,
    // nor after a failed build.
    DisposePomlet();
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    IslandPomlet::CreateParameter parameter;
    parameter.pomletUid = "pomlet-uid";
    parameter.pomletId = pomletId;
    parameter.name = "pomlet-name";
    // Without a main creature the items and colours keep the parameter's defaults.
    if (main) {
        for (const auto& item : main->WearingItems())
            parameter.wearingItems.push_back(item.id());
        parameter.colors = TestSceneSpecies::ToBodyColors(main->Colors());
    }
    parameter.position = {0, 0};
    parameter.direction = AvatarDef::Direction::LEFT_DOWN;
    parameter.self = true;
    parameter.layerOffset = 0;
    parameter.pomletSizeInfo = 0;
    const Ref<IslandPomlet> made = co_await IslandPomlet::CreateSelfAsync(parameter, 1.0f, avatarRoot);
    if (!made) {
        Log::Warning("The species {0} has no rig to show.", pomletId);
        co_return;
    }
    if (build != buildNumber || !avatarRoot) {
        // A later press asked for another creature, or the scene is going.
        made->Dispose();
        // This creature was never stored in islandPomlet, so DisposePomlet cannot reach it and it
        // has to be taken down here.
        made->GetNode().DestroyImmediately();
        co_return;
    }
    islandPomlet = made;
    islandPomlet->SetSoundHandler(&SoundHandler());
    islandPomlet->SetupCell(std::string(CellLayer), 0, {0, 0}, IsAccessoryBack,
                            {this, [this](const Ref<ICellObject>& cell) { UpdatePositionSubject.OnNext(cell); }}, -1);
    islandPomlet->SetupAgent(*cellMap, {}, {}, ParkDefines::ScreenType::Normal);
    islandPomlet->GetNode().SetLocalPosition(PomletPosition);
    // The joins on offer are read from the creature's own rig, so an open list must be built again
    // for the new one.
    if (lists->Find(TestSceneSpecies::AttachListTitle))
        UpdateAttachDialog();
}

void HomTestScene::OpenAnimationDialog()
{
    OpenAnimationDialogAsync().Forget();
}

Task<> HomTestScene::OpenAnimationDialogAsync()
{
    const Ref<DebugDialog> dialog = co_await lists->Open(mainDebug.Lock(), "アニメーション一覧");
    if (!dialog)
        co_return;
    captureUtils->SetupDialog(*dialog);
    // The enumerator's name is both key and label. The capture settings are read when a button is
    // pressed, so changing them does not need a new list.
    for (const HomAnimation type : EnumValues<HomAnimation>()) {
        const std::string name = EnumName(type);
        dialog->AddButton(name, name, {this, [this, type] { PlayHomAnimation(type); }});
    }
}

void HomTestScene::PlayHomAnimation(HomAnimation type)
{
    if (!islandHom || !islandHom->Entity() || !islandHom->Entity()->Animation())
        return;
    if (captureUtils->IsSave())
        SaveSerialNumberImage(type);
    else
        islandHom->Entity()->Animation()->Play(type, captureUtils->AnimBlendTime(), captureUtils->IsLoop());
}

void HomTestScene::SaveSerialNumberImage(HomAnimation type)
{
    if (!islandHom || !islandHom->Entity() || !islandHom->Entity()->Animation())
        return;
    const Ref<Diz> rig = islandHom->Entity();
    captureUtils->OnAnimationStart(&rig->GetNode(), EnumName(type),
                                   {this, [this] {
                                        // Looked up again instead of using the rig above, since
                                        // the avatar may be gone by the time the capture calls
                                        // back.
                                        if (islandHom && islandHom->Entity() && islandHom->Entity()->Animation())
                                            islandHom->Entity()->Animation()->Dispose();
                                    }});
    // The capture is started before this, so it is ready when the end is reported. Looping is off
    // whatever the dialog says, because OnAnimationEnd depends on the animation coming to an end.
    rig->Animation()->Play(type, captureUtils->AnimBlendTime(), false,
                           {captureUtils, [utils = captureUtils.Get()] { utils->OnAnimationEnd(); }});
    captureUtils->OnAnimatinoNext();
}

void HomTestScene::OpenAttachDialog()
{
    OpenAttachDialogAsync().Forget();
}

Task<> HomTestScene::OpenAttachDialogAsync()
{
    co_await lists->Open(mainDebug.Lock(), std::string(TestSceneSpecies::AttachListTitle));
    // The opened dialog is not passed on: UpdateAttachDialog finds it by its title and does
    // nothing if it is not there.
    UpdateAttachDialog();
}

std::vector<AttachConfig> HomTestScene::AttachEntries() const
{
    // Without a creature the list is empty, with no entry for standing apart either.
    if (!islandPomlet || !islandPomlet->Entity())
        return {};
    std::vector<AttachConfig> entries = PomletAttachUtility::GetConfigs(islandPomlet->Entity()->GetNode());
    // Standing apart belongs to the list only; the rig's own joins stay as they are.
    entries.push_back({.type = 0, .offset = Vec2(0), .rovUdizodove = 1, .pomletAnimation = 1});
    return entries;
}

void HomTestScene::UpdateAttachDialog()
{
    const Ref<DebugDialog> dialog = lists->Find(TestSceneSpecies::AttachListTitle);
    if (!dialog)
        return;
    dialog->RemoveAll();
    for (const AttachConfig& entry : AttachEntries()) {
        // Each button shares ownership of its own copy, because the entry lasts for one pass of
        // the loop and PressAttach may write to the configuration.
        const auto config = std::make_shared<AttachConfig>(entry);
        const std::string name = EnumName(static_cast<ExternalPomletAttachType>(entry.type));
        dialog->AddButton(name, name, {this, [this, config] { PressAttach(config); }});
    }
}

void HomTestScene::PressAttach(const std::shared_ptr<AttachConfig>& config)
{
    using A = ExternalPomletAttachType;
    // The ride keeps its pose for the later presses too.
    if (config->type == static_cast<int>(A::RidePomlet))
        config->rovUdizodove = static_cast<int>(HomAnimation::Pom5);
    // This runs for None as well; DetachAvatar follows it and has the last word on rotation and
    // animation.
    CreatureOperator::SetupPomletHomAttach(islandHom, islandPomlet, *config);
    if (config->type == static_cast<int>(A::None))
        DetachAvatar(*config);
}

void HomTestScene::DetachAvatar(const AttachConfig& config)
{
    if (!islandHom || !islandPomlet)
        return;
    // Detached in both directions, as in DisposePomlet, but here both figures stay, so both
    // rotations are reset.
    islandPomlet->Detach(avatarRoot);
    islandHom->Detach(avatarRoot);
    islandPomlet->GetNode().SetLocalRotation(Rotation(1, 0, 0, 0));
    islandHom->GetNode().SetLocalRotation(Rotation(1, 0, 0, 0));
    // The poses come from the configuration, 1 for each figure in the standing-apart entry, with a
    // blend time of 0.1 seconds.
    islandPomlet->PlayAnimation(PomletAttachUtility::IntToPomletAnimationType(config.pomletAnimation), true,
                                DetachBlendTime, {});
    islandHom->PlayAnimation(static_cast<HomAnimation>(config.rovUdizodove), true, DetachBlendTime, {});
}

void HomTestScene::CaptureOneShot()
{
    if (islandHom)
        captureUtils->CaptureOneShot(&islandHom->GetNode());
}

} // namespace Verant::Pomlet
