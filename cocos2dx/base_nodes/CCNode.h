#ifndef __PLATFORM_CCNODE_H__
#define __PLATFORM_CCNODE_H__

#include "ccMacros.h"
#include "ccTypes.h"
#include "CCProtocols.h"
#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCAffineTransform.h"
#include "cocoa/CCArray.h"

#include <string>

NS_CC_BEGIN

class CCTouch;
class CCAction;
class CCActionManager;
class CCScheduler;
class CCRGBAProtocol;

enum {
    kCCNodeTagInvalid = -1,
};

enum {
    kCCNodeOnEnter,
    kCCNodeOnExit,
    kCCNodeOnEnterTransitionDidFinish,
    kCCNodeOnExitTransitionDidStart,
    kCCNodeOnCleanup
};

/** The base of everything on the stage: a node of the scene graph.
 *
 * Children live in a CCArray (retained), kept in z order with ties by order of
 * arrival; the array is re-sorted lazily (stable) before the next visit.
 * Position, anchor point, content size, scale, rotation and skew make the
 * node-to-parent transform. A running node (on the running scene) gets its
 * timers and actions stepped; off the stage they stay paused. */
class CC_DLL CCNode : public CCObject
{
public:
    CCNode(void);
    virtual ~CCNode(void);

    virtual bool init();
    static CCNode* create(void);

    const char* description(void);

    // z order and order of arrival
    virtual void setZOrder(int zOrder);
    /** Sets the z order without telling the parent (used by the parent itself). */
    virtual void _setZOrder(int z);
    virtual int getZOrder();
    virtual void setVertexZ(float vertexZ);
    virtual float getVertexZ();
    virtual void setOrderOfArrival(unsigned int uOrderOfArrival);
    virtual unsigned int getOrderOfArrival();

    // geometry
    virtual void setScaleX(float fScaleX);
    virtual float getScaleX();
    virtual void setScaleY(float fScaleY);
    virtual float getScaleY();
    virtual void setScale(float scale);
    /** Asserts that scaleX == scaleY and returns scaleX. */
    virtual float getScale();
    virtual void setScale(float fScaleX, float fScaleY);

    virtual void setPosition(const CCPoint& position);
    virtual const CCPoint& getPosition();
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y);
    virtual void setPositionX(float x);
    virtual float getPositionX(void);
    virtual void setPositionY(float y);
    virtual float getPositionY(void);

    virtual void setSkewX(float fSkewX);
    virtual float getSkewX();
    virtual void setSkewY(float fSkewY);
    virtual float getSkewY();

    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint();
    virtual const CCPoint& getAnchorPointInPoints();

    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize() const;

    virtual void setVisible(bool visible);
    virtual bool isVisible();

    /** Degrees, positive is clockwise. Sets both rotation X and rotation Y. */
    virtual void setRotation(float fRotation);
    /** Asserts that rotationX == rotationY and returns rotationX. */
    virtual float getRotation();
    virtual void setRotationX(float fRotaionX);
    virtual float getRotationX();
    virtual void setRotationY(float fRotationY);
    virtual float getRotationY();

    /** When true the position is the bottom-left corner rather than the anchor point. */
    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition();

    // children
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    /** First child in array order with the tag, or NULL. */
    CCNode* getChildByTag(int tag);
    virtual CCArray* getChildren();
    unsigned int getChildrenCount(void) const;

    virtual void setParent(CCNode* parent);
    virtual CCNode* getParent();

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    /** Sets the child's z order and gives it a new order of arrival (it goes after its equals). */
    virtual void reorderChild(CCNode* child, int zOrder);
    /** Stable insertion sort by (z order, order of arrival) when something changed. */
    virtual void sortAllChildren();

    // tags and user data
    virtual int getTag() const;
    virtual void setTag(int nTag);
    virtual void* getUserData();
    /** Not retained. */
    virtual void setUserData(void* pUserData);
    virtual CCObject* getUserObject();
    /** Retained. */
    virtual void setUserObject(CCObject* pUserObject);

    // life cycle
    virtual bool isRunning();
    /** Enters the children (not yet running ones) and resumes this node's timers and actions. */
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    /** Pauses this node's timers and actions, then exits the children. */
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    /** Stops all actions and timers of this node and its descendants. */
    virtual void cleanup(void);

    // Click sound of the node (menu items and control buttons override these;
    // an ordinary node does nothing). The delegate is a SoundDelegate.
    virtual void setSoundFile(std::string path);
    virtual void executePlaySound(CCObject* sender);

    // drawing
    /** Draws this node's own content (nothing for a plain node). */
    virtual void draw(void);
    /** Pushes the model-view matrix, applies transform(), sorts, visits the
     * children with z < 0, draws itself, visits the rest, pops. */
    virtual void visit(void);
    /** (0, 0, width, height) in the parent's space. */
    virtual CCRect boundingBox(void);

    // actions
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager();
    CCAction* runAction(CCAction* action);
    void stopAllActions(void);
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions(void);

    // timers
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCScheduler* getScheduler();
    bool isScheduled(SEL_SCHEDULE selector);
    void scheduleUpdate(void);
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate(void);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void schedule(SEL_SCHEDULE selector, float interval);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void schedule(SEL_SCHEDULE selector);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors(void);
    void resumeSchedulerAndActions(void);
    void pauseSchedulerAndActions(void);
    virtual void update(float delta);

    // transforms
    /** Multiplies the current model-view matrix by this node's transform. */
    void transform(void);
    void transformAncestors(void);
    virtual void updateTransform(void);
    virtual CCAffineTransform nodeToParentTransform(void);
    virtual CCAffineTransform parentToNodeTransform(void);
    virtual CCAffineTransform nodeToWorldTransform(void);
    virtual CCAffineTransform worldToNodeTransform(void);
    virtual void setAdditionalTransform(const CCAffineTransform& additionalTransform);

    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

protected:
    void childrenAlloc(void);
    void insertChild(CCNode* child, int z);
    void detachChild(CCNode* child, bool doCleanup);
    CCPoint convertToWindowSpace(const CCPoint& nodePoint);
    void markTransformDirty() { m_bTransformDirty = m_bInverseDirty = true; }

protected:
    float m_fRotationX;
    float m_fRotationY;
    float m_fScaleX;
    float m_fScaleY;
    float m_fVertexZ;
    CCPoint m_obPosition;
    float m_fSkewX;
    float m_fSkewY;
    CCPoint m_obAnchorPointInPoints;
    CCPoint m_obAnchorPoint;
    CCSize m_obContentSize;

    CCAffineTransform m_sAdditionalTransform;
    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;

    int m_nZOrder;
    CCArray* m_pChildren;
    CCNode* m_pParent;
    int m_nTag;
    void* m_pUserData;
    CCObject* m_pUserObject;
    // The node's SoundDelegate (one reference), null until first needed.
    CCObject* m_pSoundDelegate;
    unsigned int m_uOrderOfArrival;

    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;

    bool m_bRunning;
    bool m_bTransformDirty;
    bool m_bInverseDirty;
    bool m_bAdditionalTransformDirty;
    bool m_bVisible;
    bool m_bIgnoreAnchorPointForPosition;
    bool m_bReorderChildDirty;
};

/** A node with colour and opacity; with cascading on, changes flow to
 * children that implement CCRGBAProtocol. */
class CC_DLL CCNodeRGBA : public CCNode, public CCRGBAProtocol
{
public:
    CCNodeRGBA();
    virtual ~CCNodeRGBA();

    virtual bool init();
    static CCNodeRGBA* create(void);

    virtual GLubyte getOpacity();
    virtual GLubyte getDisplayedOpacity();
    virtual void setOpacity(GLubyte opacity);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual bool isCascadeOpacityEnabled();
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);

    virtual const ccColor3B& getColor(void);
    virtual const ccColor3B& getDisplayedColor();
    virtual void setColor(const ccColor3B& color);
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual bool isCascadeColorEnabled();
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled);

    virtual void setOpacityModifyRGB(bool bValue) { CC_UNUSED_PARAM(bValue); }
    virtual bool isOpacityModifyRGB() { return false; }

protected:
    GLubyte _displayedOpacity;
    GLubyte _realOpacity;
    ccColor3B _displayedColor;
    ccColor3B _realColor;
    bool _cascadeColorEnabled;
    bool _cascadeOpacityEnabled;
};

NS_CC_END

#endif // __PLATFORM_CCNODE_H__
