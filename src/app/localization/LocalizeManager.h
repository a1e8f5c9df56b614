#pragma once

#include "app/Prelude.h"
#include "engine/core/Format.h"
#include "engine/core/Subscription.h"

#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

namespace translate_enum {
enum DataCategory : int;
} // namespace translate_enum

namespace Engine {
enum class DateLanguage;
}

namespace Verant::Pomlet {

class ITranslateCaller;

/// Every interface text by its Japanese source, from the tables in content/strings, in the player's language.
class LocalizeManager final : public Object {
public:
    LocalizeManager();
    ~LocalizeManager() override;

    static LocalizeManager& Instance();

    /// Starts reading the tables on a worker, for the first load to take: the start calls it before the window opens.
    void Prepare();
    /// Loads the table of the language the engine shows, translates the texts of templates from then on, and loads
    /// the table again whenever the engine's language changes.
    void Initialize();

    /// "ja", "en" or "zh-TW".
    const std::string& CurrentLang() const { return currentLang; }
    /// Selects the language: the engine shows it, which loads its table, and it becomes the current one. Every label
    /// from a template changes with it.
    void SetCurrentLang(std::string language);
    /// Loads the table of the language that the engine now shows; the argument only names the change.
    void ChangeLocale(std::string_view locale);
    /// Suits the fonts to a newly selected language. The engine already draws the Han characters in the forms of the
    /// language it shows, so there is nothing left to do here.
    void SetFont(std::string_view language);
    /// The language for a player who has chosen none, from the device's.
    static std::string GetInitialLanguage();
    /// "ja-JP", "zh-TW" or "en-US".
    std::string GetCulture() const;

    /// The translation of a text of the source file at `path`. A row for that file ("FileName_text") goes before one
    /// for the text alone. Without either, it logs an error and gives the Japanese back.
    std::string Get(std::string_view text, std::string_view path) const;
    /// The same for a text that one file defines and another shows: `path` names the defining file, such as
    /// "InventoryDefine".
    std::string GetFromPath(std::string_view text, std::string_view path) const { return Get(text, path); }
    /// The same with named places filled: "{name}" takes the value given for "name". When the arguments leave a place
    /// unfilled, it logs an error and gives the Japanese back.
    std::string GetStringWithParam(std::string_view text, std::string_view path,
                                   const std::vector<std::pair<std::string, std::string>>& args) const;

    /// The entry of the tables for a Japanese text, in the current language, with its line breaks; none when the
    /// tables lack it. Japanese is the text itself.
    std::optional<std::string> FindEntry(std::string_view text) const;

    /// Whether a text that a player wrote seems to be in another language than the player's, so that a screen offers
    /// to translate it. Tags are left out, and so are digits, signs and emoji.
    bool CheckTextTranslation(std::string_view text) const;

    // The translation of a text that a player wrote into the player's language, by the server, which is told where
    // the text is kept; `network` is the game's network handler. None when the call fails; the player has been shown
    // why. Each text is translated once a run.
    Task<std::optional<std::string>> SendBoardContentTranslateRequest(ITranslateCaller& network, std::string text,
                                                                      std::string threadId, std::string commentId);
    Task<std::optional<std::string>> SendBoardReplyTranslateRequest(ITranslateCaller& network, std::string text,
                                                                    std::string threadId, std::string commentId);
    Task<std::optional<std::string>> SendHomeProfileTranslateRequest(ITranslateCaller& network, std::string text,
                                                                     std::string mycode);
    Task<std::optional<std::string>> SendPomletProfileTranslateRequest(ITranslateCaller& network, std::string text,
                                                                       std::string mycode, std::string pomletUid);
    Task<std::optional<std::string>> SendFriendRequestTranslateRequest(ITranslateCaller& network, std::string text,
                                                                       std::string mycode);
    Task<std::optional<std::string>> SendTradeTranslateRequest(ITranslateCaller& network, std::string text,
                                                               std::string dataId, bool isSender,
                                                               ::translate_enum::DataCategory category);
    Task<std::optional<std::string>> SendGiftboxTranslateRequest(ITranslateCaller& network, std::string text,
                                                                 std::string key, bool isHistory, bool isPresent);
    Task<std::optional<std::string>> SendMyShopTranslateRequest(ITranslateCaller& network, std::string text,
                                                                std::string mycode,
                                                                ::translate_enum::DataCategory category);
    Task<std::optional<std::string>> SendChatLogTranslateRequest(ITranslateCaller& network, std::string text,
                                                                 std::string mycode, std::string roomId,
                                                                 std::string commentId,
                                                                 ::translate_enum::DataCategory category);

private:
    /// The tables, out of line, so that the many sources that include this header instantiate none of them.
    struct Tables;

    void ReloadLocalizedTable();
    std::string TranslateTemplateText(std::string_view text) const;

    /// A player's text translated into `language` earlier in the run; null when it has not been.
    const std::string* KnownTranslation(std::string_view language, const std::string& text) const;
    void RememberTranslation(const std::string& language, const std::string& text, std::string translated);

    /// Sends a request built by one of the calls above. It lives beside the protocol's types, out of this header:
    /// their package would hide the maths library's function of the same name from every file that includes it.
    friend struct TranslationCall;

    std::string currentLang = "ja";
    /// The language of the texts loaded.
    std::string tableLang = "ja";
    std::unique_ptr<Tables> tables;
    Subscription localeChanges;
};

/// The language of the interface, in which dates name their days and months.
DateLanguage PlayerDateLanguage();

/// A Japanese text together with the source file that shows it.
struct SourceText {
    template<std::convertible_to<std::string_view> Text>
    SourceText(const Text& japanese, std::source_location where = std::source_location::current())
        : text(japanese), path(where.file_name())
    {}

    std::string_view text;
    std::string_view path;
};

/// The text in the player's language, with its places filled: `Localize("あと{0}日", days)`.
template<typename... Arguments>
std::string Localize(SourceText source, const Arguments&... arguments)
{
    std::string text = LocalizeManager::Instance().Get(source.text, source.path);
    if constexpr (sizeof...(arguments) > 0)
        return Format(text, arguments...);
    else
        return text;
}

namespace T {

/// Marks a Japanese text that is used as it stands and so needs no row in the tables.
constexpr std::string_view _(std::string_view text)
{
    return text;
}

template<typename First, typename... Rest>
std::string _(std::string_view text, const First& first, const Rest&... rest)
{
    return Format(text, first, rest...);
}

/// The same for a text whose sense its context settles; the context is only a note to the translators.
constexpr std::string_view _p(std::string_view, std::string_view text)
{
    return text;
}

template<typename First, typename... Rest>
std::string _p(std::string_view, std::string_view text, const First& first, const Rest&... rest)
{
    return Format(text, first, rest...);
}

/// The same for a text with a plural form; only the singular is written in the source, and the count only chooses
/// among the translators' forms.
constexpr std::string_view _n(std::string_view text, std::string_view, int)
{
    return text;
}

template<typename First, typename... Rest>
std::string _n(std::string_view text, std::string_view, int, const First& first, const Rest&... rest)
{
    return Format(text, first, rest...);
}

/// A plural text whose sense its context settles.
constexpr std::string_view _pn(std::string_view, std::string_view text, std::string_view, int)
{
    return text;
}

template<typename First, typename... Rest>
std::string _pn(std::string_view, std::string_view text, std::string_view, int, const First& first, const Rest&... rest)
{
    return Format(text, first, rest...);
}

} // namespace T

} // namespace Verant::Pomlet
