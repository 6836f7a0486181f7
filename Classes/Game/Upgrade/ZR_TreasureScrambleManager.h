#ifndef __ZR_TREASURESCRAMBLEMANAGER_H__
#define __ZR_TREASURESCRAMBLEMANAGER_H__

#include "ZR_DataManager.h"

namespace cocos2d { class CCNode; }

// Treasure robbing.
class ZR_TreasureScrambleManager : public ZR_DataManager
{
public:
    // The singleton, made on first use.
    static ZR_TreasureScrambleManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 10901, answered by 10902.
    void cs_plunder_info();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_TreasureScrambleManager();
    virtual ~ZR_TreasureScrambleManager();

private:
    static ZR_TreasureScrambleManager* s_pInstance;
};

#endif
