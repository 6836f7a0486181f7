/*
 * Shows the report of the last HuLao or NanMan boss fight and leads back to that boss's screen.
 * init chooses the layouts by m_nIndex, builds the scroll views and calls onResetWnd, which fills
 * the panel from the event manager's last report. The back button only sends an open request; the
 * panel is replaced once the replies in onServerMsgRecv allow it. m_nIndex steers the layouts, the
 * message numbers and the screen that is opened, so it must be set before the rest.
 */
#include "ZR_NodeHuLaoPreReport.h"
#include "support/CCPointExtension.h"

#include "support/CCPointExtension.h"

#include <cstdio>

#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_BossText.h"
#include "ZR_EventData.h"
#include "ZR_EventManager.h"
#include "ZR_NodeHuLao.h"
#include "ZR_NodeLuckyPlayer.h"
#include "ZR_NodeNanMan.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Added to each HuLao message number to get the NanMan one: the open reply 11202 becomes 12402 and
// the state reply 11203 becomes 12403.
const unsigned short kNanManOffset = 1200;
const unsigned short kOpenRequest = 11201;
const unsigned short kOpenReply = 11202;
const unsigned short kStateReply = 11203;

struct Layouts
{
    const char* scoreList;
    const char* failText;
    const char* main;
    // A printf format rather than a layout path; it has to take exactly one int.
    const char* bossLevel;
};

const Layouts kHulao = {"ccbfiles/obj_hulao_scorehave.ccbi", "ccbfiles/obj_hulao_scoreLab.ccbi",
                        "ccbfiles/gui_hulao_score.ccbi", "吕布品阶:%d"};
const Layouts kNanMan = {"ccbfiles/obj_nanman_scorehave.ccbi", "ccbfiles/obj_nanman_scoreLab.ccbi",
                         "ccbfiles/gui_nanman_score.ccbi", "祝融品阶:%d"};

void setText(CCLabelTTF* label, const char* text)
{
    if (label)
        label->setString(text);
}

}  // namespace

ZR_NodeHuLaoPreReport::ZR_NodeHuLaoPreReport()
    : m_pBossLevel(nullptr)
    , m_pLevelTime(nullptr)
    , m_pNodeWin(nullptr)
    , m_pNodeLose(nullptr)
    , NodeLuckyPlayer(nullptr)
    , m_pNodeWinSub(nullptr)
    , m_pScoreList(nullptr)
    , m_pNodeFailScroll(nullptr)
    , m_pScroll(nullptr)
    , m_pContent(nullptr)
    , m_nIndex(kRaidEventHulao)
{
    for (int i = 0; i < kRows; ++i)
    {
        m_pAttack[i] = nullptr;
        m_pUserName[i] = nullptr;
    }
}

ZR_NodeHuLaoPreReport::~ZR_NodeHuLaoPreReport()
{
    // The panel can go while a reply is still awaited, and the client must not call a deleted
    // object. All four numbers are taken off, whichever boss was asked for, unless the client
    // itself is already gone.
    if (SocketClient::isAlive())
    {
        SocketClient* client = SocketClient::getInstance();
        for (unsigned short offset : {(unsigned short)0, kNanManOffset})
        {
            client->unregisterResponseObject(kOpenReply + offset, this);
            client->unregisterResponseObject(kStateReply + offset, this);
        }
    }
    CC_SAFE_RELEASE(m_pBossLevel);
    CC_SAFE_RELEASE(m_pLevelTime);
    CC_SAFE_RELEASE(m_pNodeWin);
    CC_SAFE_RELEASE(m_pNodeLose);
    CC_SAFE_RELEASE(NodeLuckyPlayer);
    CC_SAFE_RELEASE(m_pNodeWinSub);
    CC_SAFE_RELEASE(m_pScoreList);
    CC_SAFE_RELEASE(m_pNodeFailScroll);
    for (int i = 0; i < kRows; ++i)
    {
        CC_SAFE_RELEASE(m_pAttack[i]);
        CC_SAFE_RELEASE(m_pUserName[i]);
    }
}

ZR_NodeHuLaoPreReport* ZR_NodeHuLaoPreReport::create(int index)
{
    ZR_NodeHuLaoPreReport* panel = new ZR_NodeHuLaoPreReport();
    if (panel->init(index))
    {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool ZR_NodeHuLaoPreReport::init(int index)
{
    if (!CCLayer::init())
        return false;
    // An index other than kRaidEventNanMan counts as HuLao, so the later tests need just one
    // comparison.
    m_nIndex = index == kRaidEventNanMan ? kRaidEventNanMan : kRaidEventHulao;
    const Layouts& files = m_nIndex == kRaidEventNanMan ? kNanMan : kHulao;

    CCNode* list = zr_window::readLayout(files.scoreList, this);
    // This node is not set through bind, so it needs its own retain to match the release in the
    // destructor.
    CC_SAFE_RETAIN(list);
    m_pScoreList = list;
    CCNode* failText = zr_window::readLayout(files.failText, this);
    // All three layouts bind into this object. The node sizes used below come from these reads, so
    // the scroll views can only be built afterwards.
    if (CCNode* root = zr_window::readLayout(files.main, this))
        addChild(root);

    const CCSize view = m_pNodeWin ? m_pNodeWin->getContentSize() : CCSize(0, 0);
    m_pContent = CCLayer::create();
    if (m_pScoreList)
        m_pContent->addChild(m_pScoreList);
    m_pContent->setContentSize(view);
    m_pScroll = CCScrollView::create(view, m_pContent);
    m_pScroll->setDirection(kCCScrollViewDirectionVertical);
    m_pScroll->setSwaller(false);
    // The fail text gets a scroll view of its own, as large as the node that holds it, so a long
    // text can be moved inside the lose panel.
    if (failText && m_pNodeFailScroll)
    {
        CCScrollView* fail = CCScrollView::create(m_pNodeFailScroll->getContentSize(), failText);
        fail->setDirection(kCCScrollViewDirectionVertical);
        fail->setSwaller(false);
        m_pNodeFailScroll->addChild(fail);
    }
    if (m_pNodeWin)
        m_pNodeWin->addChild(m_pScroll);

    m_bDirty = false;
    onResetWnd();
    return true;
}

bool ZR_NodeHuLaoPreReport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (zr_window::bind(name, "m_pBossLevel", pNode, m_pBossLevel) ||
        zr_window::bind(name, "m_pLevelTime", pNode, m_pLevelTime) ||
        zr_window::bind(name, "m_pNodeWin", pNode, m_pNodeWin) ||
        zr_window::bind(name, "m_pNodeLose", pNode, m_pNodeLose) ||
        zr_window::bind(name, "NodeLuckyPlayer", pNode, NodeLuckyPlayer) ||
        zr_window::bind(name, "m_pNodeWinSub", pNode, m_pNodeWinSub) ||
        zr_window::bind(name, "m_pNodeFailScroll", pNode, m_pNodeFailScroll))
        return true;
    char want[24];
    for (int i = 0; i < kRows; ++i)
    {
        // These names count from 0, as the arrays do: "m_pAttack0" binds m_pAttack[0].
        snprintf(want, sizeof(want), "m_pAttack%d", i);
        if (zr_window::bind(name, want, pNode, m_pAttack[i]))
            return true;
        snprintf(want, sizeof(want), "m_pUserName%d", i);
        if (zr_window::bind(name, want, pNode, m_pUserName[i]))
            return true;
    }
    return false;
}

SEL_MenuHandler ZR_NodeHuLaoPreReport::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeHuLaoPreReport::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClick", ZR_NodeHuLaoPreReport::onBackClick);
    return nullptr;
}

void ZR_NodeHuLaoPreReport::onResetWnd()
{
    ZR_EventData* event = ZR_EventManager::getInstence()->getBossEvent(m_nIndex);
    ZR_EventLastReport* report = event ? event->getEventLastReport() : nullptr;
    // Without a report the panel keeps what the layout shows; the call may be repeated once there
    // is one.
    if (!report)
        return;
    const Layouts& files = m_nIndex == kRaidEventNanMan ? kNanMan : kHulao;
    char text[64];
    snprintf(text, sizeof(text), files.bossLevel, (int)report->getBossLevel());
    setText(m_pBossLevel, text);
    const int seconds = report->getInterValSec();
    // Minutes are not carried into hours: 754 seconds give 12 and 34, 3700 give 61 and 40.
    snprintf(text, sizeof(text), "耗时:%02d分%02d秒", seconds / 60, seconds % 60);
    setText(m_pLevelTime, text);

    CCArray* harms = report->getHuaInfoList();
    // An empty damage list stands for a lost fight: the lose panel is shown and a fixed 60 minutes
    // replaces the time written just above.
    if (!harms || harms->count() == 0)
    {
        if (m_pNodeLose)
            m_pNodeLose->setVisible(true);
        if (m_pNodeWin)
            m_pNodeWin->setVisible(false);
        setText(m_pLevelTime, "耗时:60分");
        return;
    }
    if (m_pNodeLose)
        m_pNodeLose->setVisible(false);
    if (m_pNodeWin)
        m_pNodeWin->setVisible(true);
    // All rows are blanked first, so that a shorter list does not leave names of an earlier fill
    // below it.
    for (int i = 0; i < kRows; ++i)
    {
        setText(m_pUserName[i], " ");
        setText(m_pAttack[i], " ");
    }
    for (unsigned int i = 0; i < harms->count() && i < (unsigned int)kRows; ++i)
    {
        ZR_EventHarm* harm = dynamic_cast<ZR_EventHarm*>(harms->objectAtIndex(i));
        // The first entry of another type ends the list; the remaining rows stay blank.
        if (!harm)
            break;
        setText(m_pUserName[i], zr_raid::nameOf(harm));
        // The temporary string lives until the end of this statement, which is long enough because
        // the label copies its text.
        setText(m_pAttack[i], zr_raid::damageText(harm->getHarm(), report->getBossMaxHp()).c_str());
    }

    CCArray* lucky = report->getLuckyRoleList();
    const unsigned int count = lucky ? lucky->count() : 0;
    const CCSize row = NodeLuckyPlayer ? NodeLuckyPlayer->getContentSize() : CCSize(0, 0);
    // No name or a single one gives rows 1, which adds no height to m_pNodeWinSub's own. Five
    // names give rows 3 and add four row heights.
    const int rows = (int)(count / 2) + 1;
    CCSize content = m_pNodeWinSub ? m_pNodeWinSub->getContentSize() : CCSize(0, 0);
    content.height += 2.0f * (rows - 1) * row.height;
    if (m_pContent && m_pScroll)
    {
        m_pContent->setContentSize(content);
        // Lines the top of the content up with the top of the view, as y counts upwards: a view of
        // 200 and a content of 320 give -120, so the list opens at its beginning.
        m_pContent->setPosition(ccp(0, m_pScroll->getViewSize().height - content.height));
    }
    // The origin of the list goes to the upper edge of the content and has to move whenever the
    // height changes.
    if (m_pScoreList)
        m_pScoreList->setPosition(ccp(0, content.height));
    if (!NodeLuckyPlayer)
        return;
    // The names are rebuilt on each fill; without clearing, a second call would stack them on the
    // old ones.
    NodeLuckyPlayer->removeAllChildrenWithCleanup(true);
    // Rows start at half a row height and go down by a full one each: with a height of 20 their y
    // is 10, -10, -30.
    CCPoint next(row.width / 2, row.height / 2);
    CCNode* current = nullptr;
    for (unsigned int k = 0; k < count; ++k)
    {
        CCString* name = dynamic_cast<CCString*>(lucky->objectAtIndex(k));
        ZR_NodeLuckyPlayer* player = ZR_NodeLuckyPlayer::create();
        if (player)
            player->setLuckyPlayerData(name ? name->getCString() : "");
        // Names go in pairs. An even index opens a row and places the left name, an odd one adds
        // the right name and attaches the row. The row sits at half the width, so with a width of
        // 200 the names stand at x 50 and 150.
        if (k % 2 == 0)
        {
            current = CCNode::create();
            current->setContentSize(row);
            if (player)
            {
                player->setPosition(ccp(-row.width / 4, -row.height / 2));
                current->addChild(player);
            }
            current->setPosition(next);
            next.y -= row.height;
        }
        else
        {
            if (player && current)
            {
                player->setPosition(ccp(row.width / 4, -row.height / 2));
                current->addChild(player);
            }
            if (current)
                NodeLuckyPlayer->addChild(current);
            current = nullptr;
        }
    }
    // An odd number of names leaves the last row open after the loop: with three names, the third
    // is attached here.
    if (current)
        NodeLuckyPlayer->addChild(current);
}

void ZR_NodeHuLaoPreReport::onBackClick(CCObject*, unsigned int)
{
    ZR_Message::sharedZR_Message()->showMessage("返回虎牢关", 60.0f);
    if (m_nIndex == kRaidEventNanMan)
        cs_nanm_open();
    else
        cs_hula_open();
}

void ZR_NodeHuLaoPreReport::cs_hula_open()
{
    SocketClient* client = SocketClient::getInstance();
    // Both handlers are registered before the request goes out, so that a fast reply finds them.
    // The state reply is needed too, since it follows the open reply when the event is running.
    client->registerResponseObject(kOpenReply, callfuncND_selector(ZR_NodeHuLaoPreReport::onServerMsgRecv), this);
    client->registerResponseObject(kStateReply, callfuncND_selector(ZR_NodeHuLaoPreReport::onServerMsgRecv), this);
    SocketRequest::sendEmpty(kOpenRequest, kOpenReply);
}

void ZR_NodeHuLaoPreReport::cs_nanm_open()
{
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(kOpenReply + kNanManOffset,
                                   callfuncND_selector(ZR_NodeHuLaoPreReport::onServerMsgRecv), this);
    client->registerResponseObject(kStateReply + kNanManOffset,
                                   callfuncND_selector(ZR_NodeHuLaoPreReport::onServerMsgRecv), this);
    SocketRequest::sendEmpty(kOpenRequest + kNanManOffset, kOpenReply + kNanManOffset);
}

// Finishes what onBackClick began. If the event is open, the first reply is not enough and the
// panel waits for the state reply; if it is closed, the screen is opened at once. Other message
// numbers are ignored, and each handler is taken off once it has served.
void ZR_NodeHuLaoPreReport::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (!zr_replyBody(data, &id))
        return;
    const unsigned short offset = m_nIndex == kRaidEventNanMan ? kNanManOffset : 0;
    if (id == kOpenReply + offset)
    {
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(id, this);
        ZR_Message::removeALLMessage();
        ZR_EventData* event = ZR_EventManager::getInstence()->getBossEvent(m_nIndex);
        if (!event || !event->getIsOpen())
        {
            // Closed: no current state follows.
            if (SocketClient::isAlive())
                SocketClient::getInstance()->unregisterResponseObject(kStateReply + offset, this);
            // The wait for the state reply has to be dropped before this, or a late one would open
            // the screen a second time.
            openBossScreen();
        }
    }
    else if (id == kStateReply + offset)
    {
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(id, this);
        ZR_Message::removeALLMessage();
        openBossScreen();
    }
}

void ZR_NodeHuLaoPreReport::openBossScreen()
{
    ZR_LayerWindow* screen = nullptr;
    if (m_nIndex == kRaidEventNanMan)
        screen = ZR_NodeNanMan::create();
    else
        screen = ZR_NodeHuLao::create();
    // When the boss screen cannot be built, this panel stays where it is.
    if (screen)
        replaceLayer(screen, false);
}
