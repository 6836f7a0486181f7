#ifndef __ZR_NODEUPDATEGERLIST_H__
#define __ZR_NODEUPDATEGERLIST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; }

// The picker of level-up food: every owned general outside the lineup and the
// lieutenant slots but the one being levelled, as roster rows in choose mode.
// A row's choose button toggles its general in the level-up screen's food list,
// which the picker edits in place.
class ZR_NodeUpdateGerList : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver,
                             public cocos2d::extension::CCTableViewDataSource,
                             public cocos2d::extension::CCTableViewDelegate
{
public:
    enum { kRowTag = 1 };

    // Autoreleased; null when it cannot be built. `food` (GerData) is not owned.
    static ZR_NodeUpdateGerList* create(cocos2d::CCArray* food, unsigned long long targetID);
    virtual bool init(cocos2d::CCArray* food, unsigned long long targetID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The level-up screen's food list (GerData), edited in place by the rows.
    cocos2d::CCArray* getSoldList() { return m_pSoldList; }
    // The generals listed, in list order.
    cocos2d::CCArray* getGerArray() { return m_pGerArray; }
    cocos2d::extension::CCTableView* getTableView() { return m_pTableView; }

    void onSoldClick(cocos2d::CCObject* sender, unsigned int event);
    void onListCloseClick(cocos2d::CCObject* sender, unsigned int event);

protected:
    ZR_NodeUpdateGerList();
    virtual ~ZR_NodeUpdateGerList();

    cocos2d::CCArray* m_pGerArray;
    cocos2d::CCArray* m_pSoldList;
    cocos2d::CCNode* m_pListSize;
    cocos2d::extension::CCTableView* m_pTableView;
    int m_nGerCount;
    cocos2d::CCSize m_CellSize;
    unsigned long long m_TargetID;
};

#endif
