/*
 * Declares the report list and its rows, both of which own a layout and receive its nodes and
 * button handlers through the assign and resolve callbacks. The list is also the table's data
 * source and delegate: it answers with one fixed size, a count and a cell built around a row. A
 * row is created empty and then given its record through setData, after which it no longer needs
 * that record.
 */
#ifndef __ZR_LAYERUNIONWARREPORT_H__
#define __ZR_LAYERUNIONWARREPORT_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; class CCSprite; }

// The guild war's fight reports, one row a fight, each with its replay.
class ZR_LayerUnionWarReport : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver,
                               public cocos2d::extension::CCTableViewDataSource,
                               public cocos2d::extension::CCTableViewDelegate
{
public:
    // Accepts null for an empty list. The result is autoreleased, or null when the layout can't be
    // read.
    static ZR_LayerUnionWarReport* create(cocos2d::CCArray* records);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Taking an argument, this is a separate virtual that hides the inherited init() instead of
    // overriding it; create is what calls it.
    virtual bool init(cocos2d::CCArray* records);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*,
                                                                                   const char*)
    {
        // Null means that no control events of the layout are handled here; its buttons go through
        // the menu item resolver.
        return nullptr;
    }
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}
    // Touching a cell does nothing; the replay starts from the row's own button.
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    void onCloseClick(cocos2d::CCObject* pSender);
    // Null if the layout had no m_pListSize node to build the table in.
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }

protected:
    ZR_LayerUnionWarReport();
    virtual ~ZR_LayerUnionWarReport();

    // Retained but not copied, so changes the caller makes to the array are seen here.
    cocos2d::CCArray* m_pRecords;
    unsigned int m_nCount;
    // One size for all cells, measured from a sample row during init.
    cocos2d::CCSize m_RowSize;
    cocos2d::CCNode* m_pListSize;
    // Not released by the destructor, only detached.
    cocos2d::extension::CCTableView* m_pTable;
};

// One report row: who attacked whom, the winner and the stars, and the check
// button that replays the fight.
class ZR_NodeUnionReportUnite : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_NodeUnionReportUnite* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*,
                                                                                   const char*)
    {
        return nullptr;
    }

    // Zero size if the layout bound no "cellsize" node.
    cocos2d::CCSize getNodeSize();
    // Pass a CCObject pointer; anything but a fight record is ignored.
    void setData(void* record);
    void onCheckClick(cocos2d::CCObject* pSender);
    // Takes 0 to 2, for the layout's m_pStar1 to m_pStar3. Other indexes give null, as does a star
    // the layout lacks.
    cocos2d::CCSprite* getStar(int k) const { return k >= 0 && k < 3 ? m_pStar[k] : nullptr; }
    cocos2d::CCLabelTTF* getDetailLabel() const { return m_pBattleDetail; }
    cocos2d::CCLabelTTF* getResultLabel() const { return m_pBattleResult; }

protected:
    ZR_NodeUnionReportUnite();
    virtual ~ZR_NodeUnionReportUnite();

    cocos2d::CCNode* m_pCellSize;
    cocos2d::CCLabelTTF* m_pBattleDetail;
    cocos2d::CCLabelTTF* m_pBattleResult;
    cocos2d::CCSprite* m_pStar[3];
    // Stays 0 until setData accepts a record.
    unsigned long long m_ReplayId;
    // Own copies of the names, used for the detail text and again when the button is tapped.
    std::string m_AttackName;
    std::string m_DefineName;
};

#endif
