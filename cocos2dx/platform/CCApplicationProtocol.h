#ifndef __CC_APPLICATION_PROTOCOL_H__
#define __CC_APPLICATION_PROTOCOL_H__

#include "CCPlatformMacros.h"
#include "CCCommon.h"

NS_CC_BEGIN

enum TargetPlatform
{
    kTargetWindows,
    kTargetLinux,
    kTargetMacOS,
    kTargetAndroid,
    kTargetIphone,
    kTargetIpad,
    kTargetBlackBerry,
    kTargetNaCl,
    kTargetEmscripten,
    kTargetTizen,
    kTargetWinRT,
    kTargetWP8
};

/** What the game's application delegate implements. */
class CC_DLL CCApplicationProtocol
{
public:
    virtual ~CCApplicationProtocol() {}

    /** Sets up the director and the first scene; false quits at once. */
    virtual bool applicationDidFinishLaunching() = 0;
    /** The window went to the background (minimised). */
    virtual void applicationDidEnterBackground() = 0;
    /** The window came back. */
    virtual void applicationWillEnterForeground() = 0;

    virtual void setAnimationInterval(double interval) = 0;
    virtual ccLanguageType getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform() = 0;
};

NS_CC_END

#endif // __CC_APPLICATION_PROTOCOL_H__
