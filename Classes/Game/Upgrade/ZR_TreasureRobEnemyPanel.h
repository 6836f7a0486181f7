/*
 * Declares a list panel of rob targets and the row it shows for each of them. The panel is data
 * source and delegate of its own table: the table asks it for count, size and cells, and each cell
 * gets a new row that is given its index. Neither class stores target records, so both depend on
 * the shared list in the manager and must be refilled when it changes. A caller creates the panel
 * and then hands it the tab through setDelegate, which also does the first fill.
 */
#ifndef __ZR_TREASUREROBENEMYPANEL_H__
#define __ZR_TREASUREROBENEMYPANEL_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "Game/Window/ZR_LayerWindowEx.h"

// A forward declaration is enough, since the header holds only a pointer to the tab.
class ZR_TreasureDelegate;
struct sRoleInformation121;
namespace cocos2d { class CCLabelTTF; class CCSprite; }

// One rob target: name, level, fight power, title card, guild, marks and the
// fragment a fight against it robs, with its fight button.
class ZR_TreasureRobEnemySubItem : public ZR_LayerWindow,
                                   public cocos2d::extension::CCBMemberVariableAssigner,
                                   public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when the layout cannot be read.
    static ZR_TreasureRobEnemySubItem* create();

    // A position in the target list, not a role id; it may point at another player once the list
    // has been replaced.
    virtual unsigned int getIndex() const { return m_nIndex; }
    // Stores the position of the row's record in the rob target list and fills the row.
    virtual void setIndex(unsigned int index);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Fails when the layout cannot be read, and create then returns null.
    virtual bool init();
    // Relies on the index, so call setIndex for the first fill instead of calling this directly.
    virtual void onResetWnd();
    // Returns true when a name was claimed; names unknown to the row are offered to the base
    // class.
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Fights the row's target for its fragment (10915).
    void onClickItem(cocos2d::CCObject* sender);

    // These getters hand out the bound nodes without an extra reference, and give null for a node
    // the layout did not have.
    cocos2d::CCLabelTTF* getRoleName() const { return m_pRoleName; }
    cocos2d::CCLabelTTF* getRoleLevel() const { return m_pRoleLevel; }
    cocos2d::CCLabelTTF* getFightPower() const { return m_pFightPower; }
    cocos2d::CCLabelTTF* getItemName() const { return m_pItemName; }
    cocos2d::CCLabelTTF* getUnion() const { return m_pUnion; }
    cocos2d::CCLabelTTF* getEmperorMark() const { return m_pIsEmper; }
    cocos2d::CCNode* getFightNode() const { return m_pNodeFight; }
    cocos2d::CCNode* getFriendNode() const { return m_pNodeFriend; }
    cocos2d::CCNode* getEnemyNode() const { return m_pNodeEnemy; }
    cocos2d::CCSprite* getCannotFight() const { return m_pCannotFight; }

protected:
    // Construction goes through create, which also runs init and hands ownership to the
    // autorelease pool.
    ZR_TreasureRobEnemySubItem();
    virtual ~ZR_TreasureRobEnemySubItem();

    // Starts at 0, which is a valid position, so a row that never had setIndex called would stand
    // for the first target.
    unsigned int m_nIndex;
    // The node pointers from here to m_pIsEmper are null until the layout is read, and are
    // released in the destructor.
    cocos2d::CCLabelTTF* m_pRoleName;
    cocos2d::CCLabelTTF* m_pRoleLevel;
    cocos2d::CCLabelTTF* m_pFightPower;
    cocos2d::CCSprite* m_pRoleIcon;
    cocos2d::CCSprite* m_pCannotFight;
    cocos2d::CCNode* m_pCellSize;
    cocos2d::CCNode* m_pNodeFight;
    // At most one of the friend and enemy nodes is visible after a fill.
    cocos2d::CCNode* m_pNodeFriend;
    cocos2d::CCNode* m_pNodeEnemy;
    cocos2d::CCLabelTTF* m_pItemName;
    cocos2d::CCLabelTTF* m_pUnion;
    cocos2d::CCLabelTTF* m_pIsEmper;
};

// The rob targets of one recipe (at most six rows), with refresh and back.
// It closes itself on any reply to a fight request.
class ZR_TreasureRobEnemyPanel : public ZR_LayerWindowEx,
                                 public cocos2d::extension::CCTableViewDataSource,
                                 public cocos2d::extension::CCTableViewDelegate
{
public:
    // An upper limit on the rows shown, not on the list; targets beyond the sixth stay in the
    // manager and get no row.
    enum { kMaxRows = 6 };

    // Autoreleased; null when it cannot be built.
    static ZR_TreasureRobEnemyPanel* create();

    // Can be called again at any time; it recounts the targets and reloads the table.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Creates the table, so the bound sign node must already be there.
    virtual void onInitDidFinish();
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    // The same size for all rows, worked out once in onInitDidFinish.
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    // Stores the tab (not retained) and fills the list at once.
    void setDelegate(ZR_TreasureDelegate* delegate);
    // The callback registered with SocketClient; `data` carries the reply, and one that
    // zr_replyBody rejects is ignored.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onClickRefresh(cocos2d::CCObject* sender);
    void onClickback(cocos2d::CCObject* sender);

    unsigned int getRowCount() const { return m_nRowCount; }
    cocos2d::extension::CCTableView* getTable() const { return m_pTableView; }
    cocos2d::CCNode* getNoBody() const { return m_pNoBody; }
    cocos2d::CCLabelTTF* getTimesLabel() const { return m_pTreasureRobTimes; }
    cocos2d::CCLabelTTF* getRobDesLabel() const { return m_pRobSuccessDes; }

protected:
    ZR_TreasureRobEnemyPanel();
    virtual ~ZR_TreasureRobEnemyPanel();

    cocos2d::CCLabelTTF* m_pTreasureRobTimes;
    cocos2d::CCLabelTTF* m_pRobSuccessDes;
    // Gives the table its area and is also the node it is placed in.
    cocos2d::CCNode* m_pSubItemPositionSign;
    cocos2d::CCNode* m_pNoBody;
    // Null until onInitDidFinish has made it; unlike the bound nodes, it is not released in the
    // destructor.
    cocos2d::extension::CCTableView* m_pTableView;
    // The capped count from the last onResetWnd, from 0 to kMaxRows. The table is told this number
    // and not the list's current size, so the two can differ until the next reset.
    unsigned int m_nRowCount;
    cocos2d::CCSize m_CellSize;
    ZR_TreasureDelegate* m_pDelegate;
};

#endif
