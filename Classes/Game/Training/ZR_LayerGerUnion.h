#ifndef __ZR_LAYERGERUNION_H__
#define __ZR_LAYERGERUNION_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

class SerBuffer;
class ZR_LayerRewardOne;
namespace cocos2d { class CCArray; class CCLabelTTF; class CCMenuItemImage; }

// The compose tab of the generals area: one row per owned general-fragment
// stack (composable ones first), the owned universal fragments of each star
// class, the number of generals composable now, and the gain pop-up of a
// composed general. Its rows send the compose request; it hears the reply
// after the item manager has applied it.
class ZR_LayerGerUnion : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver,
                         public cocos2d::extension::CCTableViewDataSource,
                         public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerUnion* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);

    // Rebuilds the listed stacks from the bag in the screen's order.
    void getListAndSort();
    // The listed general-fragment stacks (ItemData).
    cocos2d::CCArray* getList() { return m_pList; }
    int getRowCount() const { return m_nRowCount; }
    cocos2d::extension::CCTableView* getTableView() { return m_pTableView; }
    // The count of universal three-star fragments held.
    cocos2d::CCLabelTTF* getUniversal3Label() { return m_pComonGerPiece3Num; }

    void OnClickPreson(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void sc_item_compound(SerBuffer* buffer);
    void onOverClick(cocos2d::CCObject* sender);

protected:
    ZR_LayerGerUnion();
    virtual ~ZR_LayerGerUnion();

    // Steps 3 to 5 of the refresh: the row count, the universal counts, the badge.
    void showCounts();

    cocos2d::CCSize m_cellSize;
    cocos2d::extension::CCTableView* m_pTableView;
    cocos2d::CCMenuItemImage* Preson;
    cocos2d::CCMenuItemImage* Union;
    cocos2d::CCNode* scrollsize2;
    int m_nRowCount;
    cocos2d::CCLabelTTF* now_show_node;
    cocos2d::CCNode* listcmd;
    cocos2d::CCArray* m_pList;
    cocos2d::CCLabelTTF* m_pComonGerPiece3Num;
    cocos2d::CCLabelTTF* m_pComonGerPiece4Num;
    cocos2d::CCLabelTTF* m_pComonGerPiece5Num;
    cocos2d::CCNode* m_pNodeGer;
    cocos2d::CCLabelTTF* m_pGerNumber;
    cocos2d::CCNode* nodePiece;
    // The gain pop-up while it is open (retained), so that it calls back no
    // screen that has gone.
    ZR_LayerRewardOne* m_pRewardPopUp;
};

#endif
