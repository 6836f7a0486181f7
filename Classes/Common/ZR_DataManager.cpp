#include "ZR_DataManager.h"

#if __has_include("Game/Window/ZR_LayerWindowEx.h")
#include "Game/Window/ZR_LayerWindowEx.h"
#define ZR_HAVE_LAYER_WINDOW_EX 1
#endif

ZR_DataManager::ZR_DataManager()
    : m_handled(false)
{
}

ZR_DataManager::~ZR_DataManager()
{
    m_windows.clear();
}

void ZR_DataManager::callUi(unsigned int event, cocos2d::CCObject* data)
{
    m_handled = false;
#ifdef ZR_HAVE_LAYER_WINDOW_EX
    // A window may change the map while handling: walk a copy.
    std::map<std::string, ZR_LayerWindowEx*> windows = m_windows;
    for (std::map<std::string, ZR_LayerWindowEx*>::iterator it = windows.begin(); it != windows.end() && !m_handled; ++it)
    {
        if (it->second)
            it->second->onMessage(event, data);
    }
#else
    (void)event;
    (void)data;
#endif
}
