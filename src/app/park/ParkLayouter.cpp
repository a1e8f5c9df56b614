/*
 * Builds the room's placed objects through the base layouter, then searches their node trees for
 * the components that control characters and those that answer a tap. Both lists are filled in
 * CreateAsync, and everything else here reads them, so characters can be created, named or matched
 * to a tap only after a layout has finished. CreateVirtualCharacters works in three passes: it
 * builds the characters, pairs each Diz with its creature, then adds the name plates.
 */
#include "app/park/ParkLayouter.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/field/CellMap.h"
#include "app/field/PotItemWaiter.h"
#include "app/field/PotObject.h"
#include "app/park/IClickableParkObject.h"
#include "app/park/virtual/ParkVirtualCharacter.h"
#include "engine/scene/Node.h"
#include "island/coordination.pb.h"

namespace Verant::Pomlet::Park {

ParkLayouter::ParkLayouter(float viewModeOrthographicSize, Ref<Node> itemParent, Ref<Node> frameItemParent,
                           AssetHandler& assetHandler, Margins, ISoundHandler& soundHandler, CellMap& cellMap,
                           float scale)
    : PotLayouter(Setting{.viewModeOrthographicSize = viewModeOrthographicSize,
                          .layoutMode = false,
                          .parent = std::move(itemParent),
                          .frameParent = std::move(frameItemParent),
                          .soundHandler = &soundHandler},
                  Make<BundlePotItemWaiter>(Ref(&assetHandler.PotItem())),
                  Make<BundlePotItemWaiter>(Ref(&assetHandler.PotItem()))),
      scale(scale),
      cellMap(&cellMap),
      soundHandler(&soundHandler)
{}

// The header merely forward-declares the types held in the two lists; their definitions are known
// here.
ParkLayouter::~ParkLayouter() = default;

Task<> ParkLayouter::CreateAsync(Entries entries, Ref<PotItemWaiter> waiter)
{
    // Emptied before the wait, so a second layout keeps no entry of the first, and a reader in
    // between finds nothing rather than replaced objects.
    clickableObjects.clear();
    objectControllers.clear();
    co_await PotLayouter::CreateAsync(std::move(entries), std::move(waiter));
    // Everything below each object, in the objects' order: a stage may hold a Diz and its creature.
    for (const Ref<PotObject>& object : FixedObjects()) {
        // A fixed object's reference can be empty, so it is tested before its node is used.
        if (!object)
            continue;
        // Inactive children count too, so a part that is hidden during the layout is still
        // collected.
        for (const auto& controller :
             object->GetNode().GetAllInChildren<IParkObjectController>(Search::IncludeInactive))
            objectControllers.push_back(controller);
        for (const auto& clickable : object->GetNode().GetAllInChildren<IClickableParkObject>(Search::IncludeInactive))
            clickableObjects.push_back(clickable);
    }
}

std::vector<std::string> ParkLayouter::GetExtensionResources() const
{
    // Names are gathered as they come: two objects that need the same asset put it in the list
    // twice.
    std::vector<std::string> resources;
    for (const Ref<IParkObjectController>& controller : objectControllers)
        if (const auto* extension = dynamic_cast<const IGetExtensionResources*>(controller.Get()))
            for (std::string& name : extension->GetResources())
                resources.push_back(std::move(name));
    return resources;
}

std::vector<Ref<ParkVirtualCharacter>> ParkLayouter::VirtualCharacters() const
{
    // Built anew on each call, so a character destroyed since the layout drops out of the result.
    std::vector<Ref<ParkVirtualCharacter>> characters;
    for (const Ref<IParkObjectController>& controller : objectControllers)
        if (auto* character = dynamic_cast<ParkVirtualCharacter*>(controller.Get());
            character && !character->IsDestroyed())
            characters.emplace_back(character);
    return characters;
}

Task<> ParkLayouter::CreateVirtualCharacters()
{
    // One after another, so that the one renderer of their pictures draws one at a time.
    const std::vector<Ref<ParkVirtualCharacter>> characters = VirtualCharacters();
    for (const Ref<ParkVirtualCharacter>& character : characters) {
        if (const Ref<ParkVirtualHom> hom = character.As<ParkVirtualHom>()) {
            // Init hands over the size before CreateAsync builds the figure; a creature also gets
            // its grid and sounds this way.
            hom->Init(scale);
            co_await hom->CreateAsync();
        } else if (const Ref<ParkVirtualPomlet> pomlet = character.As<ParkVirtualPomlet>()) {
            pomlet->Init(scale, *cellMap, soundHandler);
            co_await pomlet->CreateAsync();
        }
    }
    // A Diz takes the first creature collected whose object's name begins with the Diz's creature id.
    for (const Ref<ParkVirtualCharacter>& character : characters) {
        // Pairing waits until all characters exist, because a creature may stand later in
        // placement order than its Diz.
        const Ref<ParkVirtualHom> hom = character.As<ParkVirtualHom>();
        // An empty id must be skipped: every name starts with the empty string, so the Diz would
        // take the first creature it met.
        if (!hom || hom->PomletObjectId().empty())
            continue;
        for (const Ref<ParkVirtualCharacter>& other : characters)
            if (const Ref<ParkVirtualPomlet> pomlet = other.As<ParkVirtualPomlet>();
                pomlet && pomlet->GetNode().Name().starts_with(hom->PomletObjectId())) {
                // With the id "A1" and creatures named "B1", "A1_x" and "A1_y", the Diz gets
                // "A1_x" and the search ends.
                hom->ConnectPomlet(pomlet);
                break;
            }
    }
    for (const Ref<ParkVirtualCharacter>& character : characters)
        if (character)
            co_await character->CreateNameplateAsync();
}

void ParkLayouter::ShowVirtualCharacterNames() const
{
    for (const Ref<ParkVirtualCharacter>& character : VirtualCharacters())
        character->ShowName();
}

Ref<IClickableParkObject> ParkLayouter::GetClickedObject(const PotObject* object) const
{
    if (!object)
        return nullptr;
    for (const Ref<IClickableParkObject>& clickable : clickableObjects) {
        // The interface is no Component itself, hence the cast. Both tests run on one entry before
        // the next, so an earlier entry matched by its figure wins over a later one matched by
        // name.
        if (const auto* component = dynamic_cast<const Component*>(clickable.Get());
            component && component->GetNode().Name() == object->GetNode().Name())
            return clickable;
        // A character is found through the map object that carries its figure too.
        if (const auto* character = dynamic_cast<const ParkVirtualCharacter*>(clickable.Get());
            character && character->GetPotObject().Get() == object)
            return clickable;
    }
    return nullptr;
}

} // namespace Verant::Pomlet::Park
