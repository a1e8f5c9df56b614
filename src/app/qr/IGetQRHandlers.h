/*
 * Declares a set of pure virtual getters, added to those of IGetMasterHandler, through which code
 * reaches shared handlers without knowing the class that holds them.
 */
#pragma once

#include "app/master/MasterHandler.h"

namespace Verant::Pomlet {

class AssetHandler;
class FriendHandler;
class ILayerHandler;
class INetworkHandler;
class ISceneHandler;
class ISoundHandler;
class UserPrefs;
class VisitHandler;

/// What every screen of the profile card reaches of the card's handler.
class IGetQRHandlers : public IGetMasterHandler {
public:
    // Returning a reference leaves no way to report a missing handler, so an implementer must have
    // each one ready before it is asked for.
    virtual ISceneHandler& GetSceneHandler() const = 0;
    virtual INetworkHandler& GetNetworkHandler() const = 0;
    virtual ILayerHandler& GetLayerHandler() const = 0;
    virtual FriendHandler& GetFriendHandler() const = 0;
    virtual VisitHandler& GetVisitHandler() const = 0;
    virtual ISoundHandler& GetSoundHandler() const = 0;
    virtual AssetHandler& GetAssetHandler() const = 0;
    virtual UserPrefs& GetLocalData() const = 0;
};

} // namespace Verant::Pomlet
