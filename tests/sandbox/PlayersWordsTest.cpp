#include "bbs/bbs.client.h"
#include "giftbox/giftbox.client.h"
#include "myshop/myshop.client.h"
#include "profile/profile.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace Verant::Pomlet {
namespace {

// What players write holds the server's own markup for a text in three languages and its stand-in for the web
// address; each reader gets it back as it was typed, whatever the reader's language.
const std::string Markup = "{{あ|b|c}}";
const std::string Address = "sandbox://pages/notice";

class PlayersWordsTest : public EngineTest {
protected:
    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount, "ja"};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount, "en"};
};

TEST_F(PlayersWordsTest, ABoardCommentIsReadAsTypedInEveryLanguage)
{
    ::bbs::BbsClient board(ann.Invoker());
    const std::string thread = ann.Send(board.GetMyBbs({}))->thread_infos(0).thread_id();
    ::bbs::WriteCommentParam write;
    write.set_thread_id(thread);
    const std::string slots = "{{{x|y|z}}} " + Address + " {{" + Address + "|a|b}}";
    for (const std::string& typed : {Markup, Address, slots}) {
        write.set_comment(typed);
        ann.Send(board.WriteComment(write));
        ::bbs::ThreadRequestParam page;
        page.set_thread_id(thread);
        page.mutable_list_param()->set_limit(1);
        page.set_order(::common_enum::DESCENDING);
        for (SecondPlayer* reader : {&ann, &ben})
            EXPECT_EQ(
                reader->Send(::bbs::BbsClient(reader->Invoker()).GetThreadComments(page))->comment_infos(0).message(),
                typed);
    }
}

TEST_F(PlayersWordsTest, AShopsTextsAndAPlayersProfileAreReadAsTyped)
{
    ::myshop::UpsertShopInfoParam texts;
    texts.set_shop_name(Address);
    texts.set_welcome_messge(Markup);
    texts.set_thank_you_message(Markup);
    ann.Send(::myshop::MyShopClient(ann.Invoker()).UpsertShopInfo(texts));
    ::myshop::MyShopInfoParam which;
    which.set_mycode(ann.Mycode());
    const auto shop = ben.Send(::myshop::MyShopClient(ben.Invoker()).MyShopInfo(which));
    EXPECT_EQ(shop->shop_name(), Address);
    EXPECT_EQ(shop->welcome_message(), Markup);
    EXPECT_EQ(shop->thank_you_message(), Markup);

    ::profile::ProfileEditRequest edit;
    edit.set_hom_name(Markup);
    edit.set_hom_comment(Address);
    ann.Send(::profile::ProfileClient(ann.Invoker()).Edit(edit));
    ::common::MycodeRequest other;
    other.set_mycode(ann.Mycode());
    const auto profile = ben.Send(::profile::ProfileClient(ben.Invoker()).GetInfo(other));
    EXPECT_EQ(profile->hom_info().name(), Markup);
    EXPECT_EQ(profile->hom_info().comment(), Address);
}

// The characters in which the server keeps the marks of what players typed are refused wherever a player writes them,
// with a status of their own, and nothing is kept: no reader would get them back as typed.
TEST_F(PlayersWordsTest, ATextHoldingTheServersOwnMarkCharactersIsRefused)
{
    for (const char* mark : {"\uFDD0", "\uFDD1", "\uFDD2", "\uFDD3"}) {
        SCOPED_TRACE(mark);
        ::profile::ProfileEditRequest edit;
        edit.set_hom_name(std::string("a") + mark);
        EXPECT_EQ(ann.RefusalOf(::profile::ProfileClient(ann.Invoker()).Edit(edit)), "UnusableCharacter");
        ::myshop::UpsertShopInfoParam texts;
        texts.set_welcome_messge(std::string(mark) + Markup);
        EXPECT_EQ(ann.RefusalOf(::myshop::MyShopClient(ann.Invoker()).UpsertShopInfo(texts)), "UnusableCharacter");
        ::bbs::WriteCommentParam write;
        write.set_thread_id(ann.Send(::bbs::BbsClient(ann.Invoker()).GetMyBbs({}))->thread_infos(0).thread_id());
        write.set_comment(std::string("hi ") + mark);
        EXPECT_EQ(ann.RefusalOf(::bbs::BbsClient(ann.Invoker()).WriteComment(write)), "UnusableCharacter");
    }
    EXPECT_EQ(ann.State<stored::Profile>().hom_name().find("\xEF\xB7"), std::string::npos);
    ::common::MycodeRequest other;
    other.set_mycode(ann.Mycode());
    EXPECT_EQ(ben.Send(::profile::ProfileClient(ben.Invoker()).GetInfo(other))->hom_info().name().find('\xEF'),
              std::string::npos)
        << "no replacement character was kept either";
}

// A name is set into the server's own texts, such as the gifts of a shop's sale, as words: it shows as typed in the
// game's markup, and neither its tags, its "{0}" nor its bars and braces are read as the server's or the game's.
TEST_F(PlayersWordsTest, ANameInTheGiftsOfASaleShowsAsTypedInTheGamesMarkup)
{
    static constexpr const char* Undershirt = "1001-1-022-F";
    ann.Hold(Undershirt, 1);
    ben.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(2000); });
    ::profile::ProfileEditRequest edit;
    edit.set_hom_name("<b>A{0}|}}{");
    ann.Send(::profile::ProfileClient(ann.Invoker()).Edit(edit));

    ::myshop::UpsertProductParam listing;
    auto& product = *listing.add_products();
    product.set_item_id(Undershirt);
    product.set_price(300);
    product.set_qty(1);
    ann.Send(::myshop::MyShopClient(ann.Invoker()).UpsertProduct(listing));
    ::myshop::MyShopInfoParam which;
    which.set_mycode(ann.Mycode());
    const auto shop = ben.Send(::myshop::MyShopClient(ben.Invoker()).MyShopInfo(which));
    EXPECT_EQ(shop->shop_name(), "<b>A{0}|}}{'s shop");
    ::myshop::BuyItemParam buy;
    buy.set_mycode(ann.Mycode());
    buy.set_product_idx(shop->product_list(0).product_idx());
    buy.set_item_id(Undershirt);
    buy.set_price(300);
    ben.Send(::myshop::MyShopClient(ben.Invoker()).BuyItem(buy));

    const std::string asMarkup = "<lt>b>A<lbrace>0<rbrace>|<rbrace><rbrace><lbrace>";
    for (auto [reader, item, suffix] : {std::tuple{&ben, Undershirt, "'s shop"}, {&ann, "9100-0-001-CU", "のお店"}}) {
        const auto box = reader->Send(::giftbox::GiftboxClient(reader->Invoker()).List({}));
        const auto gift = std::ranges::find(box->giftboxes(), std::string(item), &::giftbox::GiftboxItem::item_id);
        ASSERT_NE(gift, box->giftboxes().end()) << item;
        EXPECT_EQ(gift->text(), asMarkup + suffix);
    }
}

// The server's own texts still speak the reader's language around what a player wrote.
TEST(PlayersWordsTexts, OnlyTheServersOwnTextIsReadForTheReader)
{
    const std::string kept = Sandbox::KeptAsTyped("{{あ|a|阿}} sandbox://x");
    EXPECT_EQ(Sandbox::ForReader(kept, "en", "http://w/"), "{{あ|a|阿}} sandbox://x");
    EXPECT_EQ(Sandbox::ForReader(kept + "{{の|'s|的}} sandbox://y", "en", "http://w/"),
              "{{あ|a|阿}} sandbox://x's http://w/y");
    EXPECT_EQ(Sandbox::ForReader(Sandbox::KeptAsTyped("{{{{"), "ja", ""), "{{{{");
    // Words set inside a text of the server's stay words; a name of the sample world keeps its languages.
    for (const std::string words : {"a|b}}{", "{{x|y|z}}", "sandbox://q"}) {
        const std::string kept = Sandbox::KeptAsTyped(words);
        EXPECT_EQ(Sandbox::ForReader("{{" + Sandbox::Embedded(kept) + "の|" + Sandbox::Embedded(kept) + "'s|的}}", "en",
                                     "http://w/"),
                  words + "'s");
    }
    EXPECT_EQ(Sandbox::ForReader(Sandbox::Embedded("{{ミミ|Mimi|咪咪}}") + "{{の|'s|的}}", "en", ""), "Mimi's");
    EXPECT_EQ(Sandbox::ForReader(Sandbox::EmbeddedInMarkup("{{ミミ|<b>Mimi</b>|咪咪}}<i>"), "en", ""),
              "<b>Mimi</b><lt>i>");
}

// A text with places takes its arguments in each language, and a player's words among them are not read again.
TEST(PlayersWordsTexts, AFilledInTextKeepsItsMarkupAndThePlayersWords)
{
    const std::string name = Sandbox::Embedded(Sandbox::KeptAsTyped("{0}{{a|b|c}}"));
    const std::string text = Sandbox::FillIn("{{{0}件|{0} of {1}|{0}份}}", {"5", name});
    EXPECT_EQ(Sandbox::ForReader(text, "en", ""), "5 of {0}{{a|b|c}}");
    EXPECT_EQ(Sandbox::ForReader(text, "ja", ""), "5件");
    EXPECT_EQ(Sandbox::FillIn("{2} {x} {", {"a"}), "{2} {x} {") << "a place without its argument stays";
}

} // namespace
} // namespace Verant::Pomlet
