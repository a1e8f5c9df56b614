#pragma once

#include "app/field/PotLayouter.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class AssetHandler;
class CellMap;

namespace Park {

class IClickableParkObject;
class IParkObjectController;
class ParkVirtualCharacter;

/// Lays out a park room's equipment like an island's, and keeps the map objects that answer a tap and the characters
/// that the room places.
class ParkLayouter final : public PotLayouter {
public:
    struct Margins {
        float top = 0;
        float bottom = 0;
        float right = 0;
        float left = 0;
    };

    ParkLayouter(float viewModeOrthographicSize, Ref<Node> itemParent, Ref<Node> frameItemParent,
                 AssetHandler& assetHandler, Margins safeArea, ISoundHandler& soundHandler, CellMap& cellMap,
                 float scale);
    ~ParkLayouter() override;

    /// The objects that answer a tap of their own, in placement order, one for each placed object at most.
    const std::vector<Ref<IClickableParkObject>>& ClickableParkObjects() const { return clickableObjects; }
    /// The extra assets that the placed objects need.
    std::vector<std::string> GetExtensionResources() const;
    /// Creates, pairs and labels the characters that the room's equipment places.
    Task<> CreateVirtualCharacters();
    /// The characters that the room's equipment places, in placement order.
    std::vector<Ref<ParkVirtualCharacter>> VirtualCharacters() const;
    /// Shows every character's name plate for a while.
    void ShowVirtualCharacterNames() const;
    /// The clickable object behind a tapped map object: the first whose own object bears the same name; none for no
    /// object.
    Ref<IClickableParkObject> GetClickedObject(const PotObject* object) const;

protected:
    Task<> CreateAsync(Entries entries, Ref<PotItemWaiter> waiter) override;

private:
    std::vector<Ref<IClickableParkObject>> clickableObjects;
    std::vector<Ref<IParkObjectController>> objectControllers;
    /// The size of the room's creatures, which the characters that the map places take too.
    float scale;
    /// The room's grid and sounds, which the characters' creatures walk and sound in; they outlive the map.
    CellMap* cellMap;
    ISoundHandler* soundHandler;
};

} // namespace Park
} // namespace Verant::Pomlet
