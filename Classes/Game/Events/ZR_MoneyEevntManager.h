#ifndef __ZR_MONEYEEVNTMANAGER_H__
#define __ZR_MONEYEEVNTMANAGER_H__

#include "ZR_MoneyEevntData.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;

// The server's activities with their units, the three daily energy windows and
// the emperor audience state; it hears its replies whether or not a screen is open.
class ZR_MoneyEevntManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_MoneyEevntManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Set when an 11902 changed the list's membership, or a page removed an ended activity.
    virtual bool gethasChange() const { return m_bHasChange; }
    virtual void sethasChange(bool changed) { m_bHasChange = changed; }

    // The activities (ZR_MoneyEevntData) in tab order, owned.
    cocos2d::CCArray* getEventList() const { return m_pEventList; }
    // The first activity with that id, or null.
    ZR_MoneyEevntData* getEventDataByActivityID(unsigned short id) const;

    // Energy window 0, 1 or 2 (noon, afternoon, late night); null for another index.
    ZR_MoneyEventEnergy* getEventEnergyByIndex(int index);
    // The emperor audience state.
    ZR_MoneySignEmperor* getSignEmperor() { return m_pSignEmperor; }

    // 11901, answered by 11902.
    void cs_activity_get_list();
    // 11920 for one unit of an activity, answered by 11921; the caller shows the wait box.
    void cs_activity_draw(unsigned short activityID, unsigned short drawID);
    // 11943, answered by 11944.
    void cs_activity_energy();
    // 10126 with the id of the window open now (the last one when several are); nothing
    // when none is. False when nothing was sent.
    bool cs_role_get_energy();
    // 11945, answered by 11946; records the server clock of the request.
    void cs_activity_sign_emperor_info();
    // 11947 (open the box), answered by 11948.
    void cs_activity_sign_get_reward();
    // 11949 (visit) behind a 15-second wait box, answered by 11950.
    void cs_activity_sign_up();

    // Decoders, each reading the body after the message id.
    void sc_activity_get_list(SerBuffer* buffer);
    // False when the activity is unknown (nothing is read past its id) or the reply ends early.
    bool sc_activity_info(SerBuffer* buffer);
    void sc_activity_draw(SerBuffer* buffer);
    void sc_activity_unit_count(SerBuffer* buffer);
    void sc_activity_progress(SerBuffer* buffer);
    void sc_activity_energy(SerBuffer* buffer);
    void sc_role_get_energy(SerBuffer* buffer);
    void sc_activity_sign_emperor_info(SerBuffer* buffer);
    void sc_activity_sign_get_reward(SerBuffer* buffer);
    void sc_activity_sign_up(SerBuffer* buffer);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MoneyEevntManager();
    virtual ~ZR_MoneyEevntManager();

private:
    static const int kEnergyWindows = 3;
    cocos2d::CCArray* m_pEventList;
    ZR_MoneyEventEnergy* m_pEnergy[kEnergyWindows];
    ZR_MoneySignEmperor* m_pSignEmperor;
    bool m_bHasChange;
    // The window id the last 10126 carried; -1 when no claim is outstanding.
    int m_claimedWindowID;

    static ZR_MoneyEevntManager* s_pInstance;
};

#endif
