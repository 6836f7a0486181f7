#ifndef __ZR_LAYERMINEPARTNERINVITE_H__
#define __ZR_LAYERMINEPARTNERINVITE_H__

#include "Game/Mining/ZR_LayerMineGuardList.h"

// The mine-guard invitations received (rows in answer mode); reloads after each answer.
class ZR_LayerMinePartnerInvite : public ZR_LayerMineGuardList
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerMinePartnerInvite* create();
    void ButtonCallBack();

protected:
    ZR_LayerMinePartnerInvite() : ZR_LayerMineGuardList(1) {}
    virtual const std::vector<ZR_MineFriendData>& records() const;
    virtual const ZR_MineFriendData* recordAt(int i) const;
    virtual cocos2d::SEL_CallFunc rowCallback() const;
};

#endif
