#ifndef __ZR_DATASHOWPIC_H__
#define __ZR_DATASHOWPIC_H__

#include "cocoa/CCObject.h"

class SerBuffer;
namespace cocos2d { class CCArray; class CCNode; }

// One handbook entry: a general type id or an item template id.
class ZR_PicShow : public cocos2d::CCObject
{
public:
    ZR_PicShow() : m_ID(0) {}
    virtual unsigned short getID() const { return m_ID; }
    virtual void setID(unsigned short id) { m_ID = id; }

private:
    unsigned short m_ID;
};

// The handbook: the picture tables of "xml/pic/" (which generals and items the
// book shows, in grid order) and the ids the role has collected.
class ZR_DataShowPic : public cocos2d::CCObject
{
public:
    // The singleton, made on first use; making it reads the eight tables.
    static ZR_DataShowPic* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 11601 for kind 1 (generals) or 2 (equipment), answered by 11602.
    bool cs_gather_get_list(unsigned char kind);
    // 11602: replaces the collected list of its kind.
    bool sc_gather_get_list(SerBuffer* buffer);
    // 11603: adds to the collected list of its kind.
    bool sc_gather_new(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Arrays of ZR_PicShow, owned by the singleton; readers must not change them.
    cocos2d::CCArray* getGerWeiArray() { return m_pGerWei; }
    cocos2d::CCArray* getGerShuArray() { return m_pGerShu; }
    cocos2d::CCArray* getGerWuArray() { return m_pGerWu; }
    cocos2d::CCArray* getGerQunArray() { return m_pGerQun; }
    cocos2d::CCArray* getEquipWeaponArray() { return m_pEquipWeapon; }
    cocos2d::CCArray* getEquipDefenceArray() { return m_pEquipDefence; }
    cocos2d::CCArray* getEquipHorseArray() { return m_pEquipHorse; }
    cocos2d::CCArray* getEquipTreasureArray() { return m_pEquipTreasure; }
    // Collected general type ids, in the server's order.
    cocos2d::CCArray* getGerData() { return m_pGerData; }
    // Collected item template ids, in the server's order.
    cocos2d::CCArray* getEquipData() { return m_pEquipData; }

    bool initGerWeiTemplete();
    bool initGerShuTemplete();
    bool initGerWuTemplete();
    bool initGerQunTemplete();
    bool initEquipWeaponTemplete();
    bool initEquipDefenceTemplete();
    bool initEquipHorseTemplete();
    bool initEquipTreasureTemplete();

protected:
    ZR_DataShowPic();
    virtual ~ZR_DataShowPic();

private:
    // Appends the "pic" rows of a table to `list`; false when the file can't be read.
    static bool readTable(const char* path, cocos2d::CCArray* list);
    // The collected list of a kind (1 or 2), else null.
    cocos2d::CCArray* collectedList(unsigned char kind);
    bool readGatherList(SerBuffer* buffer, bool replace);

    cocos2d::CCArray* m_pGerWei;
    cocos2d::CCArray* m_pGerShu;
    cocos2d::CCArray* m_pGerWu;
    cocos2d::CCArray* m_pGerQun;
    cocos2d::CCArray* m_pEquipWeapon;
    cocos2d::CCArray* m_pEquipDefence;
    cocos2d::CCArray* m_pEquipHorse;
    cocos2d::CCArray* m_pEquipTreasure;
    cocos2d::CCArray* m_pGerData;
    cocos2d::CCArray* m_pEquipData;
};

#endif
