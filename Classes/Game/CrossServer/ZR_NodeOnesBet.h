#ifndef __ZR_NODEONESBET_H__
#define __ZR_NODEONESBET_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "base_nodes/CCNode.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }
class ZR_OnesRole;

// A bracket slot's head: the player's title frame, name and server; a tap asks
// for the player's lineup to compare. With no player the cell stays empty.
class ZR_NodeOnesBet : public cocos2d::CCNode,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_NodeOnesBet* create(cocos2d::CCObject* player);
    virtual bool init(cocos2d::CCObject* player);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    ZR_OnesRole* getData() const { return m_pPlayer; }
    // Shows `text` as the name and blanks the server line.
    void setRoleName(const char* text);
    void onCompareClick(cocos2d::CCObject* sender);

protected:
    ZR_NodeOnesBet();
    virtual ~ZR_NodeOnesBet();

private:
    ZR_OnesRole* m_pPlayer;
    cocos2d::CCLabelTTF* roleName;
    cocos2d::CCSprite* roleIcon;
    cocos2d::CCLabelTTF* roleserver;
};

#endif
