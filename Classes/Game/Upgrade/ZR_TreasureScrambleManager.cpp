#include "ZR_TreasureScrambleManager.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "SerBuffer.h"
#include "ZR_XmlReader.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {10902};

}  // namespace

ZR_TreasureScrambleManager* ZR_TreasureScrambleManager::s_pInstance = nullptr;

ZR_TreasureScrambleManager* ZR_TreasureScrambleManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_TreasureScrambleManager();
    return s_pInstance;
}

void ZR_TreasureScrambleManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_TreasureScrambleManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_TreasureScrambleManager::ZR_TreasureScrambleManager()
{
    initComposeTable("xml/item/compose.xml");
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_TreasureScrambleManager::onServerMsgRecv), this);
}

ZR_TreasureScrambleManager::~ZR_TreasureScrambleManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

bool ZR_TreasureScrambleManager::initComposeTable(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "Compose")
            continue;
        sComposeInformation recipe;
        memset(&recipe, 0, sizeof(recipe));
        for (const std::pair<std::string, std::string>& attribute : row.attributes)
        {
            const std::string& name = attribute.first;
            unsigned int value = (unsigned int)atoi(attribute.second.c_str());
            if (name == "Composeid")
                recipe.composeId = value;
            else if (name == "GenerateItemId")
                recipe.generateItemId = value;
            for (int unit = 0; unit < 5; ++unit)
            {
                std::string digit = std::to_string(unit + 1);
                if (name == "Material" + digit)
                    recipe.materials[unit].itemId = value;
                else if (name == "NumberMaterial" + digit)
                    recipe.materials[unit].needNum = value;
            }
        }
        m_composeMap.insert(std::make_pair(recipe.composeId, recipe));
    }
    return true;
}

sComposeInformation* ZR_TreasureScrambleManager::queryComposeInformation(unsigned int composeId)
{
    std::map<unsigned int, sComposeInformation>::iterator it = m_composeMap.find(composeId);
    return it != m_composeMap.end() ? &it->second : nullptr;
}

sMaterialUnit* ZR_TreasureScrambleManager::queryMaterialUnit(unsigned int composeId, unsigned int index)
{
    if (index >= getMaterialCount())
        return nullptr;
    sComposeInformation* recipe = queryComposeInformation(composeId);
    return recipe ? &recipe->materials[index] : nullptr;
}

void ZR_TreasureScrambleManager::cs_plunder_info()
{
    SocketRequest::sendEmpty(10901, 10902);
}

void ZR_TreasureScrambleManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
