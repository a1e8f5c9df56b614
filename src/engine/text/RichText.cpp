/*
 * Turns markup into plain text and a list of style spans, and escapes text so that it survives
 * that reading unchanged. The reader takes either a tag or a run of text from the front until
 * nothing is left. A tag adds a character or changes the open styles, from which a new span is
 * made at the current end of the plain text. A tag that it does not understand stays in the text
 * as written.
 */
#include "engine/text/RichText.h"

#include "engine/core/Parse.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace Engine {

namespace {

// Counted in bytes with both brackets; a '<' whose '>' comes later than this is plain text.
constexpr std::size_t LongestTag = 32;

/// Follows the tags of one text.
class MarkupReader {
public:
    RichText Read(std::string_view markup)
    {
        while (!markup.empty()) {
            const std::size_t close = markup.front() == '<' ? markup.substr(0, LongestTag).find('>') : markup.npos;
            if (close != markup.npos && Obey(ToLower(markup.substr(1, close - 1)))) {
                markup.remove_prefix(close + 1);
                continue;
            }
            // The search starts at 1, so a '<' that opened no valid tag is taken as text and each
            // round consumes something. "< 2<b>" first fails as the tag " 2<b", then gives the
            // text "< 2" and the tag "b".
            const std::string_view run = markup.substr(0, markup.find('<', 1));
            result.plain += run;
            markup.remove_prefix(run.size());
        }
        // The result is moved out, so a reader serves for one text.
        return std::move(result);
    }

private:
    // The final size is the style's font size times `factor`, plus `offset`.
    struct Size {
        float factor = 1;
        float offset = 0;
    };

    static std::string_view Unquote(std::string_view value)
    {
        // A lone quote mark is both front and back; the length check keeps `size() - 2` from
        // wrapping.
        const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        return quoted ? value.substr(1, value.size() - 2) : value;
    }

    static std::optional<Size> ParseSize(std::string_view value)
    {
        const bool percent = value.ends_with('%');
        const auto number = ParseFloat(percent ? value.substr(0, value.size() - 1) : value);
        if (!number)
            return std::nullopt;
        if (percent)
            return Size{*number / 100, 0};
        // A signed number is relative and a bare one absolute: at font size 20, "-4" gives 20 * 1
        // - 4 = 16, while "30" gives 20 * 0 + 30 = 30.
        return Size{value.starts_with('+') || value.starts_with('-') ? 1.0f : 0.0f, *number};
    }

    // A value that could not be parsed pushes nothing and makes the tag count as text.
    template<typename Value>
    static bool Open(std::vector<Value>& stack, const std::optional<Value>& value)
    {
        if (value)
            stack.push_back(*value);
        return value.has_value();
    }

    static void Close(auto& stack)
    {
        if (!stack.empty())
            stack.pop_back();
    }

    /// The character that a tag stands for, or 0 when it stands for none. The escapes keep a player's text from
    /// reading as tags here, or as the places of a pattern when it is formatted again on its way to the screen.
    static char CharacterOf(std::string_view tag)
    {
        if (tag == "br" || tag == "br/")
            return '\n';
        if (tag == "lt")
            return '<';
        if (tag == "lbrace")
            return '{';
        if (tag == "rbrace")
            return '}';
        return 0;
    }

    bool Obey(std::string_view tag)
    {
        // A character leaves the style alone, so it needs no new span.
        if (const char character = CharacterOf(tag)) {
            result.plain += character;
            return true;
        }
        if (!ChangeStyle(tag))
            return false;
        StartSpan();
        return true;
    }

    bool ChangeStyle(std::string_view tag)
    {
        // Without a '=', `npos` + 1 wraps to 0 and the value is the whole tag, which none of the
        // branches below then use.
        const std::string_view value = Unquote(tag.substr(tag.find('=') + 1));
        if (tag.starts_with("color="))
            return Open(colors, Color::Parse(value));
        if (tag.starts_with("size="))
            return Open(sizes, ParseSize(value));

        // The depth stops at 0, so that a stray "</b>" does not cancel the next "<b>".
        if (tag == "/color")
            Close(colors);
        else if (tag == "/size")
            Close(sizes);
        else if (tag == "b" || tag == "/b")
            boldDepth = std::max(boldDepth + (tag == "b" ? 1 : -1), 0);
        else if (tag == "i" || tag == "/i")
            italicDepth = std::max(italicDepth + (tag == "i" ? 1 : -1), 0);
        else
            return false;
        return true;
    }

    void StartSpan()
    {
        // Tags in a row leave one span, not empty ones: "<b><i>x" keeps only the bold italic span
        // at 0. There must already be a span here, and the push below keeps that true.
        if (result.spans.back().start == result.plain.size())
            result.spans.pop_back();
        // Only the innermost size counts: 50% inside 50% is still half, not a quarter.
        const Size size = sizes.empty() ? Size{} : sizes.back();
        result.spans.push_back({.start = result.plain.size(),
                                .sizeFactor = size.factor,
                                .sizeOffset = size.offset,
                                .color = colors.empty() ? std::nullopt : std::optional(colors.back()),
                                .bold = boldDepth > 0,
                                .italic = italicDepth > 0});
    }

    RichText result;
    std::vector<Color> colors;
    std::vector<Size> sizes;
    int boldDepth = 0;
    int italicDepth = 0;
};

} // namespace

RichText ParseRichText(std::string_view markup)
{
    return MarkupReader().Read(markup);
}

std::string EscapeRichText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the input never meets the brackets of the tags it adds. A '>' can stay, as
    // only '<' starts a tag: "a<b>" becomes "a<lt>b>", which reads back as "a<b>".
    for (const char character : text) {
        if (character == '<')
            escaped += "<lt>";
        else if (character == '{')
            escaped += "<lbrace>";
        else if (character == '}')
            escaped += "<rbrace>";
        else
            escaped += character;
    }
    return escaped;
}

} // namespace Engine
