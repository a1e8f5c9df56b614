/*
 * Checks how a server reply turns into what the shop shows: gacha order, asset names, prices, tab
 * colours, profile links, slideshow and gacha links. CreatorReply supplies a well-formed reply, a
 * test changes the fields it is about, and Loaded takes it through ApplyData and then
 * UpdateItemList before anything is read. The colour settings and the profile models need no
 * detail and are built straight from their input.
 */
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopColorSettings.h"
#include "app/creatorshop/CreatorShopProfileModels.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

::streetstore::GetDetailReply CreatorReply()
{
    ::streetstore::GetDetailReply reply;
    reply.set_store_id("CREATOR_SHOP_01");
    reply.set_term_id("CT1");
    reply.mutable_vip_info()->set_product_discount(35);
    reply.mutable_header_info()->set_hom_object_id("3003-1-013-P");
    reply.mutable_header_info()->set_store_object_id("3003-1-014-P");
    reply.set_welcome_tsushin_asset_name("kurumi");
    return reply;
}

/// The detail as the shop takes it from the server, its goods built.
Ref<CreatorShopDetail> Loaded(const ::streetstore::GetDetailReply& reply)
{
    const Ref<CreatorShopDetail> detail = Make<CreatorShopDetail>(DeroverShopIdInfo{reply.store_id(), reply.term_id()});
    detail->ApplyData(reply);
    detail->UpdateItemList({});
    return detail;
}

// Appends to the list, so the order of the calls is the server's order that equal starts fall back
// on.
void AddGacha(::streetstore::GetDetailReply& reply, int themeId, std::int64_t start)
{
    auto& gacha = *reply.add_related_gacha_theme_list();
    gacha.set_theme_id(themeId);
    gacha.mutable_term()->set_start_time(start);
}

TEST(CreatorShopDetailTest, RelatedGachasComeNewestFirstAndEqualStartsKeepTheServersOrder)
{
    auto reply = CreatorReply();
    AddGacha(reply, 1, 100);
    AddGacha(reply, 2, 300);
    AddGacha(reply, 3, 100);
    AddGacha(reply, 4, 200);
    const Ref<CreatorShopDetail> detail = Loaded(reply);
    std::vector<int> order;
    for (const auto& gacha : detail->GachaInfos())
        order.push_back(gacha.theme_id());
    // Themes 2 and 4 lead with 300 and 200. Themes 1 and 3 both start at 100 and stay as they were
    // added, which a sort that is not stable would not promise.
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
}

TEST(CreatorShopDetailTest, TheTalkAndTheStageTakeOnlyPlainNames)
{
    // Each row gives three names and what is read back, a refused name being empty. A script name
    // may hold letters, digits, hyphens and underscores and gets the scripts folder put before it,
    // so dots, slashes and spaces are refused. An object id needs at least two parts joined by
    // single hyphens: "3003" has one part, while "3003--1" and "-1-2" each have an empty one.
    const struct {
        std::string script, hom, store;
        std::string talk, homId, storeId;
    } cases[] = {
        {"kurumi", "3003-1-013-P", "3003-1-014-P", "UI/Pomlet/DeroverShop/CreatorShop/Scripts/kurumi", "3003-1-013-P",
         "3003-1-014-P"},
        {"../../Config/secret", "../3003-1-013-P", "3003-1-014-P/x", "", "", ""},
        {"a b", "3003", "3003--1", "", "", ""},
        {"", "", "", "", "", ""},
        {"kurumi-2_b", "A1-b2", "-1-2", "UI/Pomlet/DeroverShop/CreatorShop/Scripts/kurumi-2_b", "A1-b2", ""},
    };
    // The names are judged one by one. In the last row the store object is refused and the other
    // two still stand.
    for (const auto& each : cases) {
        auto reply = CreatorReply();
        reply.set_welcome_tsushin_asset_name(each.script);
        reply.mutable_header_info()->set_hom_object_id(each.hom);
        reply.mutable_header_info()->set_store_object_id(each.store);
        const Ref<CreatorShopDetail> detail = Loaded(reply);
        EXPECT_EQ(detail->TalkScriptAsset(), each.talk) << each.script;
        EXPECT_EQ(detail->HomObjectId(), each.homId) << each.hom;
        EXPECT_EQ(detail->StoreObjectId(), each.storeId) << each.store;
    }
}

TEST(CreatorShopDetailTest, TheStageDownloadsOnlyItsObjectsThatAreThere)
{
    auto reply = CreatorReply();
    reply.mutable_header_info()->set_hom_object_id("");
    // The empty id is left out of the list rather than asked for as a download without a name.
    EXPECT_EQ(Loaded(reply)->GetShopObjects(), (std::vector<std::string>{"3003-1-014-P"}));
}

TEST(CreatorShopDetailTest, TheDiscountFollowsTheStatusAloneAndIsSharedWithTheUpdater)
{
    auto reply = CreatorReply();
    auto& product = *reply.add_product_info_list();
    product.set_product_id("wings");
    product.set_price(200);
    product.add_item_list()->set_item_id("1001-1-036-F");
    const Ref<CreatorShopDetail> detail = Loaded(reply);
    const DeroverShopItemData& wings = *detail->GetItemDataByProductId("wings");
    // The reply already carries a discount of 35, but without the status the full price applies.
    EXPECT_FALSE(detail->IsDiscount());
    EXPECT_EQ(detail->PriceOf(wings), 200);
    // Changing the status on the shared VipInfo is enough, with no second ApplyData. The price is
    // then 200 less 35 percent, which is 130.
    detail->VipInfo()->SetVip(true);
    EXPECT_TRUE(detail->IsDiscount());
    EXPECT_EQ(detail->PriceOf(wings), 130);
}

TEST(CreatorShopDetailTest, AnAbsentSouvenirIsNoSouvenir)
{
    auto reply = CreatorReply();
    reply.mutable_vip_info()->set_is_vip(true);
    // The status alone makes no souvenir: the reply has no vip_novelty_info until the next line
    // gives it an id.
    EXPECT_FALSE(Loaded(reply)->VipInfo()->HasUnreceivedNovelty());
    reply.mutable_vip_info()->mutable_vip_novelty_info()->set_id("souvenir");
    EXPECT_TRUE(Loaded(reply)->VipInfo()->HasUnreceivedNovelty());
}

TEST(CreatorShopColorSettingsTest, ColoursReadHtmlFormsAndStayWhiteWhenTheyDoNot)
{
    ::streetstore::GetDetailReply reply;
    reply.mutable_active_tab_color()->set_text_color("#FF0000");
    reply.mutable_active_tab_color()->set_background_color("#00FF0080");
    reply.mutable_inactive_tab_color()->set_text_color("not a colour");
    const CreatorShopColorSettings colors(reply);
    EXPECT_EQ(colors.Tab().ActiveText, (Color{1, 0, 0, 1}));
    // The last two digits of an eight-digit colour are its alpha, here hex 80, which is 128 of
    // 255.
    EXPECT_NEAR(colors.Tab().ActiveBackground.a, 128 / 255.0f, 1e-6);
    // Text that cannot be read and a colour that was not sent, as the footer's below, both end up
    // white.
    EXPECT_EQ(colors.Tab().InactiveText, Color::White());
    EXPECT_EQ(colors.Footer().Background, Color::White());
    EXPECT_EQ(CreatorShopColorSettings::GetPriceTextColor(false), Color::FromBytes(104, 76, 10));
    EXPECT_EQ(CreatorShopColorSettings::GetPriceTextColor(true), Color::FromBytes(231, 100, 140));
    // The result is a pointer that is null for a term without a colour of its own, so a caller has
    // to test it before use.
    EXPECT_NE(CreatorShopColorSettings::FindThanksCardTextColor("CT1"), nullptr);
    EXPECT_EQ(CreatorShopColorSettings::FindThanksCardTextColor("pond-stand-1"), nullptr);
}

TEST(CreatorShopProfileModelsTest, LinksAreSortedByKindAndOnlyKnownFormsCount)
{
    const std::string site = "https://pomlet.example/pages/";
    const auto links = CreatorShopDetailPopupSnsModel::Create(
        {"https://www.instagram.com/first", "https://www.instagram.com/second", "https://x.com/kurumi",
         "http://plain.example/", "javascript:alert(1)", "https://evil.example/?https://www.instagram.com/",
         "https://pomlet.example/pages/ja/creator"},
        site);
    // Of two addresses of the same kind the later one is kept.
    EXPECT_EQ(links.InstagramUrl, "https://www.instagram.com/second");
    EXPECT_EQ(links.TwitterUrl, "https://x.com/kurumi");
    // The plain http and javascript addresses are passed over. The evil.example one is an ordinary
    // https homepage despite the Instagram address in its query, and the game's own page after it
    // takes its place.
    EXPECT_TRUE(links.IsShowHomepage);
    EXPECT_TRUE(links.IsAppHomepage);
    EXPECT_EQ(links.HomepageUrl, "https://pomlet.example/pages/ja/creator");

    // The game's site counts only at the start; a host hidden behind a user part is no host.
    const auto other = CreatorShopDetailPopupSnsModel::Create(
        {"https://evil.example/https://pomlet.example/pages/", "https://www.instagram.com@evil.example/"}, site);
    // In the second address everything before the @ is user information and the host is
    // evil.example. It gets no Instagram button and does not replace the first address as the
    // homepage either.
    EXPECT_FALSE(other.IsAppHomepage);
    EXPECT_EQ(other.HomepageUrl, "https://evil.example/https://pomlet.example/pages/");
    EXPECT_FALSE(other.IsShowInstagram);

    const auto none = CreatorShopDetailPopupSnsModel::Create({"http://www.instagram.com/plain", "ftp://x.com/"}, site);
    EXPECT_FALSE(none.IsShowHomepage || none.IsShowInstagram || none.IsShowTwitter);
}

TEST(CreatorShopProfileModelsTest, EachAddressGetsTheButtonOfTheKindItBeginsWith)
{
    enum class Kind { None, Instagram, Twitter, Homepage, AppHomepage };
    const std::string site = "https://pomlet.example/pages/";
    const struct {
        const char* url;
        Kind kind;
    } cases[] = {
        {"instagram://user?username=kurumi", Kind::Instagram},
        {"https://www.instagram.com/kurumi", Kind::Instagram},
        {"twitter://user?screen_name=kurumi", Kind::Twitter},
        {"https://twitter.com/kurumi", Kind::Twitter},
        {"https://x.com/kurumi", Kind::Twitter},
        {"https://pomlet.example/pages/creator", Kind::AppHomepage},
        {"https://kurumi.example/", Kind::Homepage},
        // The schemes count as they are spelled, and only where the address begins.
        {"Instagram://user?username=kurumi", Kind::None},
        {"https://evil.example/?instagram://user", Kind::Homepage},
        {"https://evil.example/twitter://user", Kind::Homepage},
        {"javascript:instagram://", Kind::None},
        {"http://www.instagram.com/plain", Kind::None},
    };
    // Each address is passed alone, so whatever button appears can come only from it.
    for (const auto& [url, kind] : cases) {
        const auto links = CreatorShopDetailPopupSnsModel::Create({url}, site);
        Kind shown = Kind::None;
        if (links.IsShowInstagram)
            shown = Kind::Instagram;
        else if (links.IsShowTwitter)
            shown = Kind::Twitter;
        else if (links.IsShowHomepage)
            shown = links.IsAppHomepage ? Kind::AppHomepage : Kind::Homepage;
        EXPECT_EQ(shown, kind) << url;
        // The chain above stops at the first flag it finds, so a second button would go unnoticed
        // there. Adding the flags up catches it.
        const int buttons = links.IsShowInstagram + links.IsShowTwitter + links.IsShowHomepage;
        EXPECT_LE(buttons, 1) << url;
        if (kind == Kind::Instagram)
            EXPECT_EQ(links.InstagramUrl, url);
        if (kind == Kind::Twitter)
            EXPECT_EQ(links.TwitterUrl, url);
    }
}

TEST(CreatorShopProfileModelsTest, TheSlideshowWrapsBothWaysAndADotIsKeptInRange)
{
    ::streetstore::DetailImageInfo images[3];
    images[1].set_description("second");
    // The model is given pointers, so the images are declared first and outlive it.
    CreatorShopDetailPopupPreviewModel model({&images[0], &images[1], &images[2]});
    EXPECT_TRUE(model.CanSwap());
    // One step back from index 0 of three images wraps to 2, and one step on from 2 wraps to 0.
    EXPECT_EQ(model.PrevIndex(), 2);
    model.ToPrev();
    EXPECT_EQ(model.Index(), 2);
    model.ToNext();
    EXPECT_EQ(model.Index(), 0);
    // Only the second image has a description, so the comment shows at index 1 and not at 0.
    EXPECT_FALSE(model.IsShowComment());
    model.ToNext();
    EXPECT_TRUE(model.IsShowComment());
    // An index set directly is clamped, not wrapped: 7 becomes the last index, 2, where wrapping
    // would give 1.
    model.SetIndex(7);
    EXPECT_EQ(model.Index(), 2);
    EXPECT_FALSE(CreatorShopDetailPopupPreviewModel({&images[0]}).CanSwap());
    // With no images there is no current one, and the answer is null.
    EXPECT_EQ(CreatorShopDetailPopupPreviewModel().CurrentInfo(), nullptr);
}

TEST(CreatorShopProfileModelsTest, AGachaLinksToItsThemeAndFirstGachaAndKnowsWhenItEnded)
{
    ::streetstore::RelatedGachaThemeInfo gacha;
    gacha.set_theme_id(12);
    gacha.set_banner_url("sandbox://images/gacha.png");
    gacha.mutable_term()->set_end_time(1000);
    const auto open = CreatorShopGachaListItemModel::Create(gacha, 999);
    // The gacha id in the link is the theme id followed by a 1, so theme 12 gives 121.
    EXPECT_EQ(open.Scheme, "theme_id=12,gacha_id=121");
    EXPECT_FALSE(open.IsEnd);
    EXPECT_TRUE(CreatorShopGachaListItemModel::Create(gacha, 1001).IsEnd);
}

} // namespace

} // namespace Verant::Pomlet
