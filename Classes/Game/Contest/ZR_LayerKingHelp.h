#ifndef __ZR_LAYERKINGHELP_H__
#define __ZR_LAYERKINGHELP_H__

#include <string>

#include "Game/Window/ZR_LayerCommonHelp.h"

// The king contest's rules: the text of "xml/king_help_content.xml" in
// "ccbfiles/gui_king_help.ccbi", closed by "onTodayClick" without a redraw
// of the screen it returns to.
class ZR_LayerKingHelp : public ZR_LayerCommonHelp
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerKingHelp* create();
    // The root element's "des"; `text` stays as it was when there is none.
    virtual void loadDetail(std::string& text);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    void onTodayClick(cocos2d::CCObject* sender);

protected:
    virtual const char* layoutFile() const;
};

#endif
