#ifndef __ZR_SDKFACTORY_H__
#define __ZR_SDKFACTORY_H__

class ZR_SDKPlatform;

// Creates and holds the one channel platform object for the whole process.
class ZR_SDKFactory
{
public:
    static ZR_SDKFactory* getInstance();
    ZR_SDKPlatform* getSDKPlatform();
    ZR_SDKPlatform* createSDKPlatform();
    // Puts another platform object in place (tests use stand-ins) and hands back the
    // one it replaces, which the caller then owns.
    ZR_SDKPlatform* setSDKPlatform(ZR_SDKPlatform* platform);

private:
    ZR_SDKFactory() : m_pSDKPlatform(nullptr) {}
    ZR_SDKPlatform* m_pSDKPlatform;
    static ZR_SDKFactory* m_pFactoryInstance;
};

#endif
