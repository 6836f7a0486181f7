#ifndef __ZR_LAYERMINEFRIENDLIST_H__
#define __ZR_LAYERMINEFRIENDLIST_H__

#include "Game/Mining/ZR_LayerMineGuardList.h"

// The possible guards of the own mine (rows in invite mode); closes after an invitation.
class ZR_LayerMineFriendList : public ZR_LayerMineGuardList
{
public:
    static ZR_LayerMineFriendList* create();
    void CloseCallBack();

protected:
    ZR_LayerMineFriendList() : ZR_LayerMineGuardList(0) {}
    virtual const std::vector<ZR_MineFriendData>& records() const;
    virtual const ZR_MineFriendData* recordAt(int i) const;
    virtual cocos2d::SEL_CallFunc rowCallback() const;
};

#endif
