#pragma once

#include "app/Prelude.h"
#include "app/master/MasterHandler.h"

namespace Verant::Pomlet {

class AssetHandler;
class AwsFileUploader;
class DeroverShopIslandController;
class IAppHandlers;
class ILayerHandler;
class ISoundHandler;
class IUserModel;

/// The uploader of the player's pictures, with which a creature's new picture goes to the server.
class IGetAwsUploader {
public:
    virtual ~IGetAwsUploader() = default;
    virtual AwsFileUploader& GetAwsUploader() const = 0;
};

/// What a street shop's stage needs of its scene: the application's services, the player's data, the master data,
/// the assets, the sound, the screens' layers and the picture uploader of the creature storage.
class IGetDeroverShopIslandControllerHandlers : public IGetMasterHandler, public IGetAwsUploader {
public:
    ~IGetDeroverShopIslandControllerHandlers() override = default;
    virtual IAppHandlers& GetAppHandlers() const = 0;
    virtual IUserModel& GetUserModel() const = 0;
    virtual AssetHandler& GetAssetHandler() const = 0;
    virtual ISoundHandler& GetSoundHandler() const = 0;
    virtual ILayerHandler& GetLayerHandler() const = 0;
};

/// The stage of the open street shop, on which its screens try the goods.
class IGetDeroverShopIslandController {
public:
    virtual ~IGetDeroverShopIslandController() = default;
    virtual DeroverShopIslandController& GetIslandController() const = 0;
};

} // namespace Verant::Pomlet
