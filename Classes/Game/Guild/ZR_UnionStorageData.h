#ifndef __ZR_UNIONSTORAGEDATA_H__
#define __ZR_UNIONSTORAGEDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The guild storage.
class ZR_UnionStorageData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_UnionStorageData* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    // The capacity and the number of entries of the last info reply; the
    // warehouse is full when the entries are not below the capacity.
    virtual unsigned short getStorageMaxLen() { return m_StorageMaxLen; }
    virtual void setStorageMaxLen(unsigned short len) { m_StorageMaxLen = len; }
    virtual unsigned int getStorageItemLen() { return m_StorageItemLen; }
    virtual void setStorageItemLen(unsigned int len) { m_StorageItemLen = len; }

    // Request 13257, answered by 13258.
    void cs_family_storage_info();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_UnionStorageData();
    virtual ~ZR_UnionStorageData();

private:
    unsigned short m_StorageMaxLen;
    unsigned int m_StorageItemLen;
    static ZR_UnionStorageData* s_pInstance;
};

#endif
