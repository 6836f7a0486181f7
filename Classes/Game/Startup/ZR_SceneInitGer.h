#ifndef __ZR_SCENEINITGER_H__
#define __ZR_SCENEINITGER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCMenuItemImage; class CCScene; }
class SerBuffer;

// The choice of the first general among the offers of "xml/chooseger.xml":
// a button per offer opens a confirmation pop-up; confirming sends 10182
// (reply 10183); on success the demo fight's story part follows.
class ZR_SceneInitGer : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kChoices = 4 };

    // A new scene holding a new choice window.
    static cocos2d::CCScene* scene();
    static ZR_SceneInitGer* create();
    virtual bool init();

    // Fills the offered list from the offer table.
    void addGerInList();
    // The type id of the offer at `index` (0-3); false when it is missing or not a type id.
    bool offerAt(int index, unsigned short& typeId) const;

    void onClickOne(cocos2d::CCObject* sender);
    void onClickTwo(cocos2d::CCObject* sender);
    void onClickThree(cocos2d::CCObject* sender);
    void onClickFour(cocos2d::CCObject* sender);
    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // Sends the choice of the offer at `index` (0-3); a missing offer sends
    // nothing and closes the wait box.
    void chooseGerback(int index);
    // First-general choice 10182, answered by 10183.
    void cs_role_select_ger(unsigned short typeId);
    void sc_role_select_ger(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The notice of a refused result (2-4); "" for others.
    static const char* resultText(unsigned char result);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::CCArray* getOfferedGers() const { return m_pOfferedGers; }
    cocos2d::CCMenuItemImage* getButton(int index) const;
    bool isWaiting() const { return m_bWaiting; }

protected:
    ZR_SceneInitGer();
    virtual ~ZR_SceneInitGer();
    void openConfirm(int option);
    void setButtonsEnabled(bool enabled);
    // The wait box ran out with no reply: the choice may be made again.
    void onWaitOver();

    cocos2d::CCNode* m_pNodeChoose;
    cocos2d::CCMenuItemImage* m_nButton[kChoices];
    cocos2d::CCArray* m_pOfferedGers;
    bool m_bWaiting;
};

#endif
