/*
 * Shows one round's fights a page at a time and lets the player change round, page or filter. Data
 * enters through reSetData, which stores the page, marks the round's tab, collects the role's own
 * fights and ends in showAll, which picks the list the table reads. Tabs and pulls only send a
 * request; the rows change when reSetData is called again. Switching between all and own fights
 * works on the loaded page alone. The count given to setArrayCount decides whether a next page
 * exists, so it must be set before reSetData.
 */
#include "ZR_LayerKingReport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <algorithm>
#include <cstring>

#include "GUI/CCControlExtension/CCControlButtonWithFX.h"
#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Contest/ZR_KingFightUnit.h"
#include "Game/Contest/ZR_LayerKing.h"
#include "Game/Contest/ZR_LayerRpUnit.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_king_rp.ccbi";
const int kPage = 64;
// The highest start that can be asked for: nextPageStart compares with 512 - 64 = 448, so a page
// at 448 may still lead to 512.
const int kLastPageStart = 512;
const float kWaitSeconds = 60;

CCSpriteFrame* frameOf(CCNode* image)
{
    // displayFrame hands back an autoreleased frame, so a caller that keeps it must retain it. A
    // null image or one that is no sprite gives null.
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    return sprite ? sprite->displayFrame() : nullptr;
}

void setFrame(CCMenuItemImage* item, CCSpriteFrame* frame)
{
    if (!item || !frame)
        return;
    // A tab is marked by changing its normal image; its selected image is left as it is.
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(item->getNormalImage()))
        sprite->setDisplayFrame(frame);
}

}  // namespace

ZR_LayerKingReport* ZR_LayerKingReport::create()
{
    ZR_LayerKingReport* popup = new ZR_LayerKingReport();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerKingReport::ZR_LayerKingReport()
    : m_pChapterTitle(nullptr)
    , m_pNodeSize(nullptr)
    , m_pStarItem0(nullptr)
    , m_pStarItem1(nullptr)
    , m_pStarItem2(nullptr)
    , m_pSelf(nullptr)
    , m_pAll(nullptr)
    , m_pLines(nullptr)
    , m_nRows(0)
    , m_pTable(nullptr)
    , m_pNormalFrame(nullptr)
    , m_pSelectedFrame(nullptr)
    , m_nSelected(-1)
    , m_pOwnFights(new CCArray())
    , m_type(0)
    , m_bOwnOnly(false)
    , m_start(0)
    , m_nArrayCount(0)
    , m_pOwner(nullptr)
{
}

ZR_LayerKingReport::~ZR_LayerKingReport()
{
    // However the window goes, the contest screen stops holding it.
    if (m_pOwner)
    {
        // Only an owner that still holds this very window is told; setOwner's reference keeps the
        // owner valid until the release below.
        if (m_pOwner->getReport() == this)
            m_pOwner->removeReport();
        m_pOwner->release();
    }
    CC_SAFE_RELEASE(m_pChapterTitle);
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(m_pStarItem0);
    CC_SAFE_RELEASE(m_pStarItem1);
    CC_SAFE_RELEASE(m_pStarItem2);
    CC_SAFE_RELEASE(m_pSelf);
    CC_SAFE_RELEASE(m_pAll);
    CC_SAFE_RELEASE(m_pLines);
    CC_SAFE_RELEASE(m_pNormalFrame);
    CC_SAFE_RELEASE(m_pSelectedFrame);
    // Created in the constructor and never replaced, so it needs no null test.
    m_pOwnFights->release();
}

void ZR_LayerKingReport::setOwner(ZR_LayerKing* owner)
{
    // The new owner is retained first, so setting the same one twice does not destroy it.
    CC_SAFE_RETAIN(owner);
    CC_SAFE_RELEASE(m_pOwner);
    m_pOwner = owner;
}

bool ZR_LayerKingReport::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    m_nRows = 0;
    // A row without data is built just to be measured. The table asks for the cell size as soon as
    // it is created, so this comes first.
    if (ZR_LayerRpUnit* measure = ZR_LayerRpUnit::create(nullptr))
        m_cellSize = measure->getUnitSize();
    if (m_pNodeSize)
    {
        m_pTable = CCTableView::create(this, m_pNodeSize->getContentSize());
        if (m_pTable)
        {
            // Touches go on to the rows' replay buttons.
            m_pTable->setSwaller(false);
            m_pTable->setDirection(kCCScrollViewDirectionVertical);
            m_pTable->setDelegate(this);
            // Entry 0 lies at the bottom and later entries above it, so a page begins at offset 0.
            m_pTable->setVerticalFillOrder(kCCTableViewFillBottomUp);
            m_pNodeSize->addChild(m_pTable);
        }
    }
    if (m_pStarItem0)
    {
        // Both frames come from the first tab and serve all three. They are read before any tab is
        // marked, because setFrame overwrites the normal image.
        m_pNormalFrame = frameOf(m_pStarItem0->getNormalImage());
        m_pSelectedFrame = frameOf(m_pStarItem0->getSelectedImage());
        CC_SAFE_RETAIN(m_pNormalFrame);
        CC_SAFE_RETAIN(m_pSelectedFrame);
    }
    return true;
}

CCMenuItemImage* ZR_LayerKingReport::getTab(int i) const
{
    switch (i)
    {
    case 0: return m_pStarItem0;
    case 1: return m_pStarItem1;
    case 2: return m_pStarItem2;
    default: return nullptr;
    }
}

void ZR_LayerKingReport::showAll(bool all)
{
    // Only the button that leads to the other list is visible.
    if (m_pSelf)
        m_pSelf->setVisible(all);
    if (m_pAll)
        m_pAll->setVisible(!all);
    m_bOwnOnly = !all;
    // The flag and the count must match before the reload, since the table's callbacks read both.
    m_nRows = all ? (m_pLines ? m_pLines->count() : 0) : m_pOwnFights->count();
    if (m_pTable)
    {
        m_pTable->reloadData();
        // Returns to the page's first entries. It also triggers scrollViewDidScroll, where a page
        // shorter than the view can pass the next-page test at y = 0; a fight count below 64 then
        // stops the request.
        m_pTable->setContentOffset(CCPoint(0, 0), false);
    }
}

void ZR_LayerKingReport::reSetData(CCArray* lines, unsigned char type, int round, unsigned short start)
{
    m_type = type;
    // Retaining first keeps the array alive when the page already shown is passed again.
    CC_SAFE_RETAIN(lines);
    CC_SAFE_RELEASE(m_pLines);
    m_pLines = lines;
    m_start = start;

    ZR_KingDataManager* king = ZR_KingDataManager::getInstance();
    if (m_pChapterTitle)
        m_pChapterTitle->setString(
            ZR_Format::fill("第%d届 战报", {(long long)king->getLastPeriodId() + (type == 2 ? 1 : 0)}).c_str());

    // The old tab is restored before the new one is marked, so loading the same round again leaves
    // its tab marked.
    if (m_nSelected >= 0)
        setFrame(getTab(m_nSelected), m_pNormalFrame);
    // A round outside the three tabs highlights none.
    m_nSelected = (round >= 1 && round <= 3) ? round - 1 : -1;
    if (m_nSelected >= 0)
        setFrame(getTab(m_nSelected), m_pSelectedFrame);

    m_pOwnFights->removeAllObjects();
    const char* own = ZR_RoleData::getInstance()->getName();
    // Lines that are not fights fail the cast and are left out. A fight counts whether the role
    // attacked or defended, and only this page is searched.
    for (unsigned int i = 0; lines && i < lines->count(); ++i)
        if (ZR_KingFightUnit* fight = dynamic_cast<ZR_KingFightUnit*>(lines->objectAtIndex(i)))
            if (std::strcmp(fight->getAttackName(), own) == 0 || std::strcmp(fight->getDefenderName(), own) == 0)
                m_pOwnFights->addObject(fight);
    // A new page starts with all fights, even if only the role's own were shown before.
    showAll(true);
}

CCTableViewCell* ZR_LayerKingReport::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCArray* rows = m_bOwnOnly ? m_pOwnFights : m_pLines;
    // An index past the list gives a null row, which the unit receives as it is.
    CCObject* row = rows && idx < rows->count() ? rows->objectAtIndex(idx) : nullptr;
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
    {
        CCArray* children = cell->getChildren();
        ZR_LayerRpUnit* unit =
            children && children->count() ? dynamic_cast<ZR_LayerRpUnit*>(children->objectAtIndex(0)) : nullptr;
        if (unit)
        {
            // A reused cell keeps its unit and position and only changes the data. A cell whose
            // first child is no such unit is emptied and filled anew below.
            unit->reset(row);
            return cell;
        }
        cell->removeAllChildrenWithCleanup(true);
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (ZR_LayerRpUnit* unit = ZR_LayerRpUnit::create(row))
    {
        unit->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(unit);
    }
    return cell;
}

int ZR_LayerKingReport::previousPageStart() const
{
    // The role's own fights are filtered from the loaded page, so that list never pages. Otherwise
    // start 100 gives 36 and start 30 gives 0.
    if (m_bOwnOnly || m_start == 0)
        return -1;
    return m_start < kPage ? 0 : m_start - kPage;
}

int ZR_LayerKingReport::nextPageStart() const
{
    // Fights are counted here rather than lines, because headings are lines too: 60 fights with 5
    // headings make 65 lines, yet the page is not full.
    if (m_bOwnOnly || m_start > kLastPageStart - kPage || m_nArrayCount < kPage)
        return -1;
    return m_start + kPage;
}

void ZR_LayerKingReport::scrollViewDidScroll(CCScrollView* view)
{
    // A pull is judged once the finger no longer drags, and only in the list of all fights.
    if (!view || view->isTouchMoved() || m_bOwnOnly || !view->getContainer())
        return;
    const float c = m_cellSize.height;
    const float y = view->getContainer()->getPositionY();
    const float h = view->getViewSize().height;
    const float n = m_pLines ? (float)m_pLines->count() : 0.0f;
    // Turns tab index 0 to 2 back into round 1 to 3; with no tab marked it gives 0.
    const unsigned char round = (unsigned char)(m_nSelected + 1);
    // A page shorter than the view rests above the view's bottom, not at 0: it pages
    // back only when pulled half a row past where it rests.
    const float bottom = std::max(0.0f, h - n * c);
    // The page's start is at the bottom, so pulling up asks for the previous page. With h 400 and
    // c 50, 64 lines rest at 0 and ask above 25; 3 lines rest at 250 and ask above 275.
    if (y > bottom + 0.5f * c)
    {
        const int start = previousPageStart();
        if (start < 0)
            return;
        ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
        ZR_KingDataManager::getInstance()->cs_king_history(m_type, round, (unsigned short)start, kPage);
        // Ends the bounce and glide, which would otherwise call back with y still past the limit
        // and send the request again.
        view->getContainer()->stopAllActions();
        view->unscheduleAllSelectors();
        view->getContainer()->setPosition(CCPoint(0, 0));
    }
    else if (y < h - (n + 0.5f) * c)
    {
        // At the top of the list the container rests at h - n * c. In the same example 64 lines
        // give -2800, and a y below -2825 asks for the next page.
        const int start = nextPageStart();
        if (start < 0)
            return;
        ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
        ZR_KingDataManager::getInstance()->cs_king_history(m_type, round, (unsigned short)start, kPage);
        view->getContainer()->stopAllActions();
        view->unscheduleAllSelectors();
        view->getContainer()->setPosition(CCPoint(0, h - n * c));
    }
}

void ZR_LayerKingReport::askRound(unsigned char round)
{
    // In edition 2 a round can be viewed only once a later one is current: with getRound at 2,
    // round 2 is refused, and at 3 it is allowed. Other editions skip this test.
    if (m_type == 2 && ZR_KingDataManager::getInstance()->getRound() <= round)
    {
        ZR_Message::sharedZR_Message()->showMessage("本轮还未结束不能查看");
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    ZR_KingDataManager::getInstance()->cs_king_history(m_type, round, 0, kPage);
}

void ZR_LayerKingReport::onCloseClick(CCObject*)
{
    if (m_pOwner)
        m_pOwner->removeReport();
    popLayer(false);
}

void ZR_LayerKingReport::onStarOneListClick(CCObject*)
{
    // Round 1 is requested directly, from its first page, without the test in askRound.
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    ZR_KingDataManager::getInstance()->cs_king_history(m_type, 1, 0, kPage);
}

void ZR_LayerKingReport::onStarTowListClick(CCObject*)
{
    askRound(2);
}

void ZR_LayerKingReport::onStarThreeListClick(CCObject*)
{
    askRound(3);
}

void ZR_LayerKingReport::onRankAllClick(CCObject*, CCControlEvent)
{
    // No request is sent; the list changes at once and returns to its beginning.
    showAll(true);
}

void ZR_LayerKingReport::onRankSelfClick(CCObject*, CCControlEvent)
{
    showAll(false);
}

bool ZR_LayerKingReport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The first bind that returns true ends the chain; a name none of them takes goes to the base
    // class.
    return bind(name, "m_pChapterTitle", pNode, m_pChapterTitle) || bind(name, "m_pNodeSize", pNode, m_pNodeSize) ||
           bind(name, "m_pStarItem0", pNode, m_pStarItem0) || bind(name, "m_pStarItem1", pNode, m_pStarItem1) ||
           bind(name, "m_pStarItem2", pNode, m_pStarItem2) || bind(name, "m_pSelf", pNode, m_pSelf) ||
           bind(name, "m_pAll", pNode, m_pAll) || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerKingReport::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns its handler on a match, so null is reached only for names not listed.
    // These strings must equal the selector names in the layout.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerKingReport::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onStarOneListClick", ZR_LayerKingReport::onStarOneListClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onStarTowListClick", ZR_LayerKingReport::onStarTowListClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onStarThreeListClick", ZR_LayerKingReport::onStarThreeListClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerKingReport::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The two list switches are CCControl buttons, so they are resolved here and not with the menu
    // items.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRankAllClick", ZR_LayerKingReport::onRankAllClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRankSelfClick", ZR_LayerKingReport::onRankSelfClick);
    return nullptr;
}
