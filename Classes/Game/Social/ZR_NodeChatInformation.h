#ifndef __ZR_NODECHATINFORMATION_H__
#define __ZR_NODECHATINFORMATION_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_ChatData;

// One line of the chat list: the message as rich text from its chat template,
// over a background that stretches to the text, with a button on the speaker.
class ZR_NodeChatInformation : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    static const size_t kLineBytes = 512;
    static const size_t kPrefixBytes = 128;

    // Autoreleased; null when the message is null or the layout is missing.
    static ZR_NodeChatInformation* create(ZR_ChatData* message);

    virtual bool init(ZR_ChatData* message);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Opens the speaker board on the chat window, unless the speaker is the role
    // or a board is open already.
    void onClickRole(cocos2d::CCObject* sender);

    ZR_ChatData* getChatData() const { return m_pData; }

    // The template id of the message's line.
    static unsigned short templeteIdFor(const ZR_ChatData* message);
    // The title or officer name before the speaker, up to its first "[".
    static std::string prefixFor(const ZR_ChatData* message);
    // The line's markup, at most kLineBytes - 1 bytes.
    static std::string lineText(const ZR_ChatData* message);

protected:
    ZR_NodeChatInformation();
    virtual ~ZR_NodeChatInformation();

    cocos2d::CCNode* m_pRootNode;
    ZR_ChatData* m_pData;
};

#endif
