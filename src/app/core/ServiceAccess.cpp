/*
 * Forwards each request for a service to the one bound IAppHandlers, so a class binds once and
 * then reaches every service through it. BindServices has to run before the first accessor.
 */
#include "app/core/ServiceAccess.h"

namespace Verant::Pomlet {

void ServiceAccess::BindServices(IAppHandlers& appHandlers)
{
    // Only a weak pointer is kept: binding does not extend the handlers' life, and binding again
    // redirects all later calls.
    services = &appHandlers;
}

IAppHandlers& ServiceAccess::AppHandlers() const
{
    return *services;
}

ISceneHandler& ServiceAccess::SceneHandler() const
{
    return services->SceneHandler();
}

ILayerHandler& ServiceAccess::LayerHandler() const
{
    return services->LayerHandler();
}

INetworkHandler& ServiceAccess::Network() const
{
    return services->Network();
}

ChatNetworkHandler& ServiceAccess::ChatNetwork() const
{
    return services->ChatNetwork();
}

IUserModel& ServiceAccess::UserModel() const
{
    return services->UserModel();
}

ApplicationService& ServiceAccess::Service() const
{
    return services->Service();
}

UserPrefs& ServiceAccess::LocalData() const
{
    return services->LocalData();
}

TemporaryData& ServiceAccess::TemporaryData() const
{
    return services->TemporaryData();
}

MasterHandler& ServiceAccess::Master() const
{
    return services->Master();
}

ChatMasterHandler& ServiceAccess::ChatMaster() const
{
    return services->ChatMaster();
}

} // namespace Verant::Pomlet
