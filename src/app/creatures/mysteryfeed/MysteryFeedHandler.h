#pragma once

#include "app/core/AbstractHandler.h"
#include "app/master/MasterHandler.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {

class ILayerHandler;
class ISoundHandler;
class IslandPomlet;
class MysteryFeedEffectController;

/// What the caught layer reaches through its handler.
class IGetMysteryFeedHandlers : public IGetMasterHandler {
public:
    virtual ILayerHandler& GetLayerHandler() const = 0;
    virtual ISoundHandler& GetSoundHandler() const = 0;
};

/// The one way into the mystery food: the island applies a food's effect to the creature that ate it, the care asks
/// for the look of its droppings, and the park shows what a player caught.
class MysteryFeedHandler final : public AbstractHandler, public IGetMysteryFeedHandlers {
public:
    MysteryFeedHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler);
    ~MysteryFeedHandler() override;

    /// Applies the food's effect to the creature; it runs on by itself.
    void Activate(const std::string& itemId, const Ref<IslandPomlet>& pomlet);
    /// The resource path of the droppings' animation of that food, or none.
    std::optional<std::string> GetPoopEffectPath(const std::string& itemId);
    /// Tells the player of a food caught for the first time, then runs `onGetFeed`; a known food runs it at once.
    void OpenCaughtLayer(const std::string& itemId, Callback<> onGetFeed);
    /// Whether the player has none of the food yet.
    bool IsFirstTime(const std::string& itemId) const;

    ILayerHandler& GetLayerHandler() const override;
    MasterHandler& GetMasterHandler() const override;
    ISoundHandler& GetSoundHandler() const override { return soundHandler; }

private:
    Task<> OpenCaughtLayerAsync(std::string itemId, Callback<> onGetFeed);

    ISoundHandler& soundHandler;
    Ref<MysteryFeedEffectController> controller;
};

} // namespace Verant::Pomlet
