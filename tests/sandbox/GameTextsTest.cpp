#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "sandbox/frame/Options.h"
#include "support/Kana.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// Every text the player reads, from the game's tables, the sample world's data and its web pages, in the three
// languages, so that one thing keeps one name throughout.
namespace {

namespace fs = std::filesystem;

struct Text {
    std::string where, japanese, english, chinese;
};

std::vector<fs::path> FilesUnder(const fs::path& root, const std::string& extension)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(root))
        if (file.is_regular_file() && file.path().extension() == extension)
            files.push_back(file.path());
    return files;
}

std::vector<Text> TableRows()
{
    std::vector<Text> rows;
    for (const fs::path& table : FilesUnder(Engine::Resources::ContentFolder() / "strings", ".tsv")) {
        int line = 0;
        for (const std::string& row : Engine::Split(Engine::Files::Read(table), "\n")) {
            ++line;
            const std::vector<std::string> cells = Engine::Split(row, "\t");
            if (row.starts_with('#') || cells.size() != 3)
                continue;
            rows.push_back({table.filename().string() + ":" + std::to_string(line), cells[0], cells[1], cells[2]});
        }
    }
    return rows;
}

/// The world's texts written "{{日本語|English|繁體中文}}", and each line of its Chinese pages beside the same line
/// of the English page (they are written line for line).
std::vector<Text> WorldTexts()
{
    std::vector<Text> texts;
    const fs::path world = Sandbox::DefaultWorldFolder();
    const std::regex threeLanguages(R"(\{\{([^|}]*)\|([^|}]*)\|([^}]*)\}\})");
    for (const fs::path& file : FilesUnder(world, ".txtpb")) {
        const std::string content = Engine::Files::Read(file);
        for (auto match = std::sregex_iterator(content.begin(), content.end(), threeLanguages);
             match != std::sregex_iterator(); ++match)
            texts.push_back({fs::relative(file, world).string(), (*match)[1], (*match)[2], (*match)[3]});
    }
    for (const fs::path& page : FilesUnder(world / "pages" / "zh-TW", ".html")) {
        const auto chinese = Engine::Split(Engine::Files::Read(page), "\n");
        const auto english = Engine::Split(Engine::Files::Read(world / "pages" / "en" / page.filename()), "\n");
        EXPECT_EQ(chinese.size(), english.size()) << page.filename() << " is not written line for line";
        for (std::size_t line = 0; line < std::min(chinese.size(), english.size()); ++line)
            texts.push_back({"pages/" + page.filename().string() + ":" + std::to_string(line + 1), "", english[line],
                             chinese[line]});
    }
    return texts;
}

std::vector<Text> AllTexts()
{
    std::vector<Text> texts = TableRows();
    for (Text& text : WorldTexts())
        texts.push_back(std::move(text));
    return texts;
}

/// The places that a caller fills, such as "{0}" and "{name}", in order of their names.
std::multiset<std::string> PlacesOf(const std::string& text)
{
    static const std::regex place(R"(\{[^{}]*\})");
    std::multiset<std::string> places;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), place); match != std::sregex_iterator(); ++match)
        places.insert(match->str());
    return places;
}

/// A text's lines as the player reads them: its written breaks, in either form, part them and its tags are dropped.
std::vector<std::string> ShownLines(const std::string& text)
{
    static const std::regex lineBreak(R"(\\n|<br>)", std::regex::icase);
    static const std::regex tag("<[^>]*>");
    return Engine::Split(std::regex_replace(std::regex_replace(text, lineBreak, "\n"), tag, ""), "\n");
}

} // namespace

// The English and the Chinese of a text are written in their own scripts, with no kana left from the Japanese they
// were written from, and both have the same places to fill, so that nothing the game fills in is lost or shown raw.
TEST(GameTexts, TranslationsHaveNoKanaAndTheSamePlacesToFill)
{
    for (const Text& text : AllTexts()) {
        for (const std::string* translation : {&text.english, &text.chinese}) {
            for (std::size_t offset = 0; offset < translation->size();) {
                const char32_t letter = Engine::NextCodePoint(*translation, offset);
                EXPECT_FALSE(Engine::IsKana(letter)) << text.where << ": " << *translation;
            }
        }
        EXPECT_EQ(PlacesOf(text.chinese), PlacesOf(text.english)) << text.where << ": " << text.chinese;
    }
}

// Chinese has no spaces, so where a text breaks its lines itself, the break must fall between words: no line may begin
// with a mark that closes the line before it, or with a particle that belongs to the word ahead of it.
TEST(GameTexts, NoWrittenChineseLineBeginsWithWhatBelongsToTheLineBefore)
{
    static const std::u32string BelongsBefore = U"，。、！？：；）」』》〉…的了";
    for (const Text& text : AllTexts()) {
        const std::vector<std::string> lines = ShownLines(text.chinese);
        for (std::size_t line = 1; line < lines.size(); ++line) {
            const std::u32string letters = Engine::ToUtf32(lines[line]);
            EXPECT_TRUE(letters.empty() || BelongsBefore.find(letters.front()) == std::u32string::npos)
                << text.where << ": " << text.chinese;
        }
    }
}

// The creatures are 波姆雷特 as in the game's name; 波姆 alone stays for what English also calls a pom: the pom tree,
// its fruit and the species.
TEST(GameTexts, TheCreaturesHaveOneChineseName)
{
    const std::regex pomlet("pomlet", std::regex::icase);
    const std::regex pom(R"(\bpom\b)", std::regex::icase);
    const std::regex barePom("波姆(?!雷特)");
    for (const Text& text : AllTexts()) {
        if (std::regex_search(text.english, pomlet) && !std::regex_search(text.english, pom))
            EXPECT_FALSE(std::regex_search(text.chinese, barePom)) << text.where << ": " << text.chinese;
        if (text.japanese.find("ポムレット") != std::string::npos)
            EXPECT_NE(text.chinese.find("波姆雷特"), std::string::npos) << text.where << ": " << text.chinese;
    }
}

// A word of the game keeps its one Chinese word in every text that says it; saving is 儲存 throughout (保存 is the
// mainland's word).
TEST(GameTexts, EachWordKeepsOneChineseWord)
{
    const std::vector<std::pair<std::string, std::string>> words = {
        {"反映", "套用"},
        {"アクセサリ", "飾品"},
        {"保管ケージ", "保管籠"},
        {"保管庫", "保管庫"},
        {"ほぞんこ", "保管庫"},
        {"退会", "退出"},
        {"ゲームをやめる", "退出遊戲"},
        {"掲示板", "留言板"},
        {"けいじばん", "留言板"},
        {"木の実", "果實"},
        {"フルーツ", "果實"},
        {"トレード", "交換"},
        {"プレゼントボックス", "禮物箱"},
        {"ガチャ", "轉蛋"},
        {"飼い主登録", "飼主登錄"},
        {"とうろく", "登錄"},
        {"バイオレコード", "生態紀錄"},
        {"せいたいきろく", "生態紀錄"},
        {"ポムレットのきろく", "生態紀錄"},
        {"ポムレットの記録", "生態紀錄"},
        {"ホムと通心", "心靈相通"},
        {"通心する", "心靈相通"},
        {"通心を", "心靈相通"},
        {"通心状態", "心靈相通"},
        {"コネクトカード", "連結卡"},
        {"通心カード", "連結卡"},
        {"わざ", "特技"},
        {"とくぎ", "特技"},
        {"技", "特技"},
        {"ラディディヴィヴ", "拉迪迪維維"},
        {"ドゾドザズ", "多佐多札茲"},
    };
    for (const Text& text : AllTexts()) {
        EXPECT_EQ(text.chinese.find("保存"), std::string::npos) << text.where << ": " << text.chinese;
        // A sort order is 依… in Chinese, not the Japanese …順.
        EXPECT_FALSE(text.chinese.ends_with("順")) << text.where << ": " << text.chinese;
        for (const auto& [japanese, chinese] : words)
            if (text.japanese.find(japanese) != std::string::npos)
                EXPECT_NE(text.chinese.find(chinese), std::string::npos) << text.where << ": " << text.chinese;
    }
}

// A Japanese text in two tables is looked up once, so the two rows must not disagree on what it says; and a name in
// the sample world, such as two creatures both called ふわり, reads the same wherever it appears.
TEST(GameTexts, OneJapaneseTextIsTranslatedAlikeEverywhere)
{
    // The ground item and the park's meadow share their Japanese but are two things.
    const std::set<std::string> twoThings = {"はらっぱ"};
    for (const auto& texts : {TableRows(), WorldTexts()}) {
        std::map<std::string, Text> first;
        for (const Text& text : texts) {
            if (text.japanese.empty() || twoThings.contains(text.japanese))
                continue;
            const auto [known, added] = first.emplace(text.japanese, text);
            if (!added) {
                EXPECT_EQ(text.english, known->second.english) << text.where << " and " << known->second.where;
                EXPECT_EQ(text.chinese, known->second.chinese) << text.where << " and " << known->second.where;
            }
        }
    }
}

// The item types beside the closet's and the redecoration's own tabs, and the two words for confirming a choice: each
// pair names one thing in Japanese, so English and Chinese give it one name too.
TEST(GameTexts, TwoJapaneseWordsForOneThingHaveOneTranslation)
{
    const std::vector<std::pair<std::string, std::string>> sameThing = {
        {"ワンピ", "ワンピース"}, {"アイメイク", "め"},     {"チーク", "ほお"},   {"リップ", "くち"},
        {"アイブロウ", "まゆ"},   {"フェイス", "りんかく"}, {"ツリー", "き"},     {"手前デコ左", "手前左"},
        {"手前デコ右", "手前右"}, {"けってい", "決定"},     {"閉じる", "とじる"}, {"キャンセル", "やめる"},
    };
    std::map<std::string, Text> rows;
    for (const Text& row : TableRows())
        rows.emplace(row.japanese, row);
    for (const auto& [one, other] : sameThing) {
        ASSERT_TRUE(rows.contains(one) && rows.contains(other)) << one << " / " << other;
        EXPECT_EQ(rows[one].english, rows[other].english) << one << " / " << other;
        EXPECT_EQ(rows[one].chinese, rows[other].chinese) << one << " / " << other;
    }
}
