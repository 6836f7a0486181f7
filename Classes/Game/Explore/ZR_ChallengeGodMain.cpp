#include "ZR_ChallengeGodMain.h"

ZR_ChallengeGodMain::ZR_ChallengeGodMain()
{
}

ZR_ChallengeGodMain* ZR_ChallengeGodMain::create()
{
    ZR_ChallengeGodMain* window = new ZR_ChallengeGodMain();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_ChallengeGodMain::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
