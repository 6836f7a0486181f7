#ifndef __ZR_LAYERAUTOMATIC_H__
#define __ZR_LAYERAUTOMATIC_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
class ZR_LayerMain;

// The strengthening suggestion pop-up of the main screen
// ("ccbfiles/gui_main_audomatic.ccbi"): shows the first of eight suggestions that
// applies, with its picture, and takes the player to its screen with one tap.
class ZR_LayerAutoMatic : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    static const int kSuggestionCount = 8;

    // `entries`: eight numbers, 0 where a suggestion does not apply; entries 1, 3 and 5
    // are the unique ids of the general, the item and the treasure concerned.
    // Autoreleased; null when init fails.
    static ZR_LayerAutoMatic* create(const unsigned long long* entries);
    virtual bool init(const unsigned long long* entries);

    // The suggestions that apply to the role now: entry 6 when an open lineup place
    // is empty while an owned general stands outside the lineup, entry 7 when the
    // bag holds an unopened box; every other entry 0.
    static void findSuggestions(unsigned long long entries[kSuggestionCount]);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Opens the screen of the suggestion shown, then closes.
    void onGoIndexClick(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender);

    // The suggestion shown, -1 when none applies; its title, description and picture layout.
    int getIndex() const { return m_nIndex; }
    const std::string& getTitle() const { return m_title; }
    const std::string& getDescription() const { return m_description; }
    const std::string& getPictureLayout() const { return m_picture; }

protected:
    ZR_LayerAutoMatic();
    virtual ~ZR_LayerAutoMatic();

private:
    ZR_LayerMain* findMainScreen();

    unsigned long long m_entries[kSuggestionCount];
    int m_nIndex;
    std::string m_title;
    std::string m_description;
    std::string m_picture;
    cocos2d::CCNode* m_pNode;
    cocos2d::CCLabelTTF* m_pTitle;
    cocos2d::CCLabelTTF* m_pDiscrible;
};

#endif
