/*
 * Declares the ladder cell for one ZR_FighterInfo. It is its own layout owner, and the mode set
 * through setIsFight decides what a tap does, so the screen that creates the cell must set it for
 * opponents.
 */
#ifndef __ZR_NODEWORLDWARFIGHTER_H__
#define __ZR_NODEWORLDWARFIGHTER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; class CCProgressTimer; }
class ZR_FighterInfo;

// One ladder fighter: name, rank, streak, fight power, HP bar, protection
// time and a portrait by rank. A tap challenges an opponent or asks for
// another fighter's lineup.
class ZR_NodeWorldWarFighter : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased. A null fighter gives a cell with the layout's own texts that ignores taps.
    static ZR_NodeWorldWarFighter* create(ZR_FighterInfo* fighter);
    // Redraws everything from the held fighter; call it again to refresh the HP or the protection
    // time.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(ZR_FighterInfo* fighter);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool getIsSelf() const { return m_IsSelf; }
    // Only stored; the tap handler compares role IDs instead.
    virtual void setIsSelf(bool self) { m_IsSelf = self; }
    virtual bool getIsFight() const { return m_IsFight; }
    // True makes a tap a challenge, false a lineup request. init resets it to false.
    virtual void setIsFight(bool fight) { m_IsFight = fight; }

    void onFighterClick(cocos2d::CCObject* sender);
    // The card picture for a rank; null for rank 0 (the layout's picture stays).
    static const char* portraitForRank(unsigned int rank);
    // Null if no bar could be made. The caller gets no reference of its own.
    cocos2d::CCProgressTimer* getHPBar() const { return m_pHPBar; }

protected:
    ZR_NodeWorldWarFighter();
    virtual ~ZR_NodeWorldWarFighter();

private:
    bool m_IsSelf;
    bool m_IsFight;
    cocos2d::CCSprite* m_pSprite;
    // The sprite from the layout that the HP bar is made from.
    cocos2d::CCSprite* m_pHPPercent;
    // Percentage runs from 0 to 100; held without a retain or release by this class.
    cocos2d::CCProgressTimer* m_pHPBar;
    cocos2d::CCNode* cellSize;
    // Seconds of protection left when the cell was last drawn.
    cocos2d::CCLabelTTF* m_pStopWarTime;
    cocos2d::CCLabelTTF* m_pName;
    cocos2d::CCLabelTTF* m_pRank;
    cocos2d::CCLabelTTF* m_pComboNum;
    cocos2d::CCLabelTTF* m_pFightPower;
    // Retained by init and released in the destructor. The cell reads rank, HP and protection time
    // from it live, so a tap uses its current values even if the labels are older.
    ZR_FighterInfo* m_pFighter;
};

#endif
