// The walk of a player whose connection is cut: the reconnect prompt and scene, back to the hub.
// With tools/demo/reconnect.json the demo server closes the connection once it has
// answered the general detail's attribute request.
#include "WalkSteps.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/General/ZR_NodeGerUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_SceneReconnect.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The heartbeat's prompt when the connection is down.
ZR_MessageBox2* reconnectPrompt()
{
    CCScene* scene = runningScene();
    ZR_MessageBox2* box = dynamic_cast<ZR_MessageBox2*>(scene ? scene->getChildByTag(kZRMessageBoxTag) : nullptr);
    return box && box->isVisible() && textOf(box->getTextLabel()) == "服务器断开,请重新连接" ? box : nullptr;
}

// The head button of the roster's first general.
CCNode* firstRosterHead()
{
    std::vector<ZR_NodeGerUnit*> rows;
    findAll<ZR_NodeGerUnit>(onStage<ZR_NodeGerList>(), rows);
    for (ZR_NodeGerUnit* r : rows)
        if (CCNode* head = itemBoundTo(r, menu_selector(ZR_NodeGerUnit::onGerClick))) return head;
    return nullptr;
}

}  // namespace

void walkReconnect(Road& road)
{
    road.push_back(backAtHub("main hub, to the generals",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollGerClicked)); },
                             "generals entry"));

    road.push_back({"roster list", nullptr,
                    [] { return onStage<ZR_NodeGerList>() && !onStage<ZR_LayerGerDetail>() && !waitBoxShown() && firstRosterHead(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the head of the first roster row";
                        return firstRosterHead();
                    },
                    false, nullptr});

    // The attributes of a general in the lineup are asked of the server.
    road.push_back({"general detail", "general-detail",
                    [] { return onStage<ZR_LayerGerDetail>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the attributes tab";
                        return itemBoundTo(onStage<ZR_LayerGerDetail>(), menu_selector(ZR_LayerGerDetail::onNodeAttributeClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerGerDetail>(); }});

    road.push_back({"reconnect prompt", "reconnect-prompt", [] { return reconnectPrompt() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        // Its one button.
                        CCNode* button = firstButton(reconnectPrompt());
                        CCControlButton* control = dynamic_cast<CCControlButton*>(button);
                        CCString* title = control ? control->getTitleForState(CCControlStateNormal) : nullptr;
                        note = std::string("tapped the prompt's button") + (title ? std::string(" (") + title->getCString() + ")" : "");
                        return button;
                    },
                    false, [] { return (CCNode*)reconnectPrompt(); }});

    // The loading layer on it logs in again and loads the game data.
    road.push_back({"reconnect scene", "reconnect", [] { return onStage<ZR_SceneReconnect>() != nullptr; }, nullptr,
                    true, nullptr});

    road.push_back(noticeBoard("login notice board after the reconnect", "reconnect-notice-board"));
}

}  // namespace walk
