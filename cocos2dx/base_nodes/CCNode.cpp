/*
 * Implements the scene graph node: a tree of retained children, each with its own position, scale,
 * rotation and skew, drawn recursively by z order. Property setters mark the cached matrix dirty,
 * and nodeToParentTransform rebuilds it on demand for drawing and coordinate conversion. Adding a
 * child to a running node makes it enter at once, and removing it makes it exit; entering resumes
 * the node's timers and actions, exiting pauses them, and cleanup removes them. Life-cycle
 * callbacks may change the tree, so those walks run over a retained copy of the child list.
 * CCNodeRGBA adds colour and opacity that can be passed down the tree.
 */
#include "base_nodes/CCNode.h"
#include "base_nodes/CCStageEntry.h"

#include <cmath>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "actions/CCAction.h"
#include "actions/CCActionManager.h"
#include "cocoa/CCString.h"
#include "kazmath/GL/matrix.h"
#include "support/CCPointExtension.h"
#include "support/TransformUtils.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_BEGIN

// Order of arrival shared by every node: ties of z order keep it.
static unsigned int s_globalOrderOfArrival = 1;

namespace {

// The children as they are when a life-cycle walk starts, retained so that a
// callback removing siblings cannot free them under the walk.
class ChildrenSnapshot
{
public:
    explicit ChildrenSnapshot(CCArray* children)
    {
        if (children && children->count() > 0) {
            m_nodes.reserve(children->count());
            for (unsigned int i = 0; i < children->data->num; ++i) {
                CCNode* child = static_cast<CCNode*>(children->data->arr[i]);
                if (child) {
                    child->retain();
                    m_nodes.push_back(child);
                }
            }
        }
    }
    // Balances the retains of the constructor; a child removed during the walk may be freed here
    // if nobody else holds it.
    ~ChildrenSnapshot()
    {
        for (size_t i = 0; i < m_nodes.size(); ++i) m_nodes[i]->release();
    }
    size_t size() const { return m_nodes.size(); }
    CCNode* operator[](size_t i) const { return m_nodes[i]; }

private:
    std::vector<CCNode*> m_nodes;
};

}  // namespace

CCNode::CCNode(void)
    : m_fRotationX(0.0f)
    , m_fRotationY(0.0f)
    , m_fScaleX(1.0f)
    , m_fScaleY(1.0f)
    , m_fVertexZ(0.0f)
    , m_obPosition(CCPointZero)
    , m_fSkewX(0.0f)
    , m_fSkewY(0.0f)
    , m_obAnchorPointInPoints(CCPointZero)
    , m_obAnchorPoint(CCPointZero)
    , m_obContentSize(CCSizeZero)
    , m_sAdditionalTransform(CCAffineTransformMakeIdentity())
    , m_sTransform(CCAffineTransformMakeIdentity())
    , m_sInverse(CCAffineTransformMakeIdentity())
    , m_nZOrder(0)
    , m_pChildren(NULL)
    , m_pParent(NULL)
    , m_nTag(kCCNodeTagInvalid)
    , m_pUserData(NULL)
    , m_pUserObject(NULL)
    , m_pSoundDelegate(NULL)
    , m_uOrderOfArrival(0)
    , m_pScheduler(NULL)
    , m_pActionManager(NULL)
    , m_bRunning(false)
    , m_bTransformDirty(true)
    , m_bInverseDirty(true)
    , m_bAdditionalTransformDirty(false)
    , m_bVisible(true)
    , m_bIgnoreAnchorPointForPosition(false)
    , m_bReorderChildDirty(false)
{
    // Each node starts with the director's shared manager and scheduler and keeps its own
    // reference to them, which setActionManager and setScheduler can replace.
    CCDirector* director = CCDirector::sharedDirector();
    m_pActionManager = director->getActionManager();
    CC_SAFE_RETAIN(m_pActionManager);
    m_pScheduler = director->getScheduler();
    CC_SAFE_RETAIN(m_pScheduler);
}

CCNode::~CCNode(void)
{
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pUserObject);
    CC_SAFE_RELEASE(m_pSoundDelegate);

    if (m_pChildren && m_pChildren->count() > 0) {
        for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
            CCNode* child = static_cast<CCNode*>(m_pChildren->data->arr[i]);
            // A child retained elsewhere outlives this node, and its uncounted parent pointer
            // would otherwise dangle.
            if (child) child->m_pParent = NULL;
        }
    }
    CC_SAFE_RELEASE(m_pChildren);
}

bool CCNode::init()
{
    return true;
}

CCNode* CCNode::create(void)
{
    CCNode* pRet = new CCNode();
    if (pRet && pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

const char* CCNode::description()
{
    return CCString::createWithFormat("<CCNode | Tag = %d>", m_nTag)->getCString();
}

// ---- z order -------------------------------------------------------------

void CCNode::_setZOrder(int z)
{
    m_nZOrder = z;
}

void CCNode::setZOrder(int z)
{
    _setZOrder(z);
    // The parent stores the z again, gives the node a new arrival number and schedules a sort.
    // Without a parent only the value is kept.
    if (m_pParent) m_pParent->reorderChild(this, z);
}

int CCNode::getZOrder()
{
    return m_nZOrder;
}

void CCNode::setVertexZ(float var)
{
    // No dirty mark is needed: this depth is not part of the cached 2D matrix but is passed beside
    // it when the node is drawn.
    m_fVertexZ = var;
}

float CCNode::getVertexZ()
{
    return m_fVertexZ;
}

void CCNode::setOrderOfArrival(unsigned int uOrderOfArrival)
{
    m_uOrderOfArrival = uOrderOfArrival;
}

unsigned int CCNode::getOrderOfArrival()
{
    return m_uOrderOfArrival;
}

// ---- geometry ------------------------------------------------------------

float CCNode::getSkewX()
{
    return m_fSkewX;
}

void CCNode::setSkewX(float newSkewX)
{
    m_fSkewX = newSkewX;
    // Changing a property costs only this mark; several changes in a row share one rebuild in
    // nodeToParentTransform.
    markTransformDirty();
}

float CCNode::getSkewY()
{
    return m_fSkewY;
}

void CCNode::setSkewY(float newSkewY)
{
    m_fSkewY = newSkewY;
    markTransformDirty();
}

float CCNode::getRotation()
{
    // A single angle exists only while both axes agree. With asserts disabled the X value is
    // returned.
    CCAssert(m_fRotationX == m_fRotationY, "CCNode#rotation. RotationX != RotationY. Don't know which one to return");
    return m_fRotationX;
}

void CCNode::setRotation(float newRotation)
{
    m_fRotationX = m_fRotationY = newRotation;
    markTransformDirty();
}

float CCNode::getRotationX()
{
    return m_fRotationX;
}

void CCNode::setRotationX(float fRotationX)
{
    m_fRotationX = fRotationX;
    markTransformDirty();
}

float CCNode::getRotationY()
{
    return m_fRotationY;
}

void CCNode::setRotationY(float fRotationY)
{
    m_fRotationY = fRotationY;
    markTransformDirty();
}

float CCNode::getScale(void)
{
    CCAssert(m_fScaleX == m_fScaleY, "CCNode#scale. ScaleX != ScaleY. Don't know which one to return");
    return m_fScaleX;
}

void CCNode::setScale(float scale)
{
    m_fScaleX = m_fScaleY = scale;
    markTransformDirty();
}

void CCNode::setScale(float fScaleX, float fScaleY)
{
    m_fScaleX = fScaleX;
    m_fScaleY = fScaleY;
    markTransformDirty();
}

float CCNode::getScaleX()
{
    return m_fScaleX;
}

void CCNode::setScaleX(float newScaleX)
{
    m_fScaleX = newScaleX;
    markTransformDirty();
}

float CCNode::getScaleY()
{
    return m_fScaleY;
}

void CCNode::setScaleY(float newScaleY)
{
    m_fScaleY = newScaleY;
    markTransformDirty();
}

const CCPoint& CCNode::getPosition()
{
    return m_obPosition;
}

void CCNode::setPosition(const CCPoint& newPosition)
{
    m_obPosition = newPosition;
    markTransformDirty();
}

void CCNode::getPosition(float* x, float* y)
{
    *x = m_obPosition.x;
    *y = m_obPosition.y;
}

void CCNode::setPosition(float x, float y)
{
    // Goes through the point overload, so the store and the dirty mark stay in one place.
    setPosition(ccp(x, y));
}

float CCNode::getPositionX(void)
{
    return m_obPosition.x;
}

float CCNode::getPositionY(void)
{
    return m_obPosition.y;
}

void CCNode::setPositionX(float x)
{
    setPosition(ccp(x, m_obPosition.y));
}

void CCNode::setPositionY(float y)
{
    setPosition(ccp(m_obPosition.x, y));
}

const CCPoint& CCNode::getAnchorPointInPoints()
{
    return m_obAnchorPointInPoints;
}

const CCPoint& CCNode::getAnchorPoint()
{
    return m_obAnchorPoint;
}

void CCNode::setAnchorPoint(const CCPoint& point)
{
    if (!point.equals(m_obAnchorPoint)) {
        m_obAnchorPoint = point;
        // The anchor is a fraction of the content size and its offset is cached: size 100 by 50
        // with anchor (0.5, 0.5) gives (50, 25).
        m_obAnchorPointInPoints = ccp(m_obContentSize.width * m_obAnchorPoint.x, m_obContentSize.height * m_obAnchorPoint.y);
        markTransformDirty();
    }
}

const CCSize& CCNode::getContentSize() const
{
    return m_obContentSize;
}

void CCNode::setContentSize(const CCSize& size)
{
    if (!size.equals(m_obContentSize)) {
        m_obContentSize = size;
        // The anchor fraction stays the same while the offset derived from it follows the new
        // size.
        m_obAnchorPointInPoints = ccp(m_obContentSize.width * m_obAnchorPoint.x, m_obContentSize.height * m_obAnchorPoint.y);
        markTransformDirty();
    }
}

bool CCNode::isVisible()
{
    return m_bVisible;
}

void CCNode::setVisible(bool var)
{
    m_bVisible = var;
}

bool CCNode::isIgnoreAnchorPointForPosition()
{
    return m_bIgnoreAnchorPointForPosition;
}

void CCNode::ignoreAnchorPointForPosition(bool newValue)
{
    if (newValue != m_bIgnoreAnchorPointForPosition) {
        m_bIgnoreAnchorPointForPosition = newValue;
        markTransformDirty();
    }
}

// ---- tags and user data --------------------------------------------------

int CCNode::getTag() const
{
    return m_nTag;
}

void CCNode::setTag(int var)
{
    m_nTag = var;
}

void* CCNode::getUserData()
{
    return m_pUserData;
}

void CCNode::setUserData(void* var)
{
    // A bare pointer without ownership: the caller has to keep the data alive and free it.
    // setUserObject is the retained counterpart.
    m_pUserData = var;
}

CCObject* CCNode::getUserObject()
{
    return m_pUserObject;
}

void CCNode::setUserObject(CCObject* pUserObject)
{
    // Retaining first keeps the object alive when the same one is set again.
    CC_SAFE_RETAIN(pUserObject);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = pUserObject;
}

// ---- children ------------------------------------------------------------

CCArray* CCNode::getChildren()
{
    return m_pChildren;
}

unsigned int CCNode::getChildrenCount(void) const
{
    return m_pChildren ? m_pChildren->count() : 0;
}

CCNode* CCNode::getParent()
{
    return m_pParent;
}

void CCNode::setParent(CCNode* var)
{
    m_pParent = var;
}

bool CCNode::isRunning()
{
    return m_bRunning;
}

void CCNode::childrenAlloc(void)
{
    m_pChildren = CCArray::createWithCapacity(4);
    // createWithCapacity returns an autoreleased array, so the node takes its own reference, which
    // the destructor gives back.
    m_pChildren->retain();
}

// Searches direct children only and returns the first match in the current array order. Tags need
// not be unique, and that order can change when children are sorted.
CCNode* CCNode::getChildByTag(int aTag)
{
    CCAssert(aTag != kCCNodeTagInvalid, "Invalid tag");
    if (m_pChildren && m_pChildren->count() > 0) {
        for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
            CCNode* child = static_cast<CCNode*>(m_pChildren->data->arr[i]);
            if (child && child->m_nTag == aTag) return child;
        }
    }
    return NULL;
}

namespace {
// The child whose onEnter was started by addChild and is still running, or NULL outside such a
// call.
CCNode* s_joiningStage = NULL;
}

CCNode* ccNodeJoiningStage() { return s_joiningStage; }

void CCNode::addChild(CCNode* child, int zOrder, int tag)
{
    CCAssert(child != NULL, "Argument must be non-nil");
    CCAssert(child == NULL || child->m_pParent == NULL, "child already added. It can't be added again");
    // A node lives in one parent only; adding it twice would corrupt both trees.
    if (child == NULL || child->m_pParent != NULL || child == this) return;

    if (!m_pChildren) childrenAlloc();

    // Tag, parent and arrival number are all set before onEnter runs below, so the callback finds
    // the child fully attached.
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);

    if (m_bRunning) {
        // An onEnter may itself add children to running nodes. Saving the outer value and
        // restoring it afterwards makes the nested calls behave like a stack.
        CCNode* outer = s_joiningStage;
        s_joiningStage = child;
        child->onEnter();
        s_joiningStage = outer;
        // Runs after the joining stage has been restored, so ccNodeJoiningStage no longer reports
        // this child here.
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::addChild(CCNode* child, int zOrder)
{
    CCAssert(child != NULL, "Argument must be non-nil");
    if (child == NULL) return;
    addChild(child, zOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child)
{
    CCAssert(child != NULL, "Argument must be non-nil");
    if (child == NULL) return;
    // Keeps the z order and tag the child already carries, so both can be set before it is added.
    addChild(child, child->m_nZOrder, child->m_nTag);
}

void CCNode::insertChild(CCNode* child, int z)
{
    // The child is appended at the end whatever its z; this flag makes the next sortAllChildren
    // move it into place.
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->_setZOrder(z);
}

void CCNode::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_pParent != NULL) m_pParent->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child)
{
    removeChild(child, true);
}

void CCNode::removeChild(CCNode* child, bool cleanup)
{
    if (m_pChildren == NULL || child == NULL) return;
    // A node that is not a direct child is ignored, so its own parent and state stay untouched.
    if (m_pChildren->containsObject(child)) detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag)
{
    removeChildByTag(tag, true);
}

void CCNode::removeChildByTag(int tag, bool cleanup)
{
    CCAssert(tag != kCCNodeTagInvalid, "Invalid tag");
    CCNode* child = getChildByTag(tag);
    if (child == NULL)
        CCLog("cocos2d: removeChildByTag(tag = %d): child not found!", tag);
    else
        removeChild(child, cleanup);
}

void CCNode::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

// Works in two passes. The first runs the callbacks and clears the parent pointers, the second
// drops from the array whatever no longer has this node as parent. Keeping the array unchanged by
// this method during the first pass lets callbacks still look at the siblings.
void CCNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (m_pChildren == NULL || m_pChildren->count() == 0) return;

    ChildrenSnapshot children(m_pChildren);
    for (size_t i = 0; i < children.size(); ++i) {
        CCNode* child = children[i];
        // a callback may already have taken it away
        if (child->m_pParent != this) continue;
        // The exit callbacks and cleanup run while the parent pointer is still set, so they can
        // reach the parent.
        if (m_bRunning) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(NULL);
    }
    // children added by those callbacks stay; the removed ones live until the pool drains
    for (unsigned int i = m_pChildren->count(); i > 0; --i) {
        // Walking backwards keeps the remaining indices valid, since a removal shifts only the
        // entries behind it.
        CCNode* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(i - 1));
        if (child->m_pParent != this) {
            // The array gives up its reference on removal; this extra one is then handed to the
            // autorelease pool.
            child->retain();
            m_pChildren->removeObjectAtIndex(i - 1);
            child->autorelease();
        }
    }
}

void CCNode::detachChild(CCNode* child, bool doCleanup)
{
    // A removed child stays valid until the frame's pool drains, whatever its
    // callbacks do and whatever the caller does with it right after the removal.
    child->retain();
    // Only a running parent has a running child to shut down. Exit comes before cleanup, so timers
    // and actions are paused first and then removed.
    if (m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    // With the parent cleared, the child can be added to another node, even when it was detached
    // without cleanup.
    child->setParent(NULL);
    m_pChildren->removeObject(child);
    child->autorelease();
}

void CCNode::reorderChild(CCNode* child, int zOrder)
{
    CCAssert(child != NULL, "Child must be non-nil");
    if (child == NULL) return;
    m_bReorderChildDirty = true;
    // A new arrival number puts the child behind siblings of equal z in the array, hence in front
    // on screen. With A and B both at z 0, reordering A to 0 gives B, A.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_setZOrder(zOrder);
}

// Sorts by z and then by arrival. As z/arrival pairs, 0/5, -1/6, 0/4 first becomes -1/6, 0/5, 0/4
// and ends as -1/6, 0/4, 0/5. The dirty flag makes the call free when nothing was added or
// reordered.
void CCNode::sortAllChildren()
{
    if (!m_bReorderChildDirty || m_pChildren == NULL) return;

    // Signed on purpose: j below runs down to -1 when an item moves to the front.
    const int length = (int)m_pChildren->data->num;
    CCNode** x = reinterpret_cast<CCNode**>(m_pChildren->data->arr);
    // insertion sort: stable, and linear when the order hardly changed
    for (int i = 1; i < length; ++i) {
        CCNode* tempItem = x[i];
        int j = i - 1;
        while (j >= 0 && (tempItem->m_nZOrder < x[j]->m_nZOrder ||
                          (tempItem->m_nZOrder == x[j]->m_nZOrder && tempItem->m_uOrderOfArrival < x[j]->m_uOrderOfArrival))) {
            x[j + 1] = x[j];
            j = j - 1;
        }
        x[j + 1] = tempItem;
    }
    m_bReorderChildDirty = false;
}

// ---- life cycle ----------------------------------------------------------

void CCNode::onEnter()
{
    // Set before the children are walked, so a child that a callback adds to this node enters
    // through addChild. The snapshot does not contain it, and it is not entered a second time
    // here.
    m_bRunning = true;

    ChildrenSnapshot children(m_pChildren);
    for (size_t i = 0; i < children.size(); ++i) {
        CCNode* child = children[i];
        // Skips children that an earlier callback removed or that have already entered.
        if (child->m_pParent == this && !child->isRunning()) child->onEnter();
    }

    // Timers and actions resume after the children have entered, so none of this node's own resume
    // before its subtree is ready.
    resumeSchedulerAndActions();
}

void CCNode::onEnterTransitionDidFinish()
{
    ChildrenSnapshot children(m_pChildren);
    for (size_t i = 0; i < children.size(); ++i) {
        // The parent check leaves out children that a sibling's callback has moved or removed
        // since the walk began.
        if (children[i]->m_pParent == this) children[i]->onEnterTransitionDidFinish();
    }
}

void CCNode::onExitTransitionDidStart()
{
    ChildrenSnapshot children(m_pChildren);
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->m_pParent == this) children[i]->onExitTransitionDidStart();
    }
}

void CCNode::onExit()
{
    // The mirror of onEnter: the node's own timers and actions stop first, then the children exit.
    // With m_bRunning already false, a child added by one of these callbacks does not enter.
    pauseSchedulerAndActions();
    m_bRunning = false;

    ChildrenSnapshot children(m_pChildren);
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->m_pParent == this) children[i]->onExit();
    }
}

// Removes actions and timers for the whole subtree. The action manager retains a target while its
// actions exist, so a node detached without this step can stay alive through them. Exiting only
// pauses them, which is why a node removed without cleanup can be added again and carry on.
void CCNode::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();

    ChildrenSnapshot children(m_pChildren);
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->m_pParent == this) children[i]->cleanup();
    }
}

// ---- drawing -------------------------------------------------------------

void CCNode::draw()
{
}

void CCNode::visit()
{
    // Hiding a node hides its whole subtree, because the children are reached only through this
    // method.
    if (!m_bVisible) return;

    // kmGLPushMatrix() then transform()
    const CCAffineTransform t = nodeToParentTransform();
    kmGLPushMultAffine(t.a, t.b, t.c, t.d, t.tx, t.ty, m_fVertexZ);

    if (m_pChildren && m_pChildren->count() > 0) {
        // The two loops below depend on ascending z, so pending additions and reorderings are
        // sorted in first.
        sortAllChildren();
        ccArray* arrayData = m_pChildren->data;
        unsigned int i = 0;
        for (; i < arrayData->num; ++i) {
            CCNode* pNode = static_cast<CCNode*>(arrayData->arr[i]);
            // Children with negative z are drawn before the node and so appear behind it. The
            // first child at 0 or above ends the loop, and i stays there for the second one.
            if (pNode && pNode->m_nZOrder < 0)
                pNode->visit();
            else
                break;
        }
        draw();
        for (; i < arrayData->num; ++i) {
            CCNode* pNode = static_cast<CCNode*>(arrayData->arr[i]);
            if (pNode) pNode->visit();
        }
    } else {
        draw();
    }

    // later sorts keep the current order among equal z
    m_uOrderOfArrival = 0;

    // Balances the push above, so siblings drawn next start again from the parent's matrix.
    kmGLPopMatrix();
}

// Gives the upright rectangle enclosing the content in the parent's coordinates; children are not
// included. A 100 by 50 node at the origin with anchor (0, 0), turned by 90 degrees, yields origin
// (0, -100) and size 50 by 100.
CCRect CCNode::boundingBox()
{
    CCRect rect = CCRectMake(0, 0, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

// ---- actions -------------------------------------------------------------

void CCNode::setActionManager(CCActionManager* actionManager)
{
    if (actionManager != m_pActionManager) {
        // Actions are registered with the old manager, so they are removed while the node still
        // points to it; afterwards the stop methods would ask the new one.
        stopAllActions();
        CC_SAFE_RETAIN(actionManager);
        CC_SAFE_RELEASE(m_pActionManager);
        m_pActionManager = actionManager;
    }
}

CCActionManager* CCNode::getActionManager()
{
    return m_pActionManager;
}

CCAction* CCNode::runAction(CCAction* action)
{
    CCAssert(action != NULL, "Argument must be non-nil");
    if (action == NULL || m_pActionManager == NULL) return action;
    // Before the node has entered, the action is added paused and waits for the resume in onEnter.
    // The same pointer is returned in all cases, so calls can be chained.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions()
{
    if (m_pActionManager) m_pActionManager->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action)
{
    if (m_pActionManager && action) m_pActionManager->removeAction(action);
}

void CCNode::stopActionByTag(int tag)
{
    CCAssert(tag != kCCActionTagInvalid, "Invalid tag");
    if (m_pActionManager) m_pActionManager->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag)
{
    CCAssert(tag != kCCActionTagInvalid, "Invalid tag");
    return m_pActionManager ? m_pActionManager->getActionByTag(tag, this) : NULL;
}

unsigned int CCNode::numberOfRunningActions()
{
    return m_pActionManager ? m_pActionManager->numberOfRunningActionsInTarget(this) : 0;
}

// ---- timers --------------------------------------------------------------

void CCNode::setScheduler(CCScheduler* scheduler)
{
    if (scheduler != m_pScheduler) {
        // Timers have to be removed from the old scheduler while the node can still reach it. They
        // are not carried over to the new one.
        unscheduleAllSelectors();
        CC_SAFE_RETAIN(scheduler);
        CC_SAFE_RELEASE(m_pScheduler);
        m_pScheduler = scheduler;
    }
}

CCScheduler* CCNode::getScheduler()
{
    return m_pScheduler;
}

bool CCNode::isScheduled(SEL_SCHEDULE selector)
{
    return m_pScheduler && m_pScheduler->isScheduled(selector, this);
}

void CCNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority)
{
    // As with actions, a timer set up before the node runs starts paused, so it can be scheduled
    // during initialisation.
    if (m_pScheduler) m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate()
{
    if (m_pScheduler) m_pScheduler->unscheduleUpdateForTarget(this);
}

void CCNode::schedule(SEL_SCHEDULE selector)
{
    // An interval of 0 fires on every frame.
    schedule(selector, 0.0f, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval)
{
    schedule(selector, interval, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    CCAssert(selector, "Argument must be non-nil");
    CCAssert(interval >= 0, "Argument must be positive");
    if (!selector || !m_pScheduler) return;
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay)
{
    // The repeat count is the number of extra firings, so 0 means one call after the delay.
    schedule(selector, 0.0f, 0, delay);
}

void CCNode::unschedule(SEL_SCHEDULE selector)
{
    if (selector == 0 || !m_pScheduler) return;
    m_pScheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors()
{
    if (m_pScheduler) m_pScheduler->unscheduleAllForTarget(this);
}

void CCNode::resumeSchedulerAndActions()
{
    // Resumes everything registered for this node, including what the caller had paused by hand.
    if (m_pScheduler) m_pScheduler->resumeTarget(this);
    if (m_pActionManager) m_pActionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions()
{
    if (m_pScheduler) m_pScheduler->pauseTarget(this);
    if (m_pActionManager) m_pActionManager->pauseTarget(this);
}

void CCNode::update(float fDelta)
{
    CC_UNUSED_PARAM(fDelta);
}

// ---- transforms ----------------------------------------------------------

void CCNode::transform()
{
    const CCAffineTransform t = nodeToParentTransform();
    kmGLMultAffine(t.a, t.b, t.c, t.d, t.tx, t.ty, m_fVertexZ);
}

void CCNode::transformAncestors()
{
    if (m_pParent != NULL) {
        // The recursion reaches the root before multiplying anything, so matrices are applied from
        // the root down to the direct parent. The node's own matrix is left to the caller.
        m_pParent->transformAncestors();
        m_pParent->transform();
    }
}

void CCNode::updateTransform()
{
    // The base version has no work of its own and only passes the call down the tree.
    ChildrenSnapshot children(m_pChildren);
    for (size_t i = 0; i < children.size(); ++i) children[i]->updateTransform();
}

// Returns the matrix from node to parent coordinates, rebuilt only when a property has changed.
// Points are moved by the negative anchor offset, skewed, scaled, rotated and finally translated
// to the position.
CCAffineTransform CCNode::nodeToParentTransform(void)
{
    if (m_bTransformDirty) {
        float x = m_obPosition.x;
        float y = m_obPosition.y;
        if (m_bIgnoreAnchorPointForPosition) {
            // Cancels the anchor's effect on placement: at scale 1 without rotation or skew, the
            // lower left corner then sits exactly at the position. Rotation and scale still pivot
            // on the anchor.
            x += m_obAnchorPointInPoints.x;
            y += m_obAnchorPointInPoints.y;
        }

        // positive rotation turns clockwise
        float cx = 1, sx = 0, cy = 1, sy = 0;
        if (m_fRotationX || m_fRotationY) {
            // The sign flip makes positive angles clockwise. At 90 degrees the sines are -1 and
            // the cosines 0, so the node's point (1, 0) lands at (0, -1), below the pivot.
            float radiansX = -CC_DEGREES_TO_RADIANS(m_fRotationX);
            float radiansY = -CC_DEGREES_TO_RADIANS(m_fRotationY);
            cx = cosf(radiansX);
            sx = sinf(radiansX);
            cy = cosf(radiansY);
            sy = sinf(radiansY);
        }

        bool needsSkewMatrix = (m_fSkewX || m_fSkewY);

        // without skew the anchor offset folds into the translation
        if (!needsSkewMatrix && !m_obAnchorPointInPoints.equals(CCPointZero)) {
            // The anchor offset goes through scale and rotation before it is added. Position (200,
            // 100), anchor offset (50, 25) and scale 2 without rotation give a translation of
            // (100, 50), which leaves the anchor itself at (200, 100).
            x += cy * -m_obAnchorPointInPoints.x * m_fScaleX + -sx * -m_obAnchorPointInPoints.y * m_fScaleY;
            y += sy * -m_obAnchorPointInPoints.x * m_fScaleX + cx * -m_obAnchorPointInPoints.y * m_fScaleY;
        }

        // The Y rotation turns the node's x axis (first two values) and the X rotation its y axis
        // (next two). Equal angles give a plain rotation, different ones shear the node.
        m_sTransform = CCAffineTransformMake(cy * m_fScaleX, sy * m_fScaleX, -sx * m_fScaleY, cx * m_fScaleY, x, y);

        if (needsSkewMatrix) {
            // Skew X shifts x in proportion to y: at 45 degrees the tangent is 1, and (0, 10)
            // becomes (10, 10).
            CCAffineTransform skewMatrix = CCAffineTransformMake(1.0f, tanf(CC_DEGREES_TO_RADIANS(m_fSkewY)),
                                                                 tanf(CC_DEGREES_TO_RADIANS(m_fSkewX)), 1.0f, 0.0f, 0.0f);
            // Skew stands first in the product, so it acts in node space before scale and
            // rotation. The anchor offset must then be removed ahead of the skew, which the
            // translation below does by acting on the point first.
            m_sTransform = CCAffineTransformConcat(skewMatrix, m_sTransform);
            if (!m_obAnchorPointInPoints.equals(CCPointZero))
                m_sTransform = CCAffineTransformTranslate(m_sTransform, -m_obAnchorPointInPoints.x, -m_obAnchorPointInPoints.y);
        }

        if (m_bAdditionalTransformDirty) {
            // Placed second in the product, so it acts on the result in the parent's space.
            m_sTransform = CCAffineTransformConcat(m_sTransform, m_sAdditionalTransform);
            m_bAdditionalTransformDirty = false;
        }

        m_bTransformDirty = false;
    }
    return m_sTransform;
}

void CCNode::setAdditionalTransform(const CCAffineTransform& additionalTransform)
{
    m_sAdditionalTransform = additionalTransform;
    m_bTransformDirty = true;
    m_bAdditionalTransformDirty = true;
}

CCAffineTransform CCNode::parentToNodeTransform(void)
{
    if (m_bInverseDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

// Chains the matrices from this node up to the root. A child at (10, 0) in an unrotated, unscaled
// parent at (100, 0) has its origin at (110, 0) if the anchors are zero.
CCAffineTransform CCNode::nodeToWorldTransform()
{
    CCAffineTransform t = nodeToParentTransform();
    for (CCNode* p = m_pParent; p != NULL; p = p->getParent())
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform(void)
{
    // Computed anew on each call, because a change in an ancestor is not recorded in this node's
    // dirty flags. Callers converting many points can keep the matrix.
    return CCAffineTransformInvert(nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint)
{
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint)
{
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint)
{
    // Measures from the anchor instead of the lower left corner: with an anchor offset of (50,
    // 25), node point (60, 25) becomes (10, 0).
    return ccpSub(convertToNodeSpace(worldPoint), m_obAnchorPointInPoints);
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint)
{
    // The offset is added in node space, before the conversion, so that scale and rotation apply
    // to it as well.
    return convertToWorldSpace(ccpAdd(nodePoint, m_obAnchorPointInPoints));
}

CCPoint CCNode::convertToWindowSpace(const CCPoint& nodePoint)
{
    CCPoint worldPoint = convertToWorldSpace(nodePoint);
    // convertToUI turns the GL-oriented world point into the window's coordinate system, whose y
    // axis runs downwards.
    return CCDirector::sharedDirector()->convertToUI(worldPoint);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch)
{
    // Without a touch the result is (0, 0), which a caller cannot tell apart from a real touch at
    // that point.
    if (touch == NULL) return CCPointZero;
    return convertToNodeSpace(touch->getLocation());
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch)
{
    if (touch == NULL) return CCPointZero;
    return convertToNodeSpaceAR(touch->getLocation());
}

// ---- CCNodeRGBA ----------------------------------------------------------

CCNodeRGBA::CCNodeRGBA()
    : _displayedOpacity(255)
    , _realOpacity(255)
    , _displayedColor(ccWHITE)
    , _realColor(ccWHITE)
    , _cascadeColorEnabled(false)
    , _cascadeOpacityEnabled(false)
{
}

CCNodeRGBA::~CCNodeRGBA()
{
}

bool CCNodeRGBA::init()
{
    if (CCNode::init()) {
        _displayedOpacity = _realOpacity = 255;
        _displayedColor = _realColor = ccWHITE;
        // Cascading is off by default, so colour and opacity affect this node alone until it is
        // enabled.
        _cascadeOpacityEnabled = _cascadeColorEnabled = false;
        return true;
    }
    return false;
}

CCNodeRGBA* CCNodeRGBA::create(void)
{
    CCNodeRGBA* pRet = new CCNodeRGBA();
    if (pRet && pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

GLubyte CCNodeRGBA::getOpacity(void)
{
    return _realOpacity;
}

GLubyte CCNodeRGBA::getDisplayedOpacity(void)
{
    return _displayedOpacity;
}

// Without cascading the displayed value equals the one set, and the parent is not consulted. With
// it, the parent's displayed opacity is applied and the result is pushed down to the children.
void CCNodeRGBA::setOpacity(GLubyte opacity)
{
    _displayedOpacity = _realOpacity = opacity;
    if (_cascadeOpacityEnabled) {
        GLubyte parentOpacity = 255;
        CCRGBAProtocol* pParent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
        // The parent counts only if it supports the colour protocol and cascades itself.
        // Otherwise, or without a parent, 255 leaves the value unchanged.
        if (pParent && pParent->isCascadeOpacityEnabled()) parentOpacity = pParent->getDisplayedOpacity();
        updateDisplayedOpacity(parentOpacity);
    }
}

void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // Derived from the real opacity and not from the last displayed one, so repeated updates do
    // not darken the node step by step. Real 128 under a parent at 128 shows 128 * 128 / 255 = 64.
    _displayedOpacity = (GLubyte)(_realOpacity * parentOpacity / 255.0);
    if (_cascadeOpacityEnabled && m_pChildren) {
        for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
            // A child without the colour protocol is skipped, and the cascade does not reach the
            // nodes below it.
            CCRGBAProtocol* item = dynamic_cast<CCRGBAProtocol*>(m_pChildren->data->arr[i]);
            if (item) item->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

bool CCNodeRGBA::isCascadeOpacityEnabled(void)
{
    return _cascadeOpacityEnabled;
}

void CCNodeRGBA::setCascadeOpacityEnabled(bool cascadeOpacityEnabled)
{
    // Only stores the flag; displayed values change when an opacity is next set or passed down.
    _cascadeOpacityEnabled = cascadeOpacityEnabled;
}

const ccColor3B& CCNodeRGBA::getColor(void)
{
    return _realColor;
}

const ccColor3B& CCNodeRGBA::getDisplayedColor()
{
    return _displayedColor;
}

void CCNodeRGBA::setColor(const ccColor3B& color)
{
    _displayedColor = _realColor = color;
    if (_cascadeColorEnabled) {
        ccColor3B parentColor = ccWHITE;
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
        // White is the neutral factor, used when the parent is absent, has no colour or does not
        // cascade.
        if (parent && parent->isCascadeColorEnabled()) parentColor = parent->getDisplayedColor();
        updateDisplayedColor(parentColor);
    }
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    // Each channel is scaled separately from the real colour: red 200 under a parent red of 128
    // shows 200 * 128 / 255 = 100. The result is what the children receive as their parent colour.
    _displayedColor.r = (GLubyte)(_realColor.r * parentColor.r / 255.0);
    _displayedColor.g = (GLubyte)(_realColor.g * parentColor.g / 255.0);
    _displayedColor.b = (GLubyte)(_realColor.b * parentColor.b / 255.0);
    if (_cascadeColorEnabled && m_pChildren) {
        for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
            CCRGBAProtocol* item = dynamic_cast<CCRGBAProtocol*>(m_pChildren->data->arr[i]);
            if (item) item->updateDisplayedColor(_displayedColor);
        }
    }
}

bool CCNodeRGBA::isCascadeColorEnabled(void)
{
    return _cascadeColorEnabled;
}

void CCNodeRGBA::setCascadeColorEnabled(bool cascadeColorEnabled)
{
    _cascadeColorEnabled = cascadeColorEnabled;
}


void CCNode::setSoundFile(std::string)
{
}

void CCNode::executePlaySound(CCObject*)
{
}

NS_CC_END
