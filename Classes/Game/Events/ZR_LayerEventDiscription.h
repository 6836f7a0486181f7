#ifndef __ZR_LAYEREVENTDISCRIPTION_H__
#define __ZR_LAYEREVENTDISCRIPTION_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The header cell of an activity page: time left (its own one-second countdown to
// the stop time, which ends the activity on the client), description and progress.
class ZR_LayerEventDiscription : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerEventDiscription* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Below 1: no end ("永久"); otherwise ticks at once and every second.
    void setClostTime(int closeTime);
    void setDiscription(const char* text);
    void setActivyID(int id) { m_activyID = id; }
    // Types 2, 4 and 6 show their progress line.
    void setNomCount(int type, int value);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void tickTime(float dt);

    cocos2d::CCLabelTTF* getTimeCount() { return m_pTimeCount; }
    cocos2d::CCLabelTTF* getDiscriptionLabel() { return m_pDiscription; }
    cocos2d::CCLabelTTF* getDetail() { return m_pDetail; }

protected:
    ZR_LayerEventDiscription();
    virtual ~ZR_LayerEventDiscription();

private:
    cocos2d::CCLabelTTF* m_pTimeCount;
    cocos2d::CCLabelTTF* m_pDiscription;
    cocos2d::CCLabelTTF* m_pDetail;
    int m_clostTime;
    int m_activyID;
};

#endif
