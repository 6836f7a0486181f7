#ifndef __ZR_MONEYEEVNTMANAGER_H__
#define __ZR_MONEYEEVNTMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;
class ZR_MoneyEventEnergy;
class ZR_MoneySignEmperor;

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
    // Request 11945, answered by 11946; records the device and the server clock of the request.
    void cs_activity_sign_emperor_info();

    // Energy window 0, 1 or 2 (noon, afternoon, late night); null for another index.
    ZR_MoneyEventEnergy* getEventEnergyByIndex(int index);
    // The emperor audience state.
    ZR_MoneySignEmperor* getSignEmperor() { return m_pSignEmperor; }

    // The energy windows 11944, read after its id.
    void sc_activity_energy(SerBuffer* buffer);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MoneyEevntManager();
    virtual ~ZR_MoneyEevntManager();

private:
    static const int kEnergyWindows = 3;
    ZR_MoneyEventEnergy* m_pEnergy[kEnergyWindows];
    ZR_MoneySignEmperor* m_pSignEmperor;

    static ZR_MoneyEevntManager* s_pInstance;
};

#endif
