#pragma once

#include "app/Prelude.h"
#include "app/creatures/IslandPomlet.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class Camera;
class Node;
} // namespace Engine
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class DressupPomlet;

/// One of the player's creatures on a shop's try-on stage, on which creature accessories are tried. It is a whole
/// creature rig dressed through `DressupPomlet`, which keeps the accessory limit and the undo history; it never walks
/// and stands where it is put. Nothing it does reaches the server.
class PomletProperty;

class ShopPomletController final : public Object {
public:
    static constexpr std::string_view OrderInLayerName = "Pot";
    /// In front of the avatar of the same stage.
    static constexpr int PomletOrderInLayer = 3416;

    ShopPomletController(Ref<Engine::Node> parent, float pomletScale);

    /// The player's creature as a stage shows it: as it is, looking down to the left, with its colours and size.
    static IslandPomlet::CreateParameter StageParameter(const PomletProperty& pomlet);
    ~ShopPomletController() override;

    /// The callbacks that enable the screen's undo and reset buttons.
    void SetDelegate(Callback<void(bool)> enableUndo, Callback<void(bool)> enableReset);
    /// Puts this creature on the stage in place of the one before. A creature that cannot be built leaves none.
    Task<> CreatePomletAsync(IslandPomlet::CreateParameter parameter);
    void SetPosition(Vec3 position);
    Vec3 GetPosition() const;
    void Hide(bool isShow);
    /// Puts an accessory on or takes it off; the message is the refusal to show, empty when it went through.
    Task<std::string> UpdateItem(Ref<const ::master::ClientItemMst> item);
    /// Takes every accessory off.
    Task<> ResetCoordinate();
    /// Brings back the accessories before the last change; nothing without one.
    Task<> UndoCoordinate();
    bool IsEquipped(std::string_view itemId) const;
    bool IsEquipAnyItems() const;
    /// The creature under a point of the camera's picture, or null.
    DressupPomlet* TryGetHitPomlet(const Engine::Camera& camera, Vec2 screenPoint) const;
    /// The creature shown, or null.
    DressupPomlet* GetPomlet() const;
    void Clear();
    void Dispose();

private:
    Ref<Engine::Node> parent;
    float pomletScale;
    Ref<DressupPomlet> dressupPomlet;
    /// Whether the dressed creature is on the stage; after `Clear` the model answers for the last one still.
    bool shown = false;
    /// Counts the creatures asked for, so that one that arrives after it was cleared or replaced is dropped.
    std::uint64_t generation = 0;
    Callback<void(bool)> enableUndo;
    Callback<void(bool)> enableReset;
    SubscriptionGroup disposables;
};

} // namespace Verant::Pomlet
