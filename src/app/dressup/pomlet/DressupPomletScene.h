#pragma once

#include "app/core/scene/ParkEntry.h"
#include "app/dressup/DressupSceneBase.h"
#include "app/dressup/pomlet/DressupPomletFooterHandler.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
} // namespace Engine
namespace island {
class VisitorHomeReply;
} // namespace island
namespace master {
class ClientItemMst;
} // namespace master

namespace Verant::Pomlet {

class DebugDialog;
class DressupClosetLayer;
class DressupMainHeader;
class DressupPomlet;
class DressupPomletMainLayer;
class PomletEquipmentHandler;
class ThumbnailCreator;
class PomletProperty;

/// The scene in which the player puts accessories on one of their creatures and takes them off, undoes, resets,
/// switches to another creature and saves: a new picture of the dressed creature is uploaded, then the worn list is
/// sent. Nothing reaches the creature before apply; leaving or switching with changes asks first.
///
/// The way in: `SceneHandler().LoadScene(SceneType::DressupPomlet)`. Optional arguments: "pomletuid" (string), the
/// creature to dress, the main one without it; "visitparam" (`Ref<const island::VisitorHomeReply>`), the visited
/// island to go back to.
class DressupPomletScene final : public DressupSceneBase {
public:
    using ItemRow = Ref<const ::master::ClientItemMst>;

    // Developer's tools: where the thumbnail check sends a tapped item.
    Task<> AddDebugItemPopup(ItemRow row);
    /// The item's whole page, with the holding count and without its lock.
    Task<> AddDebugItemDetail(ItemRow row);

protected:
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;
    void OnBack() override;

private:
    using SelectType = Dressup::SelectType;

    Task<> LoadScreens(std::string requestedUid, bool showNewItemBadge);
    /// The developer's filter of item ids, in debug mode.
    Task<> OpenDebugFilter();
    void OnFlipPomlet();
    void ChangeCategory(const DressupPomletFooterHandler::CategoryChange& change);
    /// The list mode of a main tab.
    void ChangeMainCategory(MainCategory main);
    void ChangeDetailCategory(MainCategory main, Dressup::ItemType type, int direction);
    void SubscribeModel();

    // The creature
    Task<> CreatePomlet(Ref<PomletProperty> property);
    void OnSelectPomlet(Ref<PomletProperty> property, bool confirm);
    Task<> SwitchPomlet(Ref<PomletProperty> property);
    void OpenPomletStorage();
    /// The chosen creature's name for the popups' markup, as the player typed it.
    std::string PomletName() const;

    // Items, undo and reset
    void SelectItem(const std::string& id) override;
    Task<> UpdateFashionItem(ItemRow row);
    Task<> UpdateItem(ItemRow row);
    Task<> OpenTakeOffItemPopup(std::string itemId);
    /// Runs one edit at a time; a request while one runs is dropped unstarted.
    Task<> UpdateTaskAsync(Callback<Task<>()> edit);
    void OnButtonSideMenu(DressupSideMenu::ButtonType button, bool on);
    Task<> UndoCoordinate();
    Task<> ResetCoordinate();
    Dressup::HaveCount GetHaveCount(const std::string& id) const override;
    bool IsEquipped(const std::string& id) const override;

    // Saving and leaving
    void ConfirmIfChanged(std::string message, Callback<> followUp);
    Task<> OpenConfirmPopup(std::string message, Callback<> followUp);
    void ApplyFashion(Callback<> followUp);
    Task<> SaveFashion(Callback<> followUp);
    Ref<ThumbnailCreator> MakeThumbnailCreator();
    /// Uploads the picture of the creature as the server holds it dressed, after it refused another outfit.
    Task<> RestorePomletPicture(std::string uid);
    void OnClickClose() override;
    // Developer's tools
    using DressupSceneBase::CloseDebugDialog;
    Task<> OpenMainDebugDialog();
    /// Opens a developer's window at a position of the screen; several may be open at once.
    Task<> OpenCheckThumbDialog();
    /// Shows the item as the toggles of the thumbnail check say; false when neither is on.
    bool OpenItemDebugDialog(const ItemRow& row);
    void CloseDebugDialog();
    void OnClickChange();
    void CloseAction();
    void BackToPotScene();
    void ChangeDressupScene();
    Task<> ShowSaveFailure();
    /// Frames the creature being dressed in the change panel.
    void MarkDressedPomlet();

    // The developer's thumbnail check, in debug mode.
    Ref<DebugDialog> mainDebug;
    Ref<DebugDialog> thumbDebug;
    bool debugItemPopupMode = false;
    bool debugItemDetailMode = false;

    Ref<PomletEquipmentHandler> pomletEquipmentHandler;
    Ref<DressupPomletMainLayer> mainLayer;
    Ref<DressupPomletFooterHandler> footerHandler;
    Ref<DressupPomlet> pomlet;
    std::string pomletUid;
    Ref<const ::island::VisitorHomeReply> visitParam;
    /// Where in the park the player stepped out to dress up, to go back there.
    std::optional<Park::ParkDressupData> parkReturn;
    SelectType lastSelectType = SelectType::Select;
    SelectType currentSelectType = SelectType::Wearing;
    SubscriptionGroup disposables;
    SubscriptionGroup modelSubscriptions;
    bool updateTaskRunning = false;
};

} // namespace Verant::Pomlet
