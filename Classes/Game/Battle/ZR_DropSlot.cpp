/*
 * Turns one drop of a reward into what its slot shows: the sign of the count picks the general or
 * the item path, that path collects icon, name and colour row, and a shared tail puts them on the
 * holder and the label.
 */
#include "ZR_DropSlot.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Window/ZR_LabelFit.h"
#include "label_nodes/CCLabelTTF.h"

#include <string>

USING_NS_CC;

namespace zr_battle {

void fillDropSlot(const p_drop& drop, CCNode* holder, CCLabelTTF* label, float width)
{
    unsigned short colourRow = 0;
    bool known = false;
    std::string name;
    CCNode* icon = nullptr;
    if (drop.num <= 0)
    {
        icon = ZR_NodeGer::create(drop.typeID, (short)drop.level, (short)drop.rank);
        name = ZR_GerManager::getInstance()->getGerRealName(drop.typeID, drop.rank);
        if (GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(drop.typeID))
        {
            // One step is added to the star for every full ten ranks: star 3 at rank 25 gives row
            // 3 + 2 = 5.
            colourRow = (unsigned short)(templete->getGerStar() + drop.rank / 10);
            known = true;
        }
    }
    else
    {
        ZR_NodeItem* node = ZR_NodeItem::create(drop.typeID);
        if (node)
            node->setNum(drop.num);
        icon = node;
        if (ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(drop.typeID))
        {
            name = templete->getItemName();
            colourRow = templete->getItemStar();
            known = true;
        }
    }
    if (icon && holder)
        holder->addChild(icon);
    if (label)
    {
        // An item without a template has an empty name here, so the label is cleared instead of
        // keeping the layout's text.
        label->setString(name.c_str());
        if (known)
            ZR_IconArt::tintByQuality(label, colourRow);
        // Fitting has to follow setString, because the width depends on the new text.
        zr_window::fitLabelWidth(label, width);
    }
}

}  // namespace zr_battle
