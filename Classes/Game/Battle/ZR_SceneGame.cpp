#include "ZR_SceneGame.h"

#include "CCDirector.h"
#include "ZR_NetStructFight.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;

ZR_SceneGame::ZR_SceneGame()
    : m_pFight(nullptr)
    , m_pReward(nullptr)
    , m_nDungeonID(0)
    , m_bLeft(false)
{
}

ZR_SceneGame::~ZR_SceneGame()
{
    ZR_NetStructFight::freeFight(m_pFight);
    ZR_NetStructFight::freeReward(m_pReward);
}

CCScene* ZR_SceneGame::scene(sc_fight* fight, p_reward* reward, unsigned short dungeonID)
{
    ZR_SceneGame* layer = create(fight, reward, dungeonID);
    if (!layer)
        return nullptr;
    CCScene* s = CCScene::create();
    if (s)
        s->addChild(layer);
    return s;
}

ZR_SceneGame* ZR_SceneGame::create(sc_fight* fight, p_reward* reward, unsigned short dungeonID)
{
    ZR_SceneGame* layer = new ZR_SceneGame();
    if (layer->init(fight, reward, dungeonID))
    {
        layer->autorelease();
        return layer;
    }
    // The records are the layer's from here on, made or not.
    delete layer;
    return nullptr;
}

bool ZR_SceneGame::init(sc_fight* fight, p_reward* reward, unsigned short dungeonID)
{
    m_pFight = fight;
    m_pReward = reward;
    m_nDungeonID = dungeonID;
    return CCLayer::init();
}

void ZR_SceneGame::onEnterTransitionDidFinish()
{
    CCLayer::onEnterTransitionDidFinish();
    // No replay yet: the fight is over as soon as it is shown.
    if (!m_bLeft)
        scheduleOnce(schedule_selector(ZR_SceneGame::onFightOver), 0.0f);
}

void ZR_SceneGame::onFightOver(float)
{
    if (m_bLeft)
        return;
    CCDirector* director = CCDirector::sharedDirector();
    // Only the running battle leaves; a scene below it is not popped.
    if (!getParent() || director->getRunningScene() != getParent())
        return;
    m_bLeft = true;
    director->popScene();
}
