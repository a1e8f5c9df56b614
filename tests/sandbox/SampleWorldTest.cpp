#include "sandbox/frame/SampleWorld.h"
#include "engine/core/Files.h"
#include "myisland/myisland.pb.h"
#include "sandbox/frame/Options.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/upload.pb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

/// Every match of the pattern's first group in the world's files under `folder`.
std::set<std::string> Find(const std::string& folder, const std::regex& pattern)
{
    std::set<std::string> found;
    const fs::path root = Sandbox::DefaultWorldFolder() / folder;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(root)) {
        if (!file.is_regular_file())
            continue;
        const std::string text = Engine::Files::Read(file);
        for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
             ++match)
            found.insert((*match)[1]);
    }
    return found;
}

const std::regex ItemId(R"re("(\d{1,4}-\d+-\d{3}-[A-Z]+)")re");
const std::regex SpeciesId(R"re("(\d{3}-[a-z]-\d{3})")re");

} // namespace

// An id that the masters do not know shows as nothing, or breaks a screen: every sample player holds known ones.
TEST(SampleWorld, EveryItemAndSpeciesThatPlayersHoldHasAMasterRow)
{
    const auto items = Find("masters/items", std::regex(R"re(id: "([^"]+)")re"));
    const auto species = Find("masters/pomlets", std::regex(R"re(pomlet_id: "([^"]+)")re"));
    for (const char* players : {"new-player", "neighbours"}) {
        if (!fs::exists(Sandbox::DefaultWorldFolder() / players))
            continue;
        for (const std::string& id : Find(players, ItemId))
            EXPECT_TRUE(items.contains(id)) << players << " hold " << id;
        for (const std::string& id : Find(players, SpeciesId))
            EXPECT_TRUE(species.contains(id)) << players << " hold " << id;
    }
}

// A neighbour's card tells the island and its tree; a neighbour without them shows two blank lines.
TEST(SampleWorld, EveryNeighbourNamesItsIslandAndItsTree)
{
    for (const fs::directory_entry& folder : fs::directory_iterator(Sandbox::DefaultWorldFolder() / "neighbours")) {
        const fs::path profile = folder.path() / "profile.txtpb";
        if (!fs::exists(profile))
            continue;
        const std::string text = Engine::Files::Read(profile);
        for (const char* field : {"\nisland_name: \"{{", "\ntree_item_id: \""})
            EXPECT_NE(text.find(field), std::string::npos) << folder.path().filename() << " lacks" << field;
    }
}

// A card tells how much experience the next level takes: every sample player's figure is the one that the levels
// themselves follow, and what they have is short of it.
TEST(SampleWorld, EveryPlayersLevelNeedsWhatTheLevelRuleGives)
{
    Sandbox::SampleWorld world(Sandbox::DefaultWorldFolder());
    std::vector<std::string> players{"new-player", "newcomer"};
    for (const std::string& neighbour : world.Subfolders("neighbours"))
        players.push_back("neighbours/" + neighbour);
    for (const std::string& folder : players) {
        const auto& profile =
            static_cast<const stored::Profile&>(world.Get(folder, stored::Profile::default_instance()));
        const auto& level = profile.level();
        EXPECT_EQ(level.need_exp(), Sandbox::ExpForNextLevel(level.level())) << folder << " at level " << level.level();
        EXPECT_LT(level.exp(), level.need_exp()) << folder;
    }
}

// The island's reminder of a gacha that is back leads to that theme in the shop, which must be there and on sale.
TEST(SampleWorld, EveryGachaThatTheIslandRemindsOfIsOnSale)
{
    Sandbox::SampleWorld world(Sandbox::DefaultWorldFolder());
    const auto& home = static_cast<const ::myisland::MyIslandReply&>(
        world.Get("home-screen", ::myisland::MyIslandReply::default_instance()));
    const auto& gacha =
        static_cast<const stored::GachaWorld&>(world.Get("gacha", stored::GachaWorld::default_instance()));
    const stored::GachaRecord noTickets;
    for (const auto& reminder : home.confirm_revival_gacha_list().confirm_revival_gacha_list()) {
        const auto* theme =
            Sandbox::FindRow(gacha.themes(), &stored::GachaWorld::Theme::theme_id, reminder.gacha_theme_id());
        ASSERT_NE(theme, nullptr) << "the island reminds of theme " << reminder.gacha_theme_id();
        EXPECT_TRUE(Sandbox::OnSale(*theme, noTickets, reminder.start_date()))
            << "theme " << reminder.gacha_theme_id() << " is not on sale when its reminder starts";
        EXPECT_FALSE(theme->gachas().empty()) << "theme " << reminder.gacha_theme_id() << " has nothing to draw";
    }
}

// The game shows only PNG and JPEG pictures: each picture that the world names is one, served from a file of its own
// or drawn from the drawing of the same name.
TEST(SampleWorld, EveryPictureThatTheWorldNamesIsOneTheGameCanShow)
{
    const fs::path images = Sandbox::DefaultWorldFolder() / "images";
    const auto named = Find("", std::regex(R"re(sandbox://images/([A-Za-z0-9_./-]+))re"));
    ASSERT_FALSE(named.empty());
    for (const std::string& name : named) {
        const fs::path file(name);
        EXPECT_TRUE(file.extension() == ".png" || file.extension() == ".jpg") << name << " is no PNG nor JPEG";
        EXPECT_TRUE(fs::exists(images / file) || fs::exists(images / fs::path(file).replace_extension(".svg")))
            << name << " has no picture nor drawing";
    }
}

// A player meets the neighbours and the park's characters by their names: no two share one in any language.
TEST(SampleWorld, EveryNeighbourAndCharacterHasANameOfTheirOwnInEachLanguage)
{
    const std::regex name(R"re(hom_name: "\{\{([^|]*)\|([^|]*)\|([^}]*)\}\}")re");
    std::map<std::string, std::string> owners[3];
    for (const char* folder : {"neighbours", "masters/park-islands"}) {
        for (const fs::directory_entry& file :
             fs::recursive_directory_iterator(Sandbox::DefaultWorldFolder() / folder)) {
            if (!file.is_regular_file())
                continue;
            const std::string text = Engine::Files::Read(file);
            for (auto match = std::sregex_iterator(text.begin(), text.end(), name); match != std::sregex_iterator();
                 ++match)
                for (int language = 0; language < 3; ++language) {
                    const auto [first, added] = owners[language].emplace((*match)[language + 1], file.path().string());
                    EXPECT_TRUE(added) << (*match)[language + 1] << " names someone in " << first->second << " and in "
                                       << file.path();
                }
        }
    }
    EXPECT_GT(owners[0].size(), 10U);
}

// A gift from another player shows its giver's face beside the name, as a gift that a player sends carries it: the
// sample box's gifts from neighbours carry theirs.
TEST(SampleWorld, EveryGiftFromANeighbourCarriesTheGiversPicture)
{
    Sandbox::SampleWorld world(Sandbox::DefaultWorldFolder());
    std::map<std::string, std::string> avatars;
    for (const std::string& neighbour : world.Subfolders("neighbours")) {
        const std::string folder = "neighbours/" + neighbour;
        const auto& account =
            static_cast<const stored::Account&>(world.Get(folder, stored::Account::default_instance()));
        const auto& pictures =
            static_cast<const stored::Thumbnails&>(world.Get(folder, stored::Thumbnails::default_instance()));
        avatars[account.mycode()] = pictures.avatar_url();
    }
    const auto& box = static_cast<const stored::Giftbox&>(world.Get("new-player", stored::Giftbox::default_instance()));
    int fromPlayers = 0;
    for (const auto& gift : box.gifts()) {
        if (!gift.is_user_present())
            continue;
        ++fromPlayers;
        const auto giver = avatars.find(gift.mycode());
        ASSERT_NE(giver, avatars.end()) << gift.nickname() << " is no neighbour";
        EXPECT_EQ(gift.thumb_url1(), giver->second) << "the gift of " << gift.nickname();
    }
    EXPECT_GT(fromPlayers, 0);
}

// A banner's large picture opens with its words under it, which a shop's theme and a lucky bag's shop tell for each of
// their banners; a banner without them leaves an empty panel under the picture.
TEST(SampleWorld, EveryBannerOfAThemeOrALuckyBagTellsWhatItShows)
{
    Sandbox::SampleWorld world(Sandbox::DefaultWorldFolder());
    const auto& gacha =
        static_cast<const stored::GachaWorld&>(world.Get("gacha", stored::GachaWorld::default_instance()));
    int banners = 0;
    for (const auto& theme : gacha.themes())
        for (const auto& banner : theme.banners()) {
            ++banners;
            EXPECT_FALSE(banner.description().empty()) << "theme " << theme.theme_id() << ", " << banner.image_url();
        }
    const auto& bags =
        static_cast<const stored::LuckyBagWorld&>(world.Get("lucky-bags", stored::LuckyBagWorld::default_instance()));
    for (const auto& shop : bags.shops())
        for (const auto& banner : shop.shop().banner_list()) {
            ++banners;
            EXPECT_FALSE(banner.description().empty()) << shop.shop().shop_id() << ", " << banner.image_url();
        }
    EXPECT_GT(banners, 3);
}
