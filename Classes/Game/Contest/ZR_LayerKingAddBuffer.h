#ifndef __ZR_LAYERKINGADDBUFFER_H__
#define __ZR_LAYERKINGADDBUFFER_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The king contest's fight-power buff: the current level with its description
// from "xml/king_buff.xml" and two buttons that buy the next level.
class ZR_LayerKingAddBuffer : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_LayerKingAddBuffer* create();
    virtual bool init();
    // Redraws the buff text from the manager's level.
    virtual void onRestWnd();

    // The description of the manager's BufferLevel, at most 199 bytes and never
    // a cut character; a new text the caller frees with free(), or null.
    static char* getDiscrible();
    // `text` cut to at most `maxBytes` bytes at a UTF-8 character boundary.
    static std::string boundedText(const char* text, size_t maxBytes);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onBufferOneClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBufferTowClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onDetailCloseClick(cocos2d::CCObject* sender);

    cocos2d::CCLabelTTF* getDetail() const { return m_pDetail; }

protected:
    ZR_LayerKingAddBuffer();
    virtual ~ZR_LayerKingAddBuffer();

private:
    cocos2d::CCLabelTTF* m_pDetail;
};

#endif
