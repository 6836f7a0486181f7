/*
 * Creates the platform object on the first request and hands out the same one until another is put
 * in its place. The object is a ZR_SDKManager whichever kind is set; the setting changes only its
 * type number.
 */
#include "ZR_SDKFactory.h"

#include "ZR_SDKManager.h"

#include "ZR_Settings.h"
#include "platform/CCCommon.h"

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
    if (!m_pSDKPlatform) {
        m_pSDKPlatform = new ZR_SDKManager();
        // The channel's login unless the settings ask for the game's own accounts.
        int kind = ZR_Settings::getInstance()->getInt("channel.platform_kind", 11);
        if (kind == 1)
            m_pSDKPlatform->setPlatformType(1);
        else if (kind != 11)
            cocos2d::CCLog("zr_log_ settings: channel.platform_kind is 1 or 11; the channel's login is used");
    }
    return m_pSDKPlatform;
}

ZR_SDKPlatform* ZR_SDKFactory::setSDKPlatform(ZR_SDKPlatform* platform)
{
    ZR_SDKPlatform* previous = m_pSDKPlatform;
    // Nothing is deleted here. After a null, the next getSDKPlatform() creates a new platform.
    m_pSDKPlatform = platform;
    return previous;
}
