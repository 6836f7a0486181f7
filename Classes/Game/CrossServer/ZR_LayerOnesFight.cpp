/*
 * Drives the knockout page: server data is sorted into a bracket of eight and drawn as heads,
 * lines, replay buttons and a champion. Clicks send requests through ZR_OnesData, and the replies
 * reach onServerMsgRecv, which refreshes the page or opens the report or support popup. A tab
 * click does not change m_Type itself; the info reply does. tickTime runs the countdown and asks
 * for fresh info once the deadline has passed. onResetWnd redraws from ZR_OnesData and refills
 * m_matches, which the replay buttons then read by slot.
 */
#include "ZR_LayerOnesFight.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"

#include "Game/CrossServer/ZR_LayerOnesHelp.h"
#include "Game/CrossServer/ZR_LayerOnesReplay.h"
#include "Game/CrossServer/ZR_LayerOnesReport.h"
#include "Game/CrossServer/ZR_LayerOnesSupport.h"
#include "Game/CrossServer/ZR_NodeOnesBet.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_kingsever.ccbi";
// Registered in the constructor and unregistered in the destructor. A new id also needs a case in
// onServerMsgRecv, whose default drops it.
const unsigned short kReplies[] = {12921, 12904, 12933};

// Gives 0 both for a missing match and for one without a winner, so arrange() must not treat 0 as
// a player.
unsigned int winnerId(ZR_OnesRec* match)
{
    ZR_OnesRole* w = match ? match->getWinner() : nullptr;
    return w ? w->getRoleID() : 0;
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

int ZR_LayerOnesFight::LayerId = 0;

// Sorts the list by round, then moves matches so that each one sits beside the players who fed it.
// The heads keep their order; quarter-finals are lined up with them first, then semi-finals with
// the quarter-finals, and the final is looked at last, because each step reads positions settled
// by the one before. A null list gives an empty bracket. The pointers are borrowed, without a
// retain.
ZR_LayerOnesFight::Bracket ZR_LayerOnesFight::arrange(CCArray* matches)
{
    Bracket b;
    int quarters = 0, semis = 0, heads = 0;
    for (unsigned int i = 0; matches && i < matches->count(); ++i)
    {
        ZR_OnesRec* m = dynamic_cast<ZR_OnesRec*>(matches->objectAtIndex(i));
        if (!m)
            continue;
        // Rounds count down towards the final: 1 is the final, 2 a semi-final, 3 a quarter-final
        // and 4 a qualifier. Slots fill in list order and entries beyond a round's room are
        // dropped, such as a fifth quarter-final.
        switch (m->getRound())
        {
        case 1:
            b.matches[6] = m;
            break;
        case 2:
            if (semis < 2)
                b.matches[4 + semis++] = m;
            break;
        case 3:
            if (quarters < 4)
                b.matches[quarters++] = m;
            break;
        case 4:
            if (heads < 8)
            {
                // Marked even when the winner is null: the slot still gets a head node in
                // onResetWnd, while the line pass below skips it.
                b.headFilled[heads] = true;
                b.heads[heads++] = m->getWinner();
            }
            break;
        default:
            break;
        }
    }
    // A match without a winner matches nothing.
    auto findIn = [&](int from, int count, unsigned int id) -> int {
        // Undecided matches share id 0; without this test they would be taken for matches won by
        // the same player.
        if (id == 0)
            return -1;
        for (int k = 0; k < count; ++k)
            if (b.matches[from + k] && winnerId(b.matches[from + k]) == id)
                return k;
        return -1;
    };
    for (int p = 0; p < 8; ++p)
    {
        if (!b.heads[p])
            continue;
        // Example: the player of head 5 won the match that arrived in slot 0. Then q is 0 and p /
        // 2 is 2, so slots 0 and 2 change places and the line of head 5 is hidden.
        const int q = findIn(0, 4, b.heads[p]->getRoleID());
        if (q < 0)
            continue;
        b.slotLineHidden[p] = true;
        if (q != p / 2)
            std::swap(b.matches[p / 2], b.matches[q]);
    }
    for (int k = 0; k < 4; ++k)
    {
        // m counts from slot 4. If the winner of quarter-final 3 also won the match in slot 4, m
        // is 0 and k / 2 is 1, so slots 5 and 4 change places and that quarter-final's line is
        // hidden.
        const int m = findIn(4, 2, winnerId(b.matches[k]));
        if (m < 0)
            continue;
        b.pairLineHidden[k] = true;
        if (m != k / 2)
            std::swap(b.matches[4 + k / 2], b.matches[4 + m]);
    }
    // Looked up after the semi-finals have been moved, so j is the half in which the match is
    // drawn. A missing or undecided final gives -1.
    const int j = findIn(4, 2, winnerId(b.matches[6]));
    if (j >= 0)
        b.halfLineHidden[j] = true;
    return b;
}

// Statuses 6, 7, 9 and 11 give captions that lead up to a stage, while 5, 8 and 10 name the stage
// itself. Every other value, 0 to 4 included, reads as ended.
const char* ZR_LayerOnesFight::phaseName(unsigned char status)
{
    switch (status)
    {
    case 5: return "八强资格争夺战";
    case 6: return "距离八强资格争夺战";
    case 7: return "距离四强赛";
    case 8: return "四强赛";
    case 9: return "距离半决赛";
    case 10: return "半决赛";
    case 11: return "距离决赛";
    default: return "本届已结束";
    }
}

// The count is a prefix of the slot order: 4 covers slots 0-3, 6 adds slots 4-5 and 7 adds the
// final. Any status outside 5 to 11 gives 7, which onResetWnd also takes as its cue to show the
// champion.
int ZR_LayerOnesFight::replayButtonsShown(unsigned char status)
{
    if (status >= 5 && status <= 8)
        return 0;
    if (status == 9 || status == 10)
        return 4;
    if (status == 11)
        return 6;
    return 7;
}

ZR_LayerOnesFight* ZR_LayerOnesFight::create()
{
    ZR_LayerOnesFight* page = new ZR_LayerOnesFight();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

// Every pointer starts as null because the layout may leave some unbound, and the destructor goes
// through all of them.
ZR_LayerOnesFight::ZR_LayerOnesFight()
    : m_pTimeCount(nullptr)
    , m_pRound(nullptr)
    , m_pTitle(nullptr)
    , m_pDes(nullptr)
    , m_pBetRole(nullptr)
    , m_pBetCoin(nullptr)
    , m_pLine()
    , m_pLine2()
    , m_pLine3()
    , m_pNode()
    , m_pNodeEmperor(nullptr)
    , m_pEmperorName(nullptr)
    , m_pReplay()
    , m_pSkyButton(nullptr)
    , m_pEarthButton(nullptr)
    , m_matches()
    , m_tabFrames()
    , m_Type(0)
    , m_pReport(nullptr)
    , m_nLayerId(LayerId++)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerOnesFight::onServerMsgRecv), this);
}

ZR_LayerOnesFight::~ZR_LayerOnesFight()
{
    // Only the newest page sends the leave request. Page 3 leaves LayerId at 4; if page 4 is made
    // before page 3 goes, LayerId is 5, 3 + 1 differs from it, and the old page stays silent.
    if (m_nLayerId + 1 == LayerId && SocketClient::isAlive())
        ZR_OnesData::getInstance()->cs_cross_leave();
    for (CCObject* o : std::initializer_list<CCObject*>{m_pTimeCount, m_pRound, m_pTitle, m_pDes, m_pBetRole, m_pBetCoin,
                                                        m_pNodeEmperor, m_pEmperorName, m_pSkyButton, m_pEarthButton})
        CC_SAFE_RELEASE(o);
    for (auto* o : m_pLine) CC_SAFE_RELEASE(o);
    for (auto* o : m_pLine2) CC_SAFE_RELEASE(o);
    for (auto* o : m_pLine3) CC_SAFE_RELEASE(o);
    for (auto* o : m_pNode) CC_SAFE_RELEASE(o);
    for (auto* o : m_pReplay) CC_SAFE_RELEASE(o);
    for (auto* o : m_tabFrames) CC_SAFE_RELEASE(o);
    // Mirrors the registration in the constructor; otherwise the client would keep a target that
    // no longer exists. The isAlive() test keeps getInstance() from being called once the client
    // is gone.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

bool ZR_LayerOnesFight::init()
{
    if (!CCLayer::init())
        return false;
    // Loading the layout fills the members through onAssignCCBMemberVariable, so it comes before
    // everything that uses them. A layout that yields no root does not make init() fail.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    auto frameOf = [](CCMenuItemImage* item, bool selected) -> CCSpriteFrame* {
        CCSprite* image = item ? dynamic_cast<CCSprite*>(selected ? item->getSelectedImage() : item->getNormalImage())
                               : nullptr;
        CCSpriteFrame* frame = image ? image->displayFrame() : nullptr;
        // Keeps the frame alive once the sprite shows another one; the destructor gives the
        // reference back.
        CC_SAFE_RETAIN(frame);
        return frame;
    };
    // The order is sky selected, earth selected, sky normal, earth normal. They are read before
    // the first onResetWnd(), which overwrites the frames of the normal images.
    m_tabFrames[0] = frameOf(m_pSkyButton, true);
    m_tabFrames[1] = frameOf(m_pEarthButton, true);
    m_tabFrames[2] = frameOf(m_pSkyButton, false);
    m_tabFrames[3] = frameOf(m_pEarthButton, false);
    // Scheduled before the direct call, because tickTime unschedules itself when the deadline has
    // passed. The other way round the timer would keep running and repeat the request.
    schedule(schedule_selector(ZR_LayerOnesFight::tickTime), 0.8f);
    tickTime(0);
    onResetWnd();
    return true;
}

// Shows the time left until getLeftSeconds(), which is used as a point in server time and not as a
// duration. Zero means there is nothing to count down to.
void ZR_LayerOnesFight::tickTime(float)
{
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    if (ones->getLeftSeconds() == 0)
    {
        setText(m_pTimeCount, " ");
        return;
    }
    // Computed in signed 64 bits, so a deadline in the past gives a negative number instead of
    // wrapping round.
    long long remaining = (long long)ones->getLeftSeconds() - (long long)SocketClient::getInstance()->getServerTime();
    if (remaining < 0)
    {
        remaining = 0;
        // Stopping the timer makes the request go out once rather than on each tick; the info
        // reply schedules it again.
        unschedule(schedule_selector(ZR_LayerOnesFight::tickTime));
        ZR_Message::sharedZR_Message()->showMessage("", 15);
        ones->cs_cross_info(m_Type);
    }
    if (ones->getIsAllServerOK() == 0)
    {
        setText(m_pTimeCount, " ");
        return;
    }
    // From 24 hours on the label counts days, the started one included: 90000 seconds are 25
    // hours, and 25 / 24 + 1 shows 2. Below that, 3725 seconds show as 01:02:05.
    const long long hours = remaining / 3600;
    if (hours >= 24)
        setText(m_pTimeCount, ZR_Format::fill("%d天后", {hours / 24 + 1}));
    else
        setText(m_pTimeCount, ZR_Format::fill("%02d:%02d:%02d", {hours, remaining % 3600 / 60, remaining % 60}));
}

// Redraws the page from ZR_OnesData. Labels, lines, heads and buttons are first put back to their
// defaults, since the same page serves several statuses and both tabs, and whatever an earlier
// pass hid or added would otherwise stay.
void ZR_LayerOnesFight::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    if (m_pTimeCount) m_pTimeCount->setVisible(true);
    if (m_pDes) m_pDes->setVisible(true);
    auto setTab = [](CCMenuItemImage* item, CCSpriteFrame* frame) {
        if (CCSprite* image = item ? dynamic_cast<CCSprite*>(item->getNormalImage()) : nullptr)
            if (frame)
                image->setDisplayFrame(frame);
    };
    // A tab looks selected because its normal image is given the selected frame; the other tab
    // gets its own normal frame back. A type other than 0 or 1 leaves both unchanged.
    if (m_Type == 0)
    {
        setTab(m_pSkyButton, m_tabFrames[0]);
        setTab(m_pEarthButton, m_tabFrames[3]);
    }
    else if (m_Type == 1)
    {
        setTab(m_pEarthButton, m_tabFrames[1]);
        setTab(m_pSkyButton, m_tabFrames[2]);
    }
    setText(m_pTitle, ZR_Format::fill("第%d届 问鼎", {(unsigned)ones->getSessionID()}));
    setText(m_pBetRole, "--");
    setText(m_pBetCoin, "--");
    setText(m_pEmperorName, " ");
    // With an empty name both labels keep their dashes. If the server is not in the list, the name
    // is shown without the bracketed server part.
    if (ones->getSupportName()[0] != '\0')
    {
        setText(m_pBetCoin, ZR_Format::fill("%d", {ones->getSupportPrice()}));
        ServerList* server = ZR_ServerList::getInstance()->getServerListByID((int)ones->getSupportServerID());
        setText(m_pBetRole, server ? ZR_Format::fill("%s[%s]", {ones->getSupportName(), server->name})
                                   : std::string(ones->getSupportName()));
    }
    for (auto* line : m_pLine) if (line) line->setVisible(true);
    for (auto* line : m_pLine2) if (line) line->setVisible(true);
    for (auto* line : m_pLine3) if (line) line->setVisible(true);
    for (auto* holder : m_pNode) if (holder) holder->removeAllChildren();
    if (m_pNodeEmperor) m_pNodeEmperor->removeAllChildren();
    for (auto* button : m_pReplay) if (button) button->setVisible(false);
    // Cleared ahead of the status test, so that in statuses 5 and 6, where no bracket is built,
    // the replay slots do not point at matches of an earlier one.
    for (auto*& match : m_matches) match = nullptr;

    const unsigned char status = ones->getStatus();
    setText(m_pRound, phaseName(status));
    if (status != 5 && status != 6)
    {
        const Bracket b = arrange(ones->getArray());
        for (int i = 0; i < 7; ++i)
            m_matches[i] = b.matches[i];
        for (int p = 0; p < 8; ++p)
        {
            if (b.headFilled[p] && m_pNode[p])
                if (ZR_NodeOnesBet* head = ZR_NodeOnesBet::create(b.heads[p]))
                    m_pNode[p]->addChild(head);
            if (b.slotLineHidden[p] && m_pLine[p]) m_pLine[p]->setVisible(false);
        }
        for (int k = 0; k < 4; ++k)
            if (b.pairLineHidden[k] && m_pLine2[k]) m_pLine2[k]->setVisible(false);
        for (int j = 0; j < 2; ++j)
            if (b.halfLineHidden[j] && m_pLine3[j]) m_pLine3[j]->setVisible(false);
        const int shown = replayButtonsShown(status);
        for (int i = 0; i < shown && i < 7; ++i)
            if (m_pReplay[i]) m_pReplay[i]->setVisible(true);
        // With all seven buttons out, the countdown and its caption give way to the champion,
        // provided the list held a final.
        if (shown == 7)
        {
            if (m_pTimeCount) m_pTimeCount->setVisible(false);
            if (m_pDes) m_pDes->setVisible(false);
            if (ZR_OnesRec* final = m_matches[6])
            {
                // The higher win count decides: 3 to 2 picks the attacker, while a tie such as 2
                // to 2 falls to the defender.
                ZR_OnesRole* champion = final->getAtk()->getWinCount() > final->getDef()->getWinCount()
                                            ? final->getAtk()
                                            : final->getDef();
                if (ZR_NodeOnesBet* head = ZR_NodeOnesBet::create(champion))
                {
                    if (m_pNodeEmperor) m_pNodeEmperor->addChild(head);
                    // The head's own name is blanked because the name goes into m_pEmperorName
                    // instead.
                    head->setRoleName(" ");
                }
                setText(m_pEmperorName, champion->getName());
                if (m_pEmperorName) m_pEmperorName->setVisible(true);
            }
        }
    }
    // Comes last so that the waiting text replaces the phase caption set above.
    if (ones->getIsAllServerOK() == 0)
    {
        setText(m_pRound, "正在同步其他服务器");
        if (m_pDes) m_pDes->setVisible(false);
    }
}

void ZR_LayerOnesFight::removeReport()
{
    m_pReport = nullptr;
}

void ZR_LayerOnesFight::forgetReport(ZR_LayerOnesReport* report)
{
    // The comparison matters when one popup replaces another: a late call for the old one must not
    // wipe out the pointer to its successor.
    if (m_pReport == report)
        m_pReport = nullptr;
}

// A report of the same kind that is already open is refilled in place. Otherwise a new one is
// made, which replaces the open one or is pushed when there is none on screen.
void ZR_LayerOnesFight::openReport(int kind, CCArray* list)
{
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    if (m_pReport && m_pReport->gettype() == kind)
    {
        m_pReport->setPos(ones->getLastPos());
        m_pReport->onResetData(list);
        return;
    }
    ZR_LayerOnesReport* popup = ZR_LayerOnesReport::create(kind);
    if (!popup)
        return;
    popup->setOwner(this);
    popup->setPos(ones->getLastPos());
    popup->onResetData(list);
    ZR_LayerOnesReport* open = m_pReport;
    // Set before replaceLayer(), so that a forgetReport() call for the outgoing popup no longer
    // matches and leaves the new pointer alone.
    m_pReport = popup;
    if (open && open->getParent())
        open->replaceLayer(popup, false);
    else
        pushLayer(popup, true);
}

// Reads a kind byte, a 16-bit count and that many matches. A cut in the header or a count of zero
// opens no report; a cut inside a match drops that match, yet the report still opens with those
// read before it.
void ZR_LayerOnesFight::sc_cross_history(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char kind = 0;
    unsigned short n = 0;
    CCArray* list = CCArray::create();
    if (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT16(&n))
    {
        zr_logCutReply(12904);
        return;
    }
    if (n == 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("没有更多战报了");
        return;
    }
    for (unsigned short i = 0; i < n; ++i)
    {
        ZR_OnesRec* match = ZR_OnesRec::create(buffer);
        if (buffer->ReadCutShort())
        {
            // create() hands its caller a reference, which is given back here because the list did
            // not take this match.
            match->release();
            zr_logCutReply(12904);
            break;
        }
        match->setIsNew(false);
        if (kind == 0)
            ZR_OnesRec::addDescribe(list, match);
        else
        {
            // The list retains the match, so the reference from create() can go.
            list->addObject(match);
            match->release();
        }
    }
    openReport(kind, list);
}

// Reads a count, the candidates and then the id of the supported one. A cut reply is logged, but
// the popup still opens with the candidates read whole; if the cut came among them, the supported
// id stays 0.
void ZR_LayerOnesFight::sc_cross_price_list(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    CCArray* list = CCArray::create();
    unsigned short n = 0;
    bool whole = buffer->ReadUINT16(&n);
    for (unsigned short i = 0; whole && i < n; ++i)
    {
        ZR_OnesSupport* candidate = ZR_OnesSupport::create(buffer);
        if (buffer->ReadCutShort())
            whole = false;
        else
            list->addObject(candidate);
        // Right for both outcomes: the list has its own reference to a candidate it took, and one
        // that was cut short is let go.
        candidate->release();
    }
    unsigned int supported = 0;
    if (whole && !buffer->ReadUINT32(&supported))
        whole = false;
    if (!whole)
        zr_logCutReply(12933);
    if (ZR_LayerOnesSupport* popup = ZR_LayerOnesSupport::create())
    {
        pushLayer(popup, true);
        popup->onResetData((int)supported, list);
    }
}

void ZR_LayerOnesFight::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 12921:
    {
        ZR_OnesData* ones = ZR_OnesData::getInstance();
        const unsigned char status = ones->getStatus();
        // In statuses 1 to 4 the reply leads away from this page: the main scene, found by its
        // tag, is told to enter a layer, and the tab and timer here stay untouched.
        if (status >= 1 && status <= 4)
        {
            CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
            if (ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(101)) : nullptr)
                hub->enterLayer(3, 27, false);
            break;
        }
        ZR_Message::removeALLMessage();
        // Taken from the data and not from the click, so the tab changes only when its list has
        // arrived.
        m_Type = ones->getLastType();
        // Restarts the countdown that tickTime stopped at the deadline. If it is still running,
        // cocos2d-x only updates the interval, here from 0.8 to 1 second.
        schedule(schedule_selector(ZR_LayerOnesFight::tickTime), 1.0f);
        dirty();
        break;
    }
    case 12904:
        sc_cross_history(buffer);
        break;
    case 12933:
        sc_cross_price_list(buffer);
        break;
    default:
        break;
    }
}

// Requests list 0 unless it is already shown; the switch itself happens when reply 12921 comes in.
void ZR_LayerOnesFight::onSkyClick(CCObject*)
{
    if (m_Type == 0)
        return;
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    ZR_OnesData::getInstance()->cs_cross_info(0);
}

void ZR_LayerOnesFight::onEarthClick(CCObject*)
{
    if (m_Type == 1)
        return;
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    ZR_OnesData::getInstance()->cs_cross_info(1);
}

void ZR_LayerOnesFight::onDetailClick(CCObject*, CCControlEvent)
{
    if (ZR_LayerOnesHelp* help = ZR_LayerOnesHelp::create())
        pushLayer(help, true);
}

// The slot indexes m_matches as arrange() laid it out, so a button opens the match drawn at its
// place even if the server sent it in another order.
void ZR_LayerOnesFight::openReplay(int slot)
{
    ZR_OnesRec* match = matchAt(slot);
    if (!match)
    {
        // Semi-final 2's button answers as the other six do.
        ZR_Message::sharedZR_Message()->showMessage("没有战报");
        return;
    }
    if (ZR_LayerOnesReplay* popup = ZR_LayerOnesReplay::create(0, match))
        pushLayer(popup, true);
}

// The names count by round and match, the slots run straight through: 1_1 to 1_4 are 0-3, 2_1 and
// 2_2 are 4-5, and 3_1 is 6.
void ZR_LayerOnesFight::onReplay1_1Click(CCObject*, CCControlEvent) { openReplay(0); }
void ZR_LayerOnesFight::onReplay1_2Click(CCObject*, CCControlEvent) { openReplay(1); }
void ZR_LayerOnesFight::onReplay1_3Click(CCObject*, CCControlEvent) { openReplay(2); }
void ZR_LayerOnesFight::onReplay1_4Click(CCObject*, CCControlEvent) { openReplay(3); }
void ZR_LayerOnesFight::onReplay2_1Click(CCObject*, CCControlEvent) { openReplay(4); }
void ZR_LayerOnesFight::onReplay2_2Click(CCObject*, CCControlEvent) { openReplay(5); }
void ZR_LayerOnesFight::onReplay3_1Click(CCObject*, CCControlEvent) { openReplay(6); }

void ZR_LayerOnesFight::onPreClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    ZR_OnesData::getInstance()->cs_cross_history(0, 0);
}

void ZR_LayerOnesFight::onEightClick(CCObject*, CCControlEvent)
{
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    // The same two statuses in which onResetWnd draws no bracket; the click is answered here
    // without a request.
    if (ones->getStatus() == 5 || ones->getStatus() == 6)
    {
        ZR_Message::sharedZR_Message()->showMessage("还没产生战斗结果。");
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    // Kind 0 is what onPreClick asks for, so the tabs are shifted by one: type 0 requests kind 1
    // and type 1 requests kind 2.
    ones->cs_cross_history((unsigned char)(m_Type + 1), 0);
}

void ZR_LayerOnesFight::onPriceClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    ZR_OnesData::getInstance()->cs_cross_price_list(0, 64, m_Type);
}

// Called by the CCB reader for named nodes while init() loads the layout. Returning true ends the
// search, and a name not known here is passed on to the base class.
bool ZR_LayerOnesFight::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "m_pTimeCount", pNode, m_pTimeCount) || bind(name, "m_pRound", pNode, m_pRound) ||
        bind(name, "m_pTitle", pNode, m_pTitle) || bind(name, "m_pDes", pNode, m_pDes) ||
        bind(name, "m_pBetRole", pNode, m_pBetRole) || bind(name, "m_pBetCoin", pNode, m_pBetCoin) ||
        bind(name, "m_pNodeEmperor", pNode, m_pNodeEmperor) || bind(name, "m_pEmperorName", pNode, m_pEmperorName) ||
        bind(name, "m_pSkyButton", pNode, m_pSkyButton) || bind(name, "m_pEarthButton", pNode, m_pEarthButton))
        return true;
    // Layout names count from 1 and the arrays from 0: m_pLine1 goes to m_pLine[0] and m_pNode8 to
    // m_pNode[7].
    for (int i = 0; i < 8; ++i)
        if (bind(name, ZR_Format::fill("m_pLine%d", {i + 1}).c_str(), pNode, m_pLine[i]) ||
            bind(name, ZR_Format::fill("m_pNode%d", {i + 1}).c_str(), pNode, m_pNode[i]))
            return true;
    for (int i = 0; i < 4; ++i)
        if (bind(name, ZR_Format::fill("m_pLine2_%d", {i + 1}).c_str(), pNode, m_pLine2[i]))
            return true;
    for (int i = 0; i < 2; ++i)
        if (bind(name, ZR_Format::fill("m_pLine3_%d", {i + 1}).c_str(), pNode, m_pLine3[i]))
            return true;
    // Kept in slot order, so that button i belongs to the match matchAt(i) returns.
    static const char* const kReplayNames[7] = {"m_pReplay1_1Bt", "m_pReplay1_2Bt", "m_pReplay1_3Bt", "m_pReplay1_4Bt",
                                                "m_pReplay2_1Bt", "m_pReplay2_2Bt", "m_pReplay3_1Bt"};
    for (int i = 0; i < 7; ++i)
        if (bind(name, kReplayNames[i], pNode, m_pReplay[i]))
            return true;
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Each macro returns its handler when target and name both match, so reaching the end means the
// name is not a menu handler of this page. The strings have to equal the names in the layout.
SEL_MenuHandler ZR_LayerOnesFight::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSkyClick", ZR_LayerOnesFight::onSkyClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEarthClick", ZR_LayerOnesFight::onEarthClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseLiveClick", ZR_LayerOnesFight::onCloseLiveClick);
    return nullptr;
}

// Control buttons are resolved apart from menu items because their handlers also take a
// CCControlEvent and so have another selector type. A new control handler needs its own line here
// to be found.
SEL_CCControlHandler ZR_LayerOnesFight::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetailClick", ZR_LayerOnesFight::onDetailClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay1_1Click", ZR_LayerOnesFight::onReplay1_1Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay1_2Click", ZR_LayerOnesFight::onReplay1_2Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay1_3Click", ZR_LayerOnesFight::onReplay1_3Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay1_4Click", ZR_LayerOnesFight::onReplay1_4Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay2_1Click", ZR_LayerOnesFight::onReplay2_1Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay2_2Click", ZR_LayerOnesFight::onReplay2_2Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay3_1Click", ZR_LayerOnesFight::onReplay3_1Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPreClick", ZR_LayerOnesFight::onPreClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPriceClick", ZR_LayerOnesFight::onPriceClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onEightClick", ZR_LayerOnesFight::onEightClick);
    return nullptr;
}
