// The walk through the guild's member screens: members, management pop-ups, join requests agreed and refused, gifts, log, notice.
#include "WalkSteps.h"

#include "GUI/CCScrollView/CCTableView.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_LayerGuildAgreeList.h"
#include "Game/Guild/ZR_LayerGuildDeclaration.h"
#include "Game/Guild/ZR_LayerGuildLog.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_LayerGuildManager.h"
#include "Game/Guild/ZR_LayerGuildMember.h"
#include "Game/Guild/ZR_LayerGuildMemberManager.h"
#include "Game/Guild/ZR_LayerGuildNumberItem.h"
#include "Game/Guild/ZR_NodeGuildAgreeNumber.h"
#include "Game/Guild/ZR_NodeGuildGetActivity.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_RoleData.h"

// Builds the ordered steps that lead from the main hub into the guild, through its member, join
// request, management, log and notice screens, and back to the guild hub. Each step pairs a
// condition on the stage with a function that writes a note and returns the node to tap.
// Conditions on the membership read both the screens and ZR_GuildDataManager, so a step waits
// until the two agree. The order matters: three agreed requests take the guild from one member to
// four, and later steps count on four. s_accepted carries the last agreed applicant from one step
// to the next.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The guild hub with nothing over it.
bool guildHubShown()
{
    // The hub can be on stage with a sub layer over it, so being found is not enough. Several
    // steps share this condition, and only their place on the road tells them apart.
    ZR_LayerGuildMain* hub = onStage<ZR_LayerGuildMain>();
    return hub && hub->isRunning() && !hub->getSubLayer() && !waitBoxShown() && !messageBoxShown();
}

CCNode* guildHubButton(SEL_MenuHandler handler)
{
    // The button is found by the handler it is bound to, so its position and label don't matter,
    // but a renamed or rebound handler does.
    return itemBoundTo(onStage<ZR_LayerGuildMain>(), handler);
}

// The member screen on `page`, its rows loaded, nothing over it.
bool memberPageShown(vqGuildPage page)
{
    // One screen class serves both the member list and the energy gifts, so the page value has to
    // tell them apart. The table is tested as well, because the steps go on to look for rows.
    ZR_LayerGuildMember* screen = onStage<ZR_LayerGuildMember>();
    return screen && screen->getPage() == page && screen->getTable() && !screen->getSubLayer() && !waitBoxShown() &&
           !messageBoxShown();
}

// The first member row whose manage button opens the management pop-up.
ZR_LayerGuildNumberItem* manageableRow()
{
    std::vector<ZR_LayerGuildNumberItem*> rows;
    findAll<ZR_LayerGuildNumberItem>(onStage<ZR_LayerGuildMember>(), rows);
    // The role's own row is passed over by comparing role ids, with the UID cast to the unsigned
    // type of the member's id. A guild of the founder alone gives null here, which is why the
    // manage button is tapped only after requests have been agreed.
    for (ZR_LayerGuildNumberItem* row : rows)
        if (row->getMember() && row->getMember()->getMemberRoleID() != (unsigned int)ZR_RoleData::getInstance()->getUID())
            return row;
    return nullptr;
}

// The role's own guild as the manager holds it: `count` members, the role among them as the leader.
bool guildOfMembers(unsigned int count)
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    CCArray* members = guild->getGuildMemberArray();
    // The stored member number and the length of the array must both equal the count, so a
    // half-updated manager does not pass. The count must be at least 1, since the record at index
    // 0 is read next; the callers pass 1 to 4.
    if (guild->getGuildLevel() != 1 || guild->getGuildMemberNumber() != count || members->count() != count)
        return false;
    // The leader is looked for at index 0 only: the same members in another order would fail. That
    // record must carry the role's own id and official position 3.
    ZR_GuildMemberTemplete* leader = dynamic_cast<ZR_GuildMemberTemplete*>(members->objectAtIndex(0));
    return leader && leader->getMemberRoleID() == (unsigned int)ZR_RoleData::getInstance()->getUID() &&
           leader->getMemberOfficalPosition() == 3;
}

bool isMember(unsigned int roleId)
{
    // Asks the manager's records, not the rows on screen, so the answer doesn't depend on what the
    // list has drawn. An entry of another type casts to null and is skipped.
    CCArray* members = ZR_GuildDataManager::getInstance()->getGuildMemberArray();
    for (unsigned int i = 0; i < members->count(); ++i)
    {
        ZR_GuildMemberTemplete* m = dynamic_cast<ZR_GuildMemberTemplete*>(members->objectAtIndex(i));
        if (m && m->getMemberRoleID() == roleId)
            return true;
    }
    return false;
}

bool isApplicant(unsigned int roleId)
{
    // The counterpart of isMember: after an agreement the same role id must be found there and no
    // longer here. Testing both catches an applicant who was added to the members but left among
    // the requests.
    CCArray* requests = ZR_GuildDataManager::getInstance()->getGuildRequestArray();
    for (unsigned int i = 0; i < requests->count(); ++i)
    {
        ZR_GuildRequestTemplete* r = dynamic_cast<ZR_GuildRequestTemplete*>(requests->objectAtIndex(i));
        if (r && r->getGuildRoleID() == roleId)
            return true;
    }
    return false;
}

// The join-request screen settled with its rows.
ZR_LayerGuildAgreeList* joinRequests()
{
    ZR_LayerGuildAgreeList* list = onStage<ZR_LayerGuildAgreeList>();
    // A list without a single row gives null, just like a list that is not on stage. Steps that
    // must also accept an emptied list therefore look the screen up themselves. The member screen
    // has to be gone, so that the switch between the two tabs is over.
    return list && !onStage<ZR_LayerGuildMember>() && find<ZR_NodeGuildAgreeNumber>(list) && !waitBoxShown() ? list
                                                                                                             : nullptr;
}

// The applicant whose request the road agreed to.
unsigned int s_accepted = 0;

// The request rows the join-request screen shows, against the requests the manager holds.
bool requestRowsShown(long long& shown, long long& held)
{
    ZR_LayerGuildAgreeList* list = onStage<ZR_LayerGuildAgreeList>();
    // On false neither output has been written, so the caller must not use them.
    if (!list || !list->isRunning() || !list->getTable()) return false;
    std::vector<ZR_NodeGuildAgreeNumber*> rows;
    findAll<ZR_NodeGuildAgreeNumber>(list->getTable(), rows);
    // Rows without a request are left out of the count. With two filled rows and one without a
    // request, shown is 2.
    shown = 0;
    for (ZR_NodeGuildAgreeNumber* row : rows)
        if (row->getRequest()) ++shown;
    // Taken from the manager independently of the rows, so a list that was cleared on screen only,
    // or in the records only, shows up as a difference between the two numbers.
    held = ZR_GuildDataManager::getInstance()->getGuildRequestArray()->count();
    return true;
}

}  // namespace

void walkGuildMembers(Road& road)
{
    // The lambda looks the guild entry up when the step runs. While the road is being built the
    // screens of later steps need not exist, so no node may be fetched here and kept.
    road.push_back(backAtHub("main hub, to the guild",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollGuildClicked)); },
                             "guild entry"));

    // The condition is passed as a plain function, since it needs nothing captured. The null
    // before it means that the step names no picture; steps with a picture give its name there.
    road.push_back({"guild hub, to the members", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the members button";
                        return guildHubButton(menu_selector(ZR_LayerGuildMain::onMemberlicked));
                    },
                    false, nullptr});

    // A new guild: its founder alone, until the road agrees to a join request.
    road.push_back({"guild member list, the founder alone", "guild-members-founder",
                    [] {
                        // The list must show a row and the manager must hold exactly one member,
                        // the role as leader. The walk thus needs a newly founded guild: with a
                        // second member already in it, this step would not be reached.
                        return memberPageShown(vqGuildPage_Member) &&
                               find<ZR_LayerGuildNumberItem>(onStage<ZR_LayerGuildMember>()) && guildOfMembers(1);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the join requests tab";
                        return itemBoundTo(onStage<ZR_LayerGuildMember>(), menu_selector(ZR_LayerGuildMember::onGuildVerifyClicked));
                    },
                    false, nullptr});

    // Three requests agreed, the earliest first: the guild war's sign-up asks for four members.
    for (unsigned int members = 1; members <= 3; ++members)
    {
        // Only the first pass names a picture, as the later two show the same screen with fewer
        // requests.
        road.push_back({members == 1 ? "guild join requests, to agree to one" : "guild join requests, to agree to another",
                        members == 1 ? "guild-requests-agree" : nullptr,
                        [members] {
                            // From the second pass on, the applicant agreed to before must have
                            // moved from the requests to the members, besides the count being
                            // right. On the first pass nobody has been agreed to and s_accepted
                            // says nothing yet, so that part is skipped.
                            return joinRequests() != nullptr && guildOfMembers(members) &&
                                   (members == 1 || (isMember(s_accepted) && !isApplicant(s_accepted)));
                        },
                        [](std::string& note) -> CCNode* {
                            note = "tapped the earliest request's agree button";
                            std::vector<ZR_NodeGuildAgreeNumber*> rows;
                            findAll<ZR_NodeGuildAgreeNumber>(joinRequests(), rows);
                            ZR_NodeGuildAgreeNumber* row = nullptr;
                            // Picks the smallest request time among the rows that have a request.
                            // With times 300, 100 and 200 the choice goes from the first row to
                            // the second and stays there. On equal times the row found first is
                            // kept, because the comparison is strict.
                            for (ZR_NodeGuildAgreeNumber* r : rows)
                                if (r->getRequest() && (!row || r->getRequest()->getGuildRequestTime() <
                                                                    row->getRequest()->getGuildRequestTime()))
                                    row = r;
                            // The id is kept before the tap, since the row is expected to go once
                            // the request is agreed. Zero stands for no row found.
                            s_accepted = row ? row->getRequest()->getGuildRoleID() : 0;
                            return itemBoundTo(row, menu_selector(ZR_NodeGuildAgreeNumber::onAgreeClick));
                        },
                        false, nullptr});
    }

    // The last applicant joined: a member now, no longer among the requests.
    road.push_back({"guild join requests, three agreed", nullptr,
                    [] {
                        // The list is looked up directly and no row is asked for, unlike in
                        // joinRequests(). The test against zero makes sure that the last pass
                        // really chose an applicant; the count of 4 is the founder and three
                        // agreed requests.
                        return onStage<ZR_LayerGuildAgreeList>() && !onStage<ZR_LayerGuildMember>() && !waitBoxShown() &&
                               s_accepted != 0 && guildOfMembers(4) && isMember(s_accepted) && !isApplicant(s_accepted);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the members tab";
                        return itemBoundTo(onStage<ZR_LayerGuildAgreeList>(), menu_selector(ZR_LayerGuildAgreeList::onGuildMemberClicked));
                    },
                    false, nullptr});

    road.push_back({"guild member list", "guild-members",
                    [] { return memberPageShown(vqGuildPage_Member) && find<ZR_LayerGuildNumberItem>(onStage<ZR_LayerGuildMember>()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped a member's manage button";
                        // Three of the four members are not the role, so manageableRow() has rows
                        // to choose from; it takes the first one found.
                        return itemBoundTo(manageableRow(), menu_selector(ZR_LayerGuildNumberItem::onMemberFunctionClicked));
                    },
                    false, nullptr});

    // The last field hands over the pop-up the step works on, looked up when it is asked for.
    // Steps on whole screens leave it null.
    road.push_back({"member management pop-up", "guild-member-manage",
                    [] { return onStage<ZR_LayerGuildMemberManager>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerGuildMemberManager>(),
                                           menu_selector(ZR_LayerGuildMemberManager::onCloseClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerGuildMemberManager>(); }});

    road.push_back({"guild member list again", nullptr,
                    [] { return memberPageShown(vqGuildPage_Member) && !onStage<ZR_LayerGuildMemberManager>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the energy gifts tab";
                        return itemBoundTo(onStage<ZR_LayerGuildMember>(), menu_selector(ZR_LayerGuildMember::onActivityGetClicked));
                    },
                    false, nullptr});

    road.push_back({"guild energy gifts", "guild-gifts",
                    [] { return memberPageShown(vqGuildPage_Energy) && find<ZR_NodeGuildGetActivity>(onStage<ZR_LayerGuildMember>()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the join requests tab";
                        return itemBoundTo(onStage<ZR_LayerGuildMember>(), menu_selector(ZR_LayerGuildMember::onGuildVerifyClicked));
                    },
                    false, nullptr});

    road.push_back({"guild join requests", "guild-requests",
                    [] {
                        ZR_LayerGuildAgreeList* list = onStage<ZR_LayerGuildAgreeList>();
                        // At least one request must be left after the three agreements, so the
                        // guild has to start with four or more.
                        return list && !onStage<ZR_LayerGuildMember>() && find<ZR_NodeGuildAgreeNumber>(list) && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the refuse-all button";
                        return controlBoundTo(onStage<ZR_LayerGuildAgreeList>(),
                                              cccontrol_selector(ZR_LayerGuildAgreeList::onGuildRefuseClicked));
                    },
                    false, nullptr});
    // The requests left, refused: their rows go, and so do the manager's records.
    road.back().moves = "-count";
    // back() is the step pushed just above. A push placed in between would give the counter and
    // the expected move to the wrong step.
    road.back().counter = requestRowsShown;

    road.push_back({"guild join requests, all refused", nullptr,
                    [] {
                        ZR_LayerGuildAgreeList* list = onStage<ZR_LayerGuildAgreeList>();
                        // The rows and the manager's records must both be gone. The guild must
                        // still have four members, which shows that the refusal changed the
                        // requests and not the membership.
                        return list && !onStage<ZR_LayerGuildMember>() && !waitBoxShown() && !find<ZR_NodeGuildAgreeNumber>(list) &&
                               ZR_GuildDataManager::getInstance()->getGuildRequestArray()->count() == 0 && guildOfMembers(4);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerGuildAgreeList>(), menu_selector(ZR_LayerGuildAgreeList::onMemberCloseClick));
                    },
                    false, nullptr});

    // Closing the request list leads back to the hub, so the remaining screens are each opened
    // from there and closed again before the next.
    road.push_back({"guild hub, to the management", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the management button";
                        return guildHubButton(menu_selector(ZR_LayerGuildMain::onManagerlicked));
                    },
                    false, nullptr});

    road.push_back({"guild management pop-up", "guild-manage",
                    [] { return onStage<ZR_LayerGuildManager>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerGuildManager>(), menu_selector(ZR_LayerGuildManager::onCloseClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerGuildManager>(); }});

    road.push_back({"guild hub, to the log", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the log button";
                        return guildHubButton(menu_selector(ZR_LayerGuildMain::onLogClicked));
                    },
                    false, nullptr});

    road.push_back({"guild log", "guild-log",
                    [] { return onStage<ZR_LayerGuildLog>() && find<ZR_NodeGuildLog>(onStage<ZR_LayerGuildLog>()) && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerGuildLog>(), menu_selector(ZR_LayerGuildLog::onCloseClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerGuildLog>(); }});

    road.push_back({"guild hub, to the notice", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the notice button";
                        return guildHubButton(menu_selector(ZR_LayerGuildMain::onTeamChangeClicked));
                    },
                    false, nullptr});

    // The editor is left by its cancel button, so the notice is not confirmed by this walk. That
    // button is a control and not a menu item, hence controlBoundTo with a control selector.
    road.push_back({"guild notice editor", "guild-notice",
                    [] { return onStage<ZR_LayerGuildDeclaration>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the cancel button";
                        return controlBoundTo(onStage<ZR_LayerGuildDeclaration>(),
                                              cccontrol_selector(ZR_LayerGuildDeclaration::onCannelClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerGuildDeclaration>(); }});

    // Leaves the guild by the main button, as a walk that begins with backAtHub expects the main
    // hub.
    road.push_back({"guild hub at the end", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
