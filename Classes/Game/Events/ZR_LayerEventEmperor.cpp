#include "ZR_LayerEventEmperor.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerEventEmperor::ZR_LayerEventEmperor()
    : m_pNodeNormal(nullptr), m_pNodeEmperor(nullptr), m_pNodeBox(nullptr), m_pBt1(nullptr), m_pBt2(nullptr),
      m_pRoleName(nullptr), m_shownSignDay(0)
{
    for (int i = 0; i < kDays; ++i)
    {
        m_pNode[i] = nullptr;
        m_pNodeEffect[i] = nullptr;
    }
}

ZR_LayerEventEmperor::~ZR_LayerEventEmperor() {}

ZR_LayerEventEmperor* ZR_LayerEventEmperor::create()
{
    ZR_LayerEventEmperor* page = new ZR_LayerEventEmperor();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEventEmperor::init()
{
    return CCLayer::init();
}

void ZR_LayerEventEmperor::onResetWnd() { ZR_LayerWindow::onResetWnd(); }

void ZR_LayerEventEmperor::clickActive(CCObject*) {}

void ZR_LayerEventEmperor::onBegClick(CCObject*, CCControlEvent) {}

void ZR_LayerEventEmperor::onGetRewardClick(CCObject*, CCControlEvent) {}

void ZR_LayerEventEmperor::onServerMsgRecv(CCNode*, void*) {}

void ZR_LayerEventEmperor::readRewards(SerBuffer*, CCArray*) {}

std::string ZR_LayerEventEmperor::rewardText(CCArray*) { return std::string(); }

bool ZR_LayerEventEmperor::onAssignCCBMemberVariable(CCObject*, const char*, CCNode*) { return false; }

SEL_MenuHandler ZR_LayerEventEmperor::onResolveCCBCCMenuItemSelector(CCObject*, const char*) { return nullptr; }

SEL_CCControlHandler ZR_LayerEventEmperor::onResolveCCBCCControlSelector(CCObject*, const char*) { return nullptr; }
