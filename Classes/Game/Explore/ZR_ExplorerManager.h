#ifndef __ZR_EXPLORERMANAGER_H__
#define __ZR_EXPLORERMANAGER_H__

#include <map>

#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;
class ZR_ExplorerData;
class ZR_ExplorerShop;

// Exploration: the encounter templates, the active encounters, the dungeons of
// encounter chapters, the two explorer shops and the auto-explore VIP level.
class ZR_ExplorerManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_ExplorerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Template ids of the two shop encounters.
    enum { kGerShopID = 6666, kItemShopID = 8888 };
    // Item type of the refresh token.
    enum { kRefreshTokenItem = 21111 };

    // The general and item shop templates while active, else null (not retained).
    CC_SYNTHESIZE(ZR_ExplorerShop*, m_pGerShop, GerShop);
    CC_SYNTHESIZE(ZR_ExplorerShop*, m_pItemShop, ItemShop);
    // The purchase in flight.
    CC_SYNTHESIZE(unsigned short, m_ActiveShop, ActiveShop);
    CC_SYNTHESIZE(unsigned short, m_ActiveSellID, ActiveSellID);
    CC_SYNTHESIZE(unsigned char, m_ActiveSellNUM, ActiveSellNUM);
    // Kept for callers; the manager neither sets nor reads it.
    CC_SYNTHESIZE(bool, m_Issuccess, Issuccess);
    // VIP level from which auto-explore may be switched on.
    CC_SYNTHESIZE(unsigned char, m_AutoExplorerVipLimit, AutoExplorerVipLimit);

    // Request 10512, answered by 10513.
    void cs_explore_list();
    // Request 10710, answered by 10711.
    void cs_shop_encounter();
    // Request 10518, answered by 10519.
    void cs_explore_auto_explore_check();
    // Request 10520 (the encounter's id), answered by 10521.
    void cs_explore_encounter_pass_reward(unsigned short id);
    // Request 10701, answered by 10702.
    void cs_shop_buy_num();
    // Request 10704, answered by 10705; the purchase is kept until its reply.
    void cs_shop_buy(unsigned short shop, unsigned short sellID, unsigned char count);
    // Request 10720, answered by 10721.
    void cs_shop_refresh(unsigned short shop);

    // Whether the role can pay `amount` in price type `type`: 1 gold with its
    // bonus gold, 2 silver, 3 reputation, 4 the gold-used counter, 5 to 8 the
    // owned items of template 21153; any other type: false.
    bool isEngouCost(int type, long long amount);

    // The active encounters.
    cocos2d::CCArray* getExplorerArray() { return m_pActive; }
    // Every template of the encounter table, in file order.
    cocos2d::CCArray* getTemplateArray() { return m_pTemplates; }
    // The first active encounter with that id, or null.
    ZR_ExplorerData* getExplorerDataByID(unsigned short id);
    // The first template with that id, or null.
    ZR_ExplorerData* getExplorerInAllDataByID(unsigned short id);
    // The loaded dungeons (ZR_ExpDungeonData) of an encounter, or null.
    cocos2d::CCArray* getDungeonArrayByChapterID(unsigned short id);
    // Loads "xml/chapter/chapter_%d.xml" once; false when it cannot be read.
    bool initDungeonsByChapterID(unsigned short id);
    // Forgets a chapter's dungeons; false when none were loaded.
    bool removeDungeonsByChapterID(unsigned short id);
    // Drops an active encounter with its reminders and dungeons; the result of
    // removeDungeonsByChapterID.
    bool removeExplorerByChapterId(unsigned short id);
    // Takes an active encounter out of the list with its reminders (collects).
    void removeActive(ZR_ExplorerData* encounter);
    // Schedules the encounter's close reminder, 180 s ahead.
    void addTip(ZR_ExplorerData* encounter);

    // Records made elsewhere: an active entry or a template of the same id is
    // replaced; dungeons of an id are held (null drops them).
    void addExplorerData(ZR_ExplorerData* encounter);
    void addExplorerTemplate(ZR_ExplorerData* encounter);
    void setDungeonArray(unsigned short id, cocos2d::CCArray* dungeons);

    // Reads the encounter table again into the template list.
    void initExplorerTemplete();

    // Reply 10502 after its id: the signed result; results 1 and 6 leave the
    // buffer at the trailer. A cut-short list changes nothing and gives -1.
    int sc_explore_one(SerBuffer* buffer);

    // The decoders of the replies the manager owns, buffer after the id; false
    // when the reply was cut short (and changed nothing).
    bool sc_explore_dungeon_list(SerBuffer* buffer);
    bool sc_explore_delete_encounter(SerBuffer* buffer);
    bool sc_explore_list(SerBuffer* buffer);
    bool sc_explore_auto_explore_check(SerBuffer* buffer);
    // True when the reward was given.
    bool sc_explore_encounter_pass_reward(SerBuffer* buffer);
    bool sc_shop_buy_num(SerBuffer* buffer);
    bool sc_shop_buy(SerBuffer* buffer);
    bool sc_shop_encounter(SerBuffer* buffer);
    bool sc_shop_new(SerBuffer* buffer);
    bool sc_shop_refresh(SerBuffer* buffer);
    bool sc_shop_auto_refresh(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // A purchase or a refresh of this manager waits for its reply.
    bool isBuyPending() const { return m_bBuyPending; }
    bool isRefreshPending() const { return m_bRefreshPending; }

protected:
    ZR_ExplorerManager();
    virtual ~ZR_ExplorerManager();

private:
    // The active shop template a block's shop id names, or null.
    ZR_ExplorerShop* shopTemplateOf(unsigned short shop);
    void activate(ZR_ExplorerData* encounter);
    void appendActive(ZR_ExplorerData* encounter);
    void dropTips(ZR_ExplorerData* encounter);

    static ZR_ExplorerManager* s_pInstance;
    cocos2d::CCArray* m_pTemplates;
    cocos2d::CCArray* m_pActive;
    std::map<unsigned short, cocos2d::CCArray*> m_dungeons;
    bool m_bBuyPending;
    bool m_bRefreshPending;
};

#endif
