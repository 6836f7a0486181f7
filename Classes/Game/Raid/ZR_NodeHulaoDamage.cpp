#include "ZR_NodeHulaoDamage.h"

#include <cstdio>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_hulao_damage.ccbi";
const char* const kGlyphs = "number.plist";

}  // namespace

ZR_NodeHulaoDamage::ZR_NodeHulaoDamage()
    : m_pNumber(nullptr)
    , m_pAttackName(nullptr)
    , m_pAnimation(nullptr)
{
}

ZR_NodeHulaoDamage::~ZR_NodeHulaoDamage()
{
    CC_SAFE_RELEASE(m_pNumber);
    CC_SAFE_RELEASE(m_pAttackName);
    CC_SAFE_RELEASE(m_pAnimation);
}

ZR_NodeHulaoDamage* ZR_NodeHulaoDamage::create(int damage, const char* name)
{
    ZR_NodeHulaoDamage* node = new ZR_NodeHulaoDamage();
    if (node->init(damage, name))
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ZR_NodeHulaoDamage::init(int damage, const char* name)
{
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimation);
    if (!root)
        return false;
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(this, callfunc_selector(ZR_NodeHulaoDamage::whenShowOver));
    addChild(root);

    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kGlyphs);
    char text[16];
    snprintf(text, sizeof(text), "-%d", damage);
    if (m_pNumber)
    {
        float width = 0;
        for (const char* c = text; *c; ++c)
        {
            char frameName[8];
            if (*c == '-')
                snprintf(frameName, sizeof(frameName), "sub.png");
            else
                snprintf(frameName, sizeof(frameName), "%c.png", *c);
            CCSpriteFrame* frame = frames->spriteFrameByName(frameName);
            CCSprite* glyph = frame ? CCSprite::createWithSpriteFrame(frame) : nullptr;
            if (!glyph)
                continue;
            m_pNumber->addChild(glyph);
            width += glyph->getContentSize().width;
        }
        float x = -width / 2;
        CCArray* glyphs = m_pNumber->getChildren();
        for (unsigned int i = 0; glyphs && i < glyphs->count(); ++i)
        {
            CCSprite* glyph = static_cast<CCSprite*>(glyphs->objectAtIndex(i));
            const float w = glyph->getContentSize().width;
            glyph->setPosition(ccp(x + w / 2, 0));
            x += w;
            glyph->setColor(ccc3(255, 0, 0));
        }
    }
    if (m_pAttackName)
        m_pAttackName->setString(name ? name : " ");
    return true;
}

bool ZR_NodeHulaoDamage::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return false;
    return zr_window::bind(name, "m_pAttackName", pNode, m_pAttackName) ||
           zr_window::bind(name, "m_pNumber", pNode, m_pNumber);
}

SEL_MenuHandler ZR_NodeHulaoDamage::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeHulaoDamage::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeHulaoDamage::onEnter()
{
    CCNode::onEnter();
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(this, callfunc_selector(ZR_NodeHulaoDamage::whenShowOver));
}

void ZR_NodeHulaoDamage::onExit()
{
    // The timeline's manager holds the widget through its callback: let go off the stage.
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    CCNode::onExit();
}

void ZR_NodeHulaoDamage::whenShowOver()
{
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    removeFromParentAndCleanup(true);
}
