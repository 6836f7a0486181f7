#include "ZR_NodeHulaoDamage.h"
#include "support/CCPointExtension.h"

#include "support/CCPointExtension.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>
#include <unordered_map>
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
#include "textures/CCTexture2D.h"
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

// The glyph runs drawn so far, by their text: each run's glyphs copied side by side into
// one texture, so that a number draws one quad instead of one per glyph. The entries
// that only the cache holds go once it has twice as many as the last sweep left.
struct GlyphRuns
{
    struct Run
    {
        CCTexture2D* atlas;  // the glyphs' texture the run was copied from, retained
        CCTexture2D* texture;
    };
    std::unordered_map<std::string, Run> runs;
    size_t sweepAt = 64;

    void sweep()
    {
        for (auto it = runs.begin(); it != runs.end();)
        {
            if (it->second.texture->retainCount() == 1)
            {
                it->second.texture->release();
                it->second.atlas->release();
                it = runs.erase(it);
            }
            else
                ++it;
        }
        sweepAt = std::max<size_t>(64, runs.size() * 2);
    }
};

GlyphRuns& glyphRuns()
{
    // kept for the process, as the engine's own caches
    static GlyphRuns* cache = new GlyphRuns();
    return *cache;
}

// The texels of the frames side by side, each centred on the run's height; null unless
// every frame is upright in one RGBA texture whose texels are at hand.
CCTexture2D* copyGlyphRun(const std::vector<CCSpriteFrame*>& glyphs)
{
    CCTexture2D* atlas = glyphs.empty() ? nullptr : glyphs[0]->getTexture();
    if (!atlas || !atlas->getPixelData())
        return nullptr;
    const int aw = (int)atlas->getPixelsWide(), ah = (int)atlas->getPixelsHigh();
    std::vector<CCRect> rects;
    int width = 0, height = 0;
    for (CCSpriteFrame* frame : glyphs)
    {
        const CCRect r = frame->getRectInPixels();
        const CCPoint offset = frame->getOffsetInPixels();
        const CCSize whole = frame->getOriginalSizeInPixels();
        // untrimmed frames only: the sprite shows the frame's rectangle as it is
        if (frame->isRotated() || frame->getTexture() != atlas || offset.x != 0 || offset.y != 0 ||
            whole.width != r.size.width || whole.height != r.size.height)
            return nullptr;
        const int x = (int)r.origin.x, y = (int)r.origin.y, w = (int)r.size.width, h = (int)r.size.height;
        if (x != r.origin.x || y != r.origin.y || w != r.size.width || h != r.size.height || x < 0 || y < 0 ||
            w <= 0 || h <= 0 || x + w > aw || y + h > ah)
            return nullptr;
        rects.push_back(r);
        width += w;
        height = std::max(height, h);
    }
    unsigned char* px = new unsigned char[(size_t)width * height * 4]();
    const unsigned char* src = atlas->getPixelData();
    int left = 0;
    for (const CCRect& r : rects)
    {
        const int x = (int)r.origin.x, y = (int)r.origin.y, w = (int)r.size.width, h = (int)r.size.height;
        const int top = (height - h) / 2;
        for (int row = 0; row < h; ++row)
            memcpy(px + ((size_t)(top + row) * width + left) * 4, src + ((size_t)(y + row) * aw + x) * 4, (size_t)w * 4);
        left += w;
    }
    CCTexture2D* run = new CCTexture2D();
    run->initWithRGBA8888(px, width, height, atlas->hasPremultipliedAlpha(), kCCTexture2DPixelFormat_RGBA8888);
    if (atlas->isLinearFilter())
        run->setAntiAliasTexParameters();
    else
        run->setAliasTexParameters();
    return run;
}

// The run of `text` from its glyphs' frames, made once.
CCTexture2D* glyphRun(const std::string& text, const std::vector<CCSpriteFrame*>& glyphs)
{
    GlyphRuns& cache = glyphRuns();
    CCTexture2D* atlas = glyphs.empty() ? nullptr : glyphs[0]->getTexture();
    auto found = cache.runs.find(text);
    if (found != cache.runs.end())
    {
        if (found->second.atlas == atlas)
            return found->second.texture;
        found->second.texture->release();
        found->second.atlas->release();
        cache.runs.erase(found);
    }
    CCTexture2D* run = copyGlyphRun(glyphs);
    if (!run)
        return nullptr;
    if (cache.runs.size() >= cache.sweepAt)
        cache.sweep();
    atlas->retain();
    cache.runs[text] = GlyphRuns::Run{ atlas, run };
    return run;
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
        float width = 0, height = 0;
        std::vector<CCSpriteFrame*> shapes;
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
            shapes.push_back(frame);
            width += glyph->getContentSize().width;
            height = std::max(height, glyph->getContentSize().height);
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
        // The glyphs are drawn as one run in their place: one quad, its texels the glyphs'.
        CCNode* holder = m_pNumber->getParent();
        CCTexture2D* run = holder ? glyphRun(text, shapes) : nullptr;
        if (CCSprite* shown = run ? CCSprite::createWithTexture(run, CCRectMake(0, 0, width, height)) : nullptr)
        {
            shown->setPosition(m_pNumber->getPosition());
            shown->setScaleX(m_pNumber->getScaleX());
            shown->setScaleY(m_pNumber->getScaleY());
            shown->setRotation(m_pNumber->getRotation());
            shown->setColor(ccc3(255, 0, 0));
            // in the glyphs' place among their siblings: the ones that came after them are
            // moved after the run, in their order
            std::vector<CCNode*> after;
            CCArray* siblings = holder->getChildren();
            bool passed = false;
            for (unsigned int i = 0; siblings && i < siblings->count(); ++i)
            {
                CCNode* sibling = static_cast<CCNode*>(siblings->objectAtIndex(i));
                if (passed)
                    after.push_back(sibling);
                passed = passed || sibling == m_pNumber;
            }
            holder->addChild(shown, m_pNumber->getZOrder());
            for (CCNode* sibling : after)
                holder->reorderChild(sibling, sibling->getZOrder());
            m_pNumber->setVisible(false);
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
