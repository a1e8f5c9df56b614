#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/storage/StorageDefine.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <vector>

namespace Engine {
class Animator;
class Canvas;
class Graphic;
class Image;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class PomletScrollRefresh;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// The look of a creature that a cell or an island slot shares: its photo once loaded, else its species' picture.
struct StoragePomletPicture {
    /// Shows the species' picture and, when `loadPhoto`, swaps in the photo once it has come. A load still under way
    /// for an earlier creature is dropped.
    static void Show(Q7Image& thumbnail, Q7RawImage& photo, const ::pomlet::PomletInfo& pomlet, bool loadPhoto);
    /// Hides both and drops a load under way.
    static void Clear(Q7Image& thumbnail, Q7RawImage& photo);
};

/// One cage of the storage grid: locked, empty, or with a creature. Its own canvas lifts it above the dark cover
/// while the player chooses, for drawing and for taps alike. Cells are recycled, so all it shows comes from its row.
class StorageListLayoutItem final : public UiComponent {
public:
    using Row = StorageDefine::StorageListLayoutData;
    using OnSelect = Callback<void(Ref<Row>, StorageDefine::StorageListButtonType)>;

    void Initialize(Callback<> onPlayStayingHotelBalloon, OnSelect onSelect, bool enablePomletLevel);
    void UpdateData(Ref<Row> row);
    const Ref<Row>& CurrentRow() const { return currentRow; }

    void Describe(Fields& fields) override;

private:
    void OnSelectTapped();
    void OnDetailTapped();

    Ref<Q7Button> selectButton;
    Ref<Q7Button> detailButton;
    Ref<Text> nameText;
    Ref<Node> levelGroup;
    Ref<Text> levelText;
    Ref<Node> islandFrame;
    Ref<Q7RawImage> photo;
    Ref<Q7Image> thumbnail;
    Ref<Node> birthdayIcon;
    Ref<Node> darkBirthdayIcon;
    Ref<Node> emptyIcon;
    Ref<Node> lockIcon;
    Ref<Node> mainIcon;
    Ref<Node> stayingIcon;
    Ref<Canvas> cellCanvas;
    Ref<Graphic> background;
    Ref<Node> normalBackground;
    Ref<Node> darkBackground;
    /// Behind the name of a lifted cell, so that the white name reads.
    Ref<Node> nameBackdrop;

    Ref<Row> currentRow;
    Callback<> onPlayStayingHotelBalloon;
    OnSelect onSelect;
    bool enablePomletLevel = true;
    bool wired = false;
};

/// The recycling grid of cages; the screen's width sets how many go in a row.
class StorageListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(StorageDefine::StorageRows source, Callback<> onPlayStayingHotelBalloon,
               StorageListLayoutItem::OnSelect onSelect, bool enablePomletLevel);
    void UpdateList(StorageDefine::StorageRows source);
    int Count() const { return static_cast<int>(source.size()); }

    void Describe(Fields& fields) override;

private:
    Ref<StorageListLayoutItem> cellTemplate;
    StorageDefine::StorageRows source;
    Callback<> onPlayStayingHotelBalloon;
    StorageListLayoutItem::OnSelect onSelect;
    bool enablePomletLevel = true;
};

/// One of the island's three places above the grid.
class StorageIslandPomlet final : public UiComponent {
public:
    using OnSelect = Callback<void(int, StorageDefine::IslandPomletButtonType)>;

    void Init(int slotIndex, OnSelect onSelect);
    void Setup(Ref<::pomlet::PomletInfo> pomlet, ::pomlet_enum::PomletCategory category, bool enablePomletLevel);
    void SetGray(bool gray);

    void Describe(Fields& fields) override;

private:
    void Report(StorageDefine::IslandPomletButtonType button);

    Ref<Q7Button> selectButton;
    Ref<Q7Button> leaveButton;
    Ref<Q7Button> detailButton;
    Ref<Q7RawImage> photo;
    Ref<Q7Image> thumbnail;
    Ref<Node> emptyImage;
    Ref<Text> levelText;
    Ref<Node> levelGroup;
    Ref<Node> birthdayIcon;
    Ref<Node> darkBirthdayIcon;
    Ref<Text> nameText;
    /// Behind the name while greyed, so that the white name reads.
    Ref<Node> grayBackdrop;

    Ref<::pomlet::PomletInfo> pomletInfo;
    int index = 0;
    OnSelect onSelect;
    bool isGray = false;
    bool wired = false;
};

/// The balloon that says a creature is staying at the members' hotel.
class StorageVillaBalloonAnimationController final : public Component {
public:
    /// Plays it, unless it is still playing.
    void StartAnimation();

    void Describe(Fields& fields) override;

private:
    Ref<Animator> animator;
    Ref<Node> balloon;
};

/// The storage screen: the island's three creatures above the scrolling grid of cages, the sort and the count. It
/// reports every tap to its handler and moves nothing by itself.
class StorageLayer final : public AbstractSubLayer {
public:
    struct Actions {
        StorageListLayoutItem::OnSelect onSelectStoragePomlet;
        Callback<void(bool)> onApply;
        Callback<> onHelp;
        Callback<> onSort;
        Callback<> onClose;
        Callback<> onReload;
        Callback<> onMore;
        Callback<> onCancel;
        Callback<::pomlet_enum::PomletCategory(const std::string&)> getPomletCategory;
    };

    void Setup(StorageDefine::StorageRows source, Actions actions, bool enablePomletLevel);
    void SetupIslandPomlet(const std::vector<Ref<::pomlet::PomletInfo>>& pomlets,
                           const StorageIslandPomlet::OnSelect& onSelect);
    void UpdateCount(int count, int slotCount, int filteredCount, bool isOnFilter);
    void SetGray(bool value);
    void SetSortName(StorageDefine::SortType type);
    void UpdateList(StorageDefine::StorageRows source);
    void UpdateFilterButton(bool isOn);
    /// Arms the pull to refresh and the load of more again.
    void Reloaded();
    void PlayStayingAtHotelBalloon();

    StorageListLayout& List() const { return *list; }

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    static void Run(const Callback<>& action);

    Ref<Node> header;
    Ref<Node> bg;
    Ref<Node> scrollArea;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> applyButton;
    std::vector<Ref<StorageIslandPomlet>> islandSlots;
    Ref<StorageVillaBalloonAnimationController> balloon;
    Ref<Q7Button> sortButton;
    Ref<Text> sortName;
    Ref<Node> filterOnObject;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<Text> countText;
    Ref<StorageListLayout> list;
    Ref<PomletScrollRefresh> scrollRefresh;
    Ref<Q7Button> headerOverlay;
    Ref<Q7Button> listHeaderOverlay;
    Ref<Q7Button> listOverlay;

    Actions actions;
    bool enablePomletLevel = true;
};

} // namespace Verant::Pomlet
