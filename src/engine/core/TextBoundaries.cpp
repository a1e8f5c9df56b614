#include "engine/core/TextBoundaries.h"

#include "engine/core/Unicode.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

void Check(UErrorCode status)
{
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Text segmentation failed: ") + u_errorName(status));
}

icu::LocalUBreakIteratorPointer OpenIterator(UBreakIteratorType type, const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUBreakIteratorPointer iterator(ubrk_open(type, locale, nullptr, 0, &status));
    Check(status);
    return iterator;
}

UBreakIterator* IteratorFor(BoundaryKind kind)
{
    if (kind == BoundaryKind::Grapheme) {
        thread_local const auto graphemes = OpenIterator(UBRK_CHARACTER, "");
        return graphemes.getAlias();
    }
    thread_local const auto lines = OpenIterator(UBRK_LINE, "ja@lb=strict");
    return lines.getAlias();
}

/// Points the iterator at the text, which must outlive the iteration.
icu::LocalUTextPointer Attach(UBreakIterator* iterator, std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUTextPointer source(utext_openUTF8(nullptr, text.data(), std::ssize(text), &status));
    ubrk_setUText(iterator, source.getAlias(), &status);
    Check(status);
    return source;
}

/// Whether the text holds a character of three bytes or more, as every Han character and kana is.
bool MayHoldCjk(std::string_view text)
{
    return std::ranges::any_of(text, [](char byte) { return static_cast<unsigned char>(byte) >= 0xE0; });
}

bool IsHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           c == 0x3005; // 々 repeats the character before it.
}

bool IsHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x309F;
}

bool IsKatakana(char32_t c)
{
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; // ー lengthens the sound before it.
}

/// Whether the range holds exactly one code point, which it gives.
bool IsOneLetter(std::string_view text, std::size_t first, std::size_t end, char32_t& letter)
{
    std::size_t next = first;
    letter = NextCodePoint(text, next);
    return next == end;
}

/// The one-letter particles that end a phrase and so stay words apart from the kana around them.
bool IsParticle(char32_t c)
{
    return std::u32string_view(U"のがをにへとでもはや").find(c) != std::u32string_view::npos;
}

bool IsHonorificPrefix(char32_t c)
{
    return c == U'お' || c == U'ご';
}

/// The words of a text: their boundaries in rising order, from 0 to the text's size, and the starts of the runs of
/// single kana among them, in rising order too.
struct Words {
    std::vector<std::size_t> boundaries;
    std::vector<std::size_t> unknown;
};

/// The words that ICU's dictionary finds, where a run of single kana of one script, which is how it gives a stretch
/// that it knows no word for, counts as one word.
Words FindWords(std::string_view text)
{
    thread_local const auto dictionary = OpenIterator(UBRK_WORD, "ja");
    UBreakIterator* iterator = dictionary.getAlias();
    const auto source = Attach(iterator, text);
    Words words{.boundaries = {0}, .unknown = {}};
    std::vector<std::size_t>& boundaries = words.boundaries;
    // The script of the single kana before the boundary, if it may run on into the next, and how many are in the run.
    enum class Single { None, Hiragana, Katakana } before = Single::None;
    std::size_t run = 0;
    for (int first = ubrk_first(iterator), end = ubrk_next(iterator); end != UBRK_DONE;
         first = end, end = ubrk_next(iterator)) {
        char32_t letter = 0;
        Single single = Single::None;
        if (IsOneLetter(text, static_cast<std::size_t>(first), static_cast<std::size_t>(end), letter)) {
            if (IsHiragana(letter) && !IsParticle(letter))
                single = Single::Hiragana;
            else if (IsKatakana(letter))
                single = Single::Katakana;
        }
        if (single == Single::None || single != before) {
            boundaries.push_back(static_cast<std::size_t>(first));
            run = 0;
        }
        if (single != Single::None && ++run == 2)
            words.unknown.push_back(boundaries.back());
        before = single;
    }
    boundaries.push_back(text.size());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
    return words;
}

/// The boundaries of the phrases of the line breaker's phrase mode, in rising order. A phrase that ends in a prefix
/// before a Han character gives the prefix to the next one: マイショップでのお|買い物 is マイショップでの|お買い物.
/// `words` are the text's word boundaries.
std::vector<std::size_t> FindPhraseBoundaries(std::string_view text, const std::vector<std::size_t>& words)
{
    constexpr std::size_t KanaBytes = 3;
    thread_local const auto phrases = OpenIterator(UBRK_LINE, "ja@lb=strict;lw=phrase");
    UBreakIterator* iterator = phrases.getAlias();
    const auto source = Attach(iterator, text);
    std::vector<std::size_t> boundaries;
    for (int offset = ubrk_first(iterator); offset != UBRK_DONE; offset = ubrk_next(iterator)) {
        auto at = static_cast<std::size_t>(offset);
        if (at >= KanaBytes && at < text.size()) {
            std::size_t next = at;
            char32_t prefix = 0;
            const bool beforeHan = IsHan(NextCodePoint(text, next));
            if (beforeHan && IsOneLetter(text, at - KanaBytes, at, prefix) && IsHonorificPrefix(prefix) &&
                std::ranges::binary_search(words, at - KanaBytes))
                at -= KanaBytes;
        }
        boundaries.push_back(at);
    }
    // A particle after a word ends its phrase, where the phrase mode may run on into a word of kana that it does not
    // know: ポムレットの|おむかえ. Particles that follow one another (での) stay together.
    const auto isParticle = [&](std::size_t word) {
        char32_t letter = 0;
        return word + 1 < words.size() && IsOneLetter(text, words[word], words[word + 1], letter) && IsParticle(letter);
    };
    for (std::size_t word = 1; word + 2 < words.size(); ++word) {
        std::size_t last = words[word - 1];
        char32_t before = 0;
        while (last < words[word])
            before = NextCodePoint(text, last);
        if (isParticle(word) && !isParticle(word + 1) && (IsHan(before) || IsKatakana(before) || isParticle(word - 1)))
            boundaries.push_back(words[word + 1]);
    }
    std::ranges::sort(boundaries);
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
    return boundaries;
}

/// The code point that ends before `end`, which is not 0.
char32_t LetterBefore(std::string_view text, std::size_t end)
{
    std::size_t at = end - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return NextCodePoint(text, at);
}

/// Whether the word from `first` to `end` ends in hiragana and more hiragana follows it, and if so whether it is a word
/// of hiragana alone, of fewer than three letters, other than a particle, before a word that is no prefix. Such a word
/// is mostly a piece of a longer one that the dictionary splits (はじ|まります, くだ|さい, くわ|しく), which a line
/// ends inside only where nothing better fits.
struct KanaJoin {
    bool betweenHiragana = false;
    bool shortWord = false;
};

KanaJoin JoinOf(std::string_view text, std::size_t first, std::size_t end)
{
    constexpr std::size_t ShortestWholeWord = 3;
    std::size_t at = end;
    const char32_t next = at < text.size() ? NextCodePoint(text, at) : 0;
    if (!IsHiragana(next))
        return {};
    const bool beforePrefix = IsHonorificPrefix(next) && at < text.size() && IsHan(NextCodePoint(text, at));
    std::size_t letters = 0;
    char32_t last = 0;
    bool allHiragana = true;
    for (at = first; at < end; ++letters) {
        last = NextCodePoint(text, at);
        allHiragana = allHiragana && IsHiragana(last);
    }
    if (!IsHiragana(last))
        return {};
    return {.betweenHiragana = true,
            .shortWord =
                allHiragana && letters < ShortestWholeWord && !(letters == 1 && IsParticle(last)) && !beforePrefix};
}

/// Whether the word that ends at `end` ends in the ま of a polite ending that goes on after it, as the dictionary reads
/// あいましょう as 合間 and しょう.
bool BeforePoliteEnding(std::string_view text, std::size_t end)
{
    if (end == 0 || LetterBefore(text, end) != U'ま')
        return false;
    const std::string_view rest = text.substr(end);
    return std::ranges::any_of(std::initializer_list<std::string_view>{"しょう", "した", "せん", "して", "す"},
                               [&](std::string_view ending) { return rest.starts_with(ending); });
}

/// Whether a name ends at `end` and an honorific after it goes on with it, as ミミ|さんへ is ミミさんへ: one that a
/// particle, a mark or the text's end follows, after a letter other than hiragana (but not さんぽ, a word of its own).
bool BeforeHonorific(std::string_view text, std::size_t end)
{
    if (end == 0 || IsHiragana(LetterBefore(text, end)))
        return false;
    const std::string_view rest = text.substr(end);
    for (const std::string_view honorific : {"さん", "ちゃん", "くん", "さま"}) {
        if (!rest.starts_with(honorific))
            continue;
        std::size_t after = end + honorific.size();
        if (after >= text.size())
            return true;
        const char32_t next = NextCodePoint(text, after);
        return IsParticle(next) || !(IsHiragana(next) || IsKatakana(next) || IsHan(next));
    }
    return false;
}

/// Whether a phrase that the phrase mode ends with the word from `first` to `end` really ends there. Between two
/// hiragana it may end a phrase inside a word that the dictionary splits (イベントが|はじ|まります): there only a
/// particle or a word of three letters or more ends one (ごはんを|たべる, いつも|ありがとう), and never a run of
/// kana that the dictionary knew no word for, whose word may go on (えらびましょう, not えらびま|しょう). Nor does one
/// end after a lone Han character between hiragana, which they inflect (ゆめを見|ています; but 1回|するごとに), nor
/// inside a polite ending (あいま|しょう), nor between a name and its honorific (ミミ|さん).
bool EndsPhrase(std::string_view text, std::size_t first, std::size_t end, const Words& words)
{
    if (BeforePoliteEnding(text, end) || BeforeHonorific(text, end))
        return false;
    std::size_t at = first;
    const bool loneHan =
        at < end && IsHan(NextCodePoint(text, at)) && at == end && first > 0 && IsHiragana(LetterBefore(text, first));
    if (loneHan && end < text.size() && IsHiragana(NextCodePoint(text, at)))
        return false;
    const KanaJoin join = JoinOf(text, first, end);
    return !join.betweenHiragana || (!join.shortWord && !std::ranges::binary_search(words.unknown, first));
}

/// Whether a line would start inside a command such as /join, right after its slash.
bool StartsInsideCommand(std::string_view text, std::size_t offset)
{
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return offset > 0 && offset < text.size() && text[offset - 1] == '/' && isLetter(text[offset]);
}

/// The places where a line may end and how well, by the words and phrases of the text.
std::vector<LineBreak> FindLineBreaksOfWords(std::string_view text)
{
    const std::vector<std::size_t> lines = FindBoundaries(text, BoundaryKind::Line);
    std::vector<LineBreak> breaks;
    breaks.reserve(lines.size());
    // Without Han characters or kana, a line ends only between words.
    if (!MayHoldCjk(text)) {
        for (const std::size_t offset : lines)
            breaks.push_back({offset, StartsInsideCommand(text, offset) ? LineBreakQuality::InsideWord
                                                                        : LineBreakQuality::BetweenPhrases});
        return breaks;
    }
    const Words found = FindWords(text);
    const std::vector<std::size_t>& words = found.boundaries;
    const std::vector<std::size_t> phrases = FindPhraseBoundaries(text, words);
    for (const std::size_t offset : lines) {
        LineBreakQuality quality = LineBreakQuality::InsideWord;
        if (const auto word = std::ranges::lower_bound(words, offset); word != words.end() && *word == offset) {
            const bool phrase = std::ranges::binary_search(phrases, offset) &&
                                (word == words.begin() || EndsPhrase(text, *std::prev(word), offset, found));
            const bool piece = word != words.begin() && JoinOf(text, *std::prev(word), offset).shortWord;
            quality = phrase   ? LineBreakQuality::BetweenPhrases
                      : !piece ? LineBreakQuality::BetweenWords
                               : LineBreakQuality::InsideWord;
        }
        if (StartsInsideCommand(text, offset))
            quality = LineBreakQuality::InsideWord;
        breaks.push_back({offset, quality});
    }
    return breaks;
}

} // namespace

std::vector<std::size_t> FindBoundaries(std::string_view text, BoundaryKind kind)
{
    if (text.empty())
        return {0};

    UBreakIterator* iterator = IteratorFor(kind);
    const auto source = Attach(iterator, text);
    std::vector<std::size_t> boundaries;
    for (int offset = ubrk_first(iterator); offset != UBRK_DONE; offset = ubrk_next(iterator))
        boundaries.push_back(static_cast<std::size_t>(offset));
    return boundaries;
}

std::vector<LineBreak> FindLineBreaks(std::string_view text)
{
    std::vector<LineBreak> breaks = FindLineBreaksOfWords(text);
    // A range such as 2025.01.01(wed)~2025.06.01(sun) may end a line after its tilde, as between two words.
    for (const std::string_view tilde : {"~", "\u301C", "\uFF5E"}) {
        for (std::size_t at = text.find(tilde); at != std::string_view::npos; at = text.find(tilde, at + 1)) {
            const std::size_t offset = at + tilde.size();
            if (offset >= text.size())
                continue;
            const auto place = std::ranges::lower_bound(breaks, offset, {}, &LineBreak::offset);
            if (place == breaks.end() || place->offset != offset)
                breaks.insert(place, {offset, LineBreakQuality::BetweenWords});
            else
                place->quality = std::max(place->quality, LineBreakQuality::BetweenWords);
        }
    }
    return breaks;
}

std::vector<std::size_t> FindWholePieces(std::string_view text, WholePieceLimits limits)
{
    const std::vector<LineBreak> breaks = FindLineBreaks(text);
    std::vector<std::size_t> pieces{0};
    // Calls `piece` for each stretch between the breaks `first` and `last` that a break of `quality` or better ends.
    const auto eachPiece = [&](std::size_t first, std::size_t last, LineBreakQuality quality, const auto& piece) {
        for (std::size_t from = first, to = first + 1; to <= last; ++to) {
            if (to == last || breaks[to].quality >= quality) {
                piece(from, to);
                from = to;
            }
        }
    };
    const auto addWord = [&](std::size_t first, std::size_t last) {
        if (last - first <= limits.word)
            pieces.push_back(breaks[last].offset);
        else
            eachPiece(first, last, LineBreakQuality::InsideWord,
                      [&](std::size_t, std::size_t to) { pieces.push_back(breaks[to].offset); });
    };
    const auto addPhrase = [&](std::size_t first, std::size_t last) {
        if (last - first <= limits.phrase)
            pieces.push_back(breaks[last].offset);
        else
            eachPiece(first, last, LineBreakQuality::BetweenWords, addWord);
    };
    if (breaks.size() > 1)
        eachPiece(0, breaks.size() - 1, LineBreakQuality::BetweenPhrases, addPhrase);
    return pieces;
}

} // namespace Engine
