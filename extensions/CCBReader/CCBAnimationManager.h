#ifndef __CCB_CCBANIMATION_MANAGER_H__
#define __CCB_CCBANIMATION_MANAGER_H__

#include <map>
#include <set>
#include <string>
#include <vector>
#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"
#include "actions/CCActionInterval.h"
#include "actions/CCActionInstant.h"
#include "base_nodes/CCNode.h"
#include "platform/CCPlatformMacros.h"
#include "CCBSequence.h"
#include "CCBValue.h"
#include "CCBSequenceProperty.h"

NS_CC_BEGIN
class CCNode;
class CCArray;
class CCDictionary;
class CCSpriteFrame;
NS_CC_END

NS_CC_EXT_BEGIN

class CCBAnimationManagerDelegate
{
public:
    virtual ~CCBAnimationManagerDelegate() {}
    virtual void completedAnimationSequenceNamed(const char *name) = 0;
};

/** Plays a sound keyframe; the default goes to SimpleAudioEngine::playEffect when it is built. */
typedef void (*CCBSoundEffectPlayer)(const char *pSoundFile, float fPitch, float fPan, float fGain);
void CCBSetSoundEffectPlayer(CCBSoundEffectPlayer pPlayer);
CCBSoundEffectPlayer CCBGetSoundEffectPlayer();

/** Runs the timelines (sequences) of one layout file over the nodes registered with it. */
class CCBAnimationManager : public CCObject
{
private:
    CCArray *mSequences;
    // node -> (sequence id -> (property name -> CCBSequenceProperty)); nodes other than the root
    // are retained
    std::map<CCNode*, CCDictionary*> mNodeSequences;
    std::vector<CCNode*> mNodeOrder;
    std::set<CCNode*> mRetainedNodes;
    // node -> (property name -> base value)
    std::map<CCNode*, CCDictionary*> mBaseValues;
    int mAutoPlaySequenceId;

    CCNode *mRootNode;

    CCSize mRootContainerSize;

    CCBAnimationManagerDelegate *mDelegate;
    CCBSequence *mRunningSequence;

    CCArray *mDocumentOutletNames;
    CCArray *mDocumentOutletNodes;
    CCArray *mDocumentCallbackNames;
    CCArray *mDocumentCallbackNodes;
    CCArray *mKeyframeCallbacks;
    std::string mDocumentControllerName;
    std::string lastCompletedSequenceName;

    SEL_CallFunc mAnimationCompleteCallbackFunc;
    CCObject *mTarget;

public:
    bool jsControlled;
    CCObject *mOwner;

    CCBAnimationManager();
    ~CCBAnimationManager();

    virtual bool init();

    CCArray* getSequences();
    void setSequences(CCArray* seq);

    int getAutoPlaySequenceId();
    void setAutoPlaySequenceId(int autoPlaySequenceId);

    CCNode* getRootNode();
    void setRootNode(CCNode* pRootNode); // weak reference

    void addDocumentCallbackNode(CCNode *node);
    void addDocumentCallbackName(std::string name);
    void addDocumentOutletNode(CCNode *node);
    void addDocumentOutletName(std::string name);

    void setDocumentControllerName(const std::string &name);
    std::string getDocumentControllerName();
    CCArray* getDocumentCallbackNames();
    CCArray* getDocumentCallbackNodes();
    CCArray* getDocumentOutletNames();
    CCArray* getDocumentOutletNodes();
    std::string getLastCompletedSequenceName();

    CCArray* getKeyframeCallbacks();

    const CCSize& getRootContainerSize();
    void setRootContainerSize(const CCSize &rootContainerSize);

    CCBAnimationManagerDelegate* getDelegate();
    void setDelegate(CCBAnimationManagerDelegate* pDelegate); // retained when it is a CCObject

    /** Name of the running sequence, NULL when none runs. */
    const char* getRunningSequenceName();

    const CCSize& getContainerSize(CCNode* pNode);

    void addNode(CCNode *pNode, CCDictionary *pSeq);
    void setBaseValue(CCObject *pValue, CCNode *pNode, const char *pPropName);
    void moveAnimationsFromNode(CCNode* fromNode, CCNode* toNode);

    /** @deprecated use runAnimationsForSequenceNamedTweenDuration */
    void runAnimations(const char *pName, float fTweenDuration);
    /** @deprecated use runAnimationsForSequenceNamed */
    void runAnimations(const char *pName);
    /** @deprecated use runAnimationsForSequenceIdTweenDuration */
    void runAnimations(int nSeqId, float fTweenDuraiton);

    void runAnimationsForSequenceNamedTweenDuration(const char *pName, float fTweenDuration);
    void runAnimationsForSequenceNamed(const char *pName);
    void runAnimationsForSequenceIdTweenDuration(int nSeqId, float fTweenDuraiton);

    void setAnimationCompletedCallback(CCObject *target, SEL_CallFunc callbackFunc); // target retained

    void debug();

    void setCallFunc(CCCallFunc *callFunc, const std::string &callbackNamed);

    CCObject* actionForCallbackChannel(CCBSequenceProperty* channel);
    CCObject* actionForSoundChannel(CCBSequenceProperty* channel);

    int getSequenceId(const char* pSequenceName);
    /** Duration of the named sequence, 0 when there is none. */
    float getSequenceDuration(const char* pSequenceName);

private:
    CCObject* getBaseValue(CCNode *pNode, const char* pPropName);
    CCBSequence* getSequence(int nSequenceId);
    CCActionInterval* getAction(CCBKeyframe *pKeyframe0, CCBKeyframe *pKeyframe1, const char *pPropName, CCNode *pNode);
    void setAnimatedProperty(const char *pPropName, CCNode *pNode, CCObject *pValue, float fTweenDuraion);
    void setFirstFrame(CCNode *pNode, CCBSequenceProperty *pSeqProp, float fTweenDuration);
    CCActionInterval* getEaseAction(CCActionInterval *pAction, int nEasingType, float fEasingOpt);
    void runAction(CCNode *pNode, CCBSequenceProperty *pSeqProp, float fTweenDuration);
    void sequenceCompleted();
    int positionTypeOf(CCNode *pNode, const char *pPropName);
};

/** Sets a sprite frame on the CCSprite running it. */
class CCBSetSpriteFrame : public CCActionInstant
{
private:
    CCSpriteFrame *mSpriteFrame;

public:
    CCBSetSpriteFrame();
    ~CCBSetSpriteFrame();

    static CCBSetSpriteFrame* create(CCSpriteFrame *pSpriteFrame);
    bool initWithSpriteFrame(CCSpriteFrame *pSpriteFrame);
    virtual void update(float time);
    virtual CCObject* copyWithZone(CCZone *pZone);
};

/** Plays a sound effect (a sound keyframe). */
class CCBSoundEffect : public CCActionInstant
{
private:
    std::string mSoundFile;
    float mPitch, mPan, mGain;

public:
    CCBSoundEffect();
    ~CCBSoundEffect();

    static CCBSoundEffect* actionWithSoundFile(const std::string &file, float pitch, float pan, float gain);
    bool initWithSoundFile(const std::string &file, float pitch, float pan, float gain);
    virtual void update(float time);
    virtual CCObject* copyWithZone(CCZone *pZone);
};

/** Rotation by plain interpolation from the current angle (no shortest way). */
/**
 * A plain lerp of one rotation angle of its target from the value it has at the start
 * (no shortest way round). The three classes below differ only in the angle they drive.
 */
template <class T, float (CCNode::*Get)(), void (CCNode::*Set)(float)>
class CCBAngleTo : public CCActionInterval
{
private:
    float mStartAngle;
    float mDstAngle;
    float mDiffAngle;
    CCNode *mRotTarget;

public:
    CCBAngleTo() : mStartAngle(0.0f), mDstAngle(0.0f), mDiffAngle(0.0f), mRotTarget(NULL) {}

    static T* create(float fDuration, float fAngle)
    {
        T *ret = new T();
        if (ret->initWithDuration(fDuration, fAngle))
        {
            ret->autorelease();
            return ret;
        }
        CC_SAFE_DELETE(ret);
        return NULL;
    }

    bool initWithDuration(float fDuration, float fAngle)
    {
        if (!CCActionInterval::initWithDuration(fDuration)) return false;
        mDstAngle = fAngle;
        return true;
    }

    virtual void startWithTarget(CCNode *pNode)
    {
        CCActionInterval::startWithTarget(pNode);
        mRotTarget = pNode;
        mStartAngle = (pNode->*Get)();
        mDiffAngle = mDstAngle - mStartAngle;
    }

    virtual CCObject* copyWithZone(CCZone *pZone)
    {
        (void)pZone;
        T *pRet = new T();
        pRet->initWithDuration(getDuration(), mDstAngle);
        return pRet;
    }

    virtual void update(float time)
    {
        if (mRotTarget) (mRotTarget->*Set)(mStartAngle + (mDiffAngle * time));
    }
};

class CCBRotateTo : public CCBAngleTo<CCBRotateTo, &CCNode::getRotation, &CCNode::setRotation> {};
class CCBRotateXTo : public CCBAngleTo<CCBRotateXTo, &CCNode::getRotationX, &CCNode::setRotationX> {};
class CCBRotateYTo : public CCBAngleTo<CCBRotateYTo, &CCNode::getRotationY, &CCNode::setRotationY> {};

/** Holds the inner action's start value for t < 0 and jumps to its end value for any t >= 0. */
class CCBEaseInstant : public CCActionInterval
{
private:
    CCActionInterval *mInner;

public:
    CCBEaseInstant();
    ~CCBEaseInstant();
    static CCBEaseInstant* create(CCActionInterval *pAction);
    bool initWithAction(CCActionInterval *pAction);
    CCActionInterval* getInnerAction();
    virtual void startWithTarget(CCNode *pNode);
    virtual void stop();
    virtual CCObject* copyWithZone(CCZone *pZone);
    virtual void update(float dt);
};

NS_CC_EXT_END

#endif
