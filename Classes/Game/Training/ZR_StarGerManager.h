#ifndef __ZR_STARGERMANAGER_H__
#define __ZR_STARGERMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The star slots of the generals.
class ZR_StarGerManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_StarGerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 13804, answered by 13805.
    void cs_gerstar_openneed();
    // 13801 with the general's id, answered by 13802.
    void cs_gerstar_info(unsigned long long gerID);
    // 13806 (slot, id), answered by 13807.
    void cs_gerstar_openone(unsigned char slot, unsigned long long gerID);
    // 13810 (slot, id), answered by 13811.
    void cs_gerstar_active(unsigned char slot, unsigned long long gerID);
    // Opened slots of the general last asked for (13802, 13807).
    unsigned char getOpenNum() const { return m_OpenNum; }
    // The quality a general needs for star slots (13805).
    unsigned char getGerRank() const { return m_GerRank; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_StarGerManager();
    virtual ~ZR_StarGerManager();

private:
    void send(unsigned short id, unsigned short reply, const unsigned char* slot, unsigned long long gerID);

    unsigned char m_OpenNum;
    unsigned char m_GerRank;
    static ZR_StarGerManager* s_pInstance;
};

#endif
