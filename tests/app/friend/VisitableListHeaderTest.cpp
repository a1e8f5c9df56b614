/*
 * Opens the header over the list of places to visit, and checks that it names a category through
 * its callback, moves a marker under the chosen tab and passes on the close button.
 */
#include "support/game/ScreenTest.h"

#include "app/friend/VisitableListHeader.h"
#include "engine/scene/Node.h"

#include <vector>

namespace Verant::Pomlet {

namespace {

using VisitableListHeaderTest = ScreenTest;
using Category = VisitableListHeader::VisitableCategory;

} // namespace

TEST_F(VisitableListHeaderTest, TheFriendsComeFirstAndATabChoosesItsIslandsWithTheMarkerUnderIt)
{
    std::vector<Category> chosen;
    int closed = 0;
    const auto header =
        Open(layers->AddLayerAsync<VisitableListHeader>(LayerType::Middle, SubLayerType::VisitableListHeader));
    header->Setup({this, [&] { ++closed; }}, {this, [&](Category category) { chosen.push_back(category); }}, {});
    header->SetTitleText("おでかけ");
    // Friend is reported without a tap, by the time Setup and SetTitleText have returned, so
    // whatever the callback writes to must exist before Setup.
    EXPECT_EQ(chosen, std::vector<Category>{Category::Friend});
    Advance(0.5);
    const float friendX = Find("selectTab")->LocalPosition().x;

    Tap("officialTab");
    Advance(0.5);
    Screenshot("official");
    EXPECT_EQ(chosen, (std::vector<Category>{Category::Friend, Category::Official}));
    EXPECT_GT(Find("selectTab")->LocalPosition().x, friendX + 100);

    Tap("closeButton");
    EXPECT_EQ(closed, 1);
}

} // namespace Verant::Pomlet
