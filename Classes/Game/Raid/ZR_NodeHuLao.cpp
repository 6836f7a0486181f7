/*
 * Supplies the HuLao constants to the shared world-boss screen, which the constructor hands them
 * to; the class adds no behaviour of its own beyond create.
 */
#include "ZR_NodeHuLao.h"

#include "ZR_EventManager.h"

int ZR_NodeHuLao::ms_nLayerID = 0;

const ZR_WorldBossKind& ZR_NodeHuLao::kind()
{
    // Static because the constructor needs it before the base class exists. Built on the first
    // call, it lives until the program ends, so references to it stay valid.
    static const ZR_WorldBossKind constants = {
        0,
        kRaidEventHulao,
        &ms_nLayerID,
        "ccbfiles/gui_main_hulao.ccbi",
        "ccbfiles/obj_hulao_boss.ccbi",
        "ccbfiles/obj_hulao_addbuff.ccbi",
        "ccbfiles/gui_hulao_addbuff.ccbi",
        nullptr,
        "准备开启虎牢关",
        "吕布已经被击杀。本次虎牢关，主公您：\n累计输出伤害：%llu\n累计获得声望：%d\n累计获得银两：%d",
        "虎牢关坚不可摧，各路诸侯只好散去。",
        "autohulao",
        9,
        4,
        15.0f,
        "主公，疯狂的吕布已经被击败了。",
        "主公，攻打虎牢关的战斗已经结束了。",
        "主公，疯狂的吕布已经被击败了",
        false,
    };
    return constants;
}

ZR_NodeHuLao::ZR_NodeHuLao()
    : ZR_NodeWorldBoss(kind())
{
}

ZR_NodeHuLao* ZR_NodeHuLao::create()
{
    ZR_NodeHuLao* window = new ZR_NodeHuLao();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}
