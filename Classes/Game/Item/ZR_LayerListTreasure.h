/*
 * Declares a window that is built from a CocosBuilder layout and also serves as data source and
 * delegate for a table view. The two CCB interfaces let the layout reader hand it nodes and ask it
 * for click handlers, while the table interfaces let CCTableView ask it for a cell count, a size
 * and cells. Item rows inside it find it by walking up their parents, then push the treasure
 * enhance and forge screens onto it.
 */
#ifndef __ZR_LAYERLISTTREASURE_H__
#define __ZR_LAYERLISTTREASURE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelFX; class CCMenuItemImage; }

// The treasure bag: the treasure tab lists every owned treasure; the fragment tab
// hides the list and shows the panel whose button leads to treasure robbing.
class ZR_LayerListTreasure : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver,
                             public cocos2d::extension::CCTableViewDataSource,
                             public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListTreasure* create(int subType);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(int subType);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // CCTableViewDelegate inherits this and the zoom callback from CCScrollViewDelegate as pure
    // virtuals, so both must be defined for the class to be instantiable.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    // CCTableView asks for cells as they come into view, with idx running from 0 to
    // numberOfCellsInTableView() - 1.
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual int getSubType() { return m_SubType; }
    // Stores the number and nothing else; nodes already on display do not change through this
    // call.
    virtual void setSubType(int subType) { m_SubType = subType; }

    void refreshCount();
    void onTreasureClicked(cocos2d::CCObject* sender);
    void onPieceClicked(cocos2d::CCObject* sender);
    void onPVPTreasureClicked(cocos2d::CCObject* sender);

    // Hands out the raw pointer without adding a reference for the caller.
    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }

protected:
    // Protected, so outside code gets a window through create() and lets go of it by reference
    // counting.
    ZR_LayerListTreasure();
    virtual ~ZR_LayerListTreasure();

    int m_SubType;
    cocos2d::CCNode* SubItemPositionSign;
    cocos2d::CCLabelFX* ItemCount;
    cocos2d::CCMenuItemImage* btTreasure;
    cocos2d::CCMenuItemImage* btPiece;
    cocos2d::CCNode* nodePiece;
    cocos2d::extension::CCTableView* m_pTableView;
    cocos2d::CCSize m_cellSize;
};

#endif
