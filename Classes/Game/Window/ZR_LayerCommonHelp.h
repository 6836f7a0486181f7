#ifndef __ZR_LAYERCOMMONHELP_H__
#define __ZR_LAYERCOMMONHELP_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "ZR_LayerWindow.h"

class RichBox;

// Base of the help windows: a close button and a scrolling rich-text area
// framed by the layout member "m_pNodeDetail". A subclass supplies the text.
class ZR_LayerCommonHelp : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    ZR_LayerCommonHelp();
    virtual ~ZR_LayerCommonHelp();

    // False when the layer cannot initialise, or the layout cannot be read or
    // has no "m_pNodeDetail" to hold the text.
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Stores the help text, markup tags written with braces, in `text`.
    virtual void loadDetail(std::string& text) = 0;
    virtual void onCloseClick(cocos2d::CCObject* pSender);

    RichBox* getRichBox() { return richBox; }
    cocos2d::CCNode* getNodeDetail() { return m_pNodeDetail; }

    // Data files write markup tags with braces: "{prop ...}" becomes "<prop ...>".
    static void bracesToMarkup(std::string& text);

protected:
    // The layout read by init; it binds "m_pNodeDetail" and the close button.
    virtual const char* layoutFile() const;

    cocos2d::CCNode* m_pNodeDetail;
    RichBox* richBox;
};

#endif
