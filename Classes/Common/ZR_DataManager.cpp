#include "ZR_DataManager.h"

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
    // A window may add or remove entries while it handles the event: each step
    // looks up the next name after the last one offered in the map as it is now.
    std::map<std::string, ZR_WindowEvents*>::iterator it = m_windows.begin();
    while (it != m_windows.end() && !m_handled)
    {
        const std::string name = it->first;
        if (it->second)
            it->second->onMessage(event, data);
        it = m_windows.upper_bound(name);
    }
}
