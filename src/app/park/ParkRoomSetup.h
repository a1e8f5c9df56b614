#pragma once

#include "app/Prelude.h"
#include "app/park/ParkDefines.h"
#include "engine/reactive/Observable.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Node;
class Template;
} // namespace Engine

namespace Verant::Pomlet {
class AssetHandler;
class AwsFileUploader;
class IApplicationProvider;
class ISoundHandler;
class ITrailTargetHolder;
class PomletSkinDefine;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ZodOvodiActionHolder;

/// What the park scene hands every room handler: the services and the templates of the scene, fixed for the visit.
struct ParkRoomSetup {
    Ref<ISoundHandler> soundHandler;
    Weak<Camera> mainCamera;
    Weak<Camera> uiCamera;
    /// Everything the room draws goes under it.
    Weak<Node> sceneTransform;
    Ref<AwsFileUploader> awsFileUploader;
    Ref<AssetHandler> assetHandler;
    Ref<PomletSkinDefine> skinDefine;
    Ref<Template> showerEffPrefab;
    Ref<Template> vereraEffectPrefab;
    Ref<Template> skillEffPrefab;
    Ref<Template> treasureHuntAnimationObject;
    Ref<Template> dropItemGetAnimationObject;
    Ref<Template> dropItemEffectObject;
    Ref<Template> wisdomPotItemAnimationObject;
    Ref<Template> wisdomPotItemEffectObject;
    Ref<Template> wisdomPotHomEffectObject;
    /// Downloads the assets of these items before they are shown; false when one failed.
    std::function<Task<bool>(std::vector<std::string>)> itemAssetsDownloadRequest;
    Weak<ITrailTargetHolder> trailTargetHolder;
    /// The display name of a room by its area id (or gate id).
    std::function<std::string(const std::string&)> getRoomName;
    /// The tricks the park performs, by trick id; the one that ships with the game when none is given.
    Ref<const ZodOvodiActionHolder> zodOvodiActionHolder;
    /// Fires once the scene has loaded the room, and once it begins to unload.
    Observable<Unit> sceneLoadObservable;
    Observable<Unit> sceneUnloadObservable;
    /// The template of a doll of that kind and id; none when it has none.
    std::function<Ref<Template>(ParkDefines::ParkDollType, int)> getDollObject;
    /// The application, for the room's settings handler, the way to the transfer ID; none where a room is set up
    /// without one, and then a present or a trade only asks for the ID.
    IApplicationProvider* application = nullptr;
};

} // namespace Verant::Pomlet::Park
