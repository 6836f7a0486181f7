/*
 * Runs team screens on a portrait stage against a loopback server, so that a test can tap a menu
 * item, read the labels it left and compare the frames it sent. The fixture brings up the stage,
 * the managers and the socket in that order and keeps a mark of how many server frames were
 * already seen; received() moves the mark on. Replies travel the other way, through reply(), which
 * hands one response to the team data and then to the screen. The message sink stores boxes with
 * their callbacks for press(), and the node searches walk the tree below a given root.
 */
#ifndef ZR_TEST_TEAM_LIEUUI_SUPPORT_H
#define ZR_TEST_TEAM_LIEUUI_SUPPORT_H

// Screens of the team subsystem on the portrait stage: the shipped layouts,
// a dialog recorder that can press a box's buttons, the loopback server that
// receives the requests, and node searches.

#include "NodesStage.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"
#include "TeamTestSupport.h"
#include "../Window/DialogTestSupport.h"
#include "ZR_DescriptionCommonTable.h"

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"

#include <memory>

namespace lieutest {

using namespace teamtest;

// Every box with its buttons, so a test can press one.
struct PressableDialogs : ZR_MessageSink {
    // The strings are copied, but target is a plain pointer without a retain: the object that
    // opened the box must still be alive when press() runs.
    struct Box {
        std::string title, text, button1, button2;
        cocos2d::CCObject* target = nullptr;
        cocos2d::SEL_MenuHandler on1 = nullptr, on2 = nullptr;
    };
    std::vector<Box> boxes;
    std::vector<float> waits;
    std::vector<std::string> lites;

    void removeALLMessage() override {}
    // Only the duration is recorded. The callback is dropped, so this sink never runs a timeout.
    void showWait(const char*, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc, cocos2d::CCPoint*) override
    {
        waits.push_back(seconds);
    }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2,
                 cocos2d::CCObject* target, cocos2d::SEL_MenuHandler on1, cocos2d::SEL_MenuHandler on2,
                 cocos2d::CCPoint*) override
    {
        Box b;
        b.title = title ? title : "";
        b.text = text ? text : "";
        b.button1 = button1 ? button1 : "";
        b.button2 = button2 ? button2 : "";
        b.target = target;
        b.on1 = on1;
        b.on2 = on2;
        boxes.push_back(b);
    }
    // Presses button 1 or 2 of the last box.
    void press(int button)
    {
        ASSERT_FALSE(boxes.empty());
        // Copied because the handler may open another box, and that push_back could move the
        // vector's elements while the handler is being called.
        Box b = boxes.back();
        // Any number other than 1 selects the second handler. A box without a target or without
        // that handler is left alone.
        cocos2d::SEL_MenuHandler h = button == 1 ? b.on1 : b.on2;
        if (b.target && h)
            (b.target->*h)(nullptr);
    }
    void clear()
    {
        boxes.clear();
        waits.clear();
        lites.clear();
    }
};

// Walks depth first, parent before children and children in array order, so a search result
// follows the order of the tree. The root itself is included and nothing is retained.
inline void collect(cocos2d::CCNode* node, std::vector<cocos2d::CCNode*>& out)
{
    if (!node)
        return;
    out.push_back(node);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
}

// The cast also accepts subclasses of T. A null root gives an empty list, and the pointers hold
// only as long as the tree does.
template <class T>
std::vector<T*> nodesOf(cocos2d::CCNode* root)
{
    std::vector<cocos2d::CCNode*> all;
    collect(root, all);
    std::vector<T*> out;
    for (cocos2d::CCNode* n : all)
        if (T* t = dynamic_cast<T*>(n))
            out.push_back(t);
    return out;
}

// A node counts as hidden when it or any ancestor is invisible. Opacity, clipping and whether the
// tree is in the running scene are not looked at, and a null node gives true.
inline bool shown(cocos2d::CCNode* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

inline std::vector<std::string> shownTexts(cocos2d::CCNode* root)
{
    std::vector<std::string> texts;
    for (cocos2d::CCLabelTTF* label : nodesOf<cocos2d::CCLabelTTF>(root))
        if (shown(label) && label->getString() && *label->getString())
            texts.push_back(label->getString());
    return texts;
}

// Compares the whole string, so "Lv.4" does not match a label "Lv.42".
inline bool hasText(cocos2d::CCNode* root, const std::string& text)
{
    for (const std::string& t : shownTexts(root))
        if (t == text)
            return true;
    return false;
}

// The label showing `text` under root, shown or not; null when none.
inline cocos2d::CCLabelTTF* labelWith(cocos2d::CCNode* root, const std::string& text)
{
    for (cocos2d::CCLabelTTF* label : nodesOf<cocos2d::CCLabelTTF>(root))
        if (label->getString() && text == label->getString())
            return label;
    return nullptr;
}

using window_test::ItemBinding;

// Presses the menu item the layout bound to `selector` on `target`, as a tap
// does; false when the layout has none.
inline bool tapItem(cocos2d::CCNode* root, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector)
{
    for (cocos2d::CCMenuItem* item : nodesOf<cocos2d::CCMenuItem>(root))
    {
        if (ItemBinding::target(item) == target && ItemBinding::selector(item) == selector)
        {
            // The search ends right after the handler, which may have removed nodes that the list
            // still points to. A disabled item ignores activate(), yet the result is true.
            item->activate();
            return true;
        }
    }
    return false;
}

// Team screens on the phone stage with a connected loopback server.
class ScreenTest : public TeamTest
{
protected:
    void SetUp() override
    {
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        TeamTest::SetUp();
        // Has to follow TeamTest::SetUp(), which installs its own recorder; from here on boxes
        // gets the messages and dialogs does not.
        ZR_Message::setSink(&boxes);
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        scene = zr_test::presentEmptyScene();
        SocketConnection::setStartDelay(0);
        cocos2d::extension::SocketClient::getInstance();
        zrtest::PumpFrames(1);
        ASSERT_TRUE(zrtest::ConnectClient(server));
        // Frames that arrived while connecting lie before the mark and are not reported to the
        // test.
        skip = server.frames().size();
    }
    void TearDown() override
    {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        // Screens go while the singletons still exist, since TeamTest::TearDown() destroys them.
        // The stage was made first and goes last.
        scene->removeAllChildren();
        zr_test::presentEmptyScene();
        zr_test::runFrames(2, 1.0f / 60.0f);
        (void)director;
        TeamTest::TearDown();
        stage.reset();
    }

    // The frames (as hex) the server received since the last call, heartbeats (10013) left out.
    std::vector<std::string> received()
    {
        // Message 2 serves as an end marker: the connection keeps its order, so once the marker
        // has arrived, every request sent before it has arrived too.
        zrtest::SendRequest(2);
        EXPECT_TRUE(zrtest::WaitUntil([&] {
            std::vector<zrtest::Bytes> frames = server.frames();
            return frames.size() > skip && frames.back().size() >= 5 && frames.back()[3] == 0 && frames.back()[4] == 2;
        }));
        std::vector<std::string> out;
        std::vector<zrtest::Bytes> frames = server.frames();
        for (size_t i = skip; i + 1 < frames.size(); ++i)
        {
            // Bytes 3 and 4 carry the message id, high byte first: 0x27 0x1D is 39 * 256 + 29 =
            // 10013.
            bool heartbeat = frames[i].size() >= 5 && frames[i][3] == 0x27 && frames[i][4] == 0x1D;
            bool marker = frames[i].size() >= 5 && frames[i][3] == 0 && frames[i][4] == 2;
            if (!heartbeat && !marker)
                out.push_back(zrtest::ToHex(frames[i]));
        }
        skip = frames.size();
        return out;
    }

    // Gives a whole frame in the same hex form as the entries of received(), so the two can be
    // compared directly.
    static std::string Frame(unsigned short id, const std::string& payload)
    {
        return zrtest::ToHex(zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payload)));
    }

    // Hands the reply to the team data and then to `window`, in registration order.
    template <class W>
    void reply(W* window, unsigned short id, const std::string& payload)
    {
        cocos2d::extension::SocketResponse* response = MakeResponse(id, payload);
        ZR_TeamData::getInstance()->onServerMsgRecv(nullptr, response);
        if (window)
            window->onServerMsgRecv(nullptr, response);
        // Drops the reference from MakeResponse() only after both receivers have read the data.
        response->release();
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    cocos2d::CCScene* scene = nullptr;
    PressableDialogs boxes;
    zrtest::LoopbackGameServer server;
    size_t skip = 0;
};

}  // namespace lieutest

#endif
