#include "bbs/bbs.client.h"
#include "myshop/myshop.client.h"
#include "profile/profile.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Texts.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <string>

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
    for (const std::string& typed : {Markup, Address, "{{{x|y|z}}} " + Address + " {{" + Address + "|a|b}}"}) {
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
    texts.set_thank_you_message("\uFDD0" + Markup);
    ann.Send(::myshop::MyShopClient(ann.Invoker()).UpsertShopInfo(texts));
    ::myshop::MyShopInfoParam which;
    which.set_mycode(ann.Mycode());
    const auto shop = ben.Send(::myshop::MyShopClient(ben.Invoker()).MyShopInfo(which));
    EXPECT_EQ(shop->shop_name(), Address);
    EXPECT_EQ(shop->welcome_message(), Markup);
    EXPECT_EQ(shop->thank_you_message(), "\uFFFD" + Markup) << "a noncharacter never passes for the server's";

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

// The server's own texts still speak the reader's language around what a player wrote.
TEST(PlayersWordsTexts, OnlyTheServersOwnTextIsReadForTheReader)
{
    const std::string kept = Sandbox::KeptAsTyped("{{あ|a|阿}} sandbox://x");
    EXPECT_EQ(Sandbox::ForReader(kept, "en", "http://w/"), "{{あ|a|阿}} sandbox://x");
    EXPECT_EQ(Sandbox::ForReader(kept + "{{の|'s|的}} sandbox://y", "en", "http://w/"),
              "{{あ|a|阿}} sandbox://x's http://w/y");
    EXPECT_EQ(Sandbox::ForReader(Sandbox::KeptAsTyped("{{{{"), "ja", ""), "{{{{");
}

} // namespace
} // namespace Verant::Pomlet
