/*
 * Shows the fight records of one fighter and lets the player attack that fighter when he is on the
 * enemy side. The screen is the table's data source: it answers with rows of
 * ZR_NodeUnionFightDetailUnite, which draw one record or an empty slot. An attack goes through
 * sendAttack() to the server, and its reply either shows an error text or pushes the battle scene.
 * Star pushes about the viewed fighter append records and reload the table. Fighters are found
 * through ZR_UnionWarDataManager by role id at the time of use, not held as pointers.
 */
#include "ZR_LayerUnionFightDetail.h"

#include <string>

#include "CCDirector.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "Game/Window/ZR_TableView.h"
#include "ZR_UnionWarDataManager.h"
#include "ZR_UnionWarTouch.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kAttackReply = 13511;
const unsigned short kStarPush = 13523;
const unsigned short kReplies[] = {kAttackReply, kStarPush};
// The table never has fewer rows than this; missing records appear as not-started rows.
const unsigned int kMinRows = 3;
const size_t kTextBytes = 128;

std::string text(unsigned int key)
{
    return ZR_TextMgr::getText(std::to_string(key));
}

}  // namespace

// ---------------------------------------------------------------------------
// The screen

ZR_LayerUnionFightDetail::ZR_LayerUnionFightDetail()
    : m_pRecords(nullptr)
    , m_nCount(0)
    , m_pTable(nullptr)
    , m_nViewedRoleId(0)
    , m_bHasViewed(false)
    , m_bAttackSent(false)
    , m_pScroller(nullptr)
    , m_pNode(nullptr)
    , m_pRoleName(nullptr)
{
    // Both replies are registered for the whole life of the object, even if init() fails, and the
    // destructor mirrors this loop.
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerUnionFightDetail::onServerMsgRecv), this);
}

ZR_LayerUnionFightDetail::~ZR_LayerUnionFightDetail()
{
    // The table was made with this screen as its source and its callbacks read m_pRecords, so it
    // is detached before the records are released.
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE(m_pRecords);
    CC_SAFE_RELEASE(m_pScroller);
    CC_SAFE_RELEASE(m_pNode);
    CC_SAFE_RELEASE(m_pRoleName);
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerUnionFightDetail* ZR_LayerUnionFightDetail::create(CCArray* records, const char* name)
{
    ZR_LayerUnionFightDetail* screen = new ZR_LayerUnionFightDetail();
    if (screen->init(records, name))
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool ZR_LayerUnionFightDetail::init(CCArray* records, const char* name)
{
    if (!CCLayer::init())
        return false;
    // The caller's array is shared, not copied: records added by a star push also show up in it. A
    // null argument gets an empty array, so later code can use m_pRecords without a test.
    m_pRecords = records ? records : CCArray::create();
    m_pRecords->retain();
    CCNode* root = zr_window::readLayout("ccbfiles/gui_role_warfare.ccbi", this);
    if (!root)
        return false;
    zr_unionwar::raiseButtons(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    m_Name = name ? name : "";
    if (m_pRoleName)
        m_pRoleName->setString(m_Name.c_str());
    m_nCount = m_pRecords->count();
    // A throwaway row is built only to measure its size. This has to precede makeTable and
    // reloadData, because cellSizeForTable returns the stored size; if the row cannot be built,
    // the size keeps its default.
    if (ZR_NodeUnionFightDetailUnite* row = ZR_NodeUnionFightDetailUnite::create())
        m_RowSize = row->getNodeSize();
    // The fighter is kept by role id and looked up in the sides when needed.
    if (ZR_UnionFighter* viewed = ZR_UnionWarDataManager::getInstance()->getNowCheckFighter())
    {
        m_bHasViewed = true;
        m_nViewedRoleId = viewed->getRoleId();
    }
    if (m_pScroller)
    {
        m_pTable = zr_window::makeTable(this, this, m_pScroller->getContentSize(), m_pScroller);
        if (m_pTable)
        {
            m_pTable->setTouchPriority(kCCMenuHandlerPriority - 1);
            m_pTable->reloadData();
        }
    }
    onResetWnd();
    return true;
}

void ZR_LayerUnionFightDetail::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // A reset allows a new direct attack, after onBattleClick has blocked repeats.
    m_bAttackSent = false;
    if (m_pNode)
    {
        m_pNode->setVisible(false);
        ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
        // The attack area is hidden by default and appears only when the viewed side is not our
        // own and the player still has attacks left.
        if (!war->getCheckIsOur())
        {
            ZR_UnionFighter* self = war->getIFighter();
            m_pNode->setVisible(self && self->getAttackTimes() > 0);
        }
    }
    // The table is moved only when real records fill the minimum, that is from three records on.
    if (m_pTable && m_nCount >= kMinRows)
        m_pTable->setContentOffset(CCPointZero, false);
}

bool ZR_LayerUnionFightDetail::isAttackShown() const
{
    return m_pNode && m_pNode->isVisible();
}

// Looks the fighter up in the enemy side on each call, so it returns null when no fighter was set
// at init, when that side is missing, or when the role id is not in it.
ZR_UnionFighter* ZR_LayerUnionFightDetail::viewedEnemy() const
{
    ZR_FightUnionData* enemy = ZR_UnionWarDataManager::getInstance()->getUinionRight();
    return m_bHasViewed && enemy ? enemy->fighterOf((unsigned int)m_nViewedRoleId) : nullptr;
}

void ZR_LayerUnionFightDetail::onBattleClick(CCObject*)
{
    ZR_UnionFighter* viewed = viewedEnemy();
    if (!viewed)
        return;
    // With no define times left on the target, the player is asked first and only the confirming
    // button, wired to onGoBattle, sends the attack.
    if (viewed->getDefineTimes() < 1)
    {
        ZR_Message::sharedZR_Message()->showMessage(" ", text(50000046).c_str(), text(10000014).c_str(),
                                                    text(10000003).c_str(), this,
                                                    menu_selector(ZR_LayerUnionFightDetail::onGoBattle), nullptr);
        return;
    }
    if (m_bAttackSent)
        return;
    // Blocks a second tap from sending the same attack again until onResetWnd clears the flag.
    m_bAttackSent = true;
    sendAttack();
}

void ZR_LayerUnionFightDetail::onGoBattle(CCObject*)
{
    sendAttack();
}

void ZR_LayerUnionFightDetail::sendAttack()
{
    // With no enemy side or no such fighter in it, nothing goes out.
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    ZR_FightUnionData* enemy = war->getUinionRight();
    ZR_UnionFighter* viewed = viewedEnemy();
    if (!enemy || !viewed)
        return;
    // The waiting message goes up only after the checks above, so it never appears without a
    // request behind it.
    ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
    // A target is named by three ids: server, family and role.
    war->cs_family_fight_attack(enemy->getServerId(), enemy->getFamilyId(), viewed->getRoleId());
}

void ZR_LayerUnionFightDetail::onCloseClick(CCObject*)
{
    // The extra reference lasts until the autorelease pool drains, so popping the layer cannot
    // destroy this object while its own button handler is still running.
    retain();
    autorelease();
    popLayer(true);
    // Forgets the viewed fighter, so a screen opened later does not pick up this one unless it is
    // set again.
    ZR_UnionWarDataManager::getInstance()->setNowCheckFighter(nullptr);
}

void ZR_LayerUnionFightDetail::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kAttackReply)
    {
        // The answer has arrived, so the waiting message goes before an error text or the battle
        // scene appears.
        ZR_Message::removeALLMessage();
        unsigned char result = 0;
        if (!buffer->ReadUINT8(&result))
            return;
        if (result != 1)
        {
            // Error texts are addressed by result code: result 2 shows text 50000036.
            ZR_Message::sharedZR_Message()->showMessage(text(50000034u + result).c_str());
            return;
        }
        ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
        if (ZR_UnionFighter* self = war->getIFighter())
            if (self->getAttackTimes() > 0)
                self->setAttackTimes((unsigned char)(self->getAttackTimes() - 1));
        unsigned long long replayId = 0;
        unsigned char count = 0;
        // The body is read strictly in order: result, an 8-byte replay id, a 1-byte count, then
        // the fight itself. A reply cut short here is logged, but the attack has already been
        // counted.
        if (!buffer->ReadUINT64(&replayId) || !buffer->ReadUINT8(&count))
        {
            zr_logCutReply(kAttackReply);
            dirty();
            return;
        }
        ZR_NetStructFight decoder;
        sc_fight* fight = decoder.sc_fight_request(buffer);
        if (fight)
        {
            fight->fightKind = 10;
            // The battle scene is pushed, not swapped in, so this screen's scene stays on the
            // director's stack beneath it.
            if (CCScene* scene = ZR_SceneGame::scene(fight, m_Name.c_str(), ZR_RoleData::getInstance()->getName(),
                                                     replayId, count, 5))
                CCDirector::sharedDirector()->pushScene(CCTransitionSlideInR::create(0.2f, scene));
        }
        else
            zr_logCutReply(kAttackReply);
        dirty();
    }
    else if (id == kStarPush)
    {
        unsigned int attacker = 0, defender = 0;
        unsigned char ignored = 0;
        unsigned short stars = 0;
        // The fixed part is 4 + 4 + 1 + 2 = 11 bytes. The last two fields are not used here, but
        // reading them moves the buffer to the start of the record.
        if (!(buffer->ReadUINT32(&attacker) && buffer->ReadUINT32(&defender) && buffer->ReadUINT8(&ignored) &&
              buffer->ReadUINT16(&stars)))
            return;
        // Pushes about other defenders are dropped before their record is decoded.
        if (!m_bHasViewed || defender != m_nViewedRoleId)
            return;
        ZR_UnionFighteRecord* record = ZR_UnionFighteRecord::read(buffer);
        if (!record)
        {
            zr_logCutReply(kStarPush);
            return;
        }
        m_pRecords->addObject(record);
        // The count must be refreshed before reloadData, since numberOfCellsInTableView and
        // tableCellAtIndex both rely on it.
        m_nCount = m_pRecords->count();
        if (m_pTable)
            m_pTable->reloadData();
        dirty();
    }
}

CCSize ZR_LayerUnionFightDetail::cellSizeForTable(CCTableView*)
{
    return m_RowSize;
}

unsigned int ZR_LayerUnionFightDetail::numberOfCellsInTableView(CCTableView*)
{
    // Zero records still give 3 rows, while 5 records give 5.
    return m_nCount < kMinRows ? kMinRows : m_nCount;
}

CCTableViewCell* ZR_LayerUnionFightDetail::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    // A recycled cell still carries its previous row; without removing it, rows would pile up on
    // one another.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (ZR_NodeUnionFightDetailUnite* row = ZR_NodeUnionFightDetailUnite::create())
    {
        // Filler rows beyond the last record get null, which setData draws as not started. The
        // second bound guards objectAtIndex in case the array is shorter than the stored count.
        row->setData(idx < m_nCount && idx < m_pRecords->count() ? m_pRecords->objectAtIndex(idx) : nullptr, (int)idx);
        cell->addChild(row);
        row->setPosition(ccp(m_RowSize.width / 2, m_RowSize.height / 2));
    }
    return cell;
}

bool ZR_LayerUnionFightDetail::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pScroller", pNode, m_pScroller) ||
           zr_window::bind(name, "m_pNode", pNode, m_pNode) ||
           zr_window::bind(name, "m_pRoleName", pNode, m_pRoleName) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerUnionFightDetail::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The glue macro compares pTarget with this and uses the parameters by name, so they must stay
    // called pTarget and pSelectorName.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerUnionFightDetail::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBattleClick", ZR_LayerUnionFightDetail::onBattleClick);
    return nullptr;
}

// ---------------------------------------------------------------------------
// A row

ZR_NodeUnionFightDetailUnite::ZR_NodeUnionFightDetailUnite()
    : m_pNodeSize(nullptr)
    , m_pLabelName(nullptr)
    , m_pName1(nullptr)
    , m_pWin1(nullptr)
    , m_pFail1(nullptr)
    , m_pNotStart1(nullptr)
{
    for (CCSprite*& star : m_pStar)
        star = nullptr;
}

ZR_NodeUnionFightDetailUnite::~ZR_NodeUnionFightDetailUnite()
{
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(m_pLabelName);
    CC_SAFE_RELEASE(m_pName1);
    for (CCSprite* star : m_pStar)
        CC_SAFE_RELEASE(star);
    CC_SAFE_RELEASE(m_pWin1);
    CC_SAFE_RELEASE(m_pFail1);
    CC_SAFE_RELEASE(m_pNotStart1);
}

ZR_NodeUnionFightDetailUnite* ZR_NodeUnionFightDetailUnite::create()
{
    ZR_NodeUnionFightDetailUnite* row = new ZR_NodeUnionFightDetailUnite();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeUnionFightDetailUnite::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/obj_warfare_unit_01.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    return true;
}

CCSize ZR_NodeUnionFightDetailUnite::getNodeSize()
{
    // Gives a zero size when the layout has no nodeSize node.
    return m_pNodeSize ? m_pNodeSize->getContentSize() : CCSizeZero;
}

// Builds the row's number text from a zero-based index, setting number words between a leading and
// a closing text. Index 11 is n = 12: ten, then the word for 2. Index 22 is n = 23: the word for
// 2, ten, the word for 3. Index 99 is n = 100 and uses plain digits.
std::string ZR_NodeUnionFightDetailUnite::ordinal(int index)
{
    const int n = index + 1;
    const std::string before = text(50000089), after = text(50000090), ten = text(50000100);
    // Past 99 there are no number words: the decimal number stands between the same texts.
    if (n >= 100 || n < 1)
        return ZR_Format::cut(before + std::to_string(n) + after, kTextBytes);
    const int t = n / 10, u = n % 10;
    std::string out = before;
    // Digit words are the keys 50000091 to 50000099. From 10 to 19 the tens digit is left out, so
    // 10 is the ten word alone.
    if (t >= 2)
        out += text(50000090u + t);
    if (t >= 1)
        out += ten;
    // A units digit of 0 must be skipped: its key would be 50000090, which is the closing text. So
    // 20 reads as the word for 2 and ten.
    if (u != 0)
        out += text(50000090u + u);
    return ZR_Format::cut(out + after, kTextBytes);
}

void ZR_NodeUnionFightDetailUnite::setData(void* data, int index)
{
    if (m_pLabelName)
        m_pLabelName->setString(ordinal(index).c_str());
    // The pointer must have been a CCObject* before it became void*, as objectAtIndex returns.
    // Null, or an object of another type, gives a null record and so the not-started look.
    ZR_UnionFighteRecord* record = dynamic_cast<ZR_UnionFighteRecord*>(static_cast<CCObject*>(data));
    if (record)
    {
        if (m_pNotStart1)
            m_pNotStart1->setVisible(false);
        // Result 2 counts as a win here, and any other value shows the fail mark.
        if (m_pWin1)
            m_pWin1->setVisible(record->getResult() == 2);
        if (m_pFail1)
            m_pFail1->setVisible(record->getResult() != 2);
        if (m_pName1)
            m_pName1->setString(record->getAttackName());
        for (unsigned int k = 0; k < 3; ++k)
            if (m_pStar[k])
                m_pStar[k]->setVisible(k < record->getWinStar());
    }
    else
    {
        if (m_pNotStart1)
            m_pNotStart1->setVisible(true);
        if (m_pWin1)
            m_pWin1->setVisible(false);
        if (m_pFail1)
            m_pFail1->setVisible(false);
    }
}

bool ZR_NodeUnionFightDetailUnite::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // This name has no m_p prefix in the layout, unlike the other widgets of the row.
    return zr_window::bind(name, "nodeSize", pNode, m_pNodeSize) ||
           zr_window::bind(name, "m_pLabelName", pNode, m_pLabelName) ||
           zr_window::bind(name, "m_pName1", pNode, m_pName1) ||
           zr_window::bind(name, "m_pStar0", pNode, m_pStar[0]) ||
           zr_window::bind(name, "m_pStar1", pNode, m_pStar[1]) ||
           zr_window::bind(name, "m_pStar2", pNode, m_pStar[2]) ||
           zr_window::bind(name, "m_pWin1", pNode, m_pWin1) ||
           zr_window::bind(name, "m_pFail1", pNode, m_pFail1) ||
           zr_window::bind(name, "m_pNotStart1", pNode, m_pNotStart1) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}
