/*
 * Declares a window that is at once the owner of its CCB layout, the data source of its table and
 * the table's delegate. The layout reader hands it nodes and asks it for button handlers through
 * the assigner and resolver methods, while the table asks it for the row count, the cell size and
 * the cells. Kind, slot and general are kept as plain members beside the candidate array.
 * Constructor and destructor are protected, so outside code gets a window from create and gives it
 * up by reference counting, not by delete.
 */
#ifndef __ZR_LAYERLISTEQUIPCHANGE_H__
#define __ZR_LAYERLISTEQUIPCHANGE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; }

// Picks the owned item for one slot of one general: the worn item at the top, the
// candidates below (free items first, then items other generals wear). A row's
// change button asks the server (10611); a success closes the picker, a refusal
// is shown and the picker stays.
class ZR_LayerListEquipChange : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver,
                                public cocos2d::extension::CCTableViewDataSource,
                                public cocos2d::extension::CCTableViewDelegate
{
public:
    // kind 4-7, slot 1-6, the item worn in the slot now (0 none), the general.
    static ZR_LayerListEquipChange* create(int kind, unsigned char slot, unsigned long long wornUID,
                                           unsigned long long gerUID);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Takes the same four values as create, in the same order. The two UIDs have the same type and
    // stand side by side, so swapping them still compiles.
    virtual bool init(int kind, unsigned char slot, unsigned long long wornUID, unsigned long long gerUID);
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
    virtual int getSubType() { return m_SubType; }
    // Stores the value and nothing more: this call rebuilds neither the candidates nor the table.
    // The same holds for setGerUID and setItemPos.
    virtual void setSubType(int subType) { m_SubType = subType; }
    virtual unsigned long long getGerUID() { return m_GerUID; }
    virtual void setGerUID(unsigned long long uid) { m_GerUID = uid; }
    virtual unsigned char getItemPos() { return m_ItemPos; }
    // The slot is a single byte, so a larger number wraps before it is stored: 260 would arrive as
    // 4. Callers must stay within the 1-6 that create names.
    virtual void setItemPos(unsigned char pos) { m_ItemPos = pos; }

    void onCloseClicked(cocos2d::CCObject* sender);
    // Reply 10612.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Lends the window's own array without adding a reference; a caller that wants to keep it
    // beyond the window's life must retain it.
    cocos2d::CCArray* getCandidates() const { return m_pCandidates; }
    unsigned long long getCurrentUID() const { return m_currentUID; }
    cocos2d::CCNode* getListArea() const { return m_pListArea; }
    cocos2d::CCNode* getHolder() const { return m_pHolder; }
    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }

protected:
    ZR_LayerListEquipChange();
    virtual ~ZR_LayerListEquipChange();

    void findCurrentItem();

    int m_SubType;
    unsigned long long m_GerUID;
    unsigned char m_ItemPos;
    cocos2d::CCNode* m_pListArea;
    cocos2d::CCNode* m_pHolder;
    cocos2d::extension::CCTableView* m_pTableView;
    cocos2d::CCSize m_cellSize;
    cocos2d::CCArray* m_pCandidates;
    unsigned long long m_currentUID;
};

#endif
