#include "support/game/MyShopGameJourney.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/upload.pb.h"

namespace Verant::Pomlet {

namespace {

/// The pictures of the owner and of the owner's creature at the top of another player's shop.
class MyShopOwnerPictureJourney : public MyShopGameJourney {
protected:
    static constexpr const char* DefaultPicture = "UI/Pomlet/MyShop/OwnerPictureDefault";

    /// Mimi's creatures, on her island and in the lists, without pictures of their own.
    void TakeMimisCreaturePicturesAway()
    {
        sandbox.Edit([](Sandbox::Context& context) {
            for (const Sandbox::Player& player : context.Players()) {
                if (!player.IsNeighbour() || player.Account().neighbour() != "mimi")
                    continue;
                for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
                    pomlet.clear_thumb_url();
                player.State<stored::Thumbnails>().mutable_pomlet_urls()->clear();
            }
        });
    }

    Ref<Q7RawImage> Picture(std::string_view name) { return Find<Q7RawImage>(name); }

    /// Mimi's shop opened again in each language, from her island: `expect` looks at it in each.
    void InEachLanguage(const std::string& picture, FunctionRef<void()> expect)
    {
        OpenMimisShop();
        for (const std::string language : {"ja", "en", "zh-TW"}) {
            SCOPED_TRACE(language);
            if (language != "ja") {
                LocalizeManager::Instance().SetCurrentLang(language);
                Tap("MyShopLayer/closeButton");
                WaitForGone("MyShopLayer");
                Advance(1);
                Tap("myShopButton");
                WaitFor<MyShopLayer>();
                WaitForText("soldInfoText", "4/15");
                Advance(2);
            }
            expect();
            Screenshot(picture + "-" + language);
        }
        LocalizeManager::Instance().SetCurrentLang("ja");
    }
};

} // namespace

// Another player's creature without a picture of its own stands in its round frame beside the owner as the default
// picture, in every language; where before its frame was hidden and the owner stood alone.
TEST_F(MyShopOwnerPictureJourney, ACreatureWithoutAPictureShowsTheDefaultPictureBesideTheOwner)
{
    TakeMimisCreaturePicturesAway();
    const Ref<Texture> fallback = Resources::Load<Texture>(DefaultPicture);
    InEachLanguage("without-an-address", [&] {
        ASSERT_TRUE(IsShown("thumbnail2")) << "the creature's frame";
        EXPECT_EQ(Picture("thumbnail2")->GetTexture(), fallback);
        RunUntil([&] { return !Picture("thumbnail1")->IsLoading(); }, "the owner's picture");
        EXPECT_NE(Picture("thumbnail1")->GetTexture(), fallback) << "the owner's own picture";
        EXPECT_TRUE(IsShown("thumbnail1"));
    });
}

// A creature's picture from its address takes the default picture's place once it comes.
TEST_F(MyShopOwnerPictureJourney, ACreaturesPictureComesInPlaceOfTheDefaultPicture)
{
    const Ref<Texture> fallback = Resources::Load<Texture>(DefaultPicture);
    InEachLanguage("with-an-address", [&] {
        const Ref<Q7RawImage> creature = Picture("thumbnail2");
        ASSERT_FALSE(creature->CurrentUrl().empty() && !creature->IsLoading()) << "the creature has an address";
        RunUntil([&] { return !creature->IsLoading(); }, "the creature's picture");
        EXPECT_TRUE(IsShown("thumbnail2"));
        EXPECT_NE(creature->GetTexture(), fallback);
        EXPECT_TRUE(creature->GetTexture());
    });
}

} // namespace Verant::Pomlet
