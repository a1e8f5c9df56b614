#include "support/Kana.h"
#include "support/TextInk.h"
#include "support/game/InTheirBoxes.h"
#include "support/game/ScreenTest.h"
#include "support/game/WrappedLines.h"

#include "app/board/BbsDropDownLayer.h"
#include "app/board/attach/ItemAttachLayer.h"
#include "app/board/compose/BbsCreateCommentLayer.h"
#include "app/core/TimeUtility.h"
#include "app/gpshop/ZevozuzShopData.h"
#include "app/gpshop/ZevozuzShopLayer.h"
#include "app/localization/Languages.h"
#include "app/localization/LocalizeManager.h"
#include "app/qr/main/QRMainUIController.h"
#include "app/quest/QuestPopups.h"
#include "app/recipe/RecipeHintLayer.h"
#include "app/recipe/RecipeListLayoutData.h"
#include "app/sound/SoundTypes.h"
#include "app/tutorial/overlays/TutorialArrow.h"
#include "app/tutorial/overlays/TutorialCenterImage.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/popup/IgnoreBackPopupLayer.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/yamishop/YamiShopDefines.h"
#include "app/yamishop/YamiShopPopups.h"
#include "bbs/bbs.pb.h"
#include "billing/billing.pb.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Shared.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Template.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gppointbonus/gppointbonus.pb.h"
#include "master/gppointbonus_master.pb.h"

#include <map>
#include <regex>
#include <set>

namespace Verant::Pomlet {

namespace {

using TemplateGallery = ScreenTest;

constexpr const char* Languages[] = {"ja", "en", "zh-TW"};

/// "UI/Pomlet/System/PopupLayer" as a file name.
std::string PictureName(std::string_view path, std::string_view language)
{
    std::string name(path.substr(path.find('/') + 1));
    std::ranges::replace(name, '/', '.');
    return name + "-" + std::string(language);
}

bool HasTemplate(SubLayerType type)
{
    const std::string_view path = ToResourcePath(type);
    return !path.empty() && Resources::BuiltIn().Contains(std::string(path) + ".xml");
}

/// The screens that have a template, a test each, so that they open side by side.
std::vector<SubLayerType> ScreensWithTemplates()
{
    std::vector<SubLayerType> screens;
    for (int index = 1; index < SubLayerTypeCount; ++index) {
        if (HasTemplate(static_cast<SubLayerType>(index)))
            screens.push_back(static_cast<SubLayerType>(index));
    }
    return screens;
}

/// A name as a player may type it: tags and a place of a pattern, which a screen shows as they are.
constexpr const char* TypedName = "<b>Bo{0}</b>";
/// A name of as many letters as a player may type, with no space, though the dictionary finds words in it: it shows on
/// one line, shrunk as it must be.
constexpr const char* LongTypedName = "山田花子山田花子山田花子";

/// What a caller gives a screen that opens empty, so that its picture shows the screen as a player meets it.
using SampleFill = void (*)(Node& screen);

/// 1 May 2026, noon in Japan.
constexpr std::int64_t SampleServerTime = 1'777'604'400'000;

/// The GP shop's cards as the sample store sells them, the first two with a sale's tag, to a player of a typed name.
void FillGpShop(Node& screen)
{
    struct Card {
        const char* gp;
        int free;
        ::billing_enum::BillingProductTag tag;
        const char* price;
    };
    const Card cards[] = {{"100", 0, {}, "¥120"},
                          {"1200", 200, ::billing_enum::BARGAIN, "¥1,220"},
                          {"2650", 650, ::billing_enum::MOST_POPULAR, "¥2,440"},
                          {"7000", 2000, {}, "¥6,100"},
                          {"15000", 5000, {}, "¥12,000"}};
    // The shop leaves out what is over: it reads the server's clock, which a bare screen has not heard yet.
    TimeUtility::UpdateServerTime(SampleServerTime);
    std::vector<ZevozuzShopLayoutData> products;
    int tier = 0;
    for (const Card& card : cards) {
        ::billing::ProductInfo product;
        product.set_product_name(card.gp);
        product.set_base_product_name(card.gp);
        product.set_free_amount(card.free);
        product.set_gp_point(std::stoi(card.gp) - card.free);
        product.set_tag(card.tag);
        product.set_product_id("island.pomlet.app.gp.a.tier.00" + std::to_string(++tier));
        products.push_back({MakeShared<const ::billing::ProductInfo>(std::move(product)), card.price});
    }
    // The bonus track's first view, three tiers from no points, with the sample world's tiers named as the server
    // names them.
    const std::map<std::string, std::vector<const char*>> tierNames = {
        {"ja", {"ブロンズ", "シルバー", "ゴールド", "プラチナ"}},
        {"en", {"Bronze", "Silver", "Gold", "Platinum"}},
        {"zh-TW", {"銅", "銀", "金", "白金"}}};
    constexpr int TierPoints[] = {100, 1000, 3000, 6000};
    ::master::GpPointBonusScheduleInfo schedule;
    const std::vector<const char*>& names = tierNames.at(LocalizeManager::Instance().CurrentLang());
    for (std::size_t index = 0; index < names.size(); ++index) {
        ::gppointbonus::BonusInfo& tier = *schedule.add_bonus_info_list();
        tier.set_bonus_name(names[index]);
        tier.set_min_gp_point(TierPoints[index]);
    }
    screen.Get<ZevozuzShopLayer>()->Setup(
        products, {}, {}, {},
        {.name = TypedName,
         .gpValue = 1520,
         .gpPointBonusScheduleInfo = MakeShared<const ::master::GpPointBonusScheduleInfo>(std::move(schedule)),
         .isAnimation = false});
}

const std::map<SubLayerType, SampleFill>& SampleFills()
{
    static const std::map<SubLayerType, SampleFill> fills = {
        {SubLayerType::ZevozuzShopLayer, FillGpShop},
        // The belongings' toast of a locked item, whose first line is long.
        {SubLayerType::Toast,
         [](Node& screen) {
             screen.Get<ToastLayer>()->SetupNotClose(
                 Localize("アイテムをロックしたためダブりリストの\n公開設定を非公開にしました"));
         }},
        {SubLayerType::BbsDialogLayer,
         [](Node& screen) { screen.Get<BbsDialogLayer>()->Setup(BbsDefine::PopupType::EditingPage, {}); }},
        {SubLayerType::BbsTempCommentLayer,
         [](Node& screen) {
             screen.Get<BbsTempCommentLayer>()->Setup(TypedName,
                                                      std::string(TypedName) + " 🌸 \u05E9\u05DC\u05D5\u05DD\nsee you!",
                                                      false, {}, {}, {}, {}, false);
         }},
        {SubLayerType::ItemAttachLayer,
         [](Node& screen) {
             // Three items attached so far, on the tab of the items the player holds, which holds none yet.
             auto attached = MakeShared<std::vector<::bbs::BbsItemInfo>>(3);
             for (std::size_t index = 0; index < attached->size(); ++index)
                 (*attached)[index].set_item_id("3001-1-00" + std::to_string(index + 1) + "-P");
             const Ref<ItemAttachLayer> picker = screen.Get<ItemAttachLayer>();
             picker->Setup({.list = {.mainTab = ItemAttachMainTab::Have}, .attachItemList = attached});
             picker->UpdateList(false, false, false, {});
         }},
        {SubLayerType::YamiShopPopupLayer,
         [](Node& screen) { screen.Get<YamiShopPopupLayer>()->SetupForMessageOnly(YamiShopDefines::ClosedMessage()); }},
        {SubLayerType::PomletConfirmLayer,
         [](Node& screen) {
             // The recipe book asks whether to make its medicine of the longest name now.
             const std::string medicine = Localize("リダドゥヴェドゥズ");
             screen.Get<PomletConfirmLayer>()->Setup(
                 Localize("今すぐ{0}を生成しますか？", medicine), Localize("【{0}の取扱説明書】", medicine),
                 Localize("生成で使用した木の実等は消費します\n生成に{0}ddを消費します。", 100), Localize("生成開始"),
                 Localize("いいえ"), {}, {});
         }},
        {SubLayerType::QuestMypageLayer,
         [](Node& screen) { screen.Get<QuestMypageLayer>()->Setup(TypedName, {}, 12, 3400, 128000); }},
        {SubLayerType::RecipeHintLayer,
         [](Node& screen) {
             const Ref<RecipeHintLayer> hint = screen.Get<RecipeHintLayer>();
             hint->Setup({});
             hint->SetRecommendUser(
                 {{.nickname = TypedName, .mycode = "B1000001", .isFriend = true, .waterable = true},
                  {.nickname = "山田花子山田花子山田花子山田花子", .mycode = "B1000002", .harvestable = true},
                  {.nickname = "🌸Mimi👩‍👩‍👧", .mycode = "B1000003", .isFriend = true}});
         }},
        {SubLayerType::QRMainLayer,
         [](Node& screen) {
             screen.GetAllInChildren<QRUserInfoView>().front()->Init({.HomName = LongTypedName, .Mycode = "B1000001"});
         }},
        {SubLayerType::TutorialCenterImage,
         [](Node& screen) { screen.Get<Tutorial::TutorialCenterImage>()->Setup(GuideImageType::Verera); }},
        {SubLayerType::TutorialArrow,
         [](Node& screen) { screen.Get<Tutorial::TutorialArrow>()->SetupRectTransformPosition({375, 667}, {0, 56}); }},
    };
    return fills;
}

/// A panel at least this opaque hides what lies behind it.
constexpr float OpaqueAlpha = 0.9f;

class ScreenGallery : public ScreenTest, public testing::WithParamInterface<SubLayerType> {
protected:
    /// A card's round cross sits over its corner: no title or label may run under it.
    void ExpectNoTextUnderTheCloseButtons()
    {
        for (const Ref<Node>& close : FindAll("closeButton")) {
            const Rect cross = close->Get<RectTransform>()->WorldBounds();
            Ref<Node> root = close;
            while (root->Parent())
                root = root->Parent();
            for (const Ref<Text>& text : root->GetAllInChildren<Text>()) {
                if (text->GetNode().IsWithin(*close))
                    continue;
                const std::optional<Rect> ink = InkBounds(*text);
                EXPECT_FALSE(ink && ink->Overlaps(cross))
                    << '"' << text->PlainText() << "\" runs under the close button";
            }
        }
    }

    /// A card's round cross stands wholly on the screen, so that a sheet as wide as the screen keeps it inside.
    void ExpectEveryCloseButtonOnTheScreen()
    {
        const Rect screen{0, 0, Screen::Width, Screen::Height};
        for (const Ref<Node>& close : FindAll("closeButton")) {
            if (!close->IsActiveInHierarchy())
                continue;
            const Rect cross = close->Get<RectTransform>()->ScreenBounds();
            EXPECT_EQ(cross.Intersection(screen), cross) << "a close button runs off the edge of the screen";
        }
    }

    /// A tap on a button is heard, but for the few whose tap the screen answers in its own way: the veil beside a
    /// menu that closes it, a toast, the title's start, the covers over care that cannot be given and the cameras'
    /// shutters, which sound as shutters, and the card's stamp remover, whose editor plays its own sound.
    void ExpectEveryButtonToSound(const Node& screen)
    {
        static const std::set<std::string, std::less<>> Quiet = {"bg",
                                                                 "bgButton",
                                                                 "bgTap",
                                                                 "button",
                                                                 "startButton",
                                                                 "signupButton",
                                                                 "cautionOkButton",
                                                                 "questionnaireOkButton",
                                                                 "thumbDisableButton",
                                                                 "infoDisableButton",
                                                                 "feedingDisableButton",
                                                                 "feedDisableButton",
                                                                 "washDisableButton",
                                                                 "pottyDisableButton",
                                                                 "purchaseDisableButton",
                                                                 "screenShotButton",
                                                                 "captureButton",
                                                                 "removeStampButton"};
        for (const Ref<Q7Button>& button : screen.GetAllInChildren<Q7Button>(Search::IncludeInactive)) {
            const std::string& name = button->GetNode().Name();
            EXPECT_TRUE(button->ButtonSound() != UISeType::None || Quiet.contains(name))
                << name << " makes no sound when tapped";
        }
    }

    /// A button that holds an icon and a label side by side shows both: the icon never stands over the words.
    void ExpectNoIconOverAButtonsLabel(const Node& screen)
    {
        for (const Ref<Q7Button>& button : screen.GetAllInChildren<Q7Button>()) {
            for (const Ref<Node>& icon : button->GetNode().Children()) {
                if (!icon->IsActiveInHierarchy() || !icon->Get<Icon>())
                    continue;
                const Rect mark = icon->Get<RectTransform>()->WorldBounds();
                for (const Ref<Node>& label : button->GetNode().Children()) {
                    const Ref<Text> text = label->IsActiveInHierarchy() ? label->Get<Text>() : nullptr;
                    const std::optional<Rect> ink = text ? InkBounds(*text) : std::nullopt;
                    EXPECT_FALSE(ink && ink->Overlaps(mark))
                        << "an icon of " << button->GetNode().Name() << " stands over \"" << text->PlainText() << '"';
                }
            }
        }
    }

    /// Each text that is shown fits its box, shrunk if it may shrink: nothing is cut off or runs out of its frame.
    void ExpectEveryTextFits(const Node& screen)
    {
        for (const Ref<Text>& text : screen.GetAllInChildren<Text>()) {
            if (!text->PlainText().empty())
                EXPECT_FALSE(text->Overflows()) << '"' << text->PlainText() << "\" does not fit its box";
        }
    }

    /// A screen opened in English or Chinese shows no Japanese: a text that the template writes and code fills later
    /// is still translated until then, so that no kana stands on the screen meanwhile.
    void ExpectNoJapaneseLeft(const Node& screen)
    {
        for (const Ref<Text>& text : screen.GetAllInChildren<Text>()) {
            const std::string shown = text->PlainText();
            bool kana = false;
            for (std::size_t offset = 0; offset < shown.size() && !kana;)
                kana = IsKana(NextCodePoint(shown, offset));
            EXPECT_FALSE(kana && text->GetNode().IsActiveInHierarchy()) << '"' << shown << "\" is left in Japanese";
        }
    }

    /// No text is laid over another: where the letters of two texts of the screen stand, they stand apart, unless
    /// an opaque panel drawn after the first hides it there, as a button's does that the screen shows in another's
    /// place. A text inside another's node, as a badge's count on its mark, is drawn with it.
    static void ExpectNoTextOverAnother(const Node& screen)
    {
        struct Shown {
            Ref<Text> text;
            Rect ink;
            std::size_t order;
        };
        struct Cover {
            Rect bounds;
            const Node* node;
            std::size_t order;
        };
        std::vector<Shown> texts;
        std::vector<Cover> covers;
        std::size_t order = 0;
        const_cast<Node&>(screen).Visit(
            [&](Node& node) {
                ++order;
                if (CanvasGroup::AlphaOf(node) < OpaqueAlpha)
                    return;
                if (const Ref<Text> text = node.Get<Text>())
                    if (const std::optional<Rect> ink = LetterBounds(*text))
                        texts.push_back({text, *ink, order});
                if (const Ref<Panel> panel = node.Get<Panel>();
                    panel && panel->IsEnabled() && panel->Fill().a * panel->Alpha() >= OpaqueAlpha)
                    covers.push_back({node.Get<RectTransform>()->WorldBounds(), &node, order});
            },
            Search::ActiveOnly);
        for (std::size_t one = 0; one < texts.size(); ++one) {
            for (std::size_t other = one + 1; other < texts.size(); ++other) {
                const Rect both = texts[one].ink.Intersection(texts[other].ink);
                const Node& first = texts[one].text->GetNode();
                const Node& second = texts[other].text->GetNode();
                if (both.IsEmpty() || first.IsWithin(second) || second.IsWithin(first))
                    continue;
                const bool hidden = std::ranges::any_of(covers, [&](const Cover& cover) {
                    return cover.order > texts[one].order && !first.IsWithin(*cover.node) &&
                           cover.bounds.Intersection(both) == both;
                });
                EXPECT_TRUE(hidden) << '"' << texts[one].text->PlainText() << "\" and \""
                                    << texts[other].text->PlainText() << "\" are laid over one another";
            }
        }
    }

    /// Every check of a screen's picture, in that language.
    void ExpectReadable(const Node& screen, std::string_view language)
    {
        ExpectNoTextUnderTheCloseButtons();
        ExpectEveryCloseButtonOnTheScreen();
        ExpectEveryTextFits(screen);
        ExpectNoLabelShrunkToSmallPrint(screen);
        ExpectEveryButtonToSound(screen);
        ExpectNoIconOverAButtonsLabel(screen);
        if (language != "ja")
            ExpectNoJapaneseLeft(screen);
        ExpectNoWordPartedThatFitsALine(screen);
        ExpectNoTextOverAnother(screen);
        ExpectEverythingInItsBox(screen, "On the screen");
        if (language == Q7Define::LanguageChineseTraditional)
            ExpectNoWrappedLineOfOneOrTwoLetters(screen);
        if (language == "en")
            ExpectNoWrappedLineOfOneWord(screen);
    }

    /// A sample's typed name, whole or cut short, keeps its tag as letters wherever a text shows it. The names of the
    /// samples hold no kana, so that a screen in English or Chinese is still checked for Japanese left on it.
    static void ExpectNoTypedMarkupTakenAsTags(const Node& screen)
    {
        for (const Ref<Text>& text : screen.GetAllInChildren<Text>()) {
            const std::string shown = text->PlainText();
            if (Contains(shown, "Bo"))
                EXPECT_TRUE(Contains(shown, "<b>Bo")) << '"' << shown << "\" does not show the name as typed";
            if (shown == LongTypedName)
                EXPECT_EQ(text->LineCount(), 1) << "a typed name breaks inside its letters";
        }
    }

    /// A label may shrink to fit its button, but never below the smallest size that reads on a phone (units of the
    /// 750-wide canvas): a word that needs more is too long for its place.
    static constexpr float SmallestReadable = 16;
    void ExpectNoLabelShrunkToSmallPrint(const Node& screen)
    {
        for (const Ref<Text>& text : screen.GetAllInChildren<Text>()) {
            if (!text->PlainText().empty() && text->GetNode().IsActiveInHierarchy())
                EXPECT_GE(text->Layout().FontSize(), SmallestReadable)
                    << '"' << text->PlainText() << "\" is shrunk to small print";
        }
    }
};

} // namespace

// Every template that ships with the game reads without a mistake: screens, scenes, rigs, effects and tables.
TEST_F(TemplateGallery, EveryTemplateReads)
{
    // The sorting layers that the game defines as it starts, which a template may name.
    SortingLayer::Define({"Default", "Pot", "PotUI"});
    for (const std::string& file : Resources::BuiltIn().List()) {
        // The theme's files are read as a theme, and a bundle list by the packer. The creature rig's clips come in the
        // downloaded bundles, so the journeys read it.
        if (file.ends_with(".xml") && !file.starts_with("UI/Theme/") && !file.ends_with("_bundles.xml") &&
            !file.starts_with("PomletRig/")) {
            SCOPED_TRACE(file);
            EXPECT_NO_THROW(Resources::Load<Template>(file));
        }
    }
}

// A table of pictures by an enumeration holds a row for every key that the game asks it for: one without it is refused
// as it is read, naming its file and the key, where else a footer's or a toast's label would show without its icon.
TEST_F(TemplateGallery, ATableOfIconsThatLacksAKeyTheGameAsksForIsRefused)
{
    int tables = 0;
    for (const std::string& file : Resources::BuiltIn().List()) {
        if (!file.ends_with(".xml") || file.starts_with("UI/Theme/") || file.starts_with("PomletRig/"))
            continue;
        const std::string source = Resources::BuiltIn().Read(file).value_or("");
        if (!Contains(source, "SpriteHolder>"))
            continue;
        const Ref<SpriteHolderBase> table = Resources::Load<Template>(file)->Prototype().Get<SpriteHolderBase>();
        if (!table || table->NeededKeys().empty())
            continue;
        ++tables;
        for (const int key : table->NeededKeys()) {
            SCOPED_TRACE(file + ", without the key " + std::to_string(key));
            const std::regex row("<items [^>]*key=\"" + std::to_string(key) + "\"[^>]*/>");
            const std::string without = std::regex_replace(source, row, "");
            ASSERT_NE(without, source) << "the shipped table has the row";
            EXPECT_THAT([&] { LoadTemplate(without); },
                        testing::ThrowsMessage<AssetError>(
                            testing::AllOf(testing::StartsWith("Test.xml:"),
                                           testing::HasSubstr("it has no row for the key " + std::to_string(key) +
                                                              ", which the game asks it for"))));
        }
    }
    EXPECT_GE(tables, 10) << "the footer's, the tricks' toasts', the draws' and the others' tables";
}

// Every letter and mark that a template writes itself has a face to draw it: a character that none of the game's faces
// holds shows as an empty box with a cross.
TEST_F(TemplateGallery, EveryLetterAndMarkThatATemplateWritesCanBeDrawn)
{
    const std::regex written(R"re(\btext="([^"]*)")re");
    for (const std::string& file : Resources::BuiltIn().List()) {
        if (!file.ends_with(".xml"))
            continue;
        const std::string source = Resources::BuiltIn().Read(file).value_or("");
        for (auto match = std::sregex_iterator(source.begin(), source.end(), written); match != std::sregex_iterator();
             ++match) {
            const std::string text = (*match)[1];
            for (std::size_t offset = 0; offset < text.size();) {
                const char32_t character = NextCodePoint(text, offset);
                // Joiners and variation selectors shape the emoji around them and draw nothing themselves.
                const bool drawsNothing = character == U'\u200D' || (character >= U'\uFE00' && character <= U'\uFE0F');
                EXPECT_TRUE(character < 0x80 || drawsNothing || Fonts::HasGlyph(character))
                    << file << ": U+" << std::hex << static_cast<std::uint32_t>(character) << " in \"" << text << '"';
            }
        }
    }
}

// A button that confirms a choice reads OK, one that applies what the player set up and keeps them there Apply, and
// one that ends an edit Done: the Japanese word of the first two is the same, so the tables must not shadow one
// another.
TEST_F(TemplateGallery, ConfirmingApplyingAndFinishingButtonsSaySo)
{
    const std::tuple<SubLayerType, const char*, const char*, const char*> cases[] = {
        {SubLayerType::LanguageSetting, "confirmButton", "OK", "確定"},
        {SubLayerType::AccountRegister, "decisionButton", "OK", "確定"},
        {SubLayerType::EditNameLayer, "submitButton", "Done", "完成"},
        {SubLayerType::DressupMainCategoryFooter, "applyButton", "Apply", "套用"},
        {SubLayerType::DressupPomletMainFooter, "applyButton", "Apply", "套用"},
    };
    for (const auto& [type, button, english, chinese] : cases) {
        SCOPED_TRACE(EnumName(type));
        for (const auto& [language, label] : {std::pair{"en", english}, std::pair{"zh-TW", chinese}}) {
            LocalizeManager::Instance().SetCurrentLang(language);
            Await(layers->AddLayerOverlappingAsync(LayerType::Front, type));
            Advance(0.5);
            EXPECT_EQ(TextOf(button), label) << language;
            Await(layers->ClearLayerAsync(LayerType::Front));
            Step(2);
        }
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// Every screen opens, bare, in each language. Its pictures are in build/screenshots/Screens-ScreenGallery: look at them
// after changing a screen.
TEST_P(ScreenGallery, OpensInEveryLanguage)
{
    const SubLayerType type = GetParam();
    for (const char* language : Languages) {
        LocalizeManager::Instance().SetCurrentLang(language);
        SCOPED_TRACE(language);
        const auto screen = Await(layers->AddLayerOverlappingAsync(LayerType::Front, type));
        Advance(1);
        ExpectReadable(screen->GetNode(), language);
        Screenshot(PictureName(ToResourcePath(type), language));
        // A screen that its caller fills is seen filled too, beside its bare picture.
        if (const auto fill = SampleFills().find(type); fill != SampleFills().end()) {
            SCOPED_TRACE("filled");
            fill->second(screen->GetNode());
            Advance(1);
            ExpectReadable(screen->GetNode(), language);
            ExpectNoTypedMarkupTakenAsTags(screen->GetNode());
            Screenshot(PictureName(std::string(ToResourcePath(type)) + ".Filled", language));
            TimeUtility::Reset();
        }
        Await(layers->ClearLayerAsync(LayerType::Front));
        Step(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenGallery, testing::ValuesIn(ScreensWithTemplates()),
                         [](const testing::TestParamInfo<SubLayerType>& info) {
                             return std::string(EnumName(info.param));
                         });

} // namespace Verant::Pomlet
