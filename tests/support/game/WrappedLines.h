#pragma once

#include "engine/core/TextBoundaries.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The letters from `offset` on, leaving out the punctuation that only closes them, as a full stop or a bracket.
inline std::size_t LettersFrom(const std::string& text, std::size_t offset)
{
    std::size_t letters = 0;
    while (offset < text.size()) {
        const Engine::UnicodeCategory category = Engine::CategoryOf(Engine::NextCodePoint(text, offset));
        const bool punctuation = category >= Engine::UnicodeCategory::ConnectorPunctuation &&
                                 category <= Engine::UnicodeCategory::OtherPunctuation;
        letters += punctuation ? 0 : 1;
    }
    return letters;
}

/// Chinese wraps between any two letters, so a text that wraps by itself must leave its last line more than one or
/// two of them: a lone "吧" under a full line reads as a slip, and it often parts a word or a name. The full stop
/// after them is no letter: "玩家。" alone is the same slip.
inline void ExpectNoWrappedLineOfOneOrTwoLetters(const Engine::Node& screen)
{
    constexpr std::size_t FewestLetters = 3;
    for (const Engine::Ref<Engine::Text>& text : screen.GetAllInChildren<Engine::Text>()) {
        const std::vector<Engine::TextLayout::Line>& lines = text->Layout().Lines();
        if (!text->GetNode().IsActiveInHierarchy() || lines.size() < 2)
            continue;
        const std::string shown = text->PlainText();
        const std::size_t first = lines.back().stops.front().offset;
        const bool wrapped = first > 0 && first <= shown.size() && shown[first - 1] != '\n';
        EXPECT_FALSE(wrapped && LettersFrom(shown, first) < FewestLetters)
            << '"' << shown << "\" leaves its last line one or two letters";
    }
}

/// English wraps between words, so a line that a text wraps onto must hold more than one word where it ends a
/// paragraph: a lone "time." under a full line reads as a slip.
inline void ExpectNoWrappedLineOfOneWord(const Engine::Node& screen)
{
    for (const Engine::Ref<Engine::Text>& text : screen.GetAllInChildren<Engine::Text>()) {
        const std::vector<Engine::TextLayout::Line>& lines = text->Layout().Lines();
        if (!text->GetNode().IsActiveInHierarchy() || lines.size() < 2)
            continue;
        const std::string shown = text->PlainText();
        for (std::size_t line = 1; line < lines.size(); ++line) {
            const std::size_t begin = lines[line].stops.front().offset;
            const std::size_t end = line + 1 < lines.size() ? lines[line + 1].stops.front().offset : shown.size();
            if (begin == 0 || begin > end || end > shown.size() || shown[begin - 1] == '\n')
                continue;
            const bool endsParagraph = end == shown.size() || shown[end - 1] == '\n';
            std::string words = shown.substr(begin, end - begin);
            while (!words.empty() && (words.back() == '\n' || words.back() == ' '))
                words.pop_back();
            // A text of one word, such as an identifier, has no word to keep the last one company.
            const bool oneWord = !words.empty() && words.find(' ') == std::string::npos &&
                                 shown.substr(0, begin).find(' ') != std::string::npos;
            EXPECT_FALSE(endsParagraph && oneWord) << '"' << shown << "\" leaves \"" << words << "\" alone on a line";
        }
    }
}

/// A text that wraps by itself starts each new line between two words, as the dictionary finds them: a line that
/// parts a word (「ポムレットのお」 over 「むかえ」) is a slip unless that word alone is wider than the line. A line
/// that the text's own break starts may start anywhere.
inline void ExpectNoWordPartedThatFitsALine(const std::vector<Engine::Ref<Engine::Text>>& texts)
{
    for (const Engine::Ref<Engine::Text>& text : texts) {
        const std::vector<Engine::TextLayout::Line>& lines = text->Layout().Lines();
        if (!text->GetNode().IsActiveInHierarchy() || lines.size() < 2)
            continue;
        const std::string shown = text->PlainText();
        const std::vector<Engine::LineBreak> breaks = Engine::FindLineBreaks(shown);
        const auto isBetweenWords = [](const Engine::LineBreak& at) {
            return at.quality != Engine::LineBreakQuality::InsideWord;
        };
        Engine::TextStyle alone = text->Style();
        alone.fontSize = text->Layout().FontSize();
        alone.minFontSize = 0;
        alone.richText = false;
        const float room = text->GetNode().Get<Engine::RectTransform>()->ContentRect().Size().x;
        for (std::size_t line = 1; line < lines.size(); ++line) {
            const std::size_t start = lines[line].stops.front().offset;
            if (start == 0 || start >= shown.size() || shown[start - 1] == '\n')
                continue;
            const auto at = std::ranges::lower_bound(breaks, start, {}, &Engine::LineBreak::offset);
            if (at == breaks.end() || at->offset != start || isBetweenWords(*at))
                continue;
            const auto wordEnd = std::find_if(at, breaks.end(), isBetweenWords);
            const auto wordStart = std::find_if(std::make_reverse_iterator(at), breaks.rend(), isBetweenWords);
            const std::size_t first = wordStart == breaks.rend() ? 0 : wordStart->offset;
            const std::size_t end = wordEnd == breaks.end() ? shown.size() : wordEnd->offset;
            const std::string word = shown.substr(first, end - first);
            EXPECT_GT(Engine::TextLayout::Measure(word, alone).x, room)
                << '"' << shown << "\" parts \"" << word << "\", which fits a line";
        }
    }
}

inline void ExpectNoWordPartedThatFitsALine(const Engine::Node& screen)
{
    ExpectNoWordPartedThatFitsALine(screen.GetAllInChildren<Engine::Text>());
}

} // namespace Verant::Pomlet
