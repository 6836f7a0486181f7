#include "ZR_MailList.h"

#include "CCDirector.h"
#include "SocketClient.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"

#include "Game/Social/ZR_MailData.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kHistList = 11502;
const float kRowHeight = 24.0f;
const float kFontSize = 12.0f;

}  // namespace

ZR_MailList::ZR_MailList()
    : m_nTable(0)
    , m_pRows(nullptr)
{
}

ZR_MailList::~ZR_MailList()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kHistList, this);
    CC_SAFE_RELEASE(m_pRows);
}

ZR_MailList* ZR_MailList::create()
{
    ZR_MailList* list = new ZR_MailList();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

ZR_MailList* ZR_MailList::showIn(CCNode* container, int table)
{
    ZR_MailList* list = create();
    if (list)
        list->setCurrentTable(table);
    if (container)
    {
        container->removeAllChildren();
        if (list)
            container->addChild(list);
    }
    return list;
}

bool ZR_MailList::init()
{
    if (!CCLayer::init())
        return false;
    m_pRows = CCNode::create();
    m_pRows->retain();
    addChild(m_pRows);
    SocketClient::getInstance()->registerResponseObject(kHistList, callfuncND_selector(ZR_MailList::onServerMsgRecv),
                                                        this);
    return true;
}

void ZR_MailList::setCurrentTable(int table)
{
    m_nTable = table;
    dirty();
}

void ZR_MailList::onServerMsgRecv(CCNode*, void*)
{
    dirty();
}

void ZR_MailList::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    m_pRows->removeAllChildren();
    const std::vector<sMailCell>& mails = ZR_MailData::getInstance()->getMails(m_nTable);
    const std::string& font = ZR_TextMgr::getText("10000056");
    // Rows from the top of the area the list is placed in (the screen when it has none).
    CCSize area = CCDirector::sharedDirector()->getWinSize();
    if (getParent() && getParent()->getContentSize().width > 0 && getParent()->getContentSize().height > 0)
        area = getParent()->getContentSize();
    float y = area.height - kRowHeight / 2;
    for (const sMailCell& mail : mails)
    {
        CCLabelTTF* row = CCLabelTTF::create(mail.roleName.c_str(), font.c_str(), kFontSize);
        row->setPosition(ccp(area.width / 2, y));
        m_pRows->addChild(row);
        y -= kRowHeight;
    }
}
