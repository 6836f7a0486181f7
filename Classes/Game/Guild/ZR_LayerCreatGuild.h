#ifndef __ZR_LAYERCREATGUILD_H__
#define __ZR_LAYERCREATGUILD_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The dialog that founds a guild for gold or silver: the two prices, the
// name box and the checks of the name and the role's money before the
// create request goes out.
class ZR_LayerCreatGuild : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver,
                           public cocos2d::extension::CCEditBoxDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerCreatGuild* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void editBoxEditingDidBegin(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxEditingDidEnd(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxTextChanged(cocos2d::extension::CCEditBox* editBox, const std::string& text);
    virtual void editBoxReturn(cocos2d::extension::CCEditBox* editBox);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onCloseClick(cocos2d::CCObject* sender);
    void onCreateByGoldClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onCreateBySilverClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    cocos2d::extension::CCEditBox* getNameBox() const { return TeamName; }

protected:
    ZR_LayerCreatGuild();
    virtual ~ZR_LayerCreatGuild();

private:
    // Runs the checks in order and sends the request; `gold` picks the currency.
    void createPaying(bool gold);

    cocos2d::extension::CCEditBox* TeamName;
    cocos2d::CCLabelTTF* Gold;
    cocos2d::CCLabelTTF* Silver;
};

#endif
