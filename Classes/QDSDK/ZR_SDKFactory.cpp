#include "ZR_SDKFactory.h"

#include "ZR_SDKManager.h"

ZR_SDKFactory* ZR_SDKFactory::m_pFactoryInstance = nullptr;

ZR_SDKFactory* ZR_SDKFactory::getInstance()
{
    if (!m_pFactoryInstance) m_pFactoryInstance = new ZR_SDKFactory();
    return m_pFactoryInstance;
}

ZR_SDKPlatform* ZR_SDKFactory::getSDKPlatform()
{
    if (!m_pSDKPlatform) createSDKPlatform();
    return m_pSDKPlatform;
}

ZR_SDKPlatform* ZR_SDKFactory::createSDKPlatform()
{
    if (!m_pSDKPlatform) m_pSDKPlatform = new ZR_SDKManager();
    return m_pSDKPlatform;
}

ZR_SDKPlatform* ZR_SDKFactory::setSDKPlatform(ZR_SDKPlatform* platform)
{
    ZR_SDKPlatform* previous = m_pSDKPlatform;
    m_pSDKPlatform = platform;
    return previous;
}
