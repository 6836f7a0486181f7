/*
 * Declares the table row for one invited player, built from its own layout and filled by
 * setViteData. ZR_LayerInvite also creates a row just to measure it through getUnitSize, so a row
 * must work without a player.
 */
#ifndef __ZR_LAYERINVITEUNITE_H__
#define __ZR_LAYERINVITEUNITE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelFX; class CCLabelTTF; class CCMenu; class CCSprite; }
class inviteData;

// One invited player: name, level, head frame, the paid mark and a mail button.
class ZR_LayerInviteUnite : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when its layout is missing.
    static ZR_LayerInviteUnite* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Valid once init has bound the layout, with or without a player set.
    cocos2d::CCSize getUnitSize() const;
    // The record is read during the call and not retained.
    void setViteData(inviteData* player);
    // Opens the compose window to the shown name in the list window's place.
    void onMailClick(cocos2d::CCObject* sender);

    // These getters lend retained nodes and give null for one the layout lacks.
    cocos2d::CCLabelFX* getNameLabel() const { return m_pRoleName; }
    cocos2d::CCLabelTTF* getLevelLabel() const { return m_pLevel; }
    cocos2d::CCLabelTTF* getPaidLabel() const { return m_pHasFirstTime; }
    cocos2d::CCLabelTTF* getNotPaidLabel() const { return m_pNotFirstTime; }

protected:
    ZR_LayerInviteUnite();
    virtual ~ZR_LayerInviteUnite();

    // Node whose content size stands for the whole row.
    cocos2d::CCNode* size;
    // Also the source of the mail's recipient.
    cocos2d::CCLabelFX* m_pRoleName;
    cocos2d::CCLabelTTF* m_pLevel;
    cocos2d::CCSprite* roleIcon;
    // Shown for a player who has paid, and m_pNotFirstTime for one who hasn't.
    cocos2d::CCLabelTTF* m_pHasFirstTime;
    cocos2d::CCLabelTTF* m_pNotFirstTime;
    // Holds the mail button; bound so that init can stop it swallowing touches.
    cocos2d::CCMenu* menu;
};

#endif
