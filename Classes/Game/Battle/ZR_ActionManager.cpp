/*
 * Plays one fight action on one card: its animation, effects, sounds, damage number and the
 * changes to blood and anger. playKillTheAnimation is the entry; it may first show a special
 * effect that pauses the playback, and then goPlay runs the action and the state flags.
 * AttackactionOver turns a template into an animation and effect nodes, which remove themselves
 * when done, except a death marker. List, m_bDead and m_bDying carry the state between these
 * steps, so the action has to stay alive until a delayed goPlay has run.
 */
#include "ZR_ActionManager.h"

#include <cmath>
#include <cstring>

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CCDirector.h"
#include "Game/Window/ZR_Audio.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "particle_nodes/CCParticleSystem.h"
#include "support/CCPointExtension.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSprite.h"
#include "ZR_ActionData.h"
#include "ZR_NetStructFight.h"
#include "ZR_NodeShow.h"
#include "ZR_SceneGame.h"

USING_NS_CC;
USING_NS_CC_EXT;

// Shared by all managers, so a layout is read from disk once. Map entries do not move when others
// are added, which keeps the pointers from readFileNode good.
std::map<std::string, std::string> ZR_ActionManager::m_pCCBiCache;

namespace {

// The first two tags sit on the card's slot and must not be used by other children there, because
// the removal loops delete every child that has them. Death markers are tagged on the scene, as
// 1000 plus the card's position.
const int kReelTag = 10;
const int kAngryTag = 11;
const int kEffectZ = 5;
const int kSpecialZ = 8;
const int kDamageZ = 20;
const int kSlotEffectZ = 6;
const int kDeathMarkerBase = 1000;

// Bits of p_action::state, which can be combined: 0x50 is a critical hit that kills.
const unsigned char kFlag04 = 0x04;
const unsigned char kFlag08 = 0x08;
const unsigned char kFlagDeath = 0x10;
const unsigned char kFlagStun = 0x20;
const unsigned char kFlagCrit = 0x40;

// Defenders have negative positions. A null action counts as the attacker's side.
bool isDefender(const p_action* action)
{
    return action && action->actorPos < 0;
}

}  // namespace

ZR_ActionManager::ZR_ActionManager(ZR_NodeShow* card_, CCNode* scene_)
    : card(card_)
    , scene(scene_)
    , m_bDead(false)
    , m_bDying(false)
    , List(nullptr)
{
}

ZR_ActionManager::~ZR_ActionManager()
{
}

// The cache key is the name as given, before the suffix is added, so "a" and "a.ccbi" make two
// entries. A missing or empty file is not remembered and is tried again next time.
const std::string* ZR_ActionManager::readFileNode(const char* name)
{
    if (!name || !*name)
        return nullptr;
    std::map<std::string, std::string>::iterator it = m_pCCBiCache.find(name);
    if (it != m_pCCBiCache.end())
        return &it->second;
    std::string file = name;
    // The length test comes first because size() - 5 would wrap around for a shorter name.
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".ccbi") != 0)
        file += ".ccbi";
    unsigned long size = 0;
    unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(file.c_str(), "rb", &size);
    if (!bytes || size == 0)
    {
        delete[] bytes;
        return nullptr;
    }
    std::string& kept = m_pCCBiCache[name];
    kept.assign((const char*)bytes, size);
    delete[] bytes;
    return &kept;
}

// Each call builds a new node from the cached bytes, so effects with the same name can run side by
// side.
CCNode* ZR_ActionManager::buildNode(const char* name)
{
    if (!name || !*name)
        return nullptr;
    std::string path = std::string("ccbfiles/") + name;
    const std::string* bytes = readFileNode(path.c_str());
    if (!bytes)
        return nullptr;
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* node = reader->readNodeGraphFromBytes((const unsigned char*)bytes->data(), bytes->size(), nullptr,
                                                  CCDirector::sharedDirector()->getWinSize());
    reader->release();
    return node;
}

void ZR_ActionManager::playKillTheAnimation(p_action* action)
{
    List = action;
    ZR_SceneGame* game = dynamic_cast<ZR_SceneGame*>(scene);
    ZR_Action* templete = action ? action->action : nullptr;
    // effectType is the chance in percent here: with 30, a remainder of 29 shows the effect and 30
    // does not. The random number is drawn last, so actions without a special effect use none.
    if (!templete || !templete->hasSpEffect || !game || game->nextRandom() % 100 >= templete->spEffect.effectType)
    {
        goPlay();
        return;
    }
    CCNode* node = buildNode(templete->spEffect.effectName.c_str());
    if (!node)
    {
        goPlay();
        return;
    }
    if (!templete->spEffect.sound.empty())
        ZR_Audio::getInstance()->playEffect(templete->spEffect.sound.c_str(), false);
    scene->addChild(node, kSpecialZ);
    node->runAction(CCSequence::create(CCDelayTime::create(templete->spEffect.effectTime),
                                       CCCallFuncN::create(this, callfuncN_selector(ZR_ActionManager::specialEffectOver)),
                                       nullptr));
    // Touch and playback stay off until specialEffectOver calls goReStart. The action itself waits
    // too, since goPlay is called from there.
    game->setTouch(false);
    game->pausePlayback();
}

void ZR_ActionManager::specialEffectOver(CCNode* node)
{
    goReStart();
    if (node)
        node->removeFromParentAndCleanup(true);
}

void ZR_ActionManager::goReStart()
{
    if (ZR_SceneGame* game = dynamic_cast<ZR_SceneGame*>(scene))
    {
        game->setTouch(true);
        game->resumePlayback();
    }
    goPlay();
}

// Plays the action's own template first, then those of the state flags, death last, and applies
// the blood and anger changes after that. With `changes` false the animations and states still run
// but blood and anger are left alone.
void ZR_ActionManager::goPlay(bool changes)
{
    if (!card || !List)
        return;
    ZR_ActionData* table = ZR_ActionData::getInstance();
    const p_action* action = List;
    AttackactionOver(action->action);
    const unsigned char state = action->state;
    bool crit = false;
    if (state & kFlag08)
        AttackactionOver(table->getActionByID(kActionFlag08));
    if (state & kFlagCrit)
        crit = true;
    if (state & kFlagStun)
        AttackactionOver(table->getActionByID(kActionStun));
    if (state & kFlag04)
        AttackactionOver(table->getActionByID(kActionFlag04));
    if (state & kFlagDeath)
    {
        // m_bDying makes effect() leave the death effect as a marker. m_bDead has to be false
        // during the call, because AttackactionOver plays nothing for a dead card, and is set
        // afterwards to block later animations.
        m_bDying = true;
        m_bDead = false;
        AttackactionOver(table->getActionByID(kActionDeath));
        m_bDead = true;
    }
    // An id missing from the table plays as kind 0: its changes still count.
    const unsigned char id = action->actionID;
    // A stunned card gets the effect again with each such action, which addReelEffct turns into
    // one node. The stun-end action must not add what it removes below.
    if (!m_bDead && (state & kFlagStun) && id != kActionStunEnd)
        addReelEffct();
    if (changes && id != kActionNoHp && action->addHp != 0)
    {
        card->changeBoold(action->addHp);
        ZR_SceneGame* game = dynamic_cast<ZR_SceneGame*>(scene);
        if (game && game->getShowDamage())
        {
            if (ZR_NodeDamage* number = ZR_NodeDamage::create(action->addHp, crit))
            {
                CCNode* area = card->getDamageNode();
                CCPoint at = card->convertToWorldSpace(CCPointZero);
                if (area)
                {
                    const CCSize size = area->getContentSize();
                    // Adding 1 makes the far edge reachable, so a width of 60 gives 0 to 60, and
                    // it avoids a division by zero for an empty area.
                    const int x = game->nextRandom() % ((int)size.width + 1);
                    const int y = game->nextRandom() % ((int)size.height + 1);
                    at = area->convertToWorldSpace(ccp((float)x, (float)y));
                }
                // The point goes through world space because the number is a child of the scene
                // and not of the card.
                number->setPosition(scene->convertToNodeSpace(at));
                scene->addChild(number, kDamageZ);
                if (card->getBoss())
                    number->setScale(1.5f);
            }
        }
    }
    if (id == kActionStunEnd)
        delReelEffect();
    if (changes && action->addSp != 0)
    {
        card->changeSp(action->addSp);
        // Read after the change, so the effect follows the new value: at 100 it is added, at 99 it
        // is removed.
        const int sp = card->getFighter()->gerSp;
        if (sp > 99 && !m_bDead)
            addAngryEffct();
        if (sp < 100)
            delAngryffect();
    }
    // placeDeathMarker does the same, but only when a death effect could be built; this covers a
    // death without one. It comes last so that nothing added above stays on a dead card.
    if (m_bDead)
    {
        card->whenDead();
        delReelEffect();
        delAngryffect();
    }
}

// Takes the position of the slot, not of the card, so a card moved by its own animation does not
// shift its effects. The slot's position is in its parent's coordinates, hence the conversion
// through the grandparent.
CCPoint ZR_ActionManager::slotPoint(ZR_NodeShow* which) const
{
    if (!which)
        return CCPointZero;
    CCNode* slot = which->getParent();
    CCPoint world = slot && slot->getParent() ? slot->getParent()->convertToWorldSpace(slot->getPosition())
                                              : which->convertToWorldSpace(CCPointZero);
    return scene ? scene->convertToNodeSpace(world) : world;
}

void ZR_ActionManager::AttackactionOver(ZR_Action* templete)
{
    if (!card)
        return;
    ZR_SceneGame* game = dynamic_cast<ZR_SceneGame*>(scene);
    // Handled before the m_bDead test below, which would otherwise stop a dead card from ever
    // being revived. The marker left by the death goes away here.
    if (templete && templete->actionID == kActionRevive)
    {
        m_bDead = false;
        m_bDying = false;
        const int marker = kDeathMarkerBase + card->getFighter()->gerPos;
        if (scene && scene->getChildByTag(marker))
            scene->removeChildByTag(marker, true);
        card->changeBoold(0);
        card->changeSp(0);
        card->setDetailShow(card->isDetailShow());
    }
    if (m_bDead || !templete)
        return;
    // The side comes from the current action, so the templates of the state flags are flipped
    // along with it.
    if (isDefender(List) && !templete->actionFlipName.empty())
        card->callAnimationByName(templete->actionFlipName.c_str());
    else
        card->callAnimationByName(templete->actionName.c_str());

    CCPoint from = slotPoint(card);
    for (const ZR_ActionEffect& e : templete->effectList)
    {
        if (!e.sound.empty())
            ZR_Audio::getInstance()->playEffect(e.sound.c_str(), false);
        const char* name = e.effectName.c_str();
        switch (e.effectType)
        {
        case 0:
            effect(name, from, from, e.effectStartTime, e.effectTime, e.flipType, kEffectAt);
            break;
        case 1:
        case 2:
            // The target list ends at the first 0 or after six entries. A position without an
            // actor is skipped and does not end the list: with 3, -2, 0 two targets are tried.
            for (int i = 0; List && i < 6 && List->targets[i] != 0; ++i)
            {
                ZR_NodeShow* target = game ? game->getActorByPos(List->targets[i]) : nullptr;
                if (!target)
                    continue;
                CCPoint to = slotPoint(target);
                if (e.effectType == 1)
                    effect(name, from, to, e.effectStartTime, e.effectTime, e.flipType, kEffectFly);
                else
                    effect(name, to, to, e.effectStartTime, e.effectTime, e.flipType, kEffectAt);
            }
            break;
        case 3:
        case 4:
            if (game)
            {
                const bool attacker = !isDefender(List);
                // Index 0 is the attackers' middle and 1 the defenders'. For an attacker type 3
                // gives 1 and type 4 gives 0; for a defender it is the other way round.
                CCPoint centre = game->getCenterByType(e.effectType == 3 ? (attacker ? 1 : 0) : (attacker ? 0 : 1));
                effect(name, centre, centre, e.effectStartTime, e.effectTime, e.flipType, kEffectAt);
            }
            break;
        default:
            break;
        }
    }
}

// Builds the node on the scene and gives it one of three endings: a flying effect ends in
// stopEmit, a standing one is removed after its time, and a death effect stays. A standing effect
// has equal start and end points, so its move only serves to pass the time.
void ZR_ActionManager::effect(const char* name, CCPoint& from, CCPoint& to, float startTime, float time, int flip,
                              effectPosType type)
{
    if (!scene || !card || !name || !*name)
        return;
    CCNode* node = buildNode(name);
    if (!node)
        return;
    scene->addChild(node, kEffectZ);
    node->setPosition(from);
    node->setVisible(false);
    if (isDefender(List) && flip != 0)
        node->setRotation(180.0f);
    if (type == kEffectFly)
    {
        // atan2f counts counterclockwise in radians, while node rotation is clockwise in degrees,
        // so the angle is converted and subtracted. A flight from (0,0) to (100,100) is 45 degrees
        // and turns a sprite from 0 to -45.
        const float turn = atan2f(to.y - from.y, to.x - from.x) * 57.29578f;
        CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (CCSprite* sprite = dynamic_cast<CCSprite*>(children->objectAtIndex(i)))
                sprite->setRotation(sprite->getRotation() - turn);
        node->runAction(CCSequence::create(
            CCShow::create(), CCDelayTime::create(startTime), CCMoveTo::create(time, to),
            CCCallFuncN::create(this, callfuncN_selector(ZR_ActionManager::stopEmit)), nullptr));
    }
    else if (!m_bDying && std::strcmp(name, "efc_death.ccbi") != 0)
    {
        node->runAction(CCSequence::create(
            CCShow::create(), CCDelayTime::create(startTime), CCMoveTo::create(time, to),
            CCCallFuncN::create(this, callfuncN_selector(ZR_ActionManager::removeNodeAndCleanUp)), nullptr));
    }
    else
    {
        // There is no removal step here: the node stays until a revive or a second death takes it
        // away by its tag.
        node->runAction(CCSequence::create(CCShow::create(), CCDelayTime::create(startTime),
                                           CCMoveTo::create(time, to), nullptr));
        placeDeathMarker(node);
    }
    if (card->getBoss())
        node->setScale(1.5f);
}

void ZR_ActionManager::placeDeathMarker(CCNode* node)
{
    card->whenDead();
    delReelEffect();
    delAngryffect();
    // One marker per card: a second death replaces the first.
    const int tag = kDeathMarkerBase + card->getFighter()->gerPos;
    // The old marker goes before the new node gets the tag, because both are children of the scene
    // and a removal by tag could otherwise hit the new one. Position 3 uses tag 1003.
    if (scene->getChildByTag(tag) && scene->getChildByTag(tag) != node)
        scene->removeChildByTag(tag, true);
    node->setTag(tag);
}

void ZR_ActionManager::stopEmit(CCNode* node)
{
    if (!node)
        return;
    CCArray* children = node->getChildren();
    // Runs backwards because a removed child leaves the array at once; going forwards would skip
    // the one after it.
    for (int i = children ? (int)children->count() - 1 : -1; i >= 0; --i)
    {
        CCNode* child = (CCNode*)children->objectAtIndex((unsigned int)i);
        if (CCParticleSystem* particles = dynamic_cast<CCParticleSystem*>(child))
            particles->setDuration(0);
        else
            child->removeFromParentAndCleanup(true);
    }
    node->removeFromParentAndCleanup(true);
}

void ZR_ActionManager::removeNodeAndCleanUp(CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

// The effect hangs on the card's slot and not on the card, so a card without a parent gets none.
void ZR_ActionManager::addReelEffct()
{
    if (!card || !card->getParent())
        return;
    // One stun effect per card.
    if (card->getParent()->getChildByTag(kReelTag))
        return;
    CCNode* node = buildNode("efc_reel.ccbi");
    if (!node)
        return;
    node->setTag(kReelTag);
    card->getParent()->addChild(node, kSlotEffectZ);
    if (card->getBoss())
        node->setScale(1.5f);
}

void ZR_ActionManager::addAngryEffct()
{
    if (!card || !card->getParent())
        return;
    // One anger effect per card.
    if (card->getParent()->getChildByTag(kAngryTag))
        return;
    CCNode* node = buildNode("efc_angry.ccbi");
    if (!node)
        return;
    node->setTag(kAngryTag);
    card->getParent()->addChild(node, kSlotEffectZ);
    if (card->getBoss())
        node->setScale(1.5f);
}

void ZR_ActionManager::delReelEffect()
{
    if (!card || !card->getParent())
        return;
    // Looks the tag up again after each removal, so the loop ends when no such child is left and
    // does nothing when there was none.
    while (CCNode* node = card->getParent()->getChildByTag(kReelTag))
        node->removeFromParentAndCleanup(true);
}

void ZR_ActionManager::delAngryffect()
{
    if (!card || !card->getParent())
        return;
    while (CCNode* node = card->getParent()->getChildByTag(kAngryTag))
        node->removeFromParentAndCleanup(true);
}
