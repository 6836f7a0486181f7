#include "ZR_GerManager.h"

#include <cstdlib>

#include "GerData.h"
#include "GerTemplete.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_GerManager* ZR_GerManager::s_pGerManager = nullptr;

namespace {

const unsigned short kGerManagerReplies[] = {10402, 14027, 14502};

// The attributes of a "general" row, in the order they must stand.
const char* const kGeneralColumns[] = {
    "gertypeid", "gername", "gerface", "gercard", "gerdescription", "gestar", "gerkingdom",
    "gerAttack", "gerHpMax", "gerCost", "rankgod", "ranksaint", "superstar", "superstar2",
    "gerletter1", "gerletter2"};

void setColumn(GerTemplete* templete, int column, const std::string& value)
{
    switch (column)
    {
    case 0: templete->setGerTypeID((unsigned short)atoi(value.c_str())); break;
    case 1: templete->setGerName(value.c_str()); break;
    case 2: templete->setGerFace(value.c_str()); break;
    case 3: templete->setGerCard(value.c_str()); break;
    case 4: templete->setGerDescription(value.c_str()); break;
    case 5: templete->setGerStar((unsigned char)atoi(value.c_str())); break;
    case 6: templete->setGerKingdom((unsigned char)atoi(value.c_str())); break;
    case 7: templete->setGerAttack((unsigned int)atoi(value.c_str())); break;
    case 8: templete->setGerHpMax((unsigned int)atoi(value.c_str())); break;
    case 9: templete->setGerCost(atoi(value.c_str())); break;
    default: break; // read by the features that use them
    }
}

unsigned char starOf(ZR_GerManager* manager, GerData* ger)
{
    GerTemplete* templete = manager->getGerTempleteByID(ger->getGerTypeID());
    return templete ? templete->getGerStar() : 0;
}

// Whether b goes before a in the roster.
bool goesBefore(ZR_GerManager* manager, GerData* b, GerData* a)
{
    int keyA = starOf(manager, a) * 10 + a->getGerQuallity();
    int keyB = starOf(manager, b) * 10 + b->getGerQuallity();
    if (keyA != keyB)
        return keyB > keyA;
    if (a->getGerLevel() != b->getGerLevel())
        return b->getGerLevel() > a->getGerLevel();
    return b->getGerTypeID() < a->getGerTypeID();
}

}  // namespace

ZR_GerManager* ZR_GerManager::getInstance()
{
    if (!s_pGerManager)
        s_pGerManager = new ZR_GerManager();
    return s_pGerManager;
}

void ZR_GerManager::destroyInstance()
{
    if (s_pGerManager)
    {
        s_pGerManager->release();
        s_pGerManager = nullptr;
    }
}

ZR_GerManager::ZR_GerManager()
    : m_GerNew(false)
    , m_pGerDataArray(new CCArray())
{
    m_pGerDataArray->init();
    initTemplete("xml/general.xml");
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kGerManagerReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_GerManager::onServerMsgRecv), this);
}

ZR_GerManager::~ZR_GerManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kGerManagerReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (std::map<unsigned short, GerTemplete*>::iterator it = m_templetes.begin(); it != m_templetes.end(); ++it)
        it->second->release();
    m_templetes.clear();
    CC_SAFE_RELEASE(m_pGerDataArray);
}

bool ZR_GerManager::getGerNew()
{
    return m_GerNew;
}

void ZR_GerManager::setGerNew(bool isNew)
{
    m_GerNew = isNew;
}

bool ZR_GerManager::initTemplete(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    const int columns = (int)(sizeof(kGeneralColumns) / sizeof(kGeneralColumns[0]));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "general" || rows[i].attributes.empty())
            continue;
        GerTemplete* templete = new GerTemplete();
        rows[i].readColumns(kGeneralColumns, columns, [templete](int column, const std::string& value) {
            setColumn(templete, column, value);
        });
        if (m_templetes.find(templete->getGerTypeID()) == m_templetes.end())
            m_templetes[templete->getGerTypeID()] = templete;
        else
            templete->release(); // the first row of an id stays
    }
    return true;
}

GerData* ZR_GerManager::getGerDataByUID(unsigned long long gerID)
{
    for (unsigned int i = 0; m_pGerDataArray && i < m_pGerDataArray->count(); ++i)
    {
        GerData* ger = dynamic_cast<GerData*>(m_pGerDataArray->objectAtIndex(i));
        if (ger && ger->getGerID() == gerID)
            return ger;
    }
    return nullptr;
}

GerTemplete* ZR_GerManager::getGerTempleteByID(unsigned short typeId)
{
    std::map<unsigned short, GerTemplete*>::const_iterator it = m_templetes.find(typeId);
    return it != m_templetes.end() ? it->second : nullptr;
}

std::string ZR_GerManager::getGerRealName(unsigned short typeId, unsigned short rank)
{
    GerTemplete* templete = getGerTempleteByID(typeId);
    if (!templete)
        return " ";
    std::string name;
    if (rank >= 20)
        name = "[圣] ";
    else if (rank >= 10)
        name = "[神] ";
    name += templete->getGerName();
    if (rank % 10 > 0)
        name += " +" + std::to_string(rank % 10);
    return name;
}

void ZR_GerManager::sortGerDataArray()
{
    unsigned int count = m_pGerDataArray->count();
    for (unsigned int i = 0; i < count; ++i)
    {
        for (unsigned int j = i + 1; j < count; ++j)
        {
            GerData* a = static_cast<GerData*>(m_pGerDataArray->objectAtIndex(i));
            GerData* b = static_cast<GerData*>(m_pGerDataArray->objectAtIndex(j));
            if (goesBefore(this, b, a))
                m_pGerDataArray->exchangeObjectAtIndex(i, j);
        }
    }
}

void ZR_GerManager::cs_ger_info()
{
    SocketRequest::sendEmpty(10401, 10402);
}

void ZR_GerManager::cs_ger_letter_get_info()
{
    SocketRequest::sendEmpty(14501, 14502);
}

void ZR_GerManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
