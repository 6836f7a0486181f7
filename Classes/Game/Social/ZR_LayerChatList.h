#ifndef __ZR_LAYERCHATLIST_H__
#define __ZR_LAYERCHATLIST_H__

#include <map>
#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCMenuItemImage;
namespace extension { class CCControlButton; }
}

class SerBuffer;
class ZR_ChatData;
class ZR_NodeChatInformation;

// The chat window on one channel (1 world, 3 guild): the channel's lines, oldest
// at the top, an input box, a send button that counts down the wait between two
// sends, the role's gold, and buttons to the gag list and back.
class ZR_LayerChatList : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver,
                         public cocos2d::extension::CCEditBoxDelegate,
                         public cocos2d::extension::CCScrollViewDelegate
{
public:
    // Autoreleased; null when the layout is missing. The caller adds it to the running scene.
    static ZR_LayerChatList* create(int channel);

    virtual bool init(int channel);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    virtual void editBoxEditingDidBegin(cocos2d::extension::CCEditBox*) {}
    virtual void editBoxEditingDidEnd(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxTextChanged(cocos2d::extension::CCEditBox*, const std::string&) {}
    virtual void editBoxReturn(cocos2d::extension::CCEditBox*) {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onSendTouch(cocos2d::CCObject* sender);
    void onGuildClicked(cocos2d::CCObject* sender);
    void onWorldClicked(cocos2d::CCObject* sender);
    void onCommitClicked(cocos2d::CCObject* sender, unsigned int event);
    void onBackClicked(cocos2d::CCObject* sender, unsigned int event);
    void onGogClicked(cocos2d::CCObject* sender, unsigned int event);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // The send countdown, every frame.
    void tick(float dt);

    // Empties the shown list, refills it from the channel without gagged speakers
    // and lays the lines out again.
    void resetScrollView();

    int getChannel() const { return m_nChannel; }
    int getCountdown() const { return m_nCountdown; }
    cocos2d::CCArray* getShownArray() const { return m_pShownArray; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_pScrollView; }
    cocos2d::extension::CCEditBox* getEditBox() const { return m_pNodeEdit; }
    cocos2d::extension::CCControlButton* getSendButton() const { return m_pSend; }
    cocos2d::CCMenuItemImage* getTab(int channel) const;
    cocos2d::CCMenuItemImage* getLevelItem() const { return m_pMenuItem; }
    cocos2d::CCLabelTTF* getMoneyLabel() const { return m_pLabelMoney; }
    cocos2d::CCNode* getListArea() const { return m_pNodeChat; }

protected:
    ZR_LayerChatList();
    virtual ~ZR_LayerChatList();

    void resetScrollViewData();
    void showCountdownTitle();
    void onTalkResult(unsigned char result, unsigned char channel);
    void onRecentList(SerBuffer* buffer);
    void onPushedMessage();
    bool belowChatLevel() const;

    cocos2d::CCNode* m_pNodeChat;
    cocos2d::CCLabelTTF* m_pLabelMoney;
    cocos2d::extension::CCEditBox* m_pNodeEdit;
    cocos2d::CCMenuItemImage* m_pMenuItem;
    cocos2d::extension::CCControlButton* m_pSend;
    cocos2d::CCMenuItemImage* m_pGuildClicked;
    cocos2d::CCMenuItemImage* m_pWorldClicked;

    cocos2d::CCArray* m_pShownArray;
    cocos2d::extension::CCScrollView* m_pScrollView;
    std::string m_strSent;
    int m_nChannel;
    int m_nCountdown;
    // The line of each message shown, kept (retained) for the next rebuild.
    std::map<ZR_ChatData*, ZR_NodeChatInformation*> m_lines;
};

#endif
