/*
 * Plugs the record list into ZR_LayerWorldWarTab by overriding its row count, row factory and
 * reply hook.
 */
#ifndef __ZR_LAYERWORLDWARCOMBORANK_H__
#define __ZR_LAYERWORLDWARCOMBORANK_H__

#include "Game/CrossServer/ZR_LayerWorldWarTab.h"

// The ladder arena's streak-record tab: the arena's notable fights with their replays.
class ZR_LayerWorldWarComboRank : public ZR_LayerWorldWarTab
{
public:
    static ZR_LayerWorldWarComboRank* create();
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

protected:
    ZR_LayerWorldWarComboRank();
    virtual void onReply(unsigned short id, SerBuffer* body);
    // Has to agree with createRow, which reads the same list and returns null for an index at or
    // above this count.
    virtual unsigned int listCount() const;
    virtual ZR_LayerWindow* createRow(unsigned int index);
};

#endif
