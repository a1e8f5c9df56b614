#include "app/localization/LocalizeManager.h"

#include "engine/core/Unicode.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_set>

// Whether a text that a player wrote is in another language than the reader's: the characters are counted by script.
namespace Verant::Pomlet {

namespace {

/// The characters made in Japan. Not translated: these tables are data, never shown.
constexpr std::string_view StrKokuji =
    "〆乄俣俤俥働㓇凧凩凪匁匂叺呎哘喰噸噺囎圦圷圸垈垰垳埖﨏塀塰墹壗婲嬶屶岼岾峅峠嵙嵶"
    "幉弖彅辷込辻迚﨤逧遖怺扖扨挘掵搾杁杢杣杤杦枠枡枬柾栂栃桛桝梺梻椛椙椚椡椣椥椨楾楿"
    "榀榁榊槝樮樰樫橲橳橸櫤欟毟毮溂澚濹炻熕燵琓瓧瓩瓰瓱瓲瓸甅畑畠畩癪硲硴穝竍竏竓竕竡"
    "竰笂笹笽簓簗簱籏籡籵籾粁粂粍粏粨粫粭糀糎糘䋆綛縅縨繧纃纐聢脵腺膤膵艝艠苆荢䓔萙萢"
    "蒅蓙蓜薭蘰蚫﨡蛯螧蟎蟐䗳蟵袰裃裄褄褜襅襷誮諚躮躵躾軅軈轌酛釻鈨銯鋲錵錺錻鎹鎺鏱鑓"
    "閊閖雫靍靎靏鞆鞐颪饂駲魞魸魹鮇鮖鮗鮟鮱鮲鮴鯎鯏鯐鯑鯒鯰鯱鯲鯳鰙鰘鰚鰡鰯鰰鱇鱈鱚鱛"
    "鱜鱩鱪鱫鱰鳰鴫鵆鵇鵈鵤鵥鶍鶎鶫麿";

/// The simplified forms outside the main block of ideographs; those inside it count as Chinese anyway.
constexpr std::string_view StrkSimplified =
    "㐷㐹㐽㑇㑈㑔㑩㑺㓥㔉㖊㖞㘎㚯㛀㛟㛠㛣㛤㛿㝦㟆㟜㟥㡎㤖㤘㤭㤽㥪㦈㧏㧐㧑㧛㧟㧰㨫㭎㭏"
    "㭣㭤㭴㮠㱩㱮㲿㳔㳕㳠㳡㳢㳽㴋㶉㶶㶽㷪㺍㻅㻏㻘㻪㾡䀥䁖䂵䃅䅉䅟䅪䇚䇲䉤䌶䌷䌸䌹䌺䌻"
    "䌼䌽䌾䌿䍀䍁䎬䏝䐪䓓䓕䓖䖼䗖䘛䘞䙊䙌䙓䛓䜣䜤䜥䜧䜩䝙䞌䞍䞎䞐䟢䢀䢁䢂䥺䥽䥾䥿䦀䦁"
    "䦂䦃䦅䦆䦶䦷䩄䭪䯃䯄䯅䲝䲞䲟䲠䲡䲢䲣䲤䴓䴔䴕䴖䴗䴘䴙䶮";

/// The kanji of the two levels of the Japanese standard character set, rows 16 to 83.
constexpr int FirstKanjiRow = 16;
constexpr int LastKanjiRow = 83;
constexpr int CellsPerRow = 94;
constexpr unsigned char EucOffset = 0xA0;

constexpr char32_t FirstIdeograph = 0x4E00;
constexpr char32_t LastIdeograph = 0x9FFF;
constexpr char32_t LastBasicPlane = 0xFFFF;

enum Script { Latin, Chinese, Japanese, Other, ScriptCount };

/// The language of each script, as `CurrentLang` names it. Other scripts are no interface language.
constexpr std::array<std::string_view, ScriptCount> ResultLang{"en", "zh-TW", "ja", ""};

using CharacterSet = std::unordered_set<char32_t>;

CharacterSet SetOf(std::string_view characters)
{
    const std::u32string codePoints = ToUtf32(characters);
    return {codePoints.begin(), codePoints.end()};
}

CharacterSet JapaneseKanji()
{
    std::string cells;
    for (int row = FirstKanjiRow; row <= LastKanjiRow; ++row) {
        for (int cell = 1; cell <= CellsPerRow; ++cell) {
            cells += static_cast<char>(EucOffset + row);
            cells += static_cast<char>(EucOffset + cell);
        }
    }
    CharacterSet kanji;
    for (const char32_t letter : ToUtf32(DecodeLegacy(cells, "EUC-JP"))) {
        if (letter >= FirstIdeograph && letter <= LastIdeograph)
            kanji.insert(letter);
    }
    return kanji;
}

struct Tables {
    CharacterSet kokuji = SetOf(StrKokuji);
    CharacterSet simplified = SetOf(StrkSimplified);
    CharacterSet StrJapaneseKanji = JapaneseKanji();
};

const Tables& ScriptTables()
{
    static const Tables tables;
    return tables;
}

/// Letters, non-spacing marks, decimal digits and connectors make words, as in the usual sense of `\w`.
bool IsWordCharacter(char32_t letter)
{
    if (letter > LastBasicPlane)
        return false; // Each half of a surrogate pair is a non-word unit.
    switch (CategoryOf(letter)) {
    case UnicodeCategory::UppercaseLetter:
    case UnicodeCategory::LowercaseLetter:
    case UnicodeCategory::TitlecaseLetter:
    case UnicodeCategory::ModifierLetter:
    case UnicodeCategory::OtherLetter:
    case UnicodeCategory::NonSpacingMark:
    case UnicodeCategory::DecimalNumber:
    case UnicodeCategory::ConnectorPunctuation:
        return true;
    default:
        return false;
    }
}

template<char32_t First, char32_t Last>
bool HoldsAnyOf(std::u32string_view element)
{
    return std::ranges::any_of(element, [](char32_t letter) { return letter >= First && letter <= Last; });
}

/// Spaces, signs, emoji and the underscore: anything that is no part of a word.
bool NoLanguage(std::u32string_view element)
{
    return std::ranges::any_of(element, [](char32_t letter) { return !IsWordCharacter(letter) || letter == U'_'; });
}

/// Digits of any script.
bool SuujiLanguage(std::u32string_view element)
{
    return std::ranges::all_of(element,
                               [](char32_t letter) { return CategoryOf(letter) == UnicodeCategory::DecimalNumber; });
}

/// Hiragana and katakana.
constexpr auto JapaneseFullWord = HoldsAnyOf<0x3040, 0x30FF>;
/// Half-width katakana and their signs.
constexpr auto HankakuKana = HoldsAnyOf<0xFF61, 0xFF9F>;
constexpr auto Kanji = HoldsAnyOf<FirstIdeograph, LastIdeograph>;

bool IsAsciiLetter(char32_t letter)
{
    return (letter >= U'a' && letter <= U'z') || (letter >= U'A' && letter <= U'Z');
}

/// The text without its rich-text tags.
std::u32string WithoutTags(std::u32string text)
{
    for (std::size_t open = text.find(U'<'); open != std::u32string::npos; open = text.find(U'<', open)) {
        const std::size_t close = text.find(U'>', open);
        if (close == std::u32string::npos)
            break;
        text.erase(open, close - open + 1);
    }
    return text;
}

/// Adds what one text element, a character with the marks that follow it, says of the text's script.
void Count(std::u32string_view element, std::array<int, ScriptCount>& counts)
{
    const Tables& tables = ScriptTables();
    const char32_t first = element.front();
    const bool isSingle = element.size() == 1;
    if (NoLanguage(element) || SuujiLanguage(element))
        return;
    if (isSingle && IsAsciiLetter(first)) {
        counts[Latin] += 1;
    } else if (JapaneseFullWord(element) || HankakuKana(element) || (isSingle && tables.kokuji.contains(first))) {
        counts[Japanese] += 3;
    } else if ((isSingle && tables.simplified.contains(first)) || Kanji(element)) {
        if (isSingle && tables.StrJapaneseKanji.contains(first)) {
            counts[Chinese] += 1;
            counts[Japanese] += 1;
        } else {
            counts[Chinese] += 3;
        }
    } else {
        counts[Other] += 1;
    }
}

/// The text elements of a text, one after the other as they are asked for: each is a character with the combining
/// marks that follow it.
class TextElements {
public:
    class Iterator {
    public:
        using value_type = std::u32string_view;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(std::u32string_view rest) : rest(rest), length(LengthOfFirst(rest)) {}

        std::u32string_view operator*() const { return rest.substr(0, length); }
        Iterator& operator++()
        {
            rest.remove_prefix(length);
            length = LengthOfFirst(rest);
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return rest.empty(); }

    private:
        static std::size_t LengthOfFirst(std::u32string_view text)
        {
            std::size_t end = text.empty() ? 0 : 1;
            while (end < text.size() && IsMark(text[end]))
                ++end;
            return end;
        }

        std::u32string_view rest;
        std::size_t length = 0;
    };

    explicit TextElements(std::u32string_view source) : source(source) {}
    Iterator begin() const { return Iterator(source); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::u32string_view source;
};

TextElements GetTextElementEnumerable(std::u32string_view source)
{
    return TextElements(source);
}

/// The index of the largest count, the first of equals; -1 when all are 0.
int getMaxIdx(const std::array<int, ScriptCount>& counts)
{
    int best = 0;
    int index = -1;
    for (int script = 0; script < ScriptCount; ++script) {
        if (counts[script] > best) {
            best = counts[script];
            index = script;
        }
    }
    return index;
}

} // namespace

bool LocalizeManager::CheckTextTranslation(std::string_view text) const
{
    const std::u32string plain = WithoutTags(ToUtf32(text));
    std::array<int, ScriptCount> counts{};
    for (const std::u32string_view element : GetTextElementEnumerable(plain))
        Count(element, counts);
    const int winner = getMaxIdx(counts);
    return winner >= 0 && ResultLang[winner] != currentLang;
}

} // namespace Verant::Pomlet
