#ifndef __CC_APPLICATION_LINUX_H__
#define __CC_APPLICATION_LINUX_H__

#include "platform/CCApplicationProtocol.h"

NS_CC_BEGIN

/** The process's one application object. The game derives from it (its
 * application delegate); run() launches it and then runs the director's main
 * loop until the director ends. */
class CC_DLL CCApplication : public CCApplicationProtocol
{
public:
    CCApplication();
    virtual ~CCApplication();

    /** Seconds per frame of the main loop. */
    virtual void setAnimationInterval(double interval);
    double getAnimationInterval() const { return m_dAnimationInterval; }

    /** applicationDidFinishLaunching(), then frames until CCDirector::end(); returns the exit code. */
    int run();

    static CCApplication* sharedApplication();

    /** From the LANG environment variable (English when unknown). */
    virtual ccLanguageType getCurrentLanguage();
    virtual TargetPlatform getTargetPlatform();

protected:
    double m_dAnimationInterval;
    static CCApplication* sm_pSharedApplication;
};

NS_CC_END

#endif // __CC_APPLICATION_LINUX_H__
