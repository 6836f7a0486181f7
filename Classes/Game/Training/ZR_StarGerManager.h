#ifndef __ZR_STARGERMANAGER_H__
#define __ZR_STARGERMANAGER_H__

#include <map>
#include <string>

#include "cocoa/CCObject.h"

class SerBuffer;
namespace cocos2d { class CCArray; class CCNode; }

// One "attri" element of a star-slot table: the star that a position awards.
class ZR_GerstarAttri : public cocos2d::CCObject
{
public:
    ZR_GerstarAttri() : m_Pos(0), m_Type(0), m_Value(0) {}

    // The star position id it describes.
    CC_SYNTHESIZE(int, m_Pos, Pos);
    // The star kind: 1, 2 or another value.
    CC_SYNTHESIZE(int, m_Type, Type);
    // The bonus; -1 leaves the position to the general's second table.
    CC_SYNTHESIZE(int, m_Value, Value);
};

// One "star_del" element: the stars of a template by position. Owns its attributes.
class ZR_GerStarDelTemplete
{
public:
    ZR_GerStarDelTemplete() : m_OpenID(0) {}
    virtual ~ZR_GerStarDelTemplete();

    CC_SYNTHESIZE(unsigned int, m_OpenID, OpenID);

    // Stores the attribute under `pos` (retained); a position already held keeps its attribute.
    void addAttri(int pos, ZR_GerstarAttri* attri);
    // The attribute stored under `pos`, or null.
    ZR_GerstarAttri* getAttriByPos(int pos) const;

private:
    ZR_GerStarDelTemplete(const ZR_GerStarDelTemplete&);
    ZR_GerStarDelTemplete& operator=(const ZR_GerStarDelTemplete&);

    std::map<int, ZR_GerstarAttri*> m_attris;
};

// One star slot of a general as the server sends it.
class ZR_GerStarDel : public cocos2d::CCObject
{
public:
    enum { kAttriCount = 14 };

    ZR_GerStarDel();

    // The added attributes, kAttriCount values.
    unsigned short* getAttris() { return m_attris; }
    const unsigned short* getAttris() const { return m_attris; }

    // The slot's current star position id (modulo 1000: its floor).
    CC_SYNTHESIZE(unsigned int, m_OpenID, OpenID);
    CC_SYNTHESIZE(unsigned int, m_OpenCostCoin, OpenCostCoin);
    // Reputation cost of a refresh.
    CC_SYNTHESIZE(unsigned int, m_OpenCostRepu, OpenCostRepu);
    // Item type and count a refresh consumes.
    CC_SYNTHESIZE(unsigned short, m_OpenNeedItem, OpenNeedItem);
    CC_SYNTHESIZE(unsigned short, m_OpenNeedItemNum, OpenNeedItemNum);
    CC_SYNTHESIZE(unsigned char, m_IsActive, IsActive);
    CC_SYNTHESIZE(unsigned char, m_StarPos, StarPos);
    CC_SYNTHESIZE(unsigned int, m_AddAttack, AddAttack);
    CC_SYNTHESIZE(unsigned int, m_AddHp, AddHp);

private:
    unsigned short m_attris[kAttriCount];
};

// The star slots of the generals: the templates of both star-slot tables, the
// rank and reputation the server names at start-up, and the slot records of
// the general last asked about.
class ZR_StarGerManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use (reads both tables).
    static ZR_StarGerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Number of opened slots (13802, 13807).
    CC_SYNTHESIZE(unsigned char, m_OpenNum, OpenNum);
    // The quality a general needs for star slots (13805).
    CC_SYNTHESIZE(unsigned char, m_GerRank, GerRank);
    // Reputation amount of 13805; kept only.
    CC_SYNTHESIZE(unsigned int, m_CostRepu, CostRepu);

    // The slot records (ZR_GerStarDel) of the last 13802, 13807, 13809 or 13811, in reply order.
    cocos2d::CCArray* getStarArray() const { return m_pStarArray; }
    // The template of either table with that id; null (logged) when there is none.
    ZR_GerStarDelTemplete* getGerStarDelTempleteByOpenID(unsigned int id);

    // 13801 (general), answered by 13802.
    void cs_gerstar_info(unsigned long long gerID);
    // 13804, answered by 13805.
    void cs_gerstar_openneed();
    // 13806 (slot, general), answered by 13807.
    void cs_gerstar_openone(unsigned char slot, unsigned long long gerID);
    // 13808 (slot, general, the refreshed record's position id), answered by 13809.
    void cs_gerstar_refresh_once(unsigned char slot, unsigned long long gerID, unsigned int openID);
    // 13810 (slot, general), answered by 13811.
    void cs_gerstar_active(unsigned char slot, unsigned long long gerID);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_StarGerManager();
    virtual ~ZR_StarGerManager();

    // Both read into the one template map; the first template of an id stays.
    void initTemplete();
    void initTemplete2();

    void sc_gerstar_info(SerBuffer* buffer);
    void sc_gerstar_openneed(SerBuffer* buffer);
    void sc_gerstar_openone(SerBuffer* buffer);
    void sc_gerstar_refresh_once(SerBuffer* buffer);
    void sc_gerstar_active(SerBuffer* buffer);

private:
    void readTable(const char* path);
    // Reads `n` records after their u16 count into a new array; null when the reply is cut.
    cocos2d::CCArray* readRecords(SerBuffer* buffer, unsigned int n);
    void replaceStars(cocos2d::CCArray* stars);
    static void showFailure(unsigned int key);

    cocos2d::CCArray* m_pStarArray;
    std::map<unsigned int, ZR_GerStarDelTemplete*> m_templetes;

    static ZR_StarGerManager* m_pShareGerManager;
};

#endif
