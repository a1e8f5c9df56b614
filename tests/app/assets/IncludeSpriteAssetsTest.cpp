/*
 * Checks toast icons and tints, first on the shipped template and then on an element written
 * inline with a single tint and a single icon, which shows what unset attributes yield.
 */
#include "support/UiTest.h"

#include "app/assets/IncludeSpriteAssets.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

namespace {

using IncludeSpriteAssetsTest = UiTest;

} // namespace

TEST_F(IncludeSpriteAssetsTest, EveryPictureToastHasItsIconAndOnlyTheSocialOnesATint)
{
    const Ref<IncludeSpriteAssets> shipped =
        Resources::Load<Template>(IncludeSpriteAssets::Path)->Root<IncludeSpriteAssets>();
    EXPECT_TRUE(shipped->LoadIcon());
    // Walks the enum by number, so a type added between these two ends fails here until it has an
    // icon.
    for (int type = static_cast<int>(ToastType::Check); type <= static_cast<int>(ToastType::GiftDeadLine); ++type) {
        if (static_cast<ToastType>(type) != ToastType::Progress)
            EXPECT_TRUE(shipped->GetToastIcon(static_cast<ToastType>(type))) << type;
    }
    EXPECT_FALSE(shipped->GetToastIcon(ToastType::Progress));
    EXPECT_FALSE(shipped->GetToastIcon(ToastType::None));

    const Ref<IncludeSpriteAssets> tinted =
        Show(R"(<IncludeSpriteAssets giftColor="#FF8800" bathIcon="emoji:🛁"/>)")->Get<IncludeSpriteAssets>();
    // The green part 88 is hexadecimal for 136, hence 136 / 255.
    EXPECT_EQ(tinted->GetToastColor(ToastType::Gift), Color(1, 136 / 255.0f, 0, 1));
    EXPECT_EQ(tinted->GetToastColor(ToastType::Bath), Color::White()) << "a care toast is never tinted";
    EXPECT_EQ(tinted->GetToastColor(ToastType::Trade), Color::White()) << "an unset tint is white";
    // Setting a tint does not bring an icon with it.
    EXPECT_FALSE(tinted->GetToastIcon(ToastType::Gift));
}

} // namespace Verant::Pomlet
