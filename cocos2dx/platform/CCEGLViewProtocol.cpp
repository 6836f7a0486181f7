/*
 * Maps a design area in points onto a frame in pixels and turns platform touches into touch
 * objects for a delegate. setFrameSize() comes first, then setDesignResolutionSize() derives the
 * two scales and the viewport rectangle, which the scissor, viewport and touch conversions all
 * share. A touch takes a slot when it begins, is found again by its platform id while it moves,
 * and gives the slot up when it ends or is cancelled. The slot index, not the platform id, is what
 * the delegate sees.
 */
#include "platform/CCEGLViewProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CCDirector.h"
#include "ccMacros.h"
#include "renderer/CCRenderer.h"
#include "cocoa/CCSet.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

CCEGLViewProtocol::CCEGLViewProtocol()
    : m_pDelegate(NULL)
    , m_fScaleX(1.0f)
    , m_fScaleY(1.0f)
    , m_eResolutionPolicy(kResolutionUnKnown)
    , m_bScissorEnabled(false)
{
    std::memset(m_szViewName, 0, sizeof(m_szViewName));
    for (int i = 0; i < CC_MAX_TOUCHES; ++i) {
        m_pTouches[i] = NULL;
        m_touchIds[i] = 0;
    }
}

CCEGLViewProtocol::~CCEGLViewProtocol()
{
    for (int i = 0; i < CC_MAX_TOUCHES; ++i) CC_SAFE_RELEASE_NULL(m_pTouches[i]);
}

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy)
{
    CCAssert(resolutionPolicy != kResolutionUnKnown, "should set resolutionPolicy");
    // A zero size would be a divisor below, so such a call leaves the previous size, scales and
    // policy in place.
    if (width == 0.0f || height == 0.0f || resolutionPolicy == kResolutionUnKnown) return;

    m_obDesignResolutionSize.setSize(width, height);

    // Each axis is scaled on its own first, and exact fit keeps this result. A 960x720 frame with
    // a 480x320 design gives 2 and 2.25; the policies below start from these two values.
    m_fScaleX = (float)m_obScreenSize.width / m_obDesignResolutionSize.width;
    m_fScaleY = (float)m_obScreenSize.height / m_obDesignResolutionSize.height;

    // The larger scale covers the frame: 2.25 makes the area 1080x720, so its left edge lies at
    // -60.
    if (resolutionPolicy == kResolutionNoBorder) m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);

    // The smaller scale fits the whole area: 2 makes it 960x640, leaving 40 pixels above and
    // below.
    if (resolutionPolicy == kResolutionShowAll) m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);

    // The width is rounded up to whole points so the area still covers the frame: 960 / 2.25 =
    // 426.67 becomes 427.
    if (resolutionPolicy == kResolutionFixedHeight) {
        m_fScaleX = m_fScaleY;
        m_obDesignResolutionSize.width = ceilf(m_obScreenSize.width / m_fScaleX);
    }

    // In the same example the scale is 2 and the design height grows from 320 to 360.
    if (resolutionPolicy == kResolutionFixedWidth) {
        m_fScaleY = m_fScaleX;
        m_obDesignResolutionSize.height = ceilf(m_obScreenSize.height / m_fScaleY);
    }

    // the design area inside the frame
    float viewPortW = m_obDesignResolutionSize.width * m_fScaleX;
    float viewPortH = m_obDesignResolutionSize.height * m_fScaleY;
    m_obViewPortRect.setRect((m_obScreenSize.width - viewPortW) / 2, (m_obScreenSize.height - viewPortH) / 2, viewPortW, viewPortH);

    m_eResolutionPolicy = resolutionPolicy;

    CCDirector* director = CCDirector::sharedDirector();
    // Has to follow the policy steps, since the fixed height and fixed width policies change the
    // design size passed in.
    director->m_obWinSizeInPoints = getDesignResolutionSize();
    director->setGLDefaultValues();
}

const CCSize& CCEGLViewProtocol::getDesignResolutionSize() const
{
    return m_obDesignResolutionSize;
}

const CCSize& CCEGLViewProtocol::getFrameSize() const
{
    return m_obScreenSize;
}

void CCEGLViewProtocol::setFrameSize(float width, float height)
{
    // The scales, viewport rectangle and policy stay as they were, so setDesignResolutionSize()
    // must run after this for them to match the new frame.
    m_obDesignResolutionSize = m_obScreenSize = CCSizeMake(width, height);
}

CCSize CCEGLViewProtocol::getVisibleSize() const
{
    // Only this policy lets the design area exceed the frame. With a 960x720 frame, a 480x320
    // design and scale 2.25, about 426.67x320 points are visible.
    if (m_eResolutionPolicy == kResolutionNoBorder)
        return CCSizeMake(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    return m_obDesignResolutionSize;
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const
{
    // Half of the cut-off width or height: (480 - 426.67) / 2 puts the visible left edge near x =
    // 26.67.
    if (m_eResolutionPolicy == kResolutionNoBorder)
        return CCPointMake((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                           (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
    return CCPointZero;
}

void CCEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* pDelegate)
{
    m_pDelegate = pDelegate;
}

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    // The integer casts cut toward zero: x = 10 at scale 2.25 with the area at -60 gives -37.5,
    // stored as -37.
    m_obViewPortInPixels.setRect((float)(GLint)(x * m_fScaleX + m_obViewPortRect.origin.x),
                                 (float)(GLint)(y * m_fScaleY + m_obViewPortRect.origin.y),
                                 (float)(GLsizei)(w * m_fScaleX), (float)(GLsizei)(h * m_fScaleY));
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h)
{
    m_obScissorInPixels.setRect((float)(GLint)(x * m_fScaleX + m_obViewPortRect.origin.x),
                                (float)(GLint)(y * m_fScaleY + m_obViewPortRect.origin.y),
                                (float)(GLsizei)(w * m_fScaleX), (float)(GLsizei)(h * m_fScaleY));
    // The renderer gets the box in frame pixels, already shifted by the viewport origin.
    CCRenderer::sharedRenderer()->setScissorRect((int)m_obScissorInPixels.origin.x, (int)m_obScissorInPixels.origin.y,
                                                 (int)m_obScissorInPixels.size.width,
                                                 (int)m_obScissorInPixels.size.height);
}

void CCEGLViewProtocol::setScissorEnabled(bool enabled)
{
    m_bScissorEnabled = enabled;
    CCRenderer::sharedRenderer()->setScissorEnabled(enabled);
}

bool CCEGLViewProtocol::isScissorEnabled()
{
    // glEnable/glDisable(GL_SCISSOR_TEST) switch the same state
    m_bScissorEnabled = CCRenderer::sharedRenderer()->isScissorEnabled();
    return m_bScissorEnabled;
}

CCRect CCEGLViewProtocol::getScissorRect()
{
    // Inverse of setScissorInPoints(). The stored box was cut to whole pixels, so the result can
    // differ slightly from the points first given.
    float x = (m_obScissorInPixels.origin.x - m_obViewPortRect.origin.x) / m_fScaleX;
    float y = (m_obScissorInPixels.origin.y - m_obViewPortRect.origin.y) / m_fScaleY;
    float w = m_obScissorInPixels.size.width / m_fScaleX;
    float h = m_obScissorInPixels.size.height / m_fScaleY;
    return CCRectMake(x, y, w, h);
}

void CCEGLViewProtocol::setViewName(const char* pszViewName)
{
    // A null or empty name keeps the earlier one. A longer name is cut to 49 characters, and the
    // last byte is set because strncpy adds no terminator when the source fills the space.
    if (pszViewName != NULL && std::strlen(pszViewName) > 0) {
        std::strncpy(m_szViewName, pszViewName, sizeof(m_szViewName) - 1);
        m_szViewName[sizeof(m_szViewName) - 1] = '\0';
    }
}

const char* CCEGLViewProtocol::getViewName()
{
    return m_szViewName;
}

const CCRect& CCEGLViewProtocol::getViewPortRect() const
{
    return m_obViewPortRect;
}

float CCEGLViewProtocol::getScaleX() const
{
    return m_fScaleX;
}

float CCEGLViewProtocol::getScaleY() const
{
    return m_fScaleY;
}

// ---- touches -------------------------------------------------------------

int CCEGLViewProtocol::getUnusedIndex()
{
    // Takes the lowest free slot, so the index of a finished touch is given out again.
    for (int i = 0; i < CC_MAX_TOUCHES; ++i) {
        if (m_pTouches[i] == NULL) return i;
    }
    return -1;
}

int CCEGLViewProtocol::slotOfTouch(int platformId) const
{
    for (int i = 0; i < CC_MAX_TOUCHES; ++i) {
        // Releasing a slot leaves its old id in m_touchIds, so an id counts only while the slot
        // holds a touch.
        if (m_pTouches[i] != NULL && m_touchIds[i] == platformId) return i;
    }
    return -1;
}

void CCEGLViewProtocol::releaseTouchSlot(int index)
{
    if (index < 0 || index >= CC_MAX_TOUCHES) return;
    CC_SAFE_RELEASE_NULL(m_pTouches[index]);
}

void CCEGLViewProtocol::handleTouchesBegin(int num, int ids[], float xs[], float ys[])
{
    CCSet set;
    for (int i = 0; i < num; ++i) {
        int id = ids[i];
        // Slots are filled inside this loop, so an id repeated within one call is skipped as well.
        if (slotOfTouch(id) != -1) continue;  // already down

        int nUnusedIndex = getUnusedIndex();
        if (nUnusedIndex == -1) {
            CCLog("The touches is more than MAX_TOUCHES, nUnusedIndex = %d", nUnusedIndex);
            // The dropped touch has no slot, so its later moves and its end are ignored too.
            continue;
        }

        // The reference from new belongs to the slot and is given back by releaseTouchSlot() or
        // the destructor.
        CCTouch* pTouch = m_pTouches[nUnusedIndex] = new CCTouch();
        // Removes the border, then the scale: with the area's top at 40 and scale 2, pixel y = 240
        // becomes point y = 100.
        pTouch->setTouchInfo(nUnusedIndex, (xs[i] - m_obViewPortRect.origin.x) / m_fScaleX,
                             (ys[i] - m_obViewPortRect.origin.y) / m_fScaleY);
        m_touchIds[nUnusedIndex] = id;
        set.addObject(pTouch);
    }

    // Without a delegate the touches still keep their slots, so a delegate set later receives
    // their moves.
    if (set.count() == 0 || m_pDelegate == NULL) return;
    m_pDelegate->touchesBegan(&set, NULL);
}

void CCEGLViewProtocol::handleTouchesMove(int num, int ids[], float xs[], float ys[])
{
    CCSet set;
    for (int i = 0; i < num; ++i) {
        const int slot = slotOfTouch(ids[i]);
        if (slot == -1) continue;  // a move without a begin
        CCTouch* pTouch = m_pTouches[slot];
        pTouch->setTouchInfo(slot, (xs[i] - m_obViewPortRect.origin.x) / m_fScaleX,
                             (ys[i] - m_obViewPortRect.origin.y) / m_fScaleY);
        set.addObject(pTouch);
    }

    if (set.count() == 0 || m_pDelegate == NULL) return;
    m_pDelegate->touchesMoved(&set, NULL);
}

void CCEGLViewProtocol::getSetOfTouchesEndOrCancel(CCSet& set, int num, int ids[], float xs[], float ys[])
{
    // Stores the final position before giving up the slot. All slots are free before the delegate
    // is called, so a touch that begins during the dispatch can use them.
    for (int i = 0; i < num; ++i) {
        const int index = slotOfTouch(ids[i]);
        if (index == -1) continue;
        CCTouch* pTouch = m_pTouches[index];
        pTouch->setTouchInfo(index, (xs[i] - m_obViewPortRect.origin.x) / m_fScaleX,
                             (ys[i] - m_obViewPortRect.origin.y) / m_fScaleY);
        set.addObject(pTouch);  // the set keeps it alive for the dispatch
        releaseTouchSlot(index);
    }
}

void CCEGLViewProtocol::handleTouchesEnd(int num, int ids[], float xs[], float ys[])
{
    CCSet set;
    // Runs before the delegate check so that slots are freed even when nobody listens.
    getSetOfTouchesEndOrCancel(set, num, ids, xs, ys);
    if (set.count() == 0 || m_pDelegate == NULL) return;
    m_pDelegate->touchesEnded(&set, NULL);
}

void CCEGLViewProtocol::handleTouchesCancel(int num, int ids[], float xs[], float ys[])
{
    CCSet set;
    getSetOfTouchesEndOrCancel(set, num, ids, xs, ys);
    if (set.count() == 0 || m_pDelegate == NULL) return;
    m_pDelegate->touchesCancelled(&set, NULL);
}

NS_CC_END
