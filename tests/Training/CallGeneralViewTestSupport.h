#ifndef ZR_TEST_CALL_GENERAL_VIEW_SUPPORT_H
#define ZR_TEST_CALL_GENERAL_VIEW_SUPPORT_H

// The card-draw view with its bound members in reach, and replies handed to
// the data manager and then to the view, in the dispatcher's order.

#include "CallGeneralTestSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Training/ZR_CallGeneralCard.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Training/ZR_CallGeneralMainView.h"

#include <string>
#include <vector>
#include "CCBReader/CCBAnimationManager.h"

namespace calltest {

// An events hall without its pages, tabs or requests: only the ancestor that the
// view pushes its pop-ups onto.
class BareHall : public ZR_LayerAllEvent
{
public:
    static BareHall* create()
    {
        BareHall* hall = new BareHall();
        hall->cocos2d::CCLayer::init();
        hall->autorelease();
        return hall;
    }
};

class ProbeView : public ZR_CallGeneralMainView
{
public:
    static ProbeView* make()
    {
        ProbeView* view = new ProbeView();
        if (!view->init())
        {
            delete view;
            return nullptr;
        }
        view->autorelease();
        return view;
    }
    // The names of the buttons and marks shown, in the layout's member order.
    std::vector<std::string> shown() const
    {
        const std::pair<const char*, cocos2d::CCNode*> all[] = {
            {"GiveUp", m_pGiveUp},   {"Refresh", m_pRefresh},           {"RefreshFree", m_pRefreshFree},
            {"RefreshOrGiveUpCost", m_pRefreshOrGiveUpCost},              {"Reset", m_pReset},
            {"Resume", m_pResume},   {"ResumeFree", m_pResumeFree},     {"Start", m_pStart},
            {"Openall", m_pOpenall}, {"OpenAllNode", m_pOpenAllNode}};
        std::vector<std::string> out;
        for (const auto& n : all)
            if (n.second && n.second->isVisible())
                out.push_back(n.first);
        return out;
    }
    bool allBound() const
    {
        for (int i = 0; i < kCardCount; ++i)
            if (!m_pCardNodes[i] || !m_pCards[i] || m_pCards[i]->getParent() != m_pCardNodes[i])
                return false;
        return m_pDescription && m_pGiveUp && m_pRefresh && m_pRefreshFree && m_pRefreshOrGiveUpCost && m_pReset &&
               m_pResume && m_pResumeFree && m_pStart && m_pOpenall && m_pTotalCallGeneralCard &&
               m_pCallGeneralCardNum && m_pOpenAllNode && m_pOpenAllCost && m_pAnimationManager;
    }
    std::string line() const { return m_pDescription ? m_pDescription->getString() : "<unbound>"; }
    std::string have() const { return m_pCallGeneralCardNum ? m_pCallGeneralCardNum->getString() : "<unbound>"; }
    std::string openAllCost() const { return m_pOpenAllCost ? m_pOpenAllCost->getString() : "<unbound>"; }
    cocos2d::extension::CCControlButton* button(const std::string& name) const
    {
        if (name == "Start") return m_pStart;
        if (name == "Resume") return m_pResume;
        if (name == "GiveUp") return m_pGiveUp;
        if (name == "Refresh") return m_pRefresh;
        if (name == "Reset") return m_pReset;
        if (name == "Openall") return m_pOpenall;
        return nullptr;
    }
    // The buttons that take a tap.
    std::vector<std::string> enabled() const
    {
        std::vector<std::string> out;
        for (const char* name : {"GiveUp", "Refresh", "Reset", "Resume", "Start", "Openall"})
            if (button(name) && button(name)->isEnabled())
                out.push_back(name);
        return out;
    }
    std::string runningTimeline() const
    {
        const char* name = m_pAnimationManager ? m_pAnimationManager->getRunningSequenceName() : nullptr;
        return name ? name : "";
    }
    // Each card's side: "F" its face showing, "b" not.
    std::string sides()
    {
        std::string out;
        for (int i = 0; i < kCardCount; ++i)
            out += !getCard(i) ? "!" : (getCard(i)->isShowCard() ? "F" : "b");
        return out;
    }
};

// Hands `payloadHex` as message `id` to the data manager (for its own ids) and
// then to the view.
inline void DeliverToView(ZR_CallGeneralMainView* view, unsigned short id, const std::string& payloadHex)
{
    if (id == 11102 || id == 11106 || id == 11108 || id == 11121)
        Deliver(id, payloadHex);
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    zrtest::FillReplyBuffer(*response->getResponseData(),
                            zrtest::ToHex(zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex))));
    view->onServerMsgRecv(nullptr, response);
    response->release();
}

}  // namespace calltest

#endif
