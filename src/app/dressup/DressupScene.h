#pragma once

#include "app/core/scene/ParkEntry.h"
#include "app/dressup/DressupFooterHandler.h"
#include "app/dressup/DressupSceneBase.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Template;
} // namespace Engine
namespace fashion {
class Coordinate;
class Wearing;
} // namespace fashion
namespace master {
class ClientItemMst;
} // namespace master
namespace image_upload_enum {
enum UploadKind : int;
} // namespace image_upload_enum

namespace Verant::Pomlet {

class DressupClosetLayer;
class DressupHom;
class DressupMainHeader;
class DressupMainLayer;
class DressupSceneModel;

/// The scene in which the player dresses the avatar: a copy of the outfit on a stage, a closet by tab, undo, a book
/// of saved outfits, and applying the result with a new picture. Nothing reaches the player's outfit before apply;
/// leaving with changes asks first.
///
/// The way in: `SceneHandler().LoadScene(SceneType::Dressup)`. Optional arguments: "pomletuid" (string), the
/// creature the player came with, handed on to the creature's dressing; "fromtutorial" (bool), to go back to the
/// tutorial's island; the park's place (`Park::ParkDressupDataKey`), to go back there, with the way on to the
/// creature's dressing and back.
class DressupScene final : public DressupSceneBase {
public:
    void Describe(Fields& fields) override;
    /// The footer's swap button: turns the avatar round as a tap on it does, where it is framed for choosing; on the
    /// tab of what it wears, nothing.
    void OnSwapDurizoda();

protected:
    Task<> Load(SceneArguments args) override;
    void Open() override;
    Task<> Unload() override;
    void OnBack() override;

private:
    using SelectType = Dressup::SelectType;
    using ItemType = Dressup::ItemType;
    using ItemRow = Ref<const ::master::ClientItemMst>;

    Task<> LoadScreens();
    /// The developer's filter of item ids, in debug mode.
    Task<> OpenDebugFilter();
    void ChangeCategory(const DressupFooterHandler::CategoryChange& change);
    void OnSelectHom();
    void ChangeSelect(SelectType selectType);
    void ChangeDetailCategory(MainCategory main, ItemType detail, int direction);
    /// The make-up footer's sliders and palette for the part in view.
    void UpdateMakupStatus();
    /// The palette alone, and the part's colour put on again.
    void UpdateFaceParts();
    void OnSelectMakeupColor(int index);
    void UpdateFaceEditorValues(float x, float y, float scale);

    // Items
    void SelectItem(const std::string& id) override;
    Task<> UpdateFashionItem(ItemRow row);
    Task<> UpdateItem(ItemRow row);
    Task<> UpdateHairItem(ItemRow row);
    Dressup::HaveCount GetHaveCount(const std::string& id) const override;
    bool IsEquipped(const std::string& id) const override;
    /// Runs one edit of the avatar at a time; a request while one runs is dropped unstarted.
    Task<> UpdateTaskAsync(Callback<Task<>()> edit);

    // Saved outfits, undo and reset
    void OnButtonSideMenu(DressupSideMenu::ButtonType button, bool on);
    void SelectCoord(const ::fashion::Coordinate& coordinate);
    Task<> UpdateCoord(::fashion::Coordinate coordinate);
    Task<> UndoCoordinate();
    Task<> ResetCoordinate();
    Task<> SaveCoordinate();
    Task<> DeleteCoord(std::string coordId, std::string thumbUrl);
    Task<> ConfirmDelete(std::string coordId);
    void UpdateCoordList(int direction);
    void SetCoordinateDeleteMode(bool on);
    std::vector<std::string> GetOutStockList(const std::vector<std::string>& ids) const;
    Task<> ShowNotice(LayerType layer, std::string title, std::string body);

    // Apply and leave
    void OnClickApply();
    Task<> ApplyFashion(Callback<> onSuccess);
    /// The uploaded picture's address; empty when it could not be made or uploaded.
    Task<std::string> UploadHomThumbnail(::fashion::Coordinate coordinate, ::image_upload_enum::UploadKind kind,
                                         bool torso);
    /// Uploads the picture of the outfit that the server holds, after it refused another.
    Task<> RestoreProfilePicture();
    void CompleteDressup();
    Task<> OpenCloseConfirmPopup(Callback<> closeAction);
    void OnClickClose() override;
    void OnClickChange();
    void ChangeDressupScene();
    void CloseAction();
    std::vector<Color> MainPomletColors() const;

    Ref<Template> completeEffect;

    Ref<DressupSceneModel> model;
    Ref<DressupHom> hom;
    Ref<DressupMainLayer> mainLayer;
    Ref<DressupFooterHandler> footerHandler;
    SelectType currentSelectType = SelectType::Wearing;
    SelectType lastSelectType = SelectType::Select;
    std::optional<std::string> pomletUid;
    bool tutorialMode = false;
    /// Where in the park the player stepped out to dress up, to go back there.
    std::optional<Park::ParkDressupData> parkReturn;
    bool updateTaskRunning = false;
    SubscriptionGroup disposables;
};

} // namespace Verant::Pomlet
