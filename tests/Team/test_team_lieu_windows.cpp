// The lieutenant windows from their shipped layouts: the refresh window
// (columns, cost lines, lock rules, refresh questions, what each reply
// redraws), the batch window (rows, selection, save and close questions) and
// the help panel, with the requests each tap puts on the wire; and the
// lineup slot icon's types, badges and slot purchase.

#include "LieuUiTestSupport.h"

#include "Game/Team/LiBoxTemlete.h"
#include "Game/Team/ZR_LayerAidGerBatBox.h"
#include "Game/Team/ZR_LayerAidGerBox.h"
#include "Game/Team/ZR_LayerGerAidHelp.h"
#include "Game/Team/ZR_NodeGerAid.h"
#include "Game/Team/p_ger_lieu_info.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"

#include "ReferenceImageCompare.h"
#include "../Window/DialogTestSupport.h"
#include "../Window/PortraitTestSupport.h"

#include <cstdlib>
#include <map>

namespace test_team_lieu_windows {

using namespace lieutest;
using namespace cocos2d;

namespace {

// Each test sets slot columns, lock costs, pills and gold in the shared team, item and role data,
// opens a window or icon, and taps it or calls its handlers. It then compares the texts shown, the
// boxes raised and the frames sent. Server answers go in as raw bytes through Deliver or reply,
// with slot contents packed by Record. Slots count from 0 in the code and from 1 on the wire, so
// slot 1 travels as position 2. Reading received() also empties it, so a check sees only what was
// sent since the previous one.
std::string Record(int pos, int special, int lock1, int atk, int lock2, int hp, int lock3)
{
    return U8(pos) + U16(special) + U8(lock1) + U16(atk) + U8(lock2) + U16(hp) + U8(lock3);
}

// Starts each test from slot 1 with a general in it, no column locked, no gold and no free
// refresh. Tests change only what they are about.
class LieuWindowTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        standing = addGer(1001, 10001, 30, 3);
        aid(1)->setGer(standing);
        // Attack 204 shows as +18.0% and is a 4-star value, so an unlocked baseline slot raises
        // the question before a paid refresh. HP 302 shows as +8.0%.
        setColumns(1, 101, 0, 204, 0, 302, 0);
        // The role is one shared instance, so both kinds of gold are set outright instead of being
        // taken as zero.
        role()->setGold(0);
        role()->setGoldBoune(0);
        // Level 5 is the lowest that the batch button accepts.
        role()->setVipLevel(5);
        team->setFreeTimes(0);
    }

    static ZR_RoleData* role() { return ZR_RoleData::getInstance(); }

    // Writes the columns straight into the slot, without a server reply. A window that is already
    // open has to be told through dirty() or a reply before it shows them. Lock values are 1 for
    // locked and 0 for open.
    void setColumns(int slot, int special, int l1, int atk, int l2, int hp, int l3)
    {
        LieutenantData* a = aid(slot);
        a->setSpecialID(special);
        a->setLock1(l1);
        a->setAtkID(atk);
        a->setLock2(l2);
        a->setHP(hp);
        a->setLock3(l3);
    }

    // Lock costs: costnum and gold for 0, 1 and 2 locked columns, item 19001.
    void lockCosts(int num0, int gold0, int num1, int gold1, int num2, int gold2)
    {
        // The row's pos is the number of locked columns it applies to, not a column or a slot.
        auto row = [](int pos, int num, int gold) {
            return "<lock pos=\"" + std::to_string(pos) + "\" costtype=\"19001\" costnum=\"" + std::to_string(num) +
                   "\" gold=\"" + std::to_string(gold) + "\"/>";
        };
        // A later call replaces the prices of an earlier one, which CostLines relies on when it
        // loads new ones for each case.
        ASSERT_TRUE(team->initLiAssistantLock(
            writeTable("lock", row(0, num0, gold0) + row(1, num1, gold1) + row(2, num2, gold2)).c_str()));
    }

    void ownPills(unsigned short number)
    {
        // Owning none means having no item at all, rather than a stack of zero.
        if (number == 0)
            return;
        ItemData* pills = addItem(9001, 19001, 0);
        pills->setItemNumber(number);
    }

    // The scene keeps the window alive once it is added. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    ZR_LayerAidGerBox* openBox(unsigned char slot = 1)
    {
        ZR_LayerAidGerBox* box = ZR_LayerAidGerBox::create(slot);
        EXPECT_NE(nullptr, box);
        scene->addChild(box);
        return box;
    }

    // The slot is only a request: when batch results are waiting, the window shows the slot they
    // belong to.
    ZR_LayerAidGerBatBox* openBatch(unsigned char slot = 1)
    {
        ZR_LayerAidGerBatBox* box = ZR_LayerAidGerBatBox::create(slot);
        EXPECT_NE(nullptr, box);
        scene->addChild(box);
        return box;
    }

    GerData* standing = nullptr;
};

}  // namespace

TEST_F(LieuWindowTest, RefreshWindowShowsTheSlotFromItsLayout)
{
    // Gold and pills are both zero, so this test sees the paid group with a refresh it cannot pay
    // for.
    lockCosts(1, 10, 2, 20, 3, 30);
    ZR_LayerAidGerBox* box = openBox();
    // special column: the general the template names, in its star's colour
    CCLabelTTF* special = labelWith(box, "赵云飞专属");
    ASSERT_NE(nullptr, special);
    EXPECT_EQ(255, special->getColor().r);
    EXPECT_EQ(160, special->getColor().g);  // star 5
    EXPECT_TRUE(hasText(box, "+18.0%"));
    EXPECT_TRUE(hasText(box, "+8.0%"));
    CCLabelTTF* atkValue = labelWith(box, "+18.0%");
    EXPECT_EQ(190, atkValue->getColor().r);  // star 4 colours name and value
    EXPECT_EQ(90, atkValue->getColor().g);
    // no free refresh: the paid group shows, the free group hides
    EXPECT_TRUE(tapItem(box, box, menu_selector(ZR_LayerAidGerBox::onRefreshClick)));
    EXPECT_TRUE(hasText(box, "刷新"));
    EXPECT_FALSE(hasText(box, "免费刷新"));
    // no change effect plays on opening
    for (CCParticleSystemQuad* p : nodesOf<CCParticleSystemQuad>(box))
        EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(0, box->getLockCount());
}

TEST_F(LieuWindowTest, CostLines)
{
    // Pills are used first and each missing one is paid in gold. With costnum 3, gold 10 and 1
    // pill owned, 1 pill goes and the other 2 cost 20 gold, so 25 on hand is enough and 0 is not.
    // A free refresh overrides both.
    struct Case {
        int free, owned, costnum, gold, goldOnHand;
        const char* line;
        int affordable;
    } cases[] = {
        {2, 0, 2, 10, 0, "本次刷新免费", 1},
        {0, 5, 2, 10, 0, "本次刷新需要消耗2回春丹", 1},
        {0, 0, 2, 10, 19, "本次刷新需要消耗20元宝", 0},
        {0, 0, 2, 10, 20, "本次刷新需要消耗20元宝", 1},
        {0, 1, 3, 10, 0, "本次刷新需要消耗1回春丹,20元宝", 0},
        {0, 1, 3, 10, 25, "本次刷新需要消耗1回春丹,20元宝", 1},
    };
    for (const Case& c : cases)
    {
        // Pills from the previous case would otherwise still count as owned.
        items->getItemDataArray()->removeAllObjects();
        lockCosts(c.costnum, c.gold, 2, 20, 3, 30);
        ownPills((unsigned short)c.owned);
        team->setFreeTimes((unsigned short)c.free);
        // Splits the sum over the two kinds of gold, 19 into 10 and 9, to show that the window
        // adds them both for its display and for what can be afforded.
        role()->setGold(c.goldOnHand - c.goldOnHand / 2);
        role()->setGoldBoune(c.goldOnHand / 2);
        ZR_LayerAidGerBox* box = openBox();
        EXPECT_TRUE(hasText(box, c.line)) << c.line;
        EXPECT_EQ(c.affordable, box->getCanRefresh()) << c.line << " with " << c.goldOnHand;
        EXPECT_TRUE(hasText(box, std::to_string(c.goldOnHand))) << c.line;
        if (c.free)
        {
            EXPECT_TRUE(hasText(box, "免费刷新"));
            EXPECT_TRUE(hasText(box, std::to_string(c.free)));
        }
        box->removeFromParent();
    }
}

TEST_F(LieuWindowTest, PaidRefreshAsksOrSends)
{
    lockCosts(2, 10, 2, 20, 3, 30);
    // One short of the price: no pills are owned and 2 missing ones cost 10 each.
    role()->setGold(19);
    ZR_LayerAidGerBox* box = openBox();
    // not enough gold: the recharge box, nothing sent
    ASSERT_TRUE(tapItem(box, box, menu_selector(ZR_LayerAidGerBox::onRefreshClick)));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("元宝不足", boxes.boxes[0].title);
    EXPECT_EQ("元宝不足，无法刷新", boxes.boxes[0].text);
    EXPECT_EQ("充值", boxes.boxes[0].button1);
    EXPECT_TRUE(received().empty());

    // enough gold, attack 1800 unlocked: the 4-star question, then the refresh on "继续刷新"
    role()->setGold(20);
    // Changing the gold does not tell the open window. dirty() marks it and the frames that follow
    // recount the cost; without them the old refusal would stand.
    box->dirty();
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(1, box->getCanRefresh()) << ZR_RoleData::getInstance()->getGold();
    boxes.clear();
    ASSERT_TRUE(tapItem(box, box, menu_selector(ZR_LayerAidGerBox::onRefreshClick)));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("有四星级以上属性未锁定，是否继续刷新？", boxes.boxes[0].text);
    EXPECT_TRUE(received().empty());
    boxes.press(1);
    EXPECT_EQ((std::vector<float>{15.0f}), boxes.waits);
    // The first byte is the kind of refresh, 1 for single and 2 for batch, and the second is the
    // position, 2 for slot 1. Button 1 sends it and starts a wait of 15 seconds.
    EXPECT_EQ((std::vector<std::string>{Frame(10467, U8(1) + U8(2))}), received());

    // 1799 or a locked valuable column: sent at once
    for (auto cols : {std::vector<int>{101, 0, 203, 0, 302, 0}, std::vector<int>{101, 0, 204, 1, 302, 0},
                      std::vector<int>{104, 0, 201, 0, 301, 0}})
    {
        // The three sets are attack 203, just under the 4-star limit; attack 204 with its lock on;
        // and low values in both number columns.
        setColumns(1, cols[0], cols[1], cols[2], cols[3], cols[4], cols[5]);
        boxes.clear();
        box->dirty();
        zr_test::runFrames(2, 1.0f / 60.0f);
        // A locked column raises the price. With one lock it is 2 pills at 20 gold, 40 in all,
        // against the 20 on hand, so the gold is topped up; otherwise the click would end in the
        // recharge box.
        if (box->getCanRefresh() == 0)
            role()->setGold(1000), box->reSetCost();
        box->onRefreshClick(nullptr);
        EXPECT_TRUE(boxes.boxes.empty()) << cols[2];
        EXPECT_EQ((std::vector<std::string>{Frame(10467, U8(1) + U8(2))}), received()) << cols[2];
    }
}

TEST_F(LieuWindowTest, FreeRefreshNeedsNoGold)
{
    // Attack 203 keeps the 4-star question out of the way, leaving only the cost to decide.
    setColumns(1, 101, 0, 203, 0, 302, 0);
    team->setFreeTimes(1);
    ZR_LayerAidGerBox* box = openBox();
    ASSERT_TRUE(tapItem(box, box, menu_selector(ZR_LayerAidGerBox::onFreeRefreshClick)));
    EXPECT_TRUE(boxes.boxes.empty());
    // The frame is the same as for a paid refresh; nothing in it says that this one was free.
    EXPECT_EQ((std::vector<std::string>{Frame(10467, U8(1) + U8(2))}), received());
}

TEST_F(LieuWindowTest, LockRulesAndCoolDown)
{
    ZR_LayerAidGerBox* box = openBox();
    // lock the attack column
    ASSERT_TRUE(tapItem(box, box, menu_selector(ZR_LayerAidGerBox::onLockAtkClick)));
    // a second click within a second is ignored
    box->onLockHpClick(nullptr);
    // The first byte is the position and the second the column: 1 special, 2 attack, 3 HP.
    EXPECT_EQ((std::vector<std::string>{Frame(10463, U8(2) + U8(2))}), received());
    // The tap only asks. The lock is set by the reply, where 1 means success.
    reply(box, 10464, U8(1));
    EXPECT_EQ(1, aid(1)->getLock2());
    EXPECT_EQ(1, box->getLockCount());

    // 70 frames of 1/60 second are about 1.17 seconds, just past the one-second pause between
    // clicks.
    zr_test::runFrames(70, 1.0f / 60.0f);
    ASSERT_TRUE(tapItem(box, box, menu_selector(ZR_LayerAidGerBox::onLockHpClick)));
    EXPECT_EQ((std::vector<std::string>{Frame(10463, U8(2) + U8(3))}), received());
    reply(box, 10464, U8(1));
    EXPECT_EQ(2, box->getLockCount());
    // two locked: the special column's toggle is gone and a click sends nothing
    std::vector<CCMenuItemImage*> toggles;
    // Waiting out the pause first leaves the limit of two locks as the only reason for the click
    // below to send nothing.
    zr_test::runFrames(70, 1.0f / 60.0f);
    box->onLockSpecialClick(nullptr);
    EXPECT_TRUE(received().empty());
    int hidden = 0;
    for (CCMenuItemImage* item : nodesOf<CCMenuItemImage>(box))
        if (!shown(item) && ItemBinding::selector(item) == menu_selector(ZR_LayerAidGerBox::onLockSpecialClick))
            ++hidden;
    EXPECT_EQ(1, hidden);

    // unlocking one brings the three toggles back
    zr_test::runFrames(70, 1.0f / 60.0f);
    // The same handler locks and unlocks. The attack column is locked now, so the request is 10465
    // instead of 10463.
    box->onLockAtkClick(nullptr);
    EXPECT_EQ((std::vector<std::string>{Frame(10465, U8(2) + U8(2))}), received());
    reply(box, 10466, U8(1));
    EXPECT_EQ(1, box->getLockCount());
    for (CCMenuItemImage* item : nodesOf<CCMenuItemImage>(box))
        if (ItemBinding::selector(item) == menu_selector(ZR_LayerAidGerBox::onLockSpecialClick))
            EXPECT_TRUE(shown(item));
    // a refused lock changes nothing
    zr_test::runFrames(70, 1.0f / 60.0f);
    box->onLockSpecialClick(nullptr);
    // Drops the lock request, which is not what is being checked here.
    received();
    // Any code other than 1 stands for a refusal here; the count stays at 1 from the lock still on
    // HP.
    reply(box, 10464, U8(5));
    EXPECT_EQ(1, box->getLockCount());
}

TEST_F(LieuWindowTest, RefreshRepliesRedraw)
{
    ZR_LayerAidGerBox* box = openBox();
    // a failed single refresh: nothing redrawn
    reply(box, 10468, U8(1) + U8(3));
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(hasText(box, "+18.0%"));
    // a batch reply is not this window's
    reply(box, 10468, U8(2) + U8(1) + U16(1) + Record(2, 102, 0, 205, 0, 305, 0));
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(hasText(box, "+18.0%"));
    // a single refresh redraws the new columns and plays the change effects
    reply(box, 10468, U8(1) + U8(1) + U16(1) + Record(2, 102, 0, 205, 1, 301, 0));
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(hasText(box, "关长风专属"));
    EXPECT_TRUE(hasText(box, "+25.0%"));
    EXPECT_TRUE(hasText(box, "+3.0%"));
    int effects = 0;
    for (CCParticleSystemQuad* p : nodesOf<CCParticleSystemQuad>(box))
        effects += p->isVisible() ? 1 : 0;
    EXPECT_EQ(2, effects);  // the locked attack column plays none
    // a kept batch result redraws too
    setColumns(1, 103, 0, 202, 1, 303, 0);
    reply(box, 10475, U8(0));
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(hasText(box, "张翼德专属"));
}

TEST_F(LieuWindowTest, BatchButtonNeedsVipFive)
{
    // One level below the limit gives a passing message and opens nothing.
    role()->setVipLevel(4);
    ZR_LayerAidGerBox* box = openBox();
    ASSERT_TRUE(tapItem(box, box, menu_selector(ZR_LayerAidGerBox::onBatRefreshClick)));
    EXPECT_EQ((std::vector<std::string>{"需VIP等级达到5级"}), boxes.lites);
    // The window stays open while the level changes, which shows that the level is read at the
    // click and not when the window is made.
    role()->setVipLevel(5);
    box->onBatRefreshClick(nullptr);
    EXPECT_EQ(1u, nodesOf<ZR_LayerAidGerBatBox>(scene).size());
    EXPECT_EQ(nullptr, box->getParent());  // the batch window took its place
}

TEST_F(LieuWindowTest, BatchWindowRowsAndSelection)
{
    // results are waiting for slot 4 (index 3): the window shows that slot
    aid(3)->setGer(addGer(1004, 10004));
    // The slot's own special, 104, is among the results too, so its name alone does not prove that
    // the rows are filled; the other names do.
    setColumns(3, 104, 0, 202, 0, 302, 0);
    std::string results;
    // Row i carries special 101 + i, attack 201 + i and HP 301 + i, so every row can be told from
    // the others by its texts.
    for (int i = 0; i < 5; ++i) results += Record(4, 101 + i, 0, 201 + i, 0, 301 + i, 0);
    // The results must arrive before the window is opened, since they decide which slot it shows.
    Deliver(10460, U16(0) + U16(5) + results);
    ZR_LayerAidGerBatBox* box = openBatch(1);
    EXPECT_EQ(3, box->getSlotIndex());
    EXPECT_TRUE(hasText(box, "诸葛青专属"));
    for (const char* t : {"赵云飞专属", "关长风专属", "张翼德专属", "诸葛青专属", "曹孟川专属", "+3.0%", "+25.0%"})
        EXPECT_TRUE(hasText(box, t)) << t;

    // no row selected: save asks to select, the batch asks about unsaved results
    ASSERT_TRUE(tapItem(box, box, menu_selector(ZR_LayerAidGerBatBox::onSaveClick)));
    EXPECT_EQ((std::vector<std::string>{"请选择一项新属性，再进行操作"}), boxes.lites);
    // Enough gold is needed to get past the recharge box to the question about unsaved results,
    // and reSetCost makes the open window notice it.
    role()->setGold(1000);
    box->reSetCost();
    box->onBatRefreshClick(nullptr);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("本次刷新没有保存新的属性，是否继续刷新？", boxes.boxes[0].text);

    // row 3 selected: only row 3 shows; the batch offers to save index 2 or to refresh
    ASSERT_TRUE(tapItem(box, box, menu_selector(ZR_LayerAidGerBatBox::onUseThisAttr3)));
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(3, box->getSelected());
    EXPECT_TRUE(hasText(box, "张翼德专属"));
    EXPECT_FALSE(hasText(box, "赵云飞专属"));
    boxes.clear();
    box->onBatRefreshClick(nullptr);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("你选择了属性，是否保存当前选择的属性？", boxes.boxes[0].text);
    EXPECT_EQ("保存", boxes.boxes[0].button1);
    boxes.press(1);
    // Saving sends the row counted from 0, so row 3 goes out as 2.
    EXPECT_EQ((std::vector<std::string>{Frame(10474, U8(2))}), received());
    // The other answer of the same box drops the selection and asks for a new batch: kind 2,
    // position 4 for slot index 3.
    boxes.press(2);
    EXPECT_EQ(0, box->getSelected());
    EXPECT_EQ((std::vector<std::string>{Frame(10467, U8(2) + U8(4))}), received());

    // pressing the selected row again shows all five
    box->onUseThisAttr2(nullptr);
    box->onUseThisAttr2(nullptr);
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(0, box->getSelected());
    EXPECT_TRUE(hasText(box, "赵云飞专属"));
    EXPECT_TRUE(hasText(box, "曹孟川专属"));

    // the kept result: the team data writes it into the slot, every row hides
    box->onUseThisAttr1(nullptr);
    box->onSaveClick(nullptr);
    EXPECT_EQ((std::vector<std::string>{Frame(10474, U8(0))}), received());
    // The record puts the first result into slot 4. The name found below then comes from the slot
    // itself, while +25.0%, which belonged only to row 5, is gone with the rows.
    reply(box, 10475, U8(0) + Record(4, 101, 0, 201, 0, 301, 0));
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(hasText(box, "赵云飞专属"));
    EXPECT_EQ(0, box->getSelected());
    EXPECT_FALSE(team->checkBatDataRefresh());
    EXPECT_FALSE(hasText(box, "+25.0%"));
}

TEST_F(LieuWindowTest, BatchWindowWithoutResults)
{
    lockCosts(2, 10, 2, 20, 3, 30);
    ZR_LayerAidGerBatBox* box = openBatch(1);
    EXPECT_EQ(1, box->getSlotIndex());
    // The slot's own special, 101, is left out of the list because it shows even without results.
    for (const char* t : {"关长风专属", "张翼德专属"})
        EXPECT_FALSE(hasText(box, t));
    box->onSaveClick(nullptr);
    EXPECT_EQ((std::vector<std::string>{"请主公刷新属性后，再进行保存"}), boxes.lites);
    // costnum 2, gold 10: none owned asks for 100 gold
    EXPECT_TRUE(hasText(box, "本次刷新需要消耗100元宝"));
    EXPECT_EQ(0, box->getCanRefresh());
    box->onBatRefreshClick(nullptr);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("元宝不足", boxes.boxes[0].title);
    // Exactly the price, so the limit itself counts as affordable. The next obstacle is the
    // question about the unlocked 4-star attack.
    role()->setGold(100);
    box->reSetCost();
    boxes.clear();
    box->onBatRefreshClick(nullptr);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("有四星级以上属性未锁定，是否继续刷新？", boxes.boxes[0].text);
    boxes.press(1);
    EXPECT_EQ((std::vector<std::string>{Frame(10467, U8(2) + U8(2))}), received());
    // closing with nothing waiting closes at once
    box->onCloseClick(nullptr, 0);
    EXPECT_EQ(nullptr, box->getParent());
}

TEST_F(LieuWindowTest, BatchCostLines)
{
    // Each case needs 10 pills. Owning 12 still uses 10, and owning 4 leaves 6 to pay for at 10
    // gold each, 60 in all.
    struct Case {
        int owned;
        const char* line;
    } cases[] = {{10, "本次刷新需要消耗10回春丹"}, {12, "本次刷新需要消耗10回春丹"}, {0, "本次刷新需要消耗100元宝"},
                 {4, "本次刷新需要消耗4回春丹,60元宝"}};
    for (const Case& c : cases)
    {
        items->getItemDataArray()->removeAllObjects();
        lockCosts(2, 10, 2, 20, 3, 30);
        ownPills((unsigned short)c.owned);
        team->setFreeTimes(3);  // free refreshes don't apply to a batch
        ZR_LayerAidGerBatBox* box = openBatch(1);
        EXPECT_TRUE(hasText(box, c.line)) << c.owned;
        box->removeFromParent();
    }
}

TEST_F(LieuWindowTest, BatchLocksShowOnlyLockedHoldersWhenTwoAreLocked)
{
    // Special and HP are locked, which is the limit of two, so the one open column loses its
    // toggle and the locked ones keep theirs for unlocking.
    setColumns(1, 101, 1, 204, 0, 302, 1);
    ZR_LayerAidGerBatBox* box = openBatch(1);
    EXPECT_EQ(2, box->getLockCount());
    std::map<std::string, bool> visible;
    for (CCMenuItemImage* item : nodesOf<CCMenuItemImage>(box))
    {
        SEL_MenuHandler s = ItemBinding::selector(item);
        if (s == menu_selector(ZR_LayerAidGerBatBox::onLockSpecialRoleClick)) visible["special"] = shown(item);
        if (s == menu_selector(ZR_LayerAidGerBatBox::onLockAtkClick)) visible["atk"] = shown(item);
        if (s == menu_selector(ZR_LayerAidGerBatBox::onLockHpClick)) visible["hp"] = shown(item);
    }
    EXPECT_TRUE(visible["special"]);
    EXPECT_FALSE(visible["atk"]);
    EXPECT_TRUE(visible["hp"]);
    // a lock click waits up to 60 seconds
    box->onLockHpClick(nullptr);
    EXPECT_EQ((std::vector<float>{60.0f}), boxes.waits);
    // HP is already locked, so the click asks to unlock it: position 2, column 3.
    EXPECT_EQ((std::vector<std::string>{Frame(10465, U8(2) + U8(3))}), received());
}

TEST_F(LieuWindowTest, ClosingWithResultsAsksThenGivesUp)
{
    // A single waiting result is enough to make closing ask first.
    Deliver(10460, U16(0) + U16(1) + Record(2, 101, 0, 201, 0, 301, 0));
    ZR_LayerAidGerBatBox* box = openBatch(1);
    // Closing takes the window off the scene, which may hold the last reference; the extra one
    // keeps the pointer valid for the getParent check and is given back at the end.
    box->retain();
    box->onCloseClick(nullptr, 0);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("主公你退出的话，现在的属性将全部放弃？", boxes.boxes[0].text);
    boxes.press(2);  // "否"
    EXPECT_NE(nullptr, box->getParent());
    EXPECT_TRUE(received().empty());
    boxes.press(1);  // "是": the give-up goes out and the window closes at once
    EXPECT_EQ(nullptr, box->getParent());
    // The give-up request has no body: it names neither a slot nor a row.
    EXPECT_EQ((std::vector<std::string>{Frame(10476, "")}), received());
    box->release();
}

TEST_F(LieuWindowTest, SpecialTemplateMissingLeavesTheBatchWindowAsLaidOut)
{
    // Special 999 has no template. Neither the slot's own 205, which would read +25.0%, nor the
    // waiting result's special name gets written into the window.
    setColumns(1, 999, 0, 205, 0, 305, 0);
    Deliver(10460, U16(0) + U16(1) + Record(2, 101, 0, 201, 0, 301, 0));
    ZR_LayerAidGerBatBox* box = openBatch(1);
    EXPECT_FALSE(hasText(box, "+25.0%"));
    EXPECT_FALSE(hasText(box, "赵云飞专属"));
}

TEST_F(LieuWindowTest, HelpPanelClosesItself)
{
    ZR_LayerGerAidHelp* help = ZR_LayerGerAidHelp::create();
    ASSERT_NE(nullptr, help);
    scene->addChild(help);
    EXPECT_TRUE(hasText(help, "副将说明"));
    ASSERT_TRUE(tapItem(help, help, menu_selector(ZR_LayerGerAidHelp::onCloseClicked)));
    // The help was the scene's only child, so an empty scene means that it removed itself.
    EXPECT_EQ(0u, scene->getChildrenCount());
}

TEST_F(LieuWindowTest, HelpPanelTakesTheTapsMeantForThePageBeneathAndAnswersItsOwn)
{
    // A menu of the page beneath, as the role header's, there before the help opens.
    window_test::MenuBeneath beneath;
    // The menu stands at (30, 460), the first of the three points tapped below.
    beneath.addTo(scene, 30, 460);
    zr_test::runFrame(0.0f);
    ZR_LayerGerAidHelp* help = ZR_LayerGerAidHelp::create();
    ASSERT_NE(nullptr, help);
    scene->addChild(help);
    zr_test::runFrame(0.0f);
    window_test::Finger finger;
    // One tap falls on the menu beneath, one in the middle of the screen and one near a corner;
    // the help has to take them wherever they land.
    for (const CCPoint& at : {CCPoint(30, 460), CCPoint(160, 240), CCPoint(5, 5)}) finger.tap(at.x, at.y);
    EXPECT_EQ(0, beneath.taps) << "a tap went through the help";

    CCMenuItem* close = nullptr;
    // The button is found by the handler bound to it, as the layout gives it no name here.
    for (CCMenuItem* item : nodesOf<CCMenuItem>(help))
        if (ItemBinding::selector(item) == menu_selector(ZR_LayerGerAidHelp::onCloseClicked)) close = item;
    ASSERT_NE(nullptr, close);
    // Keeps the help alive after it closes itself, so that its parent can still be read.
    help->retain();
    // A real touch, unlike a direct call of the handler, proves that the help still lets its own
    // button answer while it holds back the page.
    finger.tap(close);
    EXPECT_EQ(nullptr, help->getParent()) << "the close button does not answer";
    help->release();
}

TEST_F(LieuWindowTest, RefreshWindowOnThePhoneScreen)
{
    lockCosts(1, 10, 2, 20, 3, 30);
    ownPills(3);
    // One locked column takes the second price row, 2 pills, and the 3 owned cover it.
    setColumns(1, 101, 1, 204, 0, 302, 0);
    ZR_LayerAidGerBox* box = openBox();
    zr_test::runFrames(2, 1.0f / 60.0f);
    CCRect screen(0, 0, 320, 480);
    // Hidden and empty labels are skipped; the others may stick out by at most one point.
    for (CCLabelTTF* label : nodesOf<CCLabelTTF>(box))
        if (shown(label) && label->getString() && *label->getString())
            EXPECT_TRUE(zrtest::within(zrtest::worldBox(label), screen, 1.0f)) << label->getString();
    // The screen is 320 by 480 points and the picture has two pixels to the point, hence 640 by
    // 960.
    zr_image_compare::Picture picture = zrtest::renderPicture(scene);
    EXPECT_EQ(640, picture.width);
    EXPECT_EQ(960, picture.height);
    const char* keep = getenv("ZR_KEEP_RENDERS");
    if (keep && *keep == '1')
    {
        zr_image_compare::savePng(picture, zr_image_compare::outputFolder("team-renders-out") + "/lieu_refresh.png");
        // Five results fill every row of the batch window before it is drawn.
        Deliver(10460, U16(0) + U16(5) + Record(2, 101, 0, 201, 0, 301, 0) + Record(2, 102, 0, 202, 0, 302, 0) +
                           Record(2, 103, 0, 203, 0, 303, 0) + Record(2, 104, 0, 204, 0, 304, 0) +
                           Record(2, 105, 0, 205, 0, 305, 0));
        // Clears the refresh window away, or both would be in the second picture.
        scene->removeAllChildren();
        openBatch(1);
        zr_test::runFrames(2, 1.0f / 60.0f);
        zr_image_compare::savePng(zrtest::renderPicture(scene),
                                  zr_image_compare::outputFolder("team-renders-out") + "/lieu_batch.png");
    }
}

// ---------------------------------------------------------------- slot icon

TEST_F(LieuWindowTest, IconEliteBadgeAndQualityColour)
{
    // The badge starts at quality 2; only quality 1 goes without.
    struct Case {
        int quality;
        bool badge;
    } cases[] = {{1, false}, {2, true}, {4, true}, {5, true}, {9, true}, {10, true}, {25, true}};
    for (const Case& c : cases)
    {
        gers->getGerDataArray()->removeAllObjects();
        GerData* ger = addGer(5000 + c.quality, 10004, 1, (unsigned short)c.quality);
        ZR_NodeGerAid* icon = ZR_NodeGerAid::create(ger->getGerID(), 0);
        ASSERT_NE(nullptr, icon);
        int elite = 0;
        // The badge sprite has no name to look up, so it is picked out by its scale of about one
        // half and its place right of x 10.
        for (CCSprite* s : nodesOf<CCSprite>(icon))
            if (s->getScaleX() < 0.6f && s->getScaleX() > 0.4f && s->getPositionX() > 10)
                elite += s->isVisible() ? 1 : 0;
        EXPECT_EQ(c.badge ? 1 : 0, elite) << c.quality;
    }
    // template star 4 (10004 is a 4-star type? take the shipped star) + quality 13 / 10
    gers->getGerDataArray()->removeAllObjects();
    // Quality 13 lifts the frame one colour row above star 5, to row 6. The icon made from the
    // template alone has no quality to add and stays on row 5.
    GerData* ger = addGer(6000, 10001, 1, 13);  // star 5
    ZR_NodeGerAid* icon = ZR_NodeGerAid::create(ger->getGerID(), 0);
    ZR_NodeGerAid* typeIcon = ZR_NodeGerAid::createType((unsigned short)10001);
    auto frameColour = [](ZR_NodeGerAid* i) {
        // The frame is the sprite at full scale that is 48 wide. If none is found the answer is
        // black, which fails the checks on red below.
        for (CCSprite* s : nodesOf<CCSprite>(i))
            if (s->getScaleX() == 1.0f && s->getContentSize().width == 48.0f)
                return s->getColor();
        return ccc3(0, 0, 0);
    };
    EXPECT_EQ(255, frameColour(icon).r);  // row 6
    EXPECT_EQ(70, frameColour(icon).g);
    EXPECT_EQ(255, frameColour(typeIcon).r);  // row 5
    EXPECT_EQ(160, frameColour(typeIcon).g);
    // a general gone from the roster leaves an empty icon
    EXPECT_NE(nullptr, ZR_NodeGerAid::create(424242, 2));
}

TEST_F(LieuWindowTest, IconTextsAndLayouts)
{
    // For these types the data is not a general's uid but the level (3 and 7) or the reputation (5
    // and 9) that opens the place.
    struct Case {
        unsigned char type;
        unsigned long long data;
        const char* text;
    } cases[] = {{3, 30, "Lv.30\n开启"}, {7, 45, "Lv.45\n开启"}, {5, 800, "  解锁  \n800声望"}, {9, 1200, "1200声望"}};
    for (const Case& c : cases)
    {
        ZR_NodeGerAid* icon = ZR_NodeGerAid::create(c.data, c.type);
        ASSERT_NE(nullptr, icon);
        EXPECT_EQ(c.type, icon->getType());
        EXPECT_NE(nullptr, labelWith(icon, c.text)) << (int)c.type;
        // locked places do nothing when tapped
        if (c.type == 3 || c.type == 7)
            icon->onIconClick(nullptr);
    }
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(boxes.lites.empty());
    EXPECT_STREQ("ccbfiles/obj_gerassistant_add2.ccbi", ZR_NodeGerAid::layoutOfType(8));
    EXPECT_STREQ("ccbfiles/obj_gerportrait_skipper.ccbi", ZR_NodeGerAid::layoutOfType(11));
    // Type 11 is the last one with a layout; 12 gives null rather than a default.
    EXPECT_EQ(nullptr, ZR_NodeGerAid::layoutOfType(12));
}

TEST_F(LieuWindowTest, IconBuysTheAidSlot)
{
    // One short of the 1200 this slot costs: the icon shows a passing message and asks nothing.
    role()->setReputation(1199);
    ZR_NodeGerAid* icon = ZR_NodeGerAid::create(1200, 9);
    icon->setIndex(3);
    scene->addChild(icon);
    ASSERT_TRUE(tapItem(icon, icon, menu_selector(ZR_NodeGerAid::onIconClick)));
    EXPECT_EQ((std::vector<std::string>{"声望不足"}), boxes.lites);
    EXPECT_TRUE(boxes.boxes.empty());

    // The exact price is enough to reach the question, and still nothing is sent until it is
    // answered.
    role()->setReputation(1200);
    icon->onIconClick(nullptr);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("解锁", boxes.boxes[0].title);
    EXPECT_EQ("主公解锁需要1200声望,是否解锁？", boxes.boxes[0].text);
    EXPECT_EQ("取消", boxes.boxes[0].button2);
    EXPECT_TRUE(received().empty());
    boxes.press(1);
    EXPECT_EQ((std::vector<float>{15.0f}), boxes.waits);
    // The request carries the position, index 3 plus 1.
    EXPECT_EQ((std::vector<std::string>{Frame(10456, U8(4))}), received());

    // refused: unchanged
    reply(icon, 10457, U8(3));
    EXPECT_EQ(9, icon->getType());
    // bought: the lineup icon becomes a free aid slot in place
    reply(icon, 10457, U8(1) + U16(1) + Record(4, 101, 0, 201, 0, 301, 0));
    EXPECT_EQ(8, icon->getType());
    EXPECT_EQ(nullptr, labelWith(icon, "1200声望"));
    EXPECT_NE(nullptr, labelWith(icon, "副将"));

    // on the equipment page type 5 becomes type 4
    ZR_NodeGerAid* page = ZR_NodeGerAid::create(10, 5);
    page->setIndex(0);
    scene->addChild(page);
    // Called directly, goUnlock sends the request without the question, for index 0 as position 1.
    page->goUnlock(nullptr);
    EXPECT_EQ((std::vector<std::string>{Frame(10456, U8(1))}), received());
    // Success without any record is still enough to change the icon's type.
    reply(page, 10457, U8(1) + U16(0));
    EXPECT_EQ(4, page->getType());
}

}  // namespace test_team_lieu_windows
