/*
 * Declares the keyframe that the reader fills and animation channels store.
 */
#ifndef __CCB_KEYFRAME_H__
#define __CCB_KEYFRAME_H__

#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"

NS_CC_EXT_BEGIN

class CCBKeyframe : public CCObject
{
private:
    // Owned reference. It may be NULL, for example when a sprite frame could not be found.
    CCObject *mValue;
    float mTime;
    int mEasingType;
    float mEasingOpt;

public:
    CCBKeyframe();
    ~CCBKeyframe();

    CCObject* getValue();
    void setValue(CCObject *pValue); // retained

    float getTime();
    void setTime(float fTime);

    int getEasingType();
    void setEasingType(int nEasingType);

    float getEasingOpt();
    void setEasingOpt(float fEasingOpt);
};

NS_CC_EXT_END

#endif
