/*
 * Opens the card over the island and sends invitation links to the reader, while handing the
 * card's screens the services they ask for. Two states together keep it to one card: isOpening
 * covers the time spent waiting for the link and the layer, and the weak mainLayer covers the open
 * card and empties by itself when that layer goes.
 */
#include "app/qr/QRSceneHandler.h"

#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/qr/QRDataHolder.h"
#include "app/qr/QRPotProxy.h"
#include "app/qr/main/QRDescriptionPopupLayer.h"
#include "app/qr/main/QRMainLayer.h"
#include "app/qr/read/QRReadController.h"
#include "app/qr/read/QRReadPopupController.h"
#include "app/qr/saveshare/QRCodeGenerator.h"
#include "app/visitor/VisitHandler.h"
#include "engine/core/ScopeGuard.h"
#include "enum/invite_enum.pb.h"

namespace Verant::Pomlet {

QRSceneHandler::QRSceneHandler(IAppHandlers& handlers, ISoundHandler& sound, AssetHandler& assets,
                               MasterHandler& master)
    : AbstractHandler(handlers), assetHandler(assets), masterHandler(master), soundHandler(sound)
{
    QRDataHolder::Instance().SetMyMycode(UserModel().Account().Mycode());
    // Has to come before the friend handler, which takes this reference as it is made and would
    // otherwise get an empty one.
    visitHandler = Make<VisitHandler>(handlers);
    friendHandler = Make<FriendHandler>(handlers, visitHandler, sound);
}

QRSceneHandler::~QRSceneHandler() = default;

bool QRSceneHandler::IsShow() const
{
    return static_cast<bool>(mainLayer);
}

bool QRSceneHandler::IsOpening() const
{
    return isOpening;
}

Task<> QRSceneHandler::OpenQRMainLayer(Ref<QRPotProxy> proxy)
{
    // One card at a time: a second tap while it opens, or on it, opens nothing more.
    if (isOpening || IsShow())
        co_return;
    // Set before the first await, so a second call that arrives while the link is being fetched is
    // turned away.
    isOpening = true;
    // Clears the flag however the coroutine ends. After a normal opening mainLayer is already set
    // by then, so IsShow takes over without a gap.
    const ScopeGuard opened([this] { isOpening = false; });
    const std::optional<std::string> link = co_await QRCodeGenerator::GetDynamicLinks(Network(), invite_enum::GENERAL);
    mainLayer = co_await QRMainLayer::Open(Ref<IGetQRHandlers>(this), std::move(proxy), link);
    // The key is written only once the card is up, so an opening that never gets this far still
    // leaves the next one as the first visit.
    if (IsVisitQRFirstTime()) {
        OpenDescription();
        LocalData().SetValue(LocalSaveKey::MyProfileCardVisited, true);
    }
}

bool QRSceneHandler::IsVisitQRFirstTime() const
{
    // Only the key's presence counts, not the value stored under it.
    return !LocalData().HasKey(LocalSaveKey::MyProfileCardVisited);
}

void QRSceneHandler::OpenDescription()
{
    LayerHandler()
        .AddLayerAsync<QRDescriptionPopupLayer>(LayerType::Middle, SubLayerType::QRDescriptionPopupLayer)
        .Forget();
}

void QRSceneHandler::OpenQRReadPopup(std::string dynamicLink, bool isFirstVisitedMyIsland)
{
    const Ref<IGetQRHandlers> self(this);
    Ref<IQRPopupDataReceiver> receiver;
    // Both controllers serve as the same kind of receiver, so the link is read the same way and
    // only what follows the reading differs.
    if (isFirstVisitedMyIsland)
        receiver = Make<QRAfterTutorialPopupController>(self);
    else
        receiver = Make<QRReadPopupController>(self, Callback<>{});
    Make<QRReadController>(self, receiver)->ReceiveQRContent(std::move(dynamicLink));
}

ISceneHandler& QRSceneHandler::GetSceneHandler() const
{
    return SceneHandler();
}

INetworkHandler& QRSceneHandler::GetNetworkHandler() const
{
    return Network();
}

ILayerHandler& QRSceneHandler::GetLayerHandler() const
{
    return LayerHandler();
}

FriendHandler& QRSceneHandler::GetFriendHandler() const
{
    return *friendHandler;
}

VisitHandler& QRSceneHandler::GetVisitHandler() const
{
    return *visitHandler;
}

ISoundHandler& QRSceneHandler::GetSoundHandler() const
{
    return soundHandler;
}

AssetHandler& QRSceneHandler::GetAssetHandler() const
{
    return assetHandler;
}

MasterHandler& QRSceneHandler::GetMasterHandler() const
{
    return masterHandler;
}

UserPrefs& QRSceneHandler::GetLocalData() const
{
    return LocalData();
}

} // namespace Verant::Pomlet
