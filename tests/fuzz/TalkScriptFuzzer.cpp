// A creator's talk script and its table of texts come with the shop's bundle, written by hand: any text may arrive,
// and any script may be played through.

#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/creatorshop/talk/CreatorShopTalkScript.h"
#include "fuzz/Fuzz.h"

using namespace Verant::Pomlet;

namespace {

/// A talk's screen and host that answer at once: a choice is made, a souvenir's popup closes, a fade ends.
class Stage final : public Object, public ICreatorShopTalkView, public ICreatorShopTalkHost {
public:
    void ShowText(const std::string& /*name*/, const std::string& /*text*/) override {}
    void HideText() override {}
    void ShowSelect(const std::array<std::string, CreatorShopTalkCommandSelect::SelectTextCount>& /*texts*/) override
    {
        choosing = true;
    }
    void HideSelect() override {}
    void SetModeVip(bool /*vip*/) override {}
    void CloseTalk(Weak<AbstractSubLayer> /*closeLayer*/) override { closed = true; }
    void PlayVipFade(Callback<> whileDark, Callback<> afterwards) override
    {
        whileDark();
        afterwards();
    }
    void OpenPackRecommend() override { closed = true; }
    void OpenNovelty(Callback<> onClose) override { souvenir = std::move(onClose); }
    Task<Ref<Node>> LoadTrickEffect(std::string /*assetName*/) override { co_return nullptr; }
    Task<> PlayTrickEffect(Ref<Node> /*effect*/, CancellationToken /*token*/) override { co_return; }

    bool choosing = false;
    bool closed = false;
    Callback<> souvenir;
};

} // namespace

FUZZ_INPUT(data, size)
{
    const std::string_view text = Fuzz::Text(data, size);
    Fuzz::Rejecting([&] {
        const std::vector<std::string> lines = CreatorShopTalkSystemParser::ReadAllLine(text);
        CreatorShopTalkTable table = CreatorShopTalkSystemParser::Parse(lines);
        for (const auto& [label, block] : table) {
            Fuzz::Expect(!label.empty(), "a block has a name");
            Fuzz::Expect(label.front() != ' ' && label.back() != ' ', "a block's name is trimmed");
            for (const auto& command : block)
                Fuzz::Expect(command && !command->HasError(), "a block holds only lines that fit");
        }
        CreatorShopTalkLocalizer texts(lines, size % 2 ? "en" : "zh-TW");
        for (const std::string& line : lines)
            texts.GetText(line);

        ::streetstore::VipInfo vip;
        vip.set_is_vip(size % 3 == 0);
        vip.mutable_vip_novelty_info()->set_id("souvenir");
        const Ref<Stage> stage = Make<Stage>();
        const Ref<CreatorShopTalkProxy> talk = Make<CreatorShopTalkProxy>(
            Weak<ICreatorShopTalkView>(stage.Get()), Weak<ICreatorShopTalkHost>(stage.Get()),
            CreatorShopTalkSystem(std::move(table)), std::move(texts), Make<CreatorShopVipInfo>(vip));
        talk->StartTalk(size % 5 != 0);
        // Tap on, choose, close the souvenir and skip, as a player would, until the talk ends or stays.
        for (std::size_t step = 0; step < 64 && !stage->closed; ++step) {
            if (stage->choosing) {
                stage->choosing = false;
                talk->SelectInfo().Select(static_cast<int>(step % 3));
                talk->OnAnswerChosen();
            } else if (const Callback<> closeSouvenir = std::exchange(stage->souvenir, {})) {
                closeSouvenir();
            } else if (step == 40) {
                talk->SelectInfo().Clear();
                talk->CancelController().Cancel();
                talk->ProgressToNovelty();
            } else {
                talk->ProgressNext();
            }
        }
    });
    return 0;
}
