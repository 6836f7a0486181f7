/*
 * Declares a row that draws one ZR_WarRecord and owns its layout bindings. The record is given
 * once through create, and the row works from that object afterwards, not from a copy.
 */
#ifndef __ZR_NODEWORLDWARCOMBORANK_H__
#define __ZR_NODEWORLDWARCOMBORANK_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }
class ZR_WarRecord;

// One streak record: who beat whom, the title earned or the streak ended, its age and a replay.
class ZR_NodeWorldWarComboRank : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // The row is autoreleased. A null record is accepted and gives a row without its own texts and
    // without a replay.
    static ZR_NodeWorldWarComboRank* create(ZR_WarRecord* record);
    // Rewrites the texts from the held record; call it after the record changes, as nothing here
    // watches for that.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(ZR_WarRecord* record);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void OnClickReplay(cocos2d::CCObject* sender);
    // "今天" under a day old, else the whole days with "天前".
    static std::string ageText(unsigned int timeStamp);

protected:
    ZR_NodeWorldWarComboRank();
    virtual ~ZR_NodeWorldWarComboRank();

private:
    // Who beat whom.
    cocos2d::CCLabelTTF* m_pWarContent1;
    // The streak reached with its title, or whose streak was ended.
    cocos2d::CCLabelTTF* m_pWarContent2;
    // The age from ageText, as of the last onResetWnd.
    cocos2d::CCLabelTTF* m_pWarTime;
    cocos2d::CCLabelTTF* m_pTitle;
    // Retained by init and released in the destructor; may be null.
    ZR_WarRecord* m_pRecord;
};

#endif
