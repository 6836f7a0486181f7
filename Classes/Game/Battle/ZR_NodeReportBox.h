#ifndef __ZR_NODEREPORTBOX_H__
#define __ZR_NODEREPORTBOX_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
class RichBox;
class ZR_ReportBoxDelegate;

// One row of a battle report list: the report sentence as rich text, its age,
// a replay and a revenge button, whose taps go to the nearest ancestor that
// implements ZR_ReportBoxDelegate.
class ZR_NodeReportBox : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // The longest report text laid out, in bytes.
    enum { kMaxReportBytes = 511 };

    // Null when the layout or the rich text box cannot be made.
    static ZR_NodeReportBox* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onBeatBackClicked(cocos2d::CCObject* pSender);
    virtual void onReplayClicked(cocos2d::CCObject* pSender);
    virtual unsigned long long getReportUid() { return m_ReportUid; }
    virtual void setReportUid(unsigned long long uid) { m_ReportUid = uid; }

    // Shows one report: its sentence from description row 301, its age, its id.
    void setReportInfo(const p_pvp_replay_info& info);
    void getReportInfo(p_pvp_replay_info& info) const;
    // Stores the report time and shows its age by the server clock.
    void setTime(unsigned int time);
    void setTimeLable(const char* text);
    // Lays out rich-text markup at the top of RichBoxPosition.
    void setRichBoxString(const char* text);
    void visableBeatBackMenu(bool visible);
    // The row's cell size; false (size untouched) without the `size` node.
    bool getNodeSize(cocos2d::CCSize& size);

    RichBox* getRichBox() const { return m_pRichBox; }
    const char* getTimeText() const;
    // A name typed by a player as plain text inside rich-text markup.
    static std::string escapeMarkup(const std::string& text);
    // The report sentence of a template (braces standing for markup) and an entry.
    static std::string reportText(const std::string& templ, const p_pvp_replay_info& info);

protected:
    ZR_NodeReportBox();
    virtual ~ZR_NodeReportBox();
    ZR_ReportBoxDelegate* findDelegate();

    unsigned long long m_ReportUid;
    p_pvp_replay_info m_ReportInfo;
    unsigned int m_ReportTime;
    cocos2d::CCNode* BeatBack;
    cocos2d::CCNode* Replay;
    cocos2d::CCLabelTTF* Time;
    cocos2d::CCNode* RichBoxPosition;
    cocos2d::CCNode* size;
    RichBox* m_pRichBox;
};

#endif
