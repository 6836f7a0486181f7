/*
 * Asks the player to confirm hatching or feeding the current union boss, then sends the request
 * and reports the answer. m_bHatch, set in init(), picks the texts, the reply id to listen for and
 * the request to send. The reply handler is registered on confirm and removed in the destructor.
 * Whatever the result, onServerMsgRecv closes the popup, after asking for fresh base info on
 * success or showing a notice where one exists. m_bClosed lets either cancel or the reply pop the
 * layer, whichever comes first.
 */
#include "ZR_LayerUnionBossLvUp.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalotionlist_bosslvup.ccbi";
const unsigned short kHatchReply = 14307;
const unsigned short kFeedReply = 14309;
const float kWaitSeconds = 15.0f;

// Notice keys by result code 2 to 9; null: nothing.
const char* const kHatchNotices[] = {"80000068", "80000069", "80000070", "80000076",
                                     "80000095", "80000077", "80000078", nullptr};
// Runs parallel to the hatch table with the same index, result minus 2, but differs in texts:
// result 5 gives "80000076" for a hatch and "80000079" for a feed. Both tables need eight entries,
// because the handler accepts results 2 to 9 for either.
const char* const kFeedNotices[] = {"80000068", "80000069", "80000070", "80000079",
                                    "80000080", "80000073", "80000077", "80000078"};

}  // namespace

ZR_LayerUnionBossLvUp::ZR_LayerUnionBossLvUp()
    : m_pLabelActive(nullptr)
    , m_pLabelLvUp(nullptr)
    , m_pLabelGet(nullptr)
    , m_pLabelTitle(nullptr)
    , m_pLabelDes(nullptr)
    , m_bHatch(false)
    , m_bClosed(false)
{
}

ZR_LayerUnionBossLvUp::~ZR_LayerUnionBossLvUp()
{
    // The client may already be gone at shutdown, so it is asked for only while alive. Both ids
    // are unregistered here, although confirm registers just the one that fits m_bHatch.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kHatchReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kFeedReply, this);
    }
    CCObject** members[] = {(CCObject**)&m_pLabelActive, (CCObject**)&m_pLabelLvUp, (CCObject**)&m_pLabelGet,
                            (CCObject**)&m_pLabelTitle, (CCObject**)&m_pLabelDes};
    for (CCObject** member : members)
        CC_SAFE_RELEASE_NULL(*member);
}

ZR_LayerUnionBossLvUp* ZR_LayerUnionBossLvUp::create(bool hatch)
{
    ZR_LayerUnionBossLvUp* popup = new ZR_LayerUnionBossLvUp();
    if (popup->init(hatch))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerUnionBossLvUp::init(bool hatch)
{
    if (!CCLayer::init())
        return false;
    m_bHatch = hatch;
    // Reading the layout with this as owner is what binds the labels, so every label access has to
    // come after it. A failed read makes create() delete the popup, and the destructor copes with
    // whatever was bound so far.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);

    if (m_pLabelTitle)
        m_pLabelTitle->setString(ZR_TextMgr::getText(hatch ? "80000057" : "80000056").c_str());
    if (m_pLabelDes)
    {
        ZR_UnionBossData* data = ZR_UnionBossData::getInstance();
        const int pos = data->getCurBossPos();
        // Defaults for a position without a boss slot: cost 0, level 0 and the name "BOSS" still
        // fill the text.
        int cost = 0, next = 0;
        std::string name = "BOSS";
        if (ZR_UnionBossInfoUnit* slot = data->GetUnionBossInfo(pos))
        {
            // The price is looked up for the level being bought, not the present one: a slot at
            // level 4 reads the row for level 5. With no row for that level the cost stays 0 while
            // the text still names level 5.
            next = slot->level + 1;
            if (const ZR_UnionBossTemplete* row = data->GetUnionBossTemplete(pos, next))
                cost = row->getCost();
            GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)slot->bossTypeID);
            if (ger && ger->getGerName())
                name = ger->getGerName();
        }
        const std::string& format = ZR_TextMgr::getText(hatch ? "80000059" : "80000058");
        // The order cost, name, next level is what the format text is filled with, so both the
        // hatch and the feed text depend on it.
        m_pLabelDes->setString(ZR_Format::fill(format, {cost, name, next}, 256).c_str());
    }
    // Exactly one of these two labels is visible, depending on the mode.
    if (m_pLabelActive)
        m_pLabelActive->setVisible(hatch);
    if (m_pLabelLvUp)
        m_pLabelLvUp->setVisible(!hatch);
    onResetWnd();
    return true;
}

void ZR_LayerUnionBossLvUp::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
}

bool ZR_LayerUnionBossLvUp::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pLabelActive", pNode, m_pLabelActive) ||
           zr_window::bind(name, "m_pLabelLvUp", pNode, m_pLabelLvUp) ||
           zr_window::bind(name, "m_pLabelGet", pNode, m_pLabelGet) ||
           zr_window::bind(name, "m_pLabelTitle", pNode, m_pLabelTitle) ||
           zr_window::bind(name, "m_pLabelDes", pNode, m_pLabelDes) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerUnionBossLvUp::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBtnConfirm", ZR_LayerUnionBossLvUp::onBtnConfirm);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBtnCancel", ZR_LayerUnionBossLvUp::onBtnCancel);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerUnionBossLvUp::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerUnionBossLvUp::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerUnionBossLvUp::onBtnConfirm(CCObject*)
{
    if (m_bClosed)
        return;
    // Puts up a waiting message with a 15 second duration; onServerMsgRecv removes it when the
    // answer arrives.
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
    ZR_UnionBossData* data = ZR_UnionBossData::getInstance();
    SocketClient* client = SocketClient::getInstance();
    if (m_bHatch)
    {
        // The handler is registered before the request goes out, so it is in place when the reply
        // comes.
        client->registerResponseObject(kHatchReply, callfuncND_selector(ZR_LayerUnionBossLvUp::onServerMsgRecv), this);
        data->cs_familyBoss_hatch_egg();
    }
    else
    {
        client->registerResponseObject(kFeedReply, callfuncND_selector(ZR_LayerUnionBossLvUp::onServerMsgRecv), this);
        data->cs_familyBoss_feed_boss();
    }
}

void ZR_LayerUnionBossLvUp::onBtnCancel(CCObject*)
{
    if (m_bClosed)
        return;
    // Set before popping so that a second tap or a reply arriving afterwards returns early.
    m_bClosed = true;
    popLayer(false);
}

void ZR_LayerUnionBossLvUp::onCloseClick(CCObject* sender)
{
    onBtnCancel(sender);
}

void ZR_LayerUnionBossLvUp::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    // Replies that come after closing are dropped here, so they neither show a notice nor pop
    // another layer.
    if (!buffer || (id != kHatchReply && id != kFeedReply) || m_bClosed)
        return;
    // The waiting message has to go before a notice is shown; clearing afterwards would remove the
    // notice too.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    buffer->ReadUINT8(&result);
    if (result == 1)
        ZR_UnionBossData::getInstance()->cs_familyBoss_base_info();
    else if (result >= 2 && result <= 9)
    {
        // Result 2 maps to entry 0 and result 9 to entry 7. That last hatch entry is null, so a
        // hatch answered with 9 closes without a notice, as does any result outside 1 to 9.
        const char* key = (id == kHatchReply ? kHatchNotices : kFeedNotices)[result - 2];
        if (key)
            ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText(key).c_str());
    }
    m_bClosed = true;
    popLayer(true);
}
