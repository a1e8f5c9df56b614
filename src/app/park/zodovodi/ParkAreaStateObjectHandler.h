#pragma once

#include "app/core/AbstractHandler.h"
#include "app/field/Cell.h"
#include "app/park/ParkDefines.h"
#include "app/park/RoomData.h"
#include "engine/core/Math.h"
#include "engine/reactive/Subject.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {
class GlobalHeader;
class ISoundHandler;
class MysteryFeedHandler;
class PotObject;
class RectHolder;
class Verera;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ChatRoomHandler;
class ParkPlayer;

/// The kinds of object that tricks leave lying in an area, in the order a tap asks them.
enum class AreaStateObjectType { Dd = 0, SecretRoomKey = 1, Feed = 2 };

/// One object lying in the area's shared state: a pile of verera, a secret room's key or a mystery feed.
struct AreaStateObjectInfo {
    AreaStateObjectType type = AreaStateObjectType::Dd;
    /// The placed object; empty once it is gone from the scene.
    Weak<PotObject> potObject;
    std::string entryId;
    int quantity = 0;
    /// The key's secret room and its caster.
    std::string roomId;
    std::string areaId;
    std::string mycode;
    std::string nickName;
    /// The feed's item id.
    std::string itemId;

    int TapSortOrder() const { return static_cast<int>(type); }
};

/// The register of what tricks left lying in the room: piles of verera, secret-room keys and mystery feed. The kinds
/// hand it each object they place; it takes the screen's taps first, picks verera and feed up through the chat room,
/// takes the player through a key into its secret room, removes what is picked up or gone, and finds a free spot
/// for a new key.
class ParkAreaStateObjectHandler final : public AbstractHandler {
public:
    /// How many piles of verera one area holds.
    static constexpr int MaxDdCount = 100;
    /// The server's answer when the key's room has gone.
    static constexpr std::string_view KeyGoneCode = "90206";
    using DirectJoin = Callback<void(RoomData, ParkDefines::ChangeChatRoomType)>;

    ParkAreaStateObjectHandler(IAppHandlers& appHandlers, ISoundHandler* soundHandler,
                               Callback<Ref<ChatRoomHandler>()> getChatRoomHandler,
                               Weak<MysteryFeedHandler> mysteryFeedHandler,
                               Callback<Ref<GlobalHeader>()> getGlobalHeader, RoomData roomData, Rect parkContentRect,
                               Weak<Camera> mainCamera);

    /// The type of each object added or removed.
    Observable<AreaStateObjectType> ObjectCountChanged() const { return objectCountChangedSubject; }
    void SetSelfPlayer(Ref<ParkPlayer> player) { selfPlayer = player; }
    void SetDirectJoinCallback(DirectJoin callback) { onDirectJoin = std::move(callback); }
    /// The touch rectangles of the room's fixed objects, which a new key keeps clear of.
    void AddPotObjectRectHolders(const std::vector<Ref<RectHolder>>& rectangles);
    /// A fixed object that stands up from the ground, such as a bench: what lies on its ground is drawn over it.
    void AddStandingObject(const Ref<PotObject>& object);
    /// The drawing order of something lying at the world position: by its place, and over every standing object on
    /// whose ground it lies, which would otherwise hide all of it but the top, away from where a tap finds it.
    int OrderToLieAt(Vec3 position) const;

    void AddDdObject(const Ref<PotObject>& verera, std::string entryId, int quantity);
    void AddSecretRoomKeyObject(const Ref<PotObject>& key, std::string entryId, std::string roomId, std::string areaId,
                                std::string mycode, std::string nickName);
    void AddFeedObject(const Ref<PotObject>& feed, std::string entryId, int quantity, std::string itemId);
    /// Takes the object of that entry away, and its scene object. An entry whose object is still on its way, as a
    /// pile that a creature is dropping, is gone all the same: the object is not laid when it comes.
    void RemoveObject(const std::string& entryId);
    /// Whether the object of that entry lies in the room.
    bool Lies(const std::string& entryId) const;
    /// Takes everything away, telling nobody, and forgets what went: the room unloads.
    void RemoveAll();
    const std::vector<AreaStateObjectInfo>& Objects() const { return objectList; }

    /// Whether another object of the type may be added.
    bool CheckObjectCount(AreaStateObjectType type) const;
    bool SecretRoomKeyExists(const std::string& mycode) const;
    /// Handles a tap on an object lying there: true when one was hit, and the room then takes the tap no further.
    bool CheckObjectTap(Vec2 screenPoint);

    /// Whether an object may be put at the world position: inside the room and clear of every exclusion.
    bool IsObjectPutValidPosition(Vec3 position, const std::vector<Rect>& exclusions) const;
    /// A free cell near the position for an object of that size, or the nearest free one in the room, or the cell
    /// under the position when none is free.
    CellPosition GetObjectValidCellPosition(Vec3 position, Vec2 objectSize, float radius) const;

private:
    void AddObject(AreaStateObjectInfo info);
    void PickUpDd(const AreaStateObjectInfo& info);
    void PickUpFeed(const AreaStateObjectInfo& info);
    Task<> JoinSecretRoom(AreaStateObjectInfo info);

    ISoundHandler* soundHandler;
    Callback<Ref<ChatRoomHandler>()> getChatRoomHandler;
    Weak<MysteryFeedHandler> mysteryFeedHandler;
    Callback<Ref<GlobalHeader>()> getGlobalHeader;
    RoomData roomData;
    Rect parkContentRect;
    Weak<Camera> mainCamera;
    std::vector<AreaStateObjectInfo> objectList;
    /// The entries taken away, whose objects are never laid after: an object comes once, however often it is told.
    std::set<std::string> goneEntryIds;
    Subject<AreaStateObjectType> objectCountChangedSubject;
    DirectJoin onDirectJoin;
    std::vector<Weak<RectHolder>> potObjectRectHolders;
    std::vector<Weak<PotObject>> standingObjects;
    Weak<ParkPlayer> selfPlayer;
};

} // namespace Verant::Pomlet::Park
