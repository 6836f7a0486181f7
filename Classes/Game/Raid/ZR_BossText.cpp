/*
 * Formats boss damage texts and wraps a panel's layout in a window whose buttons take touches
 * ahead of ordinary menus.
 */
#include "ZR_BossText.h"

#include <cstdio>

#include "Game/Window/ZR_LayerWindow.h"
#include "Game/Window/ZR_RewardRows.h"
#include "ZR_EventData.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;

namespace zr_raid {

float percentOf(int part, int whole)
{
    if (whole == 0)
        return 0.0f;
    // part becomes a float before the multiplication; as int, 30000000 * 100 would overflow.
    return (float)part * 100.0f / (float)whole;
}

// 1234 damage on 10000 HP ends in "1234 (12.34%)"; a maxHp of 0 gives 0.00%.
std::string damageText(int damage, int maxHp)
{
    char text[64];
    snprintf(text, sizeof(text), "总伤害:%d (%.2f%%)", damage, percentOf(damage, maxHp));
    return text;
}

const char* nameOf(ZR_EventHarm* harm)
{
    return harm && harm->getName() ? harm->getName() : "";
}

namespace {

// Walks the whole tree, as menus may sit at any depth. A node without children may return a null
// array, so the loop tests it.
void raiseMenus(CCNode* node, int priority)
{
    if (CCMenu* menu = dynamic_cast<CCMenu*>(node))
        menu->setTouchPriority(priority);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        raiseMenus(static_cast<CCNode*>(children->objectAtIndex(i)), priority);
}

}  // namespace

CCNode* panelWindow(CCNode* layout)
{
    if (!layout)
        return nullptr;
    // A lower number is served first, so one below the default puts these buttons before other
    // menus.
    raiseMenus(layout, kCCMenuHandlerPriority - 1);
    ZR_RaiseControls(layout, kCCMenuHandlerPriority - 1);
    ZR_LayerWindow* window = new ZR_LayerWindow();
    window->init();
    window->autorelease();
    window->addChild(layout);
    return window;
}

}  // namespace zr_raid
