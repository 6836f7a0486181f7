#ifndef __ZR_MESSAGE_TAGS_H__
#define __ZR_MESSAGE_TAGS_H__

// Tags and z order of the dialogs on the running scene, shared by the game's
// dialog service (Game/Window/ZR_Message.h) and the core services that find
// its boxes there (the heartbeat raises the reconnect prompt above every layer).
enum {
    kZRMessageBoxTag = 654321,   // wait box and message box (they replace each other)
    kZRMessageLiteTag = 654322,  // lite notice
    kZRMessageZOrder = 20
};

#endif
