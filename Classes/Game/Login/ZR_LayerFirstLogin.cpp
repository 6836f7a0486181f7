#include "ZR_LayerFirstLogin.h"

#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

ZR_LayerFirstLogin* ZR_LayerFirstLogin::create()
{
    ZR_LayerFirstLogin* layer = new ZR_LayerFirstLogin();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ZR_LayerFirstLogin::ZR_LayerFirstLogin()
{
    ZR_SDKFactory::getInstance()->getSDKPlatform()->registDelegate(this);
}

ZR_LayerFirstLogin::~ZR_LayerFirstLogin()
{
    ZR_SDKFactory::getInstance()->getSDKPlatform()->unregistDelegate(this);
}

void ZR_LayerFirstLogin::onLoginStart(const char* loginText)
{
    m_strLoginText = loginText ? loginText : "";
}
