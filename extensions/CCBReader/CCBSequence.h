/*
 * Declares a timeline as a reference-counted record: a duration, a name, its own id, the id of a
 * chained sequence and two keyframe channels. The accessors do no range checking or cross-checking
 * of ids.
 */
#ifndef __CCB_CCSEQUENCE_H__
#define __CCB_CCSEQUENCE_H__

#include <string>
#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"
#include "CCBSequenceProperty.h"

NS_CC_EXT_BEGIN

/** A timeline of a layout file. */
class CCBSequence : public CCObject
{
private:
    float mDuration;
    std::string mName;
    int mSequenceId;
    /* Starts at -1 while mSequenceId starts at 0, so an unset chain cannot be confused with
       sequence 0. */
    int mChainedSequenceId;
    /* Owned by reference count and NULL until set, so readers of either channel must check for
       NULL. */
    CCBSequenceProperty* mCallbackChannel;
    CCBSequenceProperty* mSoundChannel;

public:
    CCBSequence();
    ~CCBSequence();

    float getDuration();
    void setDuration(float fDuration);

    CCBSequenceProperty* getCallbackChannel();
    void setCallbackChannel(CCBSequenceProperty* callbackChannel);

    CCBSequenceProperty* getSoundChannel();
    void setSoundChannel(CCBSequenceProperty* soundChannel);

    const char* getName();
    void setName(const char *pName);

    int getSequenceId();
    void setSequenceId(int nSequenceId);

    int getChainedSequenceId();
    void setChainedSequenceId(int nChainedSequenceId);
};

NS_CC_EXT_END

#endif
