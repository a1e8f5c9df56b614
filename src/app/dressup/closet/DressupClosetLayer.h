#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/dressup/closet/DressupClosetLayout.h"
#include "engine/animation/Tween.h"

#include <optional>
#include <vector>

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class DressupBackLayout;

/// The closet over the footers: the name of the item last tapped, or the count of saved outfits, over pages of items
/// or of saved outfits. A new list slides its page in from the side of the direction while the old one leaves; lists
/// asked for during a slide wait, and only the last of them is shown when it ends. The scene decides what a tap does;
/// the cells ask it for counts and worn state.
class DressupClosetLayer final : public AbstractSubLayer {
public:
    using Delegate = DressupClosetDelegate;

    static constexpr float SlideSeconds = 0.3f;
    /// How long the background takes to settle on a row before a new page comes.
    static constexpr float BackSnapSeconds = 0.1f;

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    /// Called right after opening, before the first list.
    void SetDelegate(Delegate delegate, bool showNewItemBadge);
    /// Shows items, or saved outfits with `isCoordinate`. A direction of -1 brings the page in from the right, 1 from
    /// the left, and 0 shows the list on the page where it is. `empty` says what a page without items tells.
    void UpdateList(std::vector<Dressup::DisplayItem> items, int direction, bool isCoordinate = false,
                    DressupClosetLayout::Empty empty = DressupClosetLayout::Empty::NoItems);
    bool IsPlaying() const { return sequence.IsActive(); }
    void UpdateItemName(const std::string& name);
    /// Fits the page area to the footers of the main category, and shows the name bar or the book's count bar.
    void SetContentY(Dressup::MainCategory main);
    void UpdateCoordIndicator(int count, int limit);
    /// Reads the counts and worn state of the page on screen again.
    void UpdateSelect();

    /// The page on screen; empty before the first list.
    const Ref<DressupClosetLayout>& CurrentLayout() const { return currentLayout; }

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    struct Update {
        std::vector<Dressup::DisplayItem> list;
        int direction = 0;
        bool isCoordinate = false;
        DressupClosetLayout::Empty empty = DressupClosetLayout::Empty::NoItems;
    };

    void RunUpdate(Update update);
    void Slide(Update update);
    Ref<DressupClosetLayout> CreateCloset();
    void ShowBackLayout();
    void SetupBackLayout(int count);

    Ref<DressupBackLayout> backLayout;
    Ref<DressupClosetLayout> itemLayoutTemplate;
    Ref<RectTransform> scroll;
    Ref<RectTransform> content;
    Ref<Engine::Text> itemNameText;
    Ref<Node> itemName;
    Ref<Node> saveCount;
    Ref<Engine::Text> coordIndicatorText;

    Vec2 screenSize{};
    Ref<DressupClosetLayout> currentLayout;
    bool enableBackLayout = true;
    Sequence sequence;
    std::optional<Update> updateQueue;
    Delegate delegate;
};

} // namespace Verant::Pomlet
