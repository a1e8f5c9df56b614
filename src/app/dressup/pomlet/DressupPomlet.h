#pragma once

#include "app/Prelude.h"
#include "app/core/UndoHistory.h"
#include "app/dressup/pomlet/PomletFashionExtension.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "engine/core/Math.h"
#include "engine/reactive/ReactiveProperty.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Node;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class AvatarItem;
class Pomlet;

/// A creature being dressed: the worn list being edited with the rule on what may go on, its rig following the list,
/// and an undo history of lists. It never speaks to the server; whoever made it saves the list. Callers push the
/// history before an edit and pop it again when the edit is refused.
class DressupPomlet final : public Object {
public:
    using WornList = PomletFashionExtension::WornList;

    /// The most items a creature wears at once.
    static constexpr int MaxWearCount = 8;
    static constexpr int kMaxUndoCount = 10;

    /// Keeps its own copy of the list; every item part gets the sorting layer and order.
    DressupPomlet(Ref<Pomlet> entity, WornList wearingItems, std::string orderInLayerName = {}, int orderInLayer = 0);
    ~DressupPomlet() override;

    /// Destroys the rig with the items on it.
    void Dispose();
    const Ref<Pomlet>& Entity() const { return entity; }

    const WornList& WearingItems() const { return wearingItems; }
    bool IsEquipped(std::string_view id) const;
    const ReactiveProperty<bool>& EmptyFashionNotice() const { return emptyFashionNotice; }
    const ReactiveProperty<int>& UndoCountNotice() const { return coordHistory.Count(); }
    /// The oldest list of the history, or nothing.
    const WornList* OriginalCoord() const { return coordHistory.Oldest(); }

    void SetPosition(Vec3 position);
    Vec3 GetPosition() const;
    void SetScale(float scale);
    float GetScale() const;
    void SetDirection(AvatarDef::Direction direction);
    AvatarDef::Direction GetDirection() const;
    /// Shows or hides the meshes and items; the bones go on moving.
    void SetActive(bool active);
    std::vector<std::string> GetAnimationPaths(const std::vector<PomletAnimationType>& types) const;

    void PlayAnimation(PomletAnimationType type, float blendTime, bool loop, Callback<> onFinish = {});
    /// Once, then the idle clip looping.
    void PlayAnimationOneShot(PomletAnimationType type);
    void PlayAnimationOneShot(const std::string& clipPath);

    /// Takes a worn item off, or puts an accessory on while fewer than eight are worn. Empty when done or when there
    /// was nothing to do; otherwise the reason, to be shown.
    Task<std::string> UpdateItem(Ref<const ::master::ClientItemMst> row);
    /// Wears exactly this list; always empty.
    Task<std::string> UpdateCoordinate(WornList list);

    void PushHistory();
    /// The newest list, or nothing when the history is empty.
    std::optional<WornList> PopHistory();
    /// Tells both flags again, changed or not.
    void NotifyStatus();

private:
    Task<> ChangeItem(std::string putOnId, std::vector<std::string> takeOffIds);
    void Attach(const Ref<AvatarItem>& item);
    void SetOrderInLayer(Node& node, int order);
    void UpdateEmptyFashionNotice();

    Ref<Pomlet> entity;
    std::string orderInLayerName;
    int orderInLayer = 0;
    WornList wearingItems;
    ReactiveProperty<bool> emptyFashionNotice{false};
    UndoHistory<WornList, kMaxUndoCount> coordHistory;
};

} // namespace Verant::Pomlet
