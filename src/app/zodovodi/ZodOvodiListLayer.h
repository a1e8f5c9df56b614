#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/zodovodi/ZodOvodiListLayoutData.h"
#include "engine/core/Color.h"

#include <vector>

namespace Engine {
class Animator;
class Node;
class ScrollView;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// One trick's button in the trick list: its name, its NEW mark, the club's mark, in the colours of what the player
/// may do with it.
class ZodOvodiListLayoutItemCell final : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(const ZodOvodiListLayoutItemData& data, bool isLevelOpen,
               Callback<void(ZodOvodiListLayoutItemData, Vec3)> onDetail, bool showAnimation);

private:
    Task<> PlayUntilEnd(std::string state);

    Ref<Q7Button> detailButton;
    Ref<Text> skillNameText;
    Ref<Node> newIconObject;
    Ref<Node> voxImage;
    /// The pop of a trick that arrives with a level just reached.
    Ref<Engine::Animator> levelThirdAnimation;
    Color defaultButtonColor;
    Color disableLevelButtonColor;
    Color disableLockButtonColor;
    Color defaultButtonTextColor;
    Color disableLevelButtonTextColor;
    Color disableLockButtonTextColor;
};

/// One level's row of the trick list: its number, the line that joins it to the rows around it, and its tricks.
class ZodOvodiListLayoutItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(const ZodOvodiListLayoutData& data, const ZodOvodiListLayoutData* next,
               Callback<void(ZodOvodiListLayoutItemData, Vec3)> onDetail, bool isFirst, int showLevelUpAnimationLevel);
    int Level() const { return level; }

private:
    Task<> PlayUntilEnd(Ref<Engine::Animator> animation, std::string state);

    Ref<Text> levelActiveText;
    Ref<Text> levelInactiveText;
    Ref<Node> levelActiveObject;
    Ref<Node> enableLevelObject;
    Ref<Node> lineTopObject;
    Ref<Node> innerLineTopObject;
    Ref<Node> lineBottomObject;
    Ref<Node> innerLineBottomObject;
    /// The lit line running down from the row above a level just reached.
    Ref<Engine::Animator> levelFirstAnimation;
    /// The arrival of a level just reached.
    Ref<Engine::Animator> levelSecondAnimation;
    Ref<Node> cellParent;
    Ref<ZodOvodiListLayoutItemCell> cellTemplate;
    int level = 0;
};

/// The trick list: a row for every level that brings tricks, a help button, and a trick's details on a tap.
class ZodOvodiListLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::vector<ZodOvodiListLayoutData>& rows,
               Callback<void(ZodOvodiListLayoutItemData, Vec3)> onDetail, Callback<> onHelp, Callback<> onClose,
               Callback<> onDetailClose, int showLevelUpAnimationLevel);
    /// Dims the list and lifts a copy of the tapped trick's button, at its place, above the dimming.
    void ShowDetailBackground(Vec3 worldPosition, const std::string& skillName, bool isVoxMemberOnly);
    void HideDetailBackground();
    /// The rows shown, for their tests.
    const std::vector<Ref<ZodOvodiListLayoutItem>>& Rows() const { return rows; }

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Task<> ScrollToLevelLater(int showLevelUpAnimationLevel);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<ScrollView> scroll;
    Ref<Node> layout;
    Ref<ZodOvodiListLayoutItem> row;
    std::vector<Ref<ZodOvodiListLayoutItem>> rows;
    Ref<Node> detailBackground;
    Ref<Node> detailSkillButton;
    Ref<Text> detailSkillNameText;
    Ref<Node> voxImage;
    Ref<Q7Button> detailCloseButton;
    Callback<> onHelp;
    Callback<> onClose;
    Callback<> onDetailClose;
};

/// A trick's name and what it does.
class ZodOvodiDetailLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const ZodOvodiListLayoutItemData& data, Callback<> onClose);

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Node> voxImage;
    Ref<Q7Button> closeButton;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
