#ifndef __ZR_LAYERSETTINGMAIN_H__
#define __ZR_LAYERSETTINGMAIN_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLayer;
namespace extension { class CCScrollView; }
}
class SerBuffer;

// The hub's settings window: a scrolling list of rows chosen by the role's
// settings list and the channel's switches, and the gift-code request.
class ZR_LayerSettingMain : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    ZR_LayerSettingMain();
    virtual ~ZR_LayerSettingMain();

    static ZR_LayerSettingMain* create();
    virtual bool init();
    virtual void onEnter();
    // Rebuilds the list.
    virtual void onResetWnd();

    // Adds the row of one row type to `layer`, tagged with the row count; a
    // type without a row, or whose condition fails, adds nothing.
    void addNodeToLayer(cocos2d::CCLayer* layer, unsigned char type);
    // Back to the hub's main screen.
    void onCloseClick(cocos2d::CCObject* sender);

    // Sends the gift code (12201); false, with a notice, when it is empty.
    bool cs_gift_request(const char* code);
    void sc_gift_request(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::extension::CCScrollView* getScrollView() const { return m_pScrollView; }
    cocos2d::CCNode* getPanel() const { return panel; }
    unsigned short getRowCount() const { return m_nRowCount; }
    float getRowHeight() const { return m_fRowHeight; }

private:
    void addRow(cocos2d::CCLayer* layer, cocos2d::CCNode* row);

    cocos2d::extension::CCScrollView* m_pScrollView;
    cocos2d::CCNode* panel;
    std::string m_strLastGiftCode;
    unsigned short m_nRowCount;
    float m_fRowHeight;
};

#endif
