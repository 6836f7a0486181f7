#ifndef __ZR_LAYERKINGREPORT_H__
#define __ZR_LAYERKINGREPORT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCMenuItemImage;
class CCSpriteFrame;
namespace extension { class CCControlButtonWithFX; }
}
class ZR_LayerKing;

// The fights of one round of the king contest, a page of 64 at a time, filled
// bottom-up with stage headings and the champion line; round tabs and a switch
// between all fights and the role's own.
class ZR_LayerKingReport : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver,
                           public cocos2d::extension::CCTableViewDataSource,
                           public cocos2d::extension::CCTableViewDelegate
{
public:
    static ZR_LayerKingReport* create();
    virtual bool init();
    // The number of fights of the last reply.
    virtual int getArrayCount() const { return m_nArrayCount; }
    virtual void setArrayCount(int n) { m_nArrayCount = n; }

    // Shows a page: `lines` of edition `type` (1 last, 2 this), round 1 to 3, from entry `start`.
    void reSetData(cocos2d::CCArray* lines, unsigned char type, int round, unsigned short start);
    // The contest screen that feeds it, told when the window goes.
    void setOwner(ZR_LayerKing* owner);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) { return m_cellSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) { return m_nRows; }
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onCloseClick(cocos2d::CCObject* sender);
    void onStarOneListClick(cocos2d::CCObject* sender);
    void onStarTowListClick(cocos2d::CCObject* sender);
    void onStarThreeListClick(cocos2d::CCObject* sender);
    void onRankAllClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onRankSelfClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // The start of the page a pull asks for; -1 when it asks for none.
    int previousPageStart() const;
    int nextPageStart() const;

    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }
    cocos2d::CCArray* getLines() const { return m_pLines; }
    cocos2d::CCArray* getOwnFights() const { return m_pOwnFights; }
    int getSelectedTab() const { return m_nSelected; }
    bool isOwnOnly() const { return m_bOwnOnly; }
    unsigned int getRowCount() const { return m_nRows; }
    // The tab of round i + 1.
    cocos2d::CCMenuItemImage* getTab(int i) const;
    cocos2d::CCSpriteFrame* getSelectedFrame() const { return m_pSelectedFrame; }

protected:
    ZR_LayerKingReport();
    virtual ~ZR_LayerKingReport();

private:
    void showAll(bool all);
    void askRound(unsigned char round);

    cocos2d::CCLabelTTF* m_pChapterTitle;
    cocos2d::CCNode* m_pNodeSize;
    cocos2d::CCMenuItemImage* m_pStarItem0;
    cocos2d::CCMenuItemImage* m_pStarItem1;
    cocos2d::CCMenuItemImage* m_pStarItem2;
    cocos2d::extension::CCControlButtonWithFX* m_pSelf;
    cocos2d::extension::CCControlButtonWithFX* m_pAll;

    cocos2d::CCArray* m_pLines;
    unsigned int m_nRows;
    cocos2d::CCSize m_cellSize;
    cocos2d::extension::CCTableView* m_pTable;
    cocos2d::CCSpriteFrame* m_pNormalFrame;
    cocos2d::CCSpriteFrame* m_pSelectedFrame;
    int m_nSelected;
    cocos2d::CCArray* m_pOwnFights;
    unsigned char m_type;
    bool m_bOwnOnly;
    unsigned short m_start;
    int m_nArrayCount;
    ZR_LayerKing* m_pOwner;
};

#endif
