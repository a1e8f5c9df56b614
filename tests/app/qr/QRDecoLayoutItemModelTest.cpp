#include <gtest/gtest.h>

#include "app/qr/deco/QRDecoItemViews.h"
#include "app/qr/deco/QRDecoLayoutItemModel.h"

#include <vector>

namespace Verant::Pomlet {
namespace {

const QRDecoData Star{.Id = "4500-3-001-dc", .Category = DecoCategory::STICKER};

std::vector<int> Orders(const QRDecoLayoutItemModel& model)
{
    std::vector<int> orders;
    for (const QRDecoLayoutItem& item : model.GetItemList())
        orders.push_back(item->order);
    return orders;
}

// A run of additions steps down a slanting grid of five rows and starts again after twenty; a move starts it again.
TEST(QRDecoLayoutItemModelTest, NewStampsStepAwayFromEachOtherUntilOneIsMoved)
{
    QRDecoLayoutItemModel model;
    const std::vector<Vec2> expected{{330, 750}, {368, 698}, {406, 646}, {444, 594}, {482, 542},
                                     {278, 712}, {316, 660}, {354, 608}, {392, 556}, {430, 504}};
    for (const Vec2 position : expected)
        EXPECT_EQ(model.AddDecoItem(Star, 200, 200)->Position(), position);
    for (int addition = 11; addition < 20; ++addition)
        model.AddDecoItem(Star, 200, 200);
    EXPECT_EQ(model.AddDecoItem(Star, 200, 200)->Position(), Vec2(326, 428));
    EXPECT_EQ(model.AddDecoItem(Star, 200, 200)->Position(), Vec2(330, 750));

    model.SetSelectItem(model.GetItemList()[0]);
    model.UpdatePosition({1, 1});
    EXPECT_EQ(model.AddDecoItem(Star, 200, 200)->Position(), Vec2(330, 750));
}

// Selecting brings a stamp to the front and closes its gap; removing lowers those in front; the orders stay dense.
TEST(QRDecoLayoutItemModelTest, SelectingAndRemovingKeepTheStackingDense)
{
    QRDecoLayoutItemModel model;
    for (int index = 0; index < 4; ++index)
        model.AddDecoItem(Star, 200, 200);
    model.SetSelectItem(model.GetItemList()[1]);
    EXPECT_EQ(Orders(model), (std::vector{0, 3, 1, 2}));
    model.SetSelectItem(model.GetItemList()[0]);
    EXPECT_EQ(Orders(model), (std::vector{3, 2, 0, 1}));

    model.RemoveSelectedItem();
    EXPECT_FALSE(model.ExistsSelectedItem());
    EXPECT_EQ(Orders(model), (std::vector{2, 0, 1}));
    EXPECT_EQ(model.GetForemostItem(), model.GetItemList()[0]);

    // What is kept goes from back to front.
    const QRDecoLayoutSaveData saved = model.ToSaveData();
    EXPECT_EQ(saved.itemList[0].order, 0);
    EXPECT_EQ(saved.itemList[2].order, 2);
}

// A drag stops at the card's edge on that axis only, and comes back from it at once.
TEST(QRDecoLayoutItemModelTest, AStampIsDraggedOnlyWithinTheCard)
{
    QRDecoLayoutItemModel model;
    model.SetSelectItem(model.AddDecoItem(Star, 200, 200));
    EXPECT_EQ(model.UpdatePosition({-1000, 100}), Vec2(0, 850));
    EXPECT_EQ(model.UpdatePosition({10, 1000}), Vec2(10, 1090));
    EXPECT_EQ(model.UpdatePosition({5, -10}), Vec2(15, 1080));
}

// A stamp is blocked when it overlaps the frame's notice, not when it only touches it; a frame without block areas,
// or no frame at all, blocks nothing; a new frame checks every stamp again.
TEST(QRDecoLayoutItemModelTest, StampsAreCheckedAgainstTheFrameThatIsOnTheCard)
{
    const QRDecoData frame{.Id = "4500-1-001-dc"};
    const QRDecoBlockArea notice({{.position = {330, 150}, .width = 600, .height = 300}});
    QRDecoLayoutItemModel model;
    const QRDecoLayoutItem stamp = model.AddDecoItem(Star, 200, 200);
    model.SetSelectItem(stamp);
    model.UpdatePosition({0, -750 + 400}); // Its bottom edge on the notice's top one.
    EXPECT_FALSE(model.UpdateBlocked(*stamp));

    model.SetFrameItem(frame, notice);
    EXPECT_FALSE(stamp->isBlocked);
    model.UpdatePosition({0, -1});
    EXPECT_TRUE(model.UpdateBlocked(*stamp));
    EXPECT_TRUE(model.AnyBlocked());

    model.SetFrameItem({.Id = "4500-2-001-dc"}, QRDecoBlockArea());
    EXPECT_FALSE(stamp->isBlocked);
    EXPECT_EQ(model.ToSaveData().frame.id, "4500-2-001-dc");
}

// Between the screen and the card, both ways: the card's centre lies 22 units above the screen's.
TEST(QRDecoLayoutItemModelTest, ScreenAndCardPointsConvertBothWays)
{
    using namespace ProfileCardViewUtils;
    EXPECT_EQ(ConvertPositionOnProfileCard({330, 567}, {660, 1090}, {660, 1090}), Vec2(330, 545));
    const Vec2 screen{750, 1334};
    for (const Vec2 card : {Vec2(0, 0), Vec2(330, 545), Vec2(612.5F, 1000)})
        EXPECT_EQ(ConvertPositionOnProfileCard(ConvertScreenPosition(card, screen, screen), screen, screen), card);
    EXPECT_EQ(ConvertDeltaOnProfileCard({10, -4}, {375, 667}, screen), Vec2(20, -8));
}

// The remove button sits on the box's corner; a corner that is none is refused.
TEST(QRDecoLayoutItemModelTest, TheRemoveButtonSitsOnTheBoxCorner)
{
    QRDecoBoundingBoxModel box(QRDecoRectEdge::AnchorEdge::TopRight, {0, 0});
    box.SetBoundingBoxSize(100, 60);
    box.UpdatePosition({200, 300});
    EXPECT_EQ(box.GetRemoveButtonPosition(), Vec2(250, 330));
    EXPECT_THROW(QRDecoRectEdge::GetDirection(static_cast<QRDecoRectEdge::AnchorEdge>(7)), std::invalid_argument);
}

} // namespace
} // namespace Verant::Pomlet
