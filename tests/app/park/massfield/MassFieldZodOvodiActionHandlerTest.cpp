/*
 * Puts one action at a time through ConvertZodOvodiForMass and looks at what comes back. Nine
 * kinds must come back as their ForMass variant with type and node unchanged, while the gift comes
 * back as itself and null gives null.
 */
#include "app/park/massfield/MassFieldZodOvodiActionHandler.h"

#include "app/park/zodovodi/action/CupidArrowZodOvodiAction.h"
#include "app/park/zodovodi/action/FlowerZodOvodiAction.h"
#include "app/park/zodovodi/action/GiftZodOvodiAction.h"
#include "app/park/zodovodi/action/MoveZodOvodiActions.h"
#include "app/park/zodovodi/action/OneShotVisualEffectActionBase.h"
#include "app/park/zodovodi/action/StampZodOvodiAction.h"
#include "app/park/zodovodi/action/StoneZodOvodiAction.h"
#include "app/park/zodovodi/action/WordsBombZodOvodiAction.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet::Park {
namespace {

class MassFieldZodOvodiActionHandlerTest : public EngineTest {
protected:
    // Makes a new node for every copy, so a variant left on its node by one conversion cannot be
    // met by the next. The result is typed as the base, which is what the handler takes.
    template<typename Kind>
    Ref<ZodOvodiAction> Copy()
    {
        return Node::Create("Copy")->Add<Kind>();
    }
};

TEST_F(MassFieldZodOvodiActionHandlerTest, AKindThatShowsOnTheAvatarRunsAsItsVariantAndAnyOtherAsItIs)
{
    // The parameter holds its own reference to the copy, because the copy's type and node are read
    // again after the conversion.
    const auto converts = [&](Ref<ZodOvodiAction> copy) {
        const Ref<ZodOvodiAction> converted = MassFieldZodOvodiActionHandler::ConvertZodOvodiForMass(copy);
        EXPECT_EQ(converted->Type(), copy->Type());
        EXPECT_EQ(&converted->GetNode(), &copy->GetNode()) << "the variant takes the copy's place";
        return converted;
    };
    // The cast is what tells a variant from the copy: a copy handed back unchanged would pass both
    // checks in the lambda.
    EXPECT_TRUE(converts(Copy<BalloonZodOvodiAction>()).As<BalloonZodOvodiActionForMass>());
    EXPECT_TRUE(converts(Copy<FireZodOvodiAction>()).As<FireZodOvodiActionForMass>());
    EXPECT_TRUE(converts(Copy<StampZodOvodiAction>()).As<StampZodOvodiActionForMass>());
    EXPECT_TRUE(converts(Copy<StoneZodOvodiAction>()).As<StoneZodOvodiActionForMass>());
    EXPECT_TRUE(converts(Copy<FreezeZodOvodiAction>()).As<FreezeZodOvodiActionForMass>());
    EXPECT_TRUE(converts(Copy<ScaleZodOvodiAction>()).As<ScaleZodOvodiActionForMass>());
    EXPECT_TRUE(converts(Copy<WordsBombZodOvodiAction>()).As<WordsBombZodOvodiActionForMass>());
    EXPECT_TRUE(converts(Copy<FlowerZodOvodiAction>()).As<FlowerZodOvodiActionForMass>());
    EXPECT_TRUE(converts(Copy<CupidArrowZodOvodiAction>()).As<CupidArrowZodOvodiActionForMass>());

    const Ref<ZodOvodiAction> gift = Copy<GiftZodOvodiAction>();
    EXPECT_EQ(MassFieldZodOvodiActionHandler::ConvertZodOvodiForMass(gift), gift) << "the gift has no variant";
    EXPECT_FALSE(MassFieldZodOvodiActionHandler::ConvertZodOvodiForMass(nullptr));
}

} // namespace
} // namespace Verant::Pomlet::Park
