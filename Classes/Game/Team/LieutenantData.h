#ifndef __LIEUTENANTDATA_H__
#define __LIEUTENANTDATA_H__

#include "cocoa/CCObject.h"

class GerData;
class ItemData;

// One lieutenant (aid) slot: its general, up to three equipment items, its
// three attribute columns (special, attack, HP) and their locks, and what
// unlocking it takes.
class LieutenantData : public cocos2d::CCObject
{
public:
    LieutenantData();
    virtual ~LieutenantData();

    // Retained; the setters release what they replace.
    GerData* getGer() { return m_pGer; }
    void setGer(GerData* ger);
    ItemData* getEquip1() { return m_pEquip[0]; }
    ItemData* getEquip2() { return m_pEquip[1]; }
    ItemData* getEquip3() { return m_pEquip[2]; }
    void setEquip1(ItemData* item) { setEquip(1, item); }
    void setEquip2(ItemData* item) { setEquip(2, item); }
    void setEquip3(ItemData* item) { setEquip(3, item); }
    // Equipment slot 1-3; null for any other slot.
    ItemData* getEquip(int slot);
    void setEquip(int slot, ItemData* item);

    CC_SYNTHESIZE(unsigned short, m_SpecialID, SpecialID);
    CC_SYNTHESIZE(unsigned short, m_AtkID, AtkID);
    CC_SYNTHESIZE(unsigned short, m_HP, HP);
    CC_SYNTHESIZE(unsigned char, m_Lock1, Lock1);
    CC_SYNTHESIZE(unsigned char, m_Lock2, Lock2);
    CC_SYNTHESIZE(unsigned char, m_Lock3, Lock3);
    CC_SYNTHESIZE(unsigned char, m_IsUlock, IsUlock);
    CC_SYNTHESIZE(int, m_Reputation, Reputation);
    CC_SYNTHESIZE(unsigned char, m_LockLevel, LockLevel);

    // Lock of column 1-3 (0 for any other column).
    unsigned char getLockOfColumn(int column);
    void setLockOfColumn(int column, unsigned char lock);

    // A general stands here and the special attribute names its type.
    bool isActive();
    // The fight-power bonus of the general standing here; 0 without one.
    int getFighterChange();

private:
    GerData* m_pGer;
    ItemData* m_pEquip[3];
};

#endif
