#ifndef __PLATFORM_CCACCELEROMETER_H__
#define __PLATFORM_CCACCELEROMETER_H__

#include "platform/CCAccelerometerDelegate.h"

NS_CC_BEGIN

/** The desktop has no sensor: this keeps the delegate and passes on values
 * given to update() (by a test or a stand-in). */
class CC_DLL CCAccelerometer
{
public:
    CCAccelerometer();
    ~CCAccelerometer();

    void setDelegate(CCAccelerometerDelegate* pDelegate);
    CCAccelerometerDelegate* getDelegate() const { return m_pAccelDelegate; }
    void setAccelerometerInterval(float interval);
    void update(double x, double y, double z, double timestamp);

private:
    CCAccelerometerDelegate* m_pAccelDelegate;
    CCAcceleration m_obAccelerationValue;
    float m_fInterval;
};

NS_CC_END

#endif // __PLATFORM_CCACCELEROMETER_H__
