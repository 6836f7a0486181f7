/*
 * Supplies the NanMan settings and the factory for the shared world-boss screen, which takes its
 * ids, layouts and texts from one constant record.
 */
#include "ZR_NodeNanMan.h"

#include "ZR_EventManager.h"

int ZR_NodeNanMan::ms_nLayerID = 0;

const ZR_WorldBossKind& ZR_NodeNanMan::kind()
{
    // Static, so the returned reference outlives any one screen; values must stay in the field
    // order of ZR_WorldBossKind.
    static const ZR_WorldBossKind constants = {
        1200,
        kRaidEventNanMan,
        &ms_nLayerID,
        "ccbfiles/gui_main_nanman.ccbi",
        "ccbfiles/obj_nanman_boss.ccbi",
        "ccbfiles/obj_nanman_addbuff.ccbi",
        "ccbfiles/gui_nanman_addbuff.ccbi",
        "ccbfiles/gui_nanman_addbuffreinforcements.ccbi",
        "准备开启战南蛮",
        "祝融已经被击杀。本次战南蛮，主公您：\n累计输出伤害：%llu\n累计获得声望：%d\n累计获得银两：%d",
        "南蛮坚不可摧，各路诸侯只好散去。",
        "autonanman",
        10,
        5,
        30.0f,
        "主公，疯狂的祝融已经被击败了。",
        "主公，攻打南蛮的战斗已经结束了。",
        "主公，疯狂的祝融已经被击败了",
        true,
    };
    return constants;
}

ZR_NodeNanMan::ZR_NodeNanMan()
    : ZR_NodeWorldBoss(kind())
{
}

ZR_NodeNanMan* ZR_NodeNanMan::create()
{
    ZR_NodeNanMan* window = new ZR_NodeNanMan();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // Not autoreleased yet, so it is deleted directly.
    delete window;
    return nullptr;
}
