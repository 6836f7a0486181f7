/*
 * Takes over up to six lineup records and shows each filled one twice: as a head icon in a strip
 * and as a full page in a horizontal pager. init adopts the references, reads the layout for the
 * frame nodes, fills both scroll views and puts the start page in place. From then on m_selected
 * is the shared state: a released drag or a call to moveToIndex changes it, slides the pages,
 * realigns the strip and moves the highlight. whenMoveOver runs at the end of a slide and hides
 * the pages that are out of view.
 */
#include "ZR_LayerEqCompare.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/General/GerData.h"
#include "Game/Item/ItemData.h"
#include "ZR_LayerEqOther.h"
#include "ZR_NodeGerAid.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "include/CCProtocols.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Seconds for a slide; pages and head strip share it, so both come to rest together.
const float kMoveTime = 0.1f;

// Reads the last scroll step, which the engine's scroll view keeps to itself.
class PageScrollView : public CCScrollView
{
public:
    static PageScrollView* create(const CCSize& size)
    {
        PageScrollView* view = new PageScrollView();
        if (view->initWithViewSize(size))
        {
            view->autorelease();
            return view;
        }
        delete view;
        return nullptr;
    }
    CCPoint lastScrollDistance() { return m_tScrollDistance; }
};

// Forgets the pointers without releasing them, so call it only once the references have moved to
// another owner or have just been released.
void clearRecord(TeamDataStruct& r)
{
    r.ger = nullptr;
    for (int i = 0; i < 11; ++i)
        r.item[i] = nullptr;
}

}  // namespace

ZR_LayerEqCompare::ZR_LayerEqCompare()
    : m_pScoller(nullptr)
    , m_pPageView(nullptr)
    , m_pageCount(0)
    , m_selected(0)
    , m_pNodeScroller(nullptr)
    , m_pHeadView(nullptr)
    , m_pSpRight(nullptr)
    , m_pSpLeft(nullptr)
    , m_headCount(0)
    , m_cellWidth(0)
    , m_pLieutenants(nullptr)
    , text_tile(nullptr)
{
    // init skips null records, so the array has to start out empty for the filled checks and the
    // destructor to work.
    for (int i = 0; i < 6; ++i)
        clearRecord(m_records[i]);
}

ZR_LayerEqCompare::~ZR_LayerEqCompare()
{
    // The pages point into the records: let them go first.
    removeAllChildrenWithCleanup(true);
    for (int i = 0; i < 6; ++i)
    {
        CC_SAFE_RELEASE(m_records[i].ger);
        for (int s = 0; s < 11; ++s)
            CC_SAFE_RELEASE(m_records[i].item[s]);
        clearRecord(m_records[i]);
    }
    // The CCB glue macros in onAssignCCBMemberVariable retain the nodes they store; these releases
    // balance that.
    CC_SAFE_RELEASE(text_tile);
    CC_SAFE_RELEASE(m_pScoller);
    CC_SAFE_RELEASE(m_pLieutenants);
    CC_SAFE_RELEASE(m_pNodeScroller);
    CC_SAFE_RELEASE(m_pSpRight);
    CC_SAFE_RELEASE(m_pSpLeft);
}

ZR_LayerEqCompare* ZR_LayerEqCompare::create(TeamDataStruct** records, CCArray* lieutenants, int selected,
                                             const char* title, unsigned short atkBonus, unsigned short hpBonus)
{
    ZR_LayerEqCompare* window = new ZR_LayerEqCompare();
    if (window->init(records, lieutenants, selected, title, atkBonus, hpBonus))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerEqCompare::init(TeamDataStruct** records, CCArray* lieutenants, int selected, const char* title,
                             unsigned short atkBonus, unsigned short hpBonus)
{
    // This is the only failure exit, and it comes before the records are touched: when create
    // returns null, the caller still owns its references.
    if (!CCLayer::init())
        return false;
    if (lieutenants)
    {
        lieutenants->retain();
        m_pLieutenants = lieutenants;
    }
    int filled = 0;
    for (int i = 0; i < 6; ++i)
    {
        if (!records || !records[i])
            continue;
        // Adopt the references the given record holds.
        m_records[i] = *records[i];
        // Clearing the source leaves one owner for each reference. A record pointer passed twice
        // is already empty the second time and adds no second page.
        clearRecord(*records[i]);
        if (m_records[i].ger)
            ++filled;
    }

    // Reading the layout fills m_pScoller, m_pNodeScroller and the other bound nodes through
    // onAssignCCBMemberVariable, so their sizes can be taken only after this.
    CCNode* root = zr_window::readLayout("ccbfiles/gui_result_compareteam2.ccbi", this);
    if (root)
        addChild(root);
    if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(text_tile))
        label->setString(title ? title : "");

    m_pageCount = 0;
    m_headCount = 0;
    m_selected = selected;
    // The index counts filled records (one page each), so with empty positions
    // between them it is checked against the pages, not against record i.
    if (selected < 0 || selected >= 6 || selected >= filled)
        m_selected = 0;

    CCSize pageSize = m_pScoller ? m_pScoller->getContentSize() : CCSize(0, 0);
    CCSize headSize = m_pNodeScroller ? m_pNodeScroller->getContentSize() : CCSize(0, 0);
    m_pPageView = PageScrollView::create(pageSize);
    m_pPageView->setDirection(kCCScrollViewDirectionHorizontal);
    m_pPageView->setDelegate(this);
    if (m_pScoller)
        m_pScoller->addChild(m_pPageView);
    m_pHeadView = PageScrollView::create(headSize);
    m_pHeadView->setDirection(kCCScrollViewDirectionHorizontal);
    m_pHeadView->setDelegate(this);
    if (m_pNodeScroller)
    {
        m_pNodeScroller->addChild(m_pHeadView);
        m_pNodeScroller->setVisible(true);
    }

    // A quarter of the strip per head, so four heads fill it exactly.
    CCSize cell(headSize.width / 4, headSize.height);
    m_cellWidth = cell.width;
    CCLayer* heads = CCLayer::create();
    CCLayer* pages = CCLayer::create();
    pages->setTag(kPageContainerTag);
    for (int i = 0; i < 6; ++i)
    {
        if (!m_records[i].ger)
            continue;
        CCNode* headCell = CCNode::create();
        // Heads are packed by their running number, not by record position. With records 0, 2 and
        // 5 filled, the cells get tags 0, 1 and 2 and stand side by side; changeSelect finds them
        // by that tag.
        headCell->setPosition(CCPoint(m_cellWidth * m_headCount, 0));
        headCell->setTag(m_headCount);
        heads->addChild(headCell);
        ++m_headCount;
        if (ZR_NodeGerAid* icon = ZR_NodeGerAid::createType(m_records[i].ger, 10))
        {
            icon->setIndex((unsigned char)i);
            icon->setPosition(CCPoint(cell.width / 2, cell.height / 2));
            headCell->addChild(icon, 0, kHeadIconTag);
        }
        // The page keeps plain pointers to m_records and the lieutenant array, which this window
        // holds for as long as its pages exist.
        if (ZR_LayerEqOther* page = ZR_LayerEqOther::create(m_records, m_pLieutenants, i, atkBonus, hpBonus))
        {
            // The origin of a page goes to the middle of its own span: with a 640 wide pager, page
            // 0 stands at 320 and page 1 at 960.
            page->setPosition(CCPoint((m_pageCount + 0.5f) * pageSize.width, 0));
            pages->addChild(page, 0, m_pageCount);
            ++m_pageCount;
        }
    }
    heads->setContentSize(CCSize(m_headCount * m_cellWidth, cell.height));
    m_pHeadView->setContainer(heads);
    heads->setPosition(CCPoint(0, 0));
    pages->setContentSize(CCSize(pageSize.width * m_pageCount, pageSize.height));
    m_pPageView->setContainer(pages);
    pages->setPosition(CCPoint(0, 0));

    if (m_pSpRight)
        m_pSpRight->setVisible(m_headCount > 4);
    if (m_pSpLeft)
        m_pSpLeft->setVisible(m_headCount > 4);

    // The head cells must already be in the container here, because changeSelect looks them up
    // there. -1 says that no head was lit before.
    changeSelect(-1, m_selected);
    // Opens directly on the chosen page without a slide, so whenMoveOver is called by hand to hide
    // the others.
    pages->setPosition(CCPoint(-m_selected * pageSize.width, 0));
    whenMoveOver(pages);
    placeHeads(true);
    return true;
}

CCNode* ZR_LayerEqCompare::getHeadContainer()
{
    return m_pHeadView ? m_pHeadView->getContainer() : nullptr;
}

CCNode* ZR_LayerEqCompare::getPageContainer()
{
    return m_pPageView ? m_pPageView->getContainer() : nullptr;
}

// Scrolls the strip so that the selected head is in view, as second of the four where possible.
// With 8 heads of width 100 and head 3 selected, the target is (1 - 3) * 100 = -200, which shows
// heads 2 to 5. With head 6 selected fewer than four heads remain from it on, so the strip stops
// at (4 - 8) * 100 = -400, showing the last four. Four heads or fewer stay at 0.
void ZR_LayerEqCompare::placeHeads(bool atOnce)
{
    CCNode* heads = getHeadContainer();
    if (!heads)
        return;
    int n = m_headCount;
    int s = m_selected;
    CCPoint target(0, 0);
    bool first = false;
    if (n - s >= 4)
    {
        target = s <= 0 ? CCPoint(0, 0) : CCPoint((1 - s) * m_cellWidth, 0);
        first = true;
    }
    else if (n > 4)
    {
        target = CCPoint((4 - n) * m_cellWidth, 0);
    }
    // The jump without animation applies only to the first case; the end position is reached by a
    // slide even when atOnce is set.
    if (atOnce && first)
    {
        heads->setPosition(target);
        return;
    }
    heads->stopAllActions();
    heads->runAction(CCMoveTo::create(kMoveTime, target));
}

// Snaps the pager to a whole page once the finger is up. A move of less than a fifth of a page
// returns to the current page; beyond that a fling turns the page, while a slow drag needs half a
// page. With w = 640 and page 1 selected, x below -768 with a fling goes to page 2, without one
// only from -960 on. In the other direction the limits are -512 and -320.
void ZR_LayerEqCompare::scrollViewDidScroll(CCScrollView* view)
{
    // The head strip reports to the same delegate; its scrolling must not turn pages.
    if (!view || view != m_pPageView)
        return;
    CCNode* pages = getPageContainer();
    if (!pages)
        return;
    // The neighbours were hidden by whenMoveOver, so they are shown again while the finger drags
    // them into view.
    if (view->isTouchMoved())
    {
        for (int i = 0; i < m_pageCount; ++i)
        {
            if (CCNode* page = pages->getChildByTag(i))
                page->setVisible(true);
        }
        return;
    }
    float x = pages->getPosition().x;
    float w = m_pScoller ? m_pScoller->getContentSize().width : 0;
    int s = m_selected;
    int previous = s;
    // The cast is valid because view was just checked to be m_pPageView, which init creates as a
    // PageScrollView. Truncation to int makes a last step of less than one point count as no
    // fling.
    int fling = (int)static_cast<PageScrollView*>(view)->lastScrollDistance().x;
    if (x < -(s + 0.2f) * w)
    {
        if (fling != 0 || x <= -(s + 0.5f) * w)
            ++s;
    }
    else if (x > -(s - 0.2f) * w)
    {
        if (fling != 0 || x >= -(s - 0.5f) * w)
            --s;
    }
    if (s < 1)
        s = 0;
    if (s >= m_pageCount)
        s = m_pageCount - 1;
    // With no pages the line above yields -1, so the lower bound is checked once more.
    if (s < 0)
        s = 0;
    m_selected = s;

    // Stops the scroll view's own deceleration, which would otherwise keep moving the container
    // against the slide and call this method again.
    view->unscheduleAllSelectors();
    pages->stopAllActions();
    pages->runAction(CCSequence::create(CCMoveTo::create(kMoveTime, CCPoint(-s * w, 0)),
                                        CCCallFuncN::create(this, callfuncN_selector(ZR_LayerEqCompare::whenMoveOver)),
                                        nullptr));
    placeHeads(false);
    changeSelect(previous, s);
}

void ZR_LayerEqCompare::scrollViewDidZoom(CCScrollView*)
{
}

// Slides to a page by number. Numbers past the end go to the last page, so 9 with three pages
// becomes 2; with no pages the result is 0.
void ZR_LayerEqCompare::moveToIndex(unsigned char index)
{
    int target = index;
    if (target >= m_pageCount)
        target = m_pageCount > 0 ? m_pageCount - 1 : 0;
    // Has to come before m_selected is overwritten, since the old value tells which head to switch
    // off.
    changeSelect(m_selected, target);
    m_selected = target;
    CCNode* pages = getPageContainer();
    if (pages)
    {
        float w = m_pScoller ? m_pScoller->getContentSize().width : 0;
        // Also drops the pending whenMoveOver of an unfinished slide, so only the latest slide
        // decides which page stays visible.
        pages->stopAllActions();
        pages->runAction(
            CCSequence::create(CCMoveTo::create(kMoveTime, CCPoint(-m_selected * w, 0)),
                               CCCallFuncN::create(this, callfuncN_selector(ZR_LayerEqCompare::whenMoveOver)), nullptr));
    }
    placeHeads(false);
}

void ZR_LayerEqCompare::changeSelect(int previous, int selected)
{
    CCNode* heads = getHeadContainer();
    if (!heads)
        return;
    // When a drag snaps back to the same page, the head simply stays lit.
    if (previous != -1 && previous != selected)
    {
        CCNode* cell = heads->getChildByTag(previous);
        if (ZR_NodeGerAid* icon = cell ? dynamic_cast<ZR_NodeGerAid*>(cell->getChildByTag(kHeadIconTag)) : nullptr)
            icon->setIsSelect(false);
    }
    CCNode* cell = heads->getChildByTag(selected);
    if (ZR_NodeGerAid* icon = cell ? dynamic_cast<ZR_NodeGerAid*>(cell->getChildByTag(kHeadIconTag)) : nullptr)
        icon->setIsSelect(true);
}

// CCCallFuncN passes the node that ran the action, which is the page container; init passes the
// same node itself.
void ZR_LayerEqCompare::whenMoveOver(CCNode* container)
{
    if (!container)
        return;
    for (int i = 0; i < m_pageCount; ++i)
    {
        if (CCNode* page = container->getChildByTag(i))
            page->setVisible(i == m_selected);
    }
}

void ZR_LayerEqCompare::onBackClicked(CCObject*, unsigned int)
{
    popLayer(false);
}

bool ZR_LayerEqCompare::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base window gets the first chance to bind a name; the names below are reached only if it
    // declines.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pScoller", CCNode*, m_pScoller);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "text_tile", CCNode*, text_tile);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeScroller", CCNode*, m_pNodeScroller);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pSpRight", CCSprite*, m_pSpRight);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pSpLeft", CCSprite*, m_pSpLeft);
    return false;
}

SEL_MenuHandler ZR_LayerEqCompare::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEqCompare::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_LayerEqCompare::onBackClicked);
    return nullptr;
}
