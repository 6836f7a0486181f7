/*
 * Declares a popup that lists bets and the row node it is made of. Both act as their own layout
 * owner, binding labels and nodes by name while the layout is read. The popup is also data source
 * and delegate of its table: it answers with the array's count, one common cell size and a row
 * built on demand. The references to bound nodes and to the bet array are given back in the
 * destructors.
 */
#ifndef __ZR_LAYEREMPERORGUESS_H__
#define __ZR_LAYEREMPERORGUESS_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; }

// One of the role's emperor bets: the match, the player bet on and how it went.
class ZR_NodeEmperorGuess : public cocos2d::CCNode,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // The silver a bet of `money` brings back: twice the stake when won, half when lost.
    static unsigned long long gain(unsigned int money, unsigned char isRight);

    // Autoreleased; a null bet gives the layout's own texts (for measuring).
    static ZR_NodeEmperorGuess* create(cocos2d::CCObject* bet);
    // Reads the layout first, then fills the labels it bound. Returns true even without a usable
    // bet.
    virtual bool init(cocos2d::CCObject* bet);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Meaningful only after init, since it reads a node bound from the layout.
    cocos2d::CCSize getNodeSize();

protected:
    ZR_NodeEmperorGuess();
    virtual ~ZR_NodeEmperorGuess();

private:
    cocos2d::CCLabelTTF* m_pResult;
    // Marker node whose content size stands for the size of the whole row.
    cocos2d::CCNode* m_pNodeSize;
    cocos2d::CCLabelTTF* m_pBetInfo;
    cocos2d::CCLabelTTF* m_pBetRole;
    cocos2d::CCLabelTTF* m_pCoin;
    cocos2d::CCLabelTTF* m_pLabelResult;
};

// The role's emperor bets, one row each.
class ZR_LayerEmperorGuess : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver,
                             public cocos2d::extension::CCTableViewDataSource,
                             public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerEmperorGuess* create(cocos2d::CCArray* bets);
    // Shares the given array by retaining it; null is replaced by a new array.
    virtual bool init(cocos2d::CCArray* bets);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Touching a row does nothing, as rows are for display only.
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    // All rows have the same size, measured once in init.
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) { return m_cellSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    // Read from the array on each call, so it follows later changes to it.
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onCloseClick(cocos2d::CCObject* sender);
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }

protected:
    ZR_LayerEmperorGuess();
    virtual ~ZR_LayerEmperorGuess();

private:
    cocos2d::CCArray* m_pBets;
    cocos2d::CCNode* m_pNode;
    // Stays zero if no measuring row could be made.
    cocos2d::CCSize m_cellSize;
    // Not released by the destructor, unlike m_pBets and m_pNode.
    cocos2d::extension::CCTableView* m_pTable;
};

#endif
