/*
 * Declares the row for a single attack report together with the text rules behind it. The layout
 * reader fills the node members by name, and refreshData is the step that turns an empty row into
 * a report. The id stored there is what a tap on replay sends.
 */
#ifndef __ZR_NODEMINEREPORT_H__
#define __ZR_NODEMINEREPORT_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenu; }
class RichBox;
struct ZR_MineReportData;

// One attack report: who attacked whom with what result, how long ago, and its replay.
class ZR_NodeMineReport : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    // Returns an autoreleased row, or null when the layer or layout fails.
    static ZR_NodeMineReport* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Replaces the shown text and realigns the box. The argument is parsed as markup, so outside
    // names must be escaped first, as reportText does.
    void onSetRbfText(const std::string& markup);
    // Reads the report during the call and keeps only its id and the finished text.
    void refreshData(const ZR_MineReportData& report);
    void OnClickReplay(cocos2d::CCObject* sender);

    // The report's text in markup, the names escaped.
    static std::string reportText(const ZR_MineReportData& report);
    // "today" or "%d days ago" for a report at `time` seen at server time `now`.
    static std::string agoText(int now, int time);

    unsigned long long getReportID() const { return m_reportID; }
    const std::string& getText() const { return m_text; }
    cocos2d::CCLabelTTF* getTimeLabel() const { return Time; }
    // The returned node is not retained for the caller.
    cocos2d::CCNode* getNode(const char* name) const;

protected:
    ZR_NodeMineReport();
    virtual ~ZR_NodeMineReport();

private:
    // Action nodes of the layout; onResetWnd hides all of them but Replay.
    cocos2d::CCNode* Agree;
    cocos2d::CCNode* Delete;
    cocos2d::CCNode* Refuse;
    cocos2d::CCNode* Reply;
    cocos2d::CCNode* Take;
    cocos2d::CCNode* BeatBack;
    cocos2d::CCNode* Replay;
    // Gives the rich box its parent and its text area.
    cocos2d::CCNode* RichBoxPosition;
    cocos2d::CCLabelTTF* Time;
    cocos2d::CCMenu* menu;
    cocos2d::CCNode* size;
    // 0 until the first refreshData.
    unsigned long long m_reportID;
    // Holds a reference of its own; null when the box could not be created.
    RichBox* m_pRichBox;
    // The last markup set, a single space after init.
    std::string m_text;
};

#endif
