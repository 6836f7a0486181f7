#ifndef __ZR_LAYERGERSELL_H__
#define __ZR_LAYERGERSELL_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelFX; }
class SerBuffer;

// The screen on which generals outside the lineup and lieutenant slots are
// marked and sold (broken up) for rewards. The marks live on the records'
// ready-for-sold flags.
class ZR_LayerGerSell : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver,
                        public cocos2d::extension::CCTableViewDataSource,
                        public cocos2d::extension::CCTableViewDelegate
{
public:
    enum { kRowTag = 1 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerSell* create();

    virtual bool init();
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

    // The generals outside the lineup and lieutenant slots, last of the roster first.
    void reloadArray();
    cocos2d::CCArray* getGerArray() { return m_pGerArray; }
    int getSellCount() const { return m_nSellCount; }
    cocos2d::extension::CCTableView* getTableView() { return m_pTableView; }
    void addToSell(long long gerID);
    void removeFromSell(long long gerID);
    // Request 10414 with the marked generals, answered by 10415.
    void cs_ger_sell();
    void sc_ger_sell(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onBackClicked(cocos2d::CCObject* sender);
    void onCommitClicked(cocos2d::CCObject* sender);
    void onAutoClicked(cocos2d::CCObject* sender);

protected:
    ZR_LayerGerSell();
    virtual ~ZR_LayerGerSell();

    void showCount();
    // Empties the marks' count and rebuilds the list and the table.
    void rebuild();

    cocos2d::CCLabelFX* m_pText_ger;
    cocos2d::CCNode* scrollsize;
    cocos2d::extension::CCTableView* m_pTableView;
    cocos2d::CCSize m_CellSize;
    cocos2d::CCArray* m_pGerArray;
    int m_nSellCount;
};

#endif
