/*
 * Developer tools for the redecoration screen, reached through two dialogs and a filter layer that
 * open when debugMode is set. The main dialog's buttons change the tree, take a picture of the
 * island or open a second dialog, whose toggles are plain flags on the scene. OpenItemDebugDialog
 * reads two of those flags when an item is tapped and can take the tap over before the item is
 * placed. CaptureOneShot moves the live island and camera for its picture and puts them back
 * afterwards. CloseDebugDialog undoes what the opening methods added.
 */
#include "app/redecoration/PotLayoutScene.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandThumbnailUploader.h"
#include "app/debug/DebugDialog.h"
#include "app/debug/DebugDressupFilter.h"
#include "app/field/PotLayouter.h"
#include "app/field/tree/TreeObject.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/model/items/UserItemData.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/items/ItemPopupLayer.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr Vec2 DebugDialogPosition{375, 1100};
constexpr const char* SeparateKey = "ps_s1";
constexpr const char* CheckThumbKey = "CheckThumb";
constexpr const char* ToggleTreeKey = "ToggleTreeObj";
constexpr const char* ShotKey = "Shot";
constexpr const char* HomKey = "Diz";
constexpr const char* PomletKey = "Pomlet";
constexpr int TreeStates = 4;

/// The tall picture: the whole island with its sky, as a phone screen shows it.
constexpr Vec2Int CaptureSize{1125, 2436};
constexpr float CaptureRootY = -6;
constexpr Vec3 CaptureCameraPosition{0, -2, 0};
/// Far behind the camera's far plane, so that the picture leaves them out.
constexpr float HiddenFromCaptureZ = -100;

} // namespace

Task<> PotLayoutScene::OpenDebugFilter()
{
    if (!debugMode)
        co_return;
    const auto filter =
        co_await LayerHandler().AddLayerAsync<DebugDressupFilter>(LayerType::Front, SubLayerType::DebugDressupFilter);
    // The filter hands each changed key to the model, which keeps the filter state. The table is
    // filled again only while the island category is the current one, so the change shows there at
    // once.
    filter->SetupForItems(Master().Item(), ::item_enum::island,
                          {this, [this](const std::string& key) {
                               model->UpdateFilterParameter(key);
                               if (currentCategory == PotLayout::MainCategory::ISLAND)
                                   UpdateItemList(currentCategory, currentSubCategory);
                           }});
}

Task<> PotLayoutScene::OpenMainDebugDialog()
{
    if (!debugMode)
        co_return;
    mainDebug = co_await DebugDialog::Open(LayerHandler(), this, std::string(T::_("模様替え")), DebugDialogPosition);
    if (!mainDebug)
        co_return;
    mainDebug->AddSeparate(SeparateKey)
        .AddButton(CheckThumbKey, std::string(T::_("サムネチェック")),
                   {this, [this] { OpenCheckThumbDialog().Forget(); }})
        .AddButton(ToggleTreeKey, std::string(T::_("ツリーの実")), {this, [this] { ShowTreeObjects(); }})
        .AddButton(ShotKey, std::string(T::_("島を撮る")), {this, [this] { CaptureOneShot().Forget(); }})
        .AddToggle(HomKey, std::string(T::_("ディズも撮る")), captureHom, {this, [this](bool on) { captureHom = on; }})
        .AddToggle(PomletKey, std::string(T::_("ポムレットも撮る")), capturePomlet,
                   {this, [this](bool on) { capturePomlet = on; }});
}

void PotLayoutScene::CloseDebugDialog()
{
    // The main dialog loses the keys that OpenMainDebugDialog added, while the thumbnail dialog is
    // closed as a whole. A new key has to be added to this list too, or RemoveKey is not told of
    // it. Either pointer may be null here, for instance when debugMode is off.
    if (mainDebug)
        mainDebug->RemoveKey({SeparateKey, CheckThumbKey, ToggleTreeKey, ShotKey, HomKey, PomletKey});
    if (thumbDebug)
        thumbDebug->Close();
    mainDebug = nullptr;
    thumbDebug = nullptr;
    LayerHandler().ForceRemoveLayerAsync(LayerType::Front, {SubLayerType::DebugDressupFilter}).Forget();
}

void PotLayoutScene::ShowTreeObjects()
{
    // The cast gives null both when no tree stands and when the object found is not a TreeObject;
    // the state then stays as it is.
    const auto tree = dynamic_cast<TreeObject*>(potLayouter->Find(::item_type_enum::TREE).Get());
    if (!tree)
        return;
    // The current state is shown first and the next one stored for the following press, going
    // round: after state 3 comes (3 + 1) % 4 = 0.
    tree->ChangeFruit(debugTreeState);
    debugTreeState = (debugTreeState + 1) % TreeStates;
}

Task<> PotLayoutScene::OpenCheckThumbDialog()
{
    // The second dialog is made by the main one, so it needs that to be open, and a press is
    // ignored while thumbDebug still holds a dialog.
    if (thumbDebug || !mainDebug)
        co_return;
    thumbDebug = co_await mainDebug->CreateNewDialog(std::string(T::_("サムネマン")));
    if (!thumbDebug)
        co_return;
    // The first two only keep their value, for a developer's own use; the last two change what a tap does.
    thumbDebug->AddToggle("Drop", "DropMode", debugDropMode, {this, [this](bool on) { debugDropMode = on; }})
        .AddToggle("Twin", "TwinMode", debugGetTwinMode, {this, [this](bool on) { debugGetTwinMode = on; }})
        .AddToggle("Popup", "PopupMode", debugItemPopupMode, {this, [this](bool on) { debugItemPopupMode = on; }})
        .AddToggle("Detail", "DetailMode", debugItemDetailMode, {this, [this](bool on) { debugItemDetailMode = on; }});
}

// True means that the tap is used up, and OnClickItem then stops without touching the layout. With
// both toggles on, the popup wins because it is tested first.
bool PotLayoutScene::OpenItemDebugDialog(Ref<const ::master::ClientItemMst> item)
{
    if (debugItemPopupMode) {
        AddDebugItemPopup(std::move(item)).Forget();
        return true;
    }
    if (debugItemDetailMode) {
        AddDebugItemDetail(std::move(item)).Forget();
        return true;
    }
    return false;
}

Task<> PotLayoutScene::AddDebugItemPopup(Ref<const ::master::ClientItemMst> item)
{
    const Ref<ItemPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<ItemPopupLayer>(LayerType::Front, SubLayerType::ItemPopupLayer);
    popup->Setup("test", {}, UserItemData{.Master = item, .Amount = 1, .IsNew = false}, &SoundHandler(), {});
}

Task<> PotLayoutScene::AddDebugItemDetail(Ref<const ::master::ClientItemMst> item)
{
    // The stock is read before the item is moved into the setup below. A null item gets -1, which
    // keeps it apart from an item the player has none of.
    const int stock = item ? model->CalcHaveCount(item->id()) : -1;
    const Ref<ItemDetailLayer> detail =
        co_await LayerHandler().AddLayerAsync<ItemDetailLayer>(LayerType::Middle, SubLayerType::ItemDetail);
    detail->Setup({.ItemMaster = std::move(item), .Stock = stock}, false, false, {}, false);
    detail->ItemLockButtonDisable({});
}

// Takes the tall picture and returns the path of the file, or an empty string when saving failed.
// The camera and itemRoot must exist on entry, as both are dereferenced at once; after the wait
// for the file they are tested again, since the scene may have lost them meanwhile.
Task<std::string> PotLayoutScene::CaptureOneShot()
{
    Node& root = *itemRoot;
    Node& camera = targetCamera->GetNode();
    const Vec3 rootPosition = root.LocalPosition();
    const Vec3 cameraPosition = camera.LocalPosition();
    const auto setDepth = [](PotCellObject* creature, float z) {
        if (!creature || creature->IsDestroyed())
            return;
        const Vec3 position = creature->GetNode().LocalPosition();
        creature->GetNode().SetLocalPosition({position.x, position.y, z});
    };
    if (!captureHom)
        setDepth(hom.Get(), HiddenFromCaptureZ);
    if (!capturePomlet)
        setDepth(pomlet.Get(), HiddenFromCaptureZ);
    root.SetLocalPosition({rootPosition.x, CaptureRootY, rootPosition.z});
    camera.SetLocalPosition(CaptureCameraPosition);
    // The aspect is width over height, 1125 / 2436 or about 0.46, so the frame items are fitted to
    // a view about 0.46 times as wide as it is high.
    FitFramesToPicture(IslandThumbnailUploader::FileOrthographicSize,
                       static_cast<float>(CaptureSize.x) / static_cast<float>(CaptureSize.y), 0);

    const Files::Path path = Files::FolderPath(Files::Folder::Data) / "ScreenShots" /
                             ("Island_" + DateTime::LocalNow().Format("yyyyMMddHHmmss") + ".png");
    bool saved = false;
    // A failure is logged and goes no further, so control reaches the lines below that put the
    // creatures, the root, the camera and the frames back.
    try {
        const auto uploader = Make<IslandThumbnailUploader>(CaptureSize, targetCamera->BackgroundColor());
        co_await uploader->SaveThumbnailPng(path);
        saved = true;
    } catch (const std::exception& error) {
        Log::Warning("The island could not be written to {0}: {1}", path.string(), error.what());
    }
    // Everything goes back where it was, also after a failed save.
    setDepth(hom.Get(), 0);
    setDepth(pomlet.Get(), 0);
    if (itemRoot)
        itemRoot->SetLocalPosition(rootPosition);
    if (targetCamera)
        targetCamera->GetNode().SetLocalPosition(cameraPosition);
    RestoreFrames();
    co_return saved ? path.string() : std::string();
}

} // namespace Verant::Pomlet
