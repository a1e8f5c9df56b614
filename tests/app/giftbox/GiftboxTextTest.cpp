#include "support/EngineTest.h"

#include "app/giftbox/GiftboxText.h"

using namespace Verant::Pomlet;

namespace {

using GiftboxNames = Engine::EngineTest;

::giftbox::GiftboxItem FromPlayer(std::string nickname)
{
    ::giftbox::GiftboxItem gift;
    gift.set_is_user_present(true);
    gift.set_nickname(std::move(nickname));
    return gift;
}

// Names are counted in UTF-16 units, a character outside the basic plane as two, and cut between characters, so
// that such a character is never split in two, and a flag, a joined emoji or a letter with its mark that the cut
// would split is left out whole.
TEST_F(GiftboxNames, ALongNameIsCutBetweenCharacters)
{
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"ミミミミミミミミミミミミ", "ミミミミミミミミミミミミ"},    // 12: whole
        {"ミミミミミミミミミミミミミ", "ミミミミミミミミミミミ..."}, // 13: 11 and the dots
        {"𠮷𠮷𠮷𠮷𠮷𠮷", "𠮷𠮷𠮷𠮷𠮷𠮷"},                            // 6 of two units each: 12, whole
        {"𠮷𠮷𠮷𠮷𠮷𠮷𠮷", "𠮷𠮷𠮷𠮷𠮷..."},                         // 14: the eleventh unit is half of the sixth
        {"abcdefghi😀😀😀", "abcdefghi😀..."},                       // the cut falls after a whole emoji
        {"abcdefghij😀😀😀", "abcdefghij..."},                       // and before one it would split
        {"abcdefghij👍🏽x", "abcdefghij..."},
        {"abcdefghij🇯🇵x", "abcdefghij..."},
        {"abcdefghi👨\u200D👩\u200D👧", "abcdefghi..."},
        {"abcdefghije\u0301x", "abcdefghij..."},
        {"NEW ZIVEVO SHOP", "NEW ZIVEVO SHOP"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(GiftboxText::Name(FromPlayer(name), false), shown) << name;
}

// A waiting gift of the game's own shows its title, cut as a name is in any language; one that carries tags is
// shown whole, as a cut could break a tag. Once taken, it goes by the name its record gives, as every gift there does.
TEST_F(GiftboxNames, AGiftOfTheGameShowsItsTitle)
{
    ::giftbox::GiftboxItem gift;
    gift.set_title("<color=red>とくべつなおしらせのプレゼント</color>");
    EXPECT_EQ(GiftboxText::Name(gift, true), gift.title());
    gift.set_title("とくべつなおしらせのプレゼント");
    EXPECT_EQ(GiftboxText::Name(gift, true), "とくべつなおしらせのプ...");
    gift.set_title("Bought in a shop");
    EXPECT_EQ(GiftboxText::Name(gift, true), "Bought in a...");
    gift.set_title("ログインボーナス");
    EXPECT_EQ(GiftboxText::Name(gift, true), "ログインボーナス");
    EXPECT_FALSE(GiftboxText::ShowsTitle(gift, false)) << "a history names a gift by its record's name";
    EXPECT_EQ(GiftboxText::Name(gift, false), "");
    gift.set_nickname("ログインボーナスのおくりもの");
    EXPECT_EQ(GiftboxText::Name(gift, false), "ログインボーナスのおく...");
}

} // namespace
