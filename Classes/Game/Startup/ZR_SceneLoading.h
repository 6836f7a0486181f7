#ifndef __ZR_SCENE_LOADING_H__
#define __ZR_SCENE_LOADING_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

class SerBuffer;

// The invisible layer between the game-server login and the main hub: it
// destroys the data managers of an earlier login, makes them again, sends
// their opening requests, counts the replies and, once enough have come, opens
// the login notice board. At reconnect level 2 it first repeats the version
// check and the account login on the new connection.
class ZR_SceneLoading : public cocos2d::CCLayer {
public:
    // Counted replies that finish the loading.
    static const int kRepliesToFinish = 22;
    // Seconds the loading waits for its replies before it gives the
    // connection up, so that the heartbeat's reconnect prompt shows.
    static constexpr float kReplyTimeLimit = 600.0f;

    ZR_SceneLoading();
    virtual ~ZR_SceneLoading();

    static ZR_SceneLoading* create();
    virtual bool init();

    // Destroys the reminder list and every data manager.
    void clearData();
    // Makes the data managers and sends their opening requests.
    void initData();
    void initConnect();
    // Version check 12301, answered by 12302.
    void cs_version();
    // Account login 10001, answered by 10002.
    void cs_account_login();
    void sc_account_login(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void tick(float dt);
    // The update box's button: back to the login root scene.
    void goUpdate(cocos2d::CCObject* sender);

    int getCountedReplies() const { return m_iCounted; }
    bool isUpdateRequired() const { return m_bNeedUpdate; }

private:
    void count() { ++m_iCounted; }

    int m_iCounted;
    bool m_bNeedUpdate;
    float m_fWaited;
    bool m_bGaveUp;
};

#endif
