// Not translated: a developer's scene, whose texts stand as they are.
#include "app/test/AttachTestScene.h"

#include "app/assets/AssetHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/debug/DebugDialog.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/test/AnimationCaptureUtils.h"
#include "app/test/TestSceneSpecies.h"
#include "app/ui/system/GestureLayer.h"
#include "common/common_pomlet.pb.h"
#include "engine/core/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "fashion/fashion.pb.h"
#include "master/pomlet_master.pb.h"

#include <algorithm>
#include <utility>

namespace Verant::Pomlet {

// Sets up a stage where the user's avatar and one chosen creature stand side by side and can be
// joined in the ways the creature's rig offers. Each rig hangs below a wrapper node under a common
// root: drags and joins move the wrappers, while facing and drawing order are set on the rigs.
// Picking a species replaces the creature and refills the list of joins; picking a join attaches
// the two and may switch on a bone step that LateUpdate repeats each frame. Creatures are built
// asynchronously, and a build counter discards those overtaken by a later choice.
REGISTER_COMPONENT(AttachTestScene);

namespace {

using A = ExternalPomletAttachType;
using HomAnimation = Diz::AnimationTypeExtend;
using Direction = AvatarDef::Direction;

constexpr float BlendTime = 0.1f;
// The rows are added under these keys by index and removed by the whole list, so a new row needs
// its key here to go away when the dialog closes.
const std::vector<std::string> MainKeys{"ds_s1", "CheckPomlet", "CheckAnimation", "ds_s2", "Shot"};
const Rotation Upright{1, 0, 0, 0};

// Knows only the two front views: a rig facing any way other than LEFT_DOWN turns to LEFT_DOWN.
Direction Turned(Direction direction)
{
    return direction == Direction::LEFT_DOWN ? Direction::RIGHT_DOWN : Direction::LEFT_DOWN;
}

/// Whether the point falls in the rig's touch rectangle.
bool IsHit(const Node& rig, const Camera& camera, Vec2 screen)
{
    // A rig without a rectangle is never hit, so it can be neither turned nor dragged.
    const Ref<RectHolder> rectangle = rig.GetInChildren<RectHolder>(Search::IncludeInactive);
    return rectangle && rectangle->IsHit(camera, screen);
}

} // namespace

AttachTestScene::AttachTestScene() = default;

AttachTestScene::~AttachTestScene() = default;

Task<> AttachTestScene::Load(SceneArguments args)
{
    co_await AbstractScene::Load(std::move(args));
    co_await ReloadAsync(ReloadAssets::No, ReloadMaster::No);
    // The root has to stand before the avatar is built, whose wrapper becomes its child. If the
    // avatar cannot be built the scene still opens, and the code below tests `hom` for that.
    root = Node::Create("root");
    co_await InitHom();
    co_await OpenGestureLayer();
    if (hom && hom->Animation())
        hom->Animation()->Play(HomAnimation::Idle1, 0, true);
}

Task<> AttachTestScene::Unload()
{
    CloseStage();
    boneConnecting = false;
    if (root)
        root->Destroy();
    // A creature still being built finds no root when it resumes and is destroyed there.
    root = nullptr;
    hom = nullptr;
    pomlet = nullptr;
    co_await AbstractScene::Unload();
}

void AttachTestScene::OpenDebugDialog(DebugDialog& dialog)
{
    mainDebug = &dialog;
    dialog.AddSeparate(MainKeys[0])
        .AddButton(MainKeys[1], std::string(TestSceneSpecies::SpeciesListTitle), {this, [this] { OpenPomletDialog(); }})
        .AddButton(MainKeys[2], std::string(TestSceneSpecies::AttachListTitle),
                   {this, [this] { OpenAnimationDialog(); }})
        .AddSeparate(MainKeys[3])
        .AddButton(MainKeys[4], "Shot", {this, [this] { CaptureOneShot(); }});
}

void AttachTestScene::CloseDebugDialog(DebugDialog& dialog)
{
    dialog.RemoveKey(MainKeys);
    mainDebug = nullptr;
}

Task<> AttachTestScene::InitHom()
{
    homWrapper = Node::Create("hom", root);
    homWrapper->SetWorldPosition(HomPosition);
    ::fashion::Coordinate coordinate;
    // The first saved outfit is worn; with no outfits, or an empty first entry, the avatar is
    // built from a blank coordinate.
    if (const auto coordinates = UserModel().Fashions().Coordinates(); !coordinates.empty() && coordinates.front())
        coordinate = *coordinates.front();
    std::vector<Color> colors;
    if (const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty())
        colors = main->Colors();
    const Ref<Diz> made = co_await ZizIviriza::CreateSelfAsync(std::move(coordinate), std::move(colors), homWrapper);
    if (!made || !homWrapper) {
        Log::Warning("The avatar could not be built for the test scene.");
        co_return;
    }
    hom = made;
    hom->SetDirection(Direction::RIGHT_DOWN);
    // The rig is drawn at the size of the dress-up screens: beside a creature it stands as on the island.
    const Ref<Node> fit = Node::Create("Fit", homWrapper);
    // The scale sits on a node of its own because homWrapper's scale is set to 1 whenever a
    // creature is replaced; the fit survives that.
    fit->SetLocalScale({IslandHom::RigFitScale, IslandHom::RigFitScale, 1});
    hom->GetNode().SetParent(fit, Keep::Local);
    hom->GetNode().SetLocalPosition(Vec3(0));
}

void AttachTestScene::ConnectGestures(GestureLayer& layer)
{
    gestures.Add(layer.onScreenTapped.Connect(this, [this](Vec2 screen) { OnTap(screen); }));
    gestures.Add(layer.onTransformStarted.Connect(this, [this](Vec2 screen) { OnDragStarted(screen); }));
    gestures.Add(layer.onTransform.Connect(this, [this](Vec3 delta) {
        // The target is held weakly: choosing another species in the middle of a drag destroys the
        // creature's wrapper, and the rest of the drag then moves nothing.
        if (const Ref<Node> target = dragging.Lock())
            target->SetWorldPosition(target->WorldPosition() + delta);
    }));
    gestures.Add(layer.onTransformCompleted.Connect(this, [this](Vec2) { dragging = nullptr; }));
    gestures.Add(layer.onPinch.Connect(this, [this](float delta) {
        if (!root)
            return;
        const Vec3 scale = root->LocalScale();
        // The pinch is a ratio around 1 that is added, not multiplied: at scale 1.5 a pinch of 1.1
        // gives 1.6, and one of 0.9 gives 1.4. Width and height stop at LeastScale, and depth
        // stays as it is.
        root->SetLocalScale(
            {std::max(scale.x + delta - 1, LeastScale), std::max(scale.y + delta - 1, LeastScale), scale.z});
    }));
}

void AttachTestScene::OnTap(Vec2 screen)
{
    if (!mainCamera)
        return;
    // Both rigs are tested on their own, so a tap where they overlap turns both.
    if (pomlet && IsHit(pomlet->GetNode(), *mainCamera, screen))
        pomlet->SetDirection(Turned(pomlet->GetDirection()));
    if (hom && IsHit(hom->GetNode(), *mainCamera, screen))
        hom->SetDirection(Turned(hom->GetDirection()));
}

void AttachTestScene::OnDragStarted(Vec2 screen)
{
    if (!mainCamera)
        return;
    // Here the creature comes first, and a drag that starts where the two overlap moves it alone.
    // The wrapper is moved rather than the rig, whose local position is rewritten by joins and by
    // the drawing order.
    if (pomlet && IsHit(pomlet->GetNode(), *mainCamera, screen))
        dragging = pomletWrapper;
    else if (hom && IsHit(hom->GetNode(), *mainCamera, screen))
        dragging = homWrapper;
    else
        dragging = nullptr;
}

void AttachTestScene::FillSpeciesList(DebugDialog& list)
{
    lists->AddSpecies(list, *this,
                      TestSceneSpecies::FromBundleNames(AssetLoader().GetAssetBundleNames(TestSceneSpecies::BundleKey)),
                      {this, [this](std::string id, std::optional<std::string> uid) {
                           InitPomlet(std::move(id), std::move(uid)).Forget();
                       }});
}

Task<> AttachTestScene::InitPomlet(std::string pomletId, std::optional<std::string> pomletUid)
{
    // Taken before the first wait and compared after it. If species A is picked as build 1 and B
    // as build 2 before A is ready, A resumes with 1 against 2, destroys its rig and leaves the
    // stage to B.
    const int build = ++buildNumber;
    if (pomlet) {
        // Apart again before the old creature goes: a ridden creature carries the avatar.
        hom->Detach();
        pomlet->Detach();
        boneConnecting = false;
        // The wrapper may still carry the placement of a bone, so parent, position, rotation and
        // scale are all set anew. It must hang on the root before pomletWrapper is destroyed, or
        // it could go with it.
        homWrapper->SetParent(root, Keep::World);
        homWrapper->SetWorldPosition(HomPosition);
        homWrapper->SetWorldRotation(Upright);
        homWrapper->SetLocalScale(Vec3(1));
        if (hom->Animation())
            hom->Animation()->Play(HomAnimation::Idle1, BlendTime, true);
        pomletWrapper->Destroy();
        pomlet = nullptr;
        pomletWrapper = nullptr;
    }
    // Kept in a local until the build has succeeded, so that an abandoned build removes only its
    // own wrapper.
    const Ref<Node> wrapper = Node::Create("pomlet", root);
    wrapper->SetWorldPosition(PomletPosition);
    const Ref<Pomlet> made = co_await PomletCreator::CreateAsyncPath(pomletId, nullptr);
    if (!made || build != buildNumber || !root) {
        if (!made)
            Log::Warning("The species {0} has no rig to show.", pomletId);
        if (made)
            made->RootObject().Destroy();
        wrapper->Destroy();
        co_return;
    }
    pomletWrapper = wrapper;
    pomlet = made;

    Ref<PomletProperty> own;
    // Only a creature of the user's own comes with a uid and gets its worn items and colours. With
    // no uid, or one that matches nothing, it keeps the look it was built with.
    if (pomletUid)
        for (const Ref<PomletProperty>& candidate : UserModel().Account().PomletPropertyList())
            if (candidate->PomletUid() == *pomletUid) {
                own = candidate;
                break;
            }
    if (own) {
        std::vector<std::string> itemIds;
        for (const auto& item : own->WearingItems())
            itemIds.push_back(item.id());
        const std::vector<Ref<AvatarItem>> items = co_await PomletCreator::CreateItemsAsync(itemIds, false);
        for (const Ref<AvatarItem>& item : items) {
            if (!item)
                continue;
            // Another species may have been picked while the items loaded. The loop still runs to
            // its end, so that each item built for the old creature is destroyed before the method
            // leaves.
            if (pomlet != made) {
                item->DestroyItem();
                continue;
            }
            item->SetActive(true);
            made->AttachItem(item);
        }
        if (pomlet != made)
            co_return;
        made->SetColor(TestSceneSpecies::ToBodyColors(own->Colors()));
    }
    made->GetNode().SetParent(wrapper, Keep::Local);
    made->GetNode().SetLocalPosition(Vec3(0));
    made->SetDirection(Direction::LEFT_DOWN);
    if (made->Animation())
        made->Animation()->Play(PomletAnimationType::Idle, 0, true);
    if (hom) {
        // The avatar's MAINPOMLET colours follow the creature on the stage, in place of those
        // InitHom took from the account.
        const BodyColors& colors = made->GetColor();
        hom->SetColor(AvatarDef::ColorType::MAINPOMLET, {colors.begin(), colors.end()});
    }
    // Comes after the local position was zeroed, because it writes the depth into that same
    // position.
    ForceChangeOrder(true);
    UpdateAnimationDialog();
}

void AttachTestScene::OpenAnimationDialog()
{
    OpenAnimationDialogAsync().Forget();
}

Task<> AttachTestScene::OpenAnimationDialogAsync()
{
    // Opening only brings up the window; its rows are filled afterwards. InitPomlet fills them
    // again for each new creature, which does nothing while the list is closed.
    co_await lists->Open(mainDebug.Lock(), std::string(TestSceneSpecies::AttachListTitle));
    UpdateAnimationDialog();
}

std::vector<AttachConfig> AttachTestScene::AttachEntries() const
{
    if (!pomlet)
        return {};
    std::vector<AttachConfig> entries = PomletAttachUtility::GetConfigs(pomlet->GetNode());
    // A rig that offers no joins gets no entry for standing apart either.
    if (entries.empty())
        return {};
    // Standing apart belongs to the list only; the rig's own joins stay as they are.
    entries.push_back({.type = 0,
                       .offset = Vec2(0),
                       .rovUdizodove = static_cast<int>(HomAnimation::Idle1),
                       .pomletAnimation = static_cast<int>(PomletAnimationType::Idle)});
    return entries;
}

void AttachTestScene::UpdateAnimationDialog()
{
    const Ref<DebugDialog> dialog = lists->Find(TestSceneSpecies::AttachListTitle);
    if (!dialog)
        return;
    dialog->RemoveAll();
    // The toggle only stores the choice; LateUpdate hands it to both rigs.
    dialog->AddToggle("SDW", "Shadow", shadowActive, {this, [this](bool on) { shadowActive = on; }});
    if (!pomlet)
        return;
    dialog->AddButton("order", "ホムポム前後入替", {this, [this] { ForceChangeOrder(false); }});
    dialog->AddSeparate("ds_s1");
    for (const AttachConfig& config : AttachEntries()) {
        const std::string name = EnumName(static_cast<A>(config.type));
        // The config is captured by value, since the list it comes from is gone by the time the
        // button is pressed.
        dialog->AddButton(name, name, {this, [this, config] { SetupPomletHomAttach(config); }});
    }
}

void AttachTestScene::SetupPomletHomAttach(const AttachConfig& config)
{
    if (!hom || !pomlet)
        return;
    PomletAnimation* const pomletClips = pomlet->Animation();
    RovUdizodove* const homClips = hom->Animation().Get();
    const auto playHom = [homClips](HomAnimation type) {
        if (homClips)
            homClips->Play(type, BlendTime, true);
    };
    const auto playPomlet = [pomletClips](PomletAnimationType type) {
        if (pomletClips)
            pomletClips->Play(type, BlendTime, true);
    };
    // Clears the depth of 1 or -1 left by ForceChangeOrder, which would otherwise be added to the
    // join's offset.
    hom->GetNode().SetLocalPosition(Vec3(0));
    pomlet->GetNode().SetLocalPosition(Vec3(0));
    // Both facings are read before the rigs are turned, because joins are made with both facing
    // right. Afterwards the one that carries gets its old facing back, and the carried one is not
    // turned by itself.
    const Direction homFacing = hom->GetDirection();
    const Direction pomletFacing = pomlet->GetDirection();
    hom->SetDirection(Direction::RIGHT_DOWN);
    pomlet->SetDirection(Direction::RIGHT_DOWN);

    const auto type = static_cast<A>(config.type);
    const Vec3 offset(config.offset, 0);
    // A code of 0 means that the config names no animation, and the clip that runs is left alone.
    const auto own = [&](int code) { return code != 0; };
    // The avatar holds: the creature goes onto its hold bone, and the creature only notes the join.
    const auto holds = [&](HomAnimation pose) {
        hom->Attach(pomletWrapper, offset, type);
        pomlet->Attach(homWrapper, config.offset, type, false);
        playHom(pose);
        if (own(config.pomletAnimation))
            playPomlet(PomletAttachUtility::IntToPomletAnimationType(config.pomletAnimation));
        hom->SetDirection(homFacing);
    };
    // The creature holds, or is ridden: the avatar goes onto its carrying bone.
    const auto carried = [&](std::optional<HomAnimation> pose) {
        pomlet->Attach(homWrapper, config.offset, type, false);
        hom->Attach(pomletWrapper, offset, type);
        if (pose)
            playHom(*pose);
        playPomlet(PomletAnimationType::Idle);
        pomlet->SetDirection(pomletFacing);
    };
    // The last argument of the creature's Attach is true only for a side-saddle ride. For
    // RidePomlet an astride avatar passes false and plays Pom5, a side-saddle one passes true and
    // plays Pom6.
    const auto ridden = [&](HomAnimation astride, HomAnimation sideSaddle) {
        const bool rideAstride = hom->RideAstridePomlet();
        pomlet->Attach(homWrapper, config.offset, type, !rideAstride);
        hom->Attach(pomletWrapper, offset, type);
        playHom(hom->RideAstridePomlet() ? astride : sideSaddle);
        playPomlet(PomletAnimationType::Idle);
        pomlet->SetDirection(pomletFacing);
    };
    switch (type) {
    case A::HomHug1:
        holds(HomAnimation::Pom1);
        break;
    case A::HomHug2:
        holds(HomAnimation::Pom3);
        break;
    case A::HomHug3:
        holds(HomAnimation::Pom8);
        break;
    case A::HomHug4:
        holds(HomAnimation::Pom12);
        break;
    case A::HomHead:
        holds(HomAnimation::Idle1);
        break;
    case A::Pomlet:
    case A::Pomlet2:
        carried(own(config.rovUdizodove) ? std::optional(static_cast<HomAnimation>(config.rovUdizodove))
                                         : std::nullopt);
        break;
    case A::RidePomlet:
        ridden(HomAnimation::Pom5, HomAnimation::Pom6);
        break;
    case A::RidePomlet2:
        ridden(HomAnimation::Pom10, HomAnimation::Pom11);
        break;
    case A::None:
        Separate(config);
        // Neither carries the other now, so both get their old facing back.
        hom->SetDirection(homFacing);
        pomlet->SetDirection(pomletFacing);
        ForceChangeOrder(true);
        break;
    default:
        // An unknown join leaves both facing right, where they stand.
        break;
    }
    StartBoneConnecting();
}

void AttachTestScene::Separate(const AttachConfig& config)
{
    pomlet->Detach();
    hom->Detach();
    boneConnecting = false;
    for (const Ref<Node>& wrapper : {pomletWrapper, homWrapper}) {
        // Keeping the world placement leaves each one where the join had it, unlike a change of
        // species, which sends the avatar back to HomPosition. The rotation is set anew because a
        // bone may have tilted it.
        wrapper->SetParent(root, Keep::World);
        wrapper->SetWorldRotation(Upright);
    }
    if (pomlet->Animation())
        pomlet->Animation()->Play(PomletAttachUtility::IntToPomletAnimationType(config.pomletAnimation), BlendTime,
                                  true);
    if (hom->Animation())
        hom->Animation()->Play(static_cast<HomAnimation>(config.rovUdizodove), BlendTime, true);
}

void AttachTestScene::StartBoneConnecting()
{
    const PomletBoneHomConnector* connector = pomlet ? pomlet->BoneHomConnector() : nullptr;
    if (boneConnecting || !connector)
        return;
    // The step is switched on only if at least one connection is complete: a target bone, a pose
    // other than 0 and a named avatar bone.
    boneConnecting = std::ranges::any_of(connector->BoneConnectConfigs(), [](const auto& connection) {
        return connection.targetBone && connection.rovUdizodove != 0 && !connection.homBoneName.empty();
    });
}

void AttachTestScene::LateUpdateBoneConnectingHom()
{
    const PomletBoneHomConnector* connector = pomlet ? pomlet->BoneHomConnector() : nullptr;
    if (!hom || !connector || !hom->Animation())
        return;
    // The pose is read anew at each call, so a change of the avatar's clip selects its connection
    // without a restart.
    connector->Apply(static_cast<int>(hom->Animation()->LastPlayType()), hom->GetNode());
}

void AttachTestScene::ForceChangeOrder(bool pomletFront)
{
    if (!hom || !pomlet)
        return;
    // The nearer of the two has the lower depth and is drawn in front.
    const bool creatureFront = pomletFront || hom->GetNode().WorldPosition().z <= pomlet->GetNode().WorldPosition().z;
    // With both wrappers at one depth, a forced call puts the avatar at 1 and the creature at -1.
    // The swap button then finds 1 <= -1 false and exchanges them; pressed again it finds -1 <= 1
    // true and brings the creature back to the front. At equal depth the creature wins.
    hom->GetNode().SetLocalPosition({0, 0, creatureFront ? 1.0f : -1.0f});
    pomlet->GetNode().SetLocalPosition({0, 0, creatureFront ? -1.0f : 1.0f});
}

void AttachTestScene::LateUpdate()
{
    if (boneConnecting)
        LateUpdateBoneConnectingHom();
    if (hom)
        hom->SetShadowVisible(shadowActive);
    if (pomlet)
        pomlet->SetShadowVisible(shadowActive);
}

void AttachTestScene::CaptureOneShot()
{
    if (root)
        captureUtils->CaptureOneShot(root);
}

} // namespace Verant::Pomlet
