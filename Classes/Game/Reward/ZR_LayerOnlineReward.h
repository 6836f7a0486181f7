#ifndef __ZR_LAYERONLINEREWARD_H__
#define __ZR_LAYERONLINEREWARD_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCMenuItemImage;
}

// Four numbered reward slots of a layout: a slot node, an icon holder and a
// name label each, bound by the member names "<node>%d", "<icon>%d" and
// "<name>%d" from the first number on; filled from the online reward's bundle.
class ZR_OnlineRewardSlots
{
public:
    enum { kSlots = 4 };

    ZR_OnlineRewardSlots(const char* node, const char* icon, const char* name, int first);
    ~ZR_OnlineRewardSlots();

    // False for a name that is no slot member.
    bool bind(const char* memberName, cocos2d::CCNode* node);
    // Hides every slot, then shows the bundle's first four entries, in the
    // order of convert2TemplateValueArray.
    void fill();

    cocos2d::CCNode* nodeAt(int i) const { return m_pNodes[i]; }
    cocos2d::CCNode* iconAt(int i) const { return m_pIcons[i]; }
    cocos2d::CCLabelTTF* nameAt(int i) const { return m_pNames[i]; }

private:
    ZR_OnlineRewardSlots(const ZR_OnlineRewardSlots&);
    ZR_OnlineRewardSlots& operator=(const ZR_OnlineRewardSlots&);

    std::string m_node, m_icon, m_name;
    int m_first;
    cocos2d::CCNode* m_pNodes[kSlots];
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pNames[kSlots];
};

// The online reward window: the countdown and up to four entries of the
// pending reward; its one button claims when the reward is ready and closes
// the window otherwise.
class ZR_LayerOnlineReward : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerOnlineReward* create();

    virtual bool init();
    virtual void onResetWnd();
    void TimeTick(float dt);
    void onBackClick(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::CCLabelTTF* getLabelTime() const { return m_pLabelTime; }
    cocos2d::CCMenuItemImage* getButtonBack() const { return m_pButtonBack; }
    const ZR_OnlineRewardSlots& getSlots() const { return m_slots; }
    cocos2d::CCNode* getLabelGet() const { return m_pLabelGet; }
    cocos2d::CCNode* getLabelBack() const { return m_pLabelBack; }

protected:
    ZR_LayerOnlineReward();
    virtual ~ZR_LayerOnlineReward();

    cocos2d::CCLabelTTF* m_pLabelTime;
    ZR_OnlineRewardSlots m_slots;
    cocos2d::CCMenuItemImage* m_pButtonBack;
    cocos2d::CCNode* m_pLabelGet;
    cocos2d::CCNode* m_pLabelBack;
    cocos2d::CCNode* m_pLabelTitleNext;
    cocos2d::CCNode* m_pLabelTitleTake;
};

// What a granted online reward gave.
class ZR_LayerOnlineRewardConfirm : public ZR_LayerWindow,
                                    public cocos2d::extension::CCBMemberVariableAssigner,
                                    public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerOnlineRewardConfirm* create();

    virtual bool init();
    virtual void onResetWnd();
    // Bound to "onCommitClicked".
    void onBackClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    const ZR_OnlineRewardSlots& getSlots() const { return m_slots; }

protected:
    ZR_LayerOnlineRewardConfirm();
    virtual ~ZR_LayerOnlineRewardConfirm();

    ZR_OnlineRewardSlots m_slots;
};

#endif
