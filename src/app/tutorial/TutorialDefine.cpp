/*
 * Turns the tutorial's message types into text and holds the placement of the creature on the
 * species screen. Message is the one way into the table: it takes the type's number as an index
 * and refuses a number outside it. Messages collects several source texts through it for a balloon
 * that translates them later, while Translated resolves a single text at once. The table and the
 * placement don't change once built, so both are handed out by reference.
 */
#include "app/tutorial/TutorialDefine.h"

#include "app/Prelude.h"
#include "app/localization/LocalizeManager.h"

#include <array>

namespace Verant::Pomlet::Tutorial {

namespace {

// Counts the table's entries from the last type, so HelpGuide has to stay last: its number is 50,
// which gives 51. A type added after it would get number 51 and be refused by Message. The texts
// are matched to the types by position alone, so a new message goes into the same place in both
// lists. A text too many doesn't compile, but a text too few does, and leaves an empty string at
// the end.
constexpr int MessageCount = static_cast<int>(TutorialMessageType::HelpGuide) + 1;

// clang-format off
const std::array<std::string, MessageCount> MessageTexts = {
    "現在配布中の<color=#C19C54>ポムレット</color>たちです\n飼ってみたい種や個体はいるでしょうか\nタップしてポムレットたちの特徴をご確認ください",
    "気になる個体が見つけられたようですね\n続いてこれはこの子との生活を始める<color=#C19C54>アイランド</color>と\nあなたの分身となる<color=#C19C54>ホム</color>です",
    "これら<color=#C19C54>セット一式</color>は\nお選びいただいたポムレット種により\n内容が異なりますので十分にご確認ください",
    "お選びいただいたポムレットとの生活を\n始めるにあたり、<color=#C19C54>重要事項</color>を下記に示しています",
    "必要情報を入力したうえ\n全てにチェックをして<color=#C19C54>飼い主登録</color>を完了してください",
    "登録したポムレットのセットが研究所から届きました！",
    "<color=#C19C54>ポムレットの飼い主</color>となった<color=#C19C54>あなた</color>は\n<color=#C19C54>ホムと通心する</color>ことでポムレットのお世話を\nより快適にできるようになります",
    "それでは<color=#C19C54>ホム</color>をタップして\n<color=#C19C54>ポムレットアイランド</color>の生活を始めましょう！",
    "<color=#C19C54>通心状態</color>となりました！\nそれでは飼育方法を確認しましょう\n<color=#C19C54>ポムレット</color>をタップしてみてください",
    "これはポムレットの<color=#C19C54>バイオレコード</color>です\nここでポムレットの調子の確認や\nお世話をすることができます",
    "こちらは<color=#C19C54>お腹ゲージ</color>です\n一緒におでかけをしたり、時間が経過することで\nポムレットはお腹を空かせます",
    "お腹が0になると\nポムレットは餌を求めて<color=#C19C54>放浪</color>してしまいます\nご注意ください",
    "こちらは<color=#C19C54>匂いゲージ</color>です\nシャワーをしないと少しずつ匂いが強くなります\nアイランドに充満する前にキレイにしてあげましょう",
    "どうやら<color=#C19C54>お腹が空いている</color>ようですね\nお腹が0になる前に<color=#C19C54>餌</color>をあげましょう！",
    "<color=#C19C54>所持している餌</color>をアイランドに持っていき指を離すと\nポムレットに<color=#C19C54>餌やり</color>をすることができます\n試しに餌をあげてみましょう",
    "<color=#C19C54>お腹いっぱい</color>になったようですね\n<color=#C19C54>「あげる」</color>のボタンをタップした場合は\nすぐにポムレットが餌を食べます",
    "今度は<color=#C19C54>シャワー</color>をしてたまった<color=#C19C54>匂い</color>を\nきれいにしてあげましょう",
    "時間とともにたまった<color=#C19C54>匂い</color>がキレイにとれました！\nでは最後にポムレットに\n<color=#C19C54>トイレ</color>をさせてあげましょう！",
    "トイレをさせてあげると<color=#C19C54>verera(ヴェレラ)</color>\nという<color=#C19C54>宝石のうんち</color>を排出します\nこれはポムレットアイランドで通貨として使えます",
    "時間経過によりお腹の中のvereraは溜まりますが\n<color=#C19C54>一日以上</color>トイレをさせないと<color=#C19C54>お漏らし</color>してしまいます\n一日1〜2回はトイレをさせてあげましょう",
    "排出した<color=#C19C54>verera(ヴェレラ)</color>は\nタップして拾っておきましょう",
    "さあ<color=#C19C54>ポムレットのお世話</color>はこれで完璧です\n次はポムレットと生活する上で大事な\n<color=#C19C54>アイランド</color>を見てみましょう",
    "アイランド中央にある木\n<color=#C19C54>アルケミカルツリー</color>をご覧ください",
    "ツリーには、1日1回だけ\n<color=#C19C54>HPwr=ホムパワー(体力)</color>を消費することで\n魔法の水<color=#C19C54>エリキシル</color>をあげることができます",
    "それでは早速\nツリーに<color=#C19C54>エリキシル</color>をあげてみましょう",
    "<color=#C19C54>エリキシル</color>の力が最大まで溜まると\n<color=#C19C54>実が成熟</color>し収穫できます\nエリキシルアイコン下のゲージを参考にしましょう",
    "たまにツリーから<color=#C19C54>GP</color>というコインが\n落ちてくることがあります\nこちらの通貨は後程<color=#C19C54>お買い物</color>で使用します",
    "またこちらの<color=#C19C54>テントウムシ</color>のように\nエリキシルをあげた時に\n驚いた虫が飛び出してくることがあります",
    "この虫は餌として\nポムレットに<color=#C19C54>食べさせる</color>ことができます\n早速タップして捕まえましょう",
    "食べる餌によって<color=#C19C54>ポムレットの体色</color>が変わります\n新しい虫を見つけた時は、どんな色素を持っているか\n<color=#C19C54>詳細</color>を是非チェックしてみてください！",
    "さて、自分の島のツリーに水やりができたら\n今度は<color=#C19C54>他の飼い主さんのアイランド</color>のツリーに\nエリキシルをあげに行きましょう",
    "おでかけ先でも、<color=#C19C54>アイランドごとに1日1回</color>\nエリキシルをあげることができます\n早速あげてみてください",
    "うまくあげられましたね！\n色々な飼い主さんたちと協力し実を集めましょう\nそれでは一度自分の島に戻ります",
    "おつかれさまでした！\n他の飼い主さんのアイランドはいかがでしたか？",
    "おでかけしている間に誰かがエリキシルを\n与えてくれたようでツリーに力がみなぎっています\n<color=#C19C54>実が成熟した状態</color>になっていますね",
    "ツリーから成熟した実を<color=#C19C54>収穫</color>してみましょう",
    "成熟した実は<color=#C19C54>フレンドにお裾分け</color>できます\n自分の収穫数が減ることはありませんので\nご安心ください",
    "お裾分けできる実は24時間経つと消えてしまいます\nもったいないと思う方は<color=#C19C54>フレンド登録</color>する人を見つけ\nお裾分けすることをおすすめします",
    "<color=#C19C54>実</color>は、ポムレットに使う\n<color=#C19C54>変身薬</color>（ラディディヴィヴ、ドゾドザズ）の生成に\n使用できますが、これはまた別の機会に...",
    "ツリーにエリキシルをあげたり\n木の実を収穫をすることで\n少しずつ報酬の<color=#C19C54>GP</color>がたまってきましたね",
    "下にあるメニューの/shopから\n各ショップでお買い物をすることができます\n早速のぞいてみましょう",
    "<color=#C19C54>ニューzezショップ</color>にやってきました\nアイテムのお知らせをタップして\n<color=#C19C54>ガチャ</color>をまわしてみましょう",
    "少しGPが足りないのですが、今回は飼い主登録の\nお礼として研究所からプレゼントいたします\n是非お買い物をお楽しみください！",
    "<color=#C19C54>お買い物完了</color>です！\nたくさんアイテムが手に入りましたね\nそれではアイランドに戻りましょう",
    "お買い物はいかがでしたか？\nこれで飼い主チュートリアルは終了です\n最後に<color=#C19C54>ホムの残りの能力</color>を解放し、おさらいです",
    "<color=#C19C54>/shop</color>では、ファッションやアイランドのアイテム\nそして餌やり用の虫を購入することができます",
    "<color=#C19C54>/item</color>では、手に入れたアイテムを使用して\n着せ替えや模様替えをすることができます",
    "<color=#C19C54>/pomlet</color>では、飼育中のポムレットのお世話や管理\n変身薬の生成をすることができます",
    "<color=#C19C54>/move</color>では、様々な飼い主さんのアイランドへ\nおでかけすることができます",
    "<color=#C19C54>/bbs</color>では、掲示板を通して他の飼い主さんと\nコミュニケーションをとることができます",
    "ここまでで何かわからないことがあれば\n<color=#C19C54>右下のメニューアイコン</color>から\n<color=#C19C54>ヘルプ</color>をチェックしてみてくださいね",
};
// clang-format on

} // namespace

const PomletPlacement& Define::PomletPlacementInfo()
{
    // Built on the first call and shared by all later ones. The order of the animations matters:
    // Idle stands first, so the first creature shown idles, while later ones may get either. The
    // direction replaces the struct's default of RIGHT_DOWN.
    static const PomletPlacement placement{.position = {0, -0.9f, 0.2f},
                                           .direction = AvatarDef::Direction::LEFT_DOWN,
                                           .animations = {PomletAnimationType::Idle, PomletAnimationType::Sleep}};
    return placement;
}

const std::string& Define::Message(TutorialMessageType type)
{
    // The cast to an unsigned type lets one comparison catch both ends: 50 passes, 51 is too
    // large, and -1 turns into a huge number that is refused as well.
    const auto index = static_cast<std::size_t>(type);
    if (index >= MessageTexts.size())
        throw Error("The tutorial has no message {0}.", static_cast<int>(type));
    // A reference into the table, which lasts as long as the program, so a caller may keep it
    // without copying.
    return MessageTexts[index];
}

std::string Define::Translated(TutorialMessageType type)
{
    // The Japanese text itself is the key of the lookup, with FileName as its source. Changing so
    // much as a colour tag or a line break in the table therefore changes the key, and the
    // translations have to follow. A type without a message throws before anything is looked up.
    return LocalizeManager::Instance().GetFromPath(Message(type), FileName);
}

std::vector<std::string> Define::Messages(std::initializer_list<TutorialMessageType> types)
{
    // Copies the source texts untranslated, repeated types included; {Hungry1, Hungry2} gives the
    // table's entries 10 and 11 in that order. No types give an empty list, and one bad type
    // throws, so the caller never gets part of a list.
    std::vector<std::string> texts;
    texts.reserve(types.size());
    for (const TutorialMessageType type : types)
        texts.push_back(Message(type));
    return texts;
}

} // namespace Verant::Pomlet::Tutorial
