/*
 * Hangs a held creature on the avatar's body and hides or shows worn items to suit the way it is
 * held. Attach stores the type, places the child for head and hug holds, then has the items
 * examined against that type; Detach resets the type and brings the items back. A child held on
 * the head above an item's ride node is only recorded in rideFollowers, so FollowRides has to be
 * called repeatedly to carry it along.
 */
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/PomletAttach.h"

#include <algorithm>

namespace Verant::Pomlet {

using AvatarDef::ItemType;
using enum ExternalFashionFlag;
using Type = ExternalPomletAttachType;

namespace {

/// Which worn items vanish for which way of holding a creature, in the order they are examined.
constexpr std::array<std::pair<Type, ExternalFashionFlag>, 9> DisappearCheckList{{
    {Type::HomHead, k_DISAPPEAR_HOMHEAD},
    {Type::HomHug1, k_DISAPPEAR_HOMHUG1},
    {Type::HomHug2, k_DISAPPEAR_HOMHUG2},
    {Type::HomHug3, k_DISAPPEAR_HOMHUG3},
    {Type::HomHug4, k_DISAPPEAR_HOMHUG4},
    {Type::RidePomlet, k_DISAPPEAR_RIDEPOMLET},
    {Type::RidePomlet2, k_DISAPPEAR_RIDEPOMLET},
    {Type::Pomlet, k_DISAPPEAR_POMLET},
    {Type::Pomlet2, k_DISAPPEAR_POMLET},
}};

bool IsHug(Type type)
{
    return type == Type::HomHug1 || type == Type::HomHug2 || type == Type::HomHug3 || type == Type::HomHug4;
}

} // namespace

// The type is stored first because RefreshItemsAttachPomlet reads it back at the end. With a null
// child, a missing point or another type nothing is parented, but the items are still refreshed.
void Diz::Attach(const Ref<Node>& child, Vec3 offset, Type type)
{
    SetAttachType(type);
    if (child && (type == Type::HomHead || IsHug(type))) {
        const Ref<Node> point = FindChildNodeInBody(type == Type::HomHead ? "l_1" : "l_2");
        if (point) {
            child->SetParent(point, Keep::World);
            if (IsHug(type)) {
                child->SetLocalPosition(offset);
            } else if (const Ref<Node> ride = GetHeadAttachRideTransform()) {
                // The child is not placed here and offset goes unused; FollowRides copies the
                // ride's position and rotation to it.
                rideFollowers.push_back({child, ride});
            } else {
                const Vec3 head = point->WorldPosition();
                // The height is set in world space and offset is then added in the point's local
                // space; in the other order the world position would wipe out the offset. With the
                // point at y 1.5 and the highest item top at 2.1, the child goes to 2.1 before the
                // offset.
                child->SetWorldPosition({head.x, head.y + GetHeadAttachOffsetY(), head.z});
                child->SetLocalPosition(child->LocalPosition() + offset);
            }
        }
    }
    RefreshItemsAttachPomlet();
}

void Diz::Detach()
{
    // None has to be stored before the refresh, which pops items only for that type.
    SetAttachType(Type::None);
    rideFollowers.clear();
    PopItemAttachPomlet();
    RefreshItemsAttachPomlet();
}

// Position and rotation are each written only when the ride's value differs from the one copied
// last, so a child moved by something else stays there until its ride moves. An entry whose child
// or ride is gone is dropped.
void Diz::FollowRides()
{
    std::erase_if(rideFollowers, [](RideFollower& follower) {
        const Ref<Node> child = follower.child.Lock();
        const Ref<Node> ride = follower.ride.Lock();
        if (!child || !ride)
            return true;
        const Vec3Precise position = ride->PreciseWorldPosition();
        if (position != follower.lastPosition) {
            follower.lastPosition = position;
            child->SetPreciseWorldPosition(position);
        }
        const Rotation rotation = ride->WorldRotation();
        if (rotation != follower.lastRotation) {
            follower.lastRotation = rotation;
            child->SetWorldRotation(rotation);
        }
        return false;
    });
}

Ref<Node> Diz::GetHeadAttachRideTransform() const
{
    for (auto item = itemList.rbegin(); item != itemList.rend(); ++item)
        if (!(*item)->Pushed())
            if (const Ref<Node> ride = (*item)->GetRideTransform())
                return ride;
    return nullptr;
}

// Takes the highest top among the active items that have bounds. If there is none it falls back to
// the hair meshes, and without hair the result is 0.
float Diz::GetHeadAttachOffsetY() const
{
    const Ref<Node> point = FindChildNodeInBody("l_1");
    const float base = point ? point->WorldPosition().y : GetPosition().y;
    float top = std::numeric_limits<float>::lowest();
    for (const Ref<AvatarItem>& item : itemList)
        if (item->IsActive())
            if (const auto bounds = item->GetRectBounds())
                top = std::max(top, bounds->max.y);
    if (top == std::numeric_limits<float>::lowest())
        for (const Ref<AvatarItem>& item : itemList)
            if (item->ItemType() == ItemType::FRONT_HAIR || item->ItemType() == ItemType::BACK_HAIR)
                top = std::max(top, item->GetMeshBounds(true).max.y);
    if (top == std::numeric_limits<float>::lowest())
        top = base;
    return top - base;
}

// A flag that does not match the current type passes the item on to the next row: with flags for
// HomHug1 and HomHug2 under HomHug2, the first is skipped and the second pushes. The Pushed checks
// keep repeated calls from stacking pushes.
void Diz::RefreshItemsAttachPomlet()
{
    const Type current = AttachType();
    for (const Ref<AvatarItem>& item : std::vector(itemList)) {
        if (!item->FashionFlagList())
            continue;
        for (const auto& [type, flag] : DisappearCheckList) {
            if (!item->HasFlag(flag))
                continue;
            if (type == current) {
                if (!item->Pushed())
                    PushItem(item);
                break;
            }
            if (current == Type::None) {
                if (item->Pushed())
                    PopItem(item);
                break;
            }
        }
    }
}

std::vector<std::string> Diz::PushItemAttachPomlet()
{
    std::vector<std::string> ids;
    for (const Ref<AvatarItem>& item : std::vector(itemList)) {
        if (!item->HasFlag(k_ATTACH_POMLET))
            continue;
        // An item with an unmoved mesh is not pushed, so its fashion flags stay counted while the
        // rest of it is inactive.
        if (item->ContainUnmovedMesh())
            item->SetActiveExceptUnmovedMeshes(false);
        else if (!item->Pushed())
            PushItem(item);
        ids.push_back(item->ItemId());
    }
    return ids;
}

void Diz::PopItemAttachPomlet()
{
    for (const Ref<AvatarItem>& item : std::vector(itemList)) {
        if (!item->HasFlag(k_ATTACH_POMLET))
            continue;
        if (item->ContainUnmovedMesh())
            item->SetActiveExceptUnmovedMeshes(true);
        else if (item->Pushed())
            PopItem(item);
    }
}

// The flags are read now and captured by value, so the returned function does not notice items put
// on or taken off later.
std::function<bool(Type)> Diz::ValidAttachTypes() const
{
    const bool noRide = ExistFashionFlag(k_NO_RIDE);
    const bool noHug1 = ExistFashionFlag(k_NO_ATTACH_HUG1);
    const bool noHug2 = ExistFashionFlag(k_NO_ATTACH_HUG2);
    const bool noHug3 = ExistFashionFlag(k_NO_ATTACH_HUG3);
    const bool noHug4 = ExistFashionFlag(k_NO_ATTACH_HUG4);
    const bool noHead = ExistFashionFlag(k_NO_ATTACH_HEAD);
    const bool noPomlet = ExistFashionFlag(k_NO_ATTACH_POMLET);
    return [=](Type type) {
        switch (type) {
        case Type::RidePomlet:
        case Type::RidePomlet2:
            return !noRide;
        case Type::HomHug1:
            return !noHug1;
        case Type::HomHug2:
            return !noHug2;
        case Type::HomHug3:
            return !noHug3;
        case Type::HomHug4:
            return !noHug4;
        case Type::HomHead:
            return !noHead;
        case Type::Pomlet:
        case Type::Pomlet2:
            return !noPomlet;
        default:
            return true;
        }
    };
}

std::vector<AttachConfig> Diz::GetValidAttachConfigs(const std::vector<AttachConfig>& configs) const
{
    const auto isValid = ValidAttachTypes();
    std::vector<AttachConfig> valid;
    for (const AttachConfig& config : configs)
        if (isValid(static_cast<Type>(config.type)))
            valid.push_back(config);
    return valid;
}

} // namespace Verant::Pomlet
