#include "app/localization/LocalizeManager.h"

#include "app/localization/Languages.h"
#include "engine/assets/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/core/Workers.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Window.h"
#include "engine/text/TextLanguage.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace Verant::Pomlet {

namespace {

constexpr std::size_t EnglishColumn = 1;
constexpr std::size_t ChineseColumn = 2;
/// Where a source text is a designer's placeholder, what Japanese players read in its place; most rows have none.
constexpr std::size_t JapaneseColumn = 3;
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

using Table = std::unordered_map<std::string, std::string>;
/// The rows of every table file, each a Japanese text and its cells, unescaped, the files in the order of their names.
using Rows = std::vector<std::vector<std::string>>;

/// Reads the tables below `folder` in every language at once. It touches nothing shared, so a worker may read them.
Rows ReadRows(const std::filesystem::path& folder)
{
    std::set<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file())
            files.insert(entry.path());
    }
    Rows rows;
    for (const std::filesystem::path& file : files) {
        for (const std::string& line : Split(Files::TryRead(file).value_or(""), "\n")) {
            std::vector<std::string> cells = Split(line, "\t");
            for (std::string& cell : cells)
                cell = Unescape(std::move(cell));
            rows.push_back(std::move(cells));
        }
    }
    return rows;
}

std::filesystem::path TablesFolder()
{
    return Resources::ContentFolder() / "strings";
}

} // namespace

struct LocalizeManager::Tables {
    /// The tables read ahead on a worker, which the first load takes.
    std::future<Rows> prepared;
    /// The texts of `tableLang`, by their Japanese; none before the first load. A Japanese table holds only the rows
    /// that Japanese players read otherwise, and `japaneseRows` the rest.
    std::optional<Table> stringTable;
    std::unordered_set<std::string> japaneseRows;
    /// Translations of players' texts, by the language asked for and the text.
    std::map<std::string, Table, std::less<>> translateTable;
};

LocalizeManager::LocalizeManager() : tables(std::make_unique<Tables>()) {}

LocalizeManager::~LocalizeManager() = default;

LocalizeManager& LocalizeManager::Instance()
{
    return Global<LocalizeManager>();
}

void LocalizeManager::Prepare()
{
    if (!tables->prepared.valid())
        tables->prepared = Workers::Run([folder = TablesFolder()] { return ReadRows(folder); });
}

void LocalizeManager::Initialize()
{
    ReloadLocalizedTable();
    // Connected before any label, so that every label that looks its text up again finds the new table.
    localeChanges = TextLanguage::OnChanged().Connect(this, [this] { ChangeLocale(TextLanguage::Code()); });
    TextLanguage::SetTranslator({this, &LocalizeManager::TranslateTemplateText});
}

void LocalizeManager::SetCurrentLang(std::string language)
{
    // The first language is set before the table is read, so that the start reads the texts once, in that language.
    const bool isFirst = !localeChanges.IsActive();
    TextLanguage::Set(language);
    if (isFirst)
        Initialize();
    currentLang = std::move(language);
    SetFont(currentLang);
}

void LocalizeManager::ChangeLocale(std::string_view /*locale*/)
{
    // A new translator is announced too, but leaves the language as it was.
    if (TextLanguage::Code() != tableLang)
        ReloadLocalizedTable();
}

void LocalizeManager::SetFont(std::string_view /*language*/) {}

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

DateLanguage PlayerDateLanguage()
{
    const std::string& language = LocalizeManager::Instance().CurrentLang();
    if (language == "ja")
        return DateLanguage::Japanese;
    if (language == "zh-TW")
        return DateLanguage::TraditionalChinese;
    return DateLanguage::English;
}

std::string LocalizeManager::Get(std::string_view text, std::string_view path) const
{
    return GetStringWithParam(text, path, {});
}

std::string LocalizeManager::GetStringWithParam(std::string_view text, std::string_view path,
                                                const std::vector<std::pair<std::string, std::string>>& args) const
{
    // Numbers, signs and Latin words are their own text in every language and have no rows, unless a Japanese
    // player reads a designer's placeholder otherwise.
    const bool needsRow = HasJapanese(text);
    if (!tables->stringTable) {
        if (needsRow)
            Log::Error("[Localize GetString Error] Not loaded localize table.");
        return std::string(text);
    }
    std::string translated(text);
    const std::string key = GetKey(text, path);
    bool found = false;
    for (const std::string& candidate : {key, std::string(text)}) {
        if (const auto entry = tables->stringTable->find(candidate); entry != tables->stringTable->end()) {
            translated = entry->second;
            found = true;
            break;
        }
        if (tables->japaneseRows.contains(candidate)) {
            found = true;
            break;
        }
    }
    if (!found) {
        if (needsRow)
            Log::Error("[Localize GetString Error] Invalid key = {0}", Escape(key));
        return std::string(text);
    }
    if (args.empty())
        return translated;

    std::string filled;
    for (std::size_t at = 0; at < translated.size();) {
        const std::size_t open = translated.find('{', at);
        const std::size_t close = open == std::string::npos ? open : translated.find('}', open);
        if (close == std::string::npos) {
            filled += translated.substr(at);
            break;
        }
        const std::string name = translated.substr(open + 1, close - open - 1);
        const auto value = std::ranges::find(args, name, &std::pair<std::string, std::string>::first);
        if (value == args.end()) {
            std::string given;
            for (const auto& [argument, shown] : args)
                given += Format("({0}, {1}), ", argument, shown);
            Log::Error("[Localize GetString Error] Invalid localized key = {0}, args = {1}\nno argument named {2}",
                       Escape(GetKey(text, path)), given, name);
            return std::string(text);
        }
        filled += translated.substr(at, open - at) + value->second;
        at = close + 1;
    }
    return filled;
}

std::optional<std::string> LocalizeManager::FindEntry(std::string_view text) const
{
    if (tables->stringTable) {
        if (const auto entry = tables->stringTable->find(std::string(text)); entry != tables->stringTable->end())
            return entry->second;
    }
    return tableLang == Q7Define::LanguageJapanese ? std::optional(std::string(text)) : std::nullopt;
}

void LocalizeManager::ReloadLocalizedTable()
{
    const std::string& language = TextLanguage::Code();
    const std::size_t column = language == Q7Define::LanguageJapanese             ? JapaneseColumn
                               : language == Q7Define::LanguageChineseTraditional ? ChineseColumn
                                                                                  : EnglishColumn;
    Rows rows = tables->prepared.valid() ? tables->prepared.get() : ReadRows(TablesFolder());
    Table table;
    table.reserve(rows.size());
    std::unordered_set<std::string> japaneseRows;
    const bool isJapanese = column == JapaneseColumn;
    for (std::vector<std::string>& cells : rows) {
        if (cells.size() > column)
            table.emplace(std::move(cells.front()), std::move(cells[column]));
        else if (isJapanese && cells.size() > 1)
            japaneseRows.insert(std::move(cells.front()));
    }
    tables->stringTable = std::move(table);
    tables->japaneseRows = std::move(japaneseRows);
    tableLang = language;
    // The desktop names the game in the player's language too.
    Window::SetTitle(Get("ポムレットアイランド", "LocalizeManager"));
}

std::string LocalizeManager::TranslateTemplateText(std::string_view text) const
{
    return Get(text, "Template");
}

const std::string* LocalizeManager::KnownTranslation(std::string_view language, const std::string& text) const
{
    const auto known = tables->translateTable.find(language);
    if (known == tables->translateTable.end())
        return nullptr;
    const auto entry = known->second.find(text);
    return entry == known->second.end() ? nullptr : &entry->second;
}

void LocalizeManager::RememberTranslation(const std::string& language, const std::string& text, std::string translated)
{
    tables->translateTable[language][text] = std::move(translated);
}

} // namespace Verant::Pomlet
