#ifndef __ZR_NODELUCKYPLAYER_H__
#define __ZR_NODELUCKYPLAYER_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// One lucky player's name on the previous-boss panel.
class ZR_NodeLuckyPlayer : public ZR_LayerWindow, public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    // Autoreleased; null when its layout gives no node.
    static ZR_NodeLuckyPlayer* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Shown from the next frame; a null name is ignored.
    void setLuckyPlayerData(const char* name);
    const std::string& getLuckyPlayerName() const { return m_Name; }
    cocos2d::CCLabelTTF* getNameLabel() const { return name; }

protected:
    ZR_NodeLuckyPlayer();
    virtual ~ZR_NodeLuckyPlayer();

    std::string m_Name;
    cocos2d::CCLabelTTF* name;
};

#endif
