#include "sandbox/frame/Texts.h"

#include "engine/text/RichText.h"
#include "sandbox/frame/Refusal.h"

#include <functional>
#include <optional>
#include <vector>

namespace Sandbox {

namespace {

using google::protobuf::FieldDescriptor;
using Rewrite = std::function<std::string(std::string)>;

constexpr std::string_view Opening = "{{";
constexpr std::string_view Closing = "}}";

// What a client writes is kept with the second brace of "{{" and the last slash of "sandbox://" written as
// noncharacters, which no reader's text holds: the server's markup no longer matches, and each stands for one
// character, so that the limits that count what a player typed count the same. Words set into a text of the server's
// have every brace and bar kept so. A reader gets the characters back.
struct KeptCharacter {
    std::string_view typed;
    std::string_view kept;
};
constexpr KeptCharacter KeptBrace{"{", "\uFDD0"};
constexpr KeptCharacter KeptSlash{"/", "\uFDD1"};
constexpr KeptCharacter KeptClosingBrace{"}", "\uFDD2"};
constexpr KeptCharacter KeptBar{"|", "\uFDD3"};
constexpr KeptCharacter EveryKept[] = {KeptBrace, KeptSlash, KeptClosingBrace, KeptBar};
constexpr std::string_view Replacement = "\uFFFD";

void RewriteStrings(Message& message, const Rewrite& rewrite);

void RewriteRepeated(Message& message, const FieldDescriptor* field, const Rewrite& rewrite)
{
    const auto& access = *message.GetReflection();
    for (int i = 0; i < access.FieldSize(message, field); ++i) {
        if (field->type() == FieldDescriptor::TYPE_STRING)
            access.SetRepeatedString(&message, field, i, rewrite(access.GetRepeatedString(message, field, i)));
        else if (field->type() == FieldDescriptor::TYPE_MESSAGE)
            RewriteStrings(*access.MutableRepeatedMessage(&message, field, i), rewrite);
    }
}

void RewriteStrings(Message& message, const Rewrite& rewrite)
{
    const auto& access = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    access.ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->is_repeated())
            RewriteRepeated(message, field, rewrite);
        else if (field->type() == FieldDescriptor::TYPE_STRING)
            access.SetString(&message, field, rewrite(access.GetString(message, field)));
        else if (field->type() == FieldDescriptor::TYPE_MESSAGE)
            RewriteStrings(*access.MutableMessage(&message, field), rewrite);
    }
}

std::string ReplacePrefix(std::string text, std::string_view prefix, std::string_view replacement)
{
    if (text.starts_with(prefix))
        text.replace(0, prefix.size(), replacement);
    return text;
}

/// Every web address in a text, also those inside a JSON object that a field carries.
std::string ReplaceEveryPlaceholder(std::string text, std::string_view placeholder, std::string_view replacement)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + replacement.size()))
        text.replace(at, placeholder.size(), replacement);
    return text;
}

} // namespace

namespace {

/// The reader's part of the inside of one "{{日本語|English|繁體中文}}"; none when it has not three parts.
std::optional<std::string_view> PickLanguage(std::string_view all, std::string_view language)
{
    const std::size_t first = all.find('|');
    const std::size_t last = all.rfind('|');
    if (first == std::string_view::npos || first == last)
        return std::nullopt;
    if (language == "ja")
        return all.substr(0, first);
    if (language == "zh-TW")
        return all.substr(last + 1);
    return all.substr(first + 1, last - first - 1);
}

} // namespace

std::string InLanguage(std::string_view text, std::string_view language)
{
    // A text may hold several such parts, as the texts inside a JSON object do.
    std::string result;
    std::size_t from = 0;
    while (true) {
        const std::size_t opening = text.find(Opening, from);
        const std::size_t closing =
            opening == std::string_view::npos ? std::string_view::npos : text.find(Closing, opening + Opening.size());
        if (closing == std::string_view::npos)
            break;
        const std::string_view inside = text.substr(opening + Opening.size(), closing - opening - Opening.size());
        const auto picked = PickLanguage(inside, language);
        result.append(text.substr(from, opening - from));
        result.append(picked ? *picked : text.substr(opening, closing + Closing.size() - opening));
        from = closing + Closing.size();
    }
    result.append(text.substr(from));
    return result;
}

std::string KeptAsTyped(std::string_view typed)
{
    // A client that writes the noncharacters itself gets the replacement character, so that it cannot pass for a
    // text of the server's.
    std::string kept(typed);
    for (const KeptCharacter& character : EveryKept)
        kept = ReplaceEveryPlaceholder(std::move(kept), character.kept, Replacement);
    for (std::size_t at = kept.find(Opening); at != std::string::npos; at = kept.find(Opening, at))
        kept.replace(at + 1, 1, KeptBrace.kept);
    const std::string slashed = std::string(WebPlaceholder.substr(0, WebPlaceholder.size() - 1)).append(KeptSlash.kept);
    return ReplaceEveryPlaceholder(std::move(kept), WebPlaceholder, slashed);
}

std::string BackAsTyped(std::string text)
{
    for (const KeptCharacter& character : EveryKept)
        text = ReplaceEveryPlaceholder(std::move(text), character.kept, character.typed);
    return text;
}

namespace {

/// Rewrites the parts of a text that a player wrote, leaving the server's own "{{日本語|English|繁體中文}}" as it
/// is: a text that a client sent holds none, as it was kept, so any such part is the sample world's, such as a
/// neighbour's name.
std::string EachPlayersPart(std::string_view text, const std::function<std::string(std::string)>& rewrite)
{
    std::string result;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t opening = text.find(Opening, from);
        const std::size_t closing =
            opening == std::string_view::npos ? std::string_view::npos : text.find(Closing, opening + Opening.size());
        const bool isServers =
            closing != std::string_view::npos &&
            PickLanguage(text.substr(opening + Opening.size(), closing - opening - Opening.size()), "en");
        const std::size_t end = closing == std::string_view::npos ? text.size() : opening;
        result += rewrite(BackAsTyped(std::string(text.substr(from, end - from))));
        if (end == text.size())
            break;
        const std::size_t after = closing + Closing.size();
        result += isServers ? std::string(text.substr(opening, after - opening))
                            : rewrite(BackAsTyped(std::string(text.substr(opening, after - opening))));
        from = after;
    }
    return result;
}

std::string KeepEveryMark(std::string words)
{
    words = KeptAsTyped(words);
    for (const KeptCharacter& character : {KeptBrace, KeptClosingBrace, KeptBar})
        words = ReplaceEveryPlaceholder(std::move(words), character.typed, character.kept);
    return words;
}

} // namespace

std::string Embedded(std::string_view words)
{
    return EachPlayersPart(words, KeepEveryMark);
}

std::string EmbeddedInMarkup(std::string_view words)
{
    // The game's markup reads "<lt>", "<lbrace>" and "<rbrace>" as the characters themselves.
    return EachPlayersPart(words,
                           [](const std::string& typed) { return KeepEveryMark(Engine::EscapeRichText(typed)); });
}

std::string ForReader(std::string_view text, std::string_view language, std::string_view webUrl)
{
    return BackAsTyped(ReplaceEveryPlaceholder(InLanguage(text, language), WebPlaceholder, webUrl));
}

void PrepareOutgoing(Message& reply, std::string_view language, std::string_view webUrl)
{
    RewriteStrings(reply, [&](const std::string& text) { return ForReader(text, language, webUrl); });
}

void PrepareIncoming(Message& request, std::string_view webUrl)
{
    RewriteStrings(request, [&](const std::string& text) {
        // The characters in which the server keeps its marks are no one's to type: a text that holds one is refused, as
        // one that is no UTF-8 is, rather than kept as something else than was typed.
        for (const KeptCharacter& character : EveryKept)
            if (text.find(character.kept) != std::string::npos)
                throw Refusal("UnusableCharacter",
                              "{{使えない文字が入っています|The text holds a character that "
                              "cannot be used.|文字中含有無法使用的字元}}",
                              Engine::RpcStatusCode::InvalidArgument);
        return ReplacePrefix(KeptAsTyped(text), webUrl, WebPlaceholder);
    });
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    std::string filled;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t opening = text.find('{', from);
        if (opening == std::string_view::npos)
            break;
        // A place is a brace, digits and a brace; the markup's double braces are left as they are.
        std::size_t end = opening + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        if (end == opening + 1 || end == text.size() || text[end] != '}') {
            const bool doubled = opening + 1 < text.size() && text[opening + 1] == '{';
            const std::size_t next = opening + (doubled ? 2 : 1);
            filled += text.substr(from, next - from);
            from = next;
            continue;
        }
        std::size_t index = 0;
        for (std::size_t digit = opening + 1; digit < end; ++digit)
            index = index * 10 + static_cast<std::size_t>(text[digit] - '0');
        filled += text.substr(from, opening - from);
        if (index < arguments.size())
            filled += arguments.begin()[index];
        else
            filled += text.substr(opening, end + 1 - opening);
        from = end + 1;
    }
    if (from < text.size())
        filled += text.substr(from);
    return filled;
}

} // namespace Sandbox
