/*
 * Keeps the client's copy of a 16-card board event and exchanges messages with the server about
 * it. The cs_ methods send small requests; the socket client later calls onServerMsgRecv, and
 * diliverMsg passes the reply to the matching sc_ method. An open reply of 1 starts the requests
 * for the board, the ranking and the base box rewards. Explorations are queued as turns and not
 * applied at once, so their new cards reach the board when getFrontOneTimeExplore takes a turn.
 * Replies are decoded field by field, and one that ends early is logged by its number.
 */
#include "ZR_KingTreasuresEventManager.h"

#include <algorithm>

#include "DescriptionCommonUnit.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_MessageList.h"

USING_NS_CC;
USING_NS_CC_EXT;

// Carries a value from the ten-times request, which works it out, to reply 13010, which adds it to
// the mark, so nothing else should change it in between.
unsigned int g_times = 0;

namespace {

// The constructor registers these ids and the destructor unregisters the same ones. An id added
// here also needs a case in diliverMsg, whose default drops it. 13024 answers no request of this
// class.
const unsigned short kReplies[] = {13003, 13005, 13007, 13010, 13012, 13014, 13017, 13019, 13021, 13024};

// The names of reward types 3 to 7 in a notice line.
const char* const kAmountNames[] = {"元宝数量", "银两数量", "声望数量", "主公经验", "武将经验"};

// Holds the reference that came from new until destroyInstance gives it up; null means that no
// manager exists.
ZR_KingTreasuresEventManager* m_pThisInstance = nullptr;

// Writes u8 0, the u16 id and, when a pointer is given, the u8 position. The tag is the id of the
// expected reply, so request 13013 goes out with tag 13014.
void sendRequest(unsigned short id, unsigned short tag, const unsigned char* position = nullptr)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    if (position)
        data->WriteUINT8(*position);
    data->WriteEnd();
    request->setTag(tag);
    SocketClient::getInstance()->Send(request);
    // Gives up the reference that came from new, so the request must not be used here after this.
    request->release();
}

// A turn: u16 count and the cards won, u16 count and the new cards. False when the buffer ends inside.
bool readCard(SerBuffer* buffer, p_treaHouse_card_oneTime& turn)
{
    turn.gainCards.clear();
    turn.newCards.clear();
    // The order of the two lists is the order in the buffer: with counts 1 and 2, the first card
    // goes to gainCards and the next two to newCards.
    for (std::vector<p_treaHouse_card>* list : {&turn.gainCards, &turn.newCards})
    {
        unsigned short count = 0;
        if (!buffer->ReadUINT16(&count))
            return false;
        for (unsigned int i = 0; i < count; ++i)
        {
            p_treaHouse_card card;
            if (!card.readFromBuff(buffer))
                return false;
            list->push_back(card);
        }
    }
    return true;
}

// A bundle read into `held` (when there is one) or into a new one; null when the buffer ends
// inside it. The result is not retained for the caller.
ZR_RewardData* readBundle(SerBuffer* buffer, ZR_RewardData* held)
{
    // Decoding goes into a fresh object first, so a cut buffer leaves the held bundle as it was.
    ZR_RewardData* bundle = new ZR_RewardData();
    if (!bundle->reset(buffer))
    {
        bundle->release();
        return nullptr;
    }
    // Copying into the held object keeps its address, so a pointer handed out earlier by a getter
    // still points to the live bundle and sees the new contents.
    if (held)
    {
        *held = *bundle;
        bundle->release();
        return held;
    }
    // The pool now owns the new bundle, so a caller that stores it must retain it before the pool
    // drains.
    bundle->autorelease();
    return bundle;
}

// A ranker: u8 kind, u16 rank, u32 mark, string name, reward bundle. The row is changed only when
// read whole.
bool createRankInfo(SerBuffer* buffer, p_treaHouse_ranker& row)
{
    unsigned char kind = 0;
    unsigned short rank = 0;
    unsigned int mark = 0;
    std::string name;
    // A false from ReadString fails the row only when ReadCutShort confirms that the buffer ended;
    // otherwise reading goes on.
    if (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT16(&rank) || !buffer->ReadUINT32(&mark) ||
        (!buffer->ReadString(name) && buffer->ReadCutShort()))
        return false;
    ZR_RewardData* reward = readBundle(buffer, row.getReward());
    if (!reward)
        return false;
    row.kind = kind;
    row.rank = rank;
    row.mark = mark;
    row.name = name;
    // When the row already had a bundle, this is the same pointer again, which setReward can take
    // because it retains before it releases.
    row.setReward(reward);
    return true;
}

// The colour is the low 8 bits of r, g and b in the star's row of quality.xml. White remains when
// there is no such row.
ccColor3B starColour(unsigned int star)
{
    ccColor3B colour = ccc3(255, 255, 255);
    if (DescriptionCommonUnit* row = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", (unsigned short)star))
    {
        colour = ccc3((GLubyte)(row->queryValue("r")->toInt() & 0xFF), (GLubyte)(row->queryValue("g")->toInt() & 0xFF),
                      (GLubyte)(row->queryValue("b")->toInt() & 0xFF));
    }
    return colour;
}

}  // namespace

// --- p_treaHouse_card

bool p_treaHouse_card::readFromBuff(SerBuffer* buffer)
{
    unsigned char position = 0, kind = 0, type = 0, count = 0;
    unsigned int value = 0;
    if (!buffer->ReadUINT8(&position) || !buffer->ReadUINT8(&kind) || !buffer->ReadUINT8(&type) ||
        !buffer->ReadUINT8(&count) || !buffer->ReadUINT32(&value))
        return false;
    m_Position = position;
    m_Kind = kind;
    m_Type = type;
    m_Count = count;
    m_Value = value;
    return true;
}

// --- p_treaHouse_ranker

p_treaHouse_ranker::p_treaHouse_ranker() : kind(0), rank(0), mark(0), m_pReward(nullptr) {}

// Copies share one bundle and do not clone it, so each copy takes a reference of its own for its
// destructor to release.
p_treaHouse_ranker::p_treaHouse_ranker(const p_treaHouse_ranker& other)
    : kind(other.kind), rank(other.rank), mark(other.mark), name(other.name), m_pReward(other.m_pReward)
{
    CC_SAFE_RETAIN(m_pReward);
}

// The pointer goes through setReward and is not copied directly, which keeps the reference counts
// right even when a row is assigned to itself.
p_treaHouse_ranker& p_treaHouse_ranker::operator=(const p_treaHouse_ranker& other)
{
    kind = other.kind;
    rank = other.rank;
    mark = other.mark;
    name = other.name;
    setReward(other.m_pReward);
    return *this;
}

p_treaHouse_ranker::~p_treaHouse_ranker()
{
    CC_SAFE_RELEASE(m_pReward);
}

// The retain must come first: if the row holds the last reference and gets the same bundle again,
// releasing first would free it.
void p_treaHouse_ranker::setReward(ZR_RewardData* reward)
{
    CC_SAFE_RETAIN(reward);
    CC_SAFE_RELEASE(m_pReward);
    m_pReward = reward;
}

// --- ZR_KingTreasuresEventManager

ZR_KingTreasuresEventManager* ZR_KingTreasuresEventManager::getInstance()
{
    if (!m_pThisInstance)
        m_pThisInstance = new ZR_KingTreasuresEventManager();
    return m_pThisInstance;
}

ZR_KingTreasuresEventManager* ZR_KingTreasuresEventManager::existingInstance()
{
    return m_pThisInstance;
}

void ZR_KingTreasuresEventManager::destroyInstance()
{
    if (m_pThisInstance)
    {
        ZR_KingTreasuresEventManager* data = m_pThisInstance;
        // Cleared before the release, so existingInstance already returns null while the
        // destructor runs.
        m_pThisInstance = nullptr;
        data->release();
    }
}

ZR_KingTreasuresEventManager::ZR_KingTreasuresEventManager()
    : m_bRewardStage(false)
    , m_FreeTimes(0)
    , m_BoxProgress(0)
    , m_EndTime(0)
    , m_Rank(0)
    , m_HasGetRankReward(0)
    , m_StopTime(0)
    , m_OneTimeNeedGold(0)
    , m_RefreshNeedCoin(0)
    , m_bIsOpen(false)
    , m_pSelfReward(nullptr)
{
    g_times = 0;
    std::fill(m_IsBoxOpened, m_IsBoxOpened + kBoxFlagCount, 0);
    // The slots must start as null, because readBundle writes into a bundle it is given and the
    // destructor releases what it finds.
    std::fill(m_pBoxRewards, m_pBoxRewards + kBaseBoxCount, nullptr);
    for (BoxDetail& detail : m_boxDetails)
        detail = BoxDetail{0, 0};
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_KingTreasuresEventManager::onServerMsgRecv), this);
}

ZR_KingTreasuresEventManager::~ZR_KingTreasuresEventManager()
{
    // Takes this object off its reply ids, so that a later reply is not delivered to a destroyed
    // manager.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (ZR_RewardData*& reward : m_pBoxRewards)
        CC_SAFE_RELEASE_NULL(reward);
    CC_SAFE_RELEASE_NULL(m_pSelfReward);
    releaseAllTurnInfo();
    g_times = 0;
}

void ZR_KingTreasuresEventManager::cs_onLoading_Scene()
{
    cs_treaHouse_is_open();
}

void ZR_KingTreasuresEventManager::cs_treaHouse_get_list() { sendRequest(13001, 13003); }
void ZR_KingTreasuresEventManager::cs_treaHouse_is_open() { sendRequest(13004, 13005); }
void ZR_KingTreasuresEventManager::cs_treaHouse_explore_one() { sendRequest(13006, 13007); }
void ZR_KingTreasuresEventManager::cs_treaHouse_refresh() { sendRequest(13011, 13012); }
void ZR_KingTreasuresEventManager::cs_treaHouse_get_rankInfo() { sendRequest(13016, 13017); }
void ZR_KingTreasuresEventManager::cs_treaHouse_get_rank_Reward() { sendRequest(13018, 13019); }
void ZR_KingTreasuresEventManager::cs_treaHouse_get_baseBoxRewardInfo() { sendRequest(13020, 13021); }

// The one request with a payload. Passing the address of the parameter is enough, as sendRequest
// writes the byte before it returns.
void ZR_KingTreasuresEventManager::cs_treaHouse_open_base_box(unsigned char position)
{
    sendRequest(13013, 13014, &position);
}

void ZR_KingTreasuresEventManager::cs_treaHouse_explore_ten()
{
    sendRequest(13009, 13010);
    // Lowered when the request goes out, while a single exploration lowers it on its reply. 13
    // becomes 3 and 7 becomes 0; without the test, 7 - 10 would wrap to 253 in the unsigned char.
    m_FreeTimes = m_FreeTimes > 10 ? (unsigned char)(m_FreeTimes - 10) : 0;
    const int gold = ZR_RoleData::getInstance()->getGold();
    // Gold 95 at a price of 10 gives 9, and gold 500 gives 10. A price of 0 would divide by zero
    // and negative gold would become huge in the cast, so both cases give 0.
    g_times = m_OneTimeNeedGold == 0 || gold <= 0 ? 0 : std::min(10u, (unsigned int)gold / m_OneTimeNeedGold);
}

// Works from the two times and not from m_bRewardStage. Both ends are excluded: with stop 100 and
// end 200, the stage covers 101 to 199. While both times are still 0 the result is false.
bool ZR_KingTreasuresEventManager::getRewardStage() const
{
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    return m_StopTime < now && now < m_EndTime;
}

// Position 1 is slot 0 and position 16 is slot 15. A slot that no reply has filled still succeeds
// and gives a card whose fields are 0.
bool ZR_KingTreasuresEventManager::queryCardByPos(p_treaHouse_card& card, unsigned short position) const
{
    if (position < 1 || position > kBoardSize)
        return false;
    card = m_cards[position - 1];
    return true;
}

// The card carries its own target. Position 0, which a default card has, must be refused because
// it would index before the array.
void ZR_KingTreasuresEventManager::replaceNewCard(const p_treaHouse_card& card)
{
    const unsigned char position = card.getPosition();
    if (position >= 1 && position <= kBoardSize)
        m_cards[position - 1] = card;
}

// `gained` is not cleared, so a caller can collect several turns in one list by calling until the
// result is false.
bool ZR_KingTreasuresEventManager::getFrontOneTimeExplore(std::vector<p_treaHouse_card>& gained)
{
    if (m_turns.empty())
        return false;
    // The queue owns its turns. Once popped, this one belongs to the method, which deletes it
    // after copying its cards.
    p_treaHouse_card_oneTime* turn = m_turns.front();
    m_turns.pop_front();
    gained.insert(gained.end(), turn->gainCards.begin(), turn->gainCards.end());
    for (const p_treaHouse_card& card : turn->newCards)
        replaceNewCard(card);
    delete turn;
    return true;
}

// The list holds raw pointers, so clearing it alone would leak the turns. The destructor relies on
// this too.
void ZR_KingTreasuresEventManager::releaseAllTurnInfo()
{
    for (p_treaHouse_card_oneTime* turn : m_turns)
        delete turn;
    m_turns.clear();
}

// The index is checked against the array size and not against m_Rank. Callers should compare it
// with getRank, since rows beyond that may be blank or left from an earlier reply.
bool ZR_KingTreasuresEventManager::queryTop20RankInfoByIndex(p_treaHouse_ranker& out, unsigned short index) const
{
    if (index >= kTopCount)
        return false;
    out = m_top[index];
    return true;
}

bool ZR_KingTreasuresEventManager::getIsBoxOpened(unsigned char index) const
{
    return index >= kBoxFlagCount || m_IsBoxOpened[index] != 0;
}

// Searches by the stored position, because slots follow the order of reply 13021. On false,
// `threshold` is left untouched.
bool ZR_KingTreasuresEventManager::getBoxDetailByPos(unsigned short position, unsigned int& threshold) const
{
    for (const BoxDetail& detail : m_boxDetails)
    {
        if (detail.position == position)
        {
            threshold = detail.threshold;
            return true;
        }
    }
    return false;
}

ZR_RewardData* ZR_KingTreasuresEventManager::getRewardDataByIndex(unsigned char index) const
{
    return index < kBaseBoxCount ? m_pBoxRewards[index] : nullptr;
}

bool ZR_KingTreasuresEventManager::getBoxRewardInfoByIndex(std::vector<PropInfo>& out, unsigned short index) const
{
    // A null slot means that no bundle has been received for this box yet.
    ZR_RewardData* reward = index < kBaseBoxCount ? m_pBoxRewards[index] : nullptr;
    if (!reward)
        return false;
    reward->getAllItemsPropInfo(out);
    return true;
}

// Chooses name, count and colour by the card's kind, then by its type. An item with count 3 and
// multiplier 2 ends in *6; type 4 with value 500 and multiplier 2 gives 银两数量*1000. An id without a
// template leaves the name empty and the colour white. With a null entry nothing is written.
bool ZR_KingTreasuresEventManager::getSampleInfo(const p_treaHouse_card& card, ZR_MessageTitleWithDetail* entry,
                                                 unsigned short multiplier) const
{
    ccColor3B colour = ccc3(255, 255, 255);
    std::string name;
    unsigned int count = 0;
    // Kind is tested first, so for these two kinds the card's type, count and value are ignored.
    if (card.getKind() == kTreaHouseCardBurst || card.getKind() == kTreaHouseCardDouble)
    {
        name = card.getKind() == kTreaHouseCardBurst ? "爆灯" : "下次双倍奖励";
        count = 1;
    }
    else if (card.getType() == 1)
    {
        count = card.getCount();
        if (GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)card.getValue()))
        {
            name = ger->getGerName();
            colour = starColour(ger->getGerStar());
        }
    }
    else if (card.getType() == 2)
    {
        count = card.getCount();
        if (ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID((unsigned short)card.getValue()))
        {
            name = item->getItemName();
            colour = starColour(item->getItemStar());
        }
    }
    else
    {
        count = card.getValue();
        // Types 3 to 7 map to entries 0 to 4, so type 5 picks 声望数量. Type 0 or a type above 7 would
        // read outside the array and keeps an empty name.
        if (card.getType() >= 3 && card.getType() <= 7)
            name = kAmountNames[card.getType() - 3];
    }
    if (entry)
    {
        // The count is widened before the multiplication, since a 32-bit amount times the
        // multiplier could wrap.
        entry->setDetail(ZR_Format::fill("%s*%d", {name, (unsigned long long)count * multiplier}));
        entry->setDetailColor(colour);
    }
    return true;
}

void ZR_KingTreasuresEventManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (SerBuffer* buffer = zr_replyBody(data, &id))
        diliverMsg(id, buffer);
}

void ZR_KingTreasuresEventManager::diliverMsg(unsigned short id, SerBuffer* buffer)
{
    switch (id)
    {
    case 13003: sc_treaHouse_get_list(buffer); break;
    case 13005: sc_treaHouse_is_open(buffer); break;
    case 13007: sc_treaHouse_explore_one(buffer); break;
    case 13010: sc_treaHouse_explore_ten(buffer); break;
    case 13012: sc_treaHouse_refresh(buffer); break;
    case 13014: sc_treaHouse_open_base_box(buffer); break;
    case 13017: sc_treaHouse_get_rankInfo(buffer); break;
    case 13019: sc_treaHouse_get_rank_Reward(buffer); break;
    case 13021: sc_treaHouse_get_baseBoxRewardInfo(buffer); break;
    case 13024: m_bRewardStage = true; break;
    default: break;
    }
}

bool ZR_KingTreasuresEventManager::readOpenedBoxes(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    // Cleared only once the count has been read, so a reply cut before that keeps the old flags.
    // The reply carries the full set: a box it does not list becomes unopened.
    std::fill(m_IsBoxOpened, m_IsBoxOpened + kBoxFlagCount, 0);
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char index = 0, unused = 0;
        if (!buffer->ReadUINT8(&index) || !buffer->ReadUINT8(&unused))
            return false;
        // An index above 5 is skipped after both its bytes were read, which keeps the next entry
        // aligned.
        if (index < kBoxFlagCount)
            m_IsBoxOpened[index] = 1;
    }
    return true;
}

// Shared by both exploration replies. Turns read before a cut stay in the queue, and the progress
// stays updated.
bool ZR_KingTreasuresEventManager::readTurns(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT8(&m_BoxProgress) || !buffer->ReadUINT16(&count))
        return false;
    for (unsigned int i = 0; i < count; ++i)
    {
        p_treaHouse_card_oneTime* turn = new p_treaHouse_card_oneTime();
        if (!readCard(buffer, *turn))
        {
            // A turn that was not read whole is not in the queue yet, so nothing else would free
            // it.
            delete turn;
            return false;
        }
        m_turns.push_back(turn);
    }
    return true;
}

// Values go straight into the members as they are read, so the statements must keep the order of
// the reply, and a cut reply keeps what came before the cut.
void ZR_KingTreasuresEventManager::sc_treaHouse_get_list(SerBuffer* buffer)
{
    unsigned char status = 0;
    if (!buffer->ReadUINT8(&status))
        return zr_logCutReply(13003);
    // Status 1 means open, 2 closed and 3 open in the reward stage. Another value leaves both
    // flags as they were.
    if (status == 1 || status == 2 || status == 3)
    {
        m_bIsOpen = status != 2;
        m_bRewardStage = status == 3;
    }
    if (!buffer->ReadUINT8(&m_FreeTimes) || !buffer->ReadUINT8(&m_BoxProgress) || !readOpenedBoxes(buffer) ||
        !buffer->ReadUINT32(&m_EndTime))
        return zr_logCutReply(13003);
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return zr_logCutReply(13003);
    for (unsigned int i = 0; i < count; ++i)
    {
        p_treaHouse_card card;
        if (!card.readFromBuff(buffer))
            return zr_logCutReply(13003);
        replaceNewCard(card);
    }
    if (!buffer->ReadUINT16(&m_OneTimeNeedGold) || !buffer->ReadUINT16(&m_RefreshNeedCoin) ||
        !buffer->ReadUINT32(&m_StopTime))
        zr_logCutReply(13003);
}

void ZR_KingTreasuresEventManager::sc_treaHouse_is_open(SerBuffer* buffer)
{
    // Closed first, so a cut reply or a result other than 1 leaves the event closed.
    setIsOpen(false);
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13005);
    if (result != 1)
        return;
    setIsOpen(true);
    cs_treaHouse_get_list();
    cs_treaHouse_get_rankInfo();
    cs_treaHouse_get_baseBoxRewardInfo();
}

void ZR_KingTreasuresEventManager::sc_treaHouse_explore_one(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13007);
    if (result != 1)
        return;
    if (m_FreeTimes > 0)
        --m_FreeTimes;
    // Raised before the turns are read, so the exploration counts even when the rest of the reply
    // is cut.
    plusMark(1);
    if (!readTurns(buffer))
        zr_logCutReply(13007);
}

void ZR_KingTreasuresEventManager::sc_treaHouse_explore_ten(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13010);
    if (result != 1)
        return;
    // Uses the number worked out when the request was sent. The free times were lowered then too,
    // so they are not touched here.
    plusMark((unsigned short)g_times);
    // Read only to get past this byte to the progress and the turns behind it.
    unsigned char unused = 0;
    if (!buffer->ReadUINT8(&unused) || !readTurns(buffer))
        zr_logCutReply(13010);
}

void ZR_KingTreasuresEventManager::sc_treaHouse_refresh(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13012);
    if (result != 1)
        return;
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return zr_logCutReply(13012);
    // A count above 16 is refused before a card is placed. A smaller one replaces just the
    // positions it names.
    if (count > kBoardSize)
        return;
    for (unsigned int i = 0; i < count; ++i)
    {
        p_treaHouse_card card;
        if (!card.readFromBuff(buffer))
            return zr_logCutReply(13012);
        replaceNewCard(card);
    }
}

void ZR_KingTreasuresEventManager::sc_treaHouse_open_base_box(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13014);
    if (result == 1 && !readOpenedBoxes(buffer))
        zr_logCutReply(13014);
}

void ZR_KingTreasuresEventManager::sc_treaHouse_get_rankInfo(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13017);
    if (result != 1)
        return;
    unsigned char claimed = 0;
    if (!buffer->ReadUINT8(&claimed))
        return zr_logCutReply(13017);
    m_HasGetRankReward = claimed == 1 ? 1 : 0;
    unsigned short count = 0;
    // The role's own row stands before the count and the top rows, so it has to be read first.
    if (!createRankInfo(buffer, m_self) || !buffer->ReadUINT16(&count))
        return zr_logCutReply(13017);
    // m_top has 20 rows, so a larger count is refused and leaves both the rows and m_Rank as they
    // were.
    if (count > kTopCount)
        return;
    for (unsigned short i = 0; i < count; ++i)
    {
        if (!createRankInfo(buffer, m_top[i]))
        {
            // Only the rows before this one came from this reply: a cut in the fourth row (i = 3)
            // leaves 3 valid rows.
            m_Rank = i;
            return zr_logCutReply(13017);
        }
    }
    m_Rank = count;
}

void ZR_KingTreasuresEventManager::sc_treaHouse_get_rank_Reward(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13019);
    if (result != 1)
        return;
    unsigned char rank = 0;
    if (!buffer->ReadUINT8(&rank))
        return zr_logCutReply(13019);
    // Stored before the bundle is read, so the new rank stays even if the bundle is cut.
    m_self.rank = rank;
    ZR_RewardData* reward = readBundle(buffer, m_pSelfReward);
    if (!reward)
        return zr_logCutReply(13019);
    // Retained only the first time. Later, readBundle refills the held object and returns it, and
    // another retain would never be balanced.
    if (!m_pSelfReward)
    {
        reward->retain();
        m_pSelfReward = reward;
    }
}

void ZR_KingTreasuresEventManager::sc_treaHouse_get_baseBoxRewardInfo(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return zr_logCutReply(13021);
    // Entries beyond the five slots are left unread. The cast gives std::min two arguments of one
    // type.
    count = std::min(count, (unsigned short)kBaseBoxCount);
    for (unsigned short i = 0; i < count; ++i)
    {
        unsigned char position = 0;
        unsigned int threshold = 0;
        if (!buffer->ReadUINT8(&position) || !buffer->ReadUINT32(&threshold))
            return zr_logCutReply(13021);
        ZR_RewardData* reward = readBundle(buffer, m_pBoxRewards[i]);
        if (!reward)
            return zr_logCutReply(13021);
        // Stored after the bundle was read, so a slot's position and threshold change together
        // with its reward.
        m_boxDetails[i] = BoxDetail{position, threshold};
        if (!m_pBoxRewards[i])
        {
            reward->retain();
            m_pBoxRewards[i] = reward;
        }
    }
}
