#include "WeiboManager.h"

#include <cstdlib>

#include "ZR_XmlReader.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;

WeiboManager* WeiboManager::m_pSharedManager = nullptr;

WeiboManager* WeiboManager::getInstance()
{
    if (!m_pSharedManager)
        m_pSharedManager = new WeiboManager();
    return m_pSharedManager;
}

WeiboManager::WeiboManager()
    : m_pDelegate(nullptr)
    , m_nWeiboType(0)
    , m_nPlatformID(1)
{
}

WeiboManager::~WeiboManager()
{
}

void WeiboManager::lastUserCheck(const char* account)
{
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    std::string previous = defaults->getStringForKey("LastLogin", "");
    std::string current = account ? account : "";
    defaults->setStringForKey("LastLogin", current);
    if (previous != current)
        defaults->setIntegerForKey("LastWeiboType", 0);
}

int WeiboManager::getWeiboType()
{
    return CCUserDefault::sharedUserDefault()->getIntegerForKey("LastWeiboType", 0);
}

const char* WeiboManager::getRandmessage(int number, int service)
{
    std::vector<ZR_XmlRow> sets;
    if (!ZR_XmlReader::readRows("xml/role_weibo.xml", sets))
        return " ";
    const char* column = service == 1 ? "tc" : "sina";
    bool found = false;
    bool hasText = false;
    for (size_t i = 0; i < sets.size() && !found; ++i)
    {
        const ZR_XmlRow& set = sets[i];
        if (set.name != "weibos" || set.attributes.empty())
            continue;
        if (atoi(set.attributes[0].second.c_str()) != m_nPlatformID)
            continue;
        int count = 0;
        for (size_t j = 0; j < set.children.size(); ++j)
        {
            const ZR_XmlRow& text = set.children[j];
            if (text.name != "weibo")
                continue;
            if (count++ != number)
                continue;
            found = true;
            for (size_t a = 0; a < text.attributes.size(); ++a)
            {
                if (text.attributes[a].first == column)
                {
                    m_strMessage = text.attributes[a].second;
                    hasText = true;
                    break;
                }
            }
            break;
        }
    }
    return hasText ? m_strMessage.c_str() : " ";
}
