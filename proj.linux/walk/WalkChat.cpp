// The walk through the chat window, the chat button, the gag list and the speaker board.
#include "WalkSteps.h"

#include <cstring>

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_LayerChatBoard.h"
#include "Game/Social/ZR_LayerChatList.h"
#include "Game/Social/ZR_LayerChatMain.h"
#include "Game/Social/ZR_LayerGagList.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Social/ZR_NodeChatInformation.h"

// Appends the steps that drag the chat button aside, send a line on the world channel, look at the
// empty guild channel, gag a speaker, check the gag list and open a mail to a speaker. Conditions
// and tap functions both go through small helpers that return a window in the wanted state or
// null. Tap functions use those results directly, so they count on their condition having just
// held. Two texts link steps: the typed line is looked for again after sending, and the gagged
// speaker's name is kept for the gag list.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Typed by one step and compared byte for byte by ownLineShown(), so both must use this same
// constant.
const char* const kTyped = "大家好，今晚一起打副本！";

// Returns the layer once both its sprite and its root node exist, so a caller that gets a button
// may use the two without testing them.
ZR_LayerChatMain* chatButton()
{
    ZR_LayerChatMain* button = onStage<ZR_LayerChatMain>();
    return button && button->getSprite() && button->getRootNode() ? button : nullptr;
}

// The chat window on `channel`, settled, with nothing over it.
ZR_LayerChatList* chatSettled(int channel)
{
    ZR_LayerChatList* window = onStage<ZR_LayerChatList>();
    // A window open on another channel is treated as not there. That is how a step after a tab tap
    // waits for the switch to be done.
    if (!window || !window->isRunning() || waitBoxShown() || messageBoxShown() || window->getChannel() != channel ||
        window->getSubLayer())
        return nullptr;
    return window;
}

// The settled chat window on `channel` with its lines.
ZR_LayerChatList* chatShowing(int channel)
{
    // An empty channel gives null, so this can't serve the guild channel of a role without a
    // guild. emptyGuildChannel() covers that case.
    ZR_LayerChatList* window = chatSettled(channel);
    return window && window->getShownArray()->count() != 0 ? window : nullptr;
}

// The chat window on the guild channel once its recent list came, without a
// line: the role of this road has no guild.
ZR_LayerChatList* emptyGuildChannel()
{
    // An empty channel looks the same before and after the list has come. The manager's flag tells
    // the two apart, so the step doesn't match too early.
    ZR_LayerChatList* window = chatSettled(kChatChannelGuild);
    return window && ZR_ChatDataManager::getInstance()->getAskGuildRecentList() && window->getShownArray()->count() == 0
               ? window
               : nullptr;
}

// The last line of the shown window whose speaker is not the role.
CCNode* otherSpeaker(ZR_LayerChatList* window)
{
    // Lets callers pass the result of chatShowing() straight in, null included.
    if (!window)
        return nullptr;
    std::vector<ZR_NodeChatInformation*> lines;
    findAll<ZR_NodeChatInformation>(window->getScrollView(), lines);
    const char* own = ZR_RoleData::getInstance()->getName();
    // Goes from the last line to the first. With lines by A, by the role and by B, B is tried
    // first; if B's line is out of view, the role's own line is skipped and A is taken.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    {
        ZR_ChatData* d = (*it)->getChatData();
        // Speakers are told apart by name. The line must also be in view, since the node returned
        // is meant to be tapped.
        if (d && strcmp(d->getRoleName(), own) != 0 && insideView(*it, window->getScrollView()))
            return itemBoundTo(*it, menu_selector(ZR_NodeChatInformation::onClickRole));
    }
    return nullptr;
}

// Looks through all shown lines for the typed text. The speaker isn't compared, so it is the text
// alone that counts as a match.
bool ownLineShown(ZR_LayerChatList* window)
{
    if (!window)
        return false;
    CCArray* shown = window->getShownArray();
    for (unsigned int i = 0; i < shown->count(); ++i)
    {
        // An entry of another class becomes null and is skipped instead of being read as a chat
        // line.
        ZR_ChatData* d = dynamic_cast<ZR_ChatData*>(shown->objectAtIndex(i));
        if (d && strcmp(d->getMessage(), kTyped) == 0)
            return true;
    }
    return false;
}

// The speaker the board gagged.
std::string s_gagged;

// Gives null until the list reports at least one row, so the steps wait for its content and not
// just for the window.
ZR_LayerGagList* gagList()
{
    ZR_LayerGagList* list = onStage<ZR_LayerGagList>();
    return list && list->getTableView() && list->numberOfCellsInTableView(list->getTableView()) > 0 ? list : nullptr;
}

// The gag list with a row for the speaker just gagged beside the ones gagged before.
bool gagListShowsTheGag()
{
    ZR_LayerGagList* list = gagList();
    // One row would be the new gag alone, so at least two are asked for: a count of 1 fails, a
    // count of 2 goes on to the name check. An empty name means the board step hasn't stored one
    // yet.
    if (!list || s_gagged.empty() || list->numberOfCellsInTableView(list->getTableView()) < 2)
        return false;
    std::vector<ZR_NodeGagUnit*> rows;
    // This finds rows that have been built as nodes, so the gagged speaker's row must be among the
    // cells the table currently holds.
    findAll<ZR_NodeGagUnit>(list, rows);
    for (ZR_NodeGagUnit* row : rows)
        if (row->getName() == s_gagged)
            return true;
    return false;
}

}  // namespace

void walkChat(Road& road)
{
    // Held in a variable so that the swipe can be set before the push, which stores a copy.
    Step drag = backAtHub("main hub, the chat button dragged along the top", [] {
        return chatButton() ? (CCNode*)chatButton()->getSprite() : nullptr;
    }, "chat button and dragged it to the left");
    // The negative value drags to the left, which the next step checks by the button's position.
    drag.swipe = -200;
    road.push_back(drag);

    road.push_back({"main hub, the chat button at its new place", "chat-button",
                    [] {
                        // Waits until the root node has no running action, so the button has come
                        // to rest, and until it lies in the left half: on a screen 960 wide its x
                        // must be below 480.
                        ZR_LayerChatMain* button = chatButton();
                        return hubShown() && button && button->getRootNode()->numberOfRunningActions() == 0 &&
                               button->getRootNode()->getPositionX() <
                                   CCDirector::sharedDirector()->getWinSize().width / 2;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the chat button";
                        return chatButton()->getSprite();
                    },
                    false, nullptr});

    // The input box must be tappable and the channel must already have lines, so an empty world
    // channel keeps this step waiting.
    road.push_back({"chat window, world channel", "chat-world",
                    [] { return chatShowing(kChatChannelWorld) && isTappable(chatShowing(1)->getEditBox()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the input box";
                        return chatShowing(kChatChannelWorld)->getEditBox();
                    },
                    false, nullptr});

    // Tapping the input box in the step before opens it for editing, and this condition waits for
    // that before any text is entered.
    Step typed = {"chat window, a line typed", nullptr,
                  [] { return chatShowing(kChatChannelWorld) && chatShowing(1)->getEditBox()->isEditing(); },
                  [](std::string& note) -> CCNode* {
                      note = "tapped the send button";
                      return chatShowing(kChatChannelWorld)->getSendButton();
                  },
                  false, nullptr};
    // The text goes with the step, not with the tap function, which just returns the send button.
    typed.keys = kTyped;
    road.push_back(typed);

    road.push_back({"chat window, the line sent and answered", "chat-send",
                    [] {
                        // The line in the window, the disabled send button and a countdown above 0
                        // must all hold at once. Once the countdown has run out the condition no
                        // longer matches, even with the line still shown.
                        ZR_LayerChatList* window = chatShowing(kChatChannelWorld);
                        return window && ownLineShown(window) && window->getSendButton() &&
                               !window->getSendButton()->isEnabled() && window->getCountdown() > 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the guild tab";
                        return itemBoundTo(chatShowing(kChatChannelWorld), menu_selector(ZR_LayerChatList::onGuildClicked));
                    },
                    false, nullptr});

    road.push_back({"chat window, guild channel, no guild", "chat-guild",
                    [] { return emptyGuildChannel() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the world tab";
                        return itemBoundTo(emptyGuildChannel(), menu_selector(ZR_LayerChatList::onWorldClicked));
                    },
                    false, nullptr});

    // The condition already looks for another speaker, because a channel showing just the role's
    // own lines would leave nothing to tap.
    road.push_back({"chat window, back on the world channel", nullptr,
                    [] { return chatShowing(kChatChannelWorld) && otherSpeaker(chatShowing(kChatChannelWorld)); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped a speaker's name";
                        return otherSpeaker(chatShowing(kChatChannelWorld));
                    },
                    false, nullptr});

    road.push_back({"speaker board", "chat-board",
                    [] { return onStage<ZR_LayerChatBoard>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the gag button";
                        // The name is stored before the tap, while the board is still there to be
                        // asked. gagListShowsTheGag() compares the rows with it later.
                        s_gagged = onStage<ZR_LayerChatBoard>()->getName();
                        return controlBoundTo(onStage<ZR_LayerChatBoard>(),
                                              cccontrol_selector(ZR_LayerChatBoard::onGagClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerChatBoard>(); }});

    // The board must be gone first, otherwise a tap on the gag list button could fall on the
    // board.
    road.push_back({"chat window after the gag", nullptr,
                    [] { return !onStage<ZR_LayerChatBoard>() && chatShowing(kChatChannelWorld); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the gag list button";
                        return controlBoundTo(chatShowing(kChatChannelWorld),
                                              cccontrol_selector(ZR_LayerChatList::onGogClicked));
                    },
                    false, nullptr});

    // Being open isn't enough for the list: it must show the name stored at the board, which ties
    // this check to the gag made just before.
    road.push_back({"gag list", "chat-gag-list", [] { return gagListShowsTheGag() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(gagList(), menu_selector(ZR_LayerGagList::onCloseClick));
                    },
                    false, [] { return (CCNode*)gagList(); }});

    // Asks for another speaker still in view after the gag. It may be a different one from before,
    // as the search takes the last fitting line again.
    road.push_back({"chat window, back from the gag list", nullptr,
                    [] { return !onStage<ZR_LayerGagList>() && chatShowing(kChatChannelWorld) &&
                                otherSpeaker(chatShowing(kChatChannelWorld)); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped a speaker's name";
                        return otherSpeaker(chatShowing(kChatChannelWorld));
                    },
                    false, nullptr});

    // The board is opened a second time, now for its mail button. The stored name is left as it
    // was.
    road.push_back({"speaker board, to write to the speaker", nullptr,
                    [] { return onStage<ZR_LayerChatBoard>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the mail button";
                        return controlBoundTo(onStage<ZR_LayerChatBoard>(),
                                              cccontrol_selector(ZR_LayerChatBoard::onMailClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerChatBoard>(); }});

    road.push_back({"compose window to the speaker, over the hub", "chat-mail",
                    [] {
                        // The chat window must have closed, and the name box must hold more than
                        // blanks, which shows that an addressee was filled in. The pointer is
                        // tested before blank() reads it.
                        ZR_MailEdit* edit = onStage<ZR_MailEdit>();
                        return edit && !onStage<ZR_LayerChatList>() && !waitBoxShown() && edit->getNameBox() &&
                               edit->getNameBox()->getText() && !blank(edit->getNameBox()->getText());
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the friends button";
                        // The walk ends by way of the friends button and not at the main hub, so
                        // the step that follows on the road has to expect that screen.
                        return itemBoundTo(onStage<ZR_MailEdit>(), menu_selector(ZR_MailEdit::OnClickFriend));
                    },
                    false, nullptr});
}

}  // namespace walk
