#include "app/park/ParkHandlerBase.h"

#include "app/core/IAppHandlers.h"

namespace Verant::Pomlet::Park {

ILayerHandler& ParkHandlerBase::GetLayerHandler() const
{
    return LayerHandler();
}

MasterHandler& ParkHandlerBase::GetMasterHandler() const
{
    return Master();
}

AssetHandler& ParkHandlerBase::GetAssetHandler() const
{
    return *setup.assetHandler;
}

INetworkHandler& ParkHandlerBase::GetNetworkHandler() const
{
    return Network();
}

ISoundHandler& ParkHandlerBase::GetSoundHandler() const
{
    return *setup.soundHandler;
}

ISceneHandler& ParkHandlerBase::GetSceneHandler() const
{
    return SceneHandler();
}

Verant::Pomlet::TemporaryData& ParkHandlerBase::GetTemporaryData() const
{
    return TemporaryData();
}

IUserModel& ParkHandlerBase::GetUserModel() const
{
    return UserModel();
}

UserPrefs& ParkHandlerBase::GetLocalData() const
{
    return LocalData();
}

} // namespace Verant::Pomlet::Park
