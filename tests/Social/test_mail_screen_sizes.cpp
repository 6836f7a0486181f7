// The mailbox, the compose window and the arena's battle-report list from their
// shipped layouts on the three design sizes, opened from the hub as a person
// opens them (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/HubScreensTestSupport.h"

#include "../Role/ScreenSizesTestSupport.h"
#include "MailWireTestSupport.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_PvpTable.h"
#include "Game/Item/ItemManager.h"
#include "Game/Social/ZR_MailData.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Social/ZR_MailEnter.h"
#include "Game/Social/ZR_MailList.h"
#include "Game/Social/ZR_MailMainView.h"

namespace test_mail_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The mailbox the main screen's mail button opens, with a few mails of each kind.
ZR_MailMainView* mailbox(ZR_SceneMain* hub)
{
    // Goes through the hub's own mail button instead of creating the mailbox. The frames let the
    // main screen build before the button is looked up, and a missing button gives null to the
    // caller.
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_MailEnter* button = first<ZR_MailEnter>(hub);
    if (!button)
        return nullptr;
    button->OnClickOpenMail(nullptr);
    zr_test::runFrames(1, 1.0f / 60.0f);
    std::vector<mailtest::Mail> mails;
    // The uid is 100 plus the kind, so the five mails stay distinct.
    for (int kind : {2, 1, 5, 3, 0})
    {
        mailtest::Mail m;
        m.uid = 100 + kind;
        m.kind = kind;
        m.name = "孙仲谋";
        m.content = "主公在竞技场中表现出色，请收下奖励，明日再战。";
        // Only the mail of kind 2 carries items, which gives it attachment text on top of its
        // content.
        if (kind == 2)
        {
            m.attachments = true;
            m.items = {{21100, 5000}, {21101, 50}};
        }
        mails.push_back(m);
    }
    // This reaches only the mail data, so the mailbox is marked dirty afterwards. The last
    // argument gives tables 1 and 2 unread mail, so their badges belong to the screen being
    // measured.
    hubtest::deliver(ZR_MailData::getInstance(), 11402, mailtest::infoReply(1, true, mails, {2, 1, 0, 0, 0}));
    ZR_MailMainView* box = first<ZR_MailMainView>(hub);
    if (box)
        box->dirty();
    return box;
}

// CCTableView derives from CCScrollView, so table lists are collected together with plain scroll
// views.
std::vector<CCScrollView*> listsIn(CCNode* screen)
{
    std::vector<CCScrollView*> views;
    collect<CCScrollView>(screen, views);
    return views;
}

// Built once and handed out by reference. Each case has a name, the place the screen should keep,
// a function that opens it from the hub and, where it has lists, a function that finds them. An
// opener returns null when a step on its way fails.
const std::vector<ScreenCase>& mailScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"mailbox", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return mailbox(hub); }, listsIn},
        {"mail_compose", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             // The compose window is opened from the mailbox and takes its place, so it is looked
             // up from the hub and not under the box.
             ZR_MailMainView* box = mailbox(hub);
             if (!box)
                 return nullptr;
             box->OnWriteNewMail(nullptr);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_MailEdit>(hub);
         }},
        {"arena_report_history", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             hub->enterLayer(kMainLayerPVP, kSubLayerPvpTable, false);
             zr_test::runFrames(2, 1.0f / 60.0f);
             ZR_PvpTable* tab = first<ZR_PvpTable>(hub);
             if (!tab)
                 return nullptr;
             std::vector<mailtest::Report> reports;
             // Flags alternate between 0x90 and 0xD0. The second has bit 6 set and adds the
             // beat-back button, so both button sets are laid out and tapped.
             for (unsigned int i = 0; i < 6; ++i)
                 reports.push_back({10ull - i, (unsigned char)(i % 2 ? 0xD0 : 0x90), "对手" + std::to_string(i),
                                    30100 + i, 0, (unsigned short)(200 + i)});
             // The history is in the data before the report tab is opened, so the list finds its
             // table loaded when it is made.
             hubtest::deliver(ZR_MailData::getInstance(), 11502, mailtest::histReply(4, true, reports));
             tab->OnClickReport(nullptr);
             return tab;
         },
         [](CCNode* screen) {
             std::vector<CCScrollView*> views;
             ZR_PvpTable* tab = dynamic_cast<ZR_PvpTable*>(screen);
             // The list is looked for in the tab's container. If it is missing, null is added in
             // its place, so the result has one entry either way.
             ZR_MailList* list = tab ? first<ZR_MailList>(tab->getContainer()) : nullptr;
             views.push_back(list ? list->getTableView() : nullptr);
             return views;
         }},
    };
    return cases;
}

class MailScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    // The base class comes first. The getInstance() calls then create the managers before a screen
    // reads them. The player's uid 30001 differs from the opponents' ids, which start at 30100.
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setUID(30001);
        role->setPVPTimes(12);
        ZR_DataPVPManager::getInstance();
        ZR_MailData::getInstance();
    }
    // The base class tears down while the managers still exist. Destroying them after it makes the
    // next screen start without this one's mails and reports.
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_DataPVPManager::destroyInstance();
        ZR_MailData::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(MailScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(MailScreenSizesTest, EveryButtonDoesSomething)
{
    // Keyed by the name in the ScreenCase, so renaming that case means renaming it here too.
    const IdleButtons idle = {
        // The report tab is the one shown and its table is loaded with nothing
        // unread, so asking for it again sends nothing.
        {"arena_report_history", {8}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Screens, MailScreenSizesTest, ::testing::ValuesIn(mailScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_mail_screen_sizes
