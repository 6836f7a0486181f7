#ifndef __ZR_ITEMCARD_H__
#define __ZR_ITEMCARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCSprite; }

// The large picture card of an item: card art and a frame in the quality colour.
class ZR_ItemCard : public ZR_LayerWindow,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver
{
public:
    // A card for an owned item's unique id (0 for a template card, then
    // setItemID), autoreleased; null when it cannot be built.
    static ZR_ItemCard* create(unsigned long long uid);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(unsigned long long uid);
    virtual unsigned short getItemID() { return m_ItemID; }
    // Shows a template: clears the unique id and redraws.
    virtual void setItemID(unsigned short typeID);
    virtual unsigned long long getItemUID() { return m_ItemUID; }
    // Shows an owned item: clears the template id and redraws.
    virtual void setItemUID(unsigned long long uid);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_ItemCard();
    virtual ~ZR_ItemCard();

    unsigned short m_ItemID;
    unsigned long long m_ItemUID;
    cocos2d::CCSprite* m_pCardFace;
    cocos2d::CCSprite* cardbg;
    cocos2d::CCSprite* m_pQuallity;
    cocos2d::CCSprite* m_pTypeIcon;
    cocos2d::CCNode* moreinfo;
    cocos2d::CCSprite* time;
};

#endif
