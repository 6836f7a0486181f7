/*
 * Forwards each acceleration sample to a single delegate, and drops it without touching the stored
 * value when none is set.
 */
#include "platform/CCAccelerometer.h"

NS_CC_BEGIN

CCAccelerometer::CCAccelerometer()
    : m_pAccelDelegate(NULL)
    , m_fInterval(1.0f / 60)
{
    m_obAccelerationValue.x = m_obAccelerationValue.y = m_obAccelerationValue.z = 0;
    m_obAccelerationValue.timestamp = 0;
}

CCAccelerometer::~CCAccelerometer()
{
}

void CCAccelerometer::setDelegate(CCAccelerometerDelegate* pDelegate)
{
    // Stored without retaining, so pass NULL before the delegate is destroyed.
    m_pAccelDelegate = pDelegate;
}

void CCAccelerometer::setAccelerometerInterval(float interval)
{
    m_fInterval = interval;
}

void CCAccelerometer::update(double x, double y, double z, double timestamp)
{
    if (m_pAccelDelegate == NULL) return;
    m_obAccelerationValue.x = x;
    m_obAccelerationValue.y = y;
    m_obAccelerationValue.z = z;
    m_obAccelerationValue.timestamp = timestamp;
    // The delegate gets a pointer to the member that the next sample overwrites.
    m_pAccelDelegate->didAccelerate(&m_obAccelerationValue);
}

NS_CC_END
