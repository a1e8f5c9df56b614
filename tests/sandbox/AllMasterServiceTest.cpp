#include "master/all_master.client.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignedInTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Verant::Pomlet {
namespace {

class AllMasterServiceTest : public SignedInTest {
protected:
    /// The bulk answer's names of the tricks, asked for in a language with the version held.
    ::master::GetMstZodovodiExplanListReply Explanations(const std::string& language, const std::string& held = {})
    {
        ::master::MasterParam request;
        request.mutable_mst_zodovodi_explan_req()->set_lang_code(language);
        request.mutable_mst_zodovodi_explan_req()->set_client_hash_string(held);
        return Reply(::master::AllMasterClient(invoker).GetAllMasterData(request))->mst_zodovodi_explan_rply();
    }

    static std::string Greeting(const ::master::GetMstZodovodiExplanListReply& table)
    {
        for (const auto& row : table.mst_zodovodi_explan_list())
            if (row.mst_zodovodi_explan_id() == "spell-001")
                return row.crude_name();
        return "none";
    }
};

// The game asks for the tricks' words in the language it shows, which may not be the one the account last told the
// server: a language change whose call failed still reads in the new language.
TEST_F(AllMasterServiceTest, TheTricksWordsComeInTheLanguageTheRequestNames)
{
    sandbox.EditPlayer([](Sandbox::Player player) { player.Account().set_lang("ja"); });
    const auto english = Explanations("en");
    EXPECT_EQ(Greeting(english), "Greeting");
    ASSERT_FALSE(english.server_hash_string().empty());
    EXPECT_EQ(Explanations("en", english.server_hash_string()).mst_zodovodi_explan_list_size(), 0)
        << "the version held is kept";

    const auto chinese = Explanations("zh-TW", english.server_hash_string());
    EXPECT_EQ(Greeting(chinese), "打招呼") << "another language is another version";
    EXPECT_NE(chinese.server_hash_string(), english.server_hash_string());
    EXPECT_EQ(Greeting(Explanations("fr")), "あいさつ") << "a code the game does not speak takes the account's";
}

} // namespace
} // namespace Verant::Pomlet
