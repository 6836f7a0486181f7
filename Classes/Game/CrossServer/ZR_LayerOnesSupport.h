/*
 * Declares a popup that lists support candidates in a cocos2d table view, and the row node that
 * draws one candidate. The popup is its own data source and delegate: the table asks it for a row
 * count, one common row size and a cell per index, and the first two are answered straight from
 * m_nRows and m_rowSize. Both classes also take part in CocosBuilder loading, where nodes and menu
 * selectors are matched by name. Fresh data enters the popup through onResetData as a role id and
 * an array of candidates.
 */
#ifndef __ZR_LAYERONESSUPPORT_H__
#define __ZR_LAYERONESSUPPORT_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; class CCSprite; }
// A forward declaration is enough because the header handles candidates just through pointers;
// code that dereferences one needs the full type.
class ZR_OnesSupport;

// A support candidate's row: name, server, level, fight power, the silver on it,
// the support button while support is open, and the champion mark.
class ZR_NodeOnesSupport : public cocos2d::CCNode,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_NodeOnesSupport* create();
    virtual bool init();
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    // Null for every name, so a CCControl in the row's layout gets no handler here; buttons have
    // to be menu items.
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    cocos2d::CCSize getNodeSize();
    void setData(ZR_OnesSupport* candidate, bool supported);
    void onBetClicked(cocos2d::CCObject* sender);
    // The silver shown for a Price: its digits up to one hundred million, else "%0.2f亿".
    static std::string moneyText(unsigned long long price);
    bool betShown() const;
    bool championShown() const;

protected:
    // Protected, as cocos2d nodes are reference counted: instances come from create(), not from
    // the stack.
    ZR_NodeOnesSupport();
    virtual ~ZR_NodeOnesSupport();

private:
    ZR_OnesSupport* m_pCandidate;
    cocos2d::CCLabelTTF* m_pRoleName;
    cocos2d::CCLabelTTF* m_pServerName;
    cocos2d::CCLabelTTF* m_pRoleLevel;
    cocos2d::CCLabelTTF* fightPower;
    cocos2d::CCLabelTTF* m_pMoney;
    cocos2d::CCNode* m_pNodeBet;
    cocos2d::CCNode* m_pNodeChampion;
    cocos2d::CCSprite* roleIcon;
    cocos2d::CCNode* cellSize;
};

// The support popup of one list: the cost of a support and the candidates.
class ZR_LayerOnesSupport : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver,
                            public cocos2d::extension::CCTableViewDataSource,
                            public cocos2d::extension::CCTableViewDelegate
{
public:
    static ZR_LayerOnesSupport* create();
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    // The same size for every index. The table places its cells by it, so m_rowSize has to be set
    // before the table loads.
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) { return m_rowSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    // The table lays out its cells from this count on a reload, so a change to m_nRows needs a
    // reload to show properly.
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) { return m_nRows; }
    // The scroll callbacks are pure virtual in the delegate interface, so they need bodies even
    // though scrolling has no extra effect here.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onResetData(int supportedRoleId, cocos2d::CCArray* candidates);
    void onCloseClick(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // Hands out the pointer without an added reference; a caller that keeps it must retain it.
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }

protected:
    ZR_LayerOnesSupport();
    virtual ~ZR_LayerOnesSupport();

private:
    cocos2d::CCNode* m_pContainer;
    cocos2d::CCLabelTTF* m_pSupportMoney;
    cocos2d::CCArray* m_pCandidates;
    unsigned int m_nRows;
    unsigned int m_nSupported;
    cocos2d::CCSize m_rowSize;
    cocos2d::extension::CCTableView* m_pTable;
};

#endif
