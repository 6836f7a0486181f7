/*
 * Declares a settings row that keeps four buttons, two for music and two for sound. The buttons
 * are bound while init reads the layout, and the click handlers then keep exactly one of each pair
 * visible. The on or off state itself is not a field here: it lives in the user defaults.
 */
#ifndef __ZR_NODEUNITMUSIC_H__
#define __ZR_NODEUNITMUSIC_H__

#include "GUI/CCControlExtension/CCControl.h"
#include "ZR_NodeSettingUnit.h"

// The music and sound switches of the settings list ("musicOff", "soundOff";
// true means off). Of each pair the Open button shows while the option is off.
class ZR_NodeUnitMusic : public ZR_NodeSettingUnit
{
public:
    ZR_NodeUnitMusic();
    virtual ~ZR_NodeUnitMusic();
    static ZR_NodeUnitMusic* create();
    virtual bool init();

    // The base row gets the name first, then the four button names are tried.
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Each handler stores the setting, swaps its pair and informs the audio.
    void onMusicOnClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onMusicOffClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onSoundOnClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onSoundOffClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // The row keeps ownership of the buttons the getters return; one is null when the layout did
    // not bind it.
    cocos2d::extension::CCControlButton* getMusicOpen() const { return musicOpen; }
    cocos2d::extension::CCControlButton* getMusicClose() const { return musicClose; }
    cocos2d::extension::CCControlButton* getSoundOpen() const { return soundOpen; }
    cocos2d::extension::CCControlButton* getSoundClose() const { return soundClose; }

private:
    // Retained on binding and released in the destructor; null until then.
    cocos2d::extension::CCControlButton* musicOpen;
    cocos2d::extension::CCControlButton* musicClose;
    cocos2d::extension::CCControlButton* soundOpen;
    cocos2d::extension::CCControlButton* soundClose;
};

#endif
