#ifndef __ZR_LAYERTUTORIALDIALOG_H__
#define __ZR_LAYERTUTORIALDIALOG_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelFX; }

// The story dialog ("ccbfiles/gui_story_dialog.ccbi"): a portrait on the left
// or the right and a line of text (UTF-8, at most 1023 bytes, cut between
// characters) typed out one character per frame. A tap
// while it types shows the whole line; the next tap closes it.
class ZR_LayerTutorialDialog : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    // Touch priority of the dialog's close item: ahead of the modal dialogs (-128).
    enum { kTouchPriority = -129 };

    // The dialog of the current tutorial step, autoreleased.
    static ZR_LayerTutorialDialog* create();
    // A dialog showing `text`, the speaker on the left when `isLeft`, autoreleased.
    static ZR_LayerTutorialDialog* create(const char* text, bool isLeft);
    virtual bool init(const char* text, bool isLeft);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Run when the dialog closes (story form); the target is not retained.
    void setCallBack(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    // The close item: finishes the typing, or closes.
    void onCloseClicked(cocos2d::CCObject* sender);
    // Types the next character.
    void tickType(float dt);

    const std::string& getText() const { return m_text; }
    bool isLeft() const { return m_bLeft; }
    // The part of the text shown so far.
    std::string getShownText() const { return m_text.substr(0, m_nShownBytes); }
    bool isTyping() const { return m_nShownBytes < m_text.size() && m_nShownChars < m_nTotalChars; }
    // Characters of the text in UTF-16 units: all of them, and those shown.
    int getTotalChars() const { return m_nTotalChars; }
    int getShownChars() const { return m_nShownChars; }
    // The layout's portrait on the left or on the right (null when it has none).
    cocos2d::CCNode* getPortrait(bool left) const { return left ? m_pLeft : m_pRight; }

protected:
    ZR_LayerTutorialDialog();
    virtual ~ZR_LayerTutorialDialog();
    void showShown();

    std::string m_text;
    size_t m_nShownBytes;
    int m_nShownChars;
    int m_nTotalChars;
    bool m_bLeft;
    cocos2d::CCNode* m_pLeft;
    cocos2d::CCNode* m_pRight;
    cocos2d::CCLabelFX* m_pText;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFunc m_pSelector;
};

#endif
