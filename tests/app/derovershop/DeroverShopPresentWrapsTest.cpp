/*
 * Taps through the gift wraps of a present and checks which one is chosen, what it costs and how
 * often the screen is told. The fixture builds the list controller from markup with a hidden
 * template cell, and the controller makes one cell for each wrap given to it. A tap sets the
 * choice, lets go of any other and tells the handler, while switching the wraps off clears the
 * choice for good.
 */
#include "support/UiTest.h"

#include "app/derovershop/DeroverShopPresentLayer.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Toggle.h"

namespace Verant::Pomlet {

namespace {

/// Counts what the wraps tell the screen.
struct Updates final : Object, IDeroverShopPresentUpdateHandler {
    int count = 0;
    void OnUpdate() override { ++count; }
};

/// The present's wraps as the screen holds them: a ribbon for 50 GP and a leaf for 30.
class DeroverShopPresentWrapsTest : public UiTest {
protected:
    DeroverShopPresentWrapsTest()
    {
        // The template starts inactive, so only the cells made from it are seen. The controller
        // finds the container and the template by the ids named in its attributes.
        Show(R"(<Row anchor="center" width="600" height="200">
                  <DeroverShopPresentWrapListController id="wraps" width="600" height="200" container="#wrapParent"
                                                        cellTemplate="#wrapTemplate">
                    <Row id="wrapParent" anchor="fill" gap="16"/>
                    <DeroverShopPresentWrapCell id="wrapTemplate" width="200" height="140" active="false">
                      <Q7Toggle id="toggle" anchor="fill" fill="white">
                        <Text id="priceText" text="" translate="false"/>
                      </Q7Toggle>
                      <Node id="disabledMarker" anchor="fill" active="false"/>
                    </DeroverShopPresentWrapCell>
                  </DeroverShopPresentWrapListController>
                </Row>)");
        wraps = Find<DeroverShopPresentWrapListController>("wraps");
        for (const auto& [id, price] : {std::pair{"ribbon", 50}, std::pair{"leaf", 30}}) {
            // The list owns the message that Add returns, so it is filled in through a reference.
            auto& wrap = *list.Add();
            wrap.set_id(id);
            wrap.set_price(price);
        }
        // Comes last, since the cells are made from the list, which has to be complete by then.
        // The tests find each cell under its wrap's id, as in "ribbon/toggle".
        wraps->Init(*updates, {}, list);
    }

    google::protobuf::RepeatedPtrField<::streetstore::GiftWrapInfo> list;
    Ref<Updates> updates = Make<Updates>();
    Ref<DeroverShopPresentWrapListController> wraps;
};

} // namespace

// At most one wrap is chosen and none is needed; once the present has no goods left, none can be chosen again.
TEST_F(DeroverShopPresentWrapsTest, AtMostOneIsChosenAndNoneOnceTheyAreOff)
{
    EXPECT_EQ(TextOf("ribbon/priceText"), "(+50GP)");
    EXPECT_EQ(wraps->GetWrapId(), "");
    EXPECT_EQ(wraps->GetPrice(), 0);

    Tap("ribbon/toggle");
    Tap("leaf/toggle");
    EXPECT_EQ(wraps->GetWrapId(), "leaf") << "choosing one lets go of the other";
    EXPECT_EQ(wraps->GetPrice(), 30);
    EXPECT_FALSE(Find<Engine::Toggle>("ribbon/toggle")->IsOn());
    // One for each tap: the ribbon going off when the leaf is chosen would make it 3 if it were
    // told as well.
    EXPECT_EQ(updates->count, 2) << "letting go of the other by code tells nobody";

    Tap("leaf/toggle");
    EXPECT_EQ(wraps->GetWrapId(), "") << "the only one chosen, let go, leaves none";
    EXPECT_EQ(wraps->GetPrice(), 0);

    // Chosen again first, so that switching off has a choice to clear.
    Tap("ribbon/toggle");
    wraps->SetDisable();
    EXPECT_EQ(wraps->GetWrapId(), "");
    EXPECT_EQ(wraps->GetPrice(), 0);
    EXPECT_TRUE(IsShown("ribbon/disabledMarker"));
    EXPECT_TRUE(IsShown("leaf/disabledMarker"));
    EXPECT_FALSE(Find<Engine::Toggle>("leaf/toggle")->IsInteractable());
}

} // namespace Verant::Pomlet
