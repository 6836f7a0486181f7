#ifndef __ZR_LAYERGUILD_H__
#define __ZR_LAYERGUILD_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The page a guild list window shows: the guild list of a role without a
// guild, or one of the member screen's pages.
enum vqGuildPage
{
    vqGuildPage_List = 0,
    vqGuildPage_Member = 3,
    vqGuildPage_Request = 4,
    vqGuildPage_Energy = 5,
};

// The guild list of a role without a guild: one page of ten guilds, paged by
// pulling past either end, a search by name and the create button.
class ZR_LayerGuild : public ZR_LayerWindow,
                      public cocos2d::extension::CCBMemberVariableAssigner,
                      public cocos2d::extension::CCBSelectorResolver,
                      public cocos2d::extension::CCEditBoxDelegate,
                      public cocos2d::extension::CCTableViewDataSource,
                      public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGuild* create(int page);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(int page);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);
    virtual void editBoxEditingDidBegin(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxEditingDidEnd(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxTextChanged(cocos2d::extension::CCEditBox* editBox, const std::string& text);
    virtual void editBoxReturn(cocos2d::extension::CCEditBox* editBox);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // The confirm of the already-in-a-guild box: asks for the guild's info.
    void on_go_new_guild(cocos2d::CCObject* sender);

    void onCloseClick(cocos2d::CCObject* sender);
    void OnCreateClicked(cocos2d::CCObject* sender);
    void OnSearchClicked(cocos2d::CCObject* sender);
    void OnSelectSystem(cocos2d::CCObject* sender);

    int getPage() const { return m_page; }
    bool getSearched() const { return m_nSearch != 0; }
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }
    const cocos2d::CCSize& getCellSize() const { return m_CellSize; }
    cocos2d::extension::CCEditBox* getSearchBox() const { return ChangeOfAccount; }
    cocos2d::CCNode* getCreateButton() const { return creat; }

    // The protection notice when a protection period still runs; true when it was shown.
    static bool showProtection();
    // The already-in-a-guild box when the role has a guild, its confirm on
    // `target`; true when it was shown.
    static bool showAlreadyInGuild(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler confirm);
    // A typed guild name without U+2006 and without ASCII spaces; `spaces`
    // counts the spaces taken out (one notice each).
    static std::string cleanName(const std::string& text, int* spaces);
    // Cleans the text of a name box, with the notices of the spaces taken out.
    static void cleanNameBox(cocos2d::extension::CCEditBox* box);

protected:
    ZR_LayerGuild();
    virtual ~ZR_LayerGuild();

private:
    void reloadTable();
    void askPage(unsigned short start);
    void measureRow();

    cocos2d::extension::CCEditBox* ChangeOfAccount;
    cocos2d::CCLabelTTF* m_pGuildRank;
    cocos2d::CCLabelTTF* m_pGuildName;
    cocos2d::CCLabelTTF* m_pGuildLevel;
    cocos2d::CCLabelTTF* m_pGuildOwnerName;
    cocos2d::CCLabelTTF* m_pGuildMember;
    cocos2d::CCNode* creat;
    cocos2d::CCNode* TeamList;
    cocos2d::CCNode* m_pNodeHasnotTeam;
    cocos2d::CCNode* m_pNodeHasTeam;
    cocos2d::CCSize m_CellSize;
    unsigned int m_nRows;
    int m_nSearch;
    int m_page;
    cocos2d::extension::CCTableView* m_pTable;
    bool m_bReloading;
};

#endif
