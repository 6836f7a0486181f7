#ifndef __SOUND_DELEGATE_H__
#define __SOUND_DELEGATE_H__

// Click sounds of menu items and control buttons. A node keeps one delegate
// holding its own sound file (empty: the game's default click). The delegate
// plays through the click player that the game installs; without one a click
// is silent.

#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CC_DLL SoundDelegate : public CCObject
{
public:
    // Plays one click: `targetSound` is the node's own file, empty for the default.
    typedef void (*ClickPlayer)(const std::string& targetSound);

    SoundDelegate() {}
    virtual ~SoundDelegate() {}

    void setTargetSound(std::string path) { m_targetSound = path; }
    const std::string& getTargetSound() const { return m_targetSound; }

    // Hands the target sound to the click player; the sender is not used.
    virtual void execute(CCObject* sender);

    // The player every click goes through; null makes clicks silent.
    static void setClickPlayer(ClickPlayer player);
    static ClickPlayer getClickPlayer();

protected:
    std::string m_targetSound;
};

// The kinds differ only in type: whose delegate a node holds.
class CC_DLL MenuSd : public SoundDelegate
{
public:
    virtual void execute(CCObject* sender) { SoundDelegate::execute(sender); }
};

class CC_DLL ButtonSd : public SoundDelegate
{
public:
    virtual void execute(CCObject* sender) { SoundDelegate::execute(sender); }
};

class CC_DLL ButtonFxSd : public SoundDelegate
{
public:
    virtual void execute(CCObject* sender) { SoundDelegate::execute(sender); }
};

NS_CC_END

#endif
