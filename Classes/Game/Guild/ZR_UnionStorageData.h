#ifndef __ZR_UNIONSTORAGEDATA_H__
#define __ZR_UNIONSTORAGEDATA_H__

#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"

class SerBuffer;
namespace cocos2d { class CCArray; class CCNode; }

// One applicant of a warehouse entry.
class ZR_UnionStorageRequireTemplete : public cocos2d::CCObject
{
public:
    static ZR_UnionStorageRequireTemplete* create(unsigned int roleID);

    CC_SYNTHESIZE(unsigned int, m_RoleID, RoleID);

protected:
    ZR_UnionStorageRequireTemplete() : m_RoleID(0) {}
};

// One warehouse entry: an item (type 1) or a general (type 2) and who applied for it.
class ZR_UnionStorageTemplete : public cocos2d::CCObject
{
public:
    static ZR_UnionStorageTemplete* create();

    // The applicants (ZR_UnionStorageRequireTemplete), in display order.
    cocos2d::CCArray* getRoleIDList() const { return m_pRoleIDList; }

    CC_SYNTHESIZE(unsigned long long, m_ItemUID, ItemUID);
    CC_SYNTHESIZE(unsigned short, m_ItemTypeID, ItemTypeID);
    CC_SYNTHESIZE(unsigned char, m_Type, Type);

    unsigned int applicantCount() const;
    bool hasApplicant(unsigned int roleID) const;
    // The template's star: 0 for a missing template or another type.
    unsigned char star() const;

protected:
    ZR_UnionStorageTemplete();
    virtual ~ZR_UnionStorageTemplete();

    cocos2d::CCArray* m_pRoleIDList;
};

enum { kStorageTypeItem = 1, kStorageTypeGeneral = 2 };

// The guild warehouse: its capacity, the count of the last info reply and the
// entries with their applicants, kept by 13258 and amended by push 13263.
class ZR_UnionStorageData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_UnionStorageData* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();
    static bool hasInstance() { return s_pInstance != nullptr; }

    virtual unsigned char getStorageLevel() { return m_StorageLevel; }
    virtual void setStorageLevel(unsigned char level) { m_StorageLevel = level; }
    // The capacity and the number of entries of the last info reply; the
    // warehouse is full when the entries are not below the capacity.
    virtual unsigned short getStorageMaxLen() { return m_StorageMaxLen; }
    virtual void setStorageMaxLen(unsigned short len) { m_StorageMaxLen = len; }
    virtual unsigned long long getStorageFood() { return m_StorageFood; }
    virtual void setStorageFood(unsigned long long food) { m_StorageFood = food; }
    virtual unsigned int getStorageItemLen() { return m_StorageItemLen; }
    virtual void setStorageItemLen(unsigned int len) { m_StorageItemLen = len; }

    // Request 13257, answered by 13258.
    void cs_family_storage_info();
    // Request 13259: apply for the entry `uid`.
    void cs_family_storage_req(unsigned long long uid);
    // Request 13261: give the entry `uid` to the applicant `roleID`.
    void cs_family_storage_assign(unsigned long long uid, unsigned int roleID);

    cocos2d::CCArray* getItemList() const { return m_pItemList; }
    // The entry at `index`, or null out of range.
    ZR_UnionStorageTemplete* getUnionStorageTemplete(int index);
    // The entry whose uid is `uid`, or null.
    ZR_UnionStorageTemplete* findByUID(unsigned long long uid);

    // Reads one entry record and appends it; false (nothing appended) when
    // the record is cut short.
    bool updateStorageFamily(SerBuffer* buffer);
    // Most applicants first, then the higher star.
    void sortItemList();
    // Highest contribution first, then power; non-members stay where the
    // exchanges leave them.
    static void sortReqList(ZR_UnionStorageTemplete* entry);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void sc_family_storage_info(SerBuffer* buffer);
    void sc_family_storage_req(SerBuffer* buffer);
    void sc_family_storage_assign(SerBuffer* buffer);
    void sc_family_storage_update(SerBuffer* buffer);

protected:
    ZR_UnionStorageData();
    virtual ~ZR_UnionStorageData();

private:
    unsigned char m_StorageLevel;
    unsigned short m_StorageMaxLen;
    unsigned long long m_StorageFood;
    unsigned int m_StorageItemLen;
    cocos2d::CCArray* m_pItemList;
    static ZR_UnionStorageData* s_pInstance;
};

#endif
