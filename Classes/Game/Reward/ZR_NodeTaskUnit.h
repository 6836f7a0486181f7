#ifndef __ZR_NODETASKUNIT_H__
#define __ZR_NODETASKUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_TaskData;
namespace cocos2d {
class CCLabelTTF;
class CCMenuItemImage;
}

// One row of the missions window: icon, name, description, first reward,
// progress, and a claim or a go button.
class ZR_NodeTaskUnit : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeTaskUnit* create();

    virtual bool init();
    virtual void onResetWnd();
    // Shows the entry (keeps only its mission id).
    void setTaskData(ZR_TaskData* entry);
    unsigned short getMissionId() const { return m_nMissionId; }

    void onGetRewardClick(cocos2d::CCObject* sender);
    // Runs goTask on the row's next action update, not inside the click.
    void onGoTaskClick(cocos2d::CCObject* sender);
    // Opens the feature where the mission's events happen.
    void goTask();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::CCNode* getNodeFinish() const { return m_pNodeFinish; }
    cocos2d::CCNode* getNodeGo() const { return m_pNodeGo; }
    cocos2d::CCNode* getIconHolder() const { return m_pNodeIcon; }
    cocos2d::CCLabelTTF* getTimes() const { return m_pTaskTimes; }
    cocos2d::CCLabelTTF* getRewardLabel() const { return m_pTaskReward; }
    cocos2d::CCLabelTTF* getNameLabel() const { return m_pTaskName; }
    cocos2d::CCLabelTTF* getDesLabel() const { return m_pTaskDes; }
    cocos2d::CCMenuItemImage* getRewardButton() const { return m_pGetReward; }

protected:
    ZR_NodeTaskUnit();
    virtual ~ZR_NodeTaskUnit();

    cocos2d::CCNode* m_pNodeFinish;
    cocos2d::CCNode* m_pNodeGo;
    cocos2d::CCNode* m_pNodeIcon;
    cocos2d::CCLabelTTF* m_pTaskTimes;
    cocos2d::CCLabelTTF* m_pTaskReward;
    cocos2d::CCLabelTTF* m_pTaskName;
    cocos2d::CCLabelTTF* m_pTaskDes;
    cocos2d::CCMenuItemImage* m_pGetReward;
    unsigned short m_nMissionId;
};

#endif
