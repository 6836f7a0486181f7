/*
 * Implements the timeline object, which stores its timing and ids and shares ownership of two
 * optional channels. Both channels start as NULL, are retained when set and are released by the
 * destructor.
 */
#include "CCBSequence.h"

NS_CC_EXT_BEGIN

CCBSequence::CCBSequence()
: mDuration(0.0f)
, mSequenceId(0)
, mChainedSequenceId(-1)
, mCallbackChannel(NULL)
, mSoundChannel(NULL)
{}

CCBSequence::~CCBSequence()
{
    CC_SAFE_RELEASE(mCallbackChannel);
    CC_SAFE_RELEASE(mSoundChannel);
}

float CCBSequence::getDuration() { return mDuration; }
void CCBSequence::setDuration(float fDuration) { mDuration = fDuration; }
// The pointer refers to the internal string and is good only until the next setName() or the end
// of this object.
const char* CCBSequence::getName() { return mName.c_str(); }
void CCBSequence::setName(const char *pName) { mName = pName ? pName : ""; }
int CCBSequence::getSequenceId() { return mSequenceId; }
void CCBSequence::setSequenceId(int nSequenceId) { mSequenceId = nSequenceId; }
int CCBSequence::getChainedSequenceId() { return mChainedSequenceId; }
void CCBSequence::setChainedSequenceId(int nChainedSequenceId) { mChainedSequenceId = nChainedSequenceId; }

CCBSequenceProperty* CCBSequence::getCallbackChannel() { return mCallbackChannel; }

void CCBSequence::setCallbackChannel(CCBSequenceProperty* callbackChannel)
{
    // Retaining before releasing matters when the current channel is set again: releasing first
    // could destroy it while it is still needed. NULL is accepted and simply clears the channel.
    CC_SAFE_RETAIN(callbackChannel);
    CC_SAFE_RELEASE(mCallbackChannel);
    mCallbackChannel = callbackChannel;
}

CCBSequenceProperty* CCBSequence::getSoundChannel() { return mSoundChannel; }

void CCBSequence::setSoundChannel(CCBSequenceProperty* soundChannel)
{
    CC_SAFE_RETAIN(soundChannel);
    CC_SAFE_RELEASE(mSoundChannel);
    mSoundChannel = soundChannel;
}

NS_CC_EXT_END
