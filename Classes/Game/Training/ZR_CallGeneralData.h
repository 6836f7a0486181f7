#ifndef __ZR_CALLGENERALDATA_H__
#define __ZR_CALLGENERALDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;

// Kind of a card-draw card; on the wire 3, 4 and 5 stand for amounts of gold,
// coin and reputation and are stored as item cards. 32 bits wide, so that any
// kind a reply or a broadcast carries is a value of the type.
enum vqCardType : int
{
    kCardTypeNone = 0,
    kCardTypeGeneral = 1,
    kCardTypeItem = 2,
    kCardTypeGold = 3,
    kCardTypeCoin = 4,
    kCardTypeReputation = 5
};

// One card of the card draw: a general or an amount of an item.
class sCallGeneralCard : public cocos2d::CCObject
{
public:
    sCallGeneralCard() : m_type(kCardTypeNone), m_ID(0), m_Num(0), m_Pos(0), m_IsTaked(false) {}

    virtual vqCardType getType() { return m_type; }
    virtual void setType(vqCardType type) { m_type = type; }
    // General type id or item template id; 0 marks an empty slot.
    virtual unsigned int getID() { return m_ID; }
    virtual void setID(unsigned int id) { m_ID = id; }
    // The amount (1 for a general).
    virtual unsigned int getNum() { return m_Num; }
    virtual void setNum(unsigned int num) { m_Num = num; }
    // Place on the table, 0 to 5.
    virtual unsigned char getPos() { return m_Pos; }
    virtual void setPos(unsigned char pos) { m_Pos = pos; }
    // Drawn by the player.
    virtual bool getIsTaked() { return m_IsTaked; }
    virtual void setIsTaked(bool taked) { m_IsTaked = taked; }

private:
    vqCardType m_type;
    unsigned int m_ID;
    unsigned int m_Num;
    unsigned char m_Pos;
    bool m_IsTaked;
};

// One row of "callgeneral_cost.xml": the draw talisman, how many one draw
// takes, and the gold paid for each one missing.
struct sCallGeneralCost
{
    int costItem;
    int num;
    int costBackItem;
    int costRatio;
};

// The card draw's data: six cards, whether a draw is permitted now, the
// position of the last draw asked for and the last cost row read.
class ZR_CallGeneralData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_CallGeneralData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // True once the open cards are shuffled face down (set by the draw view);
    // every reply that changes the cards clears it.
    virtual bool getcanCallGeneral() { return m_canCallGeneral; }
    virtual void setcanCallGeneral(bool can) { m_canCallGeneral = can; }

    // The card at a position, or null.
    sCallGeneralCard* queryCallGeneralCard(unsigned char pos);
    // The first card without content (id 0), or null.
    sCallGeneralCard* queryNextFreeCallGeneralCard();
    // 1 plus the number of cards taken: 1 before the first draw, 7 when all are taken.
    unsigned char queryCurrentCallGeneralTurn();
    // 0 fresh set face up, 1 shuffled with nothing drawn, 2 some drawn and all
    // face up, 3 some drawn and the rest shuffled, 4 all six taken.
    unsigned char queryCurrentCallGeneralState();
    // Reads row `turn` of "callgeneral_cost.xml" into the cost row; a missing
    // row leaves it as it was. The row is overwritten by the next call.
    sCallGeneralCost* queryCallGeneralCost(unsigned char turn);
    // The talismans of every draw from `turn` to the sixth; rows missing from
    // the table count 0.
    unsigned int queryAllCallGeneralNumber(unsigned char turn);
    // The position sent with the last draw request.
    unsigned char getTakePos() { return m_TakePos; }

    // Fills the card from a wire kind (1 to 5) and value; any other kind
    // leaves the card as it is.
    static void convertDataToCard(sCallGeneralCard* card, vqCardType kind, unsigned int value);

    // 11101: the current set, answered by 11102.
    void cs_card_get_list();
    // 11105: draws the card at `pos` (0 to 5), answered by 11106.
    void cs_card_draw(unsigned char pos);
    // 11107: a new set of six, answered by 11108.
    void cs_card_refresh();
    // 11120: takes every card still open, answered by 11121.
    void cs_card_onekey();
    // Confirm of the pay prompt: the shop's recharge page on the hub.
    void onConfirmPay(cocos2d::CCObject* sender);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // The reply decoders, each handed the buffer at its payload. False for a
    // reply cut short or a draw at a position no card holds: those change no
    // card, no flag and no talisman count.
    bool sc_card_get_list(SerBuffer* buffer);
    bool sc_card_draw(SerBuffer* buffer);
    bool sc_card_refresh(SerBuffer* buffer);
    bool sc_card_onekey(SerBuffer* buffer);

protected:
    ZR_CallGeneralData();
    virtual ~ZR_CallGeneralData();

private:
    // Takes `count` talismans (the "costItem" of row 1) from the bag.
    void deductTalismans(unsigned int count);
    void showPayPrompt();
    // The result byte that opens a draw reply, with its wait box taken down:
    // -1 when the draw went through (read on), 1 when the result was shown
    // (the pay prompt for 2, the result's text otherwise), 0 when it was cut.
    int readResult(SerBuffer* buffer, unsigned short reply);

    static ZR_CallGeneralData* s_pInstance;

    bool m_canCallGeneral;
    unsigned char m_TakePos;
    sCallGeneralCost m_Cost;
    cocos2d::CCArray* m_pCards;
};

#endif
