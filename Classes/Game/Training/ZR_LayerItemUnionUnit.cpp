#include "ZR_LayerItemUnionUnit.h"

#include <cstdio>

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_NodeItem.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kComposeRequest = 10631;
const unsigned short kComposeReply = 10632;
const float kWidth = 300.0f;
const float kHeight = 80.0f;

}  // namespace

ZR_LayerItemUnionUnit::ZR_LayerItemUnionUnit()
    : m_fragmentID(0)
    , m_pIcon(nullptr)
    , m_pName(nullptr)
    , m_pCount(nullptr)
{
}

ZR_LayerItemUnionUnit::~ZR_LayerItemUnionUnit()
{
}

ZR_LayerItemUnionUnit* ZR_LayerItemUnionUnit::create()
{
    ZR_LayerItemUnionUnit* cell = new ZR_LayerItemUnionUnit();
    if (cell->init())
    {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool ZR_LayerItemUnionUnit::init()
{
    if (!CCLayer::init())
        return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 0.5f));
    setContentSize(CCSize(kWidth, kHeight));

    m_pIcon = CCNode::create();
    m_pIcon->setPosition(ccp(40, kHeight / 2));
    addChild(m_pIcon);
    m_pName = CCLabelTTF::create("", "Helvetica", 14);
    m_pName->setAnchorPoint(ccp(0, 0.5f));
    m_pName->setPosition(ccp(84, kHeight / 2 + 12));
    addChild(m_pName);
    m_pCount = CCLabelTTF::create("", "Helvetica", 12);
    m_pCount->setAnchorPoint(ccp(0, 0.5f));
    m_pCount->setPosition(ccp(84, kHeight / 2 - 12));
    addChild(m_pCount);

    CCMenuItemImage* button = CCMenuItemImage::create("images/common/btn_normal.png", "images/common/btn_pressed.png",
                                                      this, menu_selector(ZR_LayerItemUnionUnit::onComposeClicked));
    if (button)
    {
        button->setPosition(ccp(kWidth - 36, kHeight / 2));
        CCMenu* menu = CCMenu::create(button, nullptr);
        menu->setPosition(CCPointZero);
        menu->setSwallowsTouches(false);
        addChild(menu);
        CCLabelTTF* title = CCLabelTTF::create("合成", "Helvetica", 12);
        title->setPosition(button->getPosition());
        addChild(title, 1);
    }
    return true;
}

void ZR_LayerItemUnionUnit::setData(ItemData* fragment)
{
    m_fragmentID = fragment ? fragment->getItemID() : 0;
    ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(m_fragmentID);
    m_pIcon->removeAllChildrenWithCleanup(true);
    if (fragment)
        if (ZR_NodeItem* icon = ZR_NodeItem::create(m_fragmentID))
            m_pIcon->addChild(icon);
    m_pName->setString(templete ? templete->getItemName() : "");
    char text[32];
    snprintf(text, sizeof(text), "%u/%u", fragment ? (unsigned)fragment->getItemNumber() : 0u,
             templete ? (unsigned)templete->getComposeNum() : 0u);
    m_pCount->setString(fragment ? text : "");
}

void ZR_LayerItemUnionUnit::onComposeClicked(CCObject*)
{
    if (m_fragmentID == 0)
        return;
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kComposeRequest);
    data->WriteUINT16(m_fragmentID);
    data->WriteEnd();
    request->setTag(kComposeReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}
