/*
 * Declares the hooks through which the base tab's table gets its row count and rows for the
 * own-fight list. The constructor is protected, so outside code obtains the tab from create().
 */
#ifndef __ZR_LAYERWORLDWARREPORT_H__
#define __ZR_LAYERWORLDWARREPORT_H__

#include "Game/CrossServer/ZR_LayerWorldWarTab.h"

// The ladder arena's own-report tab: the role's own ladder fights with their replays.
class ZR_LayerWorldWarReport : public ZR_LayerWorldWarTab
{
public:
    static ZR_LayerWorldWarReport* create();
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

protected:
    ZR_LayerWorldWarReport();
    virtual void onReply(unsigned short id, SerBuffer* body);
    virtual unsigned int listCount() const;
    virtual ZR_LayerWindow* createRow(unsigned int index);
};

#endif
