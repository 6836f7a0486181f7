#ifndef __ZR_LAYERWEIBOSHARE_H__
#define __ZR_LAYERWEIBOSHARE_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; namespace extension { class CCControlButton; } }
class SerBuffer;

// The window in which the player confirms the share of a ready-made text to
// the WeChat moments; a share WeChat reports as done is told to the game
// server (11812), whose answer (11813) may bring rewards.
class ZR_LayerWeiboShare : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerWeiboShare* create();

    virtual bool init();
    // Share kind; 0 means the role's level is reported instead.
    virtual unsigned short getType() { return m_nType; }
    virtual void setType(unsigned short type) { m_nType = type; }
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void registerWithTouchDispatcher();
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchMoved(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchCancelled(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The text to share (shown when not null) and the opener's number text (kept, not shown).
    void setString(const char* text, const char* number);
    // The text the window shares.
    std::string getShareText() const;
    const std::string& getNumberText() const { return m_numberText; }
    // True for 3 seconds after a confirm.
    bool isLocked() const { return m_bLocked; }

    // The share succeeded: reports it (11812).
    void onSuccess();
    // The share failed: a notice, and the window closes.
    void onFail();

    void onConfirmClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBackClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void sc_share_reward(SerBuffer* buffer);

protected:
    ZR_LayerWeiboShare();
    virtual ~ZR_LayerWeiboShare();
    void unlock();

    cocos2d::CCLabelTTF* m_title;
    cocos2d::CCLabelTTF* text_message;
    cocos2d::extension::CCControlButton* m_onOk;
    cocos2d::extension::CCControlButton* m_onCancel;
    unsigned short m_nType;
    bool m_bOkTouched;
    bool m_bCancelTouched;
    bool m_bLocked;
    std::string m_numberText;
};

#endif
