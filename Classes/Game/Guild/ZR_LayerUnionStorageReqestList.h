/*
 * Declares the applicant window, which owns its layout and serves its own table. The entry passed
 * to create reaches init, stays referenced until destruction and is the source of both header and
 * rows. Refreshes store the row count that the table callbacks then use, so the table and the
 * entry's live list can differ between two refreshes.
 */
#ifndef __ZR_LAYERUNIONSTORAGEREQESTLIST_H__
#define __ZR_LAYERUNIONSTORAGEREQESTLIST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_UnionStorageTemplete;
namespace cocos2d { class CCLabelTTF; class CCSprite; }

// The applicants of one warehouse entry ("ccbfiles/gui_coalitionlist_wareapply.ccbi"):
// the entry's icon, name, stars and description over its applicants. It holds
// the entry and closes at the first refresh that no longer finds it.
class ZR_LayerUnionStorageReqestList : public ZR_LayerWindow,
                                       public cocos2d::extension::CCBMemberVariableAssigner,
                                       public cocos2d::extension::CCBSelectorResolver,
                                       public cocos2d::extension::CCTableViewDataSource,
                                       public cocos2d::extension::CCTableViewDelegate
{
public:
    // The size of the star array and the bound of each loop over it; the list of layout names in
    // the source file must have as many items.
    enum { kStars = 5 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerUnionStorageReqestList* create(ZR_UnionStorageTemplete* entry);

    // Takes the entry, so it is an overload beside the layer's init without parameters; create
    // calls this one.
    virtual bool init(ZR_UnionStorageTemplete* entry);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // The close button is a control, so no menu item selector is resolved.
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Required by the delegate interface; the screen does nothing of its own on scrolling, zooming
    // or cell touches.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    // Returns a cell even when the applicant has gone, in which case the cell is empty.
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    void onCloseClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The part of a description shown: from its last carriage return, that
    // character included, or the whole text without one.
    static std::string shownDescription(const std::string& text);

    // Lent without an extra reference: a caller that keeps the entry beyond this screen's life
    // must retain it.
    ZR_UnionStorageTemplete* getEntry() const { return m_pEntry; }
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }
    unsigned int getRowCount() const { return m_nRows; }
    cocos2d::CCLabelTTF* getItemName() const { return m_pItemName; }
    cocos2d::CCLabelTTF* getItemDesc() const { return m_pItemDesc; }
    cocos2d::CCNode* getItemIcon() const { return m_pItemIcon; }
    // k must lie between 0 and 4, as it is not checked; the result is null for a star the layout
    // lacks.
    cocos2d::CCSprite* getStar(int k) const { return m_pStars[k]; }

protected:
    ZR_LayerUnionStorageReqestList();
    virtual ~ZR_LayerUnionStorageReqestList();

    // Retained, so it stays readable after the warehouse list has dropped it. Null if the screen
    // was created without an entry.
    ZR_UnionStorageTemplete* m_pEntry;
    cocos2d::CCLabelTTF* m_pItemName;
    cocos2d::CCLabelTTF* m_pItemDesc;
    cocos2d::CCNode* m_pItemIcon;
    // The container the table is built in; without it there is no table and m_pTable stays null.
    cocos2d::CCNode* m_pRequestList;
    cocos2d::CCSprite* m_pStars[kStars];
    cocos2d::extension::CCTableView* m_pTable;
    // Measured once in init from a blank row and used for each applicant's row.
    cocos2d::CCSize m_CellSize;
    // The number of applicants at the last refresh, which the live list may have fallen below.
    unsigned int m_nRows;
};

#endif
