#ifndef __ZR_SCENEGAME_H__
#define __ZR_SCENEGAME_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d { class CCScene; }
struct sc_fight;
struct p_reward;

// The battle scene: replays a fight, then shows the result window of its
// fight kind. The replay and the result windows are not in the client yet, so
// a fight goes straight to its end: on entering the stage the scene pops
// itself and the scene it was pushed over is entered again.
class ZR_SceneGame : public cocos2d::CCLayer
{
public:
    // A new scene owning `fight` and `reward` (either may be null); the caller
    // pushes it over its own scene. `dungeonID` 0: none.
    static cocos2d::CCScene* scene(sc_fight* fight, p_reward* reward, unsigned short dungeonID);
    static ZR_SceneGame* create(sc_fight* fight, p_reward* reward, unsigned short dungeonID);
    virtual bool init(sc_fight* fight, p_reward* reward, unsigned short dungeonID);

    virtual void onEnterTransitionDidFinish();

    const sc_fight* getFight() const { return m_pFight; }
    const p_reward* getReward() const { return m_pReward; }
    unsigned short getDungeonID() const { return m_nDungeonID; }

protected:
    ZR_SceneGame();
    virtual ~ZR_SceneGame();
    // Leaves the battle: pops this scene.
    void onFightOver(float dt);

    sc_fight* m_pFight;
    p_reward* m_pReward;
    unsigned short m_nDungeonID;
    bool m_bLeft;
};

#endif
