/*
 * Holds the one user interface implementation that the core services call. The installed pointer
 * is shared by the whole program, and shared() picks between it and a logging fallback at each
 * call, so installing or removing one takes effect at the next call.
 */
#include "ZR_CoreUi.h"

#include "platform/CCCommon.h"

USING_NS_CC;

namespace {

// Not owned: install() never deletes the previous one, so whoever installs an object keeps it
// alive until it is replaced or taken away with null.
ZR_CoreUi* s_installed = NULL;

// Stands in while the game has installed nothing: a log line per call.
class UninstalledCoreUi : public ZR_CoreUi {
public:
    void removeAllMessages() {}
    void showLite(const char* text) { CCLog("core ui (none installed): notice %s", text ? text : ""); }
    void showWait(const char*, float seconds) { CCLog("core ui (none installed): wait box %.1f s", seconds); }
    void showMessageBox(const char*, const char* text, const char*, CCObject*, SEL_MenuHandler)
    {
        CCLog("core ui (none installed): message box %s", text ? text : "");
    }
    void stopAudio() { CCLog("core ui (none installed): stop audio"); }
    CCScene* makeLoginRootScene()
    {
        CCLog("core ui (none installed): no login scene");
        return NULL;
    }
    CCScene* makeReconnectScene()
    {
        CCLog("core ui (none installed): no reconnect scene");
        return NULL;
    }
};

}  // namespace

void ZR_CoreUi::install(ZR_CoreUi* ui)
{
    s_installed = ui;
}

ZR_CoreUi* ZR_CoreUi::installed()
{
    return s_installed;
}

ZR_CoreUi* ZR_CoreUi::shared()
{
    static UninstalledCoreUi none;
    return s_installed ? s_installed : &none;
}
