#include "app/localization/LocalizeManager.h"

#include "app/core/Q7Define.h"
#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/device/DeviceInfo.h"
#include "engine/text/TextLanguage.h"

namespace Verant::Pomlet {

namespace {

constexpr std::size_t EnglishColumn = 1;
constexpr std::size_t ChineseColumn = 2;
constexpr std::pair<std::string_view, std::string_view> Escapes[] = {{"\n", "\\n"}, {"\r", "\\r"}, {"\"", "\\\""}};

std::string Escape(std::string text)
{
    for (const auto& [plain, escaped] : Escapes)
        text = ReplaceAll(text, plain, escaped);
    return text;
}

std::string Unescape(std::string text)
{
    if (!Contains(text, "\\"))
        return text;
    for (const auto& [plain, escaped] : Escapes)
        text = ReplaceAll(text, escaped, plain);
    return text;
}

std::string GetKey(std::string_view text, std::string_view path)
{
    const std::string_view file = path.substr(path.rfind('/') + 1);
    return Format("{0}_{1}", file.substr(0, file.find('.')), text);
}

/// Numbers, signs and Latin words in a template read the same in every language.
bool HasJapanese(std::string_view text)
{
    constexpr char32_t FirstKana = 0x3041;
    constexpr char32_t LastKanji = 0x9FFF;
    return std::ranges::any_of(ToUtf32(text),
                               [](char32_t letter) { return letter >= FirstKana && letter <= LastKanji; });
}

} // namespace

LocalizeManager& LocalizeManager::Instance()
{
    return Global<LocalizeManager>();
}

void LocalizeManager::Initialize()
{
    SetCurrentLang(currentLang);
}

void LocalizeManager::SetCurrentLang(std::string language)
{
    currentLang = std::move(language);
    ReloadLocalizedTable();
    TextLanguage::Set(currentLang);
    TextLanguage::SetTranslator({this, &LocalizeManager::TranslateTemplateText});
}

std::string LocalizeManager::GetInitialLanguage()
{
    const std::string device = DeviceInfo::Get().Language();
    const bool isOffered = device == Q7Define::LanguageJapanese || device == Q7Define::LanguageChineseTraditional;
    return isOffered ? device : Q7Define::LanguageEnglish;
}

std::string LocalizeManager::GetCulture() const
{
    if (currentLang == Q7Define::LanguageJapanese)
        return "ja-JP";
    return currentLang == Q7Define::LanguageChineseTraditional ? "zh-TW" : "en-US";
}

std::string LocalizeManager::Get(std::string_view text, std::string_view path) const
{
    if (currentLang == Q7Define::LanguageJapanese || text.empty())
        return std::string(text);
    const std::string key = GetKey(text, path);
    for (const std::string& candidate : {key, std::string(text)}) {
        if (const auto entry = stringTable.find(candidate); entry != stringTable.end())
            return entry->second;
    }
    if (HasJapanese(text))
        Log::Error("[Localize GetString Error] Invalid key = {0}", Escape(key));
    return std::string(text);
}

std::optional<std::string> LocalizeManager::FindEntry(std::string_view text) const
{
    if (currentLang == Q7Define::LanguageJapanese)
        return std::string(text);
    const auto entry = stringTable.find(std::string(text));
    return entry == stringTable.end() ? std::nullopt : std::optional(entry->second);
}

void LocalizeManager::ReloadLocalizedTable()
{
    Table table;
    const std::size_t column = currentLang == Q7Define::LanguageChineseTraditional ? ChineseColumn : EnglishColumn;
    const FolderSource folder({Resources::ContentFolder() / "strings"});
    for (const std::string& file :
         currentLang == Q7Define::LanguageJapanese ? std::vector<std::string>() : folder.List()) {
        for (const std::string& line : Split(folder.Read(file).value_or(""), "\n")) {
            if (const auto cells = Split(line, "\t"); cells.size() > column)
                table.emplace(Unescape(cells.front()), Unescape(cells[column]));
        }
    }
    stringTable = std::move(table);
}

std::string LocalizeManager::TranslateTemplateText(std::string_view text) const
{
    return Get(text, "Template");
}

} // namespace Verant::Pomlet
