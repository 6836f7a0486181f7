#include "ZR_LayerGerAidHelp.h"

ZR_LayerGerAidHelp* ZR_LayerGerAidHelp::create()
{
    ZR_LayerGerAidHelp* help = new ZR_LayerGerAidHelp();
    if (help->init())
    {
        help->autorelease();
        return help;
    }
    delete help;
    return nullptr;
}

bool ZR_LayerGerAidHelp::init()
{
    return CCLayer::init();
}
