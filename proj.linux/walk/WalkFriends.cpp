// The walk through the friends window, the friend search, the invitation windows and the invite picture.
#include "WalkSteps.h"

#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Role/ZR_LayerMain.h"
#include "Game/Social/ZR_FriendManager.h"
#include "Game/Social/ZR_LayerFriend.h"
#include "Game/Social/ZR_LayerFriendAdd.h"
#include "Game/Social/ZR_LayerInvite.h"
#include "Game/Social/ZR_LayerInviteHelp.h"
#include "Game/Social/ZR_LayerInviteUnite.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Window/ZR_MessageBox.h"
#include "WeChatApi.h"

// Adds to the road the steps through the friends and enemies lists, a deletion, a player search,
// mail to a friend, the invite code, the list of invited players and the invite picture sent to
// WeChat. Steps are pushed in playing order, and each waits for the state the tap before it brings
// about. The helpers return a window only when it is ready, so one call can serve as a step's
// condition and also supply its tap target. The count of WeChat requests is the one value kept
// here between steps: it is stored as the card button is tapped and read by the step after it.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The friends window on `type`, settled, with its rows drawn.
ZR_LayerFriend* friendsShowing(int type)
{
    // The type test matters because friends and enemies share one window class: the steps below
    // use 1 for friends and 2 for enemies. Just after a tab is tapped the window may still be on
    // the other list, and then this gives null.
    ZR_LayerFriend* window = onStage<ZR_LayerFriend>();
    if (!window || !window->isRunning() || waitBoxShown() || messageBoxShown() || window->getFriendType() != type)
        return nullptr;
    // An empty list never counts as showing. A step that waits on friendsShowing therefore needs
    // at least one entry in that list.
    CCArray* shown = window->shownArray();
    if (!shown || shown->count() == 0 || !window->getScrollView())
        return nullptr;
    // A filled array does not prove that the rows are drawn, so a row's mail button is looked for
    // as well. This holds for both lists, so enemy rows need a mail button too.
    return itemBoundTo(window->getScrollView(), menu_selector(ZR_LayerFriend::onMailClicked)) ? window : nullptr;
}

// The button bound to `handler` of the row at `index` of a scroll view's list.
CCNode* rowButton(CCScrollView* view, unsigned int index, SEL_MenuHandler handler)
{
    // Each link may be null: the view, its container and the container's child array. Any of them
    // missing ends in a null button rather than a crash.
    CCNode* container = view ? view->getContainer() : nullptr;
    CCArray* rows = container ? container->getChildren() : nullptr;
    // The index counts the container's direct children from 0, so with 3 rows the valid values are
    // 0 to 2 and 3 gives null.
    if (!rows || index >= rows->count())
        return nullptr;
    return itemBoundTo((CCNode*)rows->objectAtIndex(index), handler);
}

// The search window, once it is settled and at least one player row with an invite button is
// drawn. A search that finds nobody never satisfies it.
ZR_LayerFriendAdd* searchShowing()
{
    ZR_LayerFriendAdd* window = onStage<ZR_LayerFriendAdd>();
    if (!window || !window->isRunning() || waitBoxShown() || messageBoxShown() || !window->getScrollView())
        return nullptr;
    return itemBoundTo(window->getScrollView(), menu_selector(ZR_LayerFriendAdd::onInviteClicked)) ? window : nullptr;
}

// WeChat requests before the invite card was tapped.
size_t s_wechatSent = 0;

// The picture message to a WeChat chat sent since, or null.
const WeChatMessageRequest* inviteCard()
{
    // The scan starts at the stored count, so older requests are not mistaken for the card: with 2
    // sent before the tap it begins at index 2. Text messages, other scenes and requests without
    // image bytes are skipped. A vector that grows may move its elements, so callers fetch the
    // pointer anew at each use and do not keep it.
    const std::vector<WeChatMessageRequest>& sent = WeChatApi::shared()->requests();
    for (size_t i = s_wechatSent; i < sent.size(); ++i)
        if (!sent[i].bText && sent[i].scene == 0 && !sent[i].imageData.empty())
            return &sent[i];
    return nullptr;
}

// The invitation window, running and with no wait box or message box up. It does not test for the
// code box or the invited players' list, so steps that follow those ask for their absence.
ZR_LayerInviteHelp* invitationShowing()
{
    ZR_LayerInviteHelp* window = onStage<ZR_LayerInviteHelp>();
    return window && window->isRunning() && !waitBoxShown() && !messageBoxShown() ? window : nullptr;
}

// Reports the box as soon as it is on stage, with no check that it has settled. Its edit box may
// not be there yet, which is why the first step that uses it tests for that.
ZR_MessageBox5* codeBox()
{
    return onStage<ZR_MessageBox5>();
}

}  // namespace

// Has to be pushed after the chat steps, because the first condition expects the compose window to
// give way to the friends window. A road that starts elsewhere would not get past it.
void walkFriends(Road& road)
{
    // The chat part leaves its compose window by the friends button, which asks for the list and shows it there.
    road.push_back({"friends window from the compose window", nullptr,
                    [] { return !onStage<ZR_MailEdit>() && friendsShowing(1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});

    road.push_back(backAtHub("main hub, to the friends",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollFriendClicked)); },
                             "friends entry"));

    // The window is reached from the hub this time, and the same test is used: list 1 with its
    // rows drawn. The tab is looked up inside the window the condition has just found.
    road.push_back({"friends window, the friends", "friends",
                    [] { return friendsShowing(1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the enemies tab";
                        return itemBoundTo(friendsShowing(1), menu_selector(ZR_LayerFriend::onEnemyClicked));
                    },
                    false, nullptr});

    // The tap function uses the window without a null test, so it may run only while the step's
    // condition holds. Row 0 is the enemy that the next steps confirm and count.
    road.push_back({"friends window, the enemies", "friends-enemies",
                    [] { return friendsShowing(2) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first enemy's delete button";
                        return rowButton(friendsShowing(2)->getScrollView(), 0, menu_selector(ZR_LayerFriend::onDelClicked));
                    },
                    false, nullptr});

    // The condition accepts a message box of any kind that messageBoxShown knows, but the tap
    // works only on a ZR_MessageBox2. For another kind it returns null.
    road.push_back({"delete confirmation", "friends-delete",
                    [] { return onStage<ZR_LayerFriend>() && messageBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        ZR_MessageBox2* box = onStage<ZR_MessageBox2>();
                        return box ? controlBoundTo(box, cccontrol_selector(ZR_MessageBox2::onConfirmClicked)) : nullptr;
                    },
                    false, [] { return (CCNode*)onStage<ZR_MessageBox2>(); }});

    // A count of 1 proves the deletion only if the list began longer, so the data must hold two
    // enemies. With a single enemy the list would end up empty, friendsShowing would give null and
    // the step would never be ready.
    road.push_back({"friends window, the enemy deleted", nullptr,
                    [] {
                        ZR_LayerFriend* window = friendsShowing(2);
                        return window && window->shownArray()->count() == 1;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the friends tab";
                        return itemBoundTo(friendsShowing(2), menu_selector(ZR_LayerFriend::onFriendClicked));
                    },
                    false, nullptr});

    // Back on list 1, the same window now leads to the search through its add button.
    road.push_back({"friends window, to the search", nullptr,
                    [] { return friendsShowing(1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the add button";
                        return itemBoundTo(friendsShowing(1), menu_selector(ZR_LayerFriend::onAddClicked));
                    },
                    false, nullptr});

    // Recommended players and search results share the explore array, so its size tells them
    // apart: 3 here, 1 once the search has answered. Changing the demo data means changing these
    // numbers with it.
    road.push_back({"friend search, the recommended players", "friends-add",
                    [] { return searchShowing() && ZR_FriendManager::getInstance()->getExploreArray()->count() == 3; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the search box";
                        return searchShowing()->getAccountBox();
                    },
                    false, nullptr});

    // Built as a named variable because the keys are not part of the initializer. The condition
    // asks only that the account box is being edited, so that it is open for the typed text.
    Step typed = {"friend search, a name typed", nullptr,
                  [] { return onStage<ZR_LayerFriendAdd>() && onStage<ZR_LayerFriendAdd>()->getAccountBox()->isEditing(); },
                  [](std::string& note) -> CCNode* {
                      note = "tapped the search button";
                      return itemBoundTo(onStage<ZR_LayerFriendAdd>(), menu_selector(ZR_LayerFriendAdd::onSearchClicked));
                  },
                  false, nullptr};
    // Must be set before push_back, which stores a copy of the step; a later change to the
    // variable would not reach the road.
    typed.keys = "诸葛";
    road.push_back(typed);

    // The count alone could change before the list is redrawn, so searchShowing must also find an
    // invite button. The tap then takes row 0, the single result.
    road.push_back({"friend search, a player found", "friends-search",
                    [] { return searchShowing() && ZR_FriendManager::getInstance()->getExploreArray()->count() == 1; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the found player's add button";
                        return rowButton(searchShowing()->getScrollView(), 0, menu_selector(ZR_LayerFriendAdd::onInviteClicked));
                    },
                    false, nullptr});

    // The count is no longer checked. The step waits for the wait box and message box to clear,
    // and since searchShowing still wants an invite button, the found player's row has to remain
    // in the list.
    road.push_back({"friend search, the request sent", nullptr,
                    [] { return searchShowing() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(searchShowing(), menu_selector(ZR_LayerFriendAdd::onCloseClicked));
                    },
                    false, nullptr});

    // Mail is opened from the first friend's row once the search window is gone, so the compose
    // window that follows is addressed to that friend.
    road.push_back({"friends window, to a friend's mail", nullptr,
                    [] { return !onStage<ZR_LayerFriendAdd>() && friendsShowing(1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first friend's mail button";
                        return rowButton(friendsShowing(1)->getScrollView(), 0, menu_selector(ZR_LayerFriend::onMailClicked));
                    },
                    false, nullptr});

    // The friends window must have left the stage and the name box must hold a name, which shows
    // that the friend was passed on. The box and its text pointer are tested in that order before
    // the text is examined.
    road.push_back({"compose window to the friend", "friends-mail",
                    [] {
                        ZR_MailEdit* edit = onStage<ZR_MailEdit>();
                        return edit && !onStage<ZR_LayerFriend>() && !waitBoxShown() && edit->getNameBox() &&
                               edit->getNameBox()->getText() && !blank(edit->getNameBox()->getText());
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_MailEdit>(), menu_selector(ZR_MailEdit::OnClickClose));
                    },
                    false, nullptr});

    // Closing the compose window is expected to bring the friends window back on list 1, so the
    // walk can leave through the hub from there.
    road.push_back({"friends window, back to the hub", nullptr,
                    [] { return !onStage<ZR_MailEdit>() && friendsShowing(1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});

    road.push_back(backAtHub("main hub, to the invitation",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onInviteClicked)); },
                             "invite button"));

    // This button is a control, while the window's close button is a menu item, so the two are
    // found with different lookups.
    road.push_back({"invitation window", "invite",
                    [] { return invitationShowing() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the enter code button";
                        return controlBoundTo(invitationShowing(), cccontrol_selector(ZR_LayerInviteHelp::onInputCodeClick));
                    },
                    false, nullptr});

    // Testing the edit box here is what lets the next step use it without another null test.
    road.push_back({"invite code box", nullptr,
                    [] { return codeBox() && codeBox()->getEditBox(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the code field";
                        return codeBox()->getEditBox();
                    },
                    false, nullptr});

    // The picture of this step is wanted with the code in the field, and the tap that follows
    // confirms it. As with the name search, the keys are filled in before the step is copied into
    // the road.
    Step code = {"invite code box, a code typed", "invite-code",
                 [] { return codeBox() && codeBox()->getEditBox()->isEditing(); },
                 [](std::string& note) -> CCNode* {
                     note = "tapped the confirm button";
                     return codeBox()->getOk2Button();
                 },
                 false, nullptr};
    code.keys = "k7m2q1";
    road.push_back(code);

    // The window was already up before the code was entered, so its presence proves nothing. The
    // step looks for the code box to be gone and for the invite2 part to be visible.
    road.push_back({"invitation window, the code accepted", "invite-entered",
                    [] {
                        ZR_LayerInviteHelp* window = invitationShowing();
                        return window && !codeBox() && window->getInvite2() && window->getInvite2()->isVisible();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the invite record button";
                        return controlBoundTo(invitationShowing(), cccontrol_selector(ZR_LayerInviteHelp::onInvateRecordClick));
                    },
                    false, nullptr});

    // At least one player entry must exist, not just the list window. The tap uses the same find
    // call, so it presses the mail button of the entry the condition saw.
    road.push_back({"invited players", "invite-list",
                    [] {
                        ZR_LayerInvite* list = onStage<ZR_LayerInvite>();
                        return list && !waitBoxShown() && find<ZR_LayerInviteUnite>(list) != nullptr;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first player's mail button";
                        return itemBoundTo(find<ZR_LayerInviteUnite>(onStage<ZR_LayerInvite>()),
                                           menu_selector(ZR_LayerInviteUnite::onMailClick));
                    },
                    false, nullptr});

    // The same test as for the friend's mail, but here it is the invited players' list that must
    // have made way for the compose window.
    road.push_back({"compose window to the invited player", "invite-mail",
                    [] {
                        ZR_MailEdit* edit = onStage<ZR_MailEdit>();
                        return edit && !onStage<ZR_LayerInvite>() && !waitBoxShown() && edit->getNameBox() &&
                               edit->getNameBox()->getText() && !blank(edit->getNameBox()->getText());
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_MailEdit>(), menu_selector(ZR_MailEdit::OnClickClose));
                    },
                    false, nullptr});

    // Only the list window itself is needed to close it, so no player entry is asked for this
    // time.
    road.push_back({"invited players again", nullptr,
                    [] { return !onStage<ZR_MailEdit>() && onStage<ZR_LayerInvite>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerInvite>(), menu_selector(ZR_LayerInvite::onCloseClicked));
                    },
                    false, nullptr});

    // invitationShowing does not rule out the invited players' list, so its absence is tested
    // first.
    road.push_back({"invitation window, to the invite card", nullptr,
                    [] { return !onStage<ZR_LayerInvite>() && invitationShowing() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the WeChat friend invite card button";
                        // The count has to be taken before the card button is pressed. With 2
                        // requests already sent it stores 2, and the card then arrives at index 2,
                        // where inviteCard begins. Taken after the tap, the count could include
                        // the card itself, and the search would miss it.
                        s_wechatSent = WeChatApi::shared()->requests().size();
                        return controlBoundTo(invitationShowing(),
                                              cccontrol_selector(ZR_LayerInviteHelp::onWebChatFriendClick));
                    },
                    false, nullptr});

    // The invite picture is drawn off screen and handed to WeChat: the step's picture is the image WeChat got.
    Step card = {"invite picture handed to WeChat", "invite-picture",
                 [] { return invitationShowing() != nullptr && inviteCard() != nullptr; },
                 [](std::string& note) -> CCNode* {
                     note = "tapped the close button";
                     return itemBoundTo(invitationShowing(), menu_selector(ZR_LayerInviteHelp::onCloseClicked));
                 },
                 false, nullptr};
    // The request is looked up again when the picture is wanted. If there is none, an empty vector
    // is returned instead of reading through a null pointer.
    card.picture = [] { return inviteCard() ? inviteCard()->imageData : std::vector<unsigned char>(); };
    road.push_back(card);
}

}  // namespace walk
