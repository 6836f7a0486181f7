#ifndef __ZR_CBDUNGEONDATA_H__
#define __ZR_CBDUNGEONDATA_H__

#include "Game/Campaign/ZR_DungeonData.h"

// A Changban stage: a dungeon with the number of lineup generals that may fight on it.
class ZR_CBDungeonData : public ZR_DungeonData
{
public:
    ZR_CBDungeonData() : m_CanUpNum(0) {}

    virtual unsigned char getCanUpNum() const { return m_CanUpNum; }
    virtual void setCanUpNum(unsigned char num) { m_CanUpNum = num; }

private:
    unsigned char m_CanUpNum;
};

#endif
