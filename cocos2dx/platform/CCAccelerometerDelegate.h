/*
 * Carries an accelerometer reading, three axes and a timestamp, to a receiver whose default
 * handler ignores it, so a subclass overrides it to use the values.
 */
#ifndef __CCACCELEROMETER_DELEGATE_H__
#define __CCACCELEROMETER_DELEGATE_H__

#include "CCPlatformMacros.h"
#include "ccMacros.h"

NS_CC_BEGIN

typedef struct {
    double x;
    double y;
    double z;
    double timestamp;
} CCAcceleration;

class CC_DLL CCAccelerometerDelegate
{
public:
    virtual ~CCAccelerometerDelegate() {}
    virtual void didAccelerate(CCAcceleration* pAccelerationValue) { CC_UNUSED_PARAM(pAccelerationValue); }
};

NS_CC_END

#endif // __CCACCELEROMETER_DELEGATE_H__
