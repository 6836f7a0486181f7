#ifndef __ZR_MAILSELECTMORE_H__
#define __ZR_MAILSELECTMORE_H__

#include "Game/Window/ZR_LayerWindowEx.h"

namespace cocos2d { namespace extension { class CCControlButton; } }

// The load-more row that closes a mail list and asks for the next page of its table.
class ZR_MailSelectMore : public ZR_LayerWindowEx
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_MailSelectMore* create();

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    virtual int getCurrentTable() const { return m_nCurrentTable; }
    virtual void setCurrentTable(int table) { m_nCurrentTable = table; }

    void OnClickMore(cocos2d::CCObject* sender, unsigned int event);

    cocos2d::extension::CCControlButton* getMoreButton() const { return m_pMore; }

protected:
    ZR_MailSelectMore();
    virtual ~ZR_MailSelectMore();

    int m_nCurrentTable;
    cocos2d::extension::CCControlButton* m_pMore;
};

#endif
