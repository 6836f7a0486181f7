/*
 * Declares the fight list popup and the row it uses for types 1 and 2. The popup serves its own
 * table as data source and delegate, answering from the array last given to onResetData. Whoever
 * opens it sets the owner and the page start and supplies the records; the popup itself only asks
 * for other pages. The type steers the layout, the kind of row, and whether a tap or a pull has an
 * effect.
 */
#ifndef __ZR_LAYERONESREPORT_H__
#define __ZR_LAYERONESREPORT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; }
class ZR_LayerOnesFight;
class ZR_OnesRec;

// A final-stage match in the report list: both players, their fight power and games won.
class ZR_NodeOnesEight : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // The match may be null, which gives a row without players. The match is read while the row is
    // being built and isn't kept, so later changes need a new row.
    static ZR_NodeOnesEight* create(ZR_OnesRec* match);
    virtual bool init(ZR_OnesRec* match);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // The row has no buttons of its own: a tap is handled by the popup's tableCellTouched.
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*) { return nullptr; }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }

protected:
    ZR_NodeOnesEight();
    virtual ~ZR_NodeOnesEight();

private:
    cocos2d::CCNode* cellSize;
    cocos2d::CCLabelTTF* m_pRoleOne;
    cocos2d::CCLabelTTF* m_pOnePower;
    cocos2d::CCLabelTTF* m_pOneScore;
    cocos2d::CCLabelTTF* m_pRoleTwo;
    cocos2d::CCLabelTTF* m_pTwoPower;
    cocos2d::CCLabelTTF* m_pTwoScore;
};

// The fights of one stage: the preliminary (type 0, paged by 64 with round
// headings) or a list's final stage (types 1 and 2, a row opens its games).
class ZR_LayerOnesReport : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver,
                           public cocos2d::extension::CCTableViewDataSource,
                           public cocos2d::extension::CCTableViewDelegate
{
public:
    // Gives an empty list, or null for a type outside 0 to 2. Rows appear after onResetData.
    static ZR_LayerOnesReport* create(int type);
    virtual bool init(int type);
    virtual unsigned char gettype() const { return m_type; }
    // Changes the number alone. The layout was chosen in init and stays, while rows built and
    // pulls made afterwards follow the new type.
    virtual void settype(unsigned char v) { m_type = v; }
    virtual int getPos() const { return m_nPos; }
    // Tells the popup which fight its records start at; the starts of the next and previous pages
    // are reckoned from it.
    virtual void setPos(int v) { m_nPos = v; }
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) { return m_rowSize; }
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) { return m_nRows; }
    // Called for each movement of the list, including the bounce after a pull, and does its work
    // for type 0 alone.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    // The array is retained and not copied, so changing it afterwards without a new call leaves
    // the row count out of date.
    void onResetData(cocos2d::CCArray* records);
    // The start of the page a pull asks for: -1 when it asks for none.
    int nextPageStart() const;
    int previousPageStart() const;
    // The bracket screen that opened it, told when the popup goes.
    void setOwner(ZR_LayerOnesFight* owner);
    void onCloseClick(cocos2d::CCObject* sender);
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }
    // Borrowed: the popup keeps its reference, and the array can be replaced by the next
    // onResetData. Null before the first one.
    cocos2d::CCArray* getRecords() const { return m_pRecords; }

protected:
    ZR_LayerOnesReport();
    virtual ~ZR_LayerOnesReport();

private:
    cocos2d::CCSize m_rowSize;
    // Counts every record, including those that aren't matches, so it can be larger than the
    // number of fights on the page.
    unsigned int m_nRows;
    cocos2d::CCArray* m_pRecords;
    // The frame the table is sized to and added to. If the layout doesn't bind it there is no
    // table, and onResetData just keeps the records.
    cocos2d::CCNode* m_pNode;
    // Kept alive by m_pNode as its child, so it isn't released here.
    cocos2d::extension::CCTableView* m_pTable;
    unsigned char m_type;
    int m_nPos;
    // Holds a reference, so the owner outlives the popup unless setOwner replaces it.
    ZR_LayerOnesFight* m_pOwner;
};

#endif
