/*
 * Builds a small stage of avatars and scenery under one node and has either of two cameras draw it
 * into a texture the caller supplies. Init comes first: it stores the asset handler that loading
 * needs and finds the creator's avatar, without which the methods that fill or scale that avatar
 * do nothing. The user's avatar is separate, built on request and kept until DisposeUserHom. For
 * placing balloons, a layout holder takes both avatars and the talk camera as they are at that
 * moment and turns head positions into screen coordinates.
 */
#include "app/creatorshop/CreatorShopObjectLayouter.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/creatures/IslandHom.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/park/virtual/ParkVirtualCharacter.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "fashion/fashion.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopObjectLayouter);

namespace {

constexpr std::string_view HeadBoneName = "b_H";

} // namespace

void CreatorShopObjectLayouter::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(objectCamera, talkCamera, userHomHolder, groundId);
}

Task<> CreatorShopObjectLayouter::Init(Ref<AssetHandler> assets, std::string homObjectId, std::string storeObjectId)
{
    assetHandler = assets;
    if (!homObjectId.empty()) {
        if (const Ref<Node> object = co_await LoadAsync(homObjectId)) {
            // LoadAsync has just put the copy at the origin, so the creator's depth must be set
            // after it returns.
            object->SetLocalPosition({0, 0, HomPositionZ});
            // Inactive children are searched too, so an avatar part that is switched off in the
            // template is still found.
            creatorHom = object->GetInChildren<Park::ParkVirtualHom>(Search::IncludeInactive);
        }
    }
    // The set and the ground stay where their templates put them.
    if (!storeObjectId.empty())
        co_await LoadAsync(storeObjectId);
    if (!groundId.empty())
        co_await LoadAsync(groundId);
}

Task<Ref<Node>> CreatorShopObjectLayouter::LoadAsync(std::string assetName)
{
    // The handler is held weakly; this strong reference lives in the coroutine and keeps it alive
    // across the await below.
    const Ref<AssetHandler> assets = assetHandler.Lock();
    if (!assets)
        co_return nullptr;
    Ref<Template> found;
    try {
        found = co_await assets->PotItem().LoadAsync(assetName).FirstAsync(assets->Lifetime());
    } catch (...) {
        found = nullptr; // The waiter has said why on the asset handler's error stream.
    }
    if (!found)
        co_return nullptr;
    const Ref<Node> copy = found->Instantiate(Ref<Node>(&GetNode()));
    // The copy's own place and size give way to the origin and unit scale of this node.
    copy->SetLocalPosition({0, 0, 0});
    copy->SetLocalScale({1, 1, 1});
    co_return copy;
}

std::vector<std::string> CreatorShopObjectLayouter::GetResources() const
{
    return creatorHom ? creatorHom->GetResources() : std::vector<std::string>{};
}

Task<> CreatorShopObjectLayouter::CreateCreatorHom()
{
    if (creatorHom)
        co_await creatorHom->CreateAsync();
}

Task<> CreatorShopObjectLayouter::CreateUserHom(const IUserModel& userModel)
{
    const auto coordinates = userModel.Fashions().Coordinates();
    ::fashion::Coordinate coordinate;
    // Only the first coordinate is worn. A user without one gets a default coordinate, and one
    // without a main property an empty colour list.
    if (!coordinates.empty() && coordinates.front())
        coordinate = *coordinates.front();
    std::vector<Color> colors;
    if (const Ref<PomletProperty> main = userModel.Account().GetMainPomletProperty())
        colors = main->Colors();
    // The data goes by value into the coroutine that does the work, so userModel need not outlive
    // this call.
    return CreateUserHomAsync(std::move(coordinate), std::move(colors));
}

Task<> CreatorShopObjectLayouter::CreateUserHomAsync(::fashion::Coordinate coordinate, std::vector<Color> colors)
{
    // Tested here to spare a needless build, and again after the await, because another call may
    // have set the avatar in between.
    if (userHom)
        co_return;
    const Ref<Node> parent = userHomHolder ? userHomHolder : Ref<Node>(&GetNode());
    const Ref<Diz> made = co_await ZizIviriza::CreateAsync(coordinate, colors, parent);
    // The talk may have closed while the avatar was built.
    if (!made || userHom)
        co_return;
    userHom = made;
    userHom->GetNode().SetLocalPosition({0, 0, HomPositionZ});
    // The creator gets TalkScale alone; this rig also needs the fit factor. Depth scale stays 1.
    const float scale = TalkScale * IslandHom::RigFitScale;
    userHom->GetNode().SetLocalScale({scale, scale, 1});
    userHom->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    if (userHom->Animation())
        userHom->Animation()->Play(Diz::AnimationTypeExtend::Idle1, 0, true);
}

void CreatorShopObjectLayouter::DisposeUserHom()
{
    if (userHom)
        userHom->GetNode().Destroy();
    // Clearing the reference lets CreateUserHomAsync build a new avatar for the next talk.
    userHom = nullptr;
}

void CreatorShopObjectLayouter::UpdateScaleCreatorHom(bool isTalk)
{
    if (!creatorHom)
        return;
    // The creator stands at 0.75 during the talk and returns to 1 for the main screen, so call
    // this at each switch between them.
    const float scale = isTalk ? TalkScale : 1.0f;
    creatorHom->GetNode().SetLocalScale({scale, scale, 1});
}

Engine::Camera* CreatorShopObjectLayouter::CameraOf(bool isTalk) const
{
    const Ref<Engine::Camera>& camera = isTalk ? talkCamera : objectCamera;
    return camera ? camera.Get() : nullptr;
}

// Pairs with ReleaseRenderTexture for the same isTalk: this switches the camera's node on and
// hands it the texture, the other undoes both. The two cameras are handled independently, and an
// unassigned one is skipped.
void CreatorShopObjectLayouter::SetRenderTexture(Ref<Engine::RenderTexture> texture, bool isTalk)
{
    if (Engine::Camera* camera = CameraOf(isTalk)) {
        camera->GetNode().SetActive(true);
        camera->SetTarget(std::move(texture));
    }
}

void CreatorShopObjectLayouter::ReleaseRenderTexture(bool isTalk)
{
    if (Engine::Camera* camera = CameraOf(isTalk)) {
        camera->SetTarget(nullptr);
        camera->GetNode().SetActive(false);
    }
}

Ref<Diz> CreatorShopObjectLayouter::CreatorHom() const
{
    return creatorHom ? creatorHom->Diz() : nullptr;
}

Ref<Node> CreatorShopObjectLayouter::FindHeadBone(Node& root)
{
    return root.FindDescendant(HeadBoneName);
}

CreatorShopObjectLayoutDataHolder CreatorShopObjectLayouter::GetLayoutDataHolder() const
{
    // An avatar created after this call is not in the holder, so ask again once CreateUserHom has
    // finished.
    return CreatorShopObjectLayoutDataHolder(userHom, CreatorHom(), talkCamera);
}

CreatorShopObjectLayoutDataHolder::CreatorShopObjectLayoutDataHolder(Ref<Diz> user, Ref<Diz> creator,
                                                                     Ref<Engine::Camera> talkCamera)
    : userHom(std::move(user)), creatorHom(std::move(creator)), camera(std::move(talkCamera))
{
    // The bone is looked up once, while its position is read at each query, so a held layout still
    // follows a moving head.
    if (userHom)
        userHomHeadBone = CreatorShopObjectLayouter::FindHeadBone(userHom->GetNode());
    if (creatorHom)
        creatorHomHeadBone = CreatorShopObjectLayouter::FindHeadBone(creatorHom->GetNode());
}

std::optional<Vec3> CreatorShopObjectLayoutDataHolder::ScreenPositionOf(const Ref<Diz>& hom,
                                                                        const Ref<Node>& headBone) const
{
    if (!hom || !camera)
        return std::nullopt;
    // A rig without a head bone is placed by its feet.
    return camera->WorldToScreen(headBone ? headBone->WorldPosition() : hom->GetNode().WorldPosition());
}

void CreatorShopObjectLayouter::OnDestroy()
{
    // The targets are dropped before the fields are cleared, because CameraOf reads those fields.
    for (const bool isTalk : {false, true})
        if (Engine::Camera* camera = CameraOf(isTalk))
            camera->SetTarget(nullptr);
    objectCamera = nullptr;
    talkCamera = nullptr;
    Component::OnDestroy();
}

} // namespace Verant::Pomlet
