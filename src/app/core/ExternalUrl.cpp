/*
 * Keeps one map of page addresses, which `Set` replaces as a whole and the other functions read.
 * Titles come from a fixed table instead and are translated at each call. `TitleOf` joins the two:
 * it finds the page by its address, then asks for that page's title.
 */
#include "app/core/ExternalUrl.h"

#include "app/localization/LocalizeManager.h"
#include "engine/core/Global.h"

namespace Verant::Pomlet::ExternalUrl {

namespace {

struct UrlCache {
    Addresses addresses;
};

// The text is what `Localize` is given, so a change of wording changes what is looked up. A page
// not listed, such as `Twitter`, has no title.
constexpr std::pair<ExternalUrlPage, std::string_view> Titles[] = {
    {ExternalUrlPage::Terms, "利用規約"},
    {ExternalUrlPage::Privacy, "プライバシーポリシー"},
    {ExternalUrlPage::License, "ライセンス"},
    {ExternalUrlPage::Faq, "よくある質問"},
    {ExternalUrlPage::Contact, "お問い合わせ"},
    {ExternalUrlPage::SecedeLink, "機種変更のしかた"},
    {ExternalUrlPage::Howto, "ヘルプ"},
    {ExternalUrlPage::Settlement, "資金決済法に基づく表示"},
    {ExternalUrlPage::Transaction, "特定商取引法の表記"},
    {ExternalUrlPage::Guideline, "著作物利用ガイドライン"},
    {ExternalUrlPage::TutorialMovie, "紹介ムービー"},
    {ExternalUrlPage::NewYearCardPopup, "新年のご挨拶"},
    {ExternalUrlPage::TranslateDisclaimer, "翻訳機能に関する免責事項"},
    {ExternalUrlPage::HelpPark, "公園のあそびかた"},
    {ExternalUrlPage::HelpYamiShop, "ヤミショップについて"},
    // Opened in the browser, and in the game's own view where there is none.
    {ExternalUrlPage::AndroidStore, "ストア"},
    {ExternalUrlPage::Picturebook, "ポムレット図鑑"},
    {ExternalUrlPage::Maintenance, "メンテナンスのお知らせ"},
    {ExternalUrlPage::Survey, "アンケート"},
};

} // namespace

void Set(Addresses addresses)
{
    Global<UrlCache>().addresses = std::move(addresses);
}

std::string GetURL(ExternalUrlPage page)
{
    const Addresses& addresses = Global<UrlCache>().addresses;
    return addresses.contains(page) ? addresses.at(page) : std::string();
}

std::string GetURLWithMycode(ExternalUrlPage page, const std::string& mycode)
{
    // Begins a query, so the configured address must not have one already.
    return GetURL(page) + "?mycode=" + mycode;
}

std::string GetStoreURL()
{
    return GetURL(ExternalUrlPage::AndroidStore);
}

std::string GetTitle(ExternalUrlPage page)
{
    for (const auto& [titled, title] : Titles) {
        if (titled == page)
            return Localize(title);
    }
    return {};
}

std::string TitleOf(std::string_view url)
{
    // "page?mycode=1#top" is compared as "page". The configured address is not cut, so one with a
    // query of its own matches nothing.
    const std::string_view address = url.substr(0, url.find_first_of("?#"));
    for (const auto& [page, configured] : Global<UrlCache>().addresses) {
        // An address that is only a query is cut down to nothing and would otherwise match a page
        // configured as empty.
        if (!configured.empty() && configured == address)
            return GetTitle(page);
    }
    return {};
}

} // namespace Verant::Pomlet::ExternalUrl
