/*
 * Declares a list row that is a window layer and also the owner to which a ccbi layout binds its
 * nodes and click selector. Rows are made through create(), since the constructor and destructor
 * are protected and lifetime follows cocos2d reference counting. onResetWnd() can be called again
 * to redraw the row from the record it holds.
 */
#ifndef __ZR_NODEWORLDWARRANK_H__
#define __ZR_NODEWORLDWARRANK_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }
class ZR_FighterInfo;

// One kill-count rank row: zone and name, kills, fight power, rank and a portrait.
class ZR_NodeWorldWarRank : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_NodeWorldWarRank* create(ZR_FighterInfo* record);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(ZR_FighterInfo* record);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onFighterClick(cocos2d::CCObject* sender);
    cocos2d::CCSize getNodeSize() const;

protected:
    ZR_NodeWorldWarRank();
    virtual ~ZR_NodeWorldWarRank();

private:
    // The node pointers are null until the layout reader assigns them by name, and the destructor
    // releases them.
    cocos2d::CCLabelTTF* m_pComboNum;
    cocos2d::CCSprite* m_pHead;
    cocos2d::CCLabelTTF* m_pFightPower;
    cocos2d::CCLabelTTF* m_pName;
    cocos2d::CCLabelTTF* m_pRank;
    cocos2d::CCNode* cellSize;
    // Retained by init() and released in the destructor; while it is null, refreshes and clicks do
    // nothing.
    ZR_FighterInfo* m_pRecord;
};

#endif
