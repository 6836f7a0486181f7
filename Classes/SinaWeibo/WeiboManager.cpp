#include "WeiboManager.h"

#include <libxml/tree.h>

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

int WeiboManager::getWeiboType()
{
    return CCUserDefault::sharedUserDefault()->getIntegerForKey("LastWeiboType", 0);
}

namespace {

std::string attributeText(xmlAttrPtr attr)
{
    std::string value;
    xmlChar* text = xmlNodeListGetString(attr->doc, attr->children, 1);
    if (text)
    {
        value = (const char*)text;
        xmlFree(text);
    }
    return value;
}

}  // namespace

const char* WeiboManager::getRandmessage(int number, int service)
{
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/role_weibo.xml");
    if (!doc)
        return " ";
    const char* column = service == 1 ? "tc" : "sina";
    bool found = false;
    bool hasText = false;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr set = root ? root->children : nullptr; set && !found; set = set->next)
    {
        if (set->type != XML_ELEMENT_NODE || !xmlStrEqual(set->name, BAD_CAST "weibos") || !set->properties)
            continue;
        if (atoi(attributeText(set->properties).c_str()) != m_nPlatformID)
            continue;
        int count = 0;
        for (xmlNodePtr text = set->children; text; text = text->next)
        {
            if (text->type != XML_ELEMENT_NODE || !xmlStrEqual(text->name, BAD_CAST "weibo"))
                continue;
            if (count++ != number)
                continue;
            found = true;
            for (xmlAttrPtr attr = text->properties; attr; attr = attr->next)
            {
                if (xmlStrEqual(attr->name, BAD_CAST column))
                {
                    m_strMessage = attributeText(attr);
                    hasText = true;
                    break;
                }
            }
            break;
        }
    }
    xmlFreeDoc(doc);
    return hasText ? m_strMessage.c_str() : " ";
}
