/*
 * Shows a chapter's dungeons as a scrolling table and runs the challenges, sweeps and reward
 * claims started from it. One window serves the campaign tiers and the exploration encounters,
 * with m_type choosing the data source, the rows and the messages. A challenge or sweep first
 * stores the role's figures and the dungeon, then sends; the reply arrives through onServerMsgRecv
 * and is applied against those stored values. Changes mark the window dirty, and onResetWnd later
 * rebuilds the rows, scrolls, and leads into the prompts for the reward and the next chapter.
 */
#include "ZR_LayerDungeonList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Explore/ZR_ExpDungeonData.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_LayerNewFuncTip.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_LabelFit.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_CampaignUi.h"
#include "ZR_ChapterData.h"
#include "ZR_ChapterManager.h"
#include "ZR_DungeonData.h"
#include "ZR_LayerSweep.h"
#include "ZR_NodeDungeonUnit.h"
#include "ZR_NodeReword.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_campaign_3.ccbi";
const unsigned short kInfoReply = 10204;
const unsigned short kChallengeReply = 10207;
const unsigned short kPerfectReply = 10209;
const unsigned short kSweepRequest = 10214;
const unsigned short kSweepReply = 10215;
// Points kept free at each end of the chapter name's banner.
const float kBannerMargin = 8.0f;
const unsigned short kEncounterListReply = 10505;
const unsigned short kEncounterChallenge = 10507;
const unsigned short kEncounterChallengeReply = 10508;
const unsigned short kEncounterRemoved = 10509;
const unsigned short kEncounterRewardReply = 10521;
// List mode of an exploration encounter.
const unsigned char kEncounterMode = 1;
// Given to ZR_NodeReword for the closing row of an encounter that cannot be given up; m_type is
// not compared with it here.
const unsigned char kEncounterEndRewardMode = 7;
const int kRewardPopupZOrder = 30;
const int kDungeonRowTag = 103;
const int kRewardRowTag = 1;
const int kSweepZOrder = 5;
// Looked up among the running scene's direct children, not inside this window.
const int kMovedNodeTag = 1021;
// Daily-mission kind of a campaign fight.
const int kTaskCampaignFight = 1;

// Null for a missing array or an index past the end; loops bounded by countOf use the result
// without a check.
ZR_DungeonData* dungeonAt(CCArray* dungeons, unsigned int i)
{
    if (!dungeons || i >= dungeons->count())
        return nullptr;
    return static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(i));
}

// A missing array counts as empty, so row arithmetic and loops need no null test of their own.
unsigned int countOf(CCArray* array)
{
    return array ? array->count() : 0;
}

// Sends a message whose body is one dungeon id. The tag carries the id of the awaited reply, not
// of the request, so the two ids go in as a pair, such as 10214 with 10215.
void sendDungeonRequest(unsigned short id, unsigned short reply, unsigned short dungeonId)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    data->WriteUINT16(dungeonId);
    data->WriteEnd();
    request->setTag(reply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

// Tries left after `used` more, never below 0.
unsigned short triesAfter(unsigned short left, unsigned int used)
{
    // Compared before subtracting: 3 left and 5 used would otherwise wrap to 65534.
    return used >= left ? 0 : (unsigned short)(left - used);
}

}  // namespace

// 0xFFFF stands for no dungeon challenged yet, so the first refresh finds no row to scroll past.
// m_type must have its final value before init, which chooses by it.
ZR_LayerDungeonList::ZR_LayerDungeonList()
    : text_title(nullptr), chapterText(nullptr), m_pTable(nullptr), m_nChapterId(0), m_pChapter(nullptr),
      m_pDungeons(nullptr), m_nRows(0), m_pFoughtDungeon(nullptr), scrollsize(nullptr), m_nLevel(0), m_nExp(0),
      m_nEnergy(0), m_nDiscovery(0), m_nNowDungeonId(0xFFFF), m_nCompareChapterId(0), m_bChapterFinished(false),
      m_bNextChapter(false), m_nStarsBefore(0), m_fPointerShift(0), m_type(kCampaignTierNormal), m_bInBattle(false)
{
}

// Unregisters the ids of both modes, including those registered per request, so that no reply is
// delivered to a destroyed window. isAlive is asked first because the client may already be gone.
ZR_LayerDungeonList::~ZR_LayerDungeonList()
{
    if (SocketClient::isAlive())
    {
        const unsigned short ids[] = {kEncounterChallengeReply, kInfoReply, kChallengeReply, kEncounterListReply,
                                      kPerfectReply, kEncounterRewardReply, kEncounterRemoved, kSweepReply};
        for (unsigned short id : ids)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(text_title);
    CC_SAFE_RELEASE(chapterText);
    CC_SAFE_RELEASE(scrollsize);
    CC_SAFE_RELEASE(m_pChapter);
    CC_SAFE_RELEASE(m_pDungeons);
    CC_SAFE_RELEASE(m_pFoughtDungeon);
}

// Retains before releasing, so passing the chapter already held cannot destroy it in between. Null
// clears the member. The two holders below keep the same order.
void ZR_LayerDungeonList::setChapterData(ZR_ChapterData* chapter)
{
    CC_SAFE_RETAIN(chapter);
    CC_SAFE_RELEASE(m_pChapter);
    m_pChapter = chapter;
}

// Holds the given array itself, not a copy, so later changes to its records show in the rows.
void ZR_LayerDungeonList::holdDungeons(CCArray* dungeons)
{
    CC_SAFE_RETAIN(dungeons);
    CC_SAFE_RELEASE(m_pDungeons);
    m_pDungeons = dungeons;
}

// Keeps the dungeon alive from request to reply, even if a refresh replaces the array in the
// meantime.
void ZR_LayerDungeonList::holdFought(ZR_DungeonData* dungeon)
{
    CC_SAFE_RETAIN(dungeon);
    CC_SAFE_RELEASE(m_pFoughtDungeon);
    m_pFoughtDungeon = dungeon;
}

CCArray* ZR_LayerDungeonList::listedDungeons() const
{
    if (m_type == kEncounterMode)
        return ZR_ExplorerManager::getInstance()->getDungeonArrayByChapterID((unsigned short)m_nChapterId);
    return zr_campaign::dungeonsOf(m_type, (unsigned short)m_nChapterId);
}

// The cast gives null for a campaign chapter or no chapter at all, and both mean no.
bool ZR_LayerDungeonList::offersGiveUp() const
{
    ZR_ExplorerData* encounter = dynamic_cast<ZR_ExplorerData*>(m_pChapter);
    return encounter && encounter->getChapterisgiveup() == 1;
}

// Table length: the dungeons plus the closing rows. A campaign chapter of 8 dungeons has 9 rows,
// the last for its reward, and keeps 1 even without an array. An encounter of 4 has 5, or 6 when
// giving up is offered, and 0 once its array is gone.
int ZR_LayerDungeonList::rowsFor(CCArray* dungeons) const
{
    if (m_type != kEncounterMode)
        return (int)countOf(dungeons) + 1;
    if (!dungeons)
        return 0;
    return (int)countOf(dungeons) + (offersGiveUp() ? 2 : 1);
}

// The chapter and m_type have to be set beforehand, since the ids, registrations and rows are
// taken from them.
bool ZR_LayerDungeonList::init()
{
    if (!CCLayer::init())
        return false;
    m_bChapterFinished = false;
    m_bNextChapter = false;
    m_nLevel = ZR_RoleData::getInstance()->getLevel();
    m_nNowDungeonId = 0xFFFF;
    // This unit has no dungeon and serves just to measure a row. Scroll offsets multiply by the
    // height, so a height of 0 is replaced below.
    if (ZR_NodeDungeonUnit* measure = ZR_NodeDungeonUnit::create(nullptr, 0))
        m_cellSize = measure->getCellSize();
    if (m_cellSize.height <= 0)
        m_cellSize = CCSize(320, 90);
    m_nChapterId = m_pChapter ? m_pChapter->getID() : 0;
    // Equal ids mean the same chapter to onResetWnd; onDowninfloNextClick makes them differ.
    m_nCompareChapterId = (unsigned short)m_nChapterId;

    SocketClient* client = SocketClient::getInstance();
    // These registrations last as long as the window, while challenge replies are registered for
    // each request and dropped once handled.
    if (m_type == kEncounterMode)
    {
        client->registerResponseObject(kEncounterRewardReply,
                                       callfuncND_selector(ZR_LayerDungeonList::onServerMsgRecv), this);
        client->registerResponseObject(kEncounterRemoved, callfuncND_selector(ZR_LayerDungeonList::onServerMsgRecv),
                                       this);
    }
    else
    {
        client->registerResponseObject(kPerfectReply, callfuncND_selector(ZR_LayerDungeonList::onServerMsgRecv),
                                       this);
        client->registerResponseObject(kSweepReply, callfuncND_selector(ZR_LayerDungeonList::onServerMsgRecv), this);
    }

    // Reading the layout binds scrollsize through onAssignCCBMemberVariable, so the table can be
    // built only after it.
    if (CCNode* root = zr_campaign::readLayout(kLayout, this))
        addChild(root);
    if (scrollsize)
    {
        holdDungeons(listedDungeons());
        m_nRows = rowsFor(m_pDungeons);
        // Called before the content size is read, so that the table takes any size set here.
        DeviceHelper::convertScollerViewSuitable(scrollsize);
        m_pTable = zr_window::makeTable(this, this, scrollsize->getContentSize(), scrollsize);
        if (m_pTable)
        {
            m_pTable->reloadData();
            // Open on the first dungeon without a star once two lead the list.
            int k = 0;
            const int n = (int)countOf(m_pDungeons);
            while (k < n && dungeonAt(m_pDungeons, k)->getBestScore() > 0)
                ++k;
            // With 9 rows of 90 points and k = 3, the offset is (3 - 9 + 2) * 90 = -360, leaving
            // four rows' height below the view. The last dungeon gives 0, the end of the list.
            if (k < n && k >= 2)
                m_pTable->setContentOffset(CCPoint(0, (k - m_nRows + 2) * m_cellSize.height), false);
        }
    }
    showChapterName(m_pChapter ? m_pChapter->getName() : "");
    m_bNextChapter = nextChapterOpen(m_type == kCampaignTierHard);
    return true;
}

// The text goes in before the fit, which has to measure the new name. A banner 200 points wide
// leaves it 200 - 2 * 8 = 184.
void ZR_LayerDungeonList::showChapterName(const char* name)
{
    zr_campaign::setText(chapterText, name);
    // A long name shrinks to its banner, the label's parent, less a margin at each end.
    if (chapterText && chapterText->getParent())
        zr_window::fitLabelWidth(chapterText, chapterText->getParent()->getContentSize().width - 2 * kBannerMargin);
}

// Returning to the stage ends the battle state, and the refresh held back by tickDirty can run.
void ZR_LayerDungeonList::onEnter()
{
    ZR_LayerWindow::onEnter();
    m_bInBattle = false;
}

void ZR_LayerDungeonList::tickDirty(float dt)
{
    // The battle scene is pushed on the next frame; the list leaves the stage then
    // and comes back when the battle is left.
    if (!m_bInBattle)
        ZR_LayerWindow::tickDirty(dt);
}

// Tests the chapter numbered one higher against the role's level and the tier's progress. With a
// needed pass of 5 and progress at 5, the loose test opens it and the strict one does not;
// progress 6 satisfies both. m_nChapterId must be current when this is called.
bool ZR_LayerDungeonList::nextChapterOpen(bool strict) const
{
    if (!m_pChapter || m_type == kEncounterMode)
        return false;
    ZR_ChapterData* next = zr_campaign::chapterOf(m_type, (unsigned short)(m_nChapterId + 1));
    if (!next || next->getNeedLevel() > (int)ZR_RoleData::getInstance()->getLevel())
        return false;
    const int furthest = zr_campaign::nowChapterOf(m_type);
    return strict ? next->getNeedPass() < furthest : next->getNeedPass() <= furthest;
}

// The fight decoder is given the figures from before the fight, so they are taken before the
// request goes out. onResetWnd also compares m_nLevel with the live level to notice a level
// gained.
void ZR_LayerDungeonList::takeSnapshot()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    m_nLevel = role->getLevel();
    m_nExp = role->getEXP();
    m_nEnergy = role->getEnergy();
    m_nDiscovery = role->getDiscoveryTimes();
}

// The base window gets the first chance at each name. The destructor releases the three members
// bound here, so each bound node has to carry a reference for it.
bool ZR_LayerDungeonList::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                    CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    return zr_campaign::bind(pMemberVariableName, "text_title", pNode, text_title)
        || zr_campaign::bind(pMemberVariableName, "chapterText", pNode, chapterText)
        || zr_campaign::bind(pMemberVariableName, "scrollsize", pNode, scrollsize);
}

SEL_MenuHandler ZR_LayerDungeonList::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget == this && strcmp(pSelectorName, "downinfoClose") == 0)
        return menu_selector(ZR_LayerDungeonList::onDowninfoCloseClick);
    if (pTarget == this && strcmp(pSelectorName, "downinfoNext") == 0)
        return menu_selector(ZR_LayerDungeonList::onDowninfloNextClick);
    return nullptr;
}

// Serves the same two names when the layout's buttons are controls instead of menu items; both
// kinds end in the same click handlers.
SEL_CCControlHandler ZR_LayerDungeonList::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget == this && strcmp(pSelectorName, "downinfoClose") == 0)
        return cccontrol_selector(ZR_LayerDungeonList::onDowninfoCloseControl);
    if (pTarget == this && strcmp(pSelectorName, "downinfoNext") == 0)
        return cccontrol_selector(ZR_LayerDungeonList::onDowninfloNextControl);
    return nullptr;
}

void ZR_LayerDungeonList::onDowninfoCloseControl(CCObject* sender, unsigned int)
{
    onDowninfoCloseClick(sender);
}

void ZR_LayerDungeonList::onDowninfloNextControl(CCObject* sender, unsigned int)
{
    onDowninfloNextClick(sender);
}

// ---- table -------------------------------------------------------------

void ZR_LayerDungeonList::tableCellTouched(CCTableView*, CCTableViewCell*) {}
void ZR_LayerDungeonList::scrollViewDidScroll(CCScrollView*) {}
void ZR_LayerDungeonList::scrollViewDidZoom(CCScrollView*) {}

CCSize ZR_LayerDungeonList::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerDungeonList::numberOfCellsInTableView(CCTableView*)
{
    return m_nRows > 0 ? (unsigned int)m_nRows : 0;
}

// Builds the row anew on each call, so updateCellAtIndex is enough to show changed stars or tries.
CCTableViewCell* ZR_LayerDungeonList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell)
    {
        // A recycled cell still carries the row of its former index.
        cell->removeAllChildrenWithCleanup(true);
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    const CCPoint place(scrollsize ? scrollsize->getContentSize().width / 2 : m_cellSize.width / 2,
                        m_cellSize.height / 2);
    if (m_type == kEncounterMode)
    {
        encounterCell(cell, idx, place);
        return cell;
    }
    // With 9 rows, indexes 0 to 7 are dungeons and 8 is the reward row.
    if ((int)idx < m_nRows - 1)
    {
        ZR_DungeonData* dungeon = dungeonAt(m_pDungeons, idx);
        if (!dungeon)
            return cell;
        // Progress names the first dungeon not yet won, hence the strict comparison: a dungeon
        // that needs 12 opens at progress 13, not at 12.
        dungeon->setIsCanTouch(dungeon->getActiveNeedPass() < zr_campaign::nowDungeonOf(m_type));
        if (ZR_NodeDungeonUnit* row = ZR_NodeDungeonUnit::create(dungeon, m_type))
        {
            row->setPosition(place);
            row->setTag(kDungeonRowTag);
            cell->addChild(row);
        }
    }
    else if (m_pChapter)
    {
        if (ZR_NodeReword* row = ZR_NodeReword::create(m_pChapter, m_type))
        {
            row->setPosition(place);
            row->setTag(kRewardRowTag);
            cell->addChild(row);
        }
    }
    return cell;
}

// Places the dungeons first, then the closing rows. With 4 dungeons and giving up offered, index 4
// is the reward and 5 the give-up row; otherwise index 4 is the single closing row. An index that
// fits no case leaves the cell empty.
void ZR_LayerDungeonList::encounterCell(CCTableViewCell* cell, unsigned int idx, const CCPoint& place)
{
    const bool giveUp = offersGiveUp();
    const unsigned int count = countOf(m_pDungeons);
    CCNode* row = nullptr;
    if (idx < count)
    {
        ZR_DungeonData* dungeon = dungeonAt(m_pDungeons, idx);
        ZR_DungeonData* before = idx > 0 ? dungeonAt(m_pDungeons, idx - 1) : nullptr;
        // Encounters open in list order, whatever the campaign progress: the first is free, a
        // later one needs a win in the one before.
        dungeon->setIsCanTouch(idx == 0 || (before && before->getBestScore() != 0));
        ZR_NodeDungeonUnit* unit = ZR_NodeDungeonUnit::create(dungeon, m_type);
        if (unit && dungeon->getBestScore() != 0)
            unit->setPass();
        row = unit;
    }
    else if (m_pChapter && (int)idx == m_nRows - 2 && giveUp)
    {
        row = ZR_NodeReword::create(m_pChapter, kEncounterMode);
    }
    else if (m_pChapter && (int)idx == m_nRows - 1)
    {
        row = giveUp ? ZR_NodeReword::createGiveUp(m_pChapter)
                     : ZR_NodeReword::create(m_pChapter, kEncounterEndRewardMode);
    }
    if (row)
    {
        row->setPosition(place);
        row->setTag(kDungeonRowTag);
        cell->addChild(row);
    }
}

// ---- refresh and prompts -------------------------------------------------

void ZR_LayerDungeonList::scrollTo(int n, bool)
{
    // Slides the table over half a second to bring row n into view; it relies on m_nRows already
    // being up to date.
    if (!m_pTable || !scrollsize)
        return;
    CCNode* container = m_pTable->getContainer();
    if (!container)
        return;
    // Row 0 means the top of the list: 9 rows of 90 in a 400-point view give 400 - 810 = -410.
    if (n == 0)
    {
        container->stopAllActions();
        container->runAction(
            CCMoveTo::create(0.5f, CCPoint(0, scrollsize->getContentSize().height - m_nRows * m_cellSize.height)));
        return;
    }
    // Same formula as the opening offset in init, so n = 4 of 9 rows of 90 gives -270.
    const CCPoint target(0, (n - m_nRows + 2) * m_cellSize.height);
    // A list that already stands at the target or further toward its end is not pulled back.
    if (target.y > container->getPositionY())
    {
        container->stopAllActions();
        container->runAction(CCMoveTo::create(0.5f, target));
    }
    if (m_type == kCampaignTierNormal)
    {
        // A move started just above has not stepped yet, so the old position is read and the
        // difference is the whole distance: from -450 to -270 it is 180.
        m_fPointerShift = target.y - container->getPositionY();
        // Run as an action, so onMoveOver is called from a later action step and not in the middle
        // of the refresh.
        runAction(CCSequence::create(CCDelayTime::create(0),
                                     CCCallFunc::create(this, callfunc_selector(ZR_LayerDungeonList::onMoveOver)),
                                     nullptr));
    }
}

// Shifts the tagged node by the list's distance in one jump; without such a node nothing happens.
void ZR_LayerDungeonList::onMoveOver()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCNode* moved = scene ? scene->getChildByTag(kMovedNodeTag) : nullptr;
    if (moved)
        moved->setPositionY(moved->getPositionY() + m_fPointerShift);
}

// Rebuilds the list from the current records, then opens the prompts. The chapter id, array and
// row count are renewed before the table is touched, because its callbacks read them.
void ZR_LayerDungeonList::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    m_fPointerShift = 0;
    if (m_type == kEncounterMode)
    {
        // The held rows are redrawn; a removed encounter has none left.
        if (m_pTable)
            for (int i = 0; i < m_nRows; ++i)
                m_pTable->updateCellAtIndex((unsigned int)i);
    }
    else if (m_pChapter)
    {
        // Has to be read before m_nChapterId is renewed: after a move from chapter 4 to 5 the
        // members still hold 4 and 5 here.
        const bool changed = m_nCompareChapterId != m_nChapterId;
        m_bNextChapter = false;
        m_nChapterId = m_pChapter->getID();
        holdDungeons(listedDungeons());
        m_nRows = rowsFor(m_pDungeons);
        showChapterName(m_pChapter->getName());
        m_bNextChapter = nextChapterOpen(false);

        const int count = (int)countOf(m_pDungeons);
        int n = 0;
        bool wanted = false;
        if (!changed)
        {
            // Same chapter: finds the dungeon last challenged and steps to the one after it. After
            // the third of 8, n is 3, and it is scrolled to if it has no star yet. After the last
            // dungeon there is nothing to scroll to.
            while (n < count && dungeonAt(m_pDungeons, n)->getID() != m_nNowDungeonId)
                ++n;
            if (n < count)
            {
                ++n;
                wanted = n < count && dungeonAt(m_pDungeons, n)->getBestScore() == 0;
            }
        }
        else
        {
            // New chapter: goes to the first dungeon without a star, if there is one.
            while (n < count && dungeonAt(m_pDungeons, n)->getBestScore() > 0)
                ++n;
            wanted = n < count;
        }
        if (m_pTable)
        {
            if (changed)
                m_pTable->reloadData();
            if (wanted && count >= 5)
                scrollTo(n, changed);
            // Without a reload, this is what brings new stars and tries into the rows.
            for (int i = 0; i < m_nRows; ++i)
                m_pTable->updateCellAtIndex((unsigned int)i);
        }
        // Marks the change as dealt with, so the next refresh takes the same-chapter branch.
        m_nCompareChapterId = (unsigned short)m_nChapterId;
    }
    // Must come before the prompts, which it would otherwise remove.
    ZR_Message::removeALLMessage();
    const int level = ZR_RoleData::getInstance()->getLevel();
    // After a level change the new-function tip gets the first turn and receives goMessageBox as
    // its callback; when it returns false the prompts open at once. m_nLevel is updated first, so
    // the next refresh does not ask again.
    if (level == m_nLevel)
    {
        goMessageBox(nullptr);
    }
    else
    {
        m_nLevel = level;
        if (!ZR_LayerNewFuncTip::getIsGoNewTip(this, callfuncO_selector(ZR_LayerDungeonList::goMessageBox)))
            goMessageBox(nullptr);
    }
}

// First prompt: offers an unclaimed perfect-pass reward. Declining leads to showNextChapter, as
// does the popup after a claim, and with nothing to offer it is called directly.
void ZR_LayerDungeonList::goMessageBox(CCObject*)
{
    bool offer = false;
    if (m_type == kEncounterMode)
    {
        // Looked up afresh, as the encounter may have gone since; null then clears m_pChapter, a
        // case showNextChapter handles.
        setChapterData(ZR_ExplorerManager::getInstance()->getExplorerDataByID((unsigned short)m_nChapterId));
        offer = m_pChapter && m_pChapter->getIsPerfectPass();
    }
    else
    {
        offer = m_pChapter && m_pChapter->getType() == m_type && m_pChapter->getIsPerfectPass()
            && !m_pChapter->getPerfectRewarded();
    }
    if (offer)
    {
        ZR_Message::sharedZR_Message()->showMessage(
            "完美通关", "恭喜主公！本战役的所有关卡均以完美告破，您可以领取本战役的完美通关的奖励了。", "领取",
            "稍后", this, menu_selector(ZR_LayerDungeonList::getReward),
            menu_selector(ZR_LayerDungeonList::showNextChapter));
        return;
    }
    showNextChapter(nullptr);
}

void ZR_LayerDungeonList::showNextChapter(CCObject*)
{
    // Reached when an encounter is gone or its reward has been claimed. The label still holds the
    // name, and confirming closes the window.
    if (!m_pChapter)
    {
        const std::string name = chapterText ? chapterText->getString() : "";
        const std::string text = "主公你已经成功通关了\"" + name + "\".";
        ZR_Message::sharedZR_Message()->showMessage("战报", text.c_str(), "确定", this,
                                                    menu_selector(ZR_LayerDungeonList::onDowninfoCloseClick));
        return;
    }
    if (m_pChapter->getType() != m_type || m_type == kEncounterMode)
        return;
    // Announces a chapter after the first win of its last dungeon. A replay also sets
    // m_bChapterFinished, but then m_nStarsBefore is at least 1.
    if (!m_bChapterFinished || m_nStarsBefore >= 1)
        return;
    const std::string name = chapterText ? chapterText->getString() : m_pChapter->getName();
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    if (m_bNextChapter)
    {
        const std::string text = "主公你已经成功通关了\"" + name + "\".\n可以开始下一章节";
        dialogs->showMessage("战报", text.c_str(), "前往下一章节", "继续本章节", this,
                             menu_selector(ZR_LayerDungeonList::onDowninfloNextClick), nullptr);
    }
    else
    {
        const std::string text = "主公你已经成功通关了\"" + name + "\".";
        dialogs->showMessage("战报", text.c_str(), "确定");
    }
    // Cleared so that the next refresh does not repeat the message.
    m_bChapterFinished = false;
}

// Asks for the chapter that follows in table order, not by id. The window keeps showing the old
// one until reply 10204 arrives.
void ZR_LayerDungeonList::onDowninfloNextClick(CCObject*)
{
    ZR_Message::removeALLMessage();
    CCArray* chapters = zr_campaign::chaptersOf(m_type);
    ZR_ChapterData* next = nullptr;
    if (chapters && m_pChapter)
    {
        // The separate test matters: CC_INVALID_INDEX is the largest unsigned value, so adding 1
        // would wrap to 0 and pick the first chapter.
        const unsigned int at = chapters->indexOfObject(m_pChapter);
        if (at != CC_INVALID_INDEX && at + 1 < chapters->count())
            next = static_cast<ZR_ChapterData*>(chapters->objectAtIndex(at + 1));
    }
    if (!next)
    {
        ZR_Message::sharedZR_Message()->showMessage("下一张节", "没有下个章节了", "确定");
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    // The reply handler finds the awaited chapter by this id, and its difference from m_nChapterId
    // makes onResetWnd reload.
    m_nCompareChapterId = next->getID();
    // Registered before sending, so the reply finds its handler.
    SocketClient::getInstance()->registerResponseObject(kInfoReply,
                                                        callfuncND_selector(ZR_LayerDungeonList::onServerMsgRecv), this);
    ZR_ChapterManager::getInstance()->cs_battle_info(next->getID(), m_type);
}

void ZR_LayerDungeonList::onDowninfoCloseClick(CCObject*)
{
    // Searched before the pop, since afterwards this window may have no parent to start from.
    ZR_LayerMainCampaign* container = zr_campaign::findAncestor<ZR_LayerMainCampaign>(getParent());
    if (!container)
        return;
    // Popping may drop the last reference to this window.
    retain();
    popLayer(false);
    container->onResetWnd();
    release();
}

// Just sends the claim; marking the reward as taken and showing it wait for reply 10209 or 10521.
void ZR_LayerDungeonList::getReward(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage("", 30.0f);
    // Every campaign tier claims its chapter's reward; only the encounter list claims the encounter's.
    if (m_type == kEncounterMode)
        ZR_ExplorerManager::getInstance()->cs_explore_encounter_pass_reward((unsigned short)m_nChapterId);
    else
        ZR_ChapterManager::getInstance()->cs_battle_perfect_reward((unsigned short)m_nChapterId);
}

// Unlike the close button, this pops the window even without a campaign container, and lets the
// caller choose between an immediate refresh and a deferred one.
void ZR_LayerDungeonList::closeToCampaign(bool refresh)
{
    ZR_LayerMainCampaign* container = zr_campaign::findAncestor<ZR_LayerMainCampaign>(getParent());
    retain();
    popLayer(false);
    if (container)
    {
        if (refresh)
            container->onResetWnd();
        else
            container->dirty();
    }
    release();
}

// ---- challenge and sweep -------------------------------------------------

void ZR_LayerDungeonList::onGoBattle(ZR_DungeonData* dungeon)
{
    // Starts a fight: stores what the reply handler will need, registers for the reply, then
    // sends.
    if (!dungeon || !m_pChapter)
        return;
    takeSnapshot();
    if (m_type == kEncounterMode)
    {
        if (dungeon->getBestScore() != 0)
        {
            ZR_Message::sharedZR_Message()->showMessage("此关卡已经通过，不能重复挑战.");
            return;
        }
        holdFought(dungeon);
        // The dungeon's own score is 0 at this point; the fixed 1 goes to the fight decoder with
        // the reply.
        m_nStarsBefore = 1;
        ZR_Message::sharedZR_Message()->showMessage("", 20.0f);
        SocketClient::getInstance()->registerResponseObject(
            kEncounterChallengeReply, callfuncND_selector(ZR_LayerDungeonList::onServerMsgRecv), this);
        m_nNowDungeonId = dungeon->getID();
        sendDungeonRequest(kEncounterChallenge, kEncounterChallengeReply, dungeon->getID());
        return;
    }
    if (m_type == kCampaignTierNormal && m_pChapter->getType() != kCampaignTierNormal)
        return;
    holdFought(dungeon);
    // Kept apart because sc_battle_challenge raises the dungeon's score before showNextChapter
    // asks whether this was a first win.
    m_nStarsBefore = dungeon->getBestScore();
    ZR_Message::sharedZR_Message()->showMessage("", 20.0f);
    SocketClient::getInstance()->registerResponseObject(kChallengeReply,
                                                        callfuncND_selector(ZR_LayerDungeonList::onServerMsgRecv), this);
    // The reply handler compares this id with the tier's progress and with the chapter's last
    // dungeon.
    m_nNowDungeonId = dungeon->getID();
    sendDungeonRequest(challengeRequest(), kChallengeReply, dungeon->getID());
}

// Registers nothing, as init did so for campaign lists. m_nNowDungeonId is left alone, so a
// refresh after a sweep still goes by the last challenge.
void ZR_LayerDungeonList::onSweepGo(ZR_DungeonData* dungeon)
{
    if (!dungeon)
        return;
    takeSnapshot();
    holdFought(dungeon);
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    sendDungeonRequest(kSweepRequest, kSweepReply, dungeon->getID());
}

// Decodes the fight and applies it. A levelBefore of 0 or more is a win, which moves the progress,
// counts the daily mission, uses up a try and may complete the perfect pass; a loss does none of
// these.
void ZR_LayerDungeonList::sc_battle_challenge(SerBuffer* buffer)
{
    if (m_type == kCampaignTierNormal)
    {
        ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
        if (tutorial->getIsOpen())
            tutorial->triggerComplete(false);
    }
    ZR_Message::removeALLMessage();
    m_bChapterFinished = false;

    ZR_DungeonData* dungeon = m_pFoughtDungeon;
    // The extra reference keeps the chapter alive to the end, even if m_pChapter is replaced on
    // the way.
    ZR_ChapterData* held = m_pChapter;
    CC_SAFE_RETAIN(held);
    if (dungeon)
    {
        ZR_NetStructFight decoder(m_nLevel, (long long)m_nExp, dungeon->getBossList(), m_nEnergy, m_nDiscovery,
                                  m_nStarsBefore, dungeon->getDungeonLevel());
        p_reward* reward = decoder.sc_battle_challenge(buffer);
        if (reward)
        {
            m_bInBattle = true;
            // The best score only rises: 1 star on a dungeon with 3 leaves 3.
            if (reward->score > dungeon->getBestScore())
                dungeon->setBestScore(reward->score);
            if (reward->levelBefore >= 0)
            {
                // A win counts toward progress at or beyond it: at progress 14, winning 14 gives
                // 15, while replaying 9 changes nothing.
                if (zr_campaign::nowDungeonOf(m_type) <= m_nNowDungeonId)
                    zr_campaign::setNowDungeonOf(m_type, (unsigned short)(m_nNowDungeonId + 1));
                const unsigned int count = countOf(m_pDungeons);
                ZR_DungeonData* last = count ? dungeonAt(m_pDungeons, count - 1) : nullptr;
                if (m_pChapter && last && last->getID() == m_nNowDungeonId)
                {
                    // Finishing chapter 4 at progress 4 gives it pass state 1, moves progress to 5
                    // and gives chapter 5 state 2 if it exists. A replay skips this but still sets
                    // m_bChapterFinished.
                    if (zr_campaign::nowChapterOf(m_type) <= m_pChapter->getID())
                    {
                        m_pChapter->setIsPassed(1);
                        zr_campaign::setNowChapterOf(m_type, (unsigned short)(m_pChapter->getID() + 1));
                        if (ZR_ChapterData* next = zr_campaign::chapterOf(m_type, m_pChapter->getID() + 1))
                            next->setIsPassed(2);
                    }
                    m_bChapterFinished = true;
                }
                ZR_TaskManager::getInstance()->addTime(kTaskCampaignFight);
                dungeon->setLeftTime(triesAfter(dungeon->getLeftTime(), 1));
                // Runs after the new score is stored, so this fight counts. Two dungeons at 3
                // stars and one at 2 are not perfect; once reached, the state is not recomputed.
                if (m_pChapter && !m_pChapter->getIsPerfectPass())
                {
                    bool perfect = true;
                    for (unsigned int i = 0; i < count; ++i)
                        perfect = perfect && dungeonAt(m_pDungeons, i)->getBestScore() >= 3;
                    m_pChapter->setIsPerfectPass(perfect);
                    m_pChapter->setIsNicePass(perfect);
                }
                m_nCompareChapterId = (unsigned short)m_nChapterId;
                // The refresh waits behind m_bInBattle until onEnter, so the prompts appear after
                // the battle.
                dirty();
            }
        }
    }
    CC_SAFE_RELEASE(held);
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kChallengeReply, this);
}

// Encounter version of the above: it touches no tier progress or tries, and a win is stored as a
// score of 1.
void ZR_LayerDungeonList::sc_explore_challenge_encounter(SerBuffer* buffer)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kEncounterChallengeReply, this);
    ZR_Message::removeALLMessage();
    m_bChapterFinished = false;

    ZR_DungeonData* dungeon = m_pFoughtDungeon;
    if (!dungeon)
        return;
    ZR_NetStructFight decoder(m_nLevel, (long long)m_nExp, dungeon->getBossList(), m_nEnergy, m_nDiscovery,
                              m_nStarsBefore, dungeon->getDungeonLevel());
    p_reward* reward = decoder.sc_explore_challenge_encounter(buffer);
    // Read from the same buffer after the fight, so the two calls cannot be swapped.
    const signed char state = (signed char)ZR_NetStructFight::sc_explore_challenge_state(buffer);
    if (!reward)
        return;
    m_bInBattle = true;
    const bool won = reward->levelBefore >= 0;
    dungeon->setBestScore(won ? 1 : 0);
    // The list is typed by the base record; the state belongs to the exploration kind.
    if (ZR_ExpDungeonData* own = dynamic_cast<ZR_ExpDungeonData*>(dungeon))
        own->setState(state);
    // Looked up again because the encounter may no longer be listed after the fight; in that case
    // the window closes to the campaign below.
    ZR_ExplorerData* encounter = ZR_ExplorerManager::getInstance()->getExplorerDataByID((unsigned short)m_nChapterId);
    setChapterData(encounter);
    if (encounter && encounter->getType() == kEncounterMode)
    {
        const unsigned int count = countOf(m_pDungeons);
        ZR_DungeonData* last = count ? dungeonAt(m_pDungeons, count - 1) : nullptr;
        // Rows open in list order, so winning the last dungeon stands for the whole encounter.
        const bool finished = won && last && last->getID() == dungeon->getID();
        if (finished)
            m_bChapterFinished = true;
        encounter->setIsPerfectPass(finished);
        encounter->setIsNicePass(finished);
        dirty();
        return;
    }
    closeToCampaign(false);
}

void ZR_LayerDungeonList::sc_explore_encounter_remove(SerBuffer* buffer)
{
    unsigned short id = 0;
    if (!buffer || !buffer->ReadUINT16(&id))
        return;
    if (id == (unsigned short)m_nChapterId)
    {
        // The manager has dropped the records; the rows go with them.
        m_nRows = 0;
        // Array and row count are emptied before the reload, whose callbacks read both.
        holdDungeons(nullptr);
        if (m_pTable)
            m_pTable->reloadData();
    }
    ZR_ExplorerData* tmpl = ZR_ExplorerManager::getInstance()->getExplorerInAllDataByID(id);
    ZR_LayerMainCampaign* container = zr_campaign::findAncestor<ZR_LayerMainCampaign>(getParent());
    // With the reward already claimed the window stays, as the reward popup still calls back to
    // showNextChapter here.
    if (tmpl && container && tmpl->getCloseTime() > 0 && !tmpl->getPerfectRewarded())
        closeToCampaign(true);
}

// Acts on result 1 alone. Amounts of 0 get no entry in the popup.
void ZR_LayerDungeonList::sc_explore_encounter_pass_reward(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer || !buffer->ReadUINT8(&result) || result != 1)
        return;
    ZR_ExplorerData* tmpl = ZR_ExplorerManager::getInstance()->getExplorerInAllDataByID((unsigned short)m_nChapterId);
    if (!tmpl)
        return;
    CCArray* rewards = CCArray::create();
    if (tmpl->getCoin() > 0)
        rewards->addObject(RewardTempleteValue::create(1, 21100, (unsigned int)tmpl->getCoin()));
    if (tmpl->getGoldBonus() > 0)
        rewards->addObject(RewardTempleteValue::create(1, 21101, (unsigned int)tmpl->getGoldBonus()));
    if (tmpl->getReputation() > 0)
        rewards->addObject(RewardTempleteValue::create(1, 21102, (unsigned int)tmpl->getReputation()));
    tmpl->setPerfectRewarded(true);
    // With no chapter held, the popup's callback takes the first branch of showNextChapter, which
    // ends in closing the window.
    setChapterData(nullptr);
    if (ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards))
    {
        popup->setCallBack(this, callfuncO_selector(ZR_LayerDungeonList::showNextChapter));
        pushLayer(popup, false);
        popup->setZOrder(kRewardPopupZOrder);
    }
}

// Reads one fight of a sweep. The list pointers are nulled first, so they hold no stray address if
// reading stops early.
bool ZR_LayerDungeonList::onSetReward(p_reward* record, SerBuffer* buffer)
{
    if (!record)
        return false;
    record->gerExpList = nullptr;
    record->dropList = nullptr;
    return ZR_NetStructFight::sc_sweep_reward(buffer, record);
}

// Result 1 carries the fights, 2 to 7 are refusals with a notice each, and other values are
// ignored. True means the result window was made.
bool ZR_LayerDungeonList::sc_battle_dungeon_raids(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer || !buffer->ReadUINT8(&result))
        return false;
    const char* notice = nullptr;
    switch (result)
    {
    case 1:
    {
        // Not used, but it has to be read to reach the count behind it.
        unsigned char unused = 0;
        unsigned short count = 0;
        if (!buffer->ReadUINT8(&unused) || !buffer->ReadUINT16(&count))
        {
            CCLog("zr_log_campaign: sweep reply cut short");
            return false;
        }
        // Read fight by fight; a fight cut short ends the list (it is dropped whole).
        std::vector<p_reward> read;
        for (unsigned int i = 0; i < count; ++i)
        {
            p_reward record;
            memset(&record, 0, sizeof(record));
            if (!onSetReward(&record, buffer))
            {
                CCLog("zr_log_campaign: sweep reply holds %u of %u fights", i, (unsigned int)count);
                break;
            }
            read.push_back(record);
            ZR_TaskManager::getInstance()->addTime(kTaskCampaignFight);
        }
        // Counts the fights read, not those announced: if the seventh of 10 is cut short, 6 tries
        // are taken off and 6 records shown.
        const unsigned short done = (unsigned short)read.size();
        // Stays null when no fight was read; the window is then created with a count of 0.
        p_reward* records = nullptr;
        if (done > 0)
        {
            // The copy is shallow: block and vector share the lists inside each record, so these
            // must be freed through one of them only.
            records = (p_reward*)malloc(sizeof(p_reward) * done);
            if (records)
            {
                memcpy(records, &read[0], sizeof(p_reward) * done);
            }
            else
            {
                // Without the block the lists still have to be freed. Vector elements are not
                // separate malloc blocks, so each record is copied into one for freeReward.
                for (size_t i = 0; i < read.size(); ++i)
                {
                    p_reward* r = (p_reward*)malloc(sizeof(p_reward));
                    if (r)
                    {
                        *r = read[i];
                        ZR_NetStructFight::freeReward(r);
                    }
                }
                return false;
            }
        }
        if (m_pFoughtDungeon)
            m_pFoughtDungeon->setLeftTime(triesAfter(m_pFoughtDungeon->getLeftTime(), done));
        ZR_LayerSweep* window = ZR_LayerSweep::create(records, done);
        if (!window)
            return false;
        // The reduced tries reach the rows when the sweep window calls back and marks this list
        // dirty.
        window->setCallBack(this, callfunc_selector(ZR_LayerWindow::dirty));
        if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene())
            scene->addChild(window, kSweepZOrder);
        return true;
    }
    case 2: notice = "体力不足"; break;
    case 3: notice = "扫荡次数不足"; break;
    case 4: notice = "该关卡没完成3星通过"; break;
    case 5: notice = "该关卡未解锁"; break;
    case 6: notice = "等级不足"; break;
    case 7: notice = "vip等级不足"; break;
    default: return false;
    }
    ZR_Message::sharedZR_Message()->showMessage(notice);
    return false;
}

// Campaign counterpart of the encounter reward: acts on result 1 and lists the three amounts
// without testing for 0.
void ZR_LayerDungeonList::sc_battle_perfect_reward(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer || !buffer->ReadUINT8(&result) || result != 1)
        return;
    ZR_ChapterData* chapter = zr_campaign::chapterOf(m_type, (unsigned short)m_nChapterId);
    if (!chapter)
        return;
    CCArray* rewards = CCArray::create();
    rewards->addObject(RewardTempleteValue::create(1, 21100, (unsigned int)chapter->getCoin()));
    rewards->addObject(RewardTempleteValue::create(1, 21101, (unsigned int)chapter->getGoldBonus()));
    rewards->addObject(RewardTempleteValue::create(1, 21102, (unsigned int)chapter->getReputation()));
    if (ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards))
    {
        popup->setCallBack(this, callfuncO_selector(ZR_LayerDungeonList::showNextChapter));
        pushLayer(popup, false);
    }
    // Stops goMessageBox from offering the reward again; the last row, index 8 of 9, is then
    // redrawn to match.
    chapter->setPerfectRewarded(true);
    if (m_pTable && m_nRows > 0)
        m_pTable->updateCellAtIndex((unsigned int)(m_nRows - 1));
}

// Entry point for the replies this window registers. zr_replyBody supplies the id and the buffer
// that the handlers read on from; null drops the message.
void ZR_LayerDungeonList::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kInfoReply:
        // The switch to the chapter requested by onDowninfloNextClick happens here; an unknown id
        // keeps the old one. The rows follow with the refresh.
        if (ZR_ChapterData* chapter = zr_campaign::chapterOf(m_type, m_nCompareChapterId))
            setChapterData(chapter);
        dirty();
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kInfoReply, this);
        break;
    case kChallengeReply: sc_battle_challenge(buffer); break;
    case kPerfectReply: sc_battle_perfect_reward(buffer); break;
    case kSweepReply: sc_battle_dungeon_raids(buffer); break;
    case kEncounterChallengeReply: sc_explore_challenge_encounter(buffer); break;
    case kEncounterRemoved: sc_explore_encounter_remove(buffer); break;
    case kEncounterRewardReply: sc_explore_encounter_pass_reward(buffer); break;
    case kEncounterListReply:
        dirty();
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kEncounterListReply, this);
        break;
    default: break;
    }
}
