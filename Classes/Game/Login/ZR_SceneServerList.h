#ifndef __ZR_SCENE_SERVER_LIST_H__
#define __ZR_SCENE_SERVER_LIST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

struct ServerList;

// The server chooser: the account's recent servers, then all servers, two
// server cells a row. A picked server goes to the first login window the
// chooser was opened from; the chooser then closes.
class ZR_SceneServerList : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver,
                           public cocos2d::extension::CCTableViewDataSource,
                           public cocos2d::extension::CCTableViewDelegate
{
public:
    ZR_SceneServerList();
    virtual ~ZR_SceneServerList();

    static ZR_SceneServerList* create();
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

    // Hands the picked server to a first login window among the logic
    // parents, then closes the chooser after the current touch.
    void pickServer(int serverId);

    cocos2d::extension::CCTableView* getTableView() const { return m_pTable; }
    int getRowCount() const { return m_nRows; }

private:
    void fillHeader(cocos2d::extension::CCTableViewCell* row, const char* textKey);
    void addHalf(cocos2d::extension::CCTableViewCell* row, ServerList* record, bool left);

    cocos2d::CCSize m_cellSize;
    cocos2d::CCNode* m_pContainer;
    int m_nRows;
    int m_nRecentRows;
    int m_nAllRows;
    float m_fTemplateWidth;
    cocos2d::extension::CCTableView* m_pTable;
    bool m_bPicked;
};

#endif
