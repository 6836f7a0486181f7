#ifndef __ZR_MAILSUBITEM_H__
#define __ZR_MAILSUBITEM_H__

#include <string>

#include "Game/Window/ZR_LayerWindowEx.h"

namespace cocos2d {
class CCLabelTTF;
class CCMenu;
}
class RichBox;

// One mail of the mail data in a list cell: its text, its age and the buttons
// its kind offers. It keeps only the mail's id and reads the rest on each redraw.
class ZR_MailSubItem : public ZR_LayerWindowEx
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_MailSubItem* create();

    virtual void onInitDidFinish();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);

    virtual unsigned long long getMailUid() const { return m_mailUid; }
    virtual void setMailUid(unsigned long long uid) { m_mailUid = uid; }

    // Lays the markup out in the text area, hanging from its top edge.
    void onSetRbfText(std::string markup);

    // Which buttons a record of that kind and report flags shows.
    enum
    {
        kButtonAgree = 1 << 0,
        kButtonDelete = 1 << 1,
        kButtonRefuse = 1 << 2,
        kButtonReply = 1 << 3,
        kButtonTake = 1 << 4,
        kButtonBeatBack = 1 << 5,
        kButtonReplay = 1 << 6,
    };
    static int buttonsOf(int mailType, unsigned char reportFlags);
    // The age text of a mail sent at `sendTime` when the server clock is `now`;
    // `localHour` is the local calendar hour of now.
    static std::string ageText(unsigned int now, unsigned int sendTime, int localHour);

    void OnClickReply(cocos2d::CCObject* sender);
    void OnClickTake(cocos2d::CCObject* sender);
    void OnClickAgree(cocos2d::CCObject* sender);
    void OnClickDelete(cocos2d::CCObject* sender);
    void OnClickRefuse(cocos2d::CCObject* sender);
    void OnClickReplay(cocos2d::CCObject* sender);
    void OnClickBeatBack(cocos2d::CCObject* sender);

    const cocos2d::CCSize& getRowSize() const { return m_rowSize; }
    RichBox* getRichBox() const { return m_pRichBox; }
    cocos2d::CCLabelTTF* getTimeLabel() const { return m_pTime; }
    // The bound button (a menu item, or a node holding one) of a kButton flag, or null.
    cocos2d::CCNode* getButton(int flag) const;

protected:
    ZR_MailSubItem();
    virtual ~ZR_MailSubItem();

    cocos2d::CCSize m_rowSize;
    unsigned long long m_mailUid;
    cocos2d::CCNode* m_pAgree;
    cocos2d::CCNode* m_pDelete;
    cocos2d::CCNode* m_pRefuse;
    cocos2d::CCNode* m_pReply;
    cocos2d::CCNode* m_pRichBoxPosition;
    cocos2d::CCNode* m_pTake;
    cocos2d::CCNode* m_pBeatBack;
    cocos2d::CCNode* m_pReplay;
    cocos2d::CCLabelTTF* m_pTime;
    cocos2d::CCMenu* m_pMenu;
    RichBox* m_pRichBox;
    cocos2d::CCNode* m_pSize;
};

#endif
