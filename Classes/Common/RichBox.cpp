/*
 * Lays out parsed rows of text as labels under one content node, then scrolls by moving that node
 * vertically while the box stays put. reparse leads to resetUi, which fixes the size and scroll
 * range, and then to generateUi, which places the labels from that size. A drag moves the node
 * directly and leaves a speed behind, which onTick wears down after release. Drawing runs between
 * beforeDraw and afterDraw, which set and undo the scissor rectangle. The content record's
 * scrollable field gates touch and clipping alike.
 */
#include "RichBox.h"

#include <algorithm>
#include <cmath>

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCEGLView.h"
#include "platform/CCGL.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#if __has_include("kazmath/GL/matrix.h")
#include "kazmath/GL/matrix.h"
#else
#include "kazmath/include/kazmath/GL/matrix.h"
#endif

USING_NS_CC;

namespace {

// Share of the speed kept at each tick: a speed of 10 becomes 9.3, then about 8.65, and drops
// below kStopSpeed on the 23rd tick.
const float kDefaultDecayRatio = 0.93f;
const float kStopSpeed = 2.0f;
// The dispatcher serves lower numbers first, so delegates at 0 or below see a touch before this
// box does.
const int kTouchPriority = 1;

}  // namespace

RichBox::RichBox()
    : scrollDecayRatio(kDefaultDecayRatio)
    , contentNode(nullptr)
    , maxScroll(0)
    , scrollSpeed(0)
    , m_bScissorRestored(false)
    , m_parentScissorRect(0, 0, 0, 0)
{
}

RichBox::~RichBox()
{
}

RichBox* RichBox::create()
{
    RichBox* box = new RichBox();
    if (box->init())
    {
        box->autorelease();
        return box;
    }
    // init failed before autorelease, so nothing else will free the box.
    delete box;
    return nullptr;
}

bool RichBox::init()
{
    if (!CCLayer::init())
        return false;
    contentNode = CCNode::create();
    contentNode->setAnchorPoint(CCPointZero);
    contentNode->setPosition(CCPointZero);
    // The child list holds the reference that keeps contentNode alive; the member itself is a
    // plain pointer.
    addChild(contentNode);
    maxScroll = 0;
    scrollSpeed = 0;
    scrollDecayRatio = kDefaultDecayRatio;
    return true;
}

float RichBox::getscrollDecayRatio()
{
    return scrollDecayRatio;
}

void RichBox::setscrollDecayRatio(float ratio)
{
    // Stored as given. Inertia dies out only with a ratio below 1: at 1, a speed of 5 would never
    // fall under kStopSpeed and onTick would stay scheduled.
    scrollDecayRatio = ratio;
}

void RichBox::reparse()
{
    parser.reParse();
    resetUi();
}

void RichBox::resetUi()
{
    // The size has to be set before generateUi, which takes its first row's top from the box
    // height.
    sRbfContent* content = parser.getRbfContent();
    maxScroll = 0;
    if (content->scrollable == 0)
    {
        setContentSize(CCSizeMake(content->width, calculateRealHeight()));
        setTouchEnabled(false);
    }
    else
    {
        setContentSize(CCSizeMake(content->width, content->height));
        // With a height of 100 and rows adding up to 250, maxScroll is 150; text that fits gives
        // 0, and ccTouchBegan then declines every touch.
        float over = calculateRealHeight() - content->height;
        maxScroll = over > 0 ? over : 0;
        setTouchEnabled(true);
    }
    contentNode->setAnchorPoint(CCPointZero);
    contentNode->setPosition(CCPointZero);
    generateUi();
}

void RichBox::clearCache()
{
    contentNode->removeAllChildrenWithCleanup(true);
}

void RichBox::generateUi()
{
    clearCache();
    const sRbfContent* content = parser.getRbfContent();
    const std::vector<srbRowElement*>& rows = *parser.getRowElement();
    // Node coordinates grow upwards, so rows start at the top edge and go down.
    float rowTop = getContentSize().height;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        const srbRowElement* row = rows[r];
        float x = 0;
        // Align 1 centres the row, 2 puts it to the right and other values leave it at the left.
        // In a width of 200, a row of 80 starts at 60, 120 or 0.
        if (row->align == 1)
            x = (content->width - calculateRealWidth((int)r)) / 2;
        else if (row->align == 2)
            x = content->width - calculateRealWidth((int)r);
        for (size_t e = 0; e < row->elements.size(); ++e)
        {
            const sRbText* element = row->elements[e];
            if (element->type != kRbElementText)
                continue;
            CCLabelTTF* label = CCLabelTTF::create(element->text.c_str(), element->fontName.c_str(),
                                                   element->fontSize, CCSizeZero, kCCTextAlignmentLeft,
                                                   kCCVerticalTextAlignmentTop);
            if (!label)
                continue;
            // The colour is packed as alpha, red, green, blue from the high byte down: 0x80FF0000
            // is red at opacity 128.
            const unsigned int color = element->color;
            label->setColor(ccc3((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF));
            label->setOpacity((color >> 24) & 0xFF);
            // Anchored at the top left, so x and y below are the label's left and top edges.
            label->setAnchorPoint(ccp(0, 1));
            float y = rowTop;
            // 0 aligns to the row's top, 1 to its middle, anything else to its bottom. An element
            // 20 high in a row of 30 is lowered by 0, 5 or 10.
            if (element->vAlign == 1)
                y = rowTop - (row->height - element->size.height) / 2;
            else if (element->vAlign != 0)
                y = rowTop - (row->height - element->size.height);
            // The fraction of y is cut off, so 87.5 becomes 87.
            label->setPosition(ccp(x, (float)(int)y));
            contentNode->addChild(label);
            x += element->size.width;
        }
        // This step must match the sum in calculateRealHeight, or the scroll range would no longer
        // fit the rows.
        rowTop -= row->height + content->lineSpace;
    }
}

float RichBox::calculateRealHeight()
{
    // The gap counts after the last row too: rows of 20 and 30 with a gap of 4 give 58.
    const float gap = parser.getRbfContent()->lineSpace;
    const std::vector<srbRowElement*>& rows = *parser.getRowElement();
    float height = 0;
    for (size_t r = 0; r < rows.size(); ++r)
        height += rows[r]->height + gap;
    return height;
}

float RichBox::calculateRealWidth(int row)
{
    const std::vector<srbRowElement*>& rows = *parser.getRowElement();
    if (row < 0 || (size_t)row >= rows.size())
        return 0;
    float width = 0;
    const std::vector<sRbText*>& elements = rows[row]->elements;
    for (size_t e = 0; e < elements.size(); ++e)
        width += elements[e]->size.width;
    return width;
}

bool RichBox::contentMove(float dy)
{
    // A larger y lifts the text and brings lower rows into view; 0 shows the top and maxScroll the
    // end.
    float y = contentNode->getPositionY() + dy;
    if (y < 0)
        y = 0;
    if (y > maxScroll)
        y = maxScroll;
    contentNode->setPositionY(y);
    return y > 0 && y < maxScroll;
}

void RichBox::onTick(float dt)
{
    (void)dt;
    // The speed is a distance per tick and ignores dt, so the glide depends on the frame rate. At
    // an end of the range contentMove holds the text still, while ticks go on until the speed has
    // decayed.
    scrollSpeed *= scrollDecayRatio;
    contentMove(scrollSpeed);
    if (scrollSpeed > -kStopSpeed && scrollSpeed < kStopSpeed)
        unschedule(schedule_selector(RichBox::onTick));
}

void RichBox::registerWithTouchDispatcher()
{
    // The last argument turns swallowing off, so a touch claimed here still reaches the delegates
    // after this one.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

bool RichBox::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    (void)pEvent;
    // Only the touch with ID 0 scrolls, so a second finger cannot pull the text about. Returning
    // false also means no moved or ended calls for that touch.
    if (!isVisible() || maxScroll <= 0 || parser.getRbfContent()->scrollable == 0 || pTouch->getID() != 0)
        return false;
    if (!getViewRect().containsPoint(pTouch->getLocation()))
        return false;
    // A finger on the box halts a glide still running.
    unschedule(schedule_selector(RichBox::onTick));
    return true;
}

void RichBox::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent)
{
    (void)pEvent;
    // Tested again because resetUi may have changed the range or mode since the touch began.
    if (maxScroll <= 0 || parser.getRbfContent()->scrollable == 0 || pTouch->getID() != 0)
        return;
    float dy = pTouch->getLocation().y - pTouch->getPreviousLocation().y;
    contentMove(dy);
    // Half of the latest movement becomes the glide speed: a last move of 12 leaves 6, and the
    // first tick then moves 5.58.
    scrollSpeed = dy / 2;
}

void RichBox::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent)
{
    (void)pEvent;
    if (maxScroll <= 0 || parser.getRbfContent()->scrollable == 0 || pTouch->getID() != 0)
        return;
    schedule(schedule_selector(RichBox::onTick));
}

CCRect RichBox::getViewRect()
{
    // Combines the world origin with the product of all scales up the parent chain. The result is
    // an upright rectangle, so it fits the box only while neither it nor an ancestor is rotated or
    // skewed.
    CCPoint origin = convertToWorldSpace(CCPointZero);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (CCNode* p = getParent(); p; p = p->getParent())
    {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    const CCSize& size = getContentSize();
    // A negative scale mirrors the box to the other side of its origin: origin 300, width 100 and
    // scale -1 give a left edge of 200 and a positive width of 100.
    if (scaleX < 0)
    {
        origin.x += size.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0)
    {
        origin.y += size.height * scaleY;
        scaleY = -scaleY;
    }
    return CCRectMake(origin.x, origin.y, size.width * scaleX, size.height * scaleY);
}

// A box inside another clipping node draws only where both allow, and gives
// the outer clip back afterwards.
void RichBox::beforeDraw()
{
    if (parser.getRbfContent()->scrollable == 0)
        return;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCRect frame = getViewRect();
    m_bScissorRestored = false;
    if (view->isScissorEnabled())
    {
        // Remembers that an outer clip was active, so afterDraw puts its rectangle back instead of
        // turning the test off.
        m_bScissorRestored = true;
        m_parentScissorRect = view->getScissorRect();
        float x = std::max(frame.getMinX(), m_parentScissorRect.getMinX());
        float y = std::max(frame.getMinY(), m_parentScissorRect.getMinY());
        float right = std::min(frame.getMaxX(), m_parentScissorRect.getMaxX());
        float top = std::min(frame.getMaxY(), m_parentScissorRect.getMaxY());
        // An outer clip of 0 to 100 and a box of 50 to 150 leave 50 to 100. Without overlap the
        // difference is negative, and it is raised to 0 because OpenGL rejects negative scissor
        // sizes.
        view->setScissorInPoints(x, y, std::max(0.0f, right - x), std::max(0.0f, top - y));
    }
    else
    {
        glEnable(GL_SCISSOR_TEST);
        view->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void RichBox::afterDraw()
{
    // Must be the same test as in beforeDraw, or a box that set no clip would disable its
    // parent's.
    if (parser.getRbfContent()->scrollable == 0)
        return;
    if (m_bScissorRestored)
    {
        CCEGLView::sharedOpenGLView()->setScissorInPoints(m_parentScissorRect.origin.x, m_parentScissorRect.origin.y,
                                                          m_parentScissorRect.size.width,
                                                          m_parentScissorRect.size.height);
        m_bScissorRestored = false;
    }
    else
    {
        glDisable(GL_SCISSOR_TEST);
    }
}

void RichBox::visit()
{
    // Leaves before the matrix push, so push and pop stay paired.
    if (!isVisible())
        return;
    kmGLPushMatrix();
    transform();
    beforeDraw();
    CCArray* children = getChildren();
    if (children && children->count() > 0)
    {
        // The first loop stops at the first child with a z-order of 0 or more, which works only on
        // a sorted list. The second loop carries on from the same index, after the box's own draw.
        sortAllChildren();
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
