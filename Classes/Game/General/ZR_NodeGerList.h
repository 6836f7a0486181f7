#ifndef __ZR_NODEGERLIST_H__
#define __ZR_NODEGERLIST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; class CCMenuItemImage; }

// The roster of owned generals (layer type 0) and the general pickers other
// screens open (layer types 1 and 8 stand a general up, 2, 3, 4 and 7 hand it
// back to the opener).
class ZR_NodeGerList : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver,
                       public cocos2d::extension::CCTableViewDataSource,
                       public cocos2d::extension::CCTableViewDelegate
{
public:
    enum
    {
        kLayerRoster = 0,
        kLayerStandUp = 1,
        kLayerUpdateTarget = 2,
        kLayerEnhanceTarget = 3,
        kLayerEnhanceFood = 4,
        kLayerLetters = 7,
        kLayerLieuStandUp = 8
    };
    // Tag of the row in its table cell.
    enum { kRowTag = 1 };

    // Autoreleased; null when it cannot be built.
    static ZR_NodeGerList* create(int layerType);
    // The rank-up food picker: generals of `typeID` other than `gerID`.
    static ZR_NodeGerList* create(int layerType, unsigned short typeID, unsigned long long gerID);
    // The stand-up pickers: the 0-based position or lieutenant slot and the
    // slot kind (0 lineup, else lieutenant); the roster is opened with (0, 0, 1).
    static ZR_NodeGerList* create(int layerType, int pos, int type);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual int getType() { return m_Type; }
    virtual void setType(int type) { m_Type = type; }
    virtual int getLayerType() { return m_LayerType; }
    virtual void setLayerType(int layerType) { m_LayerType = layerType; }
    virtual int getPos() { return m_Pos; }
    virtual void setPos(int pos) { m_Pos = pos; }
    virtual bool getCanTouch() { return m_CanTouch; }
    virtual void setCanTouch(bool canTouch) { m_CanTouch = canTouch; }
    virtual bool init(int layerType, int pos, int type, unsigned short typeID, unsigned long long gerID);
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

    // Refills the listed generals from the roster by the layer type's filter.
    void reloadArray();
    // The listed generals (GerData), in roster order.
    cocos2d::CCArray* getGerArray() { return m_pGerArray; }
    int getGerCount() const { return m_nGerCount; }
    cocos2d::extension::CCTableView* getTableView() { return m_pTableView; }
    // Stands the general up in the picker's position or lieutenant slot.
    bool cs_ger_standup(unsigned long long gerID);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onSoldClick(cocos2d::CCObject* sender);
    void OnClickUnion(cocos2d::CCObject* sender);
    void onListCloseClick(cocos2d::CCObject* sender);
    void onLevelUpClicked(cocos2d::CCObject* sender);
    void onQualityUpClicked(cocos2d::CCObject* sender);

protected:
    ZR_NodeGerList();
    virtual ~ZR_NodeGerList();

    // Whether the layer type lists through the picker layout.
    bool isPickerLayout() const;
    bool passesFilter(cocos2d::CCObject* ger);
    void fillCell(cocos2d::extension::CCTableViewCell* cell, int index);
    void showCount();

    cocos2d::extension::CCTableView* m_pTableView;
    int m_nGerCount;
    cocos2d::CCLabelTTF* now_show_node;
    cocos2d::CCMenuItemImage* Preson;
    cocos2d::CCNode* nodePiece;
    cocos2d::CCNode* m_pNodeGer;
    cocos2d::CCLabelTTF* m_pGerNumber;
    cocos2d::CCArray* m_pGerArray;
    cocos2d::CCSize m_CellSize;
    cocos2d::CCNode* scrollsize;
    unsigned short m_NeedTypeID;
    unsigned long long m_ExceptGerID;
    int m_Type;
    int m_LayerType;
    int m_Pos;
    bool m_CanTouch;
};

#endif
