#include "ZR_LayerListTreasureEnhance.h"

#include "Game/Item/ItemData.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_LayerTreasureEnhance.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"

USING_NS_CC;

ZR_LayerListTreasureEnhance::ZR_LayerListTreasureEnhance()
    : m_itemID(0)
    , m_pSelected(nullptr)
{
}

ZR_LayerListTreasureEnhance::~ZR_LayerListTreasureEnhance()
{
    CC_SAFE_RELEASE(m_pSelected);
}

ZR_LayerListTreasureEnhance* ZR_LayerListTreasureEnhance::create(unsigned long long itemID)
{
    ZR_LayerListTreasureEnhance* window = new ZR_LayerListTreasureEnhance();
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListTreasureEnhance::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemID;
    m_pSelected = CCArray::create();
    m_pSelected->retain();
    return true;
}

void ZR_LayerListTreasureEnhance::changeItem(unsigned long long itemUID)
{
    m_itemID = itemUID;
    if (ZR_LayerTreasureEnhance* screen = dynamic_cast<ZR_LayerTreasureEnhance*>(getLogicParent()))
        screen->resetItemUID(itemUID);
    closeLater();
}

bool ZR_LayerListTreasureEnhance::changeSelect(ItemData* treasure)
{
    if (!treasure)
        return false;
    for (unsigned int i = 0; i < m_pSelected->count(); ++i)
    {
        ItemData* picked = static_cast<ItemData*>(m_pSelected->objectAtIndex(i));
        if (picked->getItemUID() == treasure->getItemUID())
        {
            m_pSelected->removeObjectAtIndex(i);
            return false;
        }
    }
    if (m_pSelected->count() >= 4)
    {
        ZR_Message::sharedZR_Message()->showMessage("只能选择4个宝物");
        return false;
    }
    m_pSelected->addObject(treasure);
    return true;
}

void ZR_LayerListTreasureEnhance::closeLater()
{
    runAction(CCSequence::create(CCDelayTime::create(0), CCCallFunc::create(this, callfunc_selector(ZR_LayerWindow::popLayer1)), nullptr));
}
