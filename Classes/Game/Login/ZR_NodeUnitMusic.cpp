/*
 * Drives the music and sound switches, each a pair of buttons of which one is visible. init picks
 * the visible ones from the stored "musicOff" and "soundOff" values. A click stores the new value,
 * swaps the pair and passes the change to ZR_Audio. The stored keys mean off while the ZR_Audio
 * calls take on, so the two booleans in each handler are opposites.
 */
#include "ZR_NodeUnitMusic.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Window/ZR_Audio.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeUnitMusic::ZR_NodeUnitMusic()
    : musicOpen(nullptr)
    , musicClose(nullptr)
    , soundOpen(nullptr)
    , soundClose(nullptr)
{
}

ZR_NodeUnitMusic::~ZR_NodeUnitMusic()
{
    // Balances the retain made in bindButton; members that were not bound are null and skipped.
    CC_SAFE_RELEASE(musicOpen);
    CC_SAFE_RELEASE(musicClose);
    CC_SAFE_RELEASE(soundOpen);
    CC_SAFE_RELEASE(soundClose);
}

ZR_NodeUnitMusic* ZR_NodeUnitMusic::create()
{
    return createUnit<ZR_NodeUnitMusic>();
}

bool ZR_NodeUnitMusic::init()
{
    if (!initWithLayout("ccbfiles/obj_setting_unit06.ccbi"))
        return false;
    // The members are bound only once the layout has been read, so the buttons are set after
    // initWithLayout.
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // With "musicOff" true, musicClose is hidden and musicOpen stays to turn the music back on. An
    // absent key counts as false, so the music starts as on.
    if (defaults->getBoolForKey("musicOff", false))
        setShown(musicClose, false);
    else
        setShown(musicOpen, false);
    // Same rule for the sound pair. Neither branch calls ZR_Audio, so building the row changes
    // only the buttons.
    if (defaults->getBoolForKey("soundOff", false))
        setShown(soundClose, false);
    else
        setShown(soundOpen, false);
    return true;
}

bool ZR_NodeUnitMusic::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_NodeSettingUnit::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    // The first matching name ends the chain; a name that matches none gives false.
    return bindButton(pMemberVariableName, "musicOpen", pNode, musicOpen) ||
           bindButton(pMemberVariableName, "musicClose", pNode, musicClose) ||
           bindButton(pMemberVariableName, "soundOpen", pNode, soundOpen) ||
           bindButton(pMemberVariableName, "soundClose", pNode, soundClose);
}

SEL_CCControlHandler ZR_NodeUnitMusic::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The strings must match the selector names in the layout; each On or Off handler sets a fixed
    // state and does not toggle.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMusicOnClick", ZR_NodeUnitMusic::onMusicOnClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMusicOffClick", ZR_NodeUnitMusic::onMusicOffClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSoundOnClick", ZR_NodeUnitMusic::onSoundOnClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSoundOffClick", ZR_NodeUnitMusic::onSoundOffClick);
    return nullptr;
}

void ZR_NodeUnitMusic::onMusicOnClick(CCObject*, CCControlEvent)
{
    // Turning on stores false, hides Open, shows Close and passes true to the audio.
    CCUserDefault::sharedUserDefault()->setBoolForKey("musicOff", false);
    setShown(musicOpen, false);
    setShown(musicClose, true);
    ZR_Audio::getInstance()->setBackGrondOpen(true);
}

void ZR_NodeUnitMusic::onMusicOffClick(CCObject*, CCControlEvent)
{
    // The reverse of onMusicOnClick; a repeated click would give the same result, as nothing
    // depends on the old state.
    CCUserDefault::sharedUserDefault()->setBoolForKey("musicOff", true);
    setShown(musicOpen, true);
    setShown(musicClose, false);
    ZR_Audio::getInstance()->setBackGrondOpen(false);
}

void ZR_NodeUnitMusic::onSoundOnClick(CCObject*, CCControlEvent)
{
    // Uses its own key and its own audio call, so the music setting is untouched.
    CCUserDefault::sharedUserDefault()->setBoolForKey("soundOff", false);
    setShown(soundOpen, false);
    setShown(soundClose, true);
    ZR_Audio::getInstance()->setEffectsoundOpen(true);
}

void ZR_NodeUnitMusic::onSoundOffClick(CCObject*, CCControlEvent)
{
    CCUserDefault::sharedUserDefault()->setBoolForKey("soundOff", true);
    setShown(soundOpen, true);
    setShown(soundClose, false);
    ZR_Audio::getInstance()->setEffectsoundOpen(false);
}
