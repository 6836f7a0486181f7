#ifndef __ZR_LAYERFIRSTLOGIN_H__
#define __ZR_LAYERFIRSTLOGIN_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

#include <string>

// The first-login window. While it exists it is the channel bridge's delegate:
// a channel login hands its login text to onLoginStart.
class ZR_LayerFirstLogin : public cocos2d::CCLayer
{
public:
    static ZR_LayerFirstLogin* create();
    ZR_LayerFirstLogin();
    virtual ~ZR_LayerFirstLogin();

    // Starts the account server's channel login with the login text.
    virtual void onLoginStart(const char* loginText);

    const std::string& getLoginText() const { return m_strLoginText; }

private:
    std::string m_strLoginText;
};

#endif
