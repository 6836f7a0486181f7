// The walk through the mailbox, its rows, the compose window and the battle-report histories.
#include "WalkSteps.h"

#include <cctype>
#include <cstdlib>

#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Arena/ZR_PvpTable.h"
#include "Game/Battle/ZR_LayerResultRepLay.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Social/ZR_MailData.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Social/ZR_MailEnter.h"
#include "Game/Social/ZR_MailList.h"
#include "Game/Social/ZR_MailMainView.h"
#include "Game/Social/ZR_MailReportSubItem.h"
#include "Game/Social/ZR_MailSubItem.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"

// Appends to the road the steps that claim a system mail's attachments, answer a player's mail and
// watch a replay from the arena's reports. The helpers look up live objects and give null unless
// the screen is ready, so a step can use one helper both to test readiness and to find its tap
// target without keeping a pointer between the two. The steps depend on their order, as a tap
// opens the screen the next one waits for. The claim step also hands the ledger two unread
// counters, which set what a badge shows against the client's mail data.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The mailbox showing `table`, settled, with nothing over it.
ZR_MailMainView* mailboxShowing(int table)
{
    ZR_MailMainView* box = onStage<ZR_MailMainView>();
    // The rewards window is looked for beneath the mailbox node itself. While it is up this gives
    // null, which keeps the step after the claim from tapping a tab under it.
    if (!box || !box->isRunning() || waitBoxShown() || messageBoxShown() || box->getCurrentTable() != table ||
        find<ZR_LayerRewardMore>(box))
        return nullptr;
    return box;
}

// The shown row of `root` whose mail offers `handler` and is of kind `kind`.
ZR_MailSubItem* rowOffering(CCNode* root, int kind, SEL_MenuHandler handler)
{
    // Lets callers pass mailboxShowing() straight in: a mailbox that is covered or on another
    // table reads as having no matching row.
    if (!root)
        return nullptr;
    std::vector<ZR_MailSubItem*> rows;
    findAll<ZR_MailSubItem>(root, rows);
    for (ZR_MailSubItem* row : rows)
    {
        // A row is matched through its mail's data, found by uid; a row whose mail the client
        // doesn't hold is passed over.
        const sMailCell* mail = ZR_MailData::getInstance()->queryMail((long long)row->getMailUid());
        // The kind alone isn't enough: a row of the right kind whose button for this handler can't
        // be tapped is skipped, and the search goes on to the next.
        if (mail && mail->mailType == kind && isTappable(itemBoundTo(row, handler)))
            return row;
    }
    return nullptr;
}

// The first whole number of `label`, shown within `badge`; 0 while the badge is hidden.
bool badgeNumber(CCNode* badge, CCLabelTTF* label, long long& shown)
{
    // False means the badge can't be read, which is not the same as a count of 0. A hidden badge
    // is a true reading of 0, so a count falling from 1 to 0 is still seen when its badge
    // disappears.
    if (!badge || !label) return false;
    if (!badge->isVisible()) {
        shown = 0;
        return true;
    }
    // A hidden label or a null string becomes an empty text, which then fails as unreadable
    // instead of passing for 0. The cast in the scan below is needed because isdigit is undefined
    // for negative values, which bytes of non-ASCII text have where char is signed.
    const char* text = label->isVisible() && label->getString() ? label->getString() : "";
    while (*text && !std::isdigit((unsigned char)*text)) ++text;
    if (!*text) return false;
    // Reading stops at the first character that is no digit, so "(12)" gives 12.
    shown = std::atoll(text);
    return true;
}

// The unread count the mailbox's tab of `table` shows, against the client's.
std::function<bool(long long&, long long&)> tabCount(int table)
{
    // The table is captured by value because the counter is called long after this function has
    // returned; the mailbox is looked up again at each reading, so closing it only makes the
    // counter unreadable.
    return [table](long long& shown, long long& decoded) {
        ZR_MailMainView* box = onStage<ZR_MailMainView>();
        if (!box || !box->isRunning() || !badgeNumber(box->getBadge(table), box->getBadgeLabel(table), shown))
            return false;
        // One number picks the badge, its label and the data's table, so the three have to keep
        // the same numbering.
        decoded = ZR_MailData::getInstance()->queryMailUnRead((vqMailsTable)table);
        return true;
    };
}

// The unread mail the hub's mail button shows (tables 1 to 3), against the client's.
std::function<bool(long long&, long long&)> mailButtonCount()
{
    return [](long long& shown, long long& decoded) {
        ZR_MailData* mail = ZR_MailData::getInstance();
        // Tables 4 and 5 are taken off the total: with 9 unread in all, 2 in table 4 and 1 in
        // table 5, the button should show 6. This is set even when the button can't be read, so
        // only a true result makes the pair valid.
        decoded = mail->queryMailTotalUnRead() - mail->queryMailUnRead((vqMailsTable)4) -
                  mail->queryMailUnRead((vqMailsTable)5);
        ZR_MailEnter* button = onStage<ZR_MailEnter>();
        return button && button->isRunning() && hubShown() &&
               badgeNumber(button->getNumNode(), button->getNumLabel(), shown);
    };
}

// The compose window once its recipient is filled in. A blank or null name counts as not ready, so
// the reply isn't written before the window knows whom it goes to.
ZR_MailEdit* composeShown()
{
    ZR_MailEdit* edit = onStage<ZR_MailEdit>();
    if (!edit || waitBoxShown() || messageBoxShown() || !edit->getNameBox())
        return nullptr;
    return blank(edit->getNameBox()->getText() ? edit->getNameBox()->getText() : "") ? nullptr : edit;
}

// The arena's report list, given only when it holds a kind 7 row with a tappable replay button; an
// empty list counts as not ready. The battle scene must be gone too, which makes the step after
// the replay wait until the battle has been left.
ZR_MailList* arenaReports()
{
    ZR_PvpTable* tab = onStage<ZR_PvpTable>();
    if (!tab || waitBoxShown() || messageBoxShown() || onStage<ZR_SceneGame>() || !tab->getContainer())
        return nullptr;
    ZR_MailList* list = find<ZR_MailList>(tab->getContainer());
    return list && rowOffering(list, 7, menu_selector(ZR_MailSubItem::OnClickReplay)) ? list : nullptr;
}

// The running battle when it is a replay of fight kind 7 with replay type 0, and null for another
// battle or one whose fight data isn't there yet.
ZR_SceneGame* replayBattle()
{
    ZR_SceneGame* scene = onStage<ZR_SceneGame>();
    return scene && scene->getFight() && scene->getFight()->fightKind == 7 && scene->getReplayType() == 0 ? scene
                                                                                                          : nullptr;
}

// Null until the battle has a result window of exactly this family: the cast gives null both for
// no window and for another kind of result.
ZR_LayerResultRepLay* replayResult()
{
    ZR_SceneGame* scene = replayBattle();
    return scene ? dynamic_cast<ZR_LayerResultRepLay*>(scene->getResultWindow()) : nullptr;
}

}  // namespace

void walkMail(Road& road)
{
    road.push_back(backAtHub("main hub, to the mailbox",
                             [] { return itemBoundTo(runningScene(), menu_selector(ZR_MailEnter::OnClickOpenMail)); },
                             "mail button"));

    // Waits for a claimable row and not just for the mailbox, so the step isn't ready on table 1
    // without a kind 2 mail whose take button works.
    road.push_back({"mailbox, system mail", "mailbox",
                    [] { return rowOffering(mailboxShowing(1), 2, menu_selector(ZR_MailSubItem::OnClickTake)) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the take button of the mail with attachments";
                        return itemBoundTo(rowOffering(mailboxShowing(1), 2, menu_selector(ZR_MailSubItem::OnClickTake)),
                                           menu_selector(ZR_MailSubItem::OnClickTake));
                    },
                    false, nullptr});
    // The tab's count and the hub's falls: the mail leaves the unread counts the server sends after the claim.
    road.back().moves = "+silver +gold -count -later";
    // These three lines act on the step pushed last, so they must stay between its push and the
    // next one. In `moves`, "-count" is read through `counter` and "-later" through
    // `laterCounter`, which becomes readable once the hub is shown again.
    road.back().counter = tabCount(1);
    road.back().laterCounter = mailButtonCount();

    road.push_back({"the mail's attachments taken", "mail-rewards",
                    [] {
                        ZR_MailMainView* box = onStage<ZR_MailMainView>();
                        return box && find<ZR_LayerRewardMore>(box) && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(onStage<ZR_LayerRewardMore>(),
                                              cccontrol_selector(ZR_LayerRewardMore::onCommitClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerRewardMore>(); }});

    // Ready only after the confirm tap has closed the rewards window, because mailboxShowing()
    // refuses a mailbox that still holds one.
    road.push_back({"mailbox after the claim", nullptr, [] { return mailboxShowing(1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the person mail tab";
                        return itemBoundTo(mailboxShowing(1), menu_selector(ZR_MailMainView::OnSelectPreson));
                    },
                    false, nullptr});

    road.push_back({"mailbox, a player's mail read", "mail-person",
                    [] { return rowOffering(mailboxShowing(2), 5, menu_selector(ZR_MailSubItem::OnClickReply)) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the reply button of the player's mail";
                        return itemBoundTo(rowOffering(mailboxShowing(2), 5, menu_selector(ZR_MailSubItem::OnClickReply)),
                                           menu_selector(ZR_MailSubItem::OnClickReply));
                    },
                    false, nullptr});

    // This tap has to attach the content field to the input; the next step isn't ready until the
    // field says it is attached.
    road.push_back({"compose window, to the sender", nullptr, [] { return composeShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the content field";
                        return itemBoundTo(composeShown(), menu_selector(ZR_MailEdit::onInputClick));
                    },
                    false, nullptr});

    // Built as a named step so that `keys` can be filled in first: the road stores a copy, and a
    // change to `typed` after the push would not reach it.
    Step typed = {"compose window, a reply written", "mail-compose",
                  [] {
                      ZR_MailEdit* edit = composeShown();
                      return edit && edit->getContentField() && edit->getContentField()->isAttached();
                  },
                  [](std::string& note) -> CCNode* {
                      note = "tapped the send button";
                      return controlBoundTo(composeShown(), cccontrol_selector(ZR_MailEdit::OnClickSend));
                  },
                  false, nullptr};
    typed.keys = "主公，明日一同出征！";
    road.push_back(typed);

    // Asks for the compose window to be gone as well as for table 2 to be showing, since
    // mailboxShowing() doesn't check for that window.
    road.push_back({"mailbox after the mail went", nullptr,
                    [] { return !onStage<ZR_MailEdit>() && mailboxShowing(2) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(mailboxShowing(2), menu_selector(ZR_MailMainView::OnClose));
                    },
                    false, nullptr});

    road.push_back(backAtHub("main hub, to the PvP menu for the reports",
                             [] { return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onPVPClicked)); },
                             "PvP button"));

    road.push_back({"PvP command menu, to the arena's reports", nullptr,
                    [] { return onStage<ZR_LayerPvpCommand>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the arena entry";
                        return itemBoundTo(onStage<ZR_LayerPvpCommand>(), menu_selector(ZR_LayerPvpCommand::onPvpClick));
                    },
                    false, nullptr});

    // A container without children means the arena's current tab has nothing in it yet, so the
    // reports tab isn't tapped until there is some content.
    road.push_back({"arena, to its report tab", nullptr,
                    [] {
                        ZR_PvpTable* tab = onStage<ZR_PvpTable>();
                        return tab && !waitBoxShown() && tab->getContainer() && tab->getContainer()->getChildrenCount() > 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the reports tab";
                        return itemBoundTo(onStage<ZR_PvpTable>(), menu_selector(ZR_PvpTable::OnClickReport));
                    },
                    false, nullptr});

    // The row tapped is the first that rowOffering() meets in the list, so "newest" holds as long
    // as the list puts the newest report first.
    road.push_back({"arena battle-report history", "mail-reports", [] { return arenaReports() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the replay button of the newest report";
                        return itemBoundTo(rowOffering(arenaReports(), 7, menu_selector(ZR_MailSubItem::OnClickReplay)),
                                           menu_selector(ZR_MailSubItem::OnClickReplay));
                    },
                    false, nullptr});

    // Ready only while the fight is running: before play starts or once it is over, the speed-up
    // button isn't sought.
    road.push_back({"battle-report replay", "mail-replay",
                    [] {
                        ZR_SceneGame* scene = replayBattle();
                        return scene && scene->isPlaying() && !scene->isOver();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the speed-up button";
                        return controlBoundTo(replayBattle(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
                    },
                    true, nullptr});

    road.push_back({"battle-report replay result", "mail-replay-result",
                    [] { return replayResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(replayResult(), cccontrol_selector(ZR_LayerResultRepLay::onBackClicked));
                    },
                    false, [] { return (CCNode*)replayResult(); }});

    // The same test as before the replay, but the road leaves through the hub's main button this
    // time, so the arena needs no closing step of its own.
    road.push_back({"arena battle-report history after the replay", nullptr, [] { return arenaReports() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
