/*
 * Fills a fixed grid of places from an XML list. The layout provides the place nodes, which
 * onAssignCCBMemberVariable sorts into m_pPlace; init then reads the configuration and puts a unit
 * node into the place each row names. The layout must therefore be read first, or there would be
 * no places to fill. placeIndex and the binding loop have to use the same order.
 */
#include "ZR_LayerGodList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <libxml/tree.h>

#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_NodeGodUint.h"
#include "ZR_XmlReader.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_god_dungeonlist.ccbi";
const char* const kPlaceFile = "xml/subsystem/god_list.xml";

// xmlGetProp returns an allocated copy, which is freed once its text is in the string. A missing
// attribute gives an empty string, which the callers' strtol turns into 0.
std::string attribute(xmlNodePtr node, const char* name)
{
    std::string value;
    if (xmlChar* text = xmlGetProp(node, (const xmlChar*)name))
    {
        value = (const char*)text;
        xmlFree(text);
    }
    return value;
}

}  // namespace

ZR_LayerGodList::ZR_LayerGodList() : m_pScrollLayer(nullptr)
{
    // The places must start as null because the destructor releases them even if the layout bound
    // none.
    for (CCNode*& place : m_pPlace)
        place = nullptr;
}

ZR_LayerGodList::~ZR_LayerGodList()
{
    for (CCNode* place : m_pPlace)
        CC_SAFE_RELEASE(place);
    CC_SAFE_RELEASE(m_pScrollLayer);
}

ZR_LayerGodList* ZR_LayerGodList::create()
{
    ZR_LayerGodList* board = new ZR_LayerGodList();
    if (board->init())
    {
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}

bool ZR_LayerGodList::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root, 0, 0);
    if (m_pScrollLayer)
        setContentSize(m_pScrollLayer->getContentSize());
    // If the configuration cannot be read, init fails and create returns null.
    return installDataByConfig(kPlaceFile);
}

bool ZR_LayerGodList::installDataByConfig(const char* file)
{
    xmlDocPtr doc = ZR_XmlReader::readXml(file);
    if (!doc)
    {
        CCLog("zr_log_Error: 读取神将录配置失败");
        return false;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr row = root ? root->children : nullptr; row; row = row->next)
    {
        // The children of the root also include text such as line breaks between the elements, so
        // other node types are passed over.
        if (row->type != XML_ELEMENT_NODE || !row->name || strcmp((const char*)row->name, "Godger") != 0)
            continue;
        const unsigned short pos = (unsigned short)strtol(attribute(row, "pos").c_str(), nullptr, 10);
        const unsigned short dungeon = (unsigned short)strtol(attribute(row, "DungeonID").c_str(), nullptr, 10);
        // If two rows name the same place, the later one replaces the earlier.
        if (ZR_NodeGodUint* place = ZR_NodeGodUint::create(pos, dungeon))
            replaceUnitNode(place, pos);
    }
    xmlFreeDoc(doc);
    return true;
}

int ZR_LayerGodList::placeIndex(unsigned short pos)
{
    // The tens digit of pos is the row and the units digit the column, both from 1. Position 23
    // gives 3 * 4 + 2 - 5 = 9, and a pos of 0 gives -5, which is returned as -1.
    const int index = (pos % 10) * 4 + (pos / 10) - 5;
    return index >= 0 && index < kPlaces ? index : -1;
}

bool ZR_LayerGodList::replaceUnitNode(CCNode* node, unsigned short pos)
{
    const int index = placeIndex(pos);
    if (index < 0)
    {
        CCLog("zr_log_Error: File[%s] Line[%d]:Invalide index", __FILE__, __LINE__);
        return false;
    }
    CCNode* place = m_pPlace[index];
    if (!place || !node)
        return false;
    place->removeAllChildrenWithCleanup(true);
    place->addChild(node);
    return true;
}

bool ZR_LayerGodList::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (zr_window::bind(name, "m_pScrollLayer", pNode, m_pScrollLayer))
        return true;
    for (int r = 1; r <= 4; ++r)
    {
        for (int c = 1; c <= 4; ++c)
        {
            char member[24];
            // Member "m_pDungeoUint23" goes to (3 - 1) * 4 + (2 - 1) = 9, the index placeIndex
            // gives for position 23.
            snprintf(member, sizeof(member), "m_pDungeoUint%d%d", r, c);
            if (zr_window::bind(name, member, pNode, m_pPlace[(c - 1) * 4 + (r - 1)]))
                return true;
        }
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGodList::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGodList::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
