#ifndef __ZR_SHOPPOINTS_H__
#define __ZR_SHOPPOINTS_H__

#include "Game/Shop/ZR_ShopBase.h"

namespace cocos2d { class CCArray; class CCLabelTTF; }

// The points shop tab: the role's points (gold spent) and the limited goods rows
// of the shop of row 2 of "shop_setting.xml" that are not sold out and that the
// role's VIP level reaches or misses by one level.
class ZR_ShopPoints : public ZR_ShopBase
{
public:
    // Autoreleased; null when the shop is not configured or the tab cannot be built.
    static ZR_ShopPoints* create();

    virtual void onResetWnd();
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    cocos2d::CCLabelTTF* getPointsLabel() const { return m_pBonus; }
    int getListedCount() const { return m_nListed; }
    cocos2d::CCArray* getListedRows() const { return m_pListed; }

protected:
    ZR_ShopPoints();
    virtual ~ZR_ShopPoints();

    cocos2d::CCLabelTTF* m_pBonus;
    int m_nListed;
    cocos2d::CCArray* m_pListed;
};

#endif
