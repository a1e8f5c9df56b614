#pragma once

namespace Verant::Pomlet {

class ILayerHandler;
class ISceneHandler;
class ISoundHandler;
class MasterHandler;

/// How the screens and controllers that a bio record handler owns reach its services: the food lists and the island's
/// feeding are handed the handler through this, not the whole handler.
class IGetBioRecordHandlers {
public:
    virtual ILayerHandler& GetLayerHandler() const = 0;
    virtual MasterHandler& GetMasterHandler() const = 0;
    virtual ISoundHandler& GetSoundHandler() const = 0;
    virtual ISceneHandler& GetSceneHandler() const = 0;

protected:
    ~IGetBioRecordHandlers() = default;
};

} // namespace Verant::Pomlet
