/*
 * Keeps the cards of the draw, sends its requests and applies the replies. The constructor
 * registers one handler for four reply ids, which passes each body to the matching sc_ method.
 * List and refresh replies build a new set and swap it in once it is fully read, a draw exchanges
 * cards inside the set, and the one-key reply works on copies first. Turn, state and price all
 * follow from the number of taken cards, so a price has to be worked out before the reply marks
 * its cards. Each reply that is applied also clears m_canCallGeneral, so the next draw has to be
 * permitted anew.
 */
#include "ZR_CallGeneralData.h"

#include "CCDirector.h"
#include "DescriptionCommonUnit.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Item/ItemManager.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Currency arrives as a kind and an amount; convertDataToCard turns it into an item card with one
// of these ids, so it can be shown like other items.
const unsigned int kCoinItemId = 21100;
const unsigned int kGoldItemId = 21101;
const unsigned int kReputationItemId = 21102;
const unsigned char kCardCount = 6;
const unsigned char kLastTurn = 6;

const unsigned short kReplyList = 11102;
const unsigned short kReplyDraw = 11106;
const unsigned short kReplyRefresh = 11108;
const unsigned short kReplyOneKey = 11121;
// Registering and unregistering both run over this array, so a new reply id needs an entry here as
// well as a case in onServerMsgRecv.
const unsigned short kCallGeneralDataReplies[] = {kReplyList, kReplyDraw, kReplyRefresh, kReplyOneKey};

const char* const kCostTable = "callgeneral_cost.xml";
const char* const kTakeResultTable = "callgeneral_take_result.xml";
const char* const kRefreshResultTable = "callgeneral_refresh_result.xml";
const char* const kGameInfoTable = "gameinfo.xml";

sCallGeneralCard* cardAt(CCArray* cards, unsigned int index)
{
    return static_cast<sCallGeneralCard*>(cards->objectAtIndex(index));
}

// Six new empty cards at positions 0 to 5 (owned by the array).
CCArray* newSet()
{
    CCArray* cards = new CCArray();
    cards->initWithCapacity(kCardCount);
    for (unsigned char pos = 0; pos < kCardCount; ++pos)
    {
        sCallGeneralCard* card = new sCallGeneralCard();
        card->setPos(pos);
        cards->addObject(card);
        // The array holds its own reference, so the one from new is given up here.
        card->release();
    }
    return cards;
}

sCallGeneralCard* cardAtPos(CCArray* cards, unsigned char pos)
{
    for (unsigned int i = 0; cards && i < cards->count(); ++i)
    {
        sCallGeneralCard* card = cardAt(cards, i);
        if (card->getPos() == pos)
            return card;
    }
    return nullptr;
}

// The first card without content that has not been taken.
sCallGeneralCard* freeCard(CCArray* cards)
{
    for (unsigned int i = 0; i < cards->count(); ++i)
    {
        sCallGeneralCard* card = cardAt(cards, i);
        if (card->getID() == 0 && !card->getIsTaked())
            return card;
    }
    return nullptr;
}

void copyCard(sCallGeneralCard* to, sCallGeneralCard* from)
{
    to->setType(from->getType());
    to->setID(from->getID());
    to->setNum(from->getNum());
    to->setPos(from->getPos());
    to->setIsTaked(from->getIsTaked());
}

// Position and taken flag are left out on purpose: a drawn card is compared with open cards that
// may lie elsewhere.
bool sameContent(sCallGeneralCard* a, sCallGeneralCard* b)
{
    return a->getType() == b->getType() && a->getID() == b->getID() && a->getNum() == b->getNum();
}

// Reads `count` entries of kind (u8) and value (u32) into the free cards of
// `cards`, in ascending order; entries beyond a full set are read and skipped.
bool readOpenCards(SerBuffer* buffer, unsigned short count, CCArray* cards)
{
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char kind = 0;
        unsigned int value = 0;
        if (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT32(&value))
            return false;
        // An id of 0 is what makes a card free, so each filled card drops out of the next search.
        // With positions 1 and 4 taken in a new set, the open entries go to 0, 2, 3 and 5.
        if (sCallGeneralCard* card = freeCard(cards))
        {
            card->setIsTaked(false);
            ZR_CallGeneralData::convertDataToCard(card, (vqCardType)kind, value);
        }
    }
    return true;
}

// Reads `count` entries of position (u8), kind (u8) and value (u32) and marks
// the card at each position taken with that content; a position no card holds
// is read and skipped.
bool readTakenCards(SerBuffer* buffer, unsigned short count, CCArray* cards)
{
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char pos = 0;
        unsigned char kind = 0;
        unsigned int value = 0;
        // Entries read before a cut stay in the cards, so callers pass a set or copies that can be
        // thrown away.
        if (!buffer->ReadUINT8(&pos) || !buffer->ReadUINT8(&kind) || !buffer->ReadUINT32(&value))
            return false;
        if (sCallGeneralCard* card = cardAtPos(cards, pos))
        {
            card->setIsTaked(true);
            ZR_CallGeneralData::convertDataToCard(card, (vqCardType)kind, value);
        }
    }
    return true;
}

// Writes a zero byte, the message id and, when `pos` is not null, one position byte. The tag
// carries the id of the reply that belongs to the request.
void send(unsigned short id, unsigned short reply, const unsigned char* pos)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    if (pos)
        data->WriteUINT8(*pos);
    data->WriteEnd();
    request->setTag(reply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void showResultTip(const char* table, unsigned char result)
{
    ZR_GameInfo::ShowWndTip(table, result, ZR_TextMgr::getText("10000005"), nullptr);
}

}  // namespace

ZR_CallGeneralData* ZR_CallGeneralData::s_pInstance = nullptr;

ZR_CallGeneralData* ZR_CallGeneralData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_CallGeneralData();
    return s_pInstance;
}

void ZR_CallGeneralData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_CallGeneralData* data = s_pInstance;
        // Cleared before the release, so a getInstance call made during destruction does not
        // return the dying object.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_CallGeneralData::ZR_CallGeneralData() : m_canCallGeneral(false), m_TakePos(0), m_Cost(), m_pCards(nullptr)
{
    // Starts as an empty array, not as six cards: until a list or refresh reply is applied,
    // position lookups give null and the turn is 1.
    m_pCards = new CCArray();
    m_pCards->init();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kCallGeneralDataReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_CallGeneralData::onServerMsgRecv), this);
}

ZR_CallGeneralData::~ZR_CallGeneralData()
{
    // At shutdown the client may be gone before this object, so it is asked for only while it is
    // alive.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kCallGeneralDataReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pCards);
}

sCallGeneralCard* ZR_CallGeneralData::queryCallGeneralCard(unsigned char pos)
{
    return cardAtPos(m_pCards, pos);
}

// Looks at the id alone, while freeCard also passes over taken cards.
sCallGeneralCard* ZR_CallGeneralData::queryNextFreeCallGeneralCard()
{
    for (unsigned int i = 0; i < m_pCards->count(); ++i)
    {
        sCallGeneralCard* card = cardAt(m_pCards, i);
        if (card->getID() == 0)
            return card;
    }
    return nullptr;
}

// Counts from 1: no card taken gives turn 1, and six taken give 7, which is past kLastTurn.
unsigned char ZR_CallGeneralData::queryCurrentCallGeneralTurn()
{
    unsigned char turn = 1;
    for (unsigned int i = 0; i < m_pCards->count(); ++i)
    {
        if (cardAt(m_pCards, i)->getIsTaked())
            ++turn;
    }
    return turn;
}

// Gives 0 or 1 before the first draw, 2 or 3 between draws and 4 when all are drawn; the odd
// values mean that a draw is permitted. With two cards taken the turn is 3 and the state 2 or 3.
unsigned char ZR_CallGeneralData::queryCurrentCallGeneralState()
{
    unsigned char turn = queryCurrentCallGeneralTurn();
    if (turn > kLastTurn)
        return 4;
    if (turn == 1)
        return m_canCallGeneral ? 1 : 0;
    return m_canCallGeneral ? 3 : 2;
}

// The result points to the one shared m_Cost, which the next call overwrites, so copy a value
// before asking again. When the table has no row for the turn, the values of the last row read
// remain.
sCallGeneralCost* ZR_CallGeneralData::queryCallGeneralCost(unsigned char turn)
{
    if (DescriptionCommonUnit* row = ZR_DescriptionCommonTable::getInstance()->getDesCommon(kCostTable, turn))
    {
        m_Cost.costItem = row->queryValue("costItem")->toInt();
        m_Cost.num = row->queryValue("num")->toInt();
        m_Cost.costBackItem = row->queryValue("costBackItem")->toInt();
        m_Cost.costRatio = row->queryValue("costRatio")->toInt();
    }
    return &m_Cost;
}

// Adds the prices from `turn` to the last turn, both included: turn 4 adds rows 4, 5 and 6, and
// turn 7 gives 0. It leaves the shared cost row at the last row it read.
unsigned int ZR_CallGeneralData::queryAllCallGeneralNumber(unsigned char turn)
{
    unsigned int sum = 0;
    for (unsigned int row = turn; row <= kLastTurn; ++row)
    {
        // A missing row would leave the previous row's price in the cost row.
        if (!ZR_DescriptionCommonTable::getInstance()->getDesCommon(kCostTable, (unsigned short)row))
            continue;
        int num = queryCallGeneralCost((unsigned char)row)->num;
        if (num > 0)
            sum += (unsigned int)num;
    }
    return sum;
}

void ZR_CallGeneralData::convertDataToCard(sCallGeneralCard* card, vqCardType kind, unsigned int value)
{
    if (!card)
        return;
    // Generals and items use the value as id with a count of 1; for currency the value is the
    // count. Gold with value 500 becomes an item card with id 21101 and number 500. An unknown
    // kind leaves the card untouched, so an empty card stays free for the next entry.
    switch (kind)
    {
    case kCardTypeGeneral:
    case kCardTypeItem:
        card->setType(kind);
        card->setNum(1);
        card->setID(value);
        break;
    case kCardTypeGold:
        card->setType(kCardTypeItem);
        card->setNum(value);
        card->setID(kGoldItemId);
        break;
    case kCardTypeCoin:
        card->setType(kCardTypeItem);
        card->setNum(value);
        card->setID(kCoinItemId);
        break;
    case kCardTypeReputation:
        card->setType(kCardTypeItem);
        card->setNum(value);
        card->setID(kReputationItemId);
        break;
    default:
        break;
    }
}

void ZR_CallGeneralData::cs_card_get_list()
{
    send(11101, kReplyList, nullptr);
}

void ZR_CallGeneralData::cs_card_draw(unsigned char pos)
{
    send(11105, kReplyDraw, &pos);
    // Records only the position asked for; sc_card_draw goes by the position in the reply.
    m_TakePos = pos;
    ZR_Message::sharedZR_Message()->showMessage("", 60.0f, (CCPoint*)nullptr);
}

void ZR_CallGeneralData::cs_card_refresh()
{
    ZR_Message::sharedZR_Message()->showMessage(" ", 60.0f);
    send(11107, kReplyRefresh, nullptr);
}

void ZR_CallGeneralData::cs_card_onekey()
{
    send(11120, kReplyOneKey, nullptr);
    std::string text = ZR_GameInfo::GetDescription(kGameInfoTable, 0);
    ZR_Message::sharedZR_Message()->showMessage(text.c_str(), 15.0f, (CCPoint*)nullptr);
}

void ZR_CallGeneralData::onConfirmPay(CCObject*)
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Works only while the running scene holds the main scene node under its tag; otherwise the
    // confirmation does nothing.
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    if (hub)
        hub->enterLayer(kMainLayerShop, kSubLayerShopPay, false);
}

void ZR_CallGeneralData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kReplyList:
        sc_card_get_list(buffer);
        break;
    case kReplyDraw:
        sc_card_draw(buffer);
        break;
    case kReplyRefresh:
        sc_card_refresh(buffer);
        break;
    case kReplyOneKey:
        sc_card_onekey(buffer);
        break;
    default:
        break;
    }
}

void ZR_CallGeneralData::deductTalismans(unsigned int count)
{
    // The item comes from row 1 whatever the turn, so this relies on all turns being paid with the
    // same item. The call also reloads the shared cost row, so callers must have taken their price
    // from it before.
    int item = queryCallGeneralCost(1)->costItem;
    if (count == 0 || item <= 0 || item > 0xFFFF)
        return;
    ItemManager::getInstance()->removeItemByTypeID((unsigned short)item, count);
}

void ZR_CallGeneralData::showPayPrompt()
{
    std::string title = ZR_GameInfo::GetDescription(kGameInfoTable, 23);
    std::string text = ZR_GameInfo::GetDescription(kTakeResultTable, 2);
    std::string confirm = ZR_GameInfo::GetDescription(kGameInfoTable, 30);
    std::string cancel = ZR_GameInfo::GetDescription(kGameInfoTable, 15);
    ZR_Message::sharedZR_Message()->showMessage(title.c_str(), text.c_str(), confirm.c_str(), cancel.c_str(), this,
                                                menu_selector(ZR_CallGeneralData::onConfirmPay), nullptr,
                                                nullptr);
}

// Returns -1 when the server accepted and the rest of the body is still to be read, 0 when the
// reply was cut short, and 1 when a refusal was already shown to the player. Callers therefore
// return true for a refusal: a result byte of 2 brings the pay prompt and gives 1.
int ZR_CallGeneralData::readResult(SerBuffer* buffer, unsigned short reply)
{
    // Must come before the prompt below, which would otherwise be removed along with the wait box.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(reply);
        return 0;
    }
    if (result == 2)
        showPayPrompt();
    else if (result != 1)
        showResultTip(kTakeResultTable, result);
    return result == 1 ? -1 : 1;
}

bool ZR_CallGeneralData::sc_card_get_list(SerBuffer* buffer)
{
    CCArray* cards = newSet();
    unsigned short taken = 0;
    unsigned short open = 0;
    // Taken entries have to be read first, as they name their positions; the open ones then fill
    // whatever is left.
    bool read = buffer->ReadUINT16(&taken) && readTakenCards(buffer, taken, cards) && buffer->ReadUINT16(&open) &&
                readOpenCards(buffer, open, cards);
    if (!read)
    {
        cards->release();
        zr_logCutReply(kReplyList);
        return false;
    }
    // The old set goes only after a complete read, so a cut reply leaves the table as it was. Card
    // pointers fetched earlier may be invalid from here on.
    CC_SAFE_RELEASE(m_pCards);
    m_pCards = cards;
    m_canCallGeneral = false;
    return true;
}

bool ZR_CallGeneralData::sc_card_draw(SerBuffer* buffer)
{
    int answered = readResult(buffer, kReplyDraw);
    if (answered >= 0)
        return answered == 1;
    unsigned char pos = 0;
    unsigned short count = 0;
    unsigned char kind = 0;
    unsigned int value = 0;
    // Kind and value are in the body only when the count is not zero, and one entry is read
    // however large the count is.
    if (!buffer->ReadUINT8(&pos) || !buffer->ReadUINT16(&count) ||
        (count != 0 && (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT32(&value))))
    {
        zr_logCutReply(kReplyDraw);
        return false;
    }
    // The turn before the drawn card is recorded is the number of this draw.
    int num = queryCallGeneralCost(queryCurrentCallGeneralTurn())->num;
    // `num` is already a copy, which matters because deductTalismans loads row 1 into the shared
    // cost row.
    deductTalismans(num > 0 ? (unsigned int)num : 0);
    m_canCallGeneral = false;

    // The draw is paid for and over; only the exchange needs the card at the position.
    sCallGeneralCard* holder = queryCallGeneralCard(pos);
    if (!holder)
    {
        CCLog("zr_log_ ZR_CallGeneralData: draw at position %u, which no card holds", (unsigned int)pos);
        return true;
    }

    sCallGeneralCard* drawn = new sCallGeneralCard();
    drawn->setPos(pos);
    if (count != 0)
    {
        convertDataToCard(drawn, (vqCardType)kind, value);
        drawn->setIsTaked(true);
    }
    // The drawn content is one of the cards still open: that card leaves the
    // table, the card shown at the drawn position takes its place, and the
    // drawn card lies at the position.
    if (drawn->getID() != 0)
    {
        // The loop bound is fixed before the exchange changes the array, and the break after it
        // keeps the shifted indexes from being used.
        unsigned int last = m_pCards->count() < kCardCount ? m_pCards->count() : kCardCount;
        for (unsigned int i = 0; i < last; ++i)
        {
            sCallGeneralCard* match = cardAt(m_pCards, i);
            if (match->getIsTaked() || !sameContent(match, drawn))
                continue;
            // Say position 2 is drawn and the same content lies open at position 4: the card from
            // 2 moves to 4, the one from 4 is removed, and the drawn card is added with position
            // 2. If the match is the holder itself, it is simply replaced. The new card goes to
            // the end of the array, so array order no longer follows position and lookups must
            // compare getPos.
            holder->setPos(match->getPos());
            m_pCards->removeObjectAtIndex(i);
            m_pCards->addObject(drawn);
            break;
        }
    }
    // After an exchange the array keeps the drawn card alive; without a match this release frees
    // it and the table is unchanged.
    drawn->release();
    return true;
}

bool ZR_CallGeneralData::sc_card_refresh(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        // Nothing else would take the wait box down.
        ZR_Message::removeALLMessage();
        zr_logCutReply(kReplyRefresh);
        return false;
    }
    if (result != 1)
    {
        showResultTip(kRefreshResultTable, result);
        return true;
    }
    // The reply carries open entries only, so the new set has no taken cards and the turn starts
    // from 1 again.
    CCArray* cards = newSet();
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count) || !readOpenCards(buffer, count, cards))
    {
        cards->release();
        ZR_Message::removeALLMessage();
        zr_logCutReply(kReplyRefresh);
        return false;
    }
    // The wait box stays up: the draw view takes it down after its flip.
    CC_SAFE_RELEASE(m_pCards);
    m_pCards = cards;
    m_canCallGeneral = false;
    return true;
}

bool ZR_CallGeneralData::sc_card_onekey(SerBuffer* buffer)
{
    int answered = readResult(buffer, kReplyOneKey);
    if (answered >= 0)
        return answered == 1;
    // Read into copies, so that a reply cut short changes no card.
    CCArray* copies = new CCArray();
    copies->initWithCapacity(m_pCards->count());
    for (unsigned int i = 0; i < m_pCards->count(); ++i)
    {
        sCallGeneralCard* copy = new sCallGeneralCard();
        copyCard(copy, cardAt(m_pCards, i));
        copies->addObject(copy);
        copy->release();
    }
    unsigned short count = 0;
    // The entries mark the copies taken by position; the live cards still show the old state,
    // which the price below is counted from.
    if (!buffer->ReadUINT16(&count) || !readTakenCards(buffer, count, copies))
    {
        copies->release();
        zr_logCutReply(kReplyOneKey);
        return false;
    }
    // Every draw still open is paid, counted before any card is marked.
    deductTalismans(queryAllCallGeneralNumber(queryCurrentCallGeneralTurn()));
    // Copies were made in array order, so equal indexes mean the same card. Writing into the
    // existing objects keeps pointers to them valid, unlike the swap after a list or refresh.
    for (unsigned int i = 0; i < m_pCards->count(); ++i)
        copyCard(cardAt(m_pCards, i), cardAt(copies, i));
    copies->release();
    m_canCallGeneral = false;
    return true;
}
