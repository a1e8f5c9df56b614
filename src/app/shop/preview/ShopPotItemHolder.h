#pragma once

#include "app/Prelude.h"
#include "app/core/UndoHistory.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class SpriteRenderer;
} // namespace Engine
namespace island {
class IslandEquipItem;
}
namespace master {
class ClientItemMst;
}
namespace item_type_enum {
enum ItemType : int;
}

namespace Verant::Pomlet {

class AssetHandler;
class CellMap;
class CreatureOperator;
class ISoundHandler;
class MasterHandler;
class PotCameraHandler;
class PotCellObject;
class PotLayouter;
class PotItemWaiter;
class PotObject;
class RambleMiniPomletSlots;

/// A small island on a shop's try-on stage, on which island items are tried. It lays out a sample layout with the
/// home island's layouter, camera and cell map of its own, and adds what a try-on needs: the island's limits with
/// their messages, ten steps of undo, the music and colour of the items placed, margins for the screen's header and
/// footer, a mixed background that fades, and the little creatures of ramble items, which walk and can be dragged.
/// Nothing it does reaches the server. Its cameras and background come from the scene's template:
///
///     <ShopPotItemHolder sceneCamera="#potCamera" subCamera="#renderCamera" mixBg="#mixBgTop #mixBgBottom"/>
class ShopPotItemHolder final : public Component {
public:
    using Layout = std::vector<::island::IslandEquipItem>;
    using ItemType = ::item_type_enum::ItemType;

    static constexpr int kMaxUndoCount = 10;
    static constexpr int RambleSlots = 3;
    /// The message's source, for its translation.
    static constexpr std::string_view FileName = "ShopPotItemHolder";
    static constexpr std::string_view LimitMessage = "装着できるアイテムは{0}つまでです";

    struct SafeArea {
        float top = 0;
        float bottom = 0;
        float right = 0;
        float left = 0;
    };

    ShopPotItemHolder();
    ~ShopPotItemHolder() override;

    /// Builds the parts of the preview; once, before anything else. The island's items come from the bundles.
    void Setup(MasterHandler& master, AssetHandler& assets, ISoundHandler& soundHandler, SafeArea safeArea,
               float headerHeight, Callback<> playShopBgm, IslandRambleMiniPomlet::GetRambleData getRambleData);
    /// The same with the items from `itemWaiter`.
    void Setup(MasterHandler& master, Ref<PotItemWaiter> itemWaiter, ISoundHandler& soundHandler, SafeArea safeArea,
               float headerHeight, Callback<> playShopBgm, IslandRambleMiniPomlet::GetRambleData getRambleData);
    /// Keeps the island clear of the screen's footer from now on.
    void SetFooterHeight(const Observable<float>& footerHeight);
    void UpdateHeaderHeight(float height) { headerHeight = height; }
    void SetActive();
    void SetDeactive();
    /// Shows exactly the items of `layout`; the shop's kind ("Gacha", "LuckyBag", "DeroverShop") picks the music.
    Task<> CreateAsync(Layout layout, std::string shopType);
    /// Puts an item on or takes it off, by the island's rules. The message is the refusal to show, empty otherwise.
    /// With `isNeedReplaceItem`, an item of a type at its limit takes the place of the first one placed.
    Task<std::string> UpdateItem(Ref<const ::master::ClientItemMst> item, bool isNeedReplaceItem);
    /// Brings back the layout before the last try-on.
    Task<> UndoEquips();
    void PushHistory(const Layout& layout);
    std::optional<Layout> PopHistory();
    bool IsEquipped(std::string_view itemId) const;
    void PlayIslandItemBgm();
    void PlayBazaarTopBgm();
    void SetAbsorbMainPomletColor(std::vector<Color> colors);

    /// The whole island, at once with `force`, else by a move that keeps the margins.
    void ChangeViewMode(bool force);
    void CameraScroll(Vec3 delta);
    void CameraZoom(float deltaScale);
    void FocusCenter(float duration = 0.5f, Callback<> onEnd = {});
    void FocusCamera(Vec3 position, float size, float duration, Callback<> onEnd);

    /// True hides the placed items of the types, and their particles.
    void HideItem(bool hide, const std::vector<ItemType>& types);
    void HideAll(bool hide);
    void StopAllAnimation();
    void ActiveRenderTextureMode(bool active);
    void SetMixBackgroundColor(Color color);
    void DisplayMixBackground(bool active);
    /// The front-most placed item under the point, toys aside; null when none.
    Ref<PotObject> TryGetHitItem(Vec2 screenPoint) const;
    void SetDelegate(Callback<void(bool)> enableUndo);

    void OnCreatureScrollStarted(Vec2 screenPoint);
    /// False when no creature is being dragged, and the camera may pan.
    bool OnCreatureScroll(Vec3 delta);
    void OnCreatureScrollCompleted(Vec2 screenPoint);

    void Clear();
    void Dispose();

    const Ref<Engine::Camera>& TargetCamera() const;
    const ReactiveProperty<int>& UndoCountNotice() const { return equipHistory.Count(); }
    Color DefaultBgColor() const { return defaultBgColor; }
    PotLayouter* Layouter() const { return potLayouter.Get(); }
    /// The creatures of the ramble items, in their slots.
    const std::array<Ref<IslandRambleMiniPomlet>, RambleSlots>& RambleMiniPomlets() const;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    const ::master::ClientItemMst* Row(const std::string& itemId) const;
    void UpdateFooterHeight(float height);
    void MoveFrameItems(float cameraY, float top, float bottom);
    void MoveCameraToPosition(const ::master::ClientItemMst& item);
    void PlayShopTopBgm(std::string_view shopType);
    void UpdateBackgroundColor();
    void SetActiveMixBackground(bool active);
    void SetSubCameraChildrenActive(bool active);
    /// The music, the colour and the little creatures follow the items placed.
    Task<> AfterLayoutChange();
    Task<> UpdateRambleMiniPomlet();
    std::string FirstPlacedOfSlot(ItemType type) const;

    // Scene data.
    Ref<Engine::Camera> sceneCamera;
    Ref<Engine::Camera> subCamera;
    std::vector<Ref<Engine::SpriteRenderer>> mixBg;

    MasterHandler* master = nullptr;
    ISoundHandler* soundHandler = nullptr;
    Ref<Node> windNozzle;
    Ref<PotLayouter> potLayouter;
    Ref<PotCameraHandler> cameraHandler;
    IslandRambleMiniPomlet::GetRambleData getRambleData;
    std::unique_ptr<CellMap> potMap;
    Ref<CreatureOperator> creatureOperator;
    Ref<RambleMiniPomletSlots> rambles;
    Ref<IslandRambleMiniPomlet> draggingCreature;
    /// The footer's height in the screen's pixels, as last told.
    float uiFooterHeight = 0;
    float headerHeight = 0;
    Vec2 potTopMargin{0};
    Vec2 potBottomMargin{0};
    Callback<> playShopBgm;
    Callback<void(bool)> enableUndo;
    bool mixBgEnable = false;
    Color mixBgColor = Color::White();
    Color defaultBgColor = Color::White();
    UndoHistory<Layout, kMaxUndoCount> equipHistory;
    SubscriptionGroup disposables;
    SubscriptionGroup countDisposables;
};

} // namespace Verant::Pomlet
