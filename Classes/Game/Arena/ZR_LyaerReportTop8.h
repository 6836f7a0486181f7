#ifndef __ZR_LYAERREPORTTOP8_H__
#define __ZR_LYAERREPORTTOP8_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class SerBuffer;
namespace cocos2d { class CCLayer; }

// The arena's top-eight replays: one report row per watchable fight (at most
// kMaxRows) in a vertical scroll view, the first entry at the top.
class ZR_LyaerReportTop8 : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kMaxRows = 10 };

    // Null when its layout cannot be read.
    static ZR_LyaerReportTop8* create();

    virtual bool init();
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Reads the 10807 payload from the read position and builds the rows.
    virtual void setData(SerBuffer* reply);
    // The scroll view with n hidden rows.
    virtual void initScrollView(unsigned short n);
    // Reads one entry into row i; reads nothing when there is no row i.
    virtual void installSingleData(SerBuffer* reply, unsigned short i);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Stretches a node laid out for a 480-point-high screen to the screen's height.
    static void convertNodeSpace(cocos2d::CCNode* node);

    cocos2d::CCNode* getLayout() const { return m_pLayout; }
    // The rows' holder (row i has tag i); null before initScrollView.
    cocos2d::CCLayer* getContainer() const { return m_pContainer; }

protected:
    ZR_LyaerReportTop8();
    virtual ~ZR_LyaerReportTop8();

private:
    cocos2d::CCNode* m_pLayout;
    cocos2d::CCLayer* m_pContainer;
};

#endif
