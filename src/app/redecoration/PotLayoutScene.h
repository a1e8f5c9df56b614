#pragma once

#include "app/core/layer/LayerType.h"
#include "app/core/scene/AbstractScene.h"
#include "app/field/PotLayoutDefine.h"
#include "app/redecoration/PotLayoutSceneModel.h"
#include "engine/core/Subscription.h"

#include <array>
#include <optional>
#include <string>

namespace Engine {
class Camera;
}
namespace master {
class ClientItemMst;
}
namespace image_upload_enum {
enum UploadKind : int;
}

namespace Verant::Pomlet {

class CellMap;
class PomletSkinDefine;
class CreatureOperator;
class PotCellObject;
class RambleMiniPomletHolder;
class RambleMiniPomletSlots;
class PotCameraHandler;
class PotLayouter;
class GestureLayer;
class GlobalTelopBar;
class IslandHom;
class IslandPomlet;
class DebugDialog;
class PotLayoutItemTableLayer;
class RedecorateIslandLayer;
class RedecorateMainLayer;

/// The scene in which the player redecorates the own island: item by item, with undo, whole layouts kept for later,
/// and applying the result to the server with a new picture of the island. Nothing reaches the server before the
/// player applies; the scene always returns to where it came from.
class PotLayoutScene final : public AbstractScene {
public:
    void Describe(Fields& fields) override;

    /// Places or takes away an item, by the rules of island layouts.
    Task<> OnClickItem(std::string itemId);
    Task<> OnClickUndo();
    Task<> OnClickApply();
    Task<> OnClickClose();
    Task<> OnClickCoordSave();
    Task<> SelectCoord(::island::IslandEquipItemInfo layout);
    Task<> DeleteCoord(std::string coordId, std::string thumbUrl);
    void OnClickSwitchDeleteMode();
    /// Leaves the saved layouts, and their delete mode, for the tab that was open.
    void OnClickBackToMain();
    void OnClickModeToCoordList();
    void OnToggleShowUI();
    Task<> OnClickReload();

    PotLayouter& Layouter() const { return *potLayouter; }
    PotLayoutSceneModel& Model() const { return *model; }
    /// Whether an edit, an undo or a change of layouts is under way: until it ends, the items and buttons take no tap.
    bool IsBusy() const { return updateTaskRunning || isChangingSelectCoord; }

    // The developer's tools, reached from the debug window that the template's debug mode opens.

    /// Shows the placed tree's fruit states in turn: grown, unchanged twice, gone, and grown again.
    void ShowTreeObjects();
    /// A window of toggles that make a tapped item show in a popup or in its detail instead of being placed.
    Task<> OpenCheckThumbDialog();
    /// True when a toggle of the thumbnail check took the tap.
    bool OpenItemDebugDialog(Ref<const ::master::ClientItemMst> item);
    Task<> AddDebugItemPopup(Ref<const ::master::ClientItemMst> item);
    Task<> AddDebugItemDetail(Ref<const ::master::ClientItemMst> item);
    /// Writes a tall picture of the whole island, without the avatar and the creature unless asked, to
    /// "ScreenShots/Island_<local time>.png" in the data folder, and gives its path; empty when it failed.
    Task<std::string> CaptureOneShot();

protected:
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;
    void OnBack() override;

private:
    using Layout = PotLayoutSceneModel::Layout;

    Task<> LoadScreens();
    /// The avatar and the main creature, standing still on their cells while the island changes round them.
    Task<> CreateCreaturesAsync();
    /// The rambling creatures follow the placed ramble items: one each, in its slot, three at most.
    Task<> UpdateRambleMiniPomlet();
    // Dragging a creature about; a drag that starts on none pans the camera.
    void OnCreatureScrollStarted(Vec2 point);
    bool OnCreatureScroll(Vec3 delta);
    void OnCreatureScrollCompleted(Vec2 point);
    void OnToggleHom(bool active);
    void OnTogglePomlet(bool active);
    void OnScreenTapped(Vec2 point);
    void OnScroll(Vec3 delta);
    void OnChangeTab(PotLayout::MainCategory category);
    Task<> OpenIslandTabs();
    void OnChangeSubCategory(PotLayout::SubCategory category);
    void UpdateItemList(PotLayout::MainCategory main, PotLayout::SubCategory sub);
    Layout CurrentLayout() const;

    Task<> UpdateItem(Ref<const ::master::ClientItemMst> item);
    Task<> PlaceSingle(Ref<const ::master::ClientItemMst> item);
    Task<> PlaceMulti(Ref<const ::master::ClientItemMst> item);
    Task<> RefreshAfterEdit();
    void MoveFrameItems();
    /// Fits the frame items to the edges of a picture camera's view, of that orthographic size and aspect, centred
    /// at that height; `RestoreFrames` puts them back round the island camera's.
    void FitFramesToPicture(float orthographicSize, float aspect, float centreY);
    void RestoreFrames();
    Task<> ApplyLayouts(Callback<> onSuccess);
    Task<> StoreLayout(bool treeChanged, Callback<> onSuccess);
    /// The URL of the uploaded picture of the island; none when it could not be taken or uploaded.
    Task<std::optional<std::string>> UploadIslandThumbnail(::image_upload_enum::UploadKind kind);
    void CloseAction();
    void MovePotScene();
    void PlayIslandItemBgm();
    void UpdateBackgroundColor();
    bool ExistsNewItem(PotLayout::SubCategory category) const;
    void MoveCameraToDefaultPosition();
    void MoveCameraToItemPosition(::item_type_enum::ItemType type);
    Task<> ShowToast(std::string message, bool check = false);
    Task<> OpenDebugFilter();
    Task<> OpenMainDebugDialog();
    using AbstractScene::CloseDebugDialog;
    void CloseDebugDialog();
    Task<> ShowNotice(LayerType layer, std::string title, std::string text);

    Ref<Camera> targetCamera;
    Ref<Node> itemRoot;
    Ref<PomletSkinDefine> skinDefine;

    Ref<PotLayoutSceneModel> model;
    Ref<PotLayouter> potLayouter;
    Ref<PotCameraHandler> cameraHandler;
    std::unique_ptr<CellMap> potMap;
    Ref<GestureLayer> gestureLayer;
    Ref<IslandHom> hom;
    Ref<IslandPomlet> pomlet;
    Ref<RambleMiniPomletSlots> rambleMiniPomlets;
    Ref<RambleMiniPomletHolder> rambleMiniPomletHolder;
    Ref<CreatureOperator> creatureOperator;
    Ref<PotCellObject> draggingCreature;
    Ref<RedecorateMainLayer> redecorateMainLayer;
    Ref<RedecorateIslandLayer> islandTypeLayer;
    Ref<PotLayoutItemTableLayer> itemTable;
    Ref<GlobalTelopBar> telopBar;
    Vec2 potBottomMargin{0};
    bool hasFruitsTree = false;
    bool isDeleteMode = false;
    bool isChangingSelectCoord = false;
    bool updateTaskRunning = false;
    /// The frame items edge a picture being taken, and stay so until it is done.
    bool framesInPicture = false;
    bool tutorialMode = false;
    bool isUIShow = true;
    PotLayout::MainCategory currentCategory = PotLayout::MainCategory::None;
    PotLayout::SubCategory currentSubCategory = PotLayout::SubCategory::Tree;
    SubscriptionGroup disposables;

    bool debugMode = false;
    Ref<DebugDialog> mainDebug;
    Ref<DebugDialog> thumbDebug;
    int debugTreeState = 0;
    bool debugDropMode = false;
    bool debugGetTwinMode = false;
    bool debugItemPopupMode = false;
    bool debugItemDetailMode = false;
    bool captureHom = false;
    bool capturePomlet = false;
};

} // namespace Verant::Pomlet
