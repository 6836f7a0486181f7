/*
 * Builds a small general card for display only. create() allocates the card and runs init(), which
 * reads the layout; while that happens the reader offers its named nodes to
 * onAssignCCBMemberVariable. Only after that can init() fill the bound members from the general's
 * template and quality. A member the layout doesn't supply stays null, and the destructor gives up
 * the references held on the rest.
 */
#include "ZR_NodeReplayGerUnite.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ZR_IconArt.h"
#include "sprite_nodes/CCSprite.h"
#include "ZR_BattleBind.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_general_unit3.ccbi";

using zr_battle::bindMember;

}  // namespace

ZR_NodeReplayGerUnite::ZR_NodeReplayGerUnite()
    : sprite_face(nullptr)
    , sprite_quality(nullptr)
    , sprite_elite(nullptr)
    , name(nullptr)
    , level(nullptr)
    , m_pNodeIsDead(nullptr)
{
}

ZR_NodeReplayGerUnite::~ZR_NodeReplayGerUnite()
{
    CC_SAFE_RELEASE(sprite_face);
    CC_SAFE_RELEASE(sprite_quality);
    CC_SAFE_RELEASE(sprite_elite);
    CC_SAFE_RELEASE(name);
    CC_SAFE_RELEASE(level);
    CC_SAFE_RELEASE(m_pNodeIsDead);
}

ZR_NodeReplayGerUnite* ZR_NodeReplayGerUnite::create(unsigned short typeId, unsigned short quality,
                                                     unsigned short level, bool dead)
{
    ZR_NodeReplayGerUnite* card = new ZR_NodeReplayGerUnite();
    if (card->init(typeId, quality, level, dead))
    {
        card->autorelease();
        return card;
    }
    // Nothing else holds the card yet and it isn't in the autorelease pool, so a plain delete is
    // right here.
    delete card;
    return nullptr;
}

// The third parameter, the general's level, is unnamed because it isn't used. This also keeps the
// name `level` free for the label member further down.
bool ZR_NodeReplayGerUnite::init(unsigned short typeId, unsigned short quality, unsigned short, bool dead)
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    if (m_pNodeIsDead)
        m_pNodeIsDead->setVisible(dead);
    // An unknown type (tables replaced since the fight) keeps the empty face and colour.
    if (GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(typeId))
    {
        ZR_IconArt::setImage(sprite_face, templete->getGerFace());
        // Integer division moves the colour up one row per ten points of quality: star 3 with
        // quality 23 gives row 2 + 3 = 5.
        ZR_IconArt::tintByQuality(sprite_quality, (unsigned short)(quality / 10 + templete->getGerStar()));
    }
    // Qualities 0, 10 and 20 take the first frame, while 13 takes the second. This runs for an
    // unknown type too.
    ZR_IconArt::setCachedFrame(sprite_quality,
                               quality % 10 == 0 ? "pic_bkg_item_quality_1.png" : "pic_bkg_item_quality_2.png");
    if (sprite_elite)
    {
        if (quality < 2)
        {
            sprite_elite->setVisible(false);
        }
        else
        {
            sprite_elite->setVisible(true);
            char frame[32];
            // A lower number is the higher tier: quality 2 to 4 gives badge 3, 5 to 9 gives badge
            // 2, and 10 or more gives badge 1.
            snprintf(frame, sizeof(frame), "pic_icon_elite_%d.png", quality >= 10 ? 1 : (quality >= 5 ? 2 : 3));
            ZR_IconArt::setCachedFrame(sprite_elite, frame);
        }
    }
    if (name)
        name->setString(ZR_GerManager::getInstance()->getGerRealName(typeId, quality).c_str());
    if (level)
        level->setVisible(false);
    return true;
}

bool ZR_NodeReplayGerUnite::onAssignCCBMemberVariable(CCObject* pTarget, const char* memberName, CCNode* pNode)
{
    // The base class gets the first chance at a name. After that only nodes meant for this card
    // are taken, and the chain stops at the first call that returns true.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, memberName, pNode))
        return true;
    if (pTarget != this || !memberName)
        return false;
    return bindMember("sprite_face", memberName, pNode, sprite_face)
           || bindMember("sprite_quality", memberName, pNode, sprite_quality)
           || bindMember("sprite_elite", memberName, pNode, sprite_elite)
           || bindMember("name", memberName, pNode, name) || bindMember("level", memberName, pNode, level)
           || bindMember("m_pNodeIsDead", memberName, pNode, m_pNodeIsDead);
}

SEL_MenuHandler ZR_NodeReplayGerUnite::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    // The card has no buttons, so there is no handler to offer the layout.
    return nullptr;
}

SEL_CCControlHandler ZR_NodeReplayGerUnite::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
