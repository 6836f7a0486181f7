#ifndef __ZR_CHALLENGEGODMAIN_H__
#define __ZR_CHALLENGEGODMAIN_H__

#include "Game/Window/ZR_LayerWindow.h"

// The god challenge window.
class ZR_ChallengeGodMain : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_ChallengeGodMain* create();
    virtual bool init();

protected:
    ZR_ChallengeGodMain();
};

#endif
