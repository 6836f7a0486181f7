/*
 * Turns keyframe data into cocos2d actions and runs them on the nodes of one layout. addNode() and
 * setBaseValue() record, for each node, its animated properties per sequence and its resting
 * values. The run methods all end in runAnimationsForSequenceIdTweenDuration(), which puts the
 * nodes in their start state, runs the keyframe actions and hangs a completion action on the root.
 * That action calls sequenceCompleted(), which informs the delegate and the callback target and
 * then starts any chained sequence. The root and the sequences must be set before a run.
 */
#include "CCBAnimationManager.h"

#include <cstdlib>
#include <cstring>
#include "cocos2d.h"
#include "CCBReader.h"
#include "CCBKeyframe.h"
#include "CCBSelectorResolver.h"
#include "CCNode+CCBRelativePositioning.h"

#if __has_include("SimpleAudioEngine.h")
#include "SimpleAudioEngine.h"
// Defined only when the audio header can be found, so the code also builds without the audio
// library; the default player then just logs the file name.
#define CCB_HAVE_AUDIO 1
#endif

using namespace std;

NS_CC_EXT_BEGIN

static void defaultSoundEffectPlayer(const char *pSoundFile, float, float, float)
{
#ifdef CCB_HAVE_AUDIO
    // The default player passes on the file name alone; pitch, pan and gain have an effect only
    // with a player installed through CCBSetSoundEffectPlayer().
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(pSoundFile);
#else
    CCLOG("CCBReader: no audio engine for sound '%s'", pSoundFile);
    (void)pSoundFile;
#endif
}

// Shared by all managers and never NULL, so CCBSoundEffect can call it without a check.
static CCBSoundEffectPlayer s_soundEffectPlayer = defaultSoundEffectPlayer;

void CCBSetSoundEffectPlayer(CCBSoundEffectPlayer pPlayer)
{
    s_soundEffectPlayer = pPlayer ? pPlayer : defaultSoundEffectPlayer;
}

CCBSoundEffectPlayer CCBGetSoundEffectPlayer()
{
    return s_soundEffectPlayer;
}

// Implementation of CCBAnimationManager

CCBAnimationManager::CCBAnimationManager()
: mSequences(NULL)
, mAutoPlaySequenceId(0)
, mRootNode(NULL)
, mRootContainerSize(CCSizeZero)
, mDelegate(NULL)
, mRunningSequence(NULL)
, mDocumentOutletNames(NULL)
, mDocumentOutletNodes(NULL)
, mDocumentCallbackNames(NULL)
, mDocumentCallbackNodes(NULL)
, mKeyframeCallbacks(NULL)
, mAnimationCompleteCallbackFunc(NULL)
, mTarget(NULL)
, jsControlled(false)
, mOwner(NULL)
{
    init();
}

bool CCBAnimationManager::init()
{
    // The constructor already calls init(), so a later call by the creator must leave the arrays
    // as they are.
    if (mSequences)
        return true;
    mSequences = new CCArray();
    mSequences->init();
    mDocumentOutletNames = new CCArray();
    mDocumentOutletNames->init();
    mDocumentOutletNodes = new CCArray();
    mDocumentOutletNodes->init();
    mDocumentCallbackNames = new CCArray();
    mDocumentCallbackNames->init();
    mDocumentCallbackNodes = new CCArray();
    mDocumentCallbackNodes->init();
    mKeyframeCallbacks = new CCArray();
    mKeyframeCallbacks->init();
    return true;
}

CCBAnimationManager::~CCBAnimationManager()
{
    for (std::map<CCNode*, CCDictionary*>::iterator it = mNodeSequences.begin(); it != mNodeSequences.end(); ++it)
    {
        it->second->release();
    }
    // These are the references taken in addNode() and moveAnimationsFromNode(). The root is never
    // in this set, so it is not released here.
    for (std::set<CCNode*>::iterator it = mRetainedNodes.begin(); it != mRetainedNodes.end(); ++it)
        (*it)->release();
    mRetainedNodes.clear();
    for (std::map<CCNode*, CCDictionary*>::iterator it = mBaseValues.begin(); it != mBaseValues.end(); ++it)
        it->second->release();
    mNodeSequences.clear();
    mBaseValues.clear();

    CC_SAFE_RELEASE(mSequences);
    CC_SAFE_RELEASE(mDocumentOutletNames);
    CC_SAFE_RELEASE(mDocumentOutletNodes);
    CC_SAFE_RELEASE(mDocumentCallbackNames);
    CC_SAFE_RELEASE(mDocumentCallbackNodes);
    CC_SAFE_RELEASE(mKeyframeCallbacks);
    CC_SAFE_RELEASE(mTarget);
    // Goes through the setter because the delegate is counted only if it is also a CCObject, and
    // the setter does that cast.
    setDelegate(NULL);
}

CCArray* CCBAnimationManager::getSequences() { return mSequences; }

void CCBAnimationManager::setSequences(CCArray* seq)
{
    // Retaining first makes it harmless to pass in the array that is already set.
    CC_SAFE_RETAIN(seq);
    CC_SAFE_RELEASE(mSequences);
    mSequences = seq;
}

int CCBAnimationManager::getAutoPlaySequenceId() { return mAutoPlaySequenceId; }
void CCBAnimationManager::setAutoPlaySequenceId(int autoPlaySequenceId) { mAutoPlaySequenceId = autoPlaySequenceId; }

CCNode* CCBAnimationManager::getRootNode() { return mRootNode; }
// Not retained. Set the root before calling addNode(), which compares each node with it to decide
// whether to take a reference.
void CCBAnimationManager::setRootNode(CCNode *pRootNode) { mRootNode = pRootNode; }

void CCBAnimationManager::setDocumentControllerName(const std::string &name) { mDocumentControllerName = name; }
std::string CCBAnimationManager::getDocumentControllerName() { return mDocumentControllerName; }

void CCBAnimationManager::addDocumentCallbackNode(CCNode *node) { mDocumentCallbackNodes->addObject(node); }
void CCBAnimationManager::addDocumentCallbackName(std::string name) { mDocumentCallbackNames->addObject(CCString::create(name)); }
void CCBAnimationManager::addDocumentOutletNode(CCNode *node) { mDocumentOutletNodes->addObject(node); }
void CCBAnimationManager::addDocumentOutletName(std::string name) { mDocumentOutletNames->addObject(CCString::create(name)); }

CCArray* CCBAnimationManager::getDocumentCallbackNames() { return mDocumentCallbackNames; }
CCArray* CCBAnimationManager::getDocumentCallbackNodes() { return mDocumentCallbackNodes; }
CCArray* CCBAnimationManager::getDocumentOutletNames() { return mDocumentOutletNames; }
CCArray* CCBAnimationManager::getDocumentOutletNodes() { return mDocumentOutletNodes; }
std::string CCBAnimationManager::getLastCompletedSequenceName() { return lastCompletedSequenceName; }
CCArray* CCBAnimationManager::getKeyframeCallbacks() { return mKeyframeCallbacks; }

const CCSize& CCBAnimationManager::getRootContainerSize() { return mRootContainerSize; }

void CCBAnimationManager::setRootContainerSize(const CCSize &rootContainerSize)
{
    mRootContainerSize.setSize(rootContainerSize.width, rootContainerSize.height);
}

CCBAnimationManagerDelegate* CCBAnimationManager::getDelegate() { return mDelegate; }

void CCBAnimationManager::setDelegate(CCBAnimationManagerDelegate *pDelegate)
{
    // A delegate that is not a CCObject gives NULL here and is held as a plain pointer, so its
    // owner must clear it before it goes away.
    CCObject *newObj = dynamic_cast<CCObject*>(pDelegate);
    CCObject *oldObj = dynamic_cast<CCObject*>(mDelegate);
    CC_SAFE_RETAIN(newObj);
    mDelegate = pDelegate;
    CC_SAFE_RELEASE(oldObj);
}

// The name belongs to the sequence. NULL means that nothing is running, which is also the case
// inside the completion callbacks until one of them starts a sequence.
const char* CCBAnimationManager::getRunningSequenceName()
{
    if (mRunningSequence)
        return mRunningSequence->getName();
    return NULL;
}

// Gives the size that relative positions are measured against: the parent's content size, or the
// root container size for a node with no parent.
const CCSize& CCBAnimationManager::getContainerSize(CCNode *pNode)
{
    if (pNode)
        return pNode->getContentSize();
    return mRootContainerSize;
}

void CCBAnimationManager::addNode(CCNode *pNode, CCDictionary *pSeq)
{
    if (!pNode || !pSeq)
        return;
    std::map<CCNode*, CCDictionary*>::iterator it = mNodeSequences.find(pNode);
    // Retained before the old dictionary is released below, so registering the same dictionary
    // twice does not destroy it.
    pSeq->retain();
    if (it != mNodeSequences.end())
    {
        it->second->release();
        it->second = pSeq;
    }
    else
    {
        // Animated nodes are kept alive while the manager can run them (the root, which holds
        // the manager, is not retained).
        if (pNode != mRootNode && mRetainedNodes.insert(pNode).second)
            pNode->retain();
        mNodeSequences[pNode] = pSeq;
        // The map is ordered by pointer value, so this list is what remembers the order of
        // registration. A node enters it once, because a repeated addNode() takes the branch
        // above.
        mNodeOrder.push_back(pNode);
    }
}

void CCBAnimationManager::setBaseValue(CCObject *pValue, CCNode *pNode, const char *pPropName)
{
    if (!pNode || !pPropName)
        return;
    CCDictionary *props = NULL;
    std::map<CCNode*, CCDictionary*>::iterator it = mBaseValues.find(pNode);
    if (it == mBaseValues.end())
    {
        // The reference from new belongs to the map and is released in the destructor or when
        // another node's values replace it.
        props = new CCDictionary();
        mBaseValues[pNode] = props;
    }
    else
    {
        props = it->second;
    }
    if (pValue)
        props->setObject(pValue, pPropName);
    else
        props->removeObjectForKey(pPropName);
}

CCObject* CCBAnimationManager::getBaseValue(CCNode *pNode, const char* pPropName)
{
    std::map<CCNode*, CCDictionary*>::iterator it = mBaseValues.find(pNode);
    if (it == mBaseValues.end())
        return NULL;
    return it->second->objectForKey(pPropName);
}

void CCBAnimationManager::moveAnimationsFromNode(CCNode* fromNode, CCNode* toNode)
{
    if (!fromNode || !toNode || fromNode == toNode)
        return;

    // Move base values
    std::map<CCNode*, CCDictionary*>::iterator bit = mBaseValues.find(fromNode);
    if (bit != mBaseValues.end())
    {
        // The dictionary changes its key but not its owner, so no retain or release is needed for
        // it. Values that toNode already had are released and replaced, not merged.
        CCDictionary *values = bit->second;
        mBaseValues.erase(bit);
        std::map<CCNode*, CCDictionary*>::iterator old = mBaseValues.find(toNode);
        if (old != mBaseValues.end())
            old->second->release();
        mBaseValues[toNode] = values;
    }

    // Move sequences
    std::map<CCNode*, CCDictionary*>::iterator sit = mNodeSequences.find(fromNode);
    if (sit != mNodeSequences.end())
    {
        CCDictionary *seqs = sit->second;
        mNodeSequences.erase(sit);
        // This may destroy fromNode. From here on the pointer is only compared with entries of
        // mNodeOrder and never followed.
        if (mRetainedNodes.erase(fromNode))
            fromNode->release();
        std::map<CCNode*, CCDictionary*>::iterator old = mNodeSequences.find(toNode);
        if (old != mNodeSequences.end())
        {
            old->second->release();
            old->second = seqs;
            // toNode already has a place in the order and keeps it, so the entry of fromNode is
            // dropped; otherwise toNode would be animated twice.
            for (size_t i = 0; i < mNodeOrder.size(); ++i)
            {
                if (mNodeOrder[i] == fromNode)
                {
                    mNodeOrder.erase(mNodeOrder.begin() + i);
                    break;
                }
            }
        }
        else
        {
            if (toNode != mRootNode && mRetainedNodes.insert(toNode).second)
                toNode->retain();
            mNodeSequences[toNode] = seqs;
            for (size_t i = 0; i < mNodeOrder.size(); ++i)
            {
                // toNode takes over the exact place of fromNode. With the order A, B, C, moving
                // from B to a new node D gives A, D, C.
                if (mNodeOrder[i] == fromNode)
                    mNodeOrder[i] = toNode;
            }
        }
    }
}

CCBSequence* CCBAnimationManager::getSequence(int nSequenceId)
{
    CCObject *pElement = NULL;
    CCARRAY_FOREACH(mSequences, pElement)
    {
        CCBSequence *seq = static_cast<CCBSequence*>(pElement);
        if (seq->getSequenceId() == nSequenceId)
            return seq;
    }
    return NULL;
}

int CCBAnimationManager::getSequenceId(const char* pSequenceName)
{
    // -1 stands for no sequence throughout the manager, so it cannot serve as the id of a real
    // one.
    if (!pSequenceName)
        return -1;
    CCObject *pElement = NULL;
    CCARRAY_FOREACH(mSequences, pElement)
    {
        CCBSequence *seq = static_cast<CCBSequence*>(pElement);
        if (strcmp(pSequenceName, seq->getName()) == 0)
            return seq->getSequenceId();
    }
    return -1;
}

float CCBAnimationManager::getSequenceDuration(const char *pSequenceName)
{
    int id = getSequenceId(pSequenceName);
    // An unknown name gives a duration of 0, the same as an empty sequence.
    if (id == -1)
        return 0;
    CCBSequence *seq = getSequence(id);
    return seq ? seq->getDuration() : 0;
}

int CCBAnimationManager::positionTypeOf(CCNode *pNode, const char *pPropName)
{
    // The type is taken from the third element of the node's base value, not from the keyframe,
    // whose pair holds just the two numbers. Without a base value, or with a shorter one, the type
    // is 0.
    CCArray *array = dynamic_cast<CCArray*>(getBaseValue(pNode, pPropName));
    if (array && array->count() > 2)
    {
        CCBValue *type = dynamic_cast<CCBValue*>(array->objectAtIndex(2));
        if (type)
            return type->getIntValue();
    }
    return 0;
}

static bool readPair(CCObject *pValue, float &x, float &y)
{
    // On failure x and y keep what the caller put in them; the callers test the result before
    // using either.
    CCArray *value = dynamic_cast<CCArray*>(pValue);
    if (!value || value->count() < 2)
        return false;
    CCBValue *vx = dynamic_cast<CCBValue*>(value->objectAtIndex(0));
    CCBValue *vy = dynamic_cast<CCBValue*>(value->objectAtIndex(1));
    if (!vx || !vy)
        return false;
    x = vx->getFloatValue();
    y = vy->getFloatValue();
    return true;
}

CCActionInterval* CCBAnimationManager::getAction(CCBKeyframe *pKeyframe0, CCBKeyframe *pKeyframe1, const char *pPropName, CCNode *pNode)
{
    // The action covers the stretch between two keyframes: times 0.5 and 1.25 give 0.75 seconds.
    // Without a first keyframe the stretch starts at 0, which is how setAnimatedProperty() asks
    // for a tween. Keyframes out of order would give a negative length, so it is cut to 0.
    float duration = pKeyframe1->getTime() - (pKeyframe0 ? pKeyframe0->getTime() : 0);
    if (duration < 0)
        duration = 0;
    CCObject *pValue = pKeyframe1->getValue();
    CCBValue *value = dynamic_cast<CCBValue*>(pValue);

    if (strcmp(pPropName, "rotationX") == 0)
    {
        if (value) return CCBRotateXTo::create(duration, value->getFloatValue());
    }
    else if (strcmp(pPropName, "rotationY") == 0)
    {
        if (value) return CCBRotateYTo::create(duration, value->getFloatValue());
    }
    else if (strcmp(pPropName, "rotation") == 0)
    {
        if (value) return CCBRotateTo::create(duration, value->getFloatValue());
    }
    else if (strcmp(pPropName, "opacity") == 0)
    {
        if (value) return CCFadeTo::create(duration, value->getByteValue());
    }
    else if (strcmp(pPropName, "color") == 0)
    {
        ccColor3BWapper* color = dynamic_cast<ccColor3BWapper*>(pValue);
        if (color)
        {
            ccColor3B c = color->getColor();
            return CCTintTo::create(duration, c.r, c.g, c.b);
        }
    }
    else if (strcmp(pPropName, "visible") == 0)
    {
        if (value)
        {
            // Visibility cannot be interpolated, so the action waits out the stretch and switches
            // at its end, the time of the second keyframe.
            if (value->getBoolValue())
                return CCSequence::createWithTwoActions(CCDelayTime::create(duration), CCShow::create());
            return CCSequence::createWithTwoActions(CCDelayTime::create(duration), CCHide::create());
        }
    }
    else if (strcmp(pPropName, "displayFrame") == 0)
    {
        // Like visibility, the new frame appears at the end of the stretch. A value that is not a
        // sprite frame becomes NULL, and the action then leaves the sprite alone.
        return CCSequence::createWithTwoActions(CCDelayTime::create(duration),
                                                CCBSetSpriteFrame::create(dynamic_cast<CCSpriteFrame*>(pValue)));
    }
    else if (strcmp(pPropName, "position") == 0)
    {
        int type = positionTypeOf(pNode, pPropName);
        float x = 0, y = 0;
        if (readPair(pValue, x, y))
        {
            // The absolute position is worked out now, when the action is built. If the parent is
            // resized later, the action still goes to the old point.
            CCSize containerSize = getContainerSize(pNode->getParent());
            CCPoint absPos = getAbsolutePosition(ccp(x, y), type, containerSize, pPropName);
            return CCMoveTo::create(duration, absPos);
        }
    }
    else if (strcmp(pPropName, "scale") == 0)
    {
        int type = positionTypeOf(pNode, pPropName);
        float x = 0, y = 0;
        if (readPair(pValue, x, y))
        {
            // With a resolution scale of 2, a stored scale of 1.5 becomes 3. The other types use
            // the stored numbers unchanged.
            if (type == kCCBScaleTypeMultiplyResolution)
            {
                float resolutionScale = CCBReader::getResolutionScale();
                x *= resolutionScale;
                y *= resolutionScale;
            }
            return CCScaleTo::create(duration, x, y);
        }
    }
    else if (strcmp(pPropName, "skew") == 0)
    {
        float x = 0, y = 0;
        if (readPair(pValue, x, y))
            return CCSkewTo::create(duration, x, y);
    }
    else
    {
        CCLog("CCBReader: Failed to create animation for property: %s", pPropName);
        return NULL;
    }
    // Reached when the property is known but its value has the wrong type. Callers get NULL, as
    // for an unknown property, and must check for it.
    CCLog("CCBReader: bad keyframe value for property: %s", pPropName);
    return NULL;
}

void CCBAnimationManager::setAnimatedProperty(const char *pPropName, CCNode *pNode, CCObject *pValue, float fTweenDuration)
{
    if (!pValue)
    {
        if (strcmp(pPropName, "displayFrame") != 0)
            return;
    }

    if (fTweenDuration > 0)
    {
        // A fake keyframe to generate the tween from
        CCBKeyframe *kf1 = new CCBKeyframe();
        // getAction() reads the value and the time while it builds the action, so the keyframe
        // need not outlive this call and can be left to the pool.
        kf1->autorelease();
        kf1->setValue(pValue);
        kf1->setTime(fTweenDuration);
        kf1->setEasingType(kCCBKeyframeEasingLinear);

        // With no first keyframe and the second one at fTweenDuration, the action runs from the
        // node's present state to pValue in exactly that time.
        CCActionInterval *tweenAction = getAction(NULL, kf1, pPropName, pNode);
        if (tweenAction)
            pNode->runAction(tweenAction);
        return;
    }

    // NULL for the properties stored as pairs, colours or frames, which do their own casts below.
    // A value of the wrong type leaves the node unchanged.
    CCBValue *value = dynamic_cast<CCBValue*>(pValue);
    if (strcmp(pPropName, "position") == 0)
    {
        int type = positionTypeOf(pNode, pPropName);
        float x = 0, y = 0;
        if (readPair(pValue, x, y))
            pNode->setPosition(getAbsolutePosition(ccp(x, y), type, getContainerSize(pNode->getParent()), pPropName));
    }
    else if (strcmp(pPropName, "scale") == 0)
    {
        int type = positionTypeOf(pNode, pPropName);
        float x = 0, y = 0;
        if (readPair(pValue, x, y))
            setRelativeScale(pNode, x, y, type, pPropName);
    }
    else if (strcmp(pPropName, "skew") == 0)
    {
        float x = 0, y = 0;
        if (readPair(pValue, x, y))
        {
            pNode->setSkewX(x);
            pNode->setSkewY(y);
        }
    }
    else if (strcmp(pPropName, "rotation") == 0)
    {
        if (value) pNode->setRotation(value->getFloatValue());
    }
    else if (strcmp(pPropName, "rotationX") == 0)
    {
        if (value) pNode->setRotationX(value->getFloatValue());
    }
    else if (strcmp(pPropName, "rotationY") == 0)
    {
        if (value) pNode->setRotationY(value->getFloatValue());
    }
    else if (strcmp(pPropName, "opacity") == 0)
    {
        // Not every node has an opacity or a colour, so the node is asked for the interface and
        // skipped if it lacks it.
        CCRGBAProtocol *rgba = dynamic_cast<CCRGBAProtocol*>(pNode);
        if (value && rgba) rgba->setOpacity(value->getByteValue());
    }
    else if (strcmp(pPropName, "displayFrame") == 0)
    {
        CCSprite *sprite = dynamic_cast<CCSprite*>(pNode);
        CCSpriteFrame *frame = dynamic_cast<CCSpriteFrame*>(pValue);
        if (sprite && frame) sprite->setDisplayFrame(frame);
    }
    else if (strcmp(pPropName, "color") == 0)
    {
        CCRGBAProtocol *rgba = dynamic_cast<CCRGBAProtocol*>(pNode);
        ccColor3BWapper *color = dynamic_cast<ccColor3BWapper*>(pValue);
        if (rgba && color) rgba->setColor(color->getColor());
    }
    else if (strcmp(pPropName, "visible") == 0)
    {
        if (value) pNode->setVisible(value->getBoolValue());
    }
    else
    {
        CCLog("unsupported property name is %s", pPropName);
    }
}

void CCBAnimationManager::setFirstFrame(CCNode *pNode, CCBSequenceProperty *pSeqProp, float fTweenDuration)
{
    CCArray *keyframes = pSeqProp->getKeyframes();

    // A property listed without keyframes counts as animated by the sequence, so the reset loop in
    // the run method passes it over. Its base value therefore has to be restored here.
    if (keyframes->count() == 0)
    {
        // Use the base value (no animation)
        CCObject *baseValue = getBaseValue(pNode, pSeqProp->getName());
        if (baseValue)
            setAnimatedProperty(pSeqProp->getName(), pNode, baseValue, fTweenDuration);
    }
    else
    {
        // Use the first keyframe
        CCBKeyframe *keyframe = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(0));
        setAnimatedProperty(pSeqProp->getName(), pNode, keyframe->getValue(), fTweenDuration);
    }
}

CCActionInterval* CCBAnimationManager::getEaseAction(CCActionInterval *pAction, int nEasingType, float fEasingOpt)
{
    // getAction() returns a sequence for visibility and sprite frames: a delay followed by a
    // switch. There is no movement to shape, so these stay without easing.
    if (dynamic_cast<CCSequence*>(pAction))
        return pAction;

    switch (nEasingType)
    {
    case kCCBKeyframeEasingLinear: return pAction;
    // CCBEaseInstant applies the end value from its first update on, so the property jumps at the
    // start of the stretch and holds until the next keyframe.
    case kCCBKeyframeEasingInstant: return CCBEaseInstant::create(pAction);
    case kCCBKeyframeEasingCubicIn: return CCEaseIn::create(pAction, fEasingOpt);
    case kCCBKeyframeEasingCubicOut: return CCEaseOut::create(pAction, fEasingOpt);
    case kCCBKeyframeEasingCubicInOut: return CCEaseInOut::create(pAction, fEasingOpt);
    case kCCBKeyframeEasingBackIn: return CCEaseBackIn::create(pAction);
    case kCCBKeyframeEasingBackOut: return CCEaseBackOut::create(pAction);
    case kCCBKeyframeEasingBackInOut: return CCEaseBackInOut::create(pAction);
    case kCCBKeyframeEasingBounceIn: return CCEaseBounceIn::create(pAction);
    case kCCBKeyframeEasingBounceOut: return CCEaseBounceOut::create(pAction);
    case kCCBKeyframeEasingBounceInOut: return CCEaseBounceInOut::create(pAction);
    case kCCBKeyframeEasingElasticIn: return CCEaseElasticIn::create(pAction, fEasingOpt);
    case kCCBKeyframeEasingElasticOut: return CCEaseElasticOut::create(pAction, fEasingOpt);
    case kCCBKeyframeEasingElasticInOut: return CCEaseElasticInOut::create(pAction, fEasingOpt);
    default:
        CCLog("CCBReader: Unknown easing type %d", nEasingType);
        return pAction;
    }
}

CCObject* CCBAnimationManager::actionForCallbackChannel(CCBSequenceProperty* channel)
{
    float lastKeyframeTime = 0;

    CCArray *actions = CCArray::create();
    CCArray *keyframes = channel->getKeyframes();
    int numKeyframes = keyframes->count();

    for (int i = 0; i < numKeyframes; ++i)
    {
        CCBKeyframe *keyframe = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(i));
        // Delays are counted from the previous keyframe, since the actions run one after another.
        // Keyframes at 0.5, 0.5 and 2.0 give a delay of 0.5, none for the second, and then 1.5.
        float timeSinceLastKeyframe = keyframe->getTime() - lastKeyframeTime;
        lastKeyframeTime = keyframe->getTime();
        if (timeSinceLastKeyframe > 0)
            actions->addObject(CCDelayTime::create(timeSinceLastKeyframe));

        CCArray *keyVal = dynamic_cast<CCArray*>(keyframe->getValue());
        // The delay for this keyframe is already in the list, so skipping a malformed entry does
        // not make later callbacks fire early.
        if (!keyVal || keyVal->count() < 2)
            continue;
        std::string selectorName = static_cast<CCString*>(keyVal->objectAtIndex(0))->getCString();
        // The value holds the selector name and the target type, both as strings. The type picks
        // the root node or the owner; anything else leaves the target NULL and the keyframe is
        // skipped.
        int selectorTarget = atoi(static_cast<CCString*>(keyVal->objectAtIndex(1))->getCString());

        if (jsControlled)
        {
            CCLOG("CCBReader: script callbacks are not supported ('%s')", selectorName.c_str());
            continue;
        }

        CCObject *target = NULL;
        if (selectorTarget == kCCBTargetTypeDocumentRoot)
            target = mRootNode;
        else if (selectorTarget == kCCBTargetTypeOwner)
            target = mOwner;
        if (!target)
            continue;

        if (selectorName.length() > 0)
        {
            SEL_CallFuncN selCallFunc = 0;
            // The target resolves its own selector names, so it must implement
            // CCBSelectorResolver. If it does not, or returns 0 for the name, the callback is left
            // out and the timeline goes on.
            CCBSelectorResolver *resolver = dynamic_cast<CCBSelectorResolver*>(target);
            if (resolver)
                selCallFunc = resolver->onResolveCCBCCCallFuncSelector(target, selectorName.c_str());
            if (selCallFunc == 0)
            {
                CCLOG("Skipping selector '%s' since no CCBSelectorResolver is present.", selectorName.c_str());
            }
            else
            {
                actions->addObject(CCCallFuncN::create(target, selCallFunc));
            }
        }
        else
        {
            CCLOG("Unexpected empty selector.");
        }
    }
    // NULL tells the caller that there is nothing to run. A channel whose callbacks were all
    // skipped may still return a sequence made of delays.
    if (actions->count() < 1)
        return NULL;

    return CCSequence::create(actions);
}

CCObject* CCBAnimationManager::actionForSoundChannel(CCBSequenceProperty* channel)
{
    float lastKeyframeTime = 0;

    CCArray *actions = CCArray::create();
    CCArray *keyframes = channel->getKeyframes();
    int numKeyframes = keyframes->count();

    for (int i = 0; i < numKeyframes; ++i)
    {
        CCBKeyframe *keyframe = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(i));
        float timeSinceLastKeyframe = keyframe->getTime() - lastKeyframeTime;
        lastKeyframeTime = keyframe->getTime();
        if (timeSinceLastKeyframe > 0)
            actions->addObject(CCDelayTime::create(timeSinceLastKeyframe));

        CCArray *keyVal = dynamic_cast<CCArray*>(keyframe->getValue());
        // A sound needs four strings: file, pitch, pan and gain. A shorter entry is silent, but
        // its delay has already been added, so later sounds stay on time.
        if (!keyVal || keyVal->count() < 4)
            continue;
        std::string soundFile = static_cast<CCString*>(keyVal->objectAtIndex(0))->getCString();
        float pitch = (float)atof(static_cast<CCString*>(keyVal->objectAtIndex(1))->getCString());
        float pan = (float)atof(static_cast<CCString*>(keyVal->objectAtIndex(2))->getCString());
        float gain = (float)atof(static_cast<CCString*>(keyVal->objectAtIndex(3))->getCString());

        // The sound is only described here. The player is looked up when the action fires, so a
        // player installed in the meantime is the one that gets used.
        actions->addObject(CCBSoundEffect::actionWithSoundFile(soundFile, pitch, pan, gain));
    }

    if (actions->count() < 1)
        return NULL;

    return CCSequence::create(actions);
}

void CCBAnimationManager::runAction(CCNode *pNode, CCBSequenceProperty *pSeqProp, float fTweenDuration)
{
    CCArray *keyframes = pSeqProp->getKeyframes();
    int numKeyframes = keyframes->count();

    // A single keyframe needs no action, because setFirstFrame() has already applied or tweened to
    // its value.
    if (numKeyframes > 1)
    {
        CCArray *actions = CCArray::create();

        CCBKeyframe *keyframeFirst = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(0));
        // The chain waits for the first keyframe and also for the tween into it. With keyframes at
        // 0.5 and 2.0 and a tween of 0.2, it waits 0.7 seconds, then moves for 1.5 and ends at
        // 2.2.
        float timeFirst = keyframeFirst->getTime() + fTweenDuration;

        if (timeFirst > 0)
            actions->addObject(CCDelayTime::create(timeFirst));

        for (int i = 0; i < numKeyframes - 1; ++i)
        {
            CCBKeyframe *kf0 = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(i));
            CCBKeyframe *kf1 = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(i + 1));

            CCActionInterval *action = getAction(kf0, kf1, pSeqProp->getName(), pNode);
            if (action)
            {
                // Easing belongs to the keyframe that starts a stretch, so the last keyframe's
                // easing is never used.
                action = getEaseAction(action, kf0->getEasingType(), kf0->getEasingOpt());
                actions->addObject(action);
            }
        }

        if (actions->count() > 0)
            pNode->runAction(CCSequence::create(actions));
    }
}

void CCBAnimationManager::runAnimations(const char *pName, float fTweenDuration)
{
    runAnimationsForSequenceNamedTweenDuration(pName, fTweenDuration);
}

void CCBAnimationManager::runAnimations(const char *pName)
{
    runAnimationsForSequenceNamed(pName);
}

void CCBAnimationManager::runAnimations(int nSeqId, float fTweenDuraiton)
{
    runAnimationsForSequenceIdTweenDuration(nSeqId, fTweenDuraiton);
}

namespace {

// Neither under the root nor in a running tree.
bool outOfLayout(CCNode* node, CCNode* root)
{
    CCNode* top = node;
    // Climbs until it meets the root or a node without a parent. The root itself stops at once and
    // so counts as inside the layout, even before it is on a running scene.
    while (top != root && top->getParent())
        top = top->getParent();
    return top != root && !top->isRunning();
}

}  // namespace

void CCBAnimationManager::runAnimationsForSequenceIdTweenDuration(int nSeqId, float fTweenDuration)
{
    // Checked before anything is stopped, so a bad id leaves the current animation running.
    CCBSequence *seq = getSequence(nSeqId);
    if (nSeqId == -1 || !seq)
    {
        CCLog("CCBAnimationManager: sequence id %d couldn't be found", nSeqId);
        return;
    }
    if (!mRootNode)
    {
        CCLog("CCBAnimationManager: no root node to run sequence %d", nSeqId);
        return;
    }

    // Keep ourselves alive: stopping actions may release the last reference.
    this->retain();

    // Removes what an earlier run left on the root: its completion action, its callbacks and its
    // sounds. A sequence that is replaced halfway therefore never reaches sequenceCompleted().
    mRootNode->stopAllActions();

    for (size_t n = 0; n < mNodeOrder.size(); ++n)
    {
        CCNode *node = mNodeOrder[n];
        std::map<CCNode*, CCDictionary*>::iterator sit = mNodeSequences.find(node);
        if (sit == mNodeSequences.end())
            continue;
        // A node under a child its parent refused (a bitmap-font label takes
        // sprites only) is out of the layout: nothing shows it, and actions on it
        // would hold it after the layout is gone, since the layout's clean-up
        // never reaches it.
        if (outOfLayout(node, mRootNode))
            continue;

        node->stopAllActions();

        // Refer to CCBReader::readKeyframe() for the real type of value
        CCDictionary *seqs = sit->second;
        // The outer dictionary is keyed by sequence id and the inner one by property name. NULL
        // means that this sequence does not animate the node, which then gets just its base values
        // back.
        CCDictionary *seqNodeProps = static_cast<CCDictionary*>(seqs->objectForKey(nSeqId));

        std::set<std::string> seqNodePropNames;

        if (seqNodeProps)
        {
            // Reset nodes that have sequence node properties, and run actions on them
            CCDictElement* pElement1 = NULL;
            CCDICT_FOREACH(seqNodeProps, pElement1)
            {
                const char *propName = pElement1->getStrKey();
                CCBSequenceProperty *seqProp = static_cast<CCBSequenceProperty*>(pElement1->getObject());
                seqNodePropNames.insert(propName);

                // The start state is set first, then the remaining keyframes are run. With a
                // tween, this call starts an action of that length and runAction() delays its own
                // chain by the same time, so the two follow each other instead of competing for
                // the property.
                setFirstFrame(node, seqProp, fTweenDuration);
                runAction(node, seqProp, fTweenDuration);
            }
        }

        // Reset the nodes that may have been changed by other timelines
        std::map<CCNode*, CCDictionary*>::iterator bit = mBaseValues.find(node);
        if (bit != mBaseValues.end())
        {
            CCDictElement* pElement2 = NULL;
            CCDictionary* baseValues = bit->second;
            CCDICT_FOREACH(baseValues, pElement2)
            {
                // Properties the sequence lists were set up just above, and writing their base
                // value now would undo the first keyframe. If the base values cover position and
                // opacity and the sequence animates position, only opacity is restored.
                if (seqNodePropNames.find(pElement2->getStrKey()) == seqNodePropNames.end())
                {
                    CCObject *value = pElement2->getObject();
                    if (value)
                        setAnimatedProperty(pElement2->getStrKey(), node, value, fTweenDuration);
                }
            }
        }
    }

    // Make callback at end of sequence
    CCAction *completeAction = CCSequence::createWithTwoActions(
        CCDelayTime::create(seq->getDuration() + fTweenDuration),
        CCCallFunc::create(this, callfunc_selector(CCBAnimationManager::sequenceCompleted)));
    // Must come after the loop: the root may itself be an animated node, and its stopAllActions()
    // call there would cancel this action. A sequence of 2 seconds with a tween of 0.5 completes
    // after 2.5.
    mRootNode->runAction(completeAction);

    // Set the running scene
    if (seq->getCallbackChannel() != NULL)
    {
        // Runs on the root beside the completion action, so the stopAllActions() of the next run
        // cancels callbacks that have not fired yet.
        CCAction* action = static_cast<CCAction*>(actionForCallbackChannel(seq->getCallbackChannel()));
        if (action != NULL)
            mRootNode->runAction(action);
    }

    if (seq->getSoundChannel() != NULL)
    {
        CCAction* action = static_cast<CCAction*>(actionForSoundChannel(seq->getSoundChannel()));
        if (action != NULL)
            mRootNode->runAction(action);
    }

    // Held as a plain pointer, since the mSequences array owns the sequence. sequenceCompleted()
    // needs it to find the name and the chained id.
    mRunningSequence = seq;
    this->release();
}

void CCBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char *pName, float fTweenDuration)
{
    int seqId = getSequenceId(pName);
    if (seqId == -1)
    {
        CCLog("CCBAnimationManager: no sequence named '%s'", pName ? pName : "(null)");
        return;
    }
    runAnimationsForSequenceIdTweenDuration(seqId, fTweenDuration);
}

void CCBAnimationManager::runAnimationsForSequenceNamed(const char *pName)
{
    runAnimationsForSequenceNamedTweenDuration(pName, 0);
}

void CCBAnimationManager::debug()
{
    CCLog("CCBAnimationManager: %u sequences, %u animated nodes", mSequences->count(), (unsigned)mNodeSequences.size());
}

void CCBAnimationManager::setAnimationCompletedCallback(CCObject *target, SEL_CallFunc callbackFunc)
{
    // The target is retained until another one is set or the manager is destroyed. Passing NULL
    // gives it up and turns the callback off.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(mTarget);
    mTarget = target;
    mAnimationCompleteCallbackFunc = callbackFunc;
}

void CCBAnimationManager::setCallFunc(CCCallFunc *callFunc, const std::string &callbackNamed)
{
    (void)callbackNamed;
    if (callFunc)
        mKeyframeCallbacks->addObject(callFunc);
}

void CCBAnimationManager::sequenceCompleted()
{
    if (!mRunningSequence)
        return;

    // A callback below may drop the last outside reference to the manager, which still has to read
    // its members and start the next sequence afterwards.
    this->retain();
    // The name and the chained id are copied before any callback runs, because a callback may
    // replace the sequences or start another one.
    std::string runningSequenceName = mRunningSequence->getName();
    int nextSeqId = mRunningSequence->getChainedSequenceId();
    // Cleared before the callbacks, so a sequence they start is not wiped out when they return.
    mRunningSequence = NULL;

    // Set before the delegate is called, so the delegate can already read it through
    // getLastCompletedSequenceName().
    lastCompletedSequenceName = runningSequenceName;

    // The delegate and the callback target may clear themselves (and so be released) from
    // inside their call: keep them alive until it returns.
    if (mDelegate)
    {
        CCBAnimationManagerDelegate *delegate = mDelegate;
        CCObject *delegateObject = dynamic_cast<CCObject*>(delegate);
        CC_SAFE_RETAIN(delegateObject);
        delegate->completedAnimationSequenceNamed(runningSequenceName.c_str());
        CC_SAFE_RELEASE(delegateObject);
    }

    if (mTarget && mAnimationCompleteCallbackFunc)
    {
        // Read after the delegate has returned, so a target the delegate has just changed is the
        // one called. The local copies stay valid if the callback then sets a different target.
        CCObject *target = mTarget;
        SEL_CallFunc callback = mAnimationCompleteCallbackFunc;
        target->retain();
        (target->*callback)();
        target->release();
    }

    // -1 means that nothing is chained. A chained sequence starts without a tween, after both
    // callbacks have run; one that names itself loops this way.
    if (nextSeqId != -1)
        runAnimationsForSequenceIdTweenDuration(nextSeqId, 0);
    this->release();
}

// Custom actions

/************************************************************
 CCBSetSpriteFrame
 ************************************************************/

CCBSetSpriteFrame::CCBSetSpriteFrame() : mSpriteFrame(NULL) {}

CCBSetSpriteFrame::~CCBSetSpriteFrame()
{
    CC_SAFE_RELEASE_NULL(mSpriteFrame);
}

CCBSetSpriteFrame* CCBSetSpriteFrame::create(CCSpriteFrame *pSpriteFrame)
{
    CCBSetSpriteFrame *ret = new CCBSetSpriteFrame();
    if (ret->initWithSpriteFrame(pSpriteFrame))
    {
        ret->autorelease();
        return ret;
    }
    CC_SAFE_DELETE(ret);
    return NULL;
}

bool CCBSetSpriteFrame::initWithSpriteFrame(CCSpriteFrame *pSpriteFrame)
{
    // The action holds its own reference to the frame, which may have to outlast a long delay in
    // front of it. NULL is accepted here and turned into a no-op in update().
    CC_SAFE_RETAIN(pSpriteFrame);
    CC_SAFE_RELEASE(mSpriteFrame);
    mSpriteFrame = pSpriteFrame;
    return true;
}

CCObject* CCBSetSpriteFrame::copyWithZone(CCZone *pZone)
{
    (void)pZone;
    // The copy starts with a reference that belongs to the caller, so it is not autoreleased,
    // unlike the result of create().
    CCBSetSpriteFrame *pRet = new CCBSetSpriteFrame();
    pRet->initWithSpriteFrame(mSpriteFrame);
    return pRet;
}

void CCBSetSpriteFrame::update(float time)
{
    (void)time;
    // The switch does not depend on time, so the progress value is ignored. On a target that is
    // not a sprite the action does nothing.
    CCSprite *sprite = dynamic_cast<CCSprite*>(getTarget());
    if (sprite && mSpriteFrame)
        sprite->setDisplayFrame(mSpriteFrame);
}

/************************************************************
 CCBSoundEffect
 ************************************************************/

CCBSoundEffect::CCBSoundEffect() : mPitch(1), mPan(0), mGain(1) {}
CCBSoundEffect::~CCBSoundEffect() {}

CCBSoundEffect* CCBSoundEffect::actionWithSoundFile(const std::string &filename, float pitch, float pan, float gain)
{
    CCBSoundEffect* pRet = new CCBSoundEffect();
    if (pRet->initWithSoundFile(filename, pitch, pan, gain))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCBSoundEffect::initWithSoundFile(const std::string &filename, float pitch, float pan, float gain)
{
    // The name is stored as a copy, because the action usually fires long after the string it was
    // built from has gone.
    mSoundFile = filename;
    mPitch = pitch;
    mPan = pan;
    mGain = gain;
    return true;
}

CCObject* CCBSoundEffect::copyWithZone(CCZone *pZone)
{
    (void)pZone;
    CCBSoundEffect *pRet = new CCBSoundEffect();
    pRet->initWithSoundFile(mSoundFile, mPitch, mPan, mGain);
    return pRet;
}

void CCBSoundEffect::update(float time)
{
    (void)time;
    // Plays on each update, whatever the progress value. The name pointer belongs to the action,
    // so a player that needs it after returning must copy it.
    s_soundEffectPlayer(mSoundFile.c_str(), mPitch, mPan, mGain);
}

/************************************************************
 CCBEaseInstant
 ************************************************************/

CCBEaseInstant::CCBEaseInstant() : mInner(NULL) {}

CCBEaseInstant::~CCBEaseInstant()
{
    CC_SAFE_RELEASE_NULL(mInner);
}

CCBEaseInstant* CCBEaseInstant::create(CCActionInterval *pAction)
{
    CCBEaseInstant *pRet = new CCBEaseInstant();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCBEaseInstant::initWithAction(CCActionInterval *pAction)
{
    // Takes the duration of the inner action, so a stretch keeps its length in the chain even
    // though the value jumps at once. A NULL action fails here, and create() then returns NULL.
    if (!pAction || !CCActionInterval::initWithDuration(pAction->getDuration()))
        return false;
    pAction->retain();
    CC_SAFE_RELEASE(mInner);
    mInner = pAction;
    return true;
}

CCActionInterval* CCBEaseInstant::getInnerAction() { return mInner; }

void CCBEaseInstant::startWithTarget(CCNode *pNode)
{
    CCActionInterval::startWithTarget(pNode);
    // The inner action is not run by the action manager, so it has to be started by hand. Without
    // this it would have no target and no start values when update() reaches it.
    mInner->startWithTarget(pNode);
}

void CCBEaseInstant::stop()
{
    mInner->stop();
    CCActionInterval::stop();
}

CCObject* CCBEaseInstant::copyWithZone(CCZone *pZone)
{
    (void)pZone;
    CCBEaseInstant *pRet = new CCBEaseInstant();
    // copy() returns a reference owned by this method, and initWithAction() takes one of its own,
    // so the first is given back afterwards.
    CCActionInterval *inner = static_cast<CCActionInterval*>(mInner->copy());
    pRet->initWithAction(inner);
    inner->release();
    return pRet;
}

void CCBEaseInstant::update(float dt)
{
    // Zero counts as started, so the very first update already shows the end value. For a move
    // from 10 to 50, progress of 0, 0.3 and 1 all give 50, and only a negative progress gives 10.
    if (dt < 0)
        mInner->update(0);
    else
        mInner->update(1);
}

NS_CC_EXT_END
