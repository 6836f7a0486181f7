#ifndef __ZR_MONEYEEVNTMANAGER_H__
#define __ZR_MONEYEEVNTMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class ZR_MoneyEventEnergy;

// The events hall: activities, energy claims and the emperor sign-in.
class ZR_MoneyEevntManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_MoneyEevntManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 11901, answered by 11902.
    void cs_activity_get_list();
    // Request 11943, answered by 11944.
    void cs_activity_energy();
    // Request 11945, answered by 11946.
    void cs_activity_sign_emperor_info();

    // The energy-claim window of index 0-2 (made with the manager); null for
    // any other index.
    ZR_MoneyEventEnergy* getEventEnergyByIndex(int index);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MoneyEevntManager();
    virtual ~ZR_MoneyEevntManager();

private:
    ZR_MoneyEventEnergy* m_pEventEnergy[3];
    static ZR_MoneyEevntManager* s_pInstance;
};

#endif
