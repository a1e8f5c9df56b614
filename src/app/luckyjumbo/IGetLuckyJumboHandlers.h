#pragma once

#include "app/master/MasterHandler.h"

namespace Verant::Pomlet {

class IAppHandlers;
class ILayerHandler;
class ISoundHandler;

/// What the lottery's screens and its sample creatures reach through the lottery's scene.
class IGetLuckyJumboHandlers : public IGetMasterHandler {
public:
    virtual IAppHandlers& GetAppHandlers() const = 0;
    virtual ISoundHandler& GetSoundHandler() const = 0;
    virtual ILayerHandler& GetLayerHandler() const = 0;
};

} // namespace Verant::Pomlet
