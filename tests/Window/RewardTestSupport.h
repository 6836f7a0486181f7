/*
 * Gives reward pop-up tests a fixture that installs fakes for sound and message calls, plus
 * helpers that read and press what a pop-up put in its node tree. A test typically opens a pop-up,
 * looks it up through the depth-first walks, presses a button by its title and then reads what the
 * fakes recorded. The fakes belong to the fixture and are registered by address, so they must be
 * unhooked before it goes away.
 */
#ifndef ZR_TESTS_REWARD_TEST_SUPPORT_H
#define ZR_TESTS_REWARD_TEST_SUPPORT_H

// Shipped resources, recording audio and dialog fakes and node-tree look-ups
// for the reward pop-up tests.

#include <memory>
#include <string>
#include <vector>

#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Window/ZR_Audio.h"
#include "Game/Window/ZR_AudioSink.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "ShippedResources.h"
#include "WindowTestSupport.h"
#include "ZR_DescriptionCommonTable.h"

namespace zrtest {

// Entry i of both lists comes from the same call, so they are read side by side.
struct RecordingAudio : ZR_AudioSink
{
    void playEffect(const char* path, bool loop) override
    {
        effects.push_back(path);
        loops.push_back(loop);
    }
    std::vector<std::string> effects;
    std::vector<bool> loops;
};

struct RecordingDialogs : ZR_MessageSink
{
    void removeALLMessage() override { calls.push_back("remove"); }
    // The text is cut, not rounded, to three characters: 0.5 becomes "0.500000" and is recorded as
    // "blocker 0.5", while 1.25 gives "blocker 1.2".
    void showBlocker(float seconds) override { calls.push_back("blocker " + std::to_string(seconds).substr(0, 3)); }
    std::vector<std::string> calls;
};

// Appends parents before their children and does not clear `out`. Hidden nodes and types derived
// from T count too.
template <typename T>
void collect(cocos2d::CCNode* node, std::vector<T*>& out)
{
    if (!node)
        return;
    if (T* hit = dynamic_cast<T*>(node))
        out.push_back(hit);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collect(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
}

template <typename T>
std::vector<T*> all(cocos2d::CCNode* root)
{
    std::vector<T*> out;
    collect(root, out);
    return out;
}

// Visible with every ancestor up to `root`.
inline bool shown(cocos2d::CCNode* node, cocos2d::CCNode* root)
{
    for (; node && node != root; node = node->getParent())
        if (!node->isVisible())
            return false;
    // A node outside `root`'s tree climbs to null and gives false. The visibility of `root` itself
    // is not looked at.
    return node == root;
}

inline std::vector<std::string> shownTexts(cocos2d::CCNode* root)
{
    std::vector<std::string> texts;
    for (cocos2d::CCLabelTTF* label : all<cocos2d::CCLabelTTF>(root))
        if (shown(label, root))
            texts.push_back(label->getString());
    return texts;
}

// Matches a label's whole string, not a piece of it.
inline bool showsText(cocos2d::CCNode* root, const std::string& text)
{
    for (const std::string& t : shownTexts(root))
        if (t == text)
            return true;
    return false;
}

inline cocos2d::CCNode* findTag(cocos2d::CCNode* node, int tag)
{
    if (!node)
        return nullptr;
    if (node->getTag() == tag)
        return node;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (cocos2d::CCNode* hit = findTag(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), tag))
            return hit;
    return nullptr;
}

// Presses the layout button with that title as a finger would release on it.
inline bool press(cocos2d::CCNode* root, const char* title)
{
    for (cocos2d::extension::CCControlButton* button : all<cocos2d::extension::CCControlButton>(root))
    {
        cocos2d::CCString* t = button->getTitleForState(cocos2d::extension::CCControlStateNormal);
        if (t && t->m_sString == title)
        {
            // The event goes straight to the button's actions without a touch, so its position and
            // whatever lies over it play no part.
            button->sendActionsForControlEvents(cocos2d::extension::CCControlEventTouchUpInside);
            // Returning at once keeps the loop off the remaining raw pointers, which the action
            // may have freed by closing the pop-up.
            return true;
        }
    }
    return false;
}

// A running scene on the game's portrait stage (or `stage`), the shipped resources,
// fresh managers and recording fakes.
class RewardTest : public WindowTest
{
protected:
    void SetUp() override
    {
        // `stage` is read here, so a derived fixture has to change it before calling this SetUp.
        m_scopedStage.reset(new zr_test::ScopedStage(stage));
        WindowTest::SetUp();
        UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_Audio::setSink(&audio);
        ZR_Message::setSink(&dialogs);
    }
    void TearDown() override
    {
        // The base goes first, while the fakes still stand, so calls made during its teardown are
        // still recorded.
        WindowTest::TearDown();
        ZR_Audio::setSink(nullptr);
        ZR_Message::setSink(nullptr);
        ZR_GerManager::destroyInstance();
        ItemManager::destroyInstance();
        m_scopedStage.reset();
    }

    zr_test::Stage stage = zr_test::portraitStage();
    RecordingAudio audio;
    RecordingDialogs dialogs;

private:
    std::unique_ptr<zr_test::ScopedStage> m_scopedStage;
};

// `count` rewards for the list pop-ups, ten kinds of items and generals in turn.
inline cocos2d::CCArray* rewardList(int count)
{
    const struct
    {
        unsigned char type;
        unsigned short id;
        unsigned int num;
    } pool[] = {{1, kItemCoin, 20000}, {2, 10004, 1}, {1, 20001, 10}, {1, 11002, 1}, {2, 10011, 1},
                {1, 19001, 3},         {1, kItemGold, 50}, {2, 10002, 1}, {1, 21001, 2}, {2, 10007, 1}};
    cocos2d::CCArray* rewards = cocos2d::CCArray::create();
    // The modulus must match the pool's length: a count of 12 gives all ten entries and then the
    // first two again. Zero gives an empty list.
    for (int i = 0; i < count; ++i)
        rewards->addObject(RewardTempleteValue::create(pool[i % 10].type, pool[i % 10].id, pool[i % 10].num));
    // The array is autoreleased, so a caller that keeps it past the current frame must retain it.
    return rewards;
}

}  // namespace zrtest

#endif
