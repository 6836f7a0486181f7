#include "ZR_NodeHulaoDamage.h"
#include "support/CCPointExtension.h"

#include "support/CCPointExtension.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCLabelTTFLoader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CCDirector.h"
#include "Game/Window/ZR_BindMember.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_hulao_damage.ccbi";
const char* const kGlyphs = "number.plist";

// The stock label loader, except that a label's text is held back until the layout is
// read: the widget gives its name label the attacker's name, so that label draws its
// text once instead of the layout's text first at each font property. The texts of
// any other labels are set after the read as the layout has them.
class HeldTextLabelLoader : public CCLabelTTFLoader
{
public:
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(HeldTextLabelLoader, loader);

    std::vector<std::pair<CCLabelTTF*, std::string> > held;

protected:
    virtual void onHandlePropTypeText(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pText,
                                      CCBReader* pCCBReader)
    {
        CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(pNode);
        if (label && strcmp(pPropertyName, "string") == 0)
            held.push_back(std::make_pair(label, std::string(pText ? pText : "")));
        else
            CCLabelTTFLoader::onHandlePropTypeText(pNode, pParent, pPropertyName, pText, pCCBReader);
    }
};

// The layout as read once: its bytes by the path they were read from (read again when
// the search paths lead elsewhere), and the loaders that read it.
struct LayoutSource
{
    std::string path;
    std::vector<unsigned char> bytes;
    CCNodeLoaderLibrary* loaders;
    HeldTextLabelLoader* labels;

    LayoutSource() : loaders(nullptr), labels(nullptr) {}

    bool load()
    {
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        const std::string full = files->fullPathForFilename(kLayout);
        if (full != path || bytes.empty())
        {
            bytes.clear();
            path.clear();
            unsigned long size = 0;
            unsigned char* data = files->getFileData(full.c_str(), "rb", &size);
            if (data && size > 0)
            {
                bytes.assign(data, data + size);
                path = full;
            }
            delete[] data;
        }
        if (!loaders)
        {
            loaders = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
            loaders->retain();
            labels = HeldTextLabelLoader::loader();
            loaders->registerCCNodeLoader("CCLabelTTF", labels);
        }
        return !bytes.empty();
    }
};

LayoutSource& layoutSource()
{
    // kept for the process: the engine's objects in it outlive every screen
    static LayoutSource* source = new LayoutSource();
    return *source;
}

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
    LayoutSource& source = layoutSource();
    if (!source.load())
    {
        CCLog("zr_log_ can't read the layout '%s'", kLayout);
        return false;
    }
    source.labels->held.clear();
    CCBReader* reader = new CCBReader(source.loaders);
    CCNode* root = reader->readNodeGraphFromBytes(source.bytes.data(), source.bytes.size(), this,
                                                  CCDirector::sharedDirector()->getWinSize());
    m_pAnimation = root ? reader->getAnimationManager() : nullptr;
    CC_SAFE_RETAIN(m_pAnimation);
    reader->release();
    std::vector<std::pair<CCLabelTTF*, std::string> > texts;
    texts.swap(source.labels->held);
    if (!root)
    {
        CCLog("zr_log_ can't read the layout '%s'", kLayout);
        return false;
    }
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].first != m_pAttackName)
            texts[i].first->setString(texts[i].second.c_str());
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
