#ifndef __ZR_LAYERITEMUNIONUNIT_H__
#define __ZR_LAYERITEMUNIONUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ItemData;
namespace cocos2d { class CCLabelFX; class CCLabelTTF; class CCSprite; }

// One row of a fragment list (general fragments in the compose screen,
// equipment fragments in the bag's fragment tab): what the stack composes, the
// number held against the number needed, the target's stars, the universal
// fragments a compose would use, and the compose request 10631. The host list
// hears the reply.
class ZR_LayerItemUnionUnit : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kStarCount = 6 };
    // How long a sent compose locks the row, in seconds.
    static const float kBusySeconds;

    // Autoreleased; null on failure.
    static ZR_LayerItemUnionUnit* create();

    virtual bool init();
    // Shows the owned stack (its unique id is kept and looked up again, so a
    // stack that leaves the bag is never read) and unlocks the row.
    void setData(ItemData* fragment);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCheckClick(cocos2d::CCObject* sender);
    void onSoldClick(cocos2d::CCObject* sender);
    void onCallFunc();

    // The stack shown, null when none was given or it has left the bag.
    ItemData* getItemData();
    // The template id of the stack shown (0 when none).
    unsigned short getFragmentID();
    bool isBusy() const { return m_bBusy; }

protected:
    ZR_LayerItemUnionUnit();
    virtual ~ZR_LayerItemUnionUnit();

    // The compose button and the note from held, need and max: `universalName`
    // names the universal fragment, `universalCount` is the one counted (0: none).
    void showComposeNote(int held, int need, int most, unsigned short universalName, unsigned short universalCount);

    cocos2d::CCNode* size;
    cocos2d::CCLabelFX* m_pItemName;
    cocos2d::CCLabelTTF* m_pNum;
    cocos2d::CCSprite* m_pStar[kStarCount];
    cocos2d::CCNode* node_icon;
    cocos2d::CCNode* m_pNodeEnough;
    cocos2d::CCLabelTTF* m_pNeedPiece;
    unsigned long long m_itemUID;
    bool m_bBusy;
};

#endif
