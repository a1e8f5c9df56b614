#pragma once

#include "app/core/scene/AbstractScene.h"
#include "app/dressup/DressupDefine.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
} // namespace Engine

namespace fashion {
class Coordinate;
} // namespace fashion

namespace item_enum {
enum ItemCategory : int;
} // namespace item_enum

namespace Verant::Pomlet {

class DressupClosetLayer;
class DressupMainHeader;
class PomletSkinDefine;

/// What the avatar's and a creature's dressing share: the stage's camera and its backdrop colours, the closet whose
/// cells ask the scene for counts and worn state, the header, and the developer's filter of item ids.
class DressupSceneBase : public AbstractScene {
public:
    void Describe(Fields& fields) override;

protected:
    using MainCategory = Dressup::MainCategory;

    struct ClosetOptions {
        Dressup::GetCellLabel cellLabel;
        Callback<void(const ::fashion::Coordinate&)> selectCoord;
        Callback<void(const std::string& coordId, const std::string& thumbUrl)> deleteCoord;
    };

    virtual void SelectItem(const std::string& id) = 0;
    virtual Dressup::HaveCount GetHaveCount(const std::string& id) const = 0;
    virtual bool IsEquipped(const std::string& id) const = 0;
    virtual void OnClickClose() = 0;

    /// Lets every closet cell read counts and worn state from this scene until `UnbindDisplayItems`.
    void BindDisplayItems();
    void UnbindDisplayItems();
    /// Opens the closet; a tap on an item goes to `SelectItem`.
    Task<> OpenCloset(ClosetOptions options);
    /// Opens the header, whose close asks `OnClickClose` and whose back goes to `onBackTo`, and shows the first
    /// backdrop colour.
    Task<> OpenHeader(Callback<> onBackTo);
    void OnSwitchBGColor();
    /// Tells that the outfit's picture could not be uploaded; the edit stays.
    Task<> ShowUploadError();
    /// In debug mode, the developer's filter of the ids of one category; it reports the prefix chosen.
    Task<> OpenDebugFilter(::item_enum::ItemCategory category, Callback<void(const std::string&)> onSelect);
    void CloseDebugFilter();

    Ref<Camera> sceneCamera;
    /// The seasons, whose title music plays on a bare island.
    Ref<PomletSkinDefine> skinDefine;
    bool debugMode = false;
    Ref<DressupClosetLayer> closetLayer;
    Ref<DressupMainHeader> mainHeader;

private:
    std::vector<Color> bgColors;
    std::size_t bgColorCnt = 0;
};

} // namespace Verant::Pomlet
