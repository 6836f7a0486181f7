/*
 * Lays item slots evenly on a ring and turns it a whole slot at a time. init places the slots and
 * links them into a closed list starting at m_pChoose; a drag calls moveDis, which schedules
 * changeTick, and that moves the slots until a new front is picked. After the finger lifts,
 * deaccelerateScrolling keeps asking for turns while the last drag distance shrinks. place derives
 * position, depth and scale from a slot's angle, where -pi/2 is the front. visit wraps the drawing
 * in beforeDraw and afterDraw, which set and undo the clipping.
 */
#include "ZR_LayerCireCleChange.h"

#include <algorithm>
#include <cmath>

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"
#include "platform/CCEGLView.h"
#include "platform/CCGL.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#if __has_include("kazmath/GL/matrix.h")
#include "kazmath/GL/matrix.h"
#else
#include "kazmath/include/kazmath/GL/matrix.h"
#endif

#include "Game/Shop/ZR_CirlreCell.h"
#include "Game/Shop/ZR_NodeShopBoxUnit.h"
#include "Game/Shop/ZR_ShopManager.h"

USING_NS_CC;

namespace {

const double kPi = 3.14159265358979323846;
const float kDesktopDpi = 160.0f;
const double kDragInches = 0.5;
const float kDecay = 0.8f;

// Null for an empty slot and for an item that is no box card, so callers can skip both.
ZR_NodeShopBoxUnit* cardOf(ZR_CirlreCell* cell)
{
    return cell ? dynamic_cast<ZR_NodeShopBoxUnit*>(cell->getContainer()) : nullptr;
}

}  // namespace

const char* const ZR_LayerCireCleChange::kMarkerSheet = "pic_divine.plist";

const char* ZR_LayerCireCleChange::markerFrame(unsigned short offerID)
{
    switch (offerID)
    {
    case 24001: return "pic_biaoshi_qun.png";
    case 24002: return "pic_biaoshi_shu.png";
    case 24003: return "pic_biaoshi_wei.png";
    case 24004: return "pic_biaoshi_wu.png";
    default: return "pic_divine.plist/pic_biaoshi_qun.png";
    }
}

ZR_LayerCireCleChange::ZR_LayerCireCleChange()
    : m_nBeginIndex(0)
    , m_nCount(0)
    , m_fAngleStep(0.0f)
    , m_fRadiusX(0.0f)
    , m_fStartAngle(0.0f)
    , m_pChoose(nullptr)
    , m_bForward(false)
    , m_pTouches(new CCArray())
    , m_bDragging(false)
    , m_bMoving(false)
    , m_fTicks(0.0f)
    , m_nDepthFactor(0)
    , m_bIsSwallowsTouches(false)
    , m_fInterval(0.01f)
    , m_pSpriteLeft(nullptr)
    , m_pSpriteRight(nullptr)
    , m_bTouchMoved(false)
    , m_nSpeed(20)
    , m_fCirleb(36.0f)
    , m_bScissorRestored(false)
{
}

ZR_LayerCireCleChange::~ZR_LayerCireCleChange()
{
    m_pTouches->removeAllObjects();
    m_pTouches->release();
    CC_SAFE_RELEASE(m_pSpriteLeft);
    CC_SAFE_RELEASE(m_pSpriteRight);
}

ZR_LayerCireCleChange* ZR_LayerCireCleChange::creat(const CCSize& size, int begin, CCArray* items, CCSprite* left,
                                                    CCSprite* right)
{
    ZR_LayerCireCleChange* layer = new ZR_LayerCireCleChange();
    if (layer->init(size, begin, items, left, right))
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ZR_LayerCireCleChange::init(CCSize size, int begin, CCArray* items, CCSprite* left, CCSprite* right)
{
    // A ring of no slots has no step and no front.
    if (!items || items->count() == 0)
        return false;
    if (!CCLayer::init())
        return false;
    setContentSize(size);
    m_nCount = (int)items->count();
    m_nBeginIndex = begin < 0 ? 0 : (begin >= m_nCount ? m_nCount - 1 : begin);
    m_bDragging = false;
    m_bTouchMoved = false;
    // Retained before the old ones are released, so passing the same sprites again cannot free
    // them in between.
    CC_SAFE_RETAIN(left);
    CC_SAFE_RETAIN(right);
    CC_SAFE_RELEASE(m_pSpriteLeft);
    CC_SAFE_RELEASE(m_pSpriteRight);
    m_pSpriteLeft = left;
    m_pSpriteRight = right;

    m_fRadiusX = size.width / 2 * 1.8f;
    m_fCirleb = 36.0f;
    // Four items give a step of pi/2, which puts the slots at -90, 0, 90 and 180 degrees, the
    // first at the front.
    m_fAngleStep = (float)(2 * kPi / (double)m_nCount);
    m_fStartAngle = (float)(-kPi / 2);
    // Half the count, rounded up: 5 items give 3.
    m_nDepthFactor = m_nCount / 2 + m_nCount % 2;
    m_nSpeed = 20;

    ZR_CirlreCell* previous = nullptr;
    for (int i = 0; i < m_nCount; ++i)
    {
        // With begin 2 of 4 items the slots hold items 2, 3, 0, 1.
        int index = m_nBeginIndex + i;
        if (index < 0)
            index += m_nCount;
        else if (index >= m_nCount)
            index -= m_nCount;
        ZR_CirlreCell* cell = ZR_CirlreCell::create();
        if (!cell)
            return false;
        cell->setContainer(static_cast<CCNode*>(items->objectAtIndex(index)));
        float t = (float)((double)m_fStartAngle + i * (double)m_fAngleStep);
        cell->setAngle(t);
        // The slot has no parent yet, so place sets its z order directly and addChild below passes
        // that value on.
        place(cell, t);
        addChild(cell, cell->getZOrder());
        cell->setVisible(false);
        if (previous)
            previous->setNextCirle(cell);
        else
            m_pChoose = cell;
        previous = cell;
    }
    // Closes the ring; a single slot then follows itself, which is what ends the walks in
    // changeTick and onChangeOver.
    previous->setNextCirle(m_pChoose);
    sortAllChildren();
    setTouchEnabled(true);

    // Slots start hidden. The front one is shown here if it holds a box card; changeTick shows the
    // others once they reach the near half.
    if (ZR_NodeShopBoxUnit* front = cardOf(m_pChoose))
    {
        front->setTouchEnable(true);
        m_pChoose->setVisible(true);
    }
    // Loaded before onChangeOver, which looks the marker frames up by name in this cache.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kMarkerSheet);
    onChangeOver();
    return true;
}

// y serves as depth, not height: the slots stand at half the layer's height. With m_fCirleb 36 and
// 4 items (depth factor 2), the front has depth 72, z order 2592 and scale 1.1; a slot at angle 0
// has 36, 1296 and 0.95; the back has 0, 0 and 0.8.
void ZR_LayerCireCleChange::place(ZR_CirlreCell* cell, float t)
{
    float x = (float)(m_fRadiusX * cos((double)t));
    float y = (float)(m_fCirleb * sin((double)t));
    const CCSize& size = getContentSize();
    cell->setPosition(CCPoint(size.width / 2 + x, size.height / 10 * 5));
    float depth = m_fCirleb - y;
    int z = (int)(depth / 2 * m_fCirleb) * m_nDepthFactor;
    if (cell->getParent() == this)
        reorderChild(cell, z);
    else
        cell->setZOrder(z);
    cell->setScale(depth / m_fCirleb * 0.15f + 0.8f);
}

CCNode* ZR_LayerCireCleChange::getChoose()
{
    return m_pChoose ? m_pChoose->getContainer() : nullptr;
}

// Calls made during a turn are dropped, so a drag that sends many moves starts one turn at a time.
void ZR_LayerCireCleChange::moveDis(float dx)
{
    if (m_bMoving)
        return;
    moveCards(dx);
}

// Call at rest: this resets the tick count, and doing so mid-turn would leave the slots between
// two places. The size of dx does not matter, just its sign.
void ZR_LayerCireCleChange::moveCards(float dx)
{
    if (dx == 0 || !m_pChoose)
        return;
    m_bForward = dx > 0;
    m_fTicks = 0;
    m_bMoving = true;
    schedule(schedule_selector(ZR_LayerCireCleChange::changeTick), m_fInterval);
}

// Each tick turns the slots by the ring step divided by m_nSpeed: with 4 items and speed 20 that
// is 4.5 degrees, so 90 after 20 ticks. Progress counts ticks, not dt, so the turn ends one slot
// on at any frame rate. A positive dx raises the angles, which moves the front item to the right
// and brings the last slot of the list, its left neighbour, to the front.
void ZR_LayerCireCleChange::changeTick(float)
{
    if (!m_pChoose)
        return;
    m_fTicks += 1;
    float step = m_fAngleStep / m_nSpeed;
    ZR_CirlreCell* cell = m_pChoose;
    do
    {
        float t = m_bForward ? cell->getAngle() + step : cell->getAngle() - step;
        float y = (float)(m_fCirleb * sin((double)t));
        // Positive y is the far half of the ring.
        if (y > 0)
        {
            if (cell->isVisible())
                cell->setVisible(false);
        }
        else if (!cell->isVisible())
        {
            cell->setVisible(true);
        }
        cell->setAngle(t);
        place(cell, t);
        if (ZR_NodeShopBoxUnit* card = cardOf(cell))
            card->setTouchEnable(false);
        cell = cell->getNextCirle();
    } while (cell && cell != m_pChoose);
    sortAllChildren();

    if (m_fTicks >= (float)m_nSpeed)
    {
        // The front is the slot with the highest z order given by place, so small rounding in the
        // summed angles does no harm. On a tie the later slot in the list wins.
        ZR_CirlreCell* best = m_pChoose;
        cell = m_pChoose;
        do
        {
            if (cell->getZOrder() >= best->getZOrder())
                best = cell;
            cell = cell->getNextCirle();
        } while (cell && cell != m_pChoose);
        // Set before enableFront and onChangeOver, as both work from m_pChoose.
        m_pChoose = best;
        m_bMoving = false;
        enableFront(true);
        onChangeOver();
        unschedule(schedule_selector(ZR_LayerCireCleChange::changeTick));
    }
}

void ZR_LayerCireCleChange::enableFront(bool enable)
{
    if (ZR_NodeShopBoxUnit* front = cardOf(m_pChoose))
        front->setTouchEnable(enable);
}

void ZR_LayerCireCleChange::onChangeOver()
{
    if (!m_pChoose)
        return;
    // In the closed list the left neighbour is the last slot before coming round to the front
    // again. With two slots both sides get the same neighbour, with one slot the front itself.
    ZR_CirlreCell* left = m_pChoose;
    while (left->getNextCirle() && left->getNextCirle() != m_pChoose)
        left = left->getNextCirle();
    ZR_CirlreCell* right = m_pChoose->getNextCirle() ? m_pChoose->getNextCirle() : m_pChoose;
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    struct { ZR_CirlreCell* cell; CCSprite* sprite; } sides[] = {{left, m_pSpriteLeft}, {right, m_pSpriteRight}};
    for (const auto& side : sides)
    {
        ZR_NodeShopBoxUnit* card = cardOf(side.cell);
        ZR_ShopBoxTemplete* offer = card ? card->getData() : nullptr;
        if (!offer || !side.sprite)
            continue;
        if (CCSpriteFrame* frame = cache->spriteFrameByName(markerFrame(offer->getID())))
        {
            side.sprite->setDisplayFrame(frame);
            side.sprite->setFlipX(false);
        }
    }
}

// The distance loses a fifth per call: 10 becomes 8, then 6.4, and falls below 1 at the 11th call,
// which is the last. moveDis takes just its sign and ignores calls during a turn, so a longer
// distance leaves more time to start another turn, not a faster one. A new drag stops the decay.
void ZR_LayerCireCleChange::deaccelerateScrolling(float)
{
    if (m_bDragging)
    {
        unschedule(schedule_selector(ZR_LayerCireCleChange::deaccelerateScrolling));
        return;
    }
    m_tScrollDistance = CCPoint(m_tScrollDistance.x * kDecay, m_tScrollDistance.y * kDecay);
    moveDis(m_tScrollDistance.x);
    if (fabsf(m_tScrollDistance.x) <= 1 && fabsf(m_tScrollDistance.y) <= 1)
        unschedule(schedule_selector(ZR_LayerCireCleChange::deaccelerateScrolling));
}

CCRect ZR_LayerCireCleChange::getViewRect()
{
    CCPoint origin = convertToWorldSpace(CCPoint(0, 0));
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    // Scales multiply up the parent chain: 0.5 inside a parent of 2 gives the plain size. Rotation
    // is not taken into account.
    for (CCNode* p = getParent(); p; p = p->getParent())
    {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    const CCSize& size = getContentSize();
    return CCRect(origin.x, origin.y, size.width * scaleX, size.height * scaleY);
}

// The average view scale turns points into pixels, counted at 160 to the inch. At view scale 2, 40
// points are 80 pixels, or 0.5 inch.
float ZR_LayerCireCleChange::convertDistanceFromPointToInch(float points)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    float factor = view ? (view->getScaleX() + view->getScaleY()) / 2 : 1.0f;
    return points * factor / kDesktopDpi;
}

unsigned int ZR_LayerCireCleChange::followedTouches() const
{
    return m_pTouches->count();
}

// The swallow flag is read here, so a later change has no effect until the layer registers again.
void ZR_LayerCireCleChange::registerWithTouchDispatcher()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                           m_bIsSwallowsTouches);
}

bool ZR_LayerCireCleChange::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    if (!isVisible() || m_pTouches->count() > 2 || m_bTouchMoved)
        return false;
    if (!m_pTouches->containsObject(touch))
        m_pTouches->addObject(touch);
    CCLog("ZR_LayerCireCleChange %s", "ccTouchBegan");
    if (m_pTouches->count() == 1)
    {
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        m_tScrollDistance = CCPoint(0, 0);
    }
    else if (m_pTouches->count() == 2)
    {
        CCPoint a = convertTouchToNodeSpace(static_cast<CCTouch*>(m_pTouches->objectAtIndex(0)));
        CCPoint b = convertTouchToNodeSpace(static_cast<CCTouch*>(m_pTouches->objectAtIndex(1)));
        m_tTouchPoint = CCPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
        // Dragging stays off after one of the two fingers lifts; it takes a new first touch to
        // start it again.
        m_bDragging = false;
    }
    return true;
}

void ZR_LayerCireCleChange::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    if (!m_pTouches->containsObject(touch) || m_pTouches->count() != 1 || !m_bDragging)
        return;
    CCPoint point = convertTouchToNodeSpace(touch);
    CCPoint delta(point.x - m_tTouchPoint.x, point.y - m_tTouchPoint.y);
    if (!CCDirector::sharedDirector()->getEnableTouchMove())
    {
        m_bTouchMoved = false;
        return;
    }
    // m_tTouchPoint stays put until the drag passes half an inch, so slow moves add up. With
    // scales of 1, a touch going from x 100 to 150 does nothing, 185 starts the drag with a zero
    // delta, and 190 then turns the ring with a delta of 5.
    if (!m_bTouchMoved && fabs((double)convertDistanceFromPointToInch(delta.x)) < kDragInches)
        return;
    if (!m_bTouchMoved)
        delta = CCPoint(0, 0);
    m_tTouchPoint = point;
    m_bTouchMoved = true;
    CCLog("ZR_LayerCireCleChange %s", "ccTouchMoved");
    // The point is in node space and getViewRect in world space, hence the conversion.
    if (getViewRect().containsPoint(convertToWorldSpace(point)))
    {
        delta = CCPoint(delta.x, 0);
        moveDis(delta.x);
        m_tScrollDistance = delta;
    }
}

void ZR_LayerCireCleChange::ccTouchEnded(CCTouch* touch, CCEvent*)
{
    if (m_pTouches->containsObject(touch))
    {
        // The last finger starts the decay. Its first call comes on a later scheduler update, when
        // m_bDragging has been cleared below; with the flag still set it would stop at once.
        if (m_pTouches->count() == 1)
            schedule(schedule_selector(ZR_LayerCireCleChange::deaccelerateScrolling));
        m_pTouches->removeObject(touch);
    }
    CCLog("ZR_LayerCireCleChange %s", "ccTouchEnded");
    if (m_pTouches->count() == 0)
    {
        m_bDragging = false;
        m_bTouchMoved = false;
        moveDis(0);
    }
}

void ZR_LayerCireCleChange::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    ccTouchEnded(touch, event);
}

// Draws the children in array order without sorting them, so code that changes z orders has to
// call sortAllChildren itself, as init and changeTick do after place.
void ZR_LayerCireCleChange::visit()
{
    if (!isVisible())
        return;
    kmGLPushMatrix();
    transform();
    beforeDraw();
    CCArray* children = getChildren();
    if (children && children->count() > 0)
    {
        ccArray* data = children->data;
        unsigned int i = 0;
        for (; i < data->num; ++i)
        {
            CCNode* child = static_cast<CCNode*>(data->arr[i]);
            if (child->getZOrder() < 0)
                child->visit();
            else
                break;
        }
        draw();
        for (; i < data->num; ++i)
            static_cast<CCNode*>(data->arr[i])->visit();
    }
    else
    {
        draw();
    }
    afterDraw();
    kmGLPopMatrix();
}

void ZR_LayerCireCleChange::beforeDraw()
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (!view)
        return;
    CCRect frame = getViewRect();
    m_bScissorRestored = false;
    // Inside another clipped view, clip to what both let through.
    if (view->isScissorEnabled())
    {
        m_bScissorRestored = true;
        m_tParentScissorRect = view->getScissorRect();
        // An own x range of 100 to 500 inside a parent's 300 to 800 leaves x 300 and width 200.
        // Ranges that do not meet would give a negative size, which glScissor rejects, so it is
        // held at 0.
        float x = std::max(frame.origin.x, m_tParentScissorRect.origin.x);
        float y = std::max(frame.origin.y, m_tParentScissorRect.origin.y);
        float xx = std::min(frame.getMaxX(), m_tParentScissorRect.getMaxX());
        float yy = std::min(frame.getMaxY(), m_tParentScissorRect.getMaxY());
        view->setScissorInPoints(x, y, std::max(0.0f, xx - x), std::max(0.0f, yy - y));
    }
    else
    {
        glEnable(GL_SCISSOR_TEST);
        view->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

// Pairs with beforeDraw in the same visit: m_bScissorRestored tells whether to put the outer clip
// back or to switch clipping off.
void ZR_LayerCireCleChange::afterDraw()
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (!view)
        return;
    if (m_bScissorRestored)
        view->setScissorInPoints(m_tParentScissorRect.origin.x, m_tParentScissorRect.origin.y,
                                 m_tParentScissorRect.size.width, m_tParentScissorRect.size.height);
    else
        glDisable(GL_SCISSOR_TEST);
}
