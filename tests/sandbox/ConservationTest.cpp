#include "app/network/GrpcClientException.h"
#include "app/network/RequestKey.h"
#include "billing/secondcoin.client.h"
#include "block/block.client.h"
#include "care/care.client.h"
#include "engine/net/RpcError.h"
#include "friend/friend.client.h"
#include "gacha/gacha.client.h"
#include "gacha/luckybag.client.h"
#include "giftbox/giftbox.client.h"
#include "island/visitor.client.h"
#include "myshop/myshop.client.h"
#include "present/coin_present.client.h"
#include "present/present.client.h"
#include "quest/quest.client.h"
#include "recipe/recipe.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Messages.h"
#include "sandbox/services/ItemUse.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"
#include "sandbox/services/RecipeRules.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/quest.pb.h"
#include "sandbox/state/recipe.pb.h"
#include "sandbox/state/trade.pb.h"
#include "store/store.client.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "trade/trade.client.h"
#include "tree/tree.client.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Verant::Pomlet {
namespace {

constexpr const char* Apple = "8000-1-001-FO";
constexpr const char* Strawberry = "8000-1-002-FO";
constexpr const char* Cookie = "8000-1-003-FO";
constexpr const char* PomFruit = "6000-1-001-FR";  // A fruit: its present and trade fees are in dd.
constexpr const char* Undershirt = "1001-1-022-F"; // Sold in no shop, so a player's shop may list it.
constexpr const char* Planter = "3001-1-003-P";    // Two held and both placed by every new player: neither may go.

constexpr const char* Gp = "GP";
constexpr const char* Dd = "dd";

// What the sample world charges, as its trade, present, shop and gacha settings say.
constexpr int TradeGpPerPiece = 10;
constexpr int TradeDdPerFruit = 5;
constexpr int PresentGpPerPiece = 10;
constexpr int PresentDdPerFruit = 5;
constexpr int CoinPresentGp = 10;
constexpr int ShopPercentFee = 10;
constexpr int ShopPrice = 1000;
constexpr int MeadowTheme = 5;
constexpr int MeadowClothes = 51;
constexpr int MeadowPrice = 100;
constexpr int LuckyBagPrice = 1200;
constexpr int WaterGp = 12;
constexpr int ChangeTicketGp = 5;

/// Pieces and amounts by item id, with GP and dd under their own names; what is 0 is left out.
using Ledger = std::map<std::string, std::int64_t>;

/// What a call answered, the same for a repeat that was given the first answer, and what its rules say it moved.
struct Outcome {
    std::string answer;
    Ledger moved;

    bool Refused() const { return answer.starts_with("refused"); }
};

/// One call of one player, with every argument drawn already, so that sending it again sends the same request.
struct Act {
    std::string name;
    std::function<Outcome(CallInvoker&)> send;
};

/// Three friends at level 10 with transfer IDs, GP, dd, food, fruit and clothes to spare, who shop, draw, give, trade
/// and sell among themselves over the protocol in an order drawn from a seed. After every call the goods and the
/// currency of the whole world, counted wherever they wait (belongings, gift boxes, open trades, shop shelves), have
/// moved exactly as the rules say: a purchase turns its price into its goods, a fee leaves the world, everything else
/// only changes hands; and nobody places or wears anything more often than they hold it.
class ConservationTest : public EngineTest {
protected:
    void SetUp() override
    {
        for (SecondPlayer* player : players)
            player->Edit([](Sandbox::Player edited) {
                edited.State<stored::Profile>().mutable_level()->set_level(10);
                edited.Account().set_login_id("id-" + std::to_string(edited.Mid()));
                auto& wallet = edited.State<stored::Wallet>();
                wallet.set_free_gp(3000);
                wallet.set_free_dd(2000);
                auto& inventory = edited.State<stored::Inventory>();
                for (const char* id : {PomFruit, Undershirt}) {
                    auto* item = Sandbox::FindRow(*inventory.mutable_items(), &::item::UserItem::id, id);
                    if (!item) {
                        item = inventory.add_items();
                        item->set_id(id);
                    }
                    item->set_stock(4);
                }
            });
        ann.Befriend(ben);
        ann.Befriend(cai);
        ben.Befriend(cai);
    }

    /// Everything that every player holds or that waits for one of them.
    Ledger World()
    {
        Ledger sum;
        sandbox.Edit([&](Sandbox::Context& context) {
            const auto add = [&](const std::string& id, std::int64_t qty) { AddTo(context, sum, id, qty); };
            for (const Sandbox::Player& player : context.Players()) {
                const auto& wallet = player.State<stored::Wallet>();
                sum[Gp] += wallet.paid_gp() + wallet.free_gp();
                sum[Dd] += wallet.paid_dd() + wallet.free_dd();
                for (const auto& item : player.State<stored::Inventory>().items())
                    add(item.id(), item.stock());
                for (const auto& gift : player.State<stored::Giftbox>().gifts())
                    add(gift.item_id(), gift.qty());
                for (const auto& product : player.State<stored::MyShop>().products())
                    if (!product.is_sold())
                        add(product.item_id(), std::max(1, product.qty()));
            }
            for (const auto& trade : context.Shared<stored::TradeBook>("trades").trades()) {
                const auto state = trade.data().state();
                if (state != ::trade_enum::REQUESTED && state != ::trade_enum::REPLY)
                    continue;
                for (const auto& item : trade.data().sender_data().item_list())
                    add(item.item_id(), item.qty());
                if (state == ::trade_enum::REPLY)
                    for (const auto& item : trade.data().receiver_data().item_list())
                        add(item.item_id(), item.qty());
                for (const auto* paid : {&trade.sender_paid(), &trade.receiver_paid()}) {
                    sum[Gp] += paid->paid_gp() + paid->free_gp();
                    sum[Dd] += paid->paid_dd() + paid->free_dd();
                }
            }
        });
        return Cleaned(std::move(sum));
    }

    /// Counts an item under its own id, a currency under its name; a creature is no item and is not counted.
    static void AddTo(Sandbox::Context& context, Ledger& ledger, const std::string& id, std::int64_t qty)
    {
        const auto* row = Sandbox::ItemRow(context, id);
        if (!row)
            return;
        if (row->category() != ::item_enum::currency)
            ledger[id] += qty;
        else if (row->type() == ::item_type_enum::ZEVOZUZ)
            ledger[Gp] += qty;
        else if (row->type() == ::item_type_enum::VERERA)
            ledger[Dd] += qty;
    }

    /// An act that `answer` sends, which moves the world's goods and currency by `moved` if the server takes it.
    static Act Moving(std::string name, std::function<std::string(CallInvoker&)> answer, Ledger moved)
    {
        return Act{std::move(name),
                   [answer = std::move(answer), moved = Cleaned(std::move(moved))](CallInvoker& invoker) {
                       Outcome outcome{answer(invoker)};
                       if (!outcome.Refused())
                           outcome.moved = moved;
                       return outcome;
                   }};
    }

    static Ledger Cleaned(Ledger ledger)
    {
        std::erase_if(ledger, [](const auto& entry) { return entry.second == 0; });
        return ledger;
    }

    static Ledger Difference(const Ledger& before, const Ledger& after)
    {
        Ledger moved = after;
        for (const auto& [id, qty] : before)
            moved[id] -= qty;
        return Cleaned(std::move(moved));
    }

    /// What a purchase paid in GP moves, for the goods that its answer lists.
    Ledger Bought(std::int64_t gp, const std::vector<std::pair<std::string, std::int64_t>>& goods)
    {
        Ledger moved{{Gp, -gp}};
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& [id, qty] : goods)
                AddTo(context, moved, id, qty);
        });
        return Cleaned(std::move(moved));
    }

    /// Sends a call and reads its answer, or the code of its refusal.
    template<typename Reply>
    std::string AnswerOf(const UnaryCall<Reply>& call, Ref<Reply>* reply = nullptr)
    {
        try {
            const Ref<Reply> answer = Await(call.Response());
            if (reply)
                *reply = answer;
            return Sandbox::DeterministicBytes(*answer);
        } catch (const RpcError& error) {
            return "refused " + GrpcClientException(error).StatusMessage();
        }
    }

    /// One present or side of a trade in ten names a piece that the island places instead of what was drawn, by a
    /// generator of its own, so that the acts' draws stay as they were.
    const char* InUseNowAndThen(const char* drawn) { return inUse() % 10 == 0 ? Planter : drawn; }

    /// The first item that one of the three places or wears more often than they hold it; empty when there is none.
    std::string InUseBeyondHeld()
    {
        std::string found;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const SecondPlayer* each : players)
                if (const Sandbox::Player player(context, each->Mid()); found.empty())
                    if (const std::string id = Sandbox::ItemUse::Overused(context, player); !id.empty())
                        found = id + " of " + player.Mycode();
        });
        return found;
    }

    /// One of the rows, drawn from the seed.
    template<typename T>
    const T& OneOf(const std::vector<T>& rows)
    {
        return rows[dice() % rows.size()];
    }
    int Between(int low, int high) { return low + static_cast<int>(dice() % (high - low + 1)); }

    SecondPlayer& OtherThanActing()
    {
        std::vector<SecondPlayer*> others;
        for (SecondPlayer* player : players)
            if (player != acting)
                others.push_back(player);
        return *OneOf(others);
    }

    std::optional<Act> BuyFood()
    {
        static const std::vector<std::pair<const char*, std::pair<const char*, int>>> products = {
            {"feed-apple", {Apple, 30}}, {"feed-strawberry", {Strawberry, 20}}, {"feed-cookie", {Cookie, 15}}};
        const auto& [product, item] = OneOf(products);
        const int count = Between(1, 3);
        ::store::StoreBuyRequest request;
        (*request.mutable_product_id_to_qty_map())[product] = count;
        request.set_total_price(count * item.second);
        return Moving("buy food",
                      [=, this](CallInvoker& invoker) { return AnswerOf(::store::StoreClient(invoker).Buy(request)); },
                      {{item.first, count}, {Dd, -count * item.second}});
    }

    std::optional<Act> Feed()
    {
        acting->EmptyBelly();
        ::care::FeedRequestParam request;
        request.set_pomlet_uid(acting->State<stored::Creatures>().pomlets(0).pomlet_uid());
        request.add_feed_item_id_list(Apple);
        return Moving("feed an apple",
                      [=, this](CallInvoker& invoker) { return AnswerOf(::care::CareClient(invoker).Feed(request)); },
                      {{Apple, -1}});
    }

    std::optional<Act> DrawFromGacha()
    {
        ::gacha::TurnCoinRequest request;
        request.set_theme_id(MeadowTheme);
        request.set_gacha_id(MeadowClothes);
        request.set_turn_type(::gacha_enum::SINGLE);
        request.set_price(MeadowPrice);
        return Act{"draw", [=, this](CallInvoker& invoker) {
                       Ref<::gacha::TurnCoinReply> reply;
                       Outcome outcome{AnswerOf(::gacha::GachaClient(invoker).TurnCoin(request), &reply)};
                       if (outcome.Refused())
                           return outcome;
                       // What was drawn is the server's to say; that the draw is fair is the gacha's own test.
                       std::vector<std::pair<std::string, std::int64_t>> drawn;
                       for (const auto& reward : reply->item_list())
                           for (const auto& item : reward.item_list())
                               drawn.emplace_back(item.item_id(), item.qty());
                       for (const auto& lot : reply->lot_list())
                           drawn.emplace_back(lot.item_id(), lot.qty());
                       outcome.moved = Bought(MeadowPrice, drawn);
                       return outcome;
                   }};
    }

    /// A lucky bag of the meadow's shop, at its price in GP: its sure items and its draws, as the reply lists them.
    std::optional<Act> BuyLuckyBag()
    {
        ::luckybag::BuyInfo request;
        request.set_shop_id("LUCKY_MEADOW");
        request.set_lucky_bag_id("MEADOW_BAG");
        request.set_price(LuckyBagPrice);
        return Act{"buy a lucky bag", [=, this](CallInvoker& invoker) {
                       Ref<::luckybag::BuyReply> reply;
                       Outcome outcome{AnswerOf(::luckybag::LuckyBagClient(invoker).BuyRequest(request), &reply)};
                       if (outcome.Refused())
                           return outcome;
                       std::vector<std::pair<std::string, std::int64_t>> bagged;
                       for (const auto* list : {&reply->must_item_list(), &reply->item_list()})
                           for (const auto& item : *list)
                               bagged.emplace_back(item.item_id(), item.qty());
                       outcome.moved = Bought(LuckyBagPrice, bagged);
                       return outcome;
                   }};
    }

    std::optional<Act> SendPresent()
    {
        static const std::vector<const char*> items = {Apple, Strawberry, Cookie, PomFruit};
        const char* id = InUseNowAndThen(OneOf(items));
        const int count = Between(1, 2);
        const bool fruit = id == PomFruit;
        ::present::SendPresentRequest request;
        request.set_mycode(OtherThanActing().Mycode());
        auto& item = *request.add_item_list();
        item.set_id(id);
        item.set_cnt(count);
        request.set_price(fruit ? 0 : count * PresentGpPerPiece);
        request.set_price_dd(fruit ? count * PresentDdPerFruit : 0);
        request.set_message("どうぞ");
        return Moving("send a present",
                      [=, this](CallInvoker& invoker) {
                          return AnswerOf(::present::PresentClient(invoker).SendPresent(request));
                      },
                      {{Gp, -request.price()}, {Dd, -request.price_dd()}});
    }

    std::optional<Act> OpenGifts()
    {
        return Act{"open every gift", [this](CallInvoker& invoker) {
                       return Outcome{AnswerOf(::giftbox::GiftboxClient(invoker).BulkOpen({}))};
                   }};
    }

    std::optional<Act> OpenOneGift()
    {
        // A gift of goods or currency; creatures, cages and cards are taken elsewhere.
        std::vector<std::string> keys;
        const auto box = acting->State<stored::Giftbox>();
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& gift : box.gifts())
                if (const auto* row = Sandbox::ItemRow(context, gift.item_id());
                    row && row->category() != ::item_enum::function)
                    keys.push_back(gift.key());
        });
        if (keys.empty())
            return std::nullopt;
        ::giftbox::GiftboxOpenRequest request;
        request.set_key(OneOf(keys));
        return Act{"open a gift", [=, this](CallInvoker& invoker) {
                       return Outcome{AnswerOf(::giftbox::GiftboxClient(invoker).Open(request))};
                   }};
    }

    /// A block ends the friendship and every open trade between the two, each side getting back what it put in.
    Act Block()
    {
        ::common::MycodeRequest request;
        request.set_mycode(OtherThanActing().Mycode());
        return {"block", [=, this](CallInvoker& invoker) {
                    return Outcome{AnswerOf(::block::BlockClient(invoker).Block(request))};
                }};
    }

    /// Makes up after a block, as one of the players would: unblocks, accepts a friend request, or asks to be friends.
    std::optional<Act> MakeUp()
    {
        for (SecondPlayer* player : players) {
            const auto blocks = player->State<stored::Blocks>();
            if (blocks.mycodes().empty())
                continue;
            acting = player;
            ::common::MycodeRequest request;
            request.set_mycode(blocks.mycodes(0));
            return Act{"unblock", [=, this](CallInvoker& invoker) {
                           return Outcome{AnswerOf(::block::BlockClient(invoker).Unblock(request))};
                       }};
        }
        for (SecondPlayer* player : players) {
            const auto requests = player->State<stored::FriendRequests>();
            if (requests.incoming().empty())
                continue;
            acting = player;
            ::common::MycodeRequest request;
            request.set_mycode(requests.incoming(0).mycode());
            return Act{"accept a friend", [=, this](CallInvoker& invoker) {
                           return Outcome{AnswerOf(::friend_::FriendClient(invoker).Accept(request))};
                       }};
        }
        ::friend_::SendFriendRequestRequest request;
        request.set_mycode(OtherThanActing().Mycode());
        request.set_ap_message_id("1");
        return Act{"ask a friend", [=, this](CallInvoker& invoker) {
                       return Outcome{AnswerOf(::friend_::FriendClient(invoker).SendFriendRequest(request))};
                   }};
    }

    std::optional<Act> SendGp()
    {
        ::common::MycodeRequest request;
        request.set_mycode(OtherThanActing().Mycode());
        return Act{"send GP", [=, this](CallInvoker& invoker) {
                       return Outcome{AnswerOf(::present::CoinPresentClient(invoker).SendCoinPresent(request))};
                   }};
    }

    std::optional<Act> ReceiveGp()
    {
        // The GP of a present is the game's: each one taken adds it.
        int waiting = 0;
        const auto presents = acting->State<stored::CoinPresents>();
        for (const auto& present : presents.presents())
            waiting += present.received() ? 0 : 1;
        return Moving("receive GP",
                      [=, this](CallInvoker& invoker) {
                          return AnswerOf(::present::CoinPresentClient(invoker).ReceiveCoinPresentBulk({}));
                      },
                      {{Gp, waiting * CoinPresentGp}});
    }

    static void AddItem(google::protobuf::RepeatedPtrField<::common::ItemWithQty>& list, const char* id, int qty)
    {
        auto& item = *list.Add();
        item.set_item_id(id);
        item.set_qty(qty);
    }

    /// One or two kinds of goods for a side of a trade, with the fees that the server reckons for them.
    template<typename Side>
    void FillSide(Side& side)
    {
        static const std::vector<const char*> items = {Apple, Strawberry, PomFruit, Undershirt};
        int gp = 0;
        int dd = 0;
        for (int kind = Between(1, 2); kind > 0; --kind) {
            const char* id = InUseNowAndThen(OneOf(items));
            const int count = Between(1, 2);
            AddItem(*side.mutable_item_list(), id, count);
            (id == PomFruit ? dd : gp) += count * (id == PomFruit ? TradeDdPerFruit : TradeGpPerPiece);
        }
        side.set_commission_total(gp);
        side.set_commission_total_dd(dd);
    }

    std::optional<Act> OfferTrade()
    {
        ::trade::TradeRequestParam request;
        request.set_mycode(OtherThanActing().Mycode());
        FillSide(request);
        return Act{"offer a trade", [=, this](CallInvoker& invoker) {
                       return Outcome{AnswerOf(::trade::TradeClient(invoker).SendTradeRequest(request))};
                   }};
    }

    /// A trade in that state between the players, as the shared book has it; the side named acts on it.
    std::optional<stored::Trade> TradeOf(::trade_enum::State state, bool bySender)
    {
        std::vector<stored::Trade> found;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& trade : context.Shared<stored::TradeBook>("trades").trades())
                if (trade.data().state() == state)
                    found.push_back(trade);
        });
        if (found.empty())
            return std::nullopt;
        stored::Trade trade = OneOf(found);
        const std::uint64_t actor = bySender ? trade.data().sender_mid() : trade.data().receiver_mid();
        for (SecondPlayer* player : players)
            if (player->Mid() == actor)
                acting = player;
        return trade;
    }

    std::optional<Act> AnswerTrade()
    {
        const auto trade = TradeOf(::trade_enum::REQUESTED, false);
        if (!trade)
            return std::nullopt;
        ::trade::ReplyTradeRequestParam request;
        request.set_trade_id(trade->data().trade_id());
        request.set_mycode(trade->data().sender_data().mycode());
        request.set_partner_mycode(trade->data().sender_data().mycode());
        FillSide(request);
        return Act{"answer a trade", [=, this](CallInvoker& invoker) {
                       return Outcome{AnswerOf(::trade::TradeClient(invoker).ReplyTradeRequest(request))};
                   }};
    }

    std::optional<Act> CompleteTrade()
    {
        const auto trade = TradeOf(::trade_enum::REPLY, true);
        if (!trade)
            return std::nullopt;
        ::trade::TradeRequest request;
        request.set_trade_id(trade->data().trade_id());
        request.set_partner_mycode(trade->data().receiver_data().mycode());
        // The fees that both sides paid leave the world; the goods go into each other's gift box.
        Ledger fees;
        for (const auto* paid : {&trade->sender_paid(), &trade->receiver_paid()}) {
            fees[Gp] -= paid->paid_gp() + paid->free_gp();
            fees[Dd] -= paid->paid_dd() + paid->free_dd();
        }
        return Moving(
            "complete a trade",
            [=, this](CallInvoker& invoker) { return AnswerOf(::trade::TradeClient(invoker).Trade(request)); }, fees);
    }

    std::optional<Act> CancelTrade()
    {
        auto trade = TradeOf(::trade_enum::REQUESTED, dice() % 2 == 0);
        if (!trade)
            trade = TradeOf(::trade_enum::REPLY, dice() % 2 == 0);
        if (!trade)
            return std::nullopt;
        const bool sender = trade->data().sender_mid() == acting->Mid();
        ::trade::CancelTradeRequest request;
        request.set_trade_id(trade->data().trade_id());
        request.set_partner_mycode(sender ? trade->data().receiver_data().mycode()
                                          : trade->data().sender_data().mycode());
        return Act{"cancel a trade", [=, this](CallInvoker& invoker) {
                       return Outcome{AnswerOf(::trade::TradeClient(invoker).CancelTrade(request))};
                   }};
    }

    std::optional<Act> ListInShop()
    {
        ::myshop::UpsertProductParam request;
        auto& product = *request.add_products();
        product.set_item_id(Undershirt);
        product.set_price(ShopPrice);
        product.set_qty(1);
        return Act{"list in the shop", [=, this](CallInvoker& invoker) {
                       return Outcome{AnswerOf(::myshop::MyShopClient(invoker).UpsertProduct(request))};
                   }};
    }

    /// A product of the acting player's own shop or of another's, unsold or sold.
    std::optional<std::pair<SecondPlayer*, ::myshop::ProductInfo>> ProductOnSale(bool own, bool sold = false)
    {
        std::vector<std::pair<SecondPlayer*, ::myshop::ProductInfo>> found;
        for (SecondPlayer* owner : players)
            if ((owner == acting) == own) {
                const auto shop = owner->State<stored::MyShop>();
                for (const auto& product : shop.products())
                    if (product.is_sold() == sold)
                        found.emplace_back(owner, product);
            }
        if (found.empty())
            return std::nullopt;
        return OneOf(found);
    }

    std::optional<Act> BuySoldProduct() { return BuyFromShop(true); }

    std::optional<Act> BuyFromShop() { return BuyFromShop(false); }

    std::optional<Act> BuyFromShop(bool sold)
    {
        const auto offer = ProductOnSale(false, sold);
        if (!offer)
            return std::nullopt;
        ::myshop::BuyItemParam request;
        request.set_mycode(offer->first->Mycode());
        request.set_product_idx(offer->second.product_idx());
        request.set_item_id(offer->second.item_id());
        request.set_price(offer->second.price());
        const int fee = offer->second.price() * ShopPercentFee / 100;
        return Act{sold ? "buy what was sold" : "buy from a shop", [=, this](CallInvoker& invoker) {
                       Ref<::myshop::BuyItemReply> reply;
                       Outcome outcome{AnswerOf(::myshop::MyShopClient(invoker).BuyItem(request), &reply)};
                       if (!outcome.Refused() && reply->result_code() == ::myshop_enum::BR_SUCCESS)
                           outcome.moved = {{Gp, -fee}};
                       return outcome;
                   }};
    }

    /// A step of a trade that has ended: answered, completed or cancelled again, by either side.
    std::optional<Act> ActOnAnEndedTrade()
    {
        auto trade = TradeOf(::trade_enum::COMPLETE, dice() % 2 == 0);
        if (!trade || dice() % 2 == 0)
            trade = TradeOf(::trade_enum::CANCELED, dice() % 2 == 0);
        if (!trade)
            return std::nullopt;
        const auto& data = trade->data();
        const std::string partner =
            data.sender_mid() == acting->Mid() ? data.receiver_data().mycode() : data.sender_data().mycode();
        switch (dice() % 3) {
        case 0: {
            ::trade::TradeRequest request;
            request.set_trade_id(data.trade_id());
            request.set_partner_mycode(partner);
            return Act{"complete an ended trade", [=, this](CallInvoker& invoker) {
                           return Outcome{AnswerOf(::trade::TradeClient(invoker).Trade(request))};
                       }};
        }
        case 1: {
            ::trade::CancelTradeRequest request;
            request.set_trade_id(data.trade_id());
            request.set_partner_mycode(partner);
            return Act{"cancel an ended trade", [=, this](CallInvoker& invoker) {
                           return Outcome{AnswerOf(::trade::TradeClient(invoker).CancelTrade(request))};
                       }};
        }
        default: {
            ::trade::ReplyTradeRequestParam request;
            request.set_trade_id(data.trade_id());
            request.set_mycode(partner);
            request.set_partner_mycode(partner);
            FillSide(request);
            return Act{"answer an ended trade", [=, this](CallInvoker& invoker) {
                           return Outcome{AnswerOf(::trade::TradeClient(invoker).ReplyTradeRequest(request))};
                       }};
        }
        }
    }

    /// Takes a quest's reward: one that the player's acts have cleared, which gives what the quests' masters name, or
    /// now and then any quest of the masters, which moves nothing unless it was cleared.
    std::optional<Act> ClaimQuest()
    {
        std::vector<std::string> cleared;
        const auto book = acting->State<stored::QuestBook>();
        for (const auto& quest : book.quests())
            if (quest.status() == ::quest_enum::CLEAR)
                cleared.push_back(quest.quest_id());
        std::vector<std::string> every;
        std::map<std::string, Ledger> rewards;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& row : Sandbox::QuestRules::QuestMaster(context).items()) {
                every.push_back(row.id());
                for (const auto& reward : row.rewards())
                    AddTo(context, rewards[row.id()], reward.item_id(), reward.qty());
            }
        });
        const bool anyQuest = cleared.empty() || dice() % 4 == 0;
        ::quest::QuestAchievementRequest request;
        request.set_quest_id(OneOf(anyQuest ? every : cleared));
        const Ledger reward = Cleaned(rewards[request.quest_id()]);
        return Moving(
            "take a quest's reward",
            [=, this](CallInvoker& invoker) { return AnswerOf(::quest::QuestClient(invoker).Achievement(request)); },
            reward);
    }

    /// The acting player names what is another's, where its own is meant: a gift, a creature, a trade, a product.
    std::optional<Act> NameAnothersThing()
    {
        SecondPlayer& owner = OtherThanActing();
        switch (dice() % 4) {
        case 0: {
            const auto box = owner.State<stored::Giftbox>();
            if (box.gifts().empty())
                return std::nullopt;
            ::giftbox::GiftboxOpenRequest request;
            request.set_key(box.gifts(static_cast<int>(dice() % box.gifts_size())).key());
            return Act{"open another's gift", [=, this](CallInvoker& invoker) {
                           return Outcome{AnswerOf(::giftbox::GiftboxClient(invoker).Open(request))};
                       }};
        }
        case 1: {
            ::care::FeedRequestParam request;
            request.set_pomlet_uid(owner.State<stored::Creatures>().pomlets(0).pomlet_uid());
            request.add_feed_item_id_list(Apple);
            return Act{"feed another's creature", [=, this](CallInvoker& invoker) {
                           return Outcome{AnswerOf(::care::CareClient(invoker).Feed(request))};
                       }};
        }
        case 2: {
            // A trade between the two others, which the acting player takes no part in.
            std::optional<stored::Trade> theirs;
            sandbox.Edit([&](Sandbox::Context& context) {
                for (const auto& trade : context.Shared<stored::TradeBook>("trades").trades())
                    if (trade.data().sender_mid() != acting->Mid() && trade.data().receiver_mid() != acting->Mid())
                        theirs = trade;
            });
            if (!theirs)
                return std::nullopt;
            ::trade::CancelTradeRequest request;
            request.set_trade_id(theirs->data().trade_id());
            request.set_partner_mycode(theirs->data().sender_data().mycode());
            return Act{"cancel another's trade", [=, this](CallInvoker& invoker) {
                           return Outcome{AnswerOf(::trade::TradeClient(invoker).CancelTrade(request))};
                       }};
        }
        default: {
            const auto shop = owner.State<stored::MyShop>();
            if (shop.products().empty())
                return std::nullopt;
            const auto& product = shop.products(static_cast<int>(dice() % shop.products_size()));
            ::myshop::RemoveProductParam request;
            auto& target = *request.add_remove_target_list();
            target.set_item_id(product.item_id());
            target.set_product_idx(product.product_idx());
            target.set_is_sold(product.is_sold());
            return Act{"take back another's product", [=, this](CallInvoker& invoker) {
                           return Outcome{AnswerOf(::myshop::MyShopClient(invoker).RemoveProduct(request))};
                       }};
        }
        }
    }

    std::optional<Act> OpenAnOpenedGift()
    {
        const auto box = acting->State<stored::Giftbox>();
        if (box.received().empty())
            return std::nullopt;
        ::giftbox::GiftboxOpenRequest request;
        request.set_key(box.received(static_cast<int>(dice() % box.received_size())).key());
        return Act{"open an opened gift", [=, this](CallInvoker& invoker) {
                       return Outcome{AnswerOf(::giftbox::GiftboxClient(invoker).Open(request))};
                   }};
    }

    /// Makes a medicine of the recipe book: its fruit and its dd turn into the medicine, and the first making of a
    /// recipe brings its gifts as well. Without the fruit it is refused and nothing moves.
    std::optional<Act> MakeMedicine()
    {
        static const std::vector<const char*> recipes = {"7000-1-001-MD", "7000-1-002-MD"};
        ::recipe::RecipeIdData request;
        request.set_recipe_id(OneOf(recipes));
        const auto book = acting->State<stored::RecipeBook>();
        const auto* mark = Sandbox::FindRow(book.marks(), &stored::RecipeMark::recipe_id, request.recipe_id());
        const bool first = !mark || !mark->compounded();
        Ledger made;
        sandbox.Edit([&](Sandbox::Context& context) {
            const auto* recipe = Sandbox::RecipeRules::RecipeRow(context, request.recipe_id());
            for (const auto& material : recipe->material_list())
                AddTo(context, made, material.item_id(), -material.qty());
            made[Dd] -= recipe->cost();
            AddTo(context, made, recipe->recipe_id(), 1);
            const auto& rewards = context.World<stored::RecipeRewards>("recipes").first_rewards();
            if (const auto* reward = Sandbox::FindRow(rewards, &stored::FirstReward::recipe_id, request.recipe_id());
                reward && first)
                for (const auto& item : reward->items())
                    AddTo(context, made, item.item_id(), item.qty());
        });
        return Moving(
            "make a medicine",
            [=, this](CallInvoker& invoker) { return AnswerOf(::recipe::RecipeClient(invoker).Compound(request)); },
            made);
    }

    /// Exchanges GP for dd under a charge number: the product's price in GP becomes its dd, once a number. Now and
    /// then the number is one that a charge of the player's used already, or another player's, or one taken for
    /// another product, which moves nothing.
    std::optional<Act> ExchangeGpForDd()
    {
        struct Product {
            const char* id;
            int gp;
            int dd;
        };
        static const std::vector<Product> products = {{"dd-100", 100, 100}, {"dd-1000", 1000, 1000}};
        const Product& product = OneOf(products);
        ::billing::TakeSecondCoinChargeNoReq take;
        take.set_shop_id("dd-exchange");
        take.set_product_id(dice() % 4 == 0 ? OneOf(products).id : product.id);
        take.set_currency_code("dd");
        const auto taken = acting->Send(::billing::SecondCoinClient(acting->Invoker()).TakeChargeNo(take));
        ::billing::ChargeSecondCoinReq request;
        const auto& used = usedCharges[dice() % 4 == 0 ? &OtherThanActing() : acting];
        const bool fresh = dice() % 3 != 0 || used.empty();
        request.set_charge_no_str(fresh ? taken->charge_no_str() : OneOf(used));
        request.set_shop_id("dd-exchange");
        request.set_product_id(product.id);
        const bool valid = fresh && take.product_id() == product.id;
        return Act{"exchange GP for dd", [=, this](CallInvoker& invoker) {
                       Ref<::billing::ChargeSecondCoinRes> reply;
                       Outcome outcome{AnswerOf(::billing::SecondCoinClient(invoker).Charge(request), &reply)};
                       if (valid && !outcome.Refused() && reply->success()) {
                           outcome.moved = {{Gp, -product.gp}, {Dd, product.dd}};
                           usedCharges[acting].push_back(request.charge_no_str());
                       }
                       return outcome;
                   }};
    }

    /// Waters another player's tree, once a game day for each island: the watering's GP, the change ticket's GP and
    /// an apple for the creature that came along come from the game; a second watering gives nothing.
    std::optional<Act> WaterAnothersTree()
    {
        ::common::MycodeRequest request;
        request.set_mycode(OtherThanActing().Mycode());
        // A tree is watered on its island; the visit there moves nothing, and one that blocked the player refuses it.
        ::island::VisitorHomeParam visit;
        visit.set_mycode(request.mycode());
        AnswerOf(::island::VisitorClient(acting->Invoker()).GetVisitorHome(visit));
        std::int64_t today = 0;
        sandbox.Edit([&](Sandbox::Context& context) { today = Sandbox::Today(context); });
        const auto watering = std::tuple(acting->Mycode(), request.mycode(), today);
        const bool first = !watered.contains(watering);
        return Act{"water another's tree", [=, this](CallInvoker& invoker) {
                       Outcome outcome{AnswerOf(::tree::TreeClient(invoker).WaterV2(request))};
                       if (first && !outcome.Refused()) {
                           outcome.moved = {{Gp, WaterGp + ChangeTicketGp}, {Apple, 1}};
                           watered.insert(watering);
                       }
                       return outcome;
                   }};
    }

    std::optional<Act> WithdrawFromShop()
    {
        const auto offer = ProductOnSale(true);
        if (!offer)
            return std::nullopt;
        ::myshop::RemoveProductParam request;
        auto& target = *request.add_remove_target_list();
        target.set_item_id(offer->second.item_id());
        target.set_product_idx(offer->second.product_idx());
        return Act{"take back from the shop", [=, this](CallInvoker& invoker) {
                       return Outcome{AnswerOf(::myshop::MyShopClient(invoker).RemoveProduct(request))};
                   }};
    }

    /// The next act, by a player drawn from the seed, each kind as often as it is named here; an act that finds
    /// nothing to act on gives way to a purchase.
    Act NextAct()
    {
        using Maker = std::optional<Act> (ConservationTest::*)();
        static const std::vector<Maker> makers = {
            &ConservationTest::BuyFood,
            &ConservationTest::Feed,
            &ConservationTest::DrawFromGacha,
            &ConservationTest::SendPresent,
            &ConservationTest::SendPresent,
            &ConservationTest::OpenGifts,
            &ConservationTest::OpenOneGift,
            &ConservationTest::OpenAnOpenedGift,
            &ConservationTest::NameAnothersThing,
            &ConservationTest::NameAnothersThing,
            &ConservationTest::ClaimQuest,
            &ConservationTest::ClaimQuest,
            &ConservationTest::BuyLuckyBag,
            &ConservationTest::SendGp,
            &ConservationTest::ReceiveGp,
            &ConservationTest::OfferTrade,
            &ConservationTest::OfferTrade,
            &ConservationTest::OfferTrade,
            &ConservationTest::AnswerTrade,
            &ConservationTest::AnswerTrade,
            &ConservationTest::CompleteTrade,
            &ConservationTest::CompleteTrade,
            &ConservationTest::CancelTrade,
            &ConservationTest::ActOnAnEndedTrade,
            &ConservationTest::ListInShop,
            &ConservationTest::BuyFromShop,
            &ConservationTest::BuySoldProduct,
            &ConservationTest::WithdrawFromShop,
            &ConservationTest::MakeMedicine,
            &ConservationTest::ExchangeGpForDd,
            &ConservationTest::WaterAnothersTree,
            &ConservationTest::MakeUp,
            &ConservationTest::MakeUp,
            &ConservationTest::MakeUp,
        };
        acting = OneOf(players);
        // A block now and then, which the players then make up.
        if (dice() % 40 == 0)
            return Block();
        const std::optional<Act> act = (this->*OneOf(makers))();
        return act ? *act : *BuyFood();
    }

    /// Another call under a key: a purchase that no act makes.
    Outcome BuyMilk(CallInvoker& invoker)
    {
        ::store::StoreBuyRequest request;
        (*request.mutable_product_id_to_qty_map())["feed-milk"] = 1;
        request.set_total_price(25);
        return Outcome{AnswerOf(::store::StoreClient(invoker).Buy(request))};
    }

    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer cai{*this, sandbox, SecondPlayer::NewAccount};
    std::vector<SecondPlayer*> players{&ann, &ben, &cai};
    SecondPlayer* acting = &ann;
    std::map<SecondPlayer*, std::vector<std::string>> usedCharges;
    std::set<std::tuple<std::string, std::string, std::int64_t>> watered;
    std::mt19937 dice{20270103};
    std::mt19937 fullDisk{20270102};
    std::mt19937 inUse{20270113};
};

TEST_F(ConservationTest, EveryCallMovesGoodsAndCurrencyAsItsRulesSayAndARepeatUnderItsKeyMovesNothing)
{
    // The seed plays every kind of act that moves something, not only refusals: the steps go on past the first 200
    // until each kind has been carried out, so that a change to the sample world that shifts the draws leaves none
    // out.
    // clang-format off
    static constexpr const char* EveryKind[] = {
        "buy food", "feed an apple", "draw", "send a present", "open every gift", "send GP", "receive GP",
        "offer a trade", "answer a trade", "complete a trade", "cancel a trade", "list in the shop", "buy from a shop",
        "take back from the shop", "open a gift", "block", "unblock", "ask a friend", "accept a friend",
        "take a quest's reward", "make a medicine", "exchange GP for dd", "water another's tree",
    };
    // clang-format on
    constexpr int Steps = 200;
    constexpr int MostSteps = 600;
    std::map<std::string, int> carriedOut;
    const auto everyKindPlayed = [&] {
        return std::ranges::all_of(EveryKind, [&](const char* name) { return carriedOut[name] > 0; });
    };
    for (int step = 0; step < Steps || (step < MostSteps && !everyKindPlayed()); ++step) {
        Act act = NextAct();
        SecondPlayer& player = *acting;
        const std::string key = NewRequestKey();
        RequestKeyStamp stamped(player.Invoker(), key);
        const std::string where = "step " + std::to_string(step) + ": " + act.name;

        const Ledger before = World();
        // Now and then the store fails to save the call, as a full disk would: the call moves nothing, its answer is
        // kept nowhere, and the client's retry under the same key is carried out anew.
        if (fullDisk() % 10 == 0) {
            sandbox.FailWrites();
            const Outcome failed = act.send(stamped);
            sandbox.FailWrites(0);
            ASSERT_EQ(World(), before) << where << " with the store failing, answered " << failed.answer;
        }
        const Outcome first = act.send(stamped);
        EXPECT_NE(first.answer, "refused system_err") << where << ": a failed save's answer was kept";
        const Ledger after = World();
        ASSERT_EQ(Difference(before, after), first.moved) << where << " answered " << first.answer;
        ASSERT_EQ(InUseBeyondHeld(), "") << where << " left more in use than held";
        if (!first.Refused())
            ++carriedOut[act.name];

        // The client's retry of a call whose answer it never saw: the first answer again, and nothing moves.
        const Outcome repeat = act.send(stamped);
        EXPECT_EQ(repeat.answer, first.answer) << where;
        ASSERT_EQ(World(), after) << where << ", sent again under its key";

        // A key that a call used is that call's alone.
        if (!first.Refused()) {
            EXPECT_EQ(BuyMilk(stamped).answer, "refused RequestKeyReused") << where;
            ASSERT_EQ(World(), after) << where << ", its key reused for another call";
        }
    }
    for (const char* name : EveryKind)
        EXPECT_GT(carriedOut[name], 0) << name;
}

// Calls under one key that reach the server together, each handled on a thread of its own, are carried out once
// between them, and each is told the same.
TEST_F(ConservationTest, CallsRacingUnderOneKeyAreCarriedOutOnce)
{
    constexpr int Racers = 8;
    const std::string key = NewRequestKey();
    RequestKeyStamp stamped(ann.Invoker(), key);
    ::store::StoreBuyRequest request;
    (*request.mutable_product_id_to_qty_map())["feed-apple"] = 2;
    request.set_total_price(60);
    const Ledger before = World();
    std::vector<UnaryCall<::store::StoreBuyReply>> calls;
    calls.reserve(Racers);
    for (int racer = 0; racer < Racers; ++racer)
        calls.push_back(::store::StoreClient(stamped).Buy(request));
    std::vector<std::string> answers;
    answers.reserve(calls.size());
    for (const auto& call : calls)
        answers.push_back(AnswerOf(call));
    for (const std::string& answer : answers)
        EXPECT_EQ(answer, answers.front());
    EXPECT_FALSE(answers.front().starts_with("refused")) << answers.front();
    EXPECT_EQ(Difference(before, World()), (Ledger{{Apple, 2}, {Dd, -60}}));
}

} // namespace
} // namespace Verant::Pomlet
