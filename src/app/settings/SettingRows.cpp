/*
 * Holds the table behind the settings menu: for each entry its look, where it shows and what a tap
 * runs. `SettingLayer` walks the whole table to make and show its rows, while `SettingHandler`
 * looks up the one row of a tapped type and calls its function on itself. The order of the table
 * is the order on screen, and a new entry needs both a type and a row here. The types' numbers
 * play no part in the order.
 */
#include "app/settings/SettingRows.h"

#include "app/settings/SettingHandler.h"

#include <algorithm>
#include <stdexcept>

namespace Verant::Pomlet {

namespace {

using enum SettingLayer::Type;
using Handler = SettingHandler;

// The three marks of a row stand for the title, the settings and the other menu, in that order:
// `FAQ` with Y, N, Y is missing only from the settings. Three N, as for `SnsLink`, hide the entry
// in each kind, though its button is still made and its row can still be found and run.
constexpr SettingShown N = SettingShown::No;
// Shows with or without an account. `Guideline` alone has a further condition, the language, which
// `SettingLayer` adds.
constexpr SettingShown Y = SettingShown::Yes;
// `MyCode` with A, A, N shows in the title and the settings once the device holds an account, and
// never in the other menu.
constexpr SettingShown A = SettingShown::WithAccount;

// A gap has marks of its own, to be kept in step with the entries around it. `accountSpacer` is A
// for the title because `MyCode`, the only entry above it that can show there, is A too; with Y, a
// title without an account would start with an empty space.
constexpr SettingRow Gap(std::string_view id, SettingShown title, SettingShown setting, SettingShown other)
{
    // The missing type is what marks a gap. Its function is null and must not be called;
    // `SettingRowOf` can't return a gap, since it searches for a type that is present.
    return {std::nullopt, {.id = id}, title, setting, other, nullptr};
}

// clang-format off
constexpr SettingRow Rows[] = {
    {Account, {"accountButton", "sync_alt", "sky", "引き継ぎ設定"}, N, Y, N,
     [](Handler& h) { h.OpenAccount().Forget(); }},
    {MyCode, {"mycodeButton", "badge", "sky", "マイコード"}, A, A, N,
     [](Handler& h) { h.OpenMyCode().Forget(); }},
    {SnsLink, {"snsLinkButton", "link", "sky", "SNS連携"}, N, N, N,
     [](Handler& h) { h.OpenSnsLinkSetting().Forget(); }},
    Gap("accountSpacer", A, Y, N),
    {Sound, {"soundButton", "music_note", "rose", "サウンド"}, Y, Y, N,
     [](Handler& h) { h.OpenSound().Forget(); }},
    {Graphics, {"graphicButton", "auto_awesome", "lilac", "グラフィック"}, Y, Y, N,
     [](Handler& h) { h.OpenGraphicSetting().Forget(); }},
    {Emoji, {"emojiButton", "mood", "lemon", "絵文字"}, Y, Y, N,
     [](Handler& h) { h.OpenEmojiSetting().Forget(); }},
    {Notification, {"notificationButton", "notifications", "peach", "通知"}, N, A, N,
     [](Handler& h) { h.OpenNotificationSetting().Forget(); }},
    {Language, {"languageButton", "translate", "mint", "言語 / Language"}, N, Y, N,
     [](Handler& h) { h.OpenLanguageSetting().Forget(); }},
    Gap("soundSpacer", Y, Y, N),
    {AssetDownload, {"assetButton", "download", "mint", "データダウンロード"}, Y, N, N,
     [](Handler& h) { h.DownloadAssets(); }},
    {CacheClear, {"cacheclearButton", "cleaning_services", "peach", "キャッシュクリア"}, Y, N, N,
     [](Handler& h) { h.ClearCache(); }},
    Gap("assetSpacer", Y, N, N),
    {Hint, {"hintButton", "lightbulb", "lemon", "ヒント"}, N, Y, N,
     [](Handler& h) { h.OpenHintSetting().Forget(); }},
    {Skin, {"skinButton", "palette", "rose", "季節のきせかえ"}, N, Y, N,
     [](Handler& h) { h.OpenSkinSetting().Forget(); }},
    {NewBadge, {"newBadgeButton", "fiber_new", "peach", "新着マーク"}, N, Y, N,
     [](Handler& h) { h.OpenNewBadgeSetting().Forget(); }},
    {AnimateFood, {"animateFoodButton", "restaurant", "mint", "ごはんの演出"}, N, Y, N,
     [](Handler& h) { h.OpenFoodAnimationSetting().Forget(); }},
    {Park, {"parkButton", "park", "mint", "広場"}, N, Y, N,
     [](Handler& h) { h.OpenParkSetting().Forget(); }},
    {BlockList, {"blocklistButton", "block", "mist", "ブロックリスト"}, N, Y, N,
     [](Handler& h) { h.OpenBlockList(); }},
    Gap("hintSpacer", N, Y, N),
    {DuroBalance, {"balanceButton", "savings", "lemon", "GPの残高"}, N, N, Y,
     [](Handler& h) { h.OpenDuroBalance().Forget(); }},
    {LoginBonusHistoryList, {"loginbonushistoryButton", "event_available", "rose", "ログインボーナス履歴"}, N, N, Y,
     [](Handler& h) { h.OpenLoginBonusHistoryList().Forget(); }},
    Gap("balanceSpacer", N, N, Y),
    {Terms, {"termsButton", "description", "sky", "利用規約"}, N, N, Y,
     [](Handler& h) { h.OpenWebViewPopup(ExternalUrlPage::Terms).Forget(); }},
    // Shown only to players who read Japanese: the guideline has no other language.
    {Guideline, {"guidelineButton", "menu_book", "sky", "著作物利用ガイドライン"}, N, N, Y,
     [](Handler& h) { h.OpenWebViewPopup(ExternalUrlPage::Guideline).Forget(); }},
    {Privacy, {"privacyButton", "policy", "sky", "プライバシーポリシー"}, N, N, Y,
     [](Handler& h) { h.OpenWebViewPopup(ExternalUrlPage::Privacy).Forget(); }},
    {License, {"licenseButton", "copyright", "sky", "ライセンス"}, N, N, Y,
     [](Handler& h) { h.OpenWebViewPopup(ExternalUrlPage::License).Forget(); }},
    {TranslateDisclaimer, {"translateDisclaimerButton", "g_translate", "sky", "翻訳機能に関する免責事項"}, N, N, Y,
     [](Handler& h) { h.OpenWebViewPopup(ExternalUrlPage::TranslateDisclaimer).Forget(); }},
    {FAQ, {"faqButton", "help", "lilac", "よくある質問"}, Y, N, Y,
     [](Handler& h) { h.OpenWebViewLayer(ExternalUrlPage::Faq, false).Forget(); }},
    {Contact, {"contactButton", "mail", "lilac", "お問い合わせ"}, Y, N, Y,
     [](Handler& h) { h.OpenWebViewLayer(ExternalUrlPage::Contact, true).Forget(); }},
    {Review, {"reviewButton", "star", "lemon", "レビューを書く"}, N, N, Y,
     [](Handler& h) { h.OpenBrowser(ExternalUrlPage::AndroidStore); }},
    {Picturebook, {"picturebookButton", "auto_stories", "mint", "ポムレット図鑑"}, N, N, Y,
     [](Handler& h) { h.OpenBrowser(ExternalUrlPage::Picturebook); }},
    {SnsOfficialList, {"snsOfficialListButton", "campaign", "peach", "公式SNS"}, N, N, N,
     [](Handler& h) { h.OpenSnsOfficialList(); }},
    {Secede, {"secedeButton", "logout", "mist", "ゲームをやめる"}, N, Y, N,
     [](Handler& h) { h.OpenSecede().Forget(); }},
};
// clang-format on

} // namespace

SettingShown SettingRow::ShownIn(SettingLayer::Kind kind) const
{
    // Has no default case, so compilers that check enum switches can warn when a new kind is left
    // out.
    switch (kind) {
    case SettingLayer::Kind::Title:
        return title;
    case SettingLayer::Kind::Setting:
        return setting;
    case SettingLayer::Kind::Other:
        return other;
    }
    // Reached only by a value outside the named kinds, which then shows nothing.
    return SettingShown::No;
}

std::span<const SettingRow> SettingRows()
{
    // The array lives as long as the program, so the span and the rows it refers to never dangle.
    return Rows;
}

const SettingRow& SettingRowOf(SettingLayer::Type type)
{
    // Compares the type with each row's optional one, and empty ones never match. The first match
    // wins: with a type listed twice, the second row would get a button, but a tap on it would run
    // the first row's function.
    const auto found = std::ranges::find(Rows, std::optional(type), &SettingRow::type);
    // Each named entry has a row, so this is met by `Count`, by a number outside the enum, or by a
    // new type added without its row.
    if (found == std::end(Rows))
        throw std::out_of_range("a settings entry without a row");
    return *found;
}

} // namespace Verant::Pomlet
